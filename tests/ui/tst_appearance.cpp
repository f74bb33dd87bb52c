// How the windows look: columns measured against their texts in the font in use, selections that show,
// title shadows with room, tool buttons that stay reachable, and the hover summary's manners.

#include "alarms/timerpool.h"
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "editing/completedtaskswindow.h"
#include "output/webpagedialog.h"
#include "runningprogram.h"
#include "settings/daycolordialog.h"
#include "settings/optionsdialog.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "testsupport.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace corvane;

namespace {

// Handles queued and posted events so that layouts and resizes settle before geometry is measured.
void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
}

// Every text of a column, title included, fits the column's width in the list's font.
void checkColumnFits(const TaskGrid &list, int column) {
    // Cells are measured in the list's font and titles in the header's font. The title only has to
    // fit (>=), while each cell needs a strictly wider column (>).
    const QFontMetrics cells = list.fontMetrics();
    const QFontMetrics titles = list.horizontalHeader()->fontMetrics();
    const TaskTable &table = list.table();
    QVERIFY2(list.columnWidth(column) >= titles.horizontalAdvance(table.cell(column, 0)),
             qPrintable(table.cell(column, 0)));
    // Starts at row 1 because row 0 holds the column's title.
    for (int row = 1; row < table.rowCount(); ++row)
        QVERIFY2(list.columnWidth(column) > cells.horizontalAdvance(table.cell(column, row)),
                 qPrintable(table.cell(column, row)));
}

QPoint centreOf(MonthCalendar *calendar, const QDate &date) {
    // Searches cell ids 1 to 42 for the date and returns a null point when none shows it.
    for (int id = 1; id <= 42; ++id)
        if (calendar->dateOfCell(id) == date)
            return calendar->cellRect(id).center();
    return {};
}

