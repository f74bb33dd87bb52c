/*
 * Describes one of a month calendar's 42 day cells to assistive technology. The calendar is held
 * by QPointer, so once it is destroyed isValid turns false and the other methods return empty
 * values. The index here counts from 0 while the calendar numbers its cells from 1, hence the +1
 * where it is asked.
 */
#include "calendar/daycellaccessible.h"

#include <QCoreApplication>

#include "calendar/monthcalendar.h"
#include "calendar/monthcalendaraccessible.h"
#include "store/clock.h"

namespace corvane {

DayCellAccessible::DayCellAccessible(MonthCalendar *calendar, int index)
    : m_calendar(calendar), m_index(index) {}

QDate DayCellAccessible::date() const {
    // Index 0 is the calendar's cell 1.
    return m_calendar ? m_calendar->dateOfCell(m_index + 1) : QDate();
}

QWindow *DayCellAccessible::window() const {
    return m_calendar ? m_calendar->window()->windowHandle() : nullptr;
}

void *DayCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    return nullptr;
}

QAccessibleInterface *DayCellAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_calendar.data());
}

QString DayCellAccessible::text(QAccessible::Text t) const {
    if (!m_calendar)
        return {};
    const QDate day = date();
    const MonthCalendar::DayTexts texts = m_calendar->dayTexts(day);
    switch (t) {
    case QAccessible::Name:
        // The cell holding today's date is named with a "Today, " prefix before the calendar's own
        // name for the day.
        return day == now().date() ? QCoreApplication::translate("DayCell", "Today, ") + texts.name
                                   : texts.name;
    case QAccessible::Description:
        return texts.description;
    default:
        return {};
    }
}

QRect DayCellAccessible::rect() const {
    if (!m_calendar)
        return {};
    const QRect cell = m_calendar->cellRect(m_index + 1);
    // cellRect is in the calendar's coordinates; only its top left corner is mapped to the screen.
    return QRect(m_calendar->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::State DayCellAccessible::state() const {
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    // A cell counts as focused only when it is the selected one and the calendar has keyboard
    // focus.
    state.focused = state.selected && m_calendar && m_calendar->hasFocus();
    state.invisible = !m_calendar || !m_calendar->isVisible();
    return state;
}

bool DayCellAccessible::isSelected() const {
    return m_calendar && date() == m_calendar->date();
}

int DayCellAccessible::columnIndex() const {
    // The index runs row by row: index = row * Columns + column.
    return m_index % MonthCalendarAccessible::Columns;
}

int DayCellAccessible::rowIndex() const {
    return m_index / MonthCalendarAccessible::Columns;
}

} // namespace corvane
