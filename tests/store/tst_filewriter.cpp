// The writer checks that a task file still is the version it last wrote or read before it replaces it.
// Another program (a sync tool) may still put its version in place after that check and before the
// write: the write then swaps that version out instead of removing it, keeps it beside the file and
// hands it to the owner to merge. These tests run the other program in exactly that gap.
#include "store/dayview.h"
#include "store/filewriter.h"
#include "store/tasktable.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdio>

using namespace corvane;

namespace {

QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

TaskTable nondayWith(const QString &what) {
    TaskTable table;
    setUpNondayTable(table);
    table.setRowCount(2);
    table.setRowCells(1, {QStringLiteral("Home"), what, QStringLiteral("No")});
    return table;
}

} // namespace

class FileWriterTest : public QObject {
    Q_OBJECT
private slots:
    void init() { FileWriter::setInBackground(false); }
    void cleanup() {
        FileWriter::setBeforeReplacing({});
        FileWriter::setInBackground(true);
    }

    void aVersionPutInPlaceAfterTheCheckIsKept_data();
    void aVersionPutInPlaceAfterTheCheckIsKept();
};

void FileWriterTest::aVersionPutInPlaceAfterTheCheckIsKept_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("existsBefore");
    // What the other program does in the gap: "replace" (a new version renamed over the file),
    // "same bytes" (the same version copied over it), "remove", "create".
    QTest::addColumn<QString>("other");
    QTest::addColumn<QStringList>("takenNames"); // copies an earlier race left
    QTest::addColumn<QString>("keptAs");         // empty: nothing kept

    QTest::newRow("replaced") << false << true << "replace" << QStringList() << "gridNon.grd.other";
    QTest::newRow("replaced, a copy kept before")
        << false << true << "replace" << QStringList{"gridNon.grd.other", "gridNon.grd.other.1"}
        << "gridNon.grd.other.2";
    QTest::newRow("replaced through a link")
        << true << true << "replace" << QStringList() << "tasks.grd.other";
    QTest::newRow("the same bytes copied over") << false << true << "same bytes" << QStringList() << "";
    QTest::newRow("removed") << false << true << "remove" << QStringList() << "";
    QTest::newRow("created where the file had gone")
        << false << false << "create" << QStringList() << "gridNon.grd.other";
}

void FileWriterTest::aVersionPutInPlaceAfterTheCheckIsKept() {
    QFETCH(bool, throughLink);
    QFETCH(bool, existsBefore);
    QFETCH(QString, other);
    QFETCH(QStringList, takenNames);
    QFETCH(QString, keptAs);

    test::Sandbox sandbox;
    const QString program = sandbox.path("program");
    const QString synced = sandbox.path("synced");
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(synced));
    const QString fileName = program + "/gridNon.grd";
    // Where the file really is, and where its copies go.
    const QString target = throughLink ? synced + "/tasks.grd" : fileName;
    const QString folder = QFileInfo(target).path();
    if (throughLink)
        QVERIFY(QFile::link(target, fileName));
    const QByteArray known = nondayWith(QStringLiteral("Buy paint")).toGridBytes();
    if (existsBefore)
        test::writeFile(target, known);
    for (const QString &name : takenNames)
        test::writeFile(folder + '/' + name, "an earlier copy");
    const QByteArray theirs = nondayWith(QStringLiteral("Água para as plantas, 2 l")).toGridBytes();

    FileWriter writer;
    QList<FileWriter::Outcome> outcomes;
    connect(&writer, &FileWriter::finished, this,
            [&outcomes](const FileWriter::Outcome &outcome) { outcomes << outcome; });
    writer.check(fileName);
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes[0].kind, FileWriter::Outcome::Kind::Seen);

    int calls = 0;
    FileWriter::setBeforeReplacing([&](const QString &name) {
        QCOMPARE(name, fileName);
        ++calls;
        if (other == "replace" || other == "create") {
            test::writeFile(folder + "/incoming", theirs);
            QCOMPARE(std::rename(QFile::encodeName(folder + "/incoming"), QFile::encodeName(target)), 0);
        } else if (other == "same bytes") {
            QVERIFY(QFile::remove(target));
            test::writeFile(target, known);
        } else {
            QVERIFY(QFile::remove(target));
        }
    });
    const QByteArray ours = nondayWith(QStringLiteral("Ring Anna")).toGridBytes();
    writer.write(fileName, nondayWith(QStringLiteral("Ring Anna")));
    QCOMPARE(calls, 1);

    QCOMPARE(outcomes.size(), 2);
    const FileWriter::Outcome &written = outcomes[1];
    QCOMPARE(written.kind, FileWriter::Outcome::Kind::Written);
    QCOMPARE(test::readFile(target), ours);
    QCOMPARE(written.replacedAnother, !keptAs.isEmpty());
    if (throughLink)
        QVERIFY(QFileInfo(fileName).isSymLink());
    QStringList expectedFiles = takenNames;
    expectedFiles << QFileInfo(target).fileName();
    if (!keptAs.isEmpty()) {
        QCOMPARE(written.replacedVersion, theirs);
        QCOMPARE(written.keptAs, folder + '/' + keptAs);
        QCOMPARE(test::readFile(written.keptAs), theirs);
        expectedFiles << keptAs;
    }
    // Nothing else is left: no temporary file, no copy of the version expected.
    expectedFiles.sort();
    QCOMPARE(filesIn(folder), expectedFiles);
    for (const QString &name : takenNames)
        QCOMPARE(test::readFile(folder + '/' + name), QByteArray("an earlier copy"));

    // The next write finds the file as written and replaces it without keeping anything.
    FileWriter::setBeforeReplacing({});
    writer.write(fileName, nondayWith(QStringLiteral("Ring Anna at six")));
    QCOMPARE(outcomes.size(), 3);
    QCOMPARE(outcomes[2].kind, FileWriter::Outcome::Kind::Written);
    QVERIFY(!outcomes[2].replacedAnother);
    QCOMPARE(filesIn(folder), expectedFiles);
}

QTEST_GUILESS_MAIN(FileWriterTest)
#include "tst_filewriter.moc"
