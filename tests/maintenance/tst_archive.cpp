/*
 * Tests for archive sets, clearing tasks and loading archives. archiveSet derives a tasks file, a
 * non-date file and a history file from one chosen path, and files() lists them in that order;
 * archiveOverwriteRefusal checks such a set against programDataFiles(). clearTasks removes rows
 * from a store table and a non-date table as the ClearSelection's two flags and two predicates
 * allow. loadArchive reads all three files into ArchiveTables, adding one message per bad member
 * to a failure list. The helpers below fill tables from row 1 and leave row 0 to the setUp
 * functions.
 */
#include "maintenance/archive.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

#include <QTest>

using namespace corvane;

namespace {

// gridStore rows: day, done; in the order given (a 31 December task may sort first).
TaskTable storeOf(const QList<std::pair<QDate, QString>> &tasks) {
    // Row i+1 gets a key built from its day number and 101+i, so no two keys are equal, and the
    // text "task N"; the third task, for example, gets 103 and "task 3".
    TaskTable store;
    setUpStoreTable(store);
    store.setRowCount(int(tasks.size()) + 1);
    for (int i = 0; i < tasks.size(); ++i)
        store.setRowCells(i + 1, {storeKey(dayNumber(tasks[i].first), 101 + i), "9:00 AM", "Work",
                                  "task " + QString::number(i + 1), tasks[i].second, "No"});
    return store;
}

TaskTable nondayOf(const QList<QStringList> &rows) {
    TaskTable nonday;
    setUpNondayTable(nonday);
    nonday.setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i)
        nonday.setRowCells(i + 1, rows[i]);
    return nonday;
}

// Reads StoreWhat from row 1 to the end in table order, so the result follows row order rather
// than date order.
QStringList whats(const TaskTable &store) {
    QStringList texts;
    for (int row = 1; row < store.rowCount(); ++row)
        texts << store.cell(StoreWhat, row);
    return texts;
}

// Both ends count: with 1 and 31 January 2000, tasks on either of those days are inside.
bool within(const QDate &first, const QDate &last, int day) {
    return day >= dayNumber(first) && day <= dayNumber(last);
}

} // namespace

