/*
 * Moves a task row between the day list and the non-date list. cellsForDay first brings a row of
 * either list to the five cells of the day list (time, category, what, done, alarm).
 * moveBetweenLists then keeps all five for the day list, or only category, what and done for the
 * other, so both directions share one conversion.
 */
#include "calendar/taskmoves.h"

#include <QCoreApplication>

#include "store/dayview.h"

namespace corvane {

QString moveBetweenListsQuestion(TaskList from) {
    return from == TaskList::Day
               ? QCoreApplication::translate(
                     "TaskMoves", "Really move task between grids?  You will lose the Time and Alarm fields.")
               : QCoreApplication::translate("TaskMoves", "Really move task between grids?");
}

QStringList cellsForDay(const TaskTable &list, TaskList from, int row, const QString &timeNow) {
    if (from == TaskList::Day)
        return list.rowCells(row).mid(DayTime, DayAlarm + 1);
    return {timeNow, list.cell(NondayCategory, row), list.cell(NondayWhat, row), list.cell(NondayDone, row),
            QStringLiteral("No")};
}

void moveBetweenLists(TaskTable &source, TaskList from, int sourceRow, TaskTable &target, int targetRow,
                      const QString &timeNow) {
    const TaskList to = from == TaskList::Day ? TaskList::Nonday : TaskList::Day;
    const QStringList day = cellsForDay(source, from, sourceRow, timeNow);
    // Going to the non-date list, the day form's time and alarm are dropped and only category,
    // what and done are kept, in that order.
    const QStringList cells =
        to == TaskList::Day ? day : QStringList{day[DayCategory], day[DayWhat], day[DayDone]};
    // A target of two rows whose row 1 is no task takes the moved task in that row instead of
    // gaining a second, otherwise empty, row.
    const bool targetEmpty = target.rowCount() == 2 && !isTaskRow(target, to, 1);
    if (targetEmpty)
        targetRow = 1;
    else
        target.insertRows(targetRow, 1);
    target.setRowCells(targetRow, cells);
    // The same task in another list: it keeps its identity.
    target.setRowId(targetRow, source.rowId(sourceRow));
    // Removed last: the source row's cells and id have been read by now, and removing it first
    // would leave sourceRow pointing at another row.
    removeListRow(source, sourceRow);
}

} // namespace corvane
