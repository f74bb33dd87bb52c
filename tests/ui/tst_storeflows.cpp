// Whole-window flows through the task store: what the views show, what the store and the files hold.
#include "app/alarmcontroller.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "editing/taskeditor.h"
#include "runningprogram.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "testsupport.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace corvane;

namespace {

const QDate today(2000, 3, 15);

// The day's tasks, and one non-date task, in the files; the filter shows Work only.
void writeFixture() {
    test::writeFile(besideProgram("category.xxx"), "Work\r\nHome\r\n");
    test::writeFile(besideProgram("category.yyy"), "Work\r\n");
    TaskTable store;
    setUpStoreTable(store);
    store.setRowCount(3);
    store.setRowCells(1, {storeKey(dayNumber(today), 101), "9:00 AM", "Work", "Call the bank", "No", "No"});
    store.setRowCells(2, {storeKey(dayNumber(today), 102), "11:00 AM", "Work", "Team meeting", "No", "No"});
    QVERIFY(store.save(besideProgram("grid.grd")));
    TaskTable nonday;
    setUpNondayTable(nonday);
    nonday.setRowCells(1, {"Home", "Buy paint", "No"});
    QVERIFY(nonday.save(besideProgram("gridNon.grd")));
}

// How many rows of grid.grd on disk hold this text.
int storedCount(const QString &what) {
    TaskTable store;
    setUpStoreTable(store);
    if (!store.load(besideProgram("grid.grd")))
        return -1;
    int count = 0;
    for (int row = 1; row < store.rowCount(); ++row)
        count += store.cell(StoreWhat, row) == what;
    return count;
}

int rowOf(const TaskGrid *list, int column, const QString &text) {
    for (int row = 1; row < list->table().rowCount(); ++row)
        if (list->table().cell(column, row) == text)
            return row;
    return 0;
}

} // namespace

class StoreFlowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup();

    void hiddenTaskDroppedOnTheDayIsStoredOnce();
    void hiddenTaskAddedOrEditedIsStoredOnce_data();
    void hiddenTaskAddedOrEditedIsStoredOnce();
    void undoAndRedoOfADeleteFromTheEditMenu();
    void aTaskDraggedBetweenTheListsKeepsItsIdentity();

private:
    // Toggles the alarm of the day list's task `what` twice: two more write-backs of the day.
    void toggleAlarmTwice(const QString &what);

    std::unique_ptr<test::RunningProgram> running;
    MainWindow *main = nullptr;
};

void StoreFlowTest::init() {
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    running->restartWith(writeFixture);
    main = running->main;
    QVERIFY(running->exposed);
}

void StoreFlowTest::cleanup() {
    QVERIFY2(running->modal.unexpected.isEmpty(), qPrintable(running->modal.unexpected.join(", ")));
    running.reset();
}

void StoreFlowTest::toggleAlarmTwice(const QString &what) {
    for (int i = 0; i < 2; ++i) {
        main->dayList()->setRow(rowOf(main->dayList(), DayWhat, what));
        main->findChild<QAction *>("toggleAlarmAction")->trigger();
    }
}

// The filter hides Home; "Home | Buy paint" is dragged from the non-date list onto the day, then another
// task of the day has its alarm switched: the day is written back each time, and the task stays one.
void StoreFlowTest::hiddenTaskDroppedOnTheDayIsStoredOnce() {
    QCOMPARE(main->dayList()->table().rowCount(), 3);
    main->nondayList()->setRow(1);
    QVERIFY(test::dragToRow(main->nondayList(), main->dayList(), 1));
    QVERIFY(rowOf(main->dayList(), DayWhat, "Buy paint") > 0);
    QCOMPARE(storedCount("Buy paint"), 1);
    toggleAlarmTwice("Call the bank");
    QCOMPARE(storedCount("Buy paint"), 1);
    QCOMPARE(storedCount("Call the bank"), 1);
    QCOMPARE(main->store().gridStore().rowCount(), 4);
    // The non-date list lost it, on disk too.
    TaskTable nonday;
    setUpNondayTable(nonday);
    QVERIFY(nonday.load(besideProgram("gridNon.grd")));
    QVERIFY(rowOf(main->nondayList(), NondayWhat, "Buy paint") == 0);
    QCOMPARE(nonday.cell(NondayWhat, 1), QString());
}

