/*
 * Runs four month calendars and a date navigator as one pane. One calendar is current (m_current)
 * and holds the selected day. deriveOtherMonths sets the other three to the months around it, and
 * the navigator mirrors the current date. Date and month signals from the calendars and the
 * navigator lead back into each other, so QSignalBlocker and the flags m_inDateChange,
 * m_inMonthChange and m_inNavigatorChange (set through FlagGuard) break the loops. Day cells are
 * painted from the store's tasks, the holidays and the colour options. A hover summary panel,
 * driven by an outside hoverTick, lists a day's tasks over the calendars.
 */
#include "app/calendarpane.h"

#include "app/windowactions.h"
#include "calendar/calendarmonths.h"
#include "calendar/datenavigator.h"
#include "calendar/layoutmath.h"
#include "settings/colorvalue.h"
#include "settings/options.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/taskstore.h"
#include "widgets/contrast.h"
#include "widgets/shadowlabel.h"
#include "widgets/tabstopdelegate.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Restores a flag on leaving a scope.
class FlagGuard {
public:
    // Sets the flag for the guard's lifetime. Afterwards it is always false, whatever it was
    // before.
    explicit FlagGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    // Copying is deleted, so only one object ever clears the flag.
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    bool &m_flag;
};

// The calendar that "Today" and the first showing make current.
constexpr int TodaysCalendar = 1;

} // namespace

CalendarPane::CalendarPane(const CalendarPaneContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("pnlCalendars"));
    createCalendars();
    createSummaryPanel();
    createNavigationActions();
}

void CalendarPane::createCalendars() {
    // Always four calendars, named calendar1 to calendar4 in order of their index.
    for (int i = 0; i < 4; ++i) {
        auto *calendar = new MonthCalendar(this);
        // Tests and the accessibility tree know the calendars by these names.
        calendar->setObjectName(QStringLiteral("calendar%1").arg(i + 1));
        calendar->setSelectedRole(QPalette::Button);
        calendar->setBevel(MonthCalendar::Bevel::Lowered);
        calendar->setBevelWidth(2);
        // Each lambda captures its calendar, so the handlers know which of the four spoke.
        connect(calendar, &MonthCalendar::clicked, this, [this, calendar] { calendarClicked(calendar); });
        connect(calendar, &MonthCalendar::dateChanged, this, &CalendarPane::currentDateChanged);
        connect(calendar, &MonthCalendar::monthChanged, this, &CalendarPane::currentMonthChanged);
        connect(calendar, &MonthCalendar::drawCell, this,
                [this, calendar](QPainter *painter, const CalendarCell &cell, bool *useDefaultDrawing) {
                    drawCell(calendar, painter, cell, useDefaultDrawing);
                });
        connect(calendar, &MonthCalendar::cellDoubleClicked, this, &CalendarPane::dayDoubleClicked);
        connect(calendar, &MonthCalendar::mouseMoved, this,
                [this, calendar](const QPoint &pos) { mouseMovedOver(calendar, pos); });
        // Each date gets an accessible name and a summary text drawn from the same store, holiday
        // and filter as the hover summary.
        calendar->setDayTextSource([this, calendar](const QDate &date) { return dayTexts(*calendar, date); });
        m_calendars[i] = calendar;
    }
    m_navigator = new DateNavigator(this);
    m_navigator->setObjectName(QStringLiteral("nav"));
    // A change from the navigator moves the current calendar; see navigatorChanged.
    connect(m_navigator, &DateNavigator::changed, this, &CalendarPane::navigatorChanged);
}

