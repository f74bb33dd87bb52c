/*
 * Checks dragging tasks in the running program: within the day list, between the day list and the
 * non-date list, and from either list onto a day cell of one of the four month calendars. Each
 * case gets a fresh RunningProgram from init, with the clock at 10:30 on 15 March 2000, fills its
 * lists through addTask and addNondayTask, and makes drags with the helpers dragToRow, dragTo and
 * dragToDay. Results are read from the lists, the store table in memory and, in one case, grid.grd
 * beside the program. The prompter records which confirmation questions were asked and answers
 * them from confirmAnswers.
 */
#include "app/calendarpane.h"
#include "app/dragdrop.h"
#include "runningprogram.h"
#include "settings/optionsdialog.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

using namespace corvane;

namespace {

// The day that init pins the clock to.
const QDate today(2000, 3, 15);

// Searches the calendar's cells 1 to 42 (six weeks of seven days) for the date and drags onto the
// centre of the first match; returns false if the calendar does not show that date.
bool dragToDay(TaskGrid *source, MonthCalendar *calendar, const QDate &date) {
    for (int id = 1; id <= 42; ++id)
        if (calendar->dateOfCell(id) == date)
            return test::dragTo(source, calendar, calendar->cellRect(id).center());
    return false;
}

// Texts of one column from row 1 to the last row; row 0 is left out.
QStringList column(const TaskTable &table, int column) {
    QStringList texts;
    for (int row = 1; row < table.rowCount(); ++row)
        texts << table.cell(column, row);
    return texts;
}

} // namespace

class DragDropTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    // Destroying the running program between cases gives each case fresh windows and a fresh
    // store.
    void cleanup() { running.reset(); }

    void reorderingWithinTheDayListIsStored();
    void dayTaskToTheNondayListLosesTimeAndAlarm();
    void nondayTaskToTheDayListGetsTheTimeNow();
    void dropOnAnotherCalendarMakesItCurrent();
    void dropOnAGreyDayOfTheNextMonth();
    void dropOnTheSelectedDayShowsTheTask();
    void undoAndRedoOfAMoveShowTheTask();
    void withoutConfirmationNoQuestion();
    void dropsOutsideTheDayCellsAreRefused();
    void aPressAndMoveKeepsThePressedRow();
    void doneAndAlarmTextsMoveAsTheyAre_data();
    void doneAndAlarmTextsMoveAsTheyAre();

private:
    void addTask(const QDate &date, const QString &time, const QString &what, const QString &alarm = "No");
    void addNondayTask(const QString &category, const QString &what);

    // Owns the program for one test case; it is set in init and reset in cleanup.
    std::unique_ptr<test::RunningProgram> running;
    // The calendars by place: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    MonthCalendar *calendarAt(int index) const { return main->calendarPane().calendars()[index]; }
    // The main window of running, held as a plain pointer, so it is valid only while running
    // exists.
    MainWindow *main = nullptr;
};

void DragDropTest::init() {
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    main = running->main;
    // Stops the case early if the windows were never shown, since drags need widgets on screen.
    QVERIFY(running->exposed);
}

// Appends a row to the store in memory with sequence 100 plus its row number, e.g. in a store
// holding only row 0 the task goes to row 1 with sequence 101. The store is then sorted and the
// lists refreshed.
void DragDropTest::addTask(const QDate &date, const QString &time, const QString &what,
                           const QString &alarm) {
    TaskTable &store = main->store().gridStore();
    const int row = store.rowCount();
    store.insertRows(row, 1);
    store.setRowCells(row, {storeKey(dayNumber(date), 100 + row), time, "Work", what, "No", alarm});
    // Sorted so the new row is in day order before the pane reads the store.
    sortStore(store);
    main->calendarPane().announceSelectedDay();
}

// Reuses the last row if it is empty, otherwise appends one; e.g. a table with row 0 and one empty
// row gets the task in row 1.
void DragDropTest::addNondayTask(const QString &category, const QString &what) {
    TaskTable &nonday = main->nondayList()->table();
    const int row = nonday.rowIsEmpty(nonday.rowCount() - 1) ? nonday.rowCount() - 1 : nonday.rowCount();
    nonday.setRowCount(row + 1);
    nonday.setRowCells(row, {category, what, "No"});
}