void StoreFlowTest::hiddenTaskAddedOrEditedIsStoredOnce_data() {
    QTest::addColumn<bool>("add");
    QTest::newRow("Add with a hidden category") << true;
    QTest::newRow("Edit to a hidden category") << false;
}

// Add with the category the filter hides, or Edit a task into it, then two more write-backs.
void StoreFlowTest::hiddenTaskAddedOrEditedIsStoredOnce() {
    QFETCH(bool, add);
    running->modal.then([add](QDialog &dialog) {
        auto &editor = static_cast<TaskEditor &>(dialog);
        editor.show();
        if (add)
            QTest::keyClicks(editor.memMain, "Buy stamps");
        editor.cbCategory->setEditText("Home");
        editor.btOK->click();
        return editor.result();
    });
    const QString what = add ? "Buy stamps" : "Call the bank";
    if (add) {
        test::trigger(*main, "dayAddButton");
    } else {
        main->dayList()->setRow(rowOf(main->dayList(), DayWhat, what));
        test::trigger(*main, "dayEditButton");
    }
    QCOMPARE(main->dayList()->table().cell(DayCategory, rowOf(main->dayList(), DayWhat, what)),
             QString("Home"));
    toggleAlarmTwice("Team meeting");
    QCOMPARE(storedCount(what), 1);
    QCOMPARE(storedCount("Team meeting"), 1);
    QCOMPARE(main->store().gridStore().rowCount(), add ? 4 : 3);
}

// Delete, then Edit > "Undo Delete task" (Ctrl+Z) puts the task back; Ctrl+Y deletes it again. Undo and
// redo write exactly the files of the states they go back to.
void StoreFlowTest::undoAndRedoOfADeleteFromTheEditMenu() {
    QVERIFY(!main->findChild<QAction *>("undoAction")->isEnabled());
    main->dayList()->setRow(rowOf(main->dayList(), DayWhat, "Team meeting"));
    main->dayList()->setFocus();
    test::trigger(*main, "dayDeleteButton");
    QCOMPARE(storedCount("Team meeting"), 0);
    const QByteArray deleted = test::readFile(besideProgram("grid.grd"));
    QCOMPARE(main->findChild<QAction *>("undoAction")->text(), QString("&Undo Delete task"));
    QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(storedCount("Team meeting"), 1);
    QVERIFY(rowOf(main->dayList(), DayWhat, "Team meeting") > 0);
    const QByteArray restored = test::readFile(besideProgram("grid.grd"));
    QCOMPARE(main->findChild<QAction *>("redoAction")->text(), QString("&Redo Delete task"));
    QTest::keyClick(main, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(test::readFile(besideProgram("grid.grd")), deleted);
    QCOMPARE(rowOf(main->dayList(), DayWhat, "Team meeting"), 0);
    QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(test::readFile(besideProgram("grid.grd")), restored);
}

// Found by the property test: a drag between the two lists gave the task a new identity, so alarms and
// snoozes that know it by identity lost it.
void StoreFlowTest::aTaskDraggedBetweenTheListsKeepsItsIdentity() {
    const QString id = main->nondayList()->table().rowId(1);
    QVERIFY(!id.isEmpty());
    main->nondayList()->setRow(1);
    QVERIFY(test::dragToRow(main->nondayList(), main->dayList(), 1));
    QCOMPARE(main->store().findTask(id).list, TaskPlace::List::Dated);
    QCOMPARE(main->store().gridStore().cell(StoreWhat, main->store().findTask(id).row), QString("Buy paint"));
    main->dayList()->setRow(rowOf(main->dayList(), DayWhat, "Buy paint"));
    QVERIFY(test::dragToRow(main->dayList(), main->nondayList(), 1));
    QCOMPARE(main->store().findTask(id).list, TaskPlace::List::Nonday);
    QCOMPARE(storedCount("Buy paint"), 0);
}

QTEST_MAIN(StoreFlowTest)
#include "tst_storeflows.moc"
