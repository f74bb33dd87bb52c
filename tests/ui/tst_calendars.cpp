/*
 * Drives the whole program, with its clock fixed at 10:30 on Wednesday 15 March 2000, to check the
 * four month calendars of the calendar pane. It covers which calendar is current, the months they
 * show and how they follow each other, cell colours painted from the task store, keyboard and
 * mouse navigation, the hover summary panel and how the calendars shrink with the splitter. Each
 * test gets a fresh test::RunningProgram from init that cleanup destroys, so no state carries
 * between tests. Tasks go straight into the grid store through addTask. Timed behaviour is driven
 * by emitting the window's timer-pool triggers by hand, so no test waits on a real timer.
 */
#include "alarms/timerpool.h"
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "calendar/datenavigator.h"
#include "runningprogram.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "testsupport.h"
#include "widgets/contrast.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFrame>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTreeWidget>

using namespace corvane;

namespace {

void settle() {
    // Handles queued events, then delivers posted ones, so show and layout work from construction
    // is finished before a test reads widget geometry or paint.
    QApplication::processEvents();
    QApplication::sendPostedEvents();
}

// The colour in the middle of the left half of a day cell, away from the day number.
QColor cellColour(MonthCalendar *calendar, const QDate &date, int fromLeft = 2) {
    // Grabs the rendered widget, so the test checks painted pixels rather than model state.
    const QImage image = calendar->grab().toImage();
    // Cell ids run 1 to 42, six rows of seven days. A date not on the grid falls through to an
    // invalid QColor, which fails any comparison.
    for (int id = 1; id <= 42; ++id)
        if (calendar->dateOfCell(id) == date) {
            const QRect cell = calendar->cellRect(id);
            // Samples fromLeft pixels in from the cell's left edge at its vertical centre. With
            // the default of 2 this lands on the selection frame of a selected cell.
            return image.pixelColor(cell.left() + fromLeft, cell.center().y());
        }
    return {};
}

void moveMouse(MonthCalendar *calendar, const QPoint &pos) {
    // A move with no buttons held acts as a hover. The global position comes from mapToGlobal, so
    // widget and screen coordinates agree.
    QMouseEvent move(QEvent::MouseMove, pos, calendar->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, {});
    // Delivered synchronously, so the hover state is set when this returns.
    QApplication::sendEvent(calendar, &move);
}

QPoint centreOf(MonthCalendar *calendar, const QDate &date) {
    for (int id = 1; id <= 42; ++id)
        if (calendar->dateOfCell(id) == date)
            return calendar->cellRect(id).center();
    // A date not shown yields (0,0), the top-left corner, and not a day cell.
    return {};
}

// Expected fills, traced in cellsAreColouredByTheirTasks: a day with any not-done task shows Red,
// and a day whose tasks are all done shows Aqua.
const QColor Red(255, 0, 0);
const QColor Aqua(0, 255, 255);

} // namespace

class CalendarsTest : public QObject {
    Q_OBJECT
private slots:
    // Fixes locale formats to en_US, so literal strings such as "4/20/2000" and "10:30 AM" match.
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup();

    void firstShowingCentresOnToday();
    void clickingACalendarMakesItCurrent();
    void monthsFollowWithClamping();
    void cellsAreColouredByTheirTasks();
    void highlightedDaysByShortcut();
    void arrowKeysMoveTheDay();
    void pageKeysWinOverTheMemo();
    void enterWithModifierEditsTheFocusedList();
    void todayFromTheLastCalendar();
    void doubleClickAddsOrEdits();
    void helpAndHomePage();
    void hoverSummaryOverTheOtherColumn();
    void calendarsFitTheSplitter();
    void resizeCommandFlashesAndPoints();

private:
    // Appends one task row for date with the given time, category and done flag.
    void addTask(const QDate &date, const QString &time, const QString &category, const QString &done);
    // The hover summary and its list of the day's lines.
    QFrame *summaryPanel() const { return main->findChild<QFrame *>("pnlPop"); }
    // Both lookups go by object name and return nullptr if no such child exists.
    QTreeWidget *summaryList() const { return main->findChild<QTreeWidget *>("lbPopup"); }
    DateNavigator *navigator() const { return main->findChild<DateNavigator *>("nav"); }
    // The calendars by place: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    MonthCalendar *calendarAt(int index) const { return main->calendarPane().calendars()[index]; }
    // The calendar with the raised bevel, which owns keyboard navigation and the selected day.
    MonthCalendar *current() const { return main->calendarPane().currentCalendar(); }