void DragDropTest::reorderingWithinTheDayListIsStored() {
    addTask(today, "8:00 AM", "first");
    addTask(today, "9:00 AM", "second");
    addTask(today, "11:00 AM", "third, with \"quotes\"");
    // Row 3 holds the third task, the one that is dragged.
    main->dayList()->setRow(3);
    // Dropped on row 1, the task moves to the top.
    QVERIFY(test::dragToRow(main->dayList(), main->dayList(), 1));
    QCOMPARE(column(main->dayList()->table(), DayWhat),
             (QStringList{"third, with \"quotes\"", "first", "second"}));
    // The moved task stays the current row at its new place.
    QCOMPARE(main->dayList()->row(), 1);
    QCOMPARE(column(main->store().gridStore(), StoreWhat),
             (QStringList{"third, with \"quotes\"", "first", "second"}));
    TaskTable onDisk;
    // Reads the file beside the program to check that the new order, quotes included, was saved.
    QVERIFY(onDisk.load(besideProgram("grid.grd")));
    QCOMPARE(onDisk.cell(StoreWhat, 1), QString("third, with \"quotes\""));
    QVERIFY(running->prompts.questions.isEmpty());
}

void DragDropTest::dayTaskToTheNondayListLosesTimeAndAlarm() {
    addTask(today, "8:00 AM", "Café\r\nsecond line", "Yes");
    addNondayTask("Home", "paint");
    main->dayList()->setRow(1);

    // The first question is answered no, so the first drag changes nothing.
    running->prompts.confirmAnswers = {false};
    QVERIFY(test::dragToRow(main->dayList(), main->nondayList(), 1));
    QCOMPARE(running->prompts.questions,
             QStringList{"Really move task between grids?  You will lose the Time and Alarm fields."});
    // Two rows: row 0 and the task that was not moved.
    QCOMPARE(main->store().gridStore().rowCount(), 2);

    QVERIFY(test::dragToRow(main->dayList(), main->nondayList(), 1));
    // The moved task brings its Work category and keeps its text and done cell; its time and alarm
    // are dropped.
    QCOMPARE(main->nondayList()->table().rowCells(1), (QStringList{"Work", "Café\r\nsecond line", "No"}));
    QCOMPARE(main->nondayList()->table().rowCells(2), (QStringList{"Home", "paint", "No"}));
    // The day's only task went: the day list keeps one empty row, and the store loses the task.
    QCOMPARE(main->dayList()->table().rowCount(), 2);
    QVERIFY(main->dayList()->table().rowIsEmpty(1));
    QCOMPARE(main->store().gridStore().rowCount(), 1);
    QCOMPARE(main->nondayListTitle()->text(), QString("2 Non-Date Oriented Tasks"));
}

void DragDropTest::nondayTaskToTheDayListGetsTheTimeNow() {
    addTask(today, "8:00 AM", "early");
    // A task without a category is a task all the same.
    addNondayTask("", "no category");
    main->nondayList()->setRow(1);
    QVERIFY(test::dragToRow(main->nondayList(), main->dayList(), 1));
    // This direction asks a question without the warning about lost fields.
    QCOMPARE(running->prompts.questions, QStringList{"Really move task between grids?"});
    // The time is the pinned clock's 10:30, and the alarm is No.
    QCOMPARE(main->dayList()->table().rowCells(1), (QStringList{"10:30 AM", "", "no category", "No", "No"}));
    // The moved task comes first in the store, ahead of the 8:00 task.
    QCOMPARE(column(main->store().gridStore(), StoreWhat), (QStringList{"no category", "early"}));
    QCOMPARE(main->nondayList()->table().rowCount(), 2);
    QVERIFY(main->nondayList()->table().rowIsEmpty(1));
}

void DragDropTest::dropOnAnotherCalendarMakesItCurrent() {
    // Setting a date on calendar 1 makes it the current calendar.
    calendarAt(1)->setDate(QDate(2000, 3, 10));
    addTask(QDate(2000, 3, 10), "8:00 AM", "move me", "Yes");
    addTask(QDate(2000, 4, 15), "7:00 AM", "already there");
    QCOMPARE(main->calendarPane().currentCalendar(), calendarAt(1));
    // cal3 already has 15 April: the drop changes no date, and the day list follows all the same.
    QCOMPARE(calendarAt(2)->date(), QDate(2000, 4, 15));
    QVERIFY(dragToDay(main->dayList(), calendarAt(2), QDate(2000, 4, 15)));
    QCOMPARE(running->prompts.questions, QStringList{"Really move task?"});
    QCOMPARE(main->calendarPane().currentCalendar(), calendarAt(2));
    QCOMPARE(calendarAt(2)->date(), QDate(2000, 4, 15));
    // The current calendar is drawn raised and the one it replaced is drawn lowered.
    QCOMPARE(calendarAt(2)->bevel(), MonthCalendar::Bevel::Raised);
    QCOMPARE(calendarAt(1)->bevel(), MonthCalendar::Bevel::Lowered);
    // DragDrop remembers which list the last calendar drop came from.
    QCOMPARE(main->findChild<DragDrop *>()->lastCalendarDropSource(), main->dayList());
    QCOMPARE(column(main->dayList()->table(), DayWhat), (QStringList{"move me", "already there"}));
    QCOMPARE(main->dayList()->table().rowCells(1), (QStringList{"8:00 AM", "Work", "move me", "No", "Yes"}));
    // Still two tasks plus row 0, and none is left on 10 March.
    QCOMPARE(main->store().gridStore().rowCount(), 3);
    QCOMPARE(firstRowOfDay(main->store().gridStore(), dayNumber(QDate(2000, 3, 10)), passAll), -1);
    // The title counts days from the pinned today: 15 March to 15 April is 31 days.
    QCOMPARE(main->dayListTitle()->text(), QString("2 tasks Sat 4/15/2000  31 days"));
}

