#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "store/taskstore.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <sys/stat.h>

using namespace corvane;

namespace {

const int day = 36600;

QStringList task(int seq, const QString &category, const QString &what, int onDay = day) {
    return {storeKey(onDay, seq), "9:00 AM", category, what, "No", "No"};
}

// A grid.grd as versions without identities wrote it.
void writeOldStore(const QList<QStringList> &rows) {
    TaskTable old(6, int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        old.setRowCells(r + 1, rows[r]);
    QVERIFY(old.save(besideProgram("grid.grd")));
}

void load(TaskStore &store) {
    if (QFile::exists(besideProgram("grid.grd")) && !store.gridStore().load(besideProgram("grid.grd")))
        qWarning("grid.grd did not load");
    store.adoptLoaded();
}

QStringList ids(const TaskTable &table) {
    QStringList list;
    for (int row = 1; row < table.rowCount(); ++row)
        list << table.rowId(row);
    return list;
}

// A file replaced by a save is another file.
ino_t inode(const QString &path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

bool passHome(const QString &, const QString &category) {
    return category != QLatin1String("Home");
}

} // namespace

class TaskStoreTest : public QObject {
    Q_OBJECT
private slots:
    void identitiesOfAnOldFileAreTheSameAtEveryStart();
    void identitiesAreTheFilesLastColumn();
    void identitiesFollowRowsThroughSortAndMoves();
    void duplicateIdentitiesAreMadeUnique_data();
    void duplicateIdentitiesAreMadeUnique();
    void writeDayReplacesOnlyWhatTheListShowed();
    void aDayWrittenBackAsItWasIsNoStep();
    void aNondayTaskHasItsIdentityOnceCommitted_data();
    void aNondayTaskHasItsIdentityOnceCommitted();
    void everyOperationIsOnDiskAndUndoGivesTheBytesBack();
    void aStepGroupsItsChangesAndAnEmptyOneLeavesNoTrace();
    void aTaskMovedToAnotherDayKeepsItsIdentity();
    void undoOfARestoreGivesTheListsBack();
    void aVersionWrittenRightAfterTheLoadingIsMergedIn_data();
    void theMergedVersionIsWrittenOverTheVersionItWasMadeFrom();
    void whatComesWhileAStepIsOpenIsTakenInItsOrder_data();
    void whatComesWhileAStepIsOpenIsTakenInItsOrder();
    void aVersionWrittenRightAfterTheLoadingIsMergedIn();
};

void TaskStoreTest::identitiesOfAnOldFileAreTheSameAtEveryStart() {
    test::Sandbox sandbox;
    writeOldStore({task(101, "Work", "Call the bank"), task(102, "Work", "Call the bank")});
    const QByteArray before = test::readFile(besideProgram("grid.grd"));
    TaskStore first, second;
    load(first);
    load(second);
    QCOMPARE(ids(first.gridStore()), ids(second.gridStore()));
    // Equal tasks are two tasks, with two identities.
    QCOMPARE(ids(first.gridStore()).size(), 2);
    QVERIFY(first.gridStore().rowId(1) != first.gridStore().rowId(2));
    for (const QString &id : ids(first.gridStore()))
        QVERIFY(QRegularExpression("^[0-9a-f]{16}$").match(id).hasMatch());
    // Loading writes nothing.
    QCOMPARE(test::readFile(besideProgram("grid.grd")), before);
}

void TaskStoreTest::identitiesAreTheFilesLastColumn() {
    test::Sandbox sandbox;
    TaskTable store;
    setUpStoreTable(store);
    store.setRowCount(2);
    store.setRowCells(1, task(101, "Work", "Call the bank"));
    store.setRowId(1, "00112233aabbccdd");
    const QByteArray bytes = store.toGridBytes();
    QVERIFY(bytes.startsWith("7,2\r\ncw 0,110\r\n"));
    QVERIFY(bytes.contains("cw 6,0\r\n"));
    QVERIFY(bytes.endsWith("5,1,No\r\n6,1,00112233aabbccdd\r\n"));
    TaskTable back;
    setUpStoreTable(back);
    QVERIFY(back.fromGridBytes(bytes, "grid.grd", nullptr));
    QCOMPARE(back.columnCount(), 6);
    QCOMPARE(back.rowCells(1), store.rowCells(1));
    QCOMPARE(back.rowId(1), QString("00112233aabbccdd"));
    QCOMPARE(back.toGridBytes(), bytes);
    // A table that keeps no identities reads the column as one more column, as older versions do.
    TaskTable plain;
    QVERIFY(plain.fromGridBytes(bytes, "grid.grd", nullptr));
    QCOMPARE(plain.columnCount(), 7);
    QCOMPARE(plain.cell(6, 1), QString("00112233aabbccdd"));
}

void TaskStoreTest::identitiesFollowRowsThroughSortAndMoves() {
    TaskTable list;
    setUpDayTable(list);
    list.setRowCount(4);
    const QStringList times{"3:00 PM", "9:00 AM", "noon?"};
    for (int r = 1; r <= 3; ++r) {
        list.setRowCells(r, {times[r - 1], "Work", QString::number(r), "No", "No"});
        list.setRowId(r, QString::number(r));
    }
    list.sort();
    QCOMPARE(ids(list), QStringList({"2", "1", "3"}));
    list.moveRow(3, 1);
    QCOMPARE(ids(list), QStringList({"3", "2", "1"}));
    list.removeRows(2, 1);
    list.insertRows(1, 1);
    QCOMPARE(ids(list), QStringList({"", "3", "1"}));
    for (int r = 1; r < list.rowCount(); ++r)
        QCOMPARE(list.cell(DayWhat, r), list.rowId(r));
}

void TaskStoreTest::duplicateIdentitiesAreMadeUnique_data() {
    // The identities a store row and a non-date row have in their files ("" for none; a non-date row
    // marked "blank" holds no task), and which of them stay as they are.
    QTest::addColumn<QStringList>("storeIds");
    QTest::addColumn<QStringList>("nondayIds");
    QTest::addColumn<QList<bool>>("kept");
    const QString one = "0000000000000001", two = "00000000000000a2";
    QTest::newRow("all distinct") << QStringList{one, two} << QStringList{"00000000000000ff"}
                                  << QList<bool>{true, true, true};
    QTest::newRow("twice in the store")
        << QStringList{one, one} << QStringList{two} << QList<bool>{true, false, true};
    QTest::newRow("in the store and the list")
        << QStringList{one, two} << QStringList{two} << QList<bool>{true, true, false};
    QTest::newRow("a row without one")
        << QStringList{one, ""} << QStringList{two} << QList<bool>{true, false, true};
    QTest::newRow("a blank row without one")
        << QStringList{one, two} << QStringList{"blank"} << QList<bool>{true, true, true};
    // Identities are texts: these are not numbers, and differ only in case.
    QTest::newRow("other texts") << QStringList{"ABCDEF0123456789", "abcdef0123456789"}
                                 << QStringList{"task 7"} << QList<bool>{true, true, true};
    QTest::newRow("other texts twice")
        << QStringList{"task 7", one} << QStringList{"task 7"} << QList<bool>{true, true, false};
}

void TaskStoreTest::duplicateIdentitiesAreMadeUnique() {
    QFETCH(QStringList, storeIds);
    QFETCH(QStringList, nondayIds);
    QFETCH(QList<bool>, kept);
    test::Sandbox sandbox;
    TaskStore tasks;
    TaskTable &store = tasks.gridStore();
    store.setRowCount(int(storeIds.size()) + 1);
    for (int row = 1; row < store.rowCount(); ++row) {
        store.setRowCells(row, task(100 + row, "Work", QString::number(row)));
        store.setRowId(row, storeIds[row - 1]);
    }
    TaskTable &nonday = tasks.nonday();
    nonday.setRowCount(int(nondayIds.size()) + 1);
    for (int row = 1; row < nonday.rowCount(); ++row) {
        const bool blank = nondayIds[row - 1] == "blank";
        nonday.setRowCells(row,
                           blank ? QStringList{"", "", ""} : QStringList{"Home", "Réserver le train", "No"});
        nonday.setRowId(row, blank ? "" : nondayIds[row - 1]);
    }
    tasks.adoptLoaded();
    const QStringList given = storeIds + nondayIds;
    const QStringList now = ids(store) + ids(nonday);
    QSet<QString> distinct;
    for (int i = 0; i < now.size(); ++i) {
        if (given[i] == "blank") {
            QVERIFY(now[i].isEmpty());
            continue;
        }
        QVERIFY2(!now[i].isEmpty() && !distinct.contains(now[i]), qPrintable(now.join(' ')));
        distinct.insert(now[i]);
        QCOMPARE(now[i] == given[i], kept[i]);
        if (kept[i])
            QCOMPARE(tasks.findTask(now[i]).row, i < storeIds.size() ? i + 1 : int(i - storeIds.size() + 1));
    }
}

// The day list shows A and C; B is hidden by the filter, D was put into the list though the filter hides
// it. Writing the list back replaces A, C and D only, however often it is done.
void TaskStoreTest::writeDayReplacesOnlyWhatTheListShowed() {
    test::Sandbox sandbox;
    writeOldStore({task(101, "Work", "A"), task(102, "Home", "B"), task(103, "Work", "C")});
    TaskStore tasks;
    load(tasks);
    TaskTable list;
    setUpDayTable(list);
    QSet<QString> shown = readFromStore(tasks.gridStore(), list, day, passHome);
    QCOMPARE(list.rowCount(), 3);
    list.insertRows(1, 1);
    list.setRowCells(1, {"8:00 AM", "Home", "D", "No", "No"});
    for (int i = 0; i < 3; ++i) {
        tasks.writeDay(day, list, shown);
        for (int r = 1; r < list.rowCount(); ++r)
            shown.insert(list.rowId(r));
    }
    QStringList whats;
    for (int r = 1; r < tasks.gridStore().rowCount(); ++r)
        whats << tasks.gridStore().cell(StoreWhat, r);
    whats.sort();
    QCOMPARE(whats, QStringList({"A", "B", "C", "D"}));
    // The hidden task kept its key; the list's tasks are keyed in list order.
    QCOMPARE(tasks.gridStore().cell(StoreKey, tasks.findTask(ids(list)[0]).row), storeKey(day, 101));
    QCOMPARE(tasks.gridStore().cell(StoreWhat, tasks.findTask(ids(list)[0]).row), QString("D"));
}

// A list written back unchanged (the editor closed with OK, a list sorted as it was) leaves the undo
// history and grid.grd alone.
void TaskStoreTest::aDayWrittenBackAsItWasIsNoStep() {
    test::Sandbox sandbox;
    writeOldStore({task(101, "Work", "A"), task(102, "Home", "B")});
    TaskStore tasks;
    load(tasks);
    // The first change writes the identities the file was given at load.
    tasks.insertTasks({task(100, "Work", "C", day + 1)});
    QVERIFY(tasks.waitForWrites(5000));
    const QByteArray before = test::readFile(besideProgram("grid.grd"));
    const ino_t file = inode(besideProgram("grid.grd"));
    const int steps = tasks.undoStack()->count();
    QSignalSpy days(&tasks, &TaskStore::daysChanged);

    TaskTable list;
    setUpDayTable(list);
    const QSet<QString> shown = readFromStore(tasks.gridStore(), list, day, passAll);
    tasks.writeDay(day, list, shown);
    QVERIFY(tasks.waitForWrites(5000));
    QCOMPARE(tasks.undoStack()->count(), steps);
    QCOMPARE(days.count(), 0);
    QCOMPARE(inode(besideProgram("grid.grd")), file);
    QCOMPARE(test::readFile(besideProgram("grid.grd")), before);
}

// Sync and the alarms find tasks by identity: a task typed into the non-date list has one as soon as the
// list is committed, whichever of its texts it has.
void TaskStoreTest::aNondayTaskHasItsIdentityOnceCommitted_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("what");
    QTest::newRow("category and text") << "Home"
                                       << "Buy paint";
    QTest::newRow("no category") << ""
                                 << "Buy paint";
    QTest::newRow("only a category") << "Home"
                                     << "";
}

void TaskStoreTest::aNondayTaskHasItsIdentityOnceCommitted() {
    QFETCH(QString, category);
    QFETCH(QString, what);
    test::Sandbox sandbox;
    TaskStore tasks;
    load(tasks);
    tasks.nonday().setRowCells(1, {category, what, "No"});
    tasks.commitNonday();
    const QString id = tasks.nonday().rowId(1);
    QVERIFY(!id.isEmpty());
    QCOMPARE(tasks.findTask(id).list, TaskPlace::List::Nonday);
    QVERIFY(tasks.waitForWrites(5000));
    QVERIFY(test::readFile(besideProgram("gridNon.grd")).contains(id.toLatin1()));
}

void TaskStoreTest::everyOperationIsOnDiskAndUndoGivesTheBytesBack() {
    test::Sandbox sandbox;
    writeOldStore({task(101, "Work", "A"), task(102, "Home", "B"), task(101, "Work", "E", day + 1)});
    TaskStore tasks;
    load(tasks);
    // The first change writes the identities the file was given at load.
    tasks.insertTasks({task(100, "Work", "F", day + 2)});
    const QByteArray start = test::readFile(besideProgram("grid.grd"));
    const int startIndex = tasks.undoStack()->index();
    QSignalSpy days(&tasks, &TaskStore::daysChanged);

    TaskTable list;
    setUpDayTable(list);
    QSet<QString> shown = readFromStore(tasks.gridStore(), list, day, passAll);
    list.moveRow(2, 1);
    tasks.writeDay(day, list, shown);
    QCOMPARE(days.takeFirst().at(0).value<QList<int>>(), QList<int>({day}));
    QCOMPARE(test::readFile(besideProgram("grid.grd")), tasks.gridStore().toGridBytes());

    tasks.nonday().setRowCells(1, {"Home", "Buy paint", "No"});
    tasks.commitNonday();
    QVERIFY(test::readFile(besideProgram("gridNon.grd")).contains("Buy paint"));
    tasks.removeTasksIf([&](int row) { return tasks.gridStore().cell(StoreWhat, row) == "E"; });
    QCOMPARE(days.takeLast().at(0).value<QList<int>>(), QList<int>({day + 1}));
    TaskTable archived;
    setUpStoreTable(archived);
    archived.setRowCount(2);
    archived.setRowCells(1, task(101, "Old", "archived"));
    TaskTable archivedNonday;
    setUpNondayTable(archivedNonday);
    tasks.replaceAll(std::move(archived), std::move(archivedNonday), TaskTable(6, 1));
    QCOMPARE(tasks.gridStore().rowCount(), 2);
    QVERIFY(test::readFile(besideProgram("grid.grd")).contains("archived"));

    while (tasks.undoStack()->index() > startIndex)
        tasks.undoStack()->undo();
    QCOMPARE(test::readFile(besideProgram("grid.grd")), start);
    QVERIFY(!test::readFile(besideProgram("gridNon.grd")).contains("Buy paint"));
    // And forwards again.
    while (tasks.undoStack()->canRedo())
        tasks.undoStack()->redo();
    QVERIFY(test::readFile(besideProgram("grid.grd")).contains("archived"));
    QCOMPARE(tasks.gridStore().rowCount(), 2);
}

void TaskStoreTest::aStepGroupsItsChangesAndAnEmptyOneLeavesNoTrace() {
    test::Sandbox sandbox;
    TaskStore tasks;
    load(tasks);
    {
        TaskStep step(tasks, "Move task");
        tasks.insertTasks({task(100, "Work", "A")});
        tasks.nonday().setRowCells(1, {"Home", "B", "No"});
        tasks.commitNonday();
    }
    QCOMPARE(tasks.undoStack()->count(), 1);
    QCOMPARE(tasks.undoStack()->undoText(), QString("Move task"));
    {
        TaskStep step(tasks, "Edit task");
        tasks.commitNonday();
    }
    QCOMPARE(tasks.undoStack()->count(), 1);
    tasks.undoStack()->undo();
    QCOMPARE(tasks.gridStore().rowCount(), 1);
    QCOMPARE(tasks.nonday().cell(NondayWhat, 1), QString());
}

void TaskStoreTest::aTaskMovedToAnotherDayKeepsItsIdentity() {
    test::Sandbox sandbox;
    writeOldStore({task(101, "Work", "A")});
    TaskStore tasks;
    load(tasks);
    const QString id = tasks.gridStore().rowId(1);
    TaskTable list;
    setUpDayTable(list);
    const QSet<QString> shown = readFromStore(tasks.gridStore(), list, day, passAll);
    removeListRow(list, 1);
    {
        TaskStep step(tasks, "Move task");
        tasks.writeDay(day, list, shown);
        tasks.insertTasks({task(100, "Work", "A", day + 7) << id});
    }
    const TaskPlace place = tasks.findTask(id);
    QCOMPARE(place.list, TaskPlace::List::Dated);
    QCOMPARE(dayOfKey(tasks.gridStore().cell(StoreKey, place.row)), day + 7);
    QCOMPARE(tasks.gridStore().rowCount(), 2);
}

// Found by the property test: the undo of a restore kept the restored non-date list.
void TaskStoreTest::undoOfARestoreGivesTheListsBack() {
    test::Sandbox sandbox;
    TaskStore tasks;
    load(tasks);
    tasks.nonday().setRowCells(1, {"Home", "Buy paint", "No"});
    tasks.commitNonday();
    const QByteArray before = test::readFile(besideProgram("gridNon.grd"));
    TaskTable archivedNonday;
    setUpNondayTable(archivedNonday);
    archivedNonday.setRowCells(1, {"Work", "archived", "No"});
    TaskTable archivedStore;
    setUpStoreTable(archivedStore);
    tasks.replaceAll(std::move(archivedStore), std::move(archivedNonday), emptyCompletedTable());
    QCOMPARE(tasks.nonday().cell(NondayWhat, 1), QString("archived"));
    tasks.undoStack()->undo();
    QCOMPARE(tasks.nonday().cell(NondayWhat, 1), QString("Buy paint"));
    QCOMPARE(test::readFile(besideProgram("gridNon.grd")), before);
    tasks.undoStack()->redo();
    QCOMPARE(tasks.nonday().cell(NondayWhat, 1), QString("archived"));
}

void TaskStoreTest::aVersionWrittenRightAfterTheLoadingIsMergedIn_data() {
    QTest::addColumn<bool>("ahead");
    QTest::newRow("read when loading") << false;
    QTest::newRow("read ahead, as at start") << true;
}

// Another copy of the program writes its version right after this one read the file to load it: that
// version is merged in at the first write, not taken for the one loaded (which would drop its task).
void TaskStoreTest::aVersionWrittenRightAfterTheLoadingIsMergedIn() {
    QFETCH(bool, ahead);
    test::Sandbox sandbox;
    // The writer works on its own thread, as in the program: it meets the other version at its check.
    FileWriter::setInBackground(true);
    writeOldStore({task(101, "Work", "Call the bank")});
    const auto otherCopyWrites = [] {
        writeOldStore({task(101, "Work", "Call the bank"), task(102, "Home", "Réserver le train pour Zoë")});
    };
    // At start the files are read while the window is made: the other version comes before the window
    // takes what was read.
    if (ahead) {
        TaskStore::readFilesAhead();
        QTest::qWait(300); // time enough to read a file of one task
        otherCopyWrites();
    }
    TaskStore store;
    QVERIFY(loadRead(store.readForLoading(besideProgram("grid.grd")), store.gridStore(),
                     besideProgram("grid.grd"), nullptr));
    QCOMPARE(store.gridStore().rowCount(), 2); // the version read
    if (!ahead)
        otherCopyWrites();
    store.adoptLoaded();
    QCoreApplication::processEvents();
    store.insertTasks({task(103, "Home", "Water the plants")});
    // The first write meets the other version, which is merged in and written.
    const QStringList all = {"Call the bank", "Réserver le train pour Zoë", "Water the plants"};
    const auto holdsAll = [&all](const QByteArray &bytes) {
        return std::all_of(all.begin(), all.end(),
                           [&bytes](const QString &what) { return QString::fromUtf8(bytes).contains(what); });
    };
    QTRY_VERIFY(store.waitForWrites(1000) && holdsAll(test::readFile(besideProgram("grid.grd"))));
    QVERIFY(holdsAll(store.gridStore().toGridBytes()));
}

// The write of a merge expects the version the merge was made from, from the instant it is handed in.
// With the writer working on the calling thread the write runs at once: were that version accepted only
// after the write was handed in, the write would meet it as a change again, and again.
void TaskStoreTest::theMergedVersionIsWrittenOverTheVersionItWasMadeFrom() {
    test::Sandbox sandbox;
    writeOldStore({task(101, "Work", "Call the bank")});
    TaskStore store;
    load(store);
    writeOldStore({task(101, "Work", "Call the bank"), task(102, "Home", "Réserver le train pour Zoë")});
    store.insertTasks({task(103, "Home", "Water the plants")});
    QCoreApplication::processEvents();
    const QStringList all = {"Call the bank", "Réserver le train pour Zoë", "Water the plants"};
    for (const QString &what : all) {
        QVERIFY2(QString::fromUtf8(test::readFile(besideProgram("grid.grd"))).contains(what),
                 qPrintable(what));
        QVERIFY2(QString::fromUtf8(store.gridStore().toGridBytes()).contains(what), qPrintable(what));
    }
}

void TaskStoreTest::whatComesWhileAStepIsOpenIsTakenInItsOrder_data() {
    QTest::addColumn<bool>("changeStays");
    QTest::addColumn<bool>("changeHere");
    QTest::newRow("changed and put back, a change here") << false << true;
    QTest::newRow("a change that stays, a change here") << true << true;
    QTest::newRow("a change that stays, nothing here") << true << false;
}

// While a step is open (an edit dialog is up), another program changes the file, and may go back to the
// bytes it held; a write of this side may be made over them. When the step ends, the change is taken in
// before that write: a task the other program added and removed stays removed, one it added and kept is
// in the store, and ours stays.
void TaskStoreTest::whatComesWhileAStepIsOpenIsTakenInItsOrder() {
    QFETCH(bool, changeStays);
    QFETCH(bool, changeHere);
    test::Sandbox sandbox;
    writeOldStore({task(101, "Work", "Call the bank")});
    const QByteArray first = test::readFile(besideProgram("grid.grd"));
    TaskStore store;
    load(store);
    store.beginStep("Edit task");
    writeOldStore({task(101, "Work", "Call the bank"), task(102, "Home", "Réserver le train pour Zoë")});
    QTest::qWait(300); // the watch sees it; the change waits for the step
    if (!changeStays) {
        test::writeFile(besideProgram("grid.grd"), first);
        QTest::qWait(300);
    }
    if (changeHere)
        store.insertTasks({task(103, "Home", "Water the plants")});
    store.endStep();
    QCoreApplication::processEvents();
    // On a busy machine the watch may tell of the change only after the step.
    if (changeStays)
        QTRY_VERIFY(QString::fromUtf8(store.gridStore().toGridBytes()).contains("Réserver"));
    QVERIFY(store.waitForWrites());
    const QString stored = QString::fromUtf8(test::readFile(besideProgram("grid.grd")));
    const QString held = QString::fromUtf8(store.gridStore().toGridBytes());
    for (const QString &text : {stored, held}) {
        QVERIFY2(text.contains("Call the bank"), qPrintable(text));
        QVERIFY2(text.contains("Water the plants") == changeHere, qPrintable(text));
        QVERIFY2(text.contains("Réserver") == changeStays, qPrintable(text));
    }
}

QTEST_MAIN(TaskStoreTest)
#include "tst_taskstore.moc"
