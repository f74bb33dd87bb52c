/*
 * Lets tasks be dragged by row within the day list or the non-date list, between the two, and onto
 * a day of the month calendars. acceptDrops connects each widget's drag-over and drop signals.
 * Drag-over accepts only data naming one of the two lists, and on a list only a row above 0. A
 * drop goes to dropOnList or dropOnCalendar, which find the source list through draggedList and
 * open a "Move task" TaskStep on the store. A task leaving its list is first confirmed and looked
 * up again by confirmedMove. Afterwards the day list is handed back through the Window callbacks,
 * and the non-date list is committed to the store.
 */
#include "app/dragdrop.h"

#include "app/windowcontext.h"
#include "calendar/monthcalendar.h"
#include "calendar/taskmoves.h"
#include "editing/namedtask.h"
#include "settings/options.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/taskstore.h"
#include "widgets/prompter.h"
#include "widgets/taskgrid.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

// The current time as formatDateTime gives it for the "t" format, handed to the moves.
QString timeNow() {
    return formatDateTime(QStringLiteral("t"), now());
}

// Asks before the source list's current task moves, when the options want it, and finds that task again
// afterwards: a sync or another program may have changed the list while the question was open. Gives its
// row then, or 0 when the answer was No or the task was changed or removed meanwhile (which is said).
int confirmedMove(const Options &options, const TaskGrid &source, TaskList from, const QString &question) {
    // Taken before the question, so the task can be found again by what it holds once the modal
    // prompt has closed.
    const NamedTask named(source.table(), source.row());
    if (options.confirmDrag && !prompter().confirm(question))
        return 0;
    // rowIn gives 0 when the task is no longer in the table; 0 is never a dropped task's row,
    // since drops on row 0 are refused.
    const int row = named.rowIn(source.table());
    if (row == 0)
        prompter().information(
            changedMeanwhileText(named.cell(whatColumn(from)),
                                 QCoreApplication::translate("corvane::DragDrop", "it was not moved.")));
    // This may differ from source.row() when rows shifted while the question was open.
    return row;
}

} // namespace

// Parented to the context's window and deleted with it; the context and options are held by
// reference and must outlive this object.
DragDrop::DragDrop(const WindowContext &context, const Options &options, Window window)
    : QObject(context.window), m_context(context), m_options(options), m_window(std::move(window)) {}

void DragDrop::acceptDrops(const QList<MonthCalendar *> &calendars) {
    for (TaskGrid *list : {m_context.dayList, m_context.nondayList}) {
        list->setRowDragEnabled(true);
        // Row 0 is refused here, as dropOnList refuses it too.
        connect(list, &TaskGrid::rowDragOver, this, [this](const QMimeData *data, int row, bool *accept) {
            *accept = row > 0 && draggedList(data);
        });
        connect(list, &TaskGrid::rowDropped, this,
                [this, list](const QMimeData *data, int row) { dropOnList(list, data, row); });
    }
    for (MonthCalendar *calendar : calendars) {
        calendar->setAcceptDrops(true);
        connect(calendar, &MonthCalendar::dragOver, this,
                [this](const QMimeData *data, bool *accept) { *accept = draggedList(data) != nullptr; });
        connect(calendar, &MonthCalendar::dropped, this, [this, calendar](const QMimeData *data, int cellId) {
            dropOnCalendar(calendar, data, cellId);
        });
    }
}

TaskGrid *DragDrop::draggedList(const QMimeData *data) const {
    const QString name = TaskGrid::draggedListName(data);
    for (TaskGrid *list : {m_context.dayList, m_context.nondayList})
        if (!name.isEmpty() && list->objectName() == name)
            return list;
    return nullptr;
}

void DragDrop::dropOnList(TaskGrid *target, const QMimeData *data, int row) {
    TaskGrid *source = draggedList(data);
    // Only rows 1 to rowCount − 1 of the target are valid drop rows.
    if (!source || row < 1 || row >= target->table().rowCount())
        return;
    TaskGrid *dayList = m_context.dayList;
    TaskStep step(*m_context.store, tr("Move task"));
    if (source == target) {
        if (row != source->row()) {
            // The current row follows the moved task to its new place.
            source->table().moveRow(source->row(), row);
            source->setRow(row);
        }
    } else {
        // draggedList returns only the two lists, so anything but the day list is the non-date
        // list.
        const TaskList from = source == dayList ? TaskList::Day : TaskList::Nonday;
        if (!isTaskRow(source->table(), from, source->row()))
            return;
        const int sourceRow = confirmedMove(m_options, *source, from, moveBetweenListsQuestion(from));
        if (sourceRow == 0)
            return;
        moveBetweenLists(source->table(), from, sourceRow, target->table(),
                         std::min(row, target->table().rowCount() - 1), timeNow());
    }
    // A task moving between the lists is written to the day first, so it is never in neither.
    if (source == dayList || target == dayList)
        m_window.writeDayList(dayNumber(m_context.selectedDay()));
    if (source == m_context.nondayList || target == m_context.nondayList)
        m_context.store->commitNonday();
}

// Moves the source list's current task to the dropped day: the task's cells are taken, its row is
// removed, and it is stored again under the new day.
void DragDrop::dropOnCalendar(MonthCalendar *target, const QMimeData *data, int cellId) {
    TaskGrid *source = draggedList(data);
    // A cell that maps to no date gives an invalid date, and the drop is ignored.
    const QDate day = target->dateOfCell(cellId);
    if (!source || !day.isValid())
        return;
    TaskGrid *dayList = m_context.dayList;
    const TaskList from = source == dayList ? TaskList::Day : TaskList::Nonday;
    if (!isTaskRow(source->table(), from, source->row()))
        return;
    const int row = confirmedMove(m_options, *source, from, tr("Really move task?"));
    if (row == 0)
        return;
    // removeCurrentRow removes the current row, so it is pointed at the task's row as found after
    // the question.
    source->setRow(row);
    m_calendarDropSource = source;
    // Taken before the removal, so the day list is written back for the day it was showing.
    const QDate before = m_context.selectedDay();
    // Read before the removal, which takes the row away.
    const QStringList cells = cellsForDay(source->table(), from, row, timeNow());
    const QString id = source->table().rowId(row);
    TaskStep step(*m_context.store, tr("Move task"));
    // Write-back is asked only when the task leaves the day list.
    m_window.removeCurrentRow(source, source == dayList, before);
    // The new entry is the store key of the drop day with 100, then the task's cells, then its id.
    m_context.store->insertTasks({QStringList{storeKey(dayNumber(day), 100)} + cells << id});
    m_window.showDropDay(target, day);
}

} // namespace corvane
