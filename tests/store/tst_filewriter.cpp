// The writer checks that a task file still is the version it last wrote or read before it replaces it.
// Another program (a sync tool) may still put its version in place after that check and before the
// write: the write then swaps that version out instead of removing it, puts it back at once and hands
// it to the owner to merge, as when the check finds it. These tests run the other program in exactly that
// gap.
#include "store/badcopy.h"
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
    void aVersionThatCannotGoBackIsKeptBeside();
};

void FileWriterTest::aVersionPutInPlaceAfterTheCheckIsKept_data() {
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("existsBefore");
    // What the other program does in the gap: "replace" (a new version renamed over the file),
    // "same bytes" (the same version copied over it), "remove", "create".
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("theirsStays");

    QTest::newRow("replaced") << false << true << "replace" << true;
    QTest::newRow("replaced through a link") << true << true << "replace" << true;
    QTest::newRow("the same bytes copied over") << false << true << "same bytes" << false;
    QTest::newRow("removed") << false << true << "remove" << false;
    QTest::newRow("created where the file had gone") << false << false << "create" << true;
}

void FileWriterTest::aVersionPutInPlaceAfterTheCheckIsKept() {
    QFETCH(bool, throughLink);
    QFETCH(bool, existsBefore);
    QFETCH(QString, other);
    QFETCH(bool, theirsStays);

    test::Sandbox sandbox;
    const QString program = sandbox.path("program");
    const QString synced = sandbox.path("synced");
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(synced));
    const QString fileName = program + "/gridNon.grd";
    // Where the file really is.
    const QString target = throughLink ? synced + "/tasks.grd" : fileName;
    const QString folder = QFileInfo(target).path();
    if (throughLink)
        QVERIFY(QFile::link(target, fileName));
    const QByteArray known = nondayWith(QStringLiteral("Buy paint")).toGridBytes();
    if (existsBefore)
        test::writeFile(target, known);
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
    const TaskTable ours = nondayWith(QStringLiteral("Ring Anna"));
    writer.write(fileName, ours);
    QCOMPARE(calls, 1);
    FileWriter::setBeforeReplacing({});

    QCOMPARE(outcomes.size(), 2);
    const FileWriter::Outcome &outcome = outcomes[1];
    // Their version stays in place and goes to the owner, as if the check had found it.
    QCOMPARE(outcome.kind,
             theirsStays ? FileWriter::Outcome::Kind::Changed : FileWriter::Outcome::Kind::Written);
    QCOMPARE(test::readFile(target), theirsStays ? theirs : ours.toGridBytes());
    QCOMPARE(outcome.bytes, test::readFile(target));
    QVERIFY(outcome.keptAs.isEmpty());
    if (throughLink)
        QVERIFY(QFileInfo(fileName).isSymLink());
    // Nothing is left beside: no temporary file, no copy of either version.
    QCOMPARE(filesIn(folder), QStringList{QFileInfo(target).fileName()});

    // Once the owner took their version in, its next write replaces it.
    if (theirsStays)
        writer.accept(fileName, outcome.stamp);
    writer.write(fileName, nondayWith(QStringLiteral("Ring Anna at six")));
    QCOMPARE(outcomes.size(), 3);
    QCOMPARE(outcomes[2].kind, FileWriter::Outcome::Kind::Written);
    QCOMPARE(test::readFile(target), nondayWith(QStringLiteral("Ring Anna at six")).toGridBytes());
    QCOMPARE(filesIn(folder), QStringList{QFileInfo(target).fileName()});
}

// A version that could not be put back is kept beside the file, never over an earlier copy.
void FileWriterTest::aVersionThatCannotGoBackIsKeptBeside() {
    test::Sandbox sandbox;
    const QString fileName = sandbox.path("grid.grd");
    test::writeFile(sandbox.path("grid.grd.other"), "an earlier copy");
    test::writeFile(sandbox.path("grid.grd.other.1"), "another earlier copy");
    test::writeFile(sandbox.path("grid.grd.x1.new"), "their version");
    QString error;
    QCOMPARE(keepReplacedVersion(sandbox.path("grid.grd.x1.new"), fileName, &error), fileName + ".other.2");
    QCOMPARE(test::readFile(fileName + ".other.2"), QByteArray("their version"));
    QCOMPARE(test::readFile(fileName + ".other"), QByteArray("an earlier copy"));
    QCOMPARE(test::readFile(fileName + ".other.1"), QByteArray("another earlier copy"));
    QVERIFY(!QFile::exists(sandbox.path("grid.grd.x1.new")));
}

QTEST_GUILESS_MAIN(FileWriterTest)
#include "tst_filewriter.moc"
