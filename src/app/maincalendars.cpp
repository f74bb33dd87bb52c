// MainWindow: the four calendars and the navigator, navigation by menu and keys, the hover summary, help.

#include "app/mainwindow.h"

#include "alarms/timerpool.h"
#include "app/alarmcontroller.h"
#include "app/maintenancecommands.h"
#include "calendar/calendarmonths.h"
#include "calendar/datenavigator.h"
#include "calendar/daycellpainter.h"
#include "calendar/hoversummary.h"
#include "calendar/navigation.h"
#include "settings/colorvalue.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"
#include "widgets/tabstopdelegate.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Restores a flag on leaving a scope.
class FlagGuard {
public:
    // The flag is not saved: it is set to true here, and the destructor always writes false.
    explicit FlagGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    // Held by reference, so the flag must outlive the guard.
    bool &m_flag;
};

} // namespace

void MainWindow::createCalendars() {
    const char *names[] = {"cal1", "cal2", "cal3", "cal4"};
    // Pointers to the members, so the loop can store each new calendar in its own field.
    MonthCalendar **fields[] = {&cal1, &cal2, &cal3, &cal4};
    for (int i = 0; i < 4; ++i) {
        auto *calendar = new MonthCalendar(pnlCalendars);
        calendar->setObjectName(QString::fromLatin1(names[i]));
        calendar->setSelectedColor(palette().color(QPalette::Button));
        calendar->setBevel(MonthCalendar::Bevel::Lowered);
        calendar->setBevelWidth(2);
        // All four calendars share one handler per signal. The handlers that need to know which
        // calendar fired ask sender().
        connect(calendar, &MonthCalendar::clicked, this, &MainWindow::cal1Click);
        connect(calendar, &MonthCalendar::dateChanged, this, &MainWindow::cal1DateChange);
        connect(calendar, &MonthCalendar::monthChanged, this, &MainWindow::cal1MonthChange);
        connect(calendar, &MonthCalendar::drawCell, this, &MainWindow::cal1DrawCell);
        connect(calendar, &MonthCalendar::cellDoubleClicked, this, &MainWindow::cal1CellDblClick);
        connect(calendar, &MonthCalendar::mouseMoved, this, &MainWindow::cal2MouseMove);
        // Each calendar gives its days' long date in its own locale.
        calendar->setDayTextSource([this, calendar](const QDate &date) { return dayTexts(*calendar, date); });
        *fields[i] = calendar;
    }
    nav = new DateNavigator(pnlCalendars);
    nav->setObjectName(QStringLiteral("nav"));
    connect(nav, &DateNavigator::changed, this, &MainWindow::navChange);

    pnlPop = new QFrame(pnlCalendars);
    pnlPop->setObjectName(QStringLiteral("pnlPop"));
    pnlPop->setFrameShape(QFrame::Panel);
    pnlPop->setFrameShadow(QFrame::Raised);
    pnlPop->setAutoFillBackground(true);
    // The summary lies over calendars: a click there is meant for the day under it.
    pnlPop->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(pnlPop);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    lblPopDate = new ShadowLabel(QString(), pnlPop);
    lblPopWhen = new ShadowLabel(QString(), pnlPop);
    for (ShadowLabel *label : {lblPopDate, lblPopWhen}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    // A read-only list: no focus and no selection. It is only filled by tmPopupTimer.
    lbPopup = new QTreeWidget(pnlPop);
    lbPopup->setObjectName(QStringLiteral("lbPopup"));
    lbPopup->setColumnCount(1);
    lbPopup->setHeaderHidden(true);
    lbPopup->setRootIsDecorated(false);
    lbPopup->setFocusPolicy(Qt::NoFocus);
    lbPopup->setSelectionMode(QAbstractItemView::NoSelection);
    lbPopup->setIndentation(0);
    // Each line as wide as its texts; a scroll bar only when a line does not fit the panel.
    lbPopup->header()->setStretchLastSection(false);
    lbPopup->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Tab stops every 12 dialog units.
    lbPopup->setItemDelegate(new TabStopDelegate(
        [](const QFontMetrics &metrics) { return 3 * metrics.averageCharWidth(); }, lbPopup));
    column->addWidget(lbPopup, 1);
    // Hidden until tmPopupTimer shows it.
    pnlPop->hide();
}

void MainWindow::connectNavigation() {
    // A menu item and its toolbar button share a handler, as with Today1 and tbToday, and Help2
    // and tbHelp.
    const std::pair<QAction *, void (MainWindow::*)()> commands[] = {
        {NextTask1, &MainWindow::NextTask1Click},
        {PriorTask1, &MainWindow::PriorTask1Click},
        {NextMonth1, &MainWindow::NextMonth1Click},
        {PriorMonth1, &MainWindow::PriorMonth1Click},
        {NextYear1, &MainWindow::NextYear1Click},
        {PriorYear1, &MainWindow::PriorYear1Click},
        {Today1, &MainWindow::Today1Click},
        {tbToday, &MainWindow::Today1Click},
        {Help2, &MainWindow::Help2Click},
        {tbHelp, &MainWindow::Help2Click},
        {HalveringHomePage1, &MainWindow::HalveringHomePage1Click},
        {N4monthCalendars1, &MainWindow::N4monthCalendars1Click},
        {DaytoNonDayEvents1, &MainWindow::DaytoNonDayEvents1Click},
        {DailyEventsNotes1, &MainWindow::DailyEventsNotes1Click},
    };
    for (const auto &[action, handler] : commands) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    }
    connect(split1, &QSplitter::splitterMoved, this, &MainWindow::split1Resize);
    connect(split2, &QSplitter::splitterMoved, this, &MainWindow::split2Resize);
}

