// Task files as other programs leave them: half-written (emptied, or cut off mid-row, while they are still
// writing), without identities (a file of an earlier version, a spreadsheet's round trip), with a field in
// Windows-1252, behind links planted in the data folder, or in a data folder replaced by another. None of
// them loses, doubles, brings back or alters a task, and none leads a write outside the task files.
#include "store/badcopy.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/halfwritten.h"
#include "store/programfolder.h"
#include "store/taskstore.h"
#include "testsupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace corvane;

namespace {

const int day = 36600;

QStringList task(int seq, const QString &what) {
    return {storeKey(day, seq), "9:00 AM", "Work", what, "No", "No"};
}

// A grid.grd of these tasks, with identities (id<n> for the n-th) or, as earlier versions and
// spreadsheets write it, without.
QByteArray storeBytes(const QList<QStringList> &rows, bool withIdentities = true) {
    TaskTable table;
    if (withIdentities)
        setUpStoreTable(table);
    else
        table.setColumnCount(6);
    table.setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        table.setRowCells(r + 1, rows[r]);
        if (withIdentities)
            table.setRowId(r + 1, QStringLiteral("%1").arg(r + 1, 16, 16, QLatin1Char('0')));
    }
    return table.toGridBytes();
}

QString storeFile() {
    return besideProgram("grid.grd");
}

void loadStore(TaskStore &store) {
    QVERIFY(loadRead(store.readForLoading(storeFile()), store.gridStore(), storeFile(), nullptr));
    store.adoptLoaded();
}

QStringList whats(const TaskTable &table, int column = StoreWhat) {
    QStringList texts;
    for (int row = 1; row < table.rowCount(); ++row)
        if (!table.cell(column, row).isEmpty())
            texts << table.cell(column, row);
    texts.sort();
    return texts;
}

QStringList whatsOnDisk() {
    TaskTable table;
    setUpStoreTable(table);
    return table.load(storeFile()) ? whats(table) : QStringList{"(unreadable)"};
}

// Another program writing the file in place, as an editor or a copy does: it empties the file, and writes
// the parts with a pause before each.
void writeInParts(const QString &fileName, const QList<QByteArray> &parts, int pauseMs) {
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return;
    for (const QByteArray &part : parts) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        if (::write(fd, part.constData(), size_t(part.size())) != part.size())
            break;
    }
    ::close(fd);
}

QStringList filesIn(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

class OtherWritersTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TaskStore::setHalfWrittenPatience(5000); }

    void halfWrittenFileTellsItself_data();
    void halfWrittenFileTellsItself();
    void aVersionWrittenInPartsIsWaitedFor_data();
    void aVersionWrittenInPartsIsWaitedFor();
    void aFileThatStaysHalfWrittenIsKeptAndNothingOfItIsRemoved_data();
    void aFileThatStaysHalfWrittenIsKeptAndNothingOfItIsRemoved();
    void aFileHalfWrittenAtStartIsWaitedFor();
    void aFileThatStaysHalfWrittenAtStartIsKept_data();
    void aFileThatStaysHalfWrittenAtStartIsKept();
    void rowsWithoutIdentitiesAreTheTasksTheyWere();
    void tasksKeepTheirIdentitiesThroughVersionsWithoutThem();
    void aMergeLeavesNoTwoTasksWithOneKey();
    void aFieldInWindows1252LeavesTheOthersAsTheyAre();
    void anUnchangedHistoryIsNotWrittenAtTheEnd();
    void aPlantedLinkLeadsNoWrite_data();
    void aPlantedLinkLeadsNoWrite();
    void aBadCopyNeverFollowsALink();
    void aDataFolderReplacedIsReadAsAnotherVersion();
};

