/*
 * Shows a MonthCalendar to assistive technology as a 6x7 table whose day cells are
 * DayCellAccessible objects. child() makes each one when first asked, registers it with Qt, and
 * keeps the id in m_cells; the destructor deletes those made. Table index i is calendar cell i + 1
 * throughout: childAt, cellAt and selectedCells all convert that way. When no accessible name is
 * set, the table takes the month and year as its name. The date's cell is reported as the one
 * selected cell.
 */
#include "calendar/monthcalendaraccessible.h"

#include "calendar/daycellaccessible.h"
#include "calendar/monthcalendar.h"
#include "widgets/accessiblefactory.h"

namespace corvane {

MonthCalendarAccessible::MonthCalendarAccessible(MonthCalendar *calendar)
    : QAccessibleWidget(calendar, QAccessible::Table) {}

MonthCalendarAccessible::~MonthCalendarAccessible() {
    // A zero id marks a cell that was never made.
    for (const QAccessible::Id id : m_cells)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

MonthCalendar *MonthCalendarAccessible::calendar() const {
    return static_cast<MonthCalendar *>(widget());
}

void *MonthCalendarAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString MonthCalendarAccessible::text(QAccessible::Text t) const {
    // Only the Name text is replaced, and only while the widget has no accessible name.
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    const QDate date = calendar()->date();
    return calendar()->locale().monthName(date.month()) + QLatin1Char(' ') + QString::number(date.year());
}

int MonthCalendarAccessible::childCount() const {
    return Rows * Columns;
}

QAccessibleInterface *MonthCalendarAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // A reference, so a newly made id is stored in the array.
    QAccessible::Id &id = m_cells[size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new DayCellAccessible(calendar(), index));
    return QAccessible::accessibleInterface(id);
}

int MonthCalendarAccessible::indexOfChild(const QAccessibleInterface *child) const {
    for (int index = 0; index < childCount(); ++index)
        if (m_cells[size_t(index)] && QAccessible::accessibleInterface(m_cells[size_t(index)]) == child)
            return index;
    return -1;
}

QAccessibleInterface *MonthCalendarAccessible::childAt(int x, int y) const {
    // The coordinates arrive global, so they are mapped into the widget first.
    const int cell = calendar()->cellAt(calendar()->mapFromGlobal(QPoint(x, y)));
    return cell > 0 ? child(cell - 1) : nullptr;
}

QAccessibleInterface *MonthCalendarAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= Rows || column < 0 || column >= Columns)
        return nullptr;
    return child(row * Columns + column);
}

QList<QAccessibleInterface *> MonthCalendarAccessible::selectedCells() const {
    const QDate first = calendar()->dateOfCell(1);
    // Cell 1 is the first shown day, so its day count to the date is the zero-based index.
    return {child(int(first.daysTo(calendar()->date())))};
}

QString MonthCalendarAccessible::columnDescription(int column) const {
    const QDate first = calendar()->dateOfCell(1);
    // Column 0 is the calendar's first day of the week.
    return calendar()->locale().dayName(first.addDays(column).dayOfWeek());
}

void MonthCalendarAccessible::install() {
    installAccessibleFactory<MonthCalendar, MonthCalendarAccessible>();
}

} // namespace corvane