void DragDropTest::dropOnAGreyDayOfTheNextMonth() {
    addTask(today, "8:00 AM", "to June");
    // cal4 shows May 2000; its last week ends on Saturday 10 June.
    QCOMPARE(calendarAt(3)->date().month(), 5);
    QVERIFY(dragToDay(main->dayList(), calendarAt(3), QDate(2000, 6, 10)));
    QCOMPARE(main->calendarPane().currentCalendar(), calendarAt(3));
    // The calendar that took the drop now shows June.
    QCOMPARE(calendarAt(3)->date(), QDate(2000, 6, 10));
    // The other calendars keep their months.
    QCOMPARE(calendarAt(0)->date().month(), 3);
    QCOMPARE(calendarAt(2)->date().month(), 5);
    QCOMPARE(column(main->dayList()->table(), DayWhat), QStringList{"to June"});
    // dayOfKey reads the day number back out of the stored key.
    QCOMPARE(dayOfKey(main->store().gridStore().cell(StoreKey, 1)), dayNumber(QDate(2000, 6, 10)));
}

void DragDropTest::dropOnTheSelectedDayShowsTheTask() {
    addNondayTask("Home", "today after all");
    main->nondayList()->setRow(1);
    QVERIFY(dragToDay(main->nondayList(), calendarAt(1), today));
    QCOMPARE(main->dayList()->table().rowCells(1),
             (QStringList{"10:30 AM", "Home", "today after all", "No", "No"}));
    // The task dropped from the non-date list is keyed with sequence 100.
    QCOMPARE(main->store().gridStore().cell(StoreKey, 1), storeKey(dayNumber(today), 100));
}

// The view stays on the day a task was dropped on; undoing the move shows the task back on its own day,
// redoing it on the other, each time as the current row of the day list.
void DragDropTest::undoAndRedoOfAMoveShowTheTask() {
    const int day = dayNumber(today);
    // Both tasks are inserted with the same key sequence.
    main->store().insertTasks({{storeKey(day, 100), "8:00 AM", "Work", "Ring the plumber", "No", "No"},
                               {storeKey(day, 100), "9:00 AM", "Home",
                                "Kitchen sink: ask for a quote,\r\nbefore Friday", "No", "No"}});
    main->dayList()->setRow(2);
    // Moves the second task three days later.
    QVERIFY(dragToDay(main->dayList(), calendarAt(1), today.addDays(3)));
    QCOMPARE(main->calendarPane().currentCalendar()->date(), today.addDays(3));
    main->findChild<QAction *>("undoAction")->trigger();
    QCOMPARE(main->calendarPane().currentCalendar()->date(), today);
    QCOMPARE(main->dayList()->table().cell(DayWhat, main->dayList()->row()),
             QString("Kitchen sink: ask for a quote,\r\nbefore Friday"));
    // Undo also leaves focus in the day list.
    QVERIFY(main->dayList()->hasFocus());
    main->dayList()->setRow(1);
    main->findChild<QAction *>("redoAction")->trigger();
    QCOMPARE(main->calendarPane().currentCalendar()->date(), today.addDays(3));
    // Redo makes the moved task the current row, even though row 1 was set before.
    QCOMPARE(main->dayList()->row(), 1);
    QCOMPARE(main->dayList()->table().cell(DayWhat, 1),
             QString("Kitchen sink: ask for a quote,\r\nbefore Friday"));
}

void DragDropTest::withoutConfirmationNoQuestion() {
    // With the confirm option unchecked, no drag asks a question.
    forms().options->confirmDragCheck->setChecked(false);
    addTask(today, "8:00 AM", "quiet");
    QVERIFY(test::dragToRow(main->dayList(), main->nondayList(), 1));
    QVERIFY(dragToDay(main->nondayList(), calendarAt(0), QDate(2000, 2, 1)));
    QVERIFY(running->prompts.questions.isEmpty());
    // Category and text (columns 1 and 2); the time comes from the drop.
    QCOMPARE(main->dayList()->table().rowCells(1).mid(1, 2), (QStringList{"Work", "quiet"}));
}