void OtherWritersTest::halfWrittenFileTellsItself_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("emptyRowsAllowed");
    QTest::addColumn<int>("rowEndColumn");
    QTest::addColumn<bool>("half");
    const QByteArray whole = storeBytes({task(101, "Alpha"), task(102, "Bravo"), task(103, "Charlie")});
    QTest::newRow("whole") << whole << 0 << 5 << false;
    QTest::newRow("empty") << QByteArray() << 0 << 5 << true;
    QTest::newRow("no line end at the end") << whole.chopped(2) << 0 << 5 << true;
    QTest::newRow("cut at a line end within the last row")
        << whole.left(whole.indexOf("3,3,")) << 0 << 5 << true;
    QTest::newRow("the last row missing") << whole.left(whole.indexOf("0,3,")) << 0 << 5 << true;
    QTest::newRow("only the header and widths") << whole.left(whole.indexOf("0,0,")) << 0 << 5 << true;
    QByteArray added = whole;
    added.replace("6,3,0000000000000003\r\n", "");
    QTest::newRow("a task added there without an identity") << added << 0 << 5 << false;
    QTest::newRow("a list's row to type into")
        << QByteArray("4,3\r\n0,1,Home\r\n1,1,Buy paint\r\n2,1,No\r\n3,1,0000000000000001\r\n") << 1 << 2
        << false;
    // The history's notes are written only when there are some.
    QTest::newRow("a history's last row without notes")
        << QByteArray("6,3\r\n0,1,a\r\n4,1,b\r\n5,1,c\r\n0,2,d\r\n4,2,e\r\n") << 1 << -1 << false;
    QTest::newRow("not a grid file: damaged, not half-written") << QByteArray("# shell\n") << 0 << 5 << false;
}

void OtherWritersTest::halfWrittenFileTellsItself() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, emptyRowsAllowed);
    QFETCH(int, rowEndColumn);
    QTEST(looksHalfWritten(bytes, emptyRowsAllowed, rowEndColumn), "half");
}

void OtherWritersTest::aVersionWrittenInPartsIsWaitedFor_data() {
    QTest::addColumn<int>("cutAt"); // where the first part ends: 0 empties the file first
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("changeHere");
    QTest::newRow("emptied, then written") << 0 << 600 << false;
    QTest::newRow("emptied, then written, a change here meanwhile") << 0 << 600 << true;
    QTest::newRow("cut mid-row, the rest later, a change here meanwhile") << 1 << 1500 << true;
}