// Colours alike but for the rounding of blending.
bool near(const QColor &a, const QColor &b) {
    // Allows a difference of up to 2 in each of red, green and blue, and ignores alpha.
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

void moveMouse(QWidget *widget, const QPoint &pos) {
    // A move with no buttons held, sent at once rather than posted, so it is handled before the
    // next line runs.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &move);
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup();

    void dayListColumnsFitTheirTexts_data();
    void dayListColumnsFitTheirTexts();
    void whatKeepsItsMinimumAndTheListScrolls();
    void completedColumnsFitAndRowsShowSelected();
    void emptyRowIsNotDrawnSelected();
    void titlesHaveRoomForTheirShadow();
    void toolButtonsStayReachable();
    void calendarAreaFollowsTheFont();
    void selectedDayStandsOut();
    void hoverSummaryFitsAndKeepsOutOfDialogs();
    void doubleClickOnTheDayTitleGoesToToday();
    void colourChooserShowsItsCaption();

private:
    void addTask(const QDate &date, const QString &time, const QString &what);

    // Rebuilt for each test in init and released in cleanup, so every test starts from a fresh
    // program.
    std::unique_ptr<test::RunningProgram> running;
    // The hover summary and its list of the day's lines.
    QFrame *summaryPanel() const { return main->findChild<QFrame *>("pnlPop"); }
    QTreeWidget *summaryList() const { return main->findChild<QTreeWidget *>("lbPopup"); }
    // The calendars by place: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    MonthCalendar *calendarAt(int index) const { return main->calendarPane().calendars()[index]; }
    // Borrowed from running and valid only until cleanup resets it.
    MainWindow *main = nullptr;
};

void AppearanceTest::init() {
    // Fixes the clock at 10:30 on 15 March 2000. That date is the "today" the double-click test
    // expects and the day most tasks are added to.
    running = std::make_unique<test::RunningProgram>(QDateTime(QDate(2000, 3, 15), QTime(10, 30)));
    main = running->main;
    // A QVERIFY in init fails the test before its body runs.
    QVERIFY(running->exposed);
    settle();
}

void AppearanceTest::cleanup() {
    running.reset();
}

void AppearanceTest::addTask(const QDate &date, const QString &time, const QString &what) {
    TaskTable &store = main->store().gridStore();
    // Appends at the end, so the key's identity is 100 plus the new row. On a store with only the
    // title row that gives row 1 and identity 101.
    const int row = store.rowCount();
    store.insertRows(row, 1);
    store.setRowCells(row, {storeKey(dayNumber(date), 100 + row), time, "Work", what, "No", "Yes"});
    // The store is re-sorted after each insert so the rows keep the store's order.
    sortStore(store);
}

// Runs the check at small, medium and large point sizes.
void AppearanceTest::dayListColumnsFitTheirTexts_data() {
    QTest::addColumn<int>("pointSize");
    QTest::newRow("8 point") << 8;
    QTest::newRow("11 point") << 11;
    QTest::newRow("16 point") << 16;
}

void AppearanceTest::dayListColumnsFitTheirTexts() {
    QFETCH(int, pointSize);
    addTask(QDate(2000, 3, 15), "12:24 PM", "Lunch with the team");
    addTask(QDate(2000, 3, 15), "10:30 PM", "Late call");
    QFont font = main->dayList()->font();
    font.setPointSize(pointSize);
    // Loads the selected day's tasks into the day list before the font change resizes the columns.
    main->calendarPane().announceSelectedDay();
    // The options signal carries the new font and a row height four pixels above its line height.
    emit forms().options->gridFontChanged(font, QFontMetrics(font).height() + 4);
    for (int column : {DayTime, DayCategory, DayDone, DayAlarm})
        checkColumnFits(*main->dayList(), column);
    for (int column : {NondayCategory, NondayDone})
        checkColumnFits(*main->nondayList(), column);
    // The widest time of the format fits too, not only those in the list.
    QVERIFY(main->dayList()->columnWidth(DayTime) >
            main->dayList()->fontMetrics().horizontalAdvance("12:58 PM"));
}

void AppearanceTest::whatKeepsItsMinimumAndTheListScrolls() {
    addTask(QDate(2000, 3, 15), "9:00 AM", "A task with a long text that needs the room");
    main->calendarPane().announceSelectedDay();
    main->resize(main->minimumSize());
    // Gives the calendar side nearly all the room. setSizes does not emit splitterMoved, so the
    // test emits it by hand.
    main->findChild<QSplitter *>("calendarsSplitter")->setSizes({10000, 1});
    emit main->findChild<QSplitter *>("calendarsSplitter")->splitterMoved(10000, 1);
    settle();
    const TaskGrid &day = *main->dayList();
    // The text column keeps at least ten average characters even though this pushes the columns
    // past the viewport.
    QVERIFY(day.columnWidth(DayWhat) >= 10 * day.fontMetrics().averageCharWidth());
    int total = 0;
    // Sums the first five columns of the day list.
    for (int column = 0; column < 5; ++column)
        total += day.columnWidth(column);
    QVERIFY(total > day.viewport()->width());
    QVERIFY(day.horizontalScrollBar()->isVisible());
    // With room again the columns fit and the scroll bar goes.
    main->findChild<QSplitter *>("calendarsSplitter")->setSizes({280, 10000});
    emit main->findChild<QSplitter *>("calendarsSplitter")->splitterMoved(280, 1);
    settle();
    QVERIFY(!day.horizontalScrollBar()->isVisible());
}

void AppearanceTest::completedColumnsFitAndRowsShowSelected() {
    CompletedTasksWindow &history = *forms().completedTasks;
    history.history().setRowCells(1, {"12/28/2000", "12:24 PM", "Work", "Wed 12/27/2000", "What", "Notes"});
    // The callback runs while the action's window is up. It checks the columns, shrinks the window
    // to its minimum width, widens column 4 past it and hides again, and returning Rejected ends
    // that modal run.
    running->modal.then([&](QDialog &) {
        history.show();
        settle();
        for (int column : {0, 1, 2, 3})
            checkColumnFits(*history.historyList, column);
        history.resize(history.minimumSizeHint().width(), history.height());
        history.historyList->setColumnWidth(4, 2000); // widened by dragging
        settle();
        history.hide();
        return int(QDialog::Rejected);
    });
    test::trigger(*main, "completedTasksAction");
    // After the window closes, its list still selects whole rows, keeps its selection active and
    // scrolls horizontally as needed.
    QCOMPARE(history.historyList->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(history.historyList->selectionActive());
    QCOMPARE(history.historyList->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

void AppearanceTest::emptyRowIsNotDrawnSelected() {
    TaskGrid &day = *main->dayList();
    day.setFocus();
    day.setSelectionActive(true);
    // A new program's day list has only an empty row 1, which the list has focus on but must not
    // draw as selected.
    QVERIFY(day.table().rowIsEmpty(1));
    const QImage image = day.viewport()->grab().toImage();
    const QColor highlight = day.palette().color(QPalette::Highlight);
    // Samples the middle of the first row, two pixels in from the left.
    QVERIFY2(!near(image.pixelColor(2, day.rowHeight() / 2), highlight),
             qPrintable(image.pixelColor(2, day.rowHeight() / 2).name() + " " + highlight.name()));
    // Nor is it framed as the current cell: its first cell is the list's plain background throughout.
    const QColor base = day.palette().color(QPalette::Base);
    // Samples the left edge, the top and the centre of the first cell, where a current-cell frame
    // would show.
    for (const QPoint at : {QPoint(2, day.rowHeight() / 2), QPoint(day.columnWidth(0) / 2, 1),
                            QPoint(day.columnWidth(0) / 2, day.rowHeight() / 2)})
        QVERIFY2(image.pixelColor(at) == base, qPrintable(image.pixelColor(at).name() + " " + base.name()));

    addTask(QDate(2000, 3, 15), "9:00 AM", "Something");
    main->calendarPane().announceSelectedDay();
    day.setRow(1);
    settle();
    const QImage withTask = day.viewport()->grab().toImage();
    // Once the row holds a task, the same pixel is near the highlight colour.
    QVERIFY(near(withTask.pixelColor(2, day.rowHeight() / 2), highlight));

    // The empty row that is current shows as selected once it holds a task.
    TaskGrid &nonday = *main->nondayList();
    nonday.setRow(1);
    // Selection model row 0 is table row 1, because the title row is not a model row.
    QVERIFY(!nonday.selectionModel()->isRowSelected(0));
    nonday.table().setCell(1, 1, QStringLiteral("Buy milk"));
    QVERIFY(nonday.selectionModel()->isRowSelected(0));
}

void AppearanceTest::titlesHaveRoomForTheirShadow() {
    // Both list titles are checked the same way.
    for (ShadowLabel *title : {main->dayListTitle(), main->nondayListTitle()}) {
        QCOMPARE(title->shadowDepth(), 4);
        // The shadow depth is 4, so with a 2-pixel margin the title must be at least its font
        // height plus 6.
        QVERIFY(title->height() >= title->fontMetrics().height() + title->shadowDepth() + 2);
    }
}

void AppearanceTest::toolButtonsStayReachable() {
    main->resize(main->minimumSize());
    // Tries both extremes of the two splitters, with the first pane nearly everything and then
    // nearly nothing.
    for (const QList<int> &sizes : {QList<int>{10000, 1}, QList<int>{1, 10000}}) {
        main->findChild<QSplitter *>("nondaySplitter")->setSizes(sizes);
        main->findChild<QSplitter *>("notesSplitter")->setSizes(sizes);
        settle();
        for (QToolBar *bar :
             {main->findChild<QToolBar *>("mainToolBar"), main->findChild<QToolBar *>("dayToolBar"),
              main->findChild<QToolBar *>("nondayToolBar")})
            for (QAction *action : bar->actions()) {
                if (action->isSeparator())
                    continue;
                QWidget *button = bar->widgetForAction(action);
                // The tooltip names the action whose button is missing or clipped.
                QVERIFY2(button && button->isVisible(), qPrintable(action->toolTip()));
                // The button must lie wholly within its tool bar, not cut off at the edge.
                QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(action->toolTip()));
            }
    }
}

void AppearanceTest::calendarAreaFollowsTheFont() {
    QFont font = calendarAt(0)->font();
    font.setPointSize(16);
    main->calendarPane().applyCalendarFont(font);
    // Gives the calendars almost all the room, emitting splitterMoved by hand as in the other
    // tests.
    main->findChild<QSplitter *>("calendarsSplitter")->setSizes({1, 10000});
    emit main->findChild<QSplitter *>("calendarsSplitter")->splitterMoved(1, 1);
    settle();
    const QFontMetrics metrics(calendarAt(0)->font());
    const int cellWidth = calendarAt(0)->cellRect(1).width();
    // A two-digit day number must fit inside one cell at 16 point.
    QVERIFY(cellWidth > metrics.horizontalAdvance("28"));
}

void AppearanceTest::selectedDayStandsOut() {
    // The selected day in the top-right calendar uses the highlight colour, which differs from the
    // button colour.
    QCOMPARE(calendarAt(1)->selectedColor(), main->palette().color(QPalette::Highlight));
    QVERIFY(calendarAt(1)->selectedColor() != main->palette().color(QPalette::Button));
}

void AppearanceTest::hoverSummaryFitsAndKeepsOutOfDialogs() {
    addTask(QDate(2000, 3, 20), "12:24 PM", "Lunch");
    // Moves one pixel short of the day and then onto it, so the calendar sees a real move to the
    // target. It then fires the hover trigger ten times at its 100 ms interval to build the
    // summary.
    const auto restOn = [&](const QDate &date) {
        const QPoint at = centreOf(calendarAt(1), date);
        moveMouse(calendarAt(1), at + QPoint(-1, 0));
        moveMouse(calendarAt(1), at);
        for (int tick = 0; tick < 10; ++tick)
            emit test::timersOf(*main).allTriggers(test::HoverTrigger, 100);
    };
    restOn(QDate(2000, 3, 20));
    QVERIFY(summaryPanel()->isVisible());
    const QTreeWidget &list = *summaryList();
    // Each line, both its parts, fits the list's one shown column.
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *line = list.topLevelItem(i);
        // Each line holds two parts split by a tab, and together they must fit the single shown
        // column.
        const QStringList parts = line->text(0).split('\t');
        QVERIFY2(list.columnWidth(0) > list.fontMetrics().horizontalAdvance(parts.value(0)) +
                                           list.fontMetrics().horizontalAdvance(parts.value(1)),
                 qPrintable(line->text(0)));
    }
    QVERIFY(!list.horizontalScrollBar()->isVisible());

    // A move over the day list hides it, and a rest that began on the calendars builds nothing later.
    moveMouse(main->dayList()->viewport(), QPoint(5, 5));
    QVERIFY(!summaryPanel()->isVisible());
    // A rest on the 21st is begun and its panel hidden. The mouse then leaves for the day list
    // before any tick, and the twelve ticks that follow must build nothing.
    restOn(QDate(2000, 3, 21));
    summaryPanel()->hide();
    moveMouse(calendarAt(1), centreOf(calendarAt(1), QDate(2000, 3, 22)));
    moveMouse(main->dayList()->viewport(), QPoint(5, 5));
    for (int tick = 0; tick < 12; ++tick)
        emit test::timersOf(*main).allTriggers(test::HoverTrigger, 100);
    QVERIFY(!summaryPanel()->isVisible());

    // While a dialog is up the summary hides and is not built.
    restOn(QDate(2000, 3, 20));
    QVERIFY(summaryPanel()->isVisible());
    QDialog dialog(main);
    bool shownDuringDialog = true;
    // A zero-delay timer runs inside dialog.exec()'s event loop. It hovers and ticks while the
    // dialog is up, records whether the summary shows, and then closes the dialog.
    QTimer::singleShot(0, &dialog, [&] {
        moveMouse(calendarAt(1), centreOf(calendarAt(1), QDate(2000, 3, 23)));
        for (int tick = 0; tick < 12; ++tick)
            emit test::timersOf(*main).allTriggers(test::HoverTrigger, 100);
        shownDuringDialog = summaryPanel()->isVisible();
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(!shownDuringDialog);
    QVERIFY(!summaryPanel()->isVisible());
}

void AppearanceTest::doubleClickOnTheDayTitleGoesToToday() {
    // Moves the top-right calendar off today. The double-click must bring it back to 15 March 2000
    // and make it the current calendar.
    calendarAt(1)->setDate(QDate(2000, 5, 2));
    QTest::mouseDClick(main->dayListTitle(), Qt::LeftButton);
    QCOMPARE(main->calendarPane().currentCalendar(), calendarAt(1));
    QCOMPARE(calendarAt(1)->date(), QDate(2000, 3, 15));
}

void AppearanceTest::colourChooserShowsItsCaption() {
    DayColorDialog dialog;
    dialog.setWindowTitle("Set color for NOT DONE tasks");
    QFont bold = dialog.font();
    // The caption is measured in bold, and the dialog's minimum width must exceed it.
    bold.setBold(true);
    QVERIFY(dialog.minimumWidth() > QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()));
    // So does the web page dialog, whose caption is longer than its controls are wide.
    WebPageDialog webCal;
    QVERIFY(webCal.sizeHint().width() > QFontMetrics(bold).horizontalAdvance(webCal.windowTitle()));

    // Choosing a large font changes neither font button nor the options window.
    OptionsDialog &options = *forms().options;
    // Taken before the font change, to show that the options window's size hint does not move.
    const QSize before = options.sizeHint();
    QFont large = options.calendarFontButton->font();
    large.setPointSize(28);
    options.calendarFontButton->setFont(large);
    // The button keeps the 28-point font, yet its height still matches the grid font button's
    // height.
    QCOMPARE(options.calendarFontButton->sizeHint().height(), options.gridFontButton->sizeHint().height());
    QCOMPARE(options.sizeHint(), before);
    QCOMPARE(options.calendarFontButton->font().pointSize(), 28);
}

// Creates the application object and runs each private slot of AppearanceTest as a test.
QTEST_MAIN(AppearanceTest)
#include "tst_appearance.moc"