void DragDropTest::dropsOutsideTheDayCellsAreRefused() {
    addTask(today, "8:00 AM", "stay");
    // The store's bytes are kept to show that no refused drop changed anything.
    const QByteArray before = main->store().gridStore().toGridBytes();
    // The month title and the week-day header of a calendar.
    QVERIFY(!test::dragTo(main->dayList(), calendarAt(2), QPoint(calendarAt(2)->width() / 2, 4)));
    QVERIFY(
        !test::dragTo(main->dayList(), calendarAt(2), calendarAt(2)->cellRect(1).topLeft() - QPoint(0, 3)));
    // Data that is no dragged row.
    QMimeData text;
    text.setText("stay");
    // A drag move carrying plain text over a day cell; the calendar must not accept it.
    QDragMoveEvent move(calendarAt(2)->cellRect(20).center(), Qt::MoveAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(calendarAt(2), &move);
    QVERIFY(!move.isAccepted());
    QCOMPARE(main->store().gridStore().toGridBytes(), before);
    QVERIFY(running->prompts.questions.isEmpty());
}

void DragDropTest::aPressAndMoveKeepsThePressedRow() {
    addTask(today, "8:00 AM", "one");
    addTask(today, "9:00 AM", "two");
    addTask(today, "11:00 AM", "three");
    TaskGrid *list = main->dayList();
    QWidget *view = list->viewport();
    // Centres of model rows 1 and 2, which are the second and third tasks.
    const QPoint second = list->visualRect(list->model()->index(1, 1)).center();
    const QPoint third = list->visualRect(list->model()->index(2, 1)).center();
    QTest::mouseClick(view, Qt::LeftButton, {}, second);
    QCOMPARE(list->row(), 2);
    QTest::mousePress(view, Qt::LeftButton, {}, third);
    // A move back to the second row with the left button held: the pressed third row stays current
    // and the order is unchanged.
    QMouseEvent move(QEvent::MouseMove, second, view->mapToGlobal(second), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, second);
    QCOMPARE(list->row(), 3);
    QCOMPARE(column(list->table(), DayWhat), (QStringList{"one", "two", "three"}));
}

void DragDropTest::doneAndAlarmTextsMoveAsTheyAre_data() {
    QTest::addColumn<QString>("done");
    QTest::addColumn<QString>("alarm");
    QTest::newRow("hand-edited trailing space") << "Yes "
                                                << "Yes ";
    QTest::newRow("lower case") << "yes"
                                << "no";
    QTest::newRow("other words") << "Done"
                                 << "";
}

// Done and alarm texts that are not exactly Yes or No travel unchanged between days and lists;
// only a move into the non-date list drops the alarm, which comes back as No.
void DragDropTest::doneAndAlarmTextsMoveAsTheyAre() {
    QFETCH(QString, done);
    QFETCH(QString, alarm);
    addTask(today, "8:00 AM", "hand-edited", alarm);
    // The done text is written straight into the store, then the lists are refreshed.
    main->store().gridStore().setCell(StoreDone, 1, done);
    main->calendarPane().announceSelectedDay();
    forms().options->confirmDragCheck->setChecked(false);

    // To another day, and back into the day list of that day.
    const QDate other(2000, 3, 20);
    QVERIFY(dragToDay(main->dayList(), calendarAt(1), other));
    // mid(StoreTime) leaves out the key.
    QCOMPARE(main->store().gridStore().rowCells(1).mid(StoreTime),
             (QStringList{"8:00 AM", "Work", "hand-edited", done, alarm}));
    QCOMPARE(main->dayList()->table().rowCells(1),
             (QStringList{"8:00 AM", "Work", "hand-edited", done, alarm}));

    // Between the lists: the day task keeps its done text, and comes back with it and no alarm.
    QVERIFY(test::dragToRow(main->dayList(), main->nondayList(), 1));
    QCOMPARE(main->nondayList()->table().rowCells(1), (QStringList{"Work", "hand-edited", done}));
    main->nondayList()->setRow(1);
    QVERIFY(test::dragToRow(main->nondayList(), main->dayList(), 1));
    QCOMPARE(main->dayList()->table().rowCells(1),
             (QStringList{"10:30 AM", "Work", "hand-edited", done, "No"}));

    // From the non-date list straight onto a calendar day.
    QVERIFY(test::dragToRow(main->dayList(), main->nondayList(), 1));
    main->nondayList()->setRow(1);
    QVERIFY(dragToDay(main->nondayList(), calendarAt(1), today));
    QCOMPARE(main->store().gridStore().rowCells(1).mid(StoreTime),
             (QStringList{"10:30 AM", "Work", "hand-edited", done, "No"}));
}

QTEST_MAIN(DragDropTest)
#include "tst_dragdrop.moc"
