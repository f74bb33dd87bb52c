// The program's own files beside the task files (holiday rules, category lists, the sync state) and the
// archives, reached through symbolic links planted where they go: a save goes through a link only to a
// file of its kind in the link's own folder, and nothing outside it is ever created or replaced.
#include "holidays/holidayrules.h"
#include "store/categoryfile.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "sync/syncstate.h"
#include "testsupport.h"
#include "widgets/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace corvane;

namespace {

const char *const kinds[] = {"holiday rules", "archive", "category choices", "category selection",
                             "sync state"};

TaskTable storeTable() {
    TaskTable table;
    setUpStoreTable(table);
    return table;
}

// Saves a file of the kind named, as the program saves it; false and the reason when it did not.
bool save(const QString &kind, const QString &fileName, const QString &text, QString *error) {
    if (kind == "holiday rules" || kind == "archive") {
        TaskTable table = kind == "archive" ? storeTable() : newHolidayTable();
        table.setRowCount(2);
        table.setCell(1, 1, text);
        test::FakePrompter prompts;
        const bool saved = saveTableReporting(table, fileName);
        *error = prompts.errors.join('\n');
        return saved;
    }
    if (kind == "sync state") {
        SyncState state;
        state.calendar = "https://example.org/" + text;
        return state.save(fileName, error);
    }
    return saveCategoryFile(fileName, {text}, error);
}

QString fileOf(const QString &kind) {
    if (kind == "holiday rules")
        return holidayFileName();
    if (kind == "archive")
        return besideProgram("backup.arb");
    if (kind == "sync state")
        return syncStateFile();
    return kind == "category choices" ? categoryChoicesFile() : categorySelectionFile();
}

} // namespace

class OwnFileLinksTest : public QObject {
    Q_OBJECT
private slots:
    void aPlantedLinkLeadsNoWrite_data();
    void aPlantedLinkLeadsNoWrite();
    void aLinkToAFileOfItsKindInItsFolderIsWrittenThrough_data();
    void aLinkToAFileOfItsKindInItsFolderIsWrittenThrough();
};

namespace {

void addKinds() {
    QTest::addColumn<QString>("kind");
    for (const char *kind : kinds)
        QTest::newRow(kind) << QString(kind);
}

} // namespace

void OwnFileLinksTest::aPlantedLinkLeadsNoWrite_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("dangling");
    for (const char *kind : kinds) {
        QTest::addRow("%s, to a file of its kind elsewhere", kind) << QString(kind) << false;
        QTest::addRow("%s, to no file", kind) << QString(kind) << true;
    }
}

// The file in the data folder becomes a link to a file outside it (a sync tool carries links between
// machines): even one that reads as a file of its kind is left as it is, and the refusal names it.
void OwnFileLinksTest::aPlantedLinkLeadsNoWrite() {
    QFETCH(QString, kind);
    QFETCH(bool, dangling);
    test::Sandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.path("data")));
    setProgramFolder(sandbox.path("data"));
    const QString fileName = fileOf(kind);
    const QString victim = sandbox.path("elsewhere");
    QString error;
    if (!dangling)
        QVERIFY2(save(kind, victim, "theirs", &error), qPrintable(error));
    const QByteArray before = test::readFile(victim);
    QVERIFY(QFile::link(victim, fileName));

    QVERIFY(!save(kind, fileName, "ours", &error));
    QVERIFY2(error.contains(victim), qPrintable(error));
    QCOMPARE(QFileInfo::exists(victim), !dangling);
    QCOMPARE(test::readFile(victim), before);
    QVERIFY(QFileInfo(fileName).isSymLink());
    QCOMPARE(QDir(sandbox.path("data")).entryList(QDir::Files | QDir::System | QDir::Hidden),
             QStringList{QFileInfo(fileName).fileName()});
}

void OwnFileLinksTest::aLinkToAFileOfItsKindInItsFolderIsWrittenThrough_data() {
    addKinds();
}

// A link the user made inside the folder (to a file of its kind in a folder below) is kept and written
// through.
void OwnFileLinksTest::aLinkToAFileOfItsKindInItsFolderIsWrittenThrough() {
    QFETCH(QString, kind);
    test::Sandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.path("data/kept")));
    setProgramFolder(sandbox.path("data"));
    const QString fileName = fileOf(kind);
    const QString target = sandbox.path("data/kept/file");
    QString error;
    QVERIFY2(save(kind, target, "first", &error), qPrintable(error));
    QVERIFY(QFile::link("kept/file", fileName));
    QVERIFY2(save(kind, fileName, "second", &error), qPrintable(error));
    QVERIFY(QFileInfo(fileName).isSymLink());
    QVERIFY(test::readFile(target).contains("second"));
}

QTEST_MAIN(OwnFileLinksTest)
#include "tst_ownfilelinks.moc"