    // Owns the program for one test. cleanup resets it, so each init starts from a new window.
    std::unique_ptr<test::RunningProgram> running;
    // Non-owning pointer into running, valid only between init and cleanup.
    MainWindow *main = nullptr;
};

void CalendarsTest::init() {
    // Starts the program with the clock at 10:30 on 15 March 2000, which every expected date below
    // counts from.
    running = std::make_unique<test::RunningProgram>(QDateTime(QDate(2000, 3, 15), QTime(10, 30)));
    main = running->main;
    // A failed check here aborts the test before it touches an unshown window.
    QVERIFY(running->exposed);
    settle();
}

void CalendarsTest::cleanup() {
    // Destroying the program here keeps tasks, filters and selection from leaking into the next
    // test.
    running.reset();
}

void CalendarsTest::addTask(const QDate &date, const QString &time, const QString &category,
                            const QString &done) {
    // Writes to the store directly, bypassing any editor dialog.
    TaskTable &store = main->store().gridStore();
    const int row = store.rowCount();
    store.insertRows(row, 1);
    // Builds the key from the date's day number and 100 + row, so rows added on the same day get
    // distinct keys. Example: the third row on a store of two gets suffix 102.
    store.setRowCells(row, {storeKey(dayNumber(date), 100 + row), time, category, "task", done, "No"});
    // Re-sorts after the append, so the new row takes its ordered place among the others.
    sortStore(store);
}

void CalendarsTest::firstShowingCentresOnToday() {
    // At start the top-right calendar is current and shows today. The others show the same day one
    // month before, one after and two after.
    QCOMPARE(current(), calendarAt(1));
    QCOMPARE(calendarAt(0)->date(), QDate(2000, 2, 15));
    QCOMPARE(calendarAt(1)->date(), QDate(2000, 3, 15));
    QCOMPARE(calendarAt(2)->date(), QDate(2000, 4, 15));
    QCOMPARE(calendarAt(3)->date(), QDate(2000, 5, 15));
    QCOMPARE(navigator()->date(), QDate(2000, 3, 15));
    // Raised marks the current calendar and Lowered the others.
    QCOMPARE(calendarAt(1)->bevel(), MonthCalendar::Bevel::Raised);
    QCOMPARE(calendarAt(0)->bevel(), MonthCalendar::Bevel::Lowered);
    QCOMPARE(main->statusText(), QString("Today is Wednesday, March 15, 2000 10:30 AM"));
    // Moves the fixed clock on one minute.
    setNow(QDateTime(QDate(2000, 3, 15), QTime(10, 31)));
    // Fires the clock trigger once, so the status text refreshes without waiting the 1000 ms.
    emit test::timersOf(*main).allTriggers(test::ClockTrigger, 1000);
    QCOMPARE(main->statusText(), QString("Today is Wednesday, March 15, 2000 10:31 AM"));
}

void CalendarsTest::clickingACalendarMakesItCurrent() {
    // Clicking a day in a non-current calendar makes that calendar current and selects the day.
    // The navigator and the day list title follow.
    QTest::mouseClick(calendarAt(2), Qt::LeftButton, {}, centreOf(calendarAt(2), QDate(2000, 4, 20)));
    QCOMPARE(current(), calendarAt(2));
    QCOMPARE(main->selectedDate().date(), QDate(2000, 4, 20));
    QCOMPARE(navigator()->date(), QDate(2000, 4, 20));
    QCOMPARE(calendarAt(2)->bevel(), MonthCalendar::Bevel::Raised);
    QCOMPARE(calendarAt(1)->bevel(), MonthCalendar::Bevel::Lowered);
    QVERIFY(main->dayListTitle()->text().contains("4/20/2000"));

    // Another day of the current calendar: the day view follows, the bevels stay.
    QTest::mouseClick(calendarAt(2), Qt::LeftButton, {}, centreOf(calendarAt(2), QDate(2000, 4, 3)));
    QCOMPARE(main->selectedDate().date(), QDate(2000, 4, 3));
    QCOMPARE(calendarAt(2)->bevel(), MonthCalendar::Bevel::Raised);
    // The top-right calendar keeps its date because the current calendar's month did not change.
    QCOMPARE(calendarAt(1)->date(), QDate(2000, 3, 15));

    // A day of the next month shown in the last row moves the months on.
    QTest::mouseClick(calendarAt(0), Qt::LeftButton, {}, centreOf(calendarAt(0), QDate(2000, 3, 4)));
    // 4 March appears in February's trailing row, so cal0 turns to March. The rest follow one
    // month apart, putting cal3 on 4 June.
    QCOMPARE(current(), calendarAt(0));
    QCOMPARE(calendarAt(0)->date(), QDate(2000, 3, 4));
    QCOMPARE(calendarAt(3)->date(), QDate(2000, 6, 4));
}