void CalendarPane::createSummaryPanel() {
    m_summaryPanel = new QFrame(this);
    m_summaryPanel->setObjectName(QStringLiteral("pnlPop"));
    m_summaryPanel->setFrameShape(QFrame::Panel);
    m_summaryPanel->setFrameShadow(QFrame::Raised);
    // The panel fills its own background, so the calendar cells beneath it do not show through.
    m_summaryPanel->setAutoFillBackground(true);
    // The summary lies over calendars: a click there is meant for the day under it.
    m_summaryPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(m_summaryPanel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    m_summaryDate = new ShadowLabel(QString(), m_summaryPanel);
    m_summaryDate->setObjectName(QStringLiteral("lblPopDate"));
    m_summaryWhen = new ShadowLabel(QString(), m_summaryPanel);
    m_summaryWhen->setObjectName(QStringLiteral("lblPopWhen"));
    for (ShadowLabel *label : {m_summaryDate, m_summaryWhen}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    m_summaryList = new QTreeWidget(m_summaryPanel);
    m_summaryList->setObjectName(QStringLiteral("lbPopup"));
    m_summaryList->setColumnCount(1);
    m_summaryList->setHeaderHidden(true);
    m_summaryList->setRootIsDecorated(false);
    m_summaryList->setFocusPolicy(Qt::NoFocus);
    m_summaryList->setSelectionMode(QAbstractItemView::NoSelection);
    m_summaryList->setIndentation(0);
    // Each line as wide as its texts; a scroll bar only when a line does not fit the panel.
    m_summaryList->header()->setStretchLastSection(false);
    // Together with the last section not stretching, the one column is sized to its widest line,
    // and a horizontal scroll bar appears only when that line is wider than the panel.
    m_summaryList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Tab stops every 12 dialog units.
    m_summaryList->setItemDelegate(new TabStopDelegate(
        [](const QFontMetrics &metrics) { return 3 * metrics.averageCharWidth(); }, m_summaryList));
    column->addWidget(m_summaryList, 1);
    // The panel stays hidden until hoverTick shows it.
    m_summaryPanel->hide();
}

void CalendarPane::createNavigationActions() {
    // Makes a menu action with its object name and shortcut and connects it to a member handler of
    // the pane.
    const auto command = [this](const QString &text, const char *name, const QKeySequence &keys,
                                void (CalendarPane::*handler)()) {
        QAction *action = newMenuAction(this, text, name, keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    m_nextTaskAction = command(tr("&Next Highlighted Task"), "nextTaskAction",
                               QKeySequence(QStringLiteral("Ctrl+N")), &CalendarPane::nextHighlightedDay);
    m_priorTaskAction = command(tr("&Prior Highlighted Task"), "priorTaskAction",
                                QKeySequence(QStringLiteral("Ctrl+P")), &CalendarPane::priorHighlightedDay);
    m_nextMonthAction = command(tr("Next &Month"), "nextMonthAction", QKeySequence(Qt::Key_PageDown),
                                &CalendarPane::nextMonth);
    m_priorMonthAction = command(tr("P&rior Month"), "priorMonthAction", QKeySequence(Qt::Key_PageUp),
                                 &CalendarPane::priorMonth);
    m_nextYearAction = command(tr("Next &Year"), "nextYearAction",
                               QKeySequence(Qt::ControlModifier | Qt::Key_PageDown), &CalendarPane::nextYear);
    m_priorYearAction = command(tr("Prior Y&ear"), "priorYearAction",
                                QKeySequence(Qt::ControlModifier | Qt::Key_PageUp), &CalendarPane::priorYear);
    m_todayAction = command(tr("&Today"), "todayAction", QKeySequence(Qt::ControlModifier | Qt::Key_Home),
                            &CalendarPane::goToToday);
}

void CalendarPane::addNavigationTo(QMenu *menu) const {
    menu->addActions({m_nextTaskAction, m_priorTaskAction});
    menu->addSeparator();
    menu->addActions({m_nextMonthAction, m_priorMonthAction});
    menu->addSeparator();
    menu->addActions({m_nextYearAction, m_priorYearAction});
    menu->addSeparator();
    menu->addAction(m_todayAction);
}

// Checks the key sequence exactly against each of the seven navigation shortcuts.
bool CalendarPane::isNavigationShortcut(const QKeySequence &keys) const {
    for (QAction *action : {m_nextTaskAction, m_priorTaskAction, m_nextMonthAction, m_priorMonthAction,
                            m_nextYearAction, m_priorYearAction, m_todayAction})
        if (action->shortcut() == keys)
            return true;
    return false;
}

// --- The current calendar and the day it hands over -------------------------------------------------

QDate CalendarPane::selectedDate() const {
    // Before startOnToday sets a current calendar, the answer is today's date.
    return m_current ? m_current->date() : now().date();
}

// Makes the second calendar current on today without announcing it. Blocked signals keep the
// navigator and the calendar from starting the date and month handlers. m_previous is set equal to
// m_current, so there is no earlier calendar.
void CalendarPane::startOnToday() {
    MonthCalendar *calendar = m_calendars[TodaysCalendar];
    {
        // The braces release each blocker right after its setDate.
        const QSignalBlocker quiet(m_navigator);
        m_navigator->setDate(now().date());
    }
    {
        const QSignalBlocker quiet(calendar);
        calendar->setDate(now().date());
    }
    setCalendarLook(calendar, true, true);
    m_current = calendar;
    m_previous = calendar;
    deriveOtherMonths();
}

void CalendarPane::showDay(const QDate &day) {
    // The announcement comes from the calendar's own dateChanged signal.
    if (m_current)
        m_current->setDate(day);
}

void CalendarPane::showDayOn(MonthCalendar *calendar, const QDate &day) {
    MonthCalendar *before = m_current;
    m_previous = m_current;
    m_current = calendar;
    // Setting the date a calendar already shows raises no change, so in that case the day is
    // announced by hand.
    const bool dateStays = calendar->date() == day;
    calendar->setDate(day);
    if (dateStays)
        currentDateChanged();
    for (MonthCalendar *each : m_calendars)
        setCalendarLook(each, each == calendar, true);
    // On the first call there may be no earlier current calendar.
    if (before)
        before->update();
    calendar->update();
}

void CalendarPane::stepDays(int days) {
    if (m_current)
        m_current->stepDays(days);
}

void CalendarPane::announceSelectedDay() {
    currentDateChanged();
}

// A non-current calendar is always lowered. A current one is raised only when raise is true;
// otherwise its bevel stays as it was. The selected cell uses Highlight on the current calendar
// and Button on the others.
void CalendarPane::setCalendarLook(MonthCalendar *calendar, bool current, bool raise) {
    // The palette's highlight, which stands out whatever the theme; the button highlight may not.
    calendar->setSelectedRole(current ? QPalette::Highlight : QPalette::Button);
    if (raise || !current)
        calendar->setBevel(current ? MonthCalendar::Bevel::Raised : MonthCalendar::Bevel::Lowered);
    calendar->setBevelWidth(2);
}

void CalendarPane::calendarClicked(MonthCalendar *clicked) {
    m_previous = m_current;
    m_current = clicked;
    for (MonthCalendar *calendar : m_calendars)
        if (calendar != clicked)
            setCalendarLook(calendar, false, false);
    setCalendarLook(clicked, true, false);
    // A click on the calendar that is already current changes nothing more. Any new day comes
    // through its dateChanged.
    if (m_previous == m_current)
        return;
    setCalendarLook(clicked, true, true);
    currentDateChanged();
}

void CalendarPane::currentDateChanged() {
    // A date change raised while one is being handled is dropped, which ends the loop between the
    // calendars and the navigator.
    if (m_inDateChange)
        return;
    FlagGuard guard(m_inDateChange);
    if (m_current) {
        m_previous = m_current;
        // The navigator follows the date without raising navigatorChanged.
        const QSignalBlocker quiet(m_navigator);
        m_navigator->setDate(m_current->date());
        emit selectedDayChanged(m_current->date());
    }
}

void CalendarPane::currentMonthChanged() {
    // Month changes are dropped while navigatorChanged, stepYears or goToToday hold
    // m_inMonthChange, because those derive the other months themselves.
    if (!m_current || m_inMonthChange)
        return;
    FlagGuard guard(m_inMonthChange);
    deriveOtherMonths();
    const QSignalBlocker quiet(m_navigator);
    m_navigator->setDate(m_current->date());
}

void CalendarPane::navigatorChanged() {
    if (m_inNavigatorChange)
        return;
    FlagGuard navigating(m_inNavigatorChange);
    // Both flags are held, so the monthChanged from setDate does not derive the months a second
    // time. The date change is not blocked, so the new day is still announced through
    // currentDateChanged.
    FlagGuard months(m_inMonthChange);
    if (m_current) {
        m_current->setDate(m_navigator->date());
        deriveOtherMonths();
    }
}

// The other calendars show the months around the current one.
void CalendarPane::deriveOtherMonths() {
    // While the months are being set, drawCell draws nothing of its own; repaint then draws all
    // four calendars at once.
    m_paintingEnabled = false;
    // When there is no current calendar, no dates change, but the calendars are still repainted.
    const auto current = std::find(m_calendars.begin(), m_calendars.end(), m_current);
    if (current != m_calendars.end()) {
        const int index = int(current - m_calendars.begin());
        // deriveMonths gives a date for every position from the current one's index and date. The
        // current position's entry is skipped, so its day stays as chosen.
        const std::array<QDate, 4> dates = deriveMonths(index, m_current->date());
        for (int i = 0; i < 4; ++i)
            if (i != index)
                m_calendars[i]->setDate(dates[i]);
    }
    m_paintingEnabled = true;
    // repaint draws at once rather than waiting like update, so no calendar is left drawn with its
    // old month.
    for (MonthCalendar *calendar : m_calendars)
        calendar->repaint();
}

// --- Day cells ----------------------------------------------------------------------------------------

void CalendarPane::repaintCalendars() {
    for (MonthCalendar *calendar : m_calendars)
        calendar->update();
}

void CalendarPane::setFirstDayOfWeek(Qt::DayOfWeek day) {
    for (MonthCalendar *calendar : m_calendars)
        calendar->setFirstDayOfWeek(day);
}

void CalendarPane::drawCell(MonthCalendar *calendar, QPainter *painter, const CalendarCell &cell,
                            bool *useDefaultDrawing) {
    // When painting is off, the cell is left to the calendar's default drawing. Otherwise
    // paintDayCell decides whether the default drawing is still needed, and the current calendar
    // is drawn as the one holding the selection.
    if (!m_paintingEnabled)
        return;
    *useDefaultDrawing = paintDayCell(*painter, cell, calendar == m_current, dayCellSource());
}

MonthCalendar::DayTexts CalendarPane::dayTexts(const MonthCalendar &calendar, const QDate &date) const {
    const TaskTable &store = m_context.store.gridStore();
    // Tasks are looked up by day number; the holiday name is empty on ordinary days.
    const int day = dayNumber(date);
    const QString holiday = m_context.holidayName(date);
    return {dayAccessibleName(calendar.locale().toString(date, QLocale::LongFormat), store, day, holiday,
                              m_context.rowFilter),
            daySummaryText(daySummaryLines(store, day, holiday, m_context.rowFilter))};
}

DayCellSource CalendarPane::calendarColours() const {
    const Options &options = m_context.options;
    DayCellSource source;
    // Plain cells use the palette's button and window text colours. The selection uses a highlight
    // chosen to stay readable.
    source.palette.plain = {palette().color(QPalette::Button), palette().color(QPalette::WindowText)};
    source.selection = {readableHighlight(palette()), palette().color(QPalette::HighlightedText)};
    const auto pair = [](ColorChoice colors) {
        return ColorPair{colorFromValue(colors.back), colorFromValue(colors.text)};
    };
    // The done, not-done and holiday colours are stored option values turned into colours. The
    // three switches decide which of them are used at all.
    source.palette.done = pair(options.doneColors);
    source.palette.notDone = pair(options.notDoneColors);
    source.palette.holiday = pair(options.holidayColors);
    source.options = {options.colorDone, options.colorNotDone, options.colorHolidays};
    return source;
}

DayCellSource CalendarPane::dayCellSource() const {
    DayCellSource source = calendarColours();
    source.store = &m_context.store.gridStore();
    // A day counts as a holiday when holidayName returns a non-empty name.
    source.isHoliday = [this](const QDate &date) { return !m_context.holidayName(date).isEmpty(); };
    source.filter = m_context.rowFilter;
    return source;
}

// --- Fitting the calendars -------------------------------------------------------------------------------

void CalendarPane::applyCalendarFont(const QFont &font) {
    for (MonthCalendar *calendar : m_calendars) {
        calendar->setFont(font);
        calendar->setSelectedFont(font);
        QFont label = font;
        label.setBold(true);
        // Labels are bold, with the same size as the cells.
        calendar->setLabelFont(label);
    }
    m_navigator->setFont(font);
    // Remembered so that fitCalendars can fall back to its point size.
    m_calendarFont = font;
    fitCalendars();
}

void CalendarPane::fitCalendars() {
    // The layout is computed from the pane's size and the navigator's height. It gives the four
    // rectangles, the display switches, whether the navigator fits, and an optional font size.
    const CalendarLayout layout = calendarLayout(width(), height(), m_navigator->height());
    m_navigator->setVisible(layout.navigatorVisible);
    // The navigator is docked at the bottom across the full width, even when it is hidden.
    m_navigator->setGeometry(0, height() - m_navigator->height(), width(), m_navigator->height());

    const MonthCalendar *first = m_calendars[0];
    QFont cellFont = first->font();
    // The layout's size wins. Next comes the applied font's point size, used only when it is
    // positive, since a font sized in pixels reports -1. Otherwise the first calendar's size
    // stays.
    if (layout.fontSize)
        cellFont.setPointSize(*layout.fontSize);
    else if (m_calendarFont.pointSize() > 0)
        cellFont.setPointSize(m_calendarFont.pointSize());
    QFont selectedFont = first->selectedFont();
    // The selected and label fonts keep their own attributes, such as bold, and take only the cell
    // size.
    selectedFont.setPointSize(cellFont.pointSize());
    QFont labelFont = first->labelFont();
    labelFont.setPointSize(cellFont.pointSize());

    for (int i = 0; i < 4; ++i) {
        MonthCalendar *calendar = m_calendars[i];
        calendar->setGeometry(layout.rects[i]);
        calendar->setShowWeekdays(layout.showWeekdays);
        calendar->setShowLabels(layout.showLabels);
        calendar->setCellBevels(layout.cellBevels);
        calendar->setRaisedLabels(layout.raisedLabels);
        calendar->setFont(cellFont);
        calendar->setSelectedFont(selectedFont);
        calendar->setLabelFont(labelFont);
    }
    // The pane grows with the cell font, so the day numbers keep to their cells (the two columns share a
    // pixel).
    setMinimumWidth(2 * first->minimumSizeHint().width() + 1);
}

// --- Navigation ----------------------------------------------------------------------------------------

HighlightQuery CalendarPane::highlightQuery() const {
    // Only the colour switches matter here: a day is highlighted for done or not-done tasks only
    // when its colouring is on.
    const DayCellSource colours = calendarColours();
    return {colours.options.colorDone, colours.options.colorNotDone, m_context.rowFilter};
}

void CalendarPane::nextHighlightedDay() {
    // The store finds the next highlighted day after the current date. setDate then announces it
    // through the usual date change.
    if (m_current)
        m_current->setDate(
            corvane::nextHighlightedDay(m_context.store.gridStore(), m_current->date(), highlightQuery()));
}

void CalendarPane::priorHighlightedDay() {
    if (m_current)
        m_current->setDate(
            corvane::priorHighlightedDay(m_context.store.gridStore(), m_current->date(), highlightQuery()));
}

void CalendarPane::nextMonth() {
    // The calendar's monthChanged makes currentMonthChanged derive the other months.
    if (m_current)
        m_current->stepMonths(1);
}

void CalendarPane::priorMonth() {
    if (m_current)
        m_current->stepMonths(-1);
}

void CalendarPane::nextYear() {
    stepYears(1);
}

void CalendarPane::priorYear() {
    stepYears(-1);
}

void CalendarPane::stepYears(int years) {
    if (!m_current)
        return;
    // The step's own signals are handled as usual. The guards then keep the date changes on the
    // other three calendars during the second derivation from announcing a day or deriving again.
    m_current->stepYears(years);
    FlagGuard months(m_inMonthChange);
    FlagGuard days(m_inDateChange);
    deriveOtherMonths();
}

void CalendarPane::goToToday() {
    MonthCalendar *todays = m_calendars[TodaysCalendar];
    m_previous = m_current;
    // Looks are set for every calendar before m_current moves; m_previous keeps the calendar
    // current before.
    for (MonthCalendar *calendar : m_calendars)
        setCalendarLook(calendar, calendar == todays, true);
    m_current = todays;
    // When the calendar already shows today it raises no date change; the day is announced all the same.
    if (todays->date() == now().date())
        currentDateChanged();
    // When the date differs, the calendar's own dateChanged announces it, since m_inDateChange is
    // not yet held.
    todays->setDate(now().date());
    // The guards keep the dates set on the other calendars from announcing or deriving again.
    FlagGuard months(m_inMonthChange);
    FlagGuard days(m_inDateChange);
    deriveOtherMonths();
}

// --- Hover summary -----------------------------------------------------------------------------------------

bool CalendarPane::hoverSummaryOn() const {
    // The option is read at each use, so changing it takes effect on the next mouse move.
    return m_context.options.hoverSummary;
}

void CalendarPane::mouseMovedOver(MonthCalendar *calendar, const QPoint &pos) {
    if (!hoverSummaryOn())
        return;
    // Only the four calendars are connected, so the index is always 0 to 3.
    const int index = int(std::find(m_calendars.begin(), m_calendars.end(), calendar) - m_calendars.begin());
    // The hover state says when a visible summary must go, for instance when the mouse moves off
    // its day.
    if (m_hover.mouseMoved(index, calendar->cellAt(pos), pos, m_summaryPanel->isVisible()))
        m_summaryPanel->hide();
}

void CalendarPane::hideSummary() {
    m_summaryPanel->hide();
    // Cancelling also drops any hover that was waiting, so no summary comes up later.
    m_hover.cancel();
}

void CalendarPane::hoverTick() {
    // Never over or behind a dialog: what it covers would stay on screen after it closes.
    if (QApplication::activeModalWidget()) {
        hideSummary();
        return;
    }
    // No summary while an alarm shows, until the hover state says it is due, or with the option
    // off.
    if (m_context.alarmShowing() || !m_hover.tick() || !hoverSummaryOn())
        return;
    // The summary is for the cell the hover state recorded on the calendar it recorded.
    showSummary(m_calendars[m_hover.calendar()]->dateOfCell(m_hover.cell()));
}

void CalendarPane::showSummary(const QDate &date) {
    // The panel is placed from the top two calendars' rectangles, on the side the hover state
    // chooses.
    m_summaryPanel->setGeometry(
        summaryPanelRect(m_calendars[0]->geometry(), m_calendars[1]->geometry(), m_hover.onRightColumn()));
    m_summaryPanel->show();
    // Raised so that it lies over the calendars it covers.
    m_summaryPanel->raise();
    const QDateTime midnight(date, QTime(0, 0));
    m_summaryDate->setText(formatDateTime(QStringLiteral("ddd ddddd"), midnight));
    m_summaryWhen->setText(relativeDate(midnight));
    const QString holiday = m_context.holidayName(date);
    // A holiday is shown in the holiday colours from the options; other days use the palette's
    // button and text colours.
    const ColorPair colours = holiday.isEmpty() ? ColorPair{palette().color(QPalette::Button),
                                                            palette().color(QPalette::WindowText)}
                                                : calendarColours().palette.holiday;
    QPalette listColours = m_summaryList->palette();
    listColours.setColor(QPalette::Base, colours.background);
    listColours.setColor(QPalette::Text, colours.text);
    m_summaryList->setPalette(listColours);
    // The list is rebuilt on each showing, with one line per summary line of the day.
    m_summaryList->clear();
    for (const QString &line :
         daySummaryLines(m_context.store.gridStore(), dayNumber(date), holiday, m_context.rowFilter))
        new QTreeWidgetItem(m_summaryList, {line});
}

} // namespace corvane