void MainWindow::showTodayOnCalendars() {
    {
        // Signals are blocked, so setting these dates does not run navChange or cal1DateChange.
        // The day is not loaded here.
        const QSignalBlocker quiet(nav);
        nav->setDate(now().date());
    }
    {
        const QSignalBlocker quiet(cal2);
        cal2->setDate(now().date());
    }
    setCalendarLook(cal2, true, true);
    // cal2 becomes both current and previous, and the re-entry flags are cleared before the other
    // three months are worked out.
    currentCalendar = cal2;
    previousCalendar = cal2;
    inDateChange = false;
    inMonthChange = false;
    updateAppropriateMonth();
}

bool MainWindow::isMenuShortcut(const QKeyEvent &event) const {
    // True when the key combination is the shortcut of one of the seven navigation actions.
    const QKeySequence pressed(event.keyCombination());
    for (QAction *action : {NextTask1, PriorTask1, NextMonth1, PriorMonth1, NextYear1, PriorYear1, Today1})
        if (action->shortcut() == pressed)
            return true;
    return false;
}

bool MainWindow::hidesSummary(QObject *watched) const {
    // A non-widget object casts to null and never counts. A widget counts when it is a hider or
    // lies inside one.
    const auto *widget = qobject_cast<const QWidget *>(watched);
    for (const QWidget *control : summaryHiders())
        if (widget && (widget == control || control->isAncestorOf(widget)))
            return true;
    return false;
}

std::array<QWidget *, 6> MainWindow::summaryHiders() const {
    return {lblDate, gridDay, memWhat, EsLabel1, gridNonday, ToolBar1};
}

void MainWindow::trackMouseForSummary() {
    // Moves over these controls hide the summary, so they report moves without a button held too.
    for (QWidget *control : summaryHiders()) {
        control->setMouseTracking(true);
        // A move is delivered to the innermost widget under the pointer, so children need tracking
        // too. Only the children that exist at this call get it.
        for (QWidget *part : control->findChildren<QWidget *>())
            part->setMouseTracking(true);
    }
}

DayCellSource MainWindow::calendarColours() const {
    DayCellSource source;
    // Plain and selected days take the window palette. Done, not-done and holiday days take the
    // colours stored in the options.
    source.palette.plain = {palette().color(QPalette::Button), palette().color(QPalette::WindowText)};
    source.selection = {palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText)};
    const auto pair = [](ColorChoice colors) {
        return ColorPair{colorFromValue(colors.back), colorFromValue(colors.text)};
    };
    source.palette.done = pair(m_options.doneColors);
    source.palette.notDone = pair(m_options.notDoneColors);
    source.palette.holiday = pair(m_options.holidayColors);
    source.options = {m_options.colorDone, m_options.colorNotDone, m_options.colorHolidays};
    return source;
}

bool MainWindow::popupOn() const {
    return m_options.hoverSummary;
}

void MainWindow::applyCalendarFont(const QFont &font) {
    for (MonthCalendar *calendar : calendars()) {
        calendar->setFont(font);
        calendar->setSelectedFont(font);
        QFont label = font;
        label.setBold(true);
        calendar->setLabelFont(label);
    }
    nav->setFont(font);
    calendarFont = font;
    resizeCalendars();
}

std::array<MonthCalendar *, 4> MainWindow::calendars() const {
    return {cal1, cal2, cal3, cal4};
}