void CalendarsTest::monthsFollowWithClamping() {
    QTest::mouseClick(calendarAt(2), Qt::LeftButton, {}, centreOf(calendarAt(2), QDate(2000, 4, 20)));
    // The neighbours clamp in a chain, each from the date next to it. 31 March gives 29 February
    // for cal1, then 29 January for cal0, not 31, and 30 April for cal3.
    calendarAt(2)->setDate(QDate(2000, 3, 31));
    QCOMPARE(calendarAt(0)->date(), QDate(2000, 1, 29));
    QCOMPARE(calendarAt(1)->date(), QDate(2000, 2, 29));
    QCOMPARE(calendarAt(3)->date(), QDate(2000, 4, 30));
    QCOMPARE(navigator()->date(), QDate(2000, 3, 31));

    // The navigator moves the current calendar.
    navigator()->stepMonths(1);
    QCOMPARE(calendarAt(2)->date(), QDate(2000, 4, 30));
    QCOMPARE(calendarAt(0)->date(), QDate(2000, 2, 29));
    QCOMPARE(main->selectedDate().date(), QDate(2000, 4, 30));
}

void CalendarsTest::cellsAreColouredByTheirTasks() {
    // 10 March has a done and a not-done task. 11 March has only a done task. 12 March's only task
    // is in a category the filter hides.
    addTask(QDate(2000, 3, 10), "9:00 AM", "Home", "Yes");
    addTask(QDate(2000, 3, 10), "10:00 AM", "Home", "No");
    addTask(QDate(2000, 3, 11), "9:00 AM", "Home", "Yes");
    addTask(QDate(2000, 3, 12), "9:00 AM", "Secret", "No");
    addTask(QDate(2000, 2, 28), "9:00 AM", "Home", "No");
    addTask(QDate(2000, 2, 15), "9:00 AM", "Home", "No");
    addTask(QDate(2000, 3, 15), "9:00 AM", "Home", "No");
    // The filter ignores its first argument and hides only the Secret category.
    main->setRowFilter([](const QString &, const QString &category) { return category != "Secret"; });
    // Forces a repaint, so the new filter shows in the cells.
    main->calendarPane().repaintCalendars();

    // The Button colour is the fill of a day with no visible tasks.
    const QColor plain = calendarAt(1)->palette().color(QPalette::Button);
    QCOMPARE(cellColour(calendarAt(1), QDate(2000, 3, 10)), Red);
    QCOMPARE(cellColour(calendarAt(1), QDate(2000, 3, 11)), Aqua);
    // The hidden Secret task leaves 12 March uncoloured.
    QCOMPARE(cellColour(calendarAt(1), QDate(2000, 3, 12)), plain);
    QCOMPARE(cellColour(calendarAt(1), QDate(2000, 3, 13)), plain);
    // 28 February shows in March's first row, uncoloured; in February it is coloured.
    QCOMPARE(cellColour(calendarAt(1), QDate(2000, 2, 28)), plain);
    QCOMPARE(cellColour(calendarAt(0), QDate(2000, 2, 28)), Red);
    // The selected day of a calendar that is not current is painted like any other day; that of the
    // current calendar is framed in the palette's highlight around its task colour.
    QCOMPARE(cellColour(calendarAt(0), QDate(2000, 2, 15)), Red);
    QCOMPARE(calendarAt(1)->selectedColor(), main->palette().color(QPalette::Highlight));
    // The highlight is darkened until it stands out from the red.
    const QColor frame = cellColour(calendarAt(1), QDate(2000, 3, 15));
    QVERIFY(std::abs(frame.hue() - calendarAt(1)->selectedColor().hue()) <= 3);
    QVERIFY(contrastRatio(frame, Red) >= MarkContrast);
    const QImage image = calendarAt(1)->grab().toImage();
    const QRect cell =
        calendarAt(1)->cellRect(calendarAt(1)->cellAt(centreOf(calendarAt(1), QDate(2000, 3, 15))));
    // Near the bottom-left corner, inside the frame and clear of the day number, the task colour
    // still shows.
    QCOMPARE(image.pixelColor(cell.left() + 3, cell.bottom() - 3), Red); // below the day number
}