// Another program rewrites grid.grd in place, adding Golf, with pauses: what it has written so far is no
// version. The program waits for the whole one, and takes it in (merged with the change here).
void OtherWritersTest::aVersionWrittenInPartsIsWaitedFor() {
    QFETCH(int, cutAt);
    QFETCH(int, pauseMs);
    QFETCH(bool, changeHere);
    test::Sandbox sandbox;
    const QList<QStringList> six{task(101, "Alpha"), task(102, "Bravo"), task(103, "Charlie"),
                                 task(104, "Delta"), task(105, "Echo"),  task(106, "Foxtrot")};
    test::writeFile(storeFile(), storeBytes(six));
    TaskStore store;
    loadStore(store);
    QSignalSpy told(&store, &TaskStore::diskChangesTaken);

    const QByteArray theirs = storeBytes(six + QList<QStringList>{task(107, "Golf")});
    const qsizetype cut = cutAt ? theirs.indexOf("Delta") + 2 : 0;
    std::thread other(writeInParts, storeFile(), QList<QByteArray>{theirs.left(cut), theirs.mid(cut)},
                      pauseMs);
    QTest::qWait(pauseMs + 400); // the file is met half-written
    if (changeHere)
        store.insertTasks({{storeKey(day, 100), "8:00 AM", "Home", "Local", "No", "No", ""}});
    other.join();

    QStringList all{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf"};
    if (changeHere)
        all << "Local";
    all.sort();
    QTRY_COMPARE_WITH_TIMEOUT(whats(store.gridStore()), all, 5000);
    QVERIFY(store.waitForWrites());
    QTRY_COMPARE(whatsOnDisk(), all);
    QCOMPARE(filesIn(sandbox.dir.path()), QStringList{"grid.grd"});
    QTRY_VERIFY(!told.isEmpty());
    QVERIFY2(!told.last().first().toString().contains("half"), qPrintable(told.last().first().toString()));
}

void OtherWritersTest::aFileThatStaysHalfWrittenIsKeptAndNothingOfItIsRemoved_data() {
    QTest::addColumn<bool>("empty");
    QTest::newRow("cut off") << false;
    QTest::newRow("empty") << true;
}

// A file that stays half-written is damaged: what it lacks is no deletion. The tasks here replace it, and
// what it holds is kept beside it (never an empty copy).
void OtherWritersTest::aFileThatStaysHalfWrittenIsKeptAndNothingOfItIsRemoved() {
    QFETCH(bool, empty);
    test::Sandbox sandbox;
    TaskStore::setHalfWrittenPatience(400);
    const QList<QStringList> three{task(101, "Alpha"), task(102, "Bravo"), task(103, "Charlie")};
    test::writeFile(storeFile(), storeBytes(three));
    TaskStore store;
    loadStore(store);
    QSignalSpy told(&store, &TaskStore::diskChangesTaken);
    const QByteArray cut = empty ? QByteArray() : storeBytes(three).left(storeBytes(three).indexOf("Bravo"));
    writeInParts(storeFile(), {cut}, 0);

    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 5000);
    QVERIFY(store.waitForWrites());
    QCOMPARE(whats(store.gridStore()), QStringList({"Alpha", "Bravo", "Charlie"}));
    QCOMPARE(whatsOnDisk(), QStringList({"Alpha", "Bravo", "Charlie"}));
    const QString message = told.last().first().toString();
    if (empty) {
        QCOMPARE(filesIn(sandbox.dir.path()), QStringList{"grid.grd"});
        QCOMPARE(message,
                 "grid.grd was left empty by another program; it was written again from the tasks here.");
    } else {
        QCOMPARE(filesIn(sandbox.dir.path()), QStringList({"grid.grd", "grid.grd.bad"}));
        QCOMPARE(test::readFile(storeFile() + ".bad"), cut);
        QCOMPARE(message,
                 "grid.grd was left half-written by another program; it was kept as grid.grd.bad and "
                 "written again from the tasks here.");
    }
}

// The program starts while another program rewrites grid.grd in place: it loads the whole version.
void OtherWritersTest::aFileHalfWrittenAtStartIsWaitedFor() {
    test::Sandbox sandbox;
    const QByteArray whole = storeBytes({task(101, "Alpha"), task(102, "Bravo"), task(103, "Charlie")});
    const qsizetype cut = whole.indexOf("Bravo") + 2;
    test::writeFile(storeFile(), whole.left(cut));
    std::thread other([] {
        const QByteArray rest = storeBytes({task(101, "Alpha"), task(102, "Bravo"), task(103, "Charlie")});
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        QFile file(storeFile());
        if (file.open(QIODevice::Append))
            file.write(rest.mid(rest.indexOf("Bravo") + 2));
    });
    TaskStore store;
    loadStore(store);
    other.join();
    QCOMPARE(whats(store.gridStore()), QStringList({"Alpha", "Bravo", "Charlie"}));
    QCOMPARE(filesIn(sandbox.dir.path()), QStringList{"grid.grd"});
    QCOMPARE(test::readFile(storeFile()), whole);
}

void OtherWritersTest::aFileThatStaysHalfWrittenAtStartIsKept_data() {
    QTest::addColumn<bool>("empty");
    QTest::newRow("cut off") << false;
    QTest::newRow("empty") << true;
}