QDateTime MainWindow::selectedDate() const {
    // With no current calendar the answer is the present moment, time included. Otherwise it is
    // midnight of the current calendar's date.
    if (!currentCalendar)
        return now();
    return QDateTime(currentCalendar->date(), QTime(0, 0));
}

// --- The current calendar and the day it hands over -------------------------------------------------

void MainWindow::setCalendarLook(MonthCalendar *calendar, bool current, bool raise) {
    // The palette's highlight, which stands out whatever the theme; the button highlight may not.
    calendar->setSelectedColor(palette().color(current ? QPalette::Highlight : QPalette::Button));
    // A current calendar called without raise keeps whatever bevel it had. A calendar that is not
    // current is always lowered.
    if (raise || !current)
        calendar->setBevel(current ? MonthCalendar::Bevel::Raised : MonthCalendar::Bevel::Lowered);
    calendar->setBevelWidth(2);
}

void MainWindow::cal1Click() {
    auto *clicked = qobject_cast<MonthCalendar *>(sender());
    if (!clicked)
        return;
    // Every other calendar is dimmed and the clicked one is highlighted. A click on the calendar
    // that was already current stops there. Otherwise the clicked calendar is raised and its day
    // loaded.
    previousCalendar = currentCalendar;
    currentCalendar = clicked;
    for (MonthCalendar *calendar : calendars())
        if (calendar != clicked)
            setCalendarLook(calendar, false, false);
    setCalendarLook(clicked, true, false);
    if (previousCalendar == currentCalendar)
        return;
    setCalendarLook(clicked, true, true);
    cal1DateChange();
}

void MainWindow::cal1DateChange() {
    // Re-entry is ignored while the flag is up, including any date change raised by loading the
    // day.
    if (inDateChange)
        return;
    FlagGuard guard(inDateChange);
    if (currentCalendar) {
        previousCalendar = currentCalendar;
        readFromStore(dayNumber(currentCalendar->date()));
        UpdateLabels(currentCalendar);
        const QSignalBlocker quiet(nav);
        nav->setDate(currentCalendar->date());
    }
    // This runs even when there is no current calendar.
    maintenance->selectPendingHit();
}

void MainWindow::cal1MonthChange() {
    if (!currentCalendar || inMonthChange)
        return;
    FlagGuard guard(inMonthChange);
    // The other three months are worked out again. The navigator then follows with its signals
    // blocked, so it does not call navChange back.
    updateAppropriateMonth();
    const QSignalBlocker quiet(nav);
    nav->setDate(currentCalendar->date());
}

void MainWindow::navChange() {
    if (inNavigatorChange)
        return;
    FlagGuard navigating(inNavigatorChange);
    // The month guard stops cal1MonthChange while the current calendar takes the navigator's date;
    // the months are worked out here instead.
    FlagGuard months(inMonthChange);
    if (currentCalendar) {
        currentCalendar->setDate(nav->date());
        updateAppropriateMonth();
    }
}

void MainWindow::updateAppropriateMonth() {
    // While this is false, cal1DrawCell draws nothing of its own, so cells are not painted with
    // half-updated months.
    calendarPaintingEnabled = false;
    const std::array<MonthCalendar *, 4> all = calendars();
    const auto current = std::find(all.begin(), all.end(), currentCalendar);
    if (current != all.end()) {
        const int index = int(current - all.begin());
        // The dates for all four calendars come from the current calendar's place and date, and
        // the current calendar itself is not set again. If there is no current calendar, or it is
        // not among the four, the calendars are only repainted.
        const std::array<QDate, 4> dates = deriveMonths(index, currentCalendar->date());
        for (int i = 0; i < 4; ++i)
            if (i != index)
                all[i]->setDate(dates[i]);
    }
    calendarPaintingEnabled = true;
    for (MonthCalendar *calendar : all)
        calendar->repaint();
}

void MainWindow::ColorAllCalendars(bool all) {
    if (all) {
        for (MonthCalendar *calendar : calendars())
            calendar->update();
    } else if (currentCalendar) {
        currentCalendar->update();
    }
}

void MainWindow::cal1DrawCell(QPainter *painter, const CalendarCell &cell, bool *useDefaultDrawing) {
    if (!calendarPaintingEnabled)
        return;
    *useDefaultDrawing = paintDayCell(*painter, cell, sender() == currentCalendar, dayCellSource());
}

MonthCalendar::DayTexts MainWindow::dayTexts(const MonthCalendar &calendar, const QDate &date) const {
    const int day = dayNumber(date);
    const QString holiday = holidayName(date);
    // Both texts use the same holiday name and row filter as the hover summary's lines.
    return {dayAccessibleName(calendar.locale().toString(date, QLocale::LongFormat), gridStore, day, holiday,
                              rowFilter),
            daySummaryText(daySummaryLines(gridStore, day, holiday, rowFilter))};
}