void CalendarsTest::highlightedDaysByShortcut() {
    addTask(QDate(2000, 3, 10), "9:00 AM", "Home", "No");
    addTask(QDate(2000, 3, 12), "9:00 AM", "Home", "Yes");
    addTask(QDate(2000, 4, 2), "9:00 AM", "Home", "No");
    // Starts from 10 March with the day list focused, so Ctrl+N and Ctrl+P step through days that
    // have tasks.
    calendarAt(1)->setDate(QDate(2000, 3, 10));
    main->dayList()->setFocus();
    QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
    // A day whose only task is done still counts as a stop.
    QCOMPARE(main->selectedDate().date(), QDate(2000, 3, 12));
    QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(main->selectedDate().date(), QDate(2000, 4, 2));
    // 2 April lies past cal1's month, so the months shift and cal0 becomes 2 March.
    QCOMPARE(calendarAt(0)->date(), QDate(2000, 3, 2));
    QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
    // No later day has tasks, so a third Ctrl+N leaves the selection where it is.
    QCOMPARE(main->selectedDate().date(), QDate(2000, 4, 2));
    QTest::keyClick(main, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(main->selectedDate().date(), QDate(2000, 3, 12));
}

void CalendarsTest::arrowKeysMoveTheDay() {
    addTask(QDate(2000, 3, 15), "9:00 AM", "Home", "No");
    addTask(QDate(2000, 3, 15), "10:00 AM", "Home", "No");
    // Fills the day list with today's two tasks before the row is set.
    main->calendarPane().announceSelectedDay();
    main->dayList()->setFocus();
    // Row 2 is the second task row. After Up the test expects row 1.
    main->dayList()->setRow(2);
    QTest::keyClick(main->dayList(), Qt::Key_Left);
    // Left and Right move one day.
    QCOMPARE(main->selectedDate().date(), QDate(2000, 3, 14));
    QTest::keyClick(main->dayList(), Qt::Key_Right);
    QCOMPARE(main->selectedDate().date(), QDate(2000, 3, 15));
    // On the second task row Up moves within the list; on the first it moves a week back.
    main->dayList()->setRow(2);
    QTest::keyClick(main->dayList(), Qt::Key_Up);
    QCOMPARE(main->selectedDate().date(), QDate(2000, 3, 15));
    QCOMPARE(main->dayList()->row(), 1);
    QTest::keyClick(main->dayList(), Qt::Key_Up);
    // Up on the first row moves a week back, from 15 to 8 March.
    QCOMPARE(main->selectedDate().date(), QDate(2000, 3, 8));
    // A day with one task: Down moves a week on at once.
    QTest::keyClick(main->dayList(), Qt::Key_Down);
    QCOMPARE(main->selectedDate().date(), QDate(2000, 3, 15));
    QCOMPARE(main->statusText(), QString("Today is Wednesday, March 15, 2000"));

    // In the memo the arrows move the caret.
    main->findChild<QPlainTextEdit *>("notesMemo")->show();
    main->findChild<QPlainTextEdit *>("notesMemo")->setPlainText("abc");
    main->findChild<QPlainTextEdit *>("notesMemo")->setFocus();
    QTest::keyClick(main->findChild<QPlainTextEdit *>("notesMemo"), Qt::Key_Left);
    // The memo keeps the Left key, so the selected date stays on 15 March.
    QCOMPARE(main->selectedDate().date(), QDate(2000, 3, 15));
}

void CalendarsTest::pageKeysWinOverTheMemo() {
    main->findChild<QPlainTextEdit *>("notesMemo")->show();
    main->findChild<QPlainTextEdit *>("notesMemo")->setPlainText("line\nline\nline");
    main->findChild<QPlainTextEdit *>("notesMemo")->setFocus();
    QTest::keyClick(main->findChild<QPlainTextEdit *>("notesMemo"), Qt::Key_PageDown);
    // PageDown moves a month forward even while the memo has focus.
    QCOMPARE(main->selectedDate().date(), QDate(2000, 4, 15));
    QTest::keyClick(main->findChild<QPlainTextEdit *>("notesMemo"), Qt::Key_PageUp, Qt::ControlModifier);
    // Ctrl+PageUp moves a year back, from 15 April 2000 to 15 April 1999.
    QCOMPARE(main->selectedDate().date(), QDate(1999, 4, 15));
    // cal1 stays current, so the others sit one month before and two after it.
    QCOMPARE(calendarAt(0)->date(), QDate(1999, 3, 15));
    QCOMPARE(calendarAt(3)->date(), QDate(1999, 6, 15));
}

void CalendarsTest::enterWithModifierEditsTheFocusedList() {
    // Puts a task in row 1 of the non-dated list, so there is a row to edit.
    main->nondayList()->table().setRowCells(1, {"Home", "Paint the fence", "No"});
    main->nondayList()->setFocus();
    main->nondayList()->setRow(1);
    QTest::keyClick(main->nondayList(), Qt::Key_Return);
    // Return alone opens no dialog.
    QCOMPARE(running->modal.shown.size(), 0);
    // Queues a Rejected answer for the next modal dialog, so the editor closes without blocking
    // the test.
    running->modal.then([](QDialog &) { return int(QDialog::Rejected); });
    QTest::keyClick(main->nondayList(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(running->modal.shown.size(), 1);
    // Ctrl let go before Enter, as quick fingers and key-sending tools do: it still went with Enter.
    running->modal.then([](QDialog &) { return int(QDialog::Rejected); });
    // Ctrl is held at the press but released before Enter. The edit still happens, showing the
    // modifier is taken from the press.
    QTest::keyPress(main->nondayList(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyRelease(main->nondayList(), Qt::Key_Return, Qt::NoModifier);
    QCOMPARE(running->modal.shown.size(), 2);
    // Enter alone, with Ctrl pressed only while it is down, does not edit.
    QTest::keyPress(main->nondayList(), Qt::Key_Return, Qt::NoModifier);
    QTest::keyRelease(main->nondayList(), Qt::Key_Return, Qt::ControlModifier);
    // Ctrl held only at release does not count, so no third dialog.
    QCOMPARE(running->modal.shown.size(), 2);
}

void CalendarsTest::todayFromTheLastCalendar() {
    QTest::mouseClick(calendarAt(3), Qt::LeftButton, {}, centreOf(calendarAt(3), QDate(2000, 5, 20)));
    QCOMPARE(current(), calendarAt(3));
    // Ctrl+Home returns to today from any calendar. It makes cal1 current again and lays the
    // months out around 15 March as at start.
    QTest::keyClick(main, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(current(), calendarAt(1));
    QCOMPARE(calendarAt(1)->date(), QDate(2000, 3, 15));
    QCOMPARE(calendarAt(0)->date(), QDate(2000, 2, 15));
    QCOMPARE(calendarAt(3)->date(), QDate(2000, 5, 15));
    QCOMPARE(calendarAt(1)->bevel(), MonthCalendar::Bevel::Raised);
    QCOMPARE(calendarAt(3)->bevel(), MonthCalendar::Bevel::Lowered);
    // cal1 is also recorded as the previous calendar.
    QCOMPARE(main->calendarPane().previousCalendar(), calendarAt(1));
    QCOMPARE(main->selectedDate().date(), QDate(2000, 3, 15));
}

void CalendarsTest::doubleClickAddsOrEdits() {
    QStringList shownOn;
    // Records the selected date when each dialog opens. This shows the double-click moved the
    // selection before the editor appeared.
    const auto record = [&](QDialog &) {
        shownOn << main->selectedDate().date().toString(Qt::ISODate);
        return int(QDialog::Rejected);
    };
    running->modal.then(record);
    // A double-click on an empty day in a non-current calendar opens a dialog on that day and
    // makes the calendar current.
    QTest::mouseDClick(calendarAt(2), Qt::LeftButton, {}, centreOf(calendarAt(2), QDate(2000, 4, 20)));
    QCOMPARE(shownOn, QStringList{"2000-04-20"});
    QCOMPARE(current(), calendarAt(2));

    addTask(QDate(2000, 4, 21), "9:00 AM", "Home", "No");
    running->modal.then(record);
    // Makes cal0 current, then turns it to 21 April, which has a task, before the double-click.
    QTest::mouseClick(calendarAt(0), Qt::LeftButton, {}, centreOf(calendarAt(0), QDate(2000, 2, 21)));
    calendarAt(0)->setDate(QDate(2000, 4, 21));
    QTest::mouseDClick(calendarAt(0), Qt::LeftButton, {}, centreOf(calendarAt(0), QDate(2000, 4, 21)));
    QCOMPARE(shownOn, (QStringList{"2000-04-20", "2000-04-21"}));

    // A grey day of the next month: its first press turns cal1 to March, the editor still opens on it.
    calendarAt(0)->setDate(QDate(2000, 2, 10));
    running->modal.then(record);
    QTest::mouseDClick(calendarAt(0), Qt::LeftButton, {}, centreOf(calendarAt(0), QDate(2000, 3, 9)));
    QCOMPARE(shownOn.value(2), QString("2000-03-09"));
    QCOMPARE(calendarAt(0)->date(), QDate(2000, 3, 9));
    // Every dialog that opened had a queued answer.
    QCOMPARE(running->modal.unexpected, QStringList());
}

void CalendarsTest::helpAndHomePage() {
    // Help opens the local page corvane.html at the Corvane fragment, with no error.
    main->findChild<QAction *>("helpAction")->trigger();
    QCOMPARE(running->prompts.openedUrls.size(), 1);
    QCOMPARE(running->prompts.openedUrls[0].fileName(), QString("corvane.html"));
    QCOMPARE(running->prompts.openedUrls[0].fragment(), QString("Corvane"));
    QVERIFY(running->prompts.errors.isEmpty());
    // Makes the fake prompter report that the browser could not open, so the error paths run.
    running->prompts.openUrlAnswer = false;
    // The home page failure is reported with a fixed message.
    main->findChild<QAction *>("homePageAction")->trigger();
    QCOMPARE(running->prompts.openedUrls.value(1), QUrl("https://www.halvering.example/"));
    QCOMPARE(running->prompts.errors, QStringList{"Couldn't open web browser for home page"});
    main->findChild<QAction *>("helpAction")->trigger();
    // The user is told where the page is, to open it by hand.
    QCOMPARE(running->prompts.errors.value(1),
             "Couldn't open web browser for help. The help page is \"" + sharedFile("corvane.html") + "\".");
}

void CalendarsTest::hoverSummaryOverTheOtherColumn() {
    addTask(QDate(2000, 3, 20), "9:00 AM", "Work", "No");
    addTask(QDate(2000, 3, 20), "1:30 PM", "Home", "No");
    addTask(QDate(2000, 3, 20), "3:00 PM", "Home", "Yes");
    const QPoint at = centreOf(calendarAt(1), QDate(2000, 3, 20));
    // Two moves, the second one pixel on, to register a hover over 20 March.
    moveMouse(calendarAt(1), at);
    moveMouse(calendarAt(1), at + QPoint(1, 0));
    // Ten 100 ms hover ticks stand in for the hover delay.
    for (int tick = 0; tick < 10; ++tick)
        emit test::timersOf(*main).allTriggers(test::HoverTrigger, 100);
    QVERIFY(summaryPanel()->isVisible());
    // Hovering the right column puts the panel over the left column, 2 pixels in.
    QCOMPARE(summaryPanel()->x(), calendarAt(0)->x() + 2);
    QCOMPARE(main->findChild<ShadowLabel *>("lblPopDate")->text(), QString("Mon 3/20/2000"));
    // 20 March is five days after the fixed today of 15 March.
    QCOMPARE(main->findChild<ShadowLabel *>("lblPopWhen")->text(), QString("5 days"));
    QStringList lines;
    for (int i = 0; i < summaryList()->topLevelItemCount(); ++i)
        lines << summaryList()->topLevelItem(i)->text(0).replace('\t', '|');
    QCOMPARE(lines,
             (QStringList{"2| Pending events", "1| Completed events", "", "9:00 AM|Work", "1:30 PM|Home"}));
    QTest::keyClick(main->dayList(), Qt::Key_Shift);
    // A key press in the day list hides the panel.
    QVERIFY(!summaryPanel()->isVisible());

    // Over the left column the panel covers the right one.
    const QPoint left = centreOf(calendarAt(2), QDate(2000, 4, 3));
    moveMouse(calendarAt(2), left);
    for (int tick = 0; tick < 10; ++tick)
        emit test::timersOf(*main).allTriggers(test::HoverTrigger, 100);
    QVERIFY(summaryPanel()->isVisible());
    QCOMPARE(summaryPanel()->x(), calendarAt(1)->x() + 2);
    // A day with no tasks shows a single "No events" line.
    QCOMPARE(summaryList()->topLevelItem(0)->text(0), QString("No events"));

    // A click on a day the panel covers selects that day.
    const QDate covered(2000, 3, 23);
    // The target is mapped into main-window coordinates, so the click can go through the window.
    const QPoint target = calendarAt(1)->mapTo(main, centreOf(calendarAt(1), covered));
    // Confirms the panel really covers the target, so the click has to pass through the panel's
    // area.
    QVERIFY(summaryPanel()->geometry().contains(summaryPanel()->parentWidget()->mapFrom(main, target)));
    // The click is sent to the window handle, so Qt routes it to whatever widget is at that point.
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, target);
    QCOMPARE(main->selectedDate().date(), covered);
}

void CalendarsTest::calendarsFitTheSplitter() {
    // At the starting layout the calendars are 141 pixels tall, with the navigator and weekday
    // names shown.
    QCOMPARE(calendarAt(0)->height(), 141);
    QVERIFY(navigator()->isVisible());
    QVERIFY(calendarAt(0)->showWeekdays());

    main->findChild<QSplitter *>("nondaySplitter")->setSizes({180, 270});

    // setSizes does not emit splitterMoved, so the test emits it by hand for the pane to react as
    // to a drag.
    emit main->findChild<QSplitter *>("nondaySplitter")->splitterMoved(180, 1);
    // At 180 pixels the calendars drop to 87. The navigator and the weekday row go, but the labels
    // stay.
    QCOMPARE(calendarAt(0)->height(), 87);
    QVERIFY(!navigator()->isVisible());
    QVERIFY(!calendarAt(3)->showWeekdays());
    QVERIFY(calendarAt(3)->showLabels());

    main->findChild<QSplitter *>("nondaySplitter")->setSizes({125, 325});

    emit main->findChild<QSplitter *>("nondaySplitter")->splitterMoved(125, 1);
    // At 125 pixels the calendars drop to 60, and both the normal and the selected font shrink to
    // 6 points.
    QCOMPARE(calendarAt(0)->height(), 60);
    QCOMPARE(calendarAt(2)->font().pointSize(), 6);
    QCOMPARE(calendarAt(2)->selectedFont().pointSize(), 6);
}

void CalendarsTest::resizeCommandFlashesAndPoints() {
    // The command moves the mouse to the centre of the splitter handle and starts the layout
    // timer.
    main->findChild<QAction *>("dayToNondayAction")->trigger();
    QSplitterHandle *bar = main->findChild<QSplitter *>("nondaySplitter")->handle(1);
    QCOMPARE(QCursor::pos(), bar->mapToGlobal(bar->rect().center()));
    QVERIFY(test::timersOf(*main).isEnabled(test::LayoutTrigger));
    QList<QColor> colours;
    // Fires 40 ms ticks until the timer stops, capped at 20, so a timer that never stops cannot
    // hang the test.
    while (test::timersOf(*main).isEnabled(test::LayoutTrigger) && colours.size() < 20) {
        emit test::timersOf(*main).allTriggers(test::LayoutTrigger, 40);
        colours << bar->palette().color(QPalette::Window);
    }
    // The flash lasts 16 ticks. Green shows on the second, and by the fifteenth the handle is back
    // to the Button colour.
    QCOMPARE(colours.size(), 16);
    QCOMPARE(colours[1], QColor(0, 255, 0));
    QCOMPARE(colours[14], main->palette().color(QPalette::Button));
}

QTEST_MAIN(CalendarsTest)
#include "tst_calendars.moc"