// One that stays half-written is damaged, as a file that cannot be read is at start (the window keeps a
// copy of it and says so), and is no base: when the whole version turns up, none of its tasks counts as
// removed by a change made here meanwhile.
void OtherWritersTest::aFileThatStaysHalfWrittenAtStartIsKept() {
    QFETCH(bool, empty);
    test::Sandbox sandbox;
    TaskStore::setHalfWrittenPatience(400);
    const QByteArray whole = storeBytes({task(101, "Alpha"), task(102, "Bravo")});
    test::writeFile(storeFile(), empty ? QByteArray() : whole.left(whole.indexOf("Bravo")));
    TaskStore store;
    QString error;
    QCOMPARE(loadRead(store.readForLoading(storeFile()), store.gridStore(), storeFile(), &error), empty);
    if (!empty)
        QCOMPARE(error, "File contains no data or corrupt file " + storeFile());
    store.adoptLoaded();
    QCOMPARE(store.gridStore().rowCount(), 1);
    // The whole version is met by the write of a task added here.
    test::writeFile(storeFile(), whole);
    store.insertTasks({{storeKey(day, 100), "8:00 AM", "Home", "Local", "No", "No", ""}});
    QTRY_COMPARE(whats(store.gridStore()), QStringList({"Alpha", "Bravo", "Local"}));
    QVERIFY(store.waitForWrites());
    QCOMPARE(whatsOnDisk(), QStringList({"Alpha", "Bravo", "Local"}));
}

// A file without identities (an earlier version's, a spreadsheet's round trip, a hand edit) met while a
// change here waits: its rows are the tasks the base has where their texts are the same. A task deleted
// here stays deleted, one edited here is there once.
void OtherWritersTest::rowsWithoutIdentitiesAreTheTasksTheyWere() {
    test::Sandbox sandbox;
    test::writeFile(storeFile(), storeBytes({task(101, "Alpha"), task(102, "Bravo"), task(103, "Charlie")}));
    TaskStore store;
    loadStore(store);
    QSignalSpy told(&store, &TaskStore::diskChangesTaken);
    test::writeFile(storeFile(), storeBytes({task(101, "Alpha"), task(102, "Bravo"), task(103, "Charlie"),
                                             task(104, "Delta")},
                                            false));
    {
        TaskStep step(store, "Edit task");
        const int bravo = store.findTask(QStringLiteral("0000000000000002")).row;
        store.removeTasksIf([bravo](int row) { return row == bravo; });
        const int charlie = store.findTask(QStringLiteral("0000000000000003")).row;
        QStringList edited = store.gridStore().rowCells(charlie);
        edited[StoreWhat] = "Charlie, at noon";
        store.removeTasksIf([charlie](int row) { return row == charlie; });
        store.insertTasks({edited << QStringLiteral("0000000000000003")});
    }
    QCoreApplication::processEvents();
    QVERIFY(store.waitForWrites());
    const QStringList merged{"Alpha", "Charlie, at noon", "Delta"};
    QCOMPARE(whats(store.gridStore()), merged);
    QCOMPARE(whatsOnDisk(), merged);
    QTRY_VERIFY(!told.isEmpty());
    QVERIFY2(told.last().first().toString().contains("1 added, 0 changed, 0 removed there"),
             qPrintable(told.last().first().toString()));
    // The tasks kept their identities.
    QCOMPARE(store.findTask(QStringLiteral("0000000000000001")).row > 0, true);
    QCOMPARE(store.gridStore().cell(StoreWhat, store.findTask(QStringLiteral("0000000000000003")).row),
             QString("Charlie, at noon"));
}

// Two versions without identities in turn: the tasks the second has as the first had them keep the
// identities they have here, not ones made again from their texts.
void OtherWritersTest::tasksKeepTheirIdentitiesThroughVersionsWithoutThem() {
    test::Sandbox sandbox;
    test::writeFile(storeFile(), storeBytes({task(101, "Alpha"), task(102, "Bravo")}));
    TaskStore store;
    loadStore(store);
    QList<QStringList> rows{task(101, "Alpha"), task(102, "Bravo")};
    for (const char *added : {"Charlie", "Delta"}) {
        rows << task(103, added);
        test::writeFile(storeFile(), storeBytes(rows, false));
        QTRY_COMPARE(store.gridStore().rowCount(), int(rows.size()) + 1);
    }
    for (const QString id : {"0000000000000001", "0000000000000002"})
        QVERIFY2(store.findTask(id), qPrintable(id));
}