DayCellSource MainWindow::dayCellSource() const {
    DayCellSource source = calendarColours();
    source.store = &gridStore;
    source.isHoliday = [this](const QDate &date) { return !holidayName(date).isEmpty(); };
    source.filter = rowFilter;
    return source;
}

// --- Navigation ----------------------------------------------------------------------------------------

HighlightQuery MainWindow::highlightQuery() const {
    // Stepping to a task goes only to days that would be coloured done or not done, under the same
    // row filter.
    const DayCellSource colours = calendarColours();
    return {colours.options.colorDone, colours.options.colorNotDone, rowFilter};
}

QDate MainWindow::goForward(const QDate &date) const {
    return nextHighlightedDay(gridStore, date, highlightQuery());
}

QDate MainWindow::goBack(const QDate &date) const {
    return priorHighlightedDay(gridStore, date, highlightQuery());
}

void MainWindow::NextTask1Click() {
    if (currentCalendar)
        currentCalendar->setDate(goForward(currentCalendar->date()));
}

void MainWindow::PriorTask1Click() {
    if (currentCalendar)
        currentCalendar->setDate(goBack(currentCalendar->date()));
}

void MainWindow::NextMonth1Click() {
    if (currentCalendar)
        currentCalendar->stepMonths(1);
}

void MainWindow::PriorMonth1Click() {
    if (currentCalendar)
        currentCalendar->stepMonths(-1);
}

void MainWindow::NextYear1Click() {
    stepYear(1);
}

void MainWindow::PriorYear1Click() {
    stepYear(-1);
}

void MainWindow::stepYear(int years) {
    if (!currentCalendar)
        return;
    // The guards go up only after the step, so the current calendar's own change handlers run as
    // usual. The dates updateAppropriateMonth sets on the other three then find the handlers
    // returning early.
    currentCalendar->stepYears(years);
    FlagGuard months(inMonthChange);
    FlagGuard days(inDateChange);
    updateAppropriateMonth();
}

void MainWindow::Today1Click() {
    previousCalendar = currentCalendar;
    // cal2 is raised and highlighted, and the other three are lowered, before it becomes current.
    for (MonthCalendar *calendar : calendars())
        setCalendarLook(calendar, calendar == cal2, true);
    currentCalendar = cal2;
    // When cal2 already shows today it raises no date change; the day is handed over all the same.
    if (cal2->date() == now().date())
        cal1DateChange();
    cal2->setDate(now().date());
    // As in stepYear, the guards cover only the moves of the other three calendars.
    FlagGuard months(inMonthChange);
    FlagGuard days(inDateChange);
    updateAppropriateMonth();
}

void MainWindow::cal1CellDblClick() {
    // Row 1 holds the first task. When its time cell is empty, the day is taken to have nothing to
    // edit, so a new task is added.
    if (!gridDay->table().cell(DayTime, 1).isEmpty())
        btEditClick(tbEdit1);
    else
        btAddClick(tbAdd1);
}

void MainWindow::Help2Click() {
    const QString file = sharedFile(QStringLiteral("corvane.html"));
    QUrl page = QUrl::fromLocalFile(file);
    // The page opens at the named anchor inside the help file.
    page.setFragment(QStringLiteral("Corvane"));
    // The help page is shown by the web browser; without one the user is told where the page is, to open
    // it by hand.
    if (!prompter().openUrl(page))
        prompter().error(tr("Couldn't open web browser for help. The help page is \"%1\".").arg(file));
}

void MainWindow::HalveringHomePage1Click() {
    if (!prompter().openUrl(QUrl(QStringLiteral("https://www.halvering.example/"))))
        prompter().error(tr("Couldn't open web browser for home page"));
}

// --- Keys ------------------------------------------------------------------------------------------------

