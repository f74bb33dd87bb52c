#pragma once

#include "calendar/daycellpainter.h"
#include "calendar/hoversummary.h"
#include "calendar/monthcalendar.h"
#include "calendar/navigation.h"
#include "store/routines.h"

#include <QDate>
#include <QFont>
#include <QWidget>

#include <array>
#include <functional>

class QAction;
class QFrame;
class QKeySequence;
class QMenu;
class QTreeWidget;

namespace corvane {

class DateNavigator;
class ShadowLabel;
class TaskStore;
struct Options;

// What the calendars read from the rest of the program. The references outlive the pane.
struct CalendarPaneContext {
    const TaskStore &store;
    // The options in effect, replaced whole as the options window announces a change.
    const Options &options;
    // Which tasks the calendars colour and summarise.
    const RowFilter &rowFilter;
    std::function<QString(const QDate &)> holidayName;
    // While an alarm covers the window, no summary comes up.
    std::function<bool()> alarmShowing;
};

// The four month calendars, the date navigator below them and the hover summary over them. One calendar is
// current: its date is the selected day of the whole program, announced by selectedDayChanged(). The
// Navigate menu's commands belong here.
class CalendarPane : public QWidget {
    Q_OBJECT
public:
    CalendarPane(const CalendarPaneContext &context, QWidget *parent);

    const std::array<MonthCalendar *, 4> &calendars() const { return m_calendars; }
    // The calendar whose date is the selected day; none until the first showing.
    MonthCalendar *currentCalendar() const { return m_current; }
    MonthCalendar *previousCalendar() const { return m_previous; }
    // The current calendar's date; today while no calendar is current.
    QDate selectedDate() const;

    // The first showing: the second calendar current on today, the other months around it.
    void startOnToday();
    // The command "Today": the second calendar current on today again.
    void goToToday();
    // Shows `day` on the current calendar.
    void showDay(const QDate &day);
    // Makes `calendar` current on `day`; the day is announced even when the calendar already had it.
    void showDayOn(MonthCalendar *calendar, const QDate &day);
    // Moves the selected day by `days` (the arrow keys).
    void stepDays(int days);
    // Tells the selected day again, so what shows it is read anew (the filter or the options changed).
    void announceSelectedDay();

    // The Navigate menu's commands, with their separators, and whether a key is one of their shortcuts.
    void addNavigationTo(QMenu *menu) const;
    bool isNavigationShortcut(const QKeySequence &keys) const;
    // Repaints the day cells, which follow the tasks, the holidays, the filter and the colour options.
    void repaintCalendars();
    void setFirstDayOfWeek(Qt::DayOfWeek day);
    // The calendar font of the options; its size applies while the calendars are large enough.
    void applyCalendarFont(const QFont &font);
    // Fits the calendars and the navigator into the pane: smaller fonts and fewer details as it shrinks.
    void fitCalendars();

    // What the day cells are coloured from: the options' colours, the store, holidays and the filter.
    DayCellSource dayCellSource() const;
    // The options' colour choices.
    DayCellSource calendarColours() const;
    // The options' "Display a popup summary of events".
    bool hoverSummaryOn() const;
    // One tick of the hover trigger: the summary comes up once the mouse has rested on a day.
    void hoverTick();
    // The mouse went where the summary does not belong, or a key was pressed.
    void hideSummary();

signals:
    // The selected day changed, or was announced again.
    void selectedDayChanged(const QDate &day);
    void dayDoubleClicked();

private:
    void createCalendars();
    void createSummaryPanel();
    void createNavigationActions();
    void setCalendarLook(MonthCalendar *calendar, bool current, bool raise);
    void deriveOtherMonths();
    void stepYears(int years);
    HighlightQuery highlightQuery() const;
    MonthCalendar::DayTexts dayTexts(const MonthCalendar &calendar, const QDate &date) const;
    void showSummary(const QDate &date);

    void calendarClicked(MonthCalendar *clicked);
    void currentDateChanged();
    void currentMonthChanged();
    void navigatorChanged();
    void drawCell(MonthCalendar *calendar, QPainter *painter, const CalendarCell &cell,
                  bool *useDefaultDrawing);
    void mouseMovedOver(MonthCalendar *calendar, const QPoint &pos);
    void nextHighlightedDay();
    void priorHighlightedDay();
    void nextMonth();
    void priorMonth();
    void nextYear();
    void priorYear();

    CalendarPaneContext m_context;
    std::array<MonthCalendar *, 4> m_calendars{};
    DateNavigator *m_navigator;
    MonthCalendar *m_current = nullptr;
    MonthCalendar *m_previous = nullptr;
    QFont m_calendarFont;

    // The hover summary: the day, how far it is from today, and the day's lines.
    QFrame *m_summaryPanel;
    ShadowLabel *m_summaryDate;
    ShadowLabel *m_summaryWhen;
    QTreeWidget *m_summaryList;
    HoverTracker m_hover;

    // Guards against the calendars' and the navigator's events re-entering their handlers as dates are set.
    bool m_inDateChange = false;
    bool m_inMonthChange = false;
    bool m_inNavigatorChange = false;
    // Off while the months are re-derived, so the calendars paint once at the end.
    bool m_paintingEnabled = true;

    QAction *m_nextTaskAction;
    QAction *m_priorTaskAction;
    QAction *m_nextMonthAction;
    QAction *m_priorMonthAction;
    QAction *m_nextYearAction;
    QAction *m_priorYearAction;
    QAction *m_todayAction;
};

} // namespace corvane