class ArchiveTest : public QObject {
    Q_OBJECT
private slots:
    // Each row expects the extension after the last dot of the file name to be replaced by AR2 and
    // AR3, or added where there is none; the dot in "a.b" belongs to a folder and is ignored.
    void companionNames_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("nondate");
        QTest::addColumn<QString>("completed");
        QTest::newRow("arb") << "/home/ann/may.arb"
                             << "/home/ann/may.AR2"
                             << "/home/ann/may.AR3";
        QTest::newRow("no extension") << "/home/ann/may"
                                      << "/home/ann/may.AR2"
                                      << "/home/ann/may.AR3";
        QTest::newRow("dot in a folder only") << "/home/a.b/may"
                                              << "/home/a.b/may.AR2"
                                              << "/home/a.b/may.AR3";
        QTest::newRow("last dot counts") << "may.2024.arb"
                                         << "may.2024.AR2"
                                         << "may.2024.AR3";
        QTest::newRow("other extension") << "/home/ann/may.txt"
                                         << "/home/ann/may.AR2"
                                         << "/home/ann/may.AR3";
    }
    void companionNames() {
        QFETCH(QString, chosen);
        QFETCH(QString, nondate);
        QFETCH(QString, completed);
        const ArchiveSet set = archiveSet(chosen);
        // files() lists tasks, non-date and history; here the tasks file is the chosen path
        // itself, even when it ends in ".txt" or has no extension.
        QCOMPARE(set.files(), (QStringList{chosen, nondate, completed}));
    }

    // A companion chosen in place of the .arb file stands for its set, never for a set it is part of twice.
    void aChosenCompanionStandsForItsSet_data() {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("AR2") << "/home/ann/may.AR2";
        QTest::newRow("AR3") << "/home/ann/may.AR3";
        // A lower-case ".ar2" still yields the set with ".arb", ".AR2" and ".AR3".
        QTest::newRow("lower case") << "/home/ann/may.ar2";
    }
    void aChosenCompanionStandsForItsSet() {
        QFETCH(QString, chosen);
        QCOMPARE(archiveSet(chosen).files(),
                 (QStringList{"/home/ann/may.arb", "/home/ann/may.AR2", "/home/ann/may.AR3"}));
    }

    void setsThatWouldOverwriteTheProgramsFilesAreRefused_data() {
        QTest::addColumn<QString>("chosen"); // in the sandbox; "program/" is the program folder
        QTest::addColumn<QString>("overwritten");
        QTest::newRow("elsewhere") << "may.arb"
                                   << "";
        QTest::newRow("beside the task files") << "program/may.arb"
                                               << "";
        // An expected name here means the chosen set includes that program data file, so the
        // refusal must name it; an empty name means no refusal.
        QTest::newRow("the store") << "program/grid.grd"
                                   << "grid.grd";
        QTest::newRow("the non-date tasks") << "program/gridNon.grd"
                                            << "gridNon.grd";
        // Choosing gridComp.AR2 gives a gridComp set with an .arb file and two companions, none of
        // which is a program data file.
        QTest::newRow("the history, as a companion") << "program/gridComp.AR2"
                                                     << "";
        QTest::newRow("the holidays") << "program/holiday.grd"
                                      << "holiday.grd";
        QTest::newRow("the category choices") << "program/category.xxx"
                                              << "category.xxx";
        QTest::newRow("the filter's categories") << "program/category.yyy"
                                                 << "category.yyy";
        // Refusal looks through links: the alias folder leads to the program folder, and link.arb
        // leads to gridComp.grd, which was never written.
        QTest::newRow("through a linked folder") << "alias/grid.grd"
                                                 << "grid.grd";
        QTest::newRow("through a linked file") << "link.arb"
                                               << "gridComp.grd";
    }
    void setsThatWouldOverwriteTheProgramsFilesAreRefused() {
        QFETCH(QString, chosen);
        QFETCH(QString, overwritten);
        test::Sandbox sandbox;
        const QString program = sandbox.path("program");
        QVERIFY(QDir().mkpath(program));
        setProgramFolder(program);
        test::writeFile(program + "/grid.grd", "tasks");
        QVERIFY(QFile::link(program, sandbox.path("alias")));
        QVERIFY(QFile::link(program + "/gridComp.grd", sandbox.path("link.arb")));
        // The program folder is set before programDataFiles() is called and cleared before any
        // QCOMPARE, since a failing compare returns and would leave the folder set for later
        // tests.
        const QString refusal = archiveOverwriteRefusal(archiveSet(sandbox.path(chosen)), programDataFiles());
        setProgramFolder(QString());
        if (overwritten.isEmpty())
            QCOMPARE(refusal, QString());
        else
            QCOMPARE(refusal, "Could not archive ... " + sandbox.path(chosen) + " would overwrite " +
                                  program + '/' + overwritten);
    }

    void storedMessageNamesAllThree() {
        // The message lists all three members, joined by commas and "and".
        QCOMPARE(archiveStoredMessage(archiveSet("/tmp/may.arb")),
                 QString("Archive stored in the files - /tmp/may.arb, /tmp/may.AR2 and /tmp/may.AR3"));
    }

    void clearOfJanuaryKeepsTheDecemberTaskThatSortsFirst() {
        TaskTable store = storeOf({{QDate(1999, 12, 31), "No"},
                                   {QDate(2000, 1, 1), "No"},
                                   {QDate(2000, 1, 31), "Yes"},
                                   {QDate(2000, 2, 1), "No"}});
        TaskTable nonday = nondayOf({{"Home", "paint", "No"}, {"", "no category", "No"}});
        ClearSelection selection;
        selection.dateTasks = true;
        // Only tasks 2 and 3 fall in January 2000 and go, done or not; task 1 on 31 December 1999
        // stays even though it sits in the first row.
        selection.okDateTask = [](int, int day) {
            return within(QDate(2000, 1, 1), QDate(2000, 1, 31), day);
        };
        selection.okNonDateTask = [](int) { return true; };
        clearTasks(store, nonday, selection);
        QCOMPARE(whats(store), (QStringList{"task 1", "task 4"}));
        // With only dateTasks set, nonday keeps its header and both rows.
        QCOMPARE(nonday.rowCount(), 3);

        // Non-date tasks are cleared by the same rule the editor uses: a category or a text.
        selection.dateTasks = false;
        // Now only non-date tasks are cleared and all of them are accepted, so both rows go,
        // including the one with no category, and one empty row remains.
        selection.nonDateTasks = true;
        clearTasks(store, nonday, selection);
        QCOMPARE(whats(store), (QStringList{"task 1", "task 4"}));
        QCOMPARE(nonday.rowCount(), 2);
        QVERIFY(nonday.rowIsEmpty(1));
    }

    void clearAllKeepsOneEmptyRowInEach() {
        TaskTable store = storeOf({{QDate(2000, 1, 1), "No"}, {QDate(2000, 1, 2), "Yes"}});
        TaskTable nonday = nondayOf({{"Home", "paint", "No"}, {"Work", "file", "Yes"}});
        nonday.setRowId(1, "00000000000000a1");
        nonday.setRowId(2, "00000000000000a2");
        // The positional order is dateTasks, nonDateTasks, okDateTask, okNonDateTask, matching the
        // named assignments in the other tests.
        ClearSelection selection{true, true, [](int, int) { return true; }, [](int) { return true; }};
        clearTasks(store, nonday, selection);
        // Clearing everything leaves the header and one empty row in each table, not zero rows.
        QCOMPARE(store.rowCount(), 2);
        QVERIFY(store.rowIsEmpty(1));
        QCOMPARE(nonday.rowCount(), 2);
        QVERIFY(nonday.rowIsEmpty(1));
        // Found by the property test: the emptied row kept the identity of the cleared task, which the next
        // task added there took over.
        QCOMPARE(nonday.rowId(1), QString());
    }

    void clearAsksTheDateTestWithRowAndDay() {
        TaskTable store = storeOf({{QDate(2000, 1, 1), "No"}, {QDate(2000, 1, 2), "Yes"}});
        TaskTable nonday = nondayOf({});
        // Only done tasks: the test sees the row it may remove.
        ClearSelection selection;
        selection.dateTasks = true;
        // The predicate reads StoreDone at the row it is given, which works only because
        // clearTasks passes the row as it stands in store at that moment; only task 2, marked
        // "Yes", is removed.
        selection.okDateTask = [&store](int row, int) { return store.cell(StoreDone, row) == "Yes"; };
        clearTasks(store, nonday, selection);
        QCOMPARE(whats(store), (QStringList{"task 1"}));
    }

    void loadingASetReportsEachBadFile() {
        test::Sandbox sandbox;
        const ArchiveSet set = archiveSet(sandbox.path("may.arb"));
        TaskTable store = storeOf({{QDate(2000, 1, 1), "No"}});
        // Only the tasks member is valid, so the two failures must follow files() order: non-date
        // first, then history.
        QVERIFY(store.save(set.tasks));
        test::writeFile(set.nondate, "garbage");
        test::writeFile(set.completed, "");
        ArchiveTables tables;
        QStringList failures;
        QVERIFY(!loadArchive(set, tables, &failures));
        QCOMPARE(failures.size(), 2);
        QVERIFY(failures[0].contains(set.nondate));
        QVERIFY(failures[1].contains(set.completed));

        QVERIFY(nondayOf({{"Home", "paint", "No"}}).save(set.nondate));
        QVERIFY(emptyCompletedTable().save(set.completed));
        // A successful load leaves the list empty even though it held the two earlier messages.
        QVERIFY(loadArchive(set, tables, &failures));
        QVERIFY(failures.isEmpty());
        QCOMPARE(tables.store.toGridBytes(), store.toGridBytes());
        QCOMPARE(tables.nonday.rowCells(1), (QStringList{"Home", "paint", "No"}));
    }

    // Each member must be the table it stands for; a wrong one leaves the tables as they were.
    void membersOfTheWrongShapeAreRefused_data() {
        // member indexes files(): 0 is the tasks file, 1 the non-date file, 2 the history file.
        QTest::addColumn<int>("member");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");
        const QByteArray nonday = nondayOf({{"Home", "paint", "No"}}).toGridBytes();
        // The fault text gives the column count found and then the count that member needs.
        QTest::newRow("non-date tasks as the store")
            << 0 << nonday << "the wrong number of columns (4, not 6)";
        QTest::newRow("a text starting with counts")
            << 0 << QByteArray("6,5\r\nhello\r\n") << "the wrong number of columns (1, not 6)";
        QTest::newRow("the store as the non-date tasks")
            << 1 << storeOf({{QDate(2000, 1, 1), "No"}}).toGridBytes()
            << "the wrong number of columns (7, not 3)";
        QTest::newRow("no titles") << 1 << QByteArray("3,2\r\n0,1,Home\r\n1,1,paint\r\n")
                                   << "other column titles";
        QTest::newRow("other titles of the history")
            << 2 << emptyCompletedTable().toGridBytes().replace("Comp Notes", "Notes")
            << "other column titles";
        // The header's row count is raised to 40 while the bytes still hold two rows.
        QTest::newRow("rows claimed, not held") << 1 << QByteArray(nonday).replace("4,2\r\n", "4,40\r\n")
                                                << "its header claims 40 rows, it holds 2";
        QTest::newRow("a task without a key")
            << 0 << QByteArray("6,3\r\n0,1,36526.101\r\n3,1,first\r\n3,2,no key\r\n") << "row 2 has no key";
    }
    void membersOfTheWrongShapeAreRefused() {
        QFETCH(int, member);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        test::Sandbox sandbox;
        const ArchiveSet set = archiveSet(sandbox.path("backup.arb"));
        QVERIFY(storeOf({{QDate(2000, 1, 1), "No"}}).save(set.tasks));
        QVERIFY(nondayOf({{"Home", "paint", "No"}}).save(set.nondate));
        QVERIFY(emptyCompletedTable().save(set.completed));
        // Only one member is spoiled and the others stay valid, so exactly one failure is
        // expected.
        test::writeFile(set.files()[member], bytes);
        ArchiveTables tables;
        // A snapshot of the tables before the load; a refused load must leave them byte-for-byte
        // the same.
        const QByteArray before = tables.store.toGridBytes() + tables.nonday.toGridBytes();
        QStringList failures;
        QVERIFY(!loadArchive(set, tables, &failures));
        // Each failure is the member's path, " is no member of an archive: ", and the fault.
        QCOMPARE(failures, QStringList{set.files()[member] + " is no member of an archive: " + fault});
        QCOMPARE(tables.store.toGridBytes() + tables.nonday.toGridBytes(), before);
    }

    // What the program itself writes always loads: a cleared store keeps one empty row, an empty list
    // its empty row.
    void clearedTablesLoad() {
        test::Sandbox sandbox;
        const ArchiveSet set = archiveSet(sandbox.path("backup.arb"));
        TaskTable store = storeOf({{QDate(2000, 1, 1), "No"}});
        TaskTable nonday = nondayOf({});
        // nondayOf({}) holds only a header, so a second row is added to match the empty row the
        // program's own list keeps.
        nonday.setRowCount(2);
        ClearSelection all{true, true, [](int, int) { return true; }, [](int) { return true; }};
        clearTasks(store, nonday, all);
        QVERIFY(store.save(set.tasks));
        QVERIFY(nonday.save(set.nondate));
        QVERIFY(emptyCompletedTable().save(set.completed));
        ArchiveTables tables;
        QStringList failures;
        QVERIFY2(loadArchive(set, tables, &failures), qPrintable(failures.join('\n')));
        // The cleared store comes back as a header plus its one empty row.
        QCOMPARE(tables.store.rowCount(), 2);
    }
};

// Unlike the ical test, this one needs no GUI application object.
QTEST_GUILESS_MAIN(ArchiveTest)
#include "tst_archive.moc"
