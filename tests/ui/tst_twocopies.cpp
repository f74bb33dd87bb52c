// Two copies of the program working on one synced data folder at once (as on two machines; on one machine
// the folder's lock lets only one start): the running window, and a second copy's task store with its own
// writer thread and file watch on the same files. Both add, change and remove tasks, in turn and at nearly
// the same moment. Nothing either side did is lost, and each ends up with the other's changes, the window
// showing them.
#include "app/mainwindow.h"
#include "runningprogram.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/filewriter.h"
#include "store/programfolder.h"
#include "store/routines.h"
#include "store/taskstore.h"
#include "testsupport.h"
#include "widgets/taskgrid.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace corvane;

namespace {

const QDate today(2000, 3, 15);

// Identity to text, over both lists (non-date tasks marked by a leading '~').
using Tasks = QMap<QString, QString>;

Tasks tasksOf(const TaskTable &store, const TaskTable &nonday) {
    Tasks tasks;
    for (int row = 1; row < store.rowCount(); ++row)
        tasks.insert(store.rowId(row), store.cell(StoreWhat, row));
    for (int row = 1; row < nonday.rowCount(); ++row)
        if (!nonday.cell(NondayWhat, row).isEmpty())
            tasks.insert(nonday.rowId(row), QLatin1Char('~') + nonday.cell(NondayWhat, row));
    return tasks;
}

Tasks tasksOf(const TaskStore &store) {
    return tasksOf(store.gridStore(), store.nonday());
}

Tasks tasksOnDisk() {
    TaskTable store, nonday;
    setUpStoreTable(store);
    setUpNondayTable(nonday);
    if (!store.load(besideProgram("grid.grd")) || !nonday.load(besideProgram("gridNon.grd")))
        return {};
    return tasksOf(store, nonday);
}

QStringList texts(const Tasks &tasks, bool nonday) {
    QStringList list;
    for (const QString &text : tasks)
        if (text.startsWith(u'~') == nonday)
            list << (nonday ? text.mid(1) : text);
    list.sort();
    return list;
}

QStringList whats(const TaskTable &table, int what) {
    QStringList list;
    for (int row = 1; row < table.rowCount(); ++row)
        if (!table.cell(what, row).isEmpty())
            list << table.cell(what, row);
    list.sort();
    return list;
}

// What one copy does to its tasks; `text` with a leading '~' is a task of no day.
void addTask(TaskStore &store, const QString &id, const QString &text) {
    if (text.startsWith(u'~')) {
        TaskTable &nonday = store.nonday();
        const int row = nonday.rowCount() > 1 && nonday.rowIsEmpty(nonday.rowCount() - 1)
                            ? nonday.rowCount() - 1
                            : nonday.rowCount();
        nonday.setRowCount(std::max(nonday.rowCount(), row + 1));
        nonday.setRowCells(row, {QStringLiteral("Home"), text.mid(1), QStringLiteral("No")});
        nonday.setRowId(row, id);
        store.commitNonday();
        return;
    }
    store.insertTasks({{storeKey(dayNumber(today), 100), QStringLiteral("2:00 PM"), QStringLiteral("Work"),
                        text, QStringLiteral("No"), QStringLiteral("No"), id}});
}

void removeTask(TaskStore &store, const QString &id) {
    TaskTable &nonday = store.nonday();
    for (int row = 1; row < nonday.rowCount(); ++row) {
        if (nonday.rowId(row) == id) {
            nonday.removeRows(row, 1);
            store.commitNonday();
            return;
        }
    }
    store.removeTasksIf([&store, &id](int row) { return store.gridStore().rowId(row) == id; });
}

void changeTask(TaskStore &store, const QString &id, const QString &text) {
    TaskTable &nonday = store.nonday();
    for (int row = 1; row < nonday.rowCount(); ++row) {
        if (nonday.rowId(row) == id) {
            nonday.setCell(NondayWhat, row, text.mid(1));
            store.commitNonday();
            return;
        }
    }
    TaskStep step(store, QStringLiteral("Edit task"));
    removeTask(store, id);
    addTask(store, id, text);
}

// The second copy: its own store, writer and watch on the same files, as another machine's copy has.
struct SecondCopy {
    [[nodiscard]] bool start() {
        const QString storeName = besideProgram("grid.grd"), nondayName = besideProgram("gridNon.grd");
        if (!loadRead(store.readForLoading(storeName), store.gridStore(), storeName, nullptr) ||
            !loadRead(store.readForLoading(nondayName), store.nonday(), nondayName, nullptr))
            return false;
        store.adoptLoaded();
        return true;
    }
    TaskStore store;
};

} // namespace

class TwoCopiesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup() {
        second.reset();
        running.reset();
    }

    void bothCopiesChangeTasks_data();
    void bothCopiesChangeTasks();

private:
    // Both copies hold the expected tasks, on disk too, and the window shows them.
    void checkAgreed(const Tasks &expected);

    std::unique_ptr<test::RunningProgram> running;
    std::unique_ptr<SecondCopy> second;
    MainWindow *main = nullptr;
};

void TwoCopiesTest::init() {
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    main = running->main;
    QVERIFY(running->exposed);
    FileWriter::setInBackground(true);
    addTask(main->store(), QStringLiteral("00000000000000a0"), QStringLiteral("Call the bank"));
    addTask(main->store(), QStringLiteral("00000000000000a1"), QStringLiteral("~Buy paint"));
    QVERIFY(main->store().waitForWrites());
    second = std::make_unique<SecondCopy>();
    QVERIFY(second->start());
}

void TwoCopiesTest::checkAgreed(const Tasks &expected) {
    QTRY_COMPARE_WITH_TIMEOUT(tasksOf(main->store()), expected, 15'000);
    QTRY_COMPARE_WITH_TIMEOUT(tasksOf(second->store), expected, 15'000);
    QVERIFY(main->store().waitForWrites());
    QVERIFY(second->store.waitForWrites());
    QTRY_COMPARE_WITH_TIMEOUT(tasksOnDisk(), expected, 15'000);
    QCOMPARE(whats(main->dayList()->table(), DayWhat), texts(expected, false));
    QCOMPARE(whats(main->nondayList()->table(), NondayWhat), texts(expected, true));
}

void TwoCopiesTest::bothCopiesChangeTasks_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("operations");
    QTest::addColumn<int>("mostPause"); // ms between two operations, at random up to this
    // In turn: each copy has time to see the other's change before it makes its own.
    QTest::newRow("in turn") << 7u << 12 << 600;
    QTest::newRow("in turn, seed 8") << 8u << 12 << 400;
    // At nearly the same moment, changes crossing on the disk.
    QTest::newRow("at once, seed 1") << 1u << 60 << 30;
    QTest::newRow("at once, seed 2") << 2u << 60 << 30;
    QTest::newRow("at once, seed 3") << 3u << 60 << 5;
    // With the processors busy beside the test, these seeds made the file go A, B, A again (a task added,
    // then removed) while the other copy took in B: its write of the merge was checked against A and put
    // the task back over the removal.
    QTest::newRow("at once, seed 7") << 7u << 60 << 30;
    QTest::newRow("at once, seed 9") << 9u << 60 << 5;
    QTest::newRow("at once, seed 19") << 19u << 60 << 30;
}

// Each copy adds tasks, and changes and removes only tasks it added itself, so the end is known without
// guessing which of two versions of one task a merge keeps: the union of what each made of its own.
void TwoCopiesTest::bothCopiesChangeTasks() {
    QFETCH(quint32, seed);
    QFETCH(int, operations);
    QFETCH(int, mostPause);
    QRandomGenerator random(seed);
    TaskStore *copies[2] = {&main->store(), &second->store};
    Tasks expected = tasksOf(main->store());
    QList<QString> own[2] = {expected.keys(), {}};
    int made = 0;
    for (int i = 0; i < operations; ++i) {
        const int side = int(random.bounded(2));
        TaskStore &store = *copies[side];
        const int kind = own[side].isEmpty() ? 0 : int(random.bounded(3));
        const QString text = QStringLiteral("%1Task %2 of copy %3, café")
                                 .arg(random.bounded(3) == 0 ? "~" : "")
                                 .arg(++made)
                                 .arg(side + 1);
        if (kind == 0) {
            const QString id = QStringLiteral("%1").arg(0xb000 + made, 16, 16, QLatin1Char('0'));
            addTask(store, id, text);
            own[side] << id;
            expected.insert(id, text);
        } else {
            const QString id = own[side][int(random.bounded(qsizetype(own[side].size())))];
            if (kind == 1) {
                // A task keeps its list when it is changed.
                const QString changed = expected[id].startsWith(u'~') ? u'~' + text.mid(text.startsWith(u'~'))
                                                                      : text.mid(text.startsWith(u'~'));
                changeTask(store, id, changed);
                expected.insert(id, changed);
            } else {
                removeTask(store, id);
                own[side].removeOne(id);
                expected.remove(id);
            }
        }
        QTest::qWait(int(random.bounded(mostPause + 1)));
    }
    checkAgreed(expected);
}

QTEST_MAIN(TwoCopiesTest)
#include "tst_twocopies.moc"