void OtherWritersTest::aMergeLeavesNoTwoTasksWithOneKey() {
    test::Sandbox sandbox;
    test::writeFile(storeFile(), storeBytes({task(101, "Alpha"), task(102, "Bravo")}));
    TaskStore store;
    loadStore(store);
    // There a task was added as the day's third; here too.
    QByteArray theirs = storeBytes({task(101, "Alpha"), task(102, "Bravo"), task(103, "Remote")});
    theirs.replace("0000000000000003", "00000000000000ff");
    test::writeFile(storeFile(), theirs);
    store.insertTasks({{storeKey(day, 103), "9:00 AM", "Work", "Local", "No", "No", ""}});
    QCoreApplication::processEvents();
    QVERIFY(store.waitForWrites());
    QCOMPARE(whats(store.gridStore()), QStringList({"Alpha", "Bravo", "Local", "Remote"}));
    QSet<QString> keys;
    for (int row = 1; row < store.gridStore().rowCount(); ++row)
        keys.insert(store.gridStore().cell(StoreKey, row));
    QCOMPARE(keys.size(), 4);
}

// Another program wrote one task in Windows-1252: every other text stays as it was, and the next save
// writes all of them in UTF-8.
void OtherWritersTest::aFieldInWindows1252LeavesTheOthersAsTheyAre() {
    test::Sandbox sandbox;
    test::writeFile(storeFile(), storeBytes({task(101, "café über"), task(102, "Bravo")}));
    TaskStore store;
    loadStore(store);
    QByteArray theirs = storeBytes({task(101, "café über"), task(102, "R\xC3\xA9union")});
    theirs.replace("R\xC3\xA9union", "R\xE9union");
    test::writeFile(storeFile(), theirs);
    store.insertTasks({{storeKey(day, 100), "8:00 AM", "Home", "Local", "No", "No", ""}});
    QCoreApplication::processEvents();
    QVERIFY(store.waitForWrites());
    const QStringList all{"Local", "Réunion", "café über"};
    QCOMPARE(whats(store.gridStore()), all);
    QCOMPARE(whatsOnDisk(), all);
    QVERIFY(test::readFile(storeFile()).contains("R\xC3\xA9union"));
}

// The history read at start is the version the first write expects; one that did not change is not
// written when the program ends, so another program's newer version stays as it was put there.
void OtherWritersTest::anUnchangedHistoryIsNotWrittenAtTheEnd() {
    test::Sandbox sandbox;
    const QString fileName = completedFileName();
    TaskTable history = emptyCompletedTable();
    history.setRowCells(1, {"03/15/2000", "9:00:00 AM", "Work", "03/15/2000", "Call the bank", ""});
    QVERIFY(history.save(fileName));
    TaskStore store;
    QVERIFY(loadRead(store.readForLoading(fileName), store.history(), fileName, nullptr));
    // Another program puts its version in place before the window takes what was read.
    history.setRowCount(3);
    history.setRowCells(2, {"03/16/2000", "9:00:00 AM", "Work", "03/16/2000", "Paint the fence", ""});
    const QString theirs = sandbox.path("theirs.grd");
    QVERIFY(history.save(theirs));
    QCOMPARE(::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(fileName).constData()), 0);
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(fileName).constData(), &before), 0);
    store.adoptLoadedHistory();
    store.saveAll();
    QVERIFY(store.waitForWrites());
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(fileName).constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(test::readFile(fileName), history.toGridBytes());
}

void OtherWritersTest::aPlantedLinkLeadsNoWrite_data() {
    QTest::addColumn<bool>("dangling");
    QTest::newRow("to another file") << false;
    QTest::newRow("to no file") << true;
}

