// MainWindow: tasks dragged within a list, between the two lists and onto a day of the calendars.
#include "app/mainwindow.h"

#include "calendar/taskmoves.h"
#include "editing/namedtask.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "widgets/prompter.h"
#include "widgets/taskgrid.h"

#include <algorithm>

namespace corvane {

namespace {

QString timeNow() {
    return formatDateTime(QStringLiteral("t"), now());
}

// Asks before the source list's current task moves, when the options want it, and finds that task again
// afterwards: a sync or another program may have changed the list while the question was open. Gives its
// row then, or 0 when the answer was No or the task was changed or removed meanwhile (which is said).
int confirmedMove(const Options &options, const TaskGrid &source, TaskList from, const QString &question) {
    const NamedTask named(source.table(), source.row());
    if (options.confirmDrag && !prompter().confirm(question))
        return 0;
    const int row = named.rowIn(source.table());
    if (row == 0)
        prompter().information(
            changedMeanwhileText(named.cell(whatColumn(from)), QStringLiteral("it was not moved.")));
    return row;
}

} // namespace

void MainWindow::connectDragDrop() {
    for (TaskGrid *list : {gridDay, gridNonday}) {
        list->setRowDragEnabled(true);
        connect(list, &TaskGrid::rowDragOver, this,
                [this, list](const QMimeData *data, int row, bool *accept) {
                    gridDayDragOver(list, data, row, accept);
                });
        connect(list, &TaskGrid::rowDropped, this,
                [this, list](const QMimeData *data, int row) { gridDayDragDrop(list, data, row); });
    }
    for (MonthCalendar *calendar : calendars()) {
        calendar->setAcceptDrops(true);
        connect(calendar, &MonthCalendar::dragOver, this, &MainWindow::cal1DragOver);
        connect(calendar, &MonthCalendar::dropped, this, [this, calendar](const QMimeData *data, int cellId) {
            cal1DragDrop(calendar, data, cellId);
        });
    }
}

TaskGrid *MainWindow::draggedList(const QMimeData *data) const {
    const QString name = TaskGrid::draggedListName(data);
    for (TaskGrid *list : {gridDay, gridNonday})
        if (!name.isEmpty() && list->objectName() == name)
            return list;
    return nullptr;
}

void MainWindow::gridDayDragOver(TaskGrid *, const QMimeData *data, int row, bool *accept) {
    *accept = row > 0 && draggedList(data);
}

void MainWindow::gridDayDragDrop(TaskGrid *target, const QMimeData *data, int row) {
    TaskGrid *source = draggedList(data);
    if (!source || row < 1 || row >= target->table().rowCount())
        return;
    TaskStep step(taskStore, QStringLiteral("Move task"));
    if (source == target) {
        if (row != source->row()) {
            source->table().moveRow(source->row(), row);
            source->setRow(row);
        }
    } else {
        const TaskList from = source == gridDay ? TaskList::Day : TaskList::Nonday;
        if (!isTaskRow(source->table(), from, source->row()))
            return;
        const int sourceRow = confirmedMove(m_options, *source, from, moveBetweenListsQuestion(from));
        if (sourceRow == 0)
            return;
        moveBetweenLists(source->table(), from, sourceRow, target->table(),
                         std::min(row, target->table().rowCount() - 1), timeNow());
    }
    // A task moving between the lists is written to the day first, so it is never in neither.
    if (source == gridDay || target == gridDay)
        writeToStore(dayNumber(selectedDate().date()));
    if (source == gridNonday || target == gridNonday)
        taskStore.commitNonday();
}

void MainWindow::cal1DragOver(const QMimeData *data, bool *accept) {
    *accept = draggedList(data) != nullptr;
}

void MainWindow::cal1DragDrop(MonthCalendar *target, const QMimeData *data, int cellId) {
    TaskGrid *source = draggedList(data);
    const QDate day = target->dateOfCell(cellId);
    if (!source || !currentCalendar || !day.isValid())
        return;
    const TaskList from = source == gridDay ? TaskList::Day : TaskList::Nonday;
    if (!isTaskRow(source->table(), from, source->row()))
        return;
    const int row = confirmedMove(m_options, *source, from, QStringLiteral("Really move task?"));
    if (row == 0)
        return;
    source->setRow(row);
    MonthCalendar *before = currentCalendar;
    previousCalendar = currentCalendar;
    currentCalendar = target;
    dragSourceList = source;
    const QStringList cells = cellsForDay(source->table(), from, row, timeNow());
    const QString id = source->table().rowId(row);
    TaskStep step(taskStore, QStringLiteral("Move task"));
    deleteEntry(source, source == gridDay, QDateTime(before->date(), QTime(0, 0)));
    taskStore.insertTasks({QStringList{storeKey(dayNumber(day), 100)} + cells << id});
    // The day list must show the target day even when the calendar already had that date.
    const bool dateStays = target->date() == day;
    target->setDate(day);
    if (dateStays)
        cal1DateChange();
    for (MonthCalendar *calendar : calendars())
        setCalendarLook(calendar, calendar == target, true);
    before->update();
    target->update();
}

} // namespace corvane