bool MainWindow::FormKeyDown(int key) {
    // Any key press hides the summary. True means the key moved the date and is used up.
    pnlPop->hide();
    if (!currentCalendar)
        return false;
    QWidget *focus = QApplication::focusWidget();
    // A calendar with the keys moves its own date.
    if (qobject_cast<MonthCalendar *>(focus))
        return false;
    const bool inMemo = focus == memWhat || (focus && memWhat->isAncestorOf(focus));
    const bool inDayList = focus == gridDay || (focus && gridDay->isAncestorOf(focus));
    const int rows = gridDay->table().rowCount();
    switch (key) {
    case Qt::Key_Left:
        // In the memo, Left and Right move the text cursor.
        if (inMemo)
            return false;
        currentCalendar->stepDays(-1);
        return true;
    case Qt::Key_Right:
        if (inMemo)
            return false;
        currentCalendar->stepDays(1);
        return true;
    case Qt::Key_Up:
        // Up and Down change the week only from the day list, and only on its edge row or when it
        // holds one task or none. Example: with 5 rows (4 tasks), Up on row 1 goes back 7 days,
        // while Up on row 3 moves within the list.
        if (!inDayList || (rows > 2 && gridDay->row() != 1))
            return false;
        currentCalendar->stepDays(-7);
        return true;
    case Qt::Key_Down:
        if (!inDayList || (rows > 2 && gridDay->row() != rows - 1))
            return false;
        currentCalendar->stepDays(7);
        return true;
    default:
        return false;
    }
}

bool MainWindow::FormKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    QWidget *focus = QApplication::focusWidget();
    const bool inDayList = focus == gridDay || (focus && gridDay->isAncestorOf(focus));
    const bool inNonday = focus == gridNonday || (focus && gridNonday->isAncestorOf(focus));
    bool consumed = false;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter with Shift or Ctrl edits, Insert adds and Delete removes, each in whichever task list
    // has focus.
    if (enter && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) && (inDayList || inNonday)) {
        btEditClick(inDayList ? tbEdit1 : tbEdit2);
        consumed = true;
    } else if (key == Qt::Key_Insert && (inDayList || inNonday)) {
        btAddClick(inDayList ? tbAdd1 : tbAdd2);
        consumed = true;
    } else if (key == Qt::Key_Delete && (inDayList || inNonday)) {
        btDelClick(inDayList ? tbDel1 : tbDel2);
        consumed = true;
    }
    // The status line is refreshed on every key release, whether the key was used up or not.
    setStatusText(tr("Today is ") + formatDateTime(QStringLiteral("dddddd"), now()));
    return consumed;
}

// --- Hover summary -----------------------------------------------------------------------------------------

void MainWindow::cal2MouseMove(const QPoint &pos) {
    auto *calendar = qobject_cast<MonthCalendar *>(sender());
    if (!calendar || !popupOn())
        return;
    const std::array<MonthCalendar *, 4> all = calendars();
    // The sender's place among the four calendars is given to the hover state, which says whether
    // the visible summary must hide.
    const int index = int(std::find(all.begin(), all.end(), calendar) - all.begin());
    if (hover.mouseMoved(index, calendar->cellAt(pos), pos, pnlPop->isVisible()))
        pnlPop->hide();
}

void MainWindow::tmPopupTimer() {
    // Never over or behind a dialog: what it covers would stay on screen after it closes.
    if (QApplication::activeModalWidget()) {
        pnlPop->hide();
        hover.cancel();
        return;
    }
    // The summary is built only when the hover state's tick allows it and the option is on, and
    // never while an alarm shows.
    if (alarms->isAlarmShowing() || !hover.tick() || !popupOn())
        return;
    // The hover trigger is off while the panel is filled and switched on again at the end.
    timerPool->setEnabled(hoverTrigger, false);
    MonthCalendar *calendar = calendars()[hover.calendar()];
    const QDate date = calendar->dateOfCell(hover.cell());
    // The panel is placed from the first two calendars' geometry and the side the pointer is on.
    pnlPop->setGeometry(summaryPanelRect(cal1->geometry(), cal2->geometry(), hover.onRightColumn()));
    pnlPop->show();
    pnlPop->raise();
    lblPopDate->setText(formatDateTime(QStringLiteral("ddd ddddd"), QDateTime(date, QTime(0, 0))));
    lblPopWhen->setText(relativeDate(QDateTime(date, QTime(0, 0))));
    const QString holiday = holidayName(date);
    // A holiday uses the holiday colours from the options; any other day uses the window palette.
    const ColorPair colours = holiday.isEmpty() ? ColorPair{palette().color(QPalette::Button),
                                                            palette().color(QPalette::WindowText)}
                                                : calendarColours().palette.holiday;
    QPalette listColours = lbPopup->palette();
    listColours.setColor(QPalette::Base, colours.background);
    listColours.setColor(QPalette::Text, colours.text);
    lbPopup->setPalette(listColours);
    lbPopup->clear();
    for (const QString &line : daySummaryLines(gridStore, dayNumber(date), holiday, rowFilter))
        new QTreeWidgetItem(lbPopup, {line});
    timerPool->setEnabled(hoverTrigger, true);
}

} // namespace corvane