// grid.grd becomes a link to a file that is no task file (a sync tool carries links between machines), or
// to a file that is not there: nothing is written there, and the program says why, naming it.
void OtherWritersTest::aPlantedLinkLeadsNoWrite() {
    QFETCH(bool, dangling);
    test::Sandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.path("data")));
    setProgramFolder(sandbox.path("data"));
    test::writeFile(storeFile(), storeBytes({task(101, "Alpha")}));
    TaskStore store;
    loadStore(store);
    QSignalSpy told(&store, &TaskStore::diskChangesTaken);
    const QString victim = sandbox.path("bashrc");
    const QByteArray shell = "# ~/.bashrc\nalias ll='ls -l'\n";
    if (!dangling)
        test::writeFile(victim, shell);
    QVERIFY(QFile::remove(storeFile()));
    QVERIFY(QFile::link(victim, storeFile()));
    QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 3000);
    store.insertTasks({task(102, "Bravo")});
    QVERIFY(store.waitForWrites(2000) == false);
    QCOMPARE(QFileInfo::exists(victim), !dangling);
    if (!dangling)
        QCOMPARE(test::readFile(victim), shell);
    QVERIFY(QFileInfo(storeFile()).isSymLink());
    const QString why = dangling ? "which does not exist" : "which is not a task file of its kind";
    QVERIFY2(told.last().first().toString().contains(why), qPrintable(told.last().first().toString()));
    QVERIFY2(told.last().first().toString().contains(victim), qPrintable(told.last().first().toString()));
    QCOMPARE(whats(store.gridStore()), QStringList({"Alpha", "Bravo"}));
    // No copy was made of the other file.
    QCOMPARE(filesIn(sandbox.path("data")), QStringList{"grid.grd"});
}

// A .bad copy planted as a link to a file elsewhere is passed over, never written through.
void OtherWritersTest::aBadCopyNeverFollowsALink() {
    test::Sandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.path("data")));
    const QString fileName = sandbox.path("data/grid.grd");
    test::writeFile(fileName, "\x01\x02 not a grid file");
    const QString victim = sandbox.path("profile");
    QVERIFY(QFile::link(victim, fileName + ".bad"));
    QString error;
    QCOMPARE(keepBadCopy(fileName, &error), fileName + ".bad.1");
    QVERIFY(!QFileInfo::exists(victim));
    QCOMPARE(test::readFile(fileName + ".bad.1"), QByteArray("\x01\x02 not a grid file"));
    // And an empty file has nothing to keep.
    test::writeFile(fileName, QByteArray());
    QCOMPARE(keepBadCopy(fileName, &error), QString());
    QCOMPARE(error, QString("it is empty"));
}

// The data folder is moved away and another of the same name put in its place (a restore, a sync tool):
// its task file is another program's version, read again.
void OtherWritersTest::aDataFolderReplacedIsReadAsAnotherVersion() {
    test::Sandbox sandbox;
    const QString folder = sandbox.path("data");
    QVERIFY(QDir().mkpath(folder));
    setProgramFolder(folder);
    test::writeFile(storeFile(), storeBytes({task(101, "Alpha")}));
    TaskStore store;
    loadStore(store);
    QVERIFY(QDir().mkpath(sandbox.path("restored")));
    test::writeFile(sandbox.path("restored/grid.grd"),
                    storeBytes({task(101, "Alpha"), task(102, "Restored")}));
    QVERIFY(QDir().rename(folder, sandbox.path("moved-away")));
    QVERIFY(QDir().rename(sandbox.path("restored"), folder));
    QTRY_COMPARE_WITH_TIMEOUT(whats(store.gridStore()), QStringList({"Alpha", "Restored"}), 3000);
    // And the new folder is watched from now on.
    test::writeFile(storeFile(), storeBytes({task(101, "Alpha"), task(102, "Restored"), task(103, "Later")}));
    QTRY_COMPARE_WITH_TIMEOUT(whats(store.gridStore()), QStringList({"Alpha", "Later", "Restored"}), 3000);
}

QTEST_MAIN(OtherWritersTest)
#include "tst_otherwriters.moc"
