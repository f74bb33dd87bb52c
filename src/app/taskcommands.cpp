// The task commands: add, edit, complete and delete, on either list.
#include "app/taskcommands.h"

#include "alarms/alarmcheck.h"
#include "app/program.h"
#include "app/windowactions.h"
#include "app/windowcontext.h"
#include "editing/completedtaskswindow.h"
#include "editing/namedtask.h"
#include "editing/taskeditor.h"
#include "settings/options.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/routines.h"
#include "store/taskstore.h"
#include "widgets/editorwidgets.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTimeEdit>

namespace corvane {

namespace {

// Gathers what the editor reads when it opens: the day the window has selected, the options'
// default category, the day title, the store's grid store, and the callback the editor calls after
// Repeat.
TaskEditor::Context editorContext(TaskStore &store, const Options &options, const WindowContext &context) {
    // After Repeat put its copies into the store, the editor's step is that of the copies.
    const auto storeRepeats = [&store] {
        // Renames the store's open step, then sorts the grid store so the new copies sit in order.
        store.nameStep(TaskCommands::tr("Repeat task"));
        store.SortGridStore();
    };
    return {context.selectedDay(), options.defaultCategory, context.dayTitle, &store.gridStore(),
            storeRepeats};
}

void addToHistory(const TaskEditor &editor) {
    // Only a task the editor marked as completed goes to the Completed Tasks grid, and only when
    // that window exists.
    if (editor.isCompleted() && forms().completedTasks)
        forms().completedTasks->AddToCompleteGrid(editor.completion());
}

} // namespace

// The actions of both lists are made in the initializer list; connectActions reads m_day and
// m_nonday, so it has to run after they are set.
TaskCommands::TaskCommands(const WindowContext &context, const Options &options)
    : QObject(context.window), m_context(context), m_store(*context.store), m_options(options),
      m_day(createActions(TaskList::Day)), m_nonday(createActions(TaskList::Nonday)) {
    // Tests find these commands by their object names.
    m_toggleAlarm = newToolAction(this, tr("Toggle alarm (yes/no)"), "toggleAlarmAction",
                                  QStringLiteral("appointment-soon"), QStringLiteral("alarm"));
    // In the day list's menu too, where the keyboard reaches it; its hint stays the tool tip.
    m_toggleAlarm->setText(tr("&Toggle alarm (yes/no)"));
    connect(m_toggleAlarm, &QAction::triggered, this, &TaskCommands::toggleAlarm);
    connectActions(TaskList::Day);
    connectActions(TaskList::Nonday);
    // A double-click asks for edit mode and passes which list was clicked; editOrComplete still
    // decides the list from the focus through editTarget.
    connect(m_context.dayList, &TaskGrid::rowDoubleClicked, this, [this] { editOrComplete(true, true); });
    connect(m_context.nondayList, &TaskGrid::rowDoubleClicked, this, [this] { editOrComplete(false, true); });
}

// Eight actions per list, whose object names differ only by the day or nonday prefix, for example
// dayAddButton and nondayAddButton.
TaskCommands::ListActions TaskCommands::createActions(TaskList list) {
    const bool day = list == TaskList::Day;
    const auto tool = [this](const QString &hint, const char *name, const char *theme, const char *own) {
        return newToolAction(this, hint, name, QLatin1String(theme), QLatin1String(own));
    };
    ListActions actions;
    actions.add = tool(tr("Add new"), day ? "dayAddButton" : "nondayAddButton", "list-add", "add");
    actions.edit =
        tool(tr("Edit task"), day ? "dayEditButton" : "nondayEditButton", "document-properties", "edit");
    actions.remove =
        tool(tr("Delete"), day ? "dayDeleteButton" : "nondayDeleteButton", "edit-delete", "delete");
    actions.complete = tool(tr("Mark as completed"), day ? "dayCompleteButton" : "nondayCompleteButton",
                            "object-select", "done");
    actions.menuAdd = newMenuAction(this, tr("&Add"), day ? "dayAddAction" : "nondayAddAction");
    actions.menuEdit = newMenuAction(this, tr("&Edit"), day ? "dayEditAction" : "nondayEditAction");
    actions.menuRemove = newMenuAction(this, tr("&Delete"), day ? "dayDeleteAction" : "nondayDeleteAction");
    actions.menuComplete =
        newMenuAction(this, tr("&Mark as completed"), day ? "dayCompleteAction" : "nondayCompleteAction");
    return actions;
}

// The tool and menu actions for add, delete and complete do the same thing. The tool Edit goes
// through edit(), which focuses the list first; the menu Edit calls editOrComplete directly.
void TaskCommands::connectActions(TaskList list) {
    const ListActions &actions = this->actions(list);
    const bool day = list == TaskList::Day;
    connect(actions.add, &QAction::triggered, this, [this, list] { add(list); });
    connect(actions.menuAdd, &QAction::triggered, this, [this, list] { add(list); });
    connect(actions.edit, &QAction::triggered, this, [this, list] { edit(list); });
    // The day list's pop-up chooses it even while the window has no focus to tell.
    connect(actions.menuEdit, &QAction::triggered, this, [this, day] { editOrComplete(day, true); });
    connect(actions.remove, &QAction::triggered, this, [this, list] { remove(list); });
    connect(actions.menuRemove, &QAction::triggered, this, [this, list] { remove(list); });
    for (QAction *action : {actions.complete, actions.menuComplete})
        connect(action, &QAction::triggered, this, [this, list] { complete(list); });
}

const TaskCommands::ListActions &TaskCommands::actions(TaskList list) const {
    return list == TaskList::Day ? m_day : m_nonday;
}

// Any list other than Day maps to the non-date list.
TaskGrid *TaskCommands::listOf(TaskList list) const {
    return list == TaskList::Day ? m_context.dayList : m_context.nondayList;
}

void TaskCommands::toggleAlarm() {
    const NamedTask named(m_context.dayList->table(), m_context.dayList->row());
    // A day row with an empty time cell is left as it is, and no step is opened for it.
    if (named.cell(DayTime).isEmpty())
        return;
    // The step is held for the rest of the method, so the change below is made inside it.
    TaskStep step(m_store, tr("Toggle alarm"));
    changeList(TaskList::Day, [&named](TaskTable &day) {
        // The row is looked up again in the copy by the task's identity, not taken from the grid.
        const int row = named.rowIn(day);
        day.setCell(DayAlarm, row, toggledAlarm(day.cell(DayAlarm, row)));
    });
}

void TaskCommands::changeList(TaskList list, const std::function<void(TaskTable &tasks)> &change) {
    if (list == TaskList::Day) {
        TaskTable day = m_context.shownDay();
        change(day);
        // The copy alone changes nothing: the day is stored back through the context only after
        // the change is made.
        m_context.storeDay(day);
    } else {
        change(m_store.nonday());
        m_store.commitNonday();
    }
}

void TaskCommands::addToList(TaskList list, const TaskFields &task) {
    changeList(list, [list, &task](TaskTable &table) {
        writeTask(table, list, freeRow(table, emptyRowTest(list)), task);
        // Sorting after the write moves the new task from its free row to its place in the list.
        table.sort();
    });
}

// While the editor was open a sync may have changed the list: the task is found again by its identity,
// and one changed or removed meanwhile is neither overwritten nor replaced by the task that took its row.
void TaskCommands::storeEdited(TaskList list, const NamedTask &named, const TaskEditor &editor) {
    const TaskFields task = editor.task();
    // A day task counts as moved when the editor's date differs from the selected day, for example
    // a task of the 3rd given the 5th. A non-date task never moves.
    const bool moved = list == TaskList::Day && editor.taskDate != m_context.selectedDay();
    // rowIn gives 0 for a task no longer found in the list.
    if (named.rowIn(listOf(list)->table()) == 0) {
        const QString what = named.cell(whatColumn(list));
        // A completion of a task that is gone is dropped, with no history entry. An edit is saved
        // as a new task instead, on its new day when it was moved.
        if (editor.isCompleted())
            return prompter().information(changedMeanwhileText(what, tr("it was not marked as completed.")));
        prompter().information(changedMeanwhileText(what, tr("your edit is kept as a task of its own.")));
        if (moved)
            m_store.insertTasks({storeRow(dayNumber(editor.taskDate), task)});
        else
            addToList(list, task);
        return;
    }
    // The history entry is made only here, once the task has been found.
    addToHistory(editor);
    changeList(list, [&](TaskTable &table) {
        // A moved task leaves this day's table and goes to the store under the day number of its
        // new date.
        if (moved)
            removeListRow(table, named.rowIn(table));
        else
            writeTask(table, list, named.rowIn(table), task);
    });
    // Moved to another day: the same task, so it keeps its identity.
    if (moved)
        m_store.insertTasks({storeRow(dayNumber(editor.taskDate), task) << named.id()});
}

void TaskCommands::add(TaskList list) {
    const QDate day = m_context.selectedDay();
    TaskEditor editor(editorContext(m_store, m_options, m_context), m_context.window);
    if (list == TaskList::Day) {
        editor.originText = dayOrigin(day);
        editor.lblTitle->setText(editorTitle(day));
        // A task added to a past day gets a red title with PAST in front.
        if (isPastDay(day)) {
            editor.lblTitle->setText(tr("PAST ") + editorTitle(day));
            editor.lblTitle->setReadableTextColor(Qt::red);
        }
    } else {
        editor.originText = QStringLiteral("Non-date task");
        editor.lblTitle->setText(tr("Non Date Oriented Task"));
        editor.hideTimeControls();
    }
    // Typing the notes enables them.
    for (QPushButton *button : {editor.btComplete, editor.btRepeat, editor.btOK})
        button->setEnabled(false);
    // The step opens before runModal, so the Repeat callback, which renames the current step, acts
    // on this one.
    TaskStep step(m_store, tr("Add task"));
    if (runModal(editor) == QDialog::Accepted) {
        addToHistory(editor);
        addToList(list, editor.task());
    }
    // Focus returns to the list whether the editor was accepted or cancelled.
    listOf(list)->setFocus();
}

void TaskCommands::edit(TaskList list) {
    // The list is focused first so that editOrComplete, which goes by the focus, picks this list.
    listOf(list)->setFocus();
    editOrComplete(list == TaskList::Day, true);
}

void TaskCommands::complete(TaskList list) {
    listOf(list)->setFocus();
    editOrComplete(list == TaskList::Day, false);
}

// With edit false the editor opens in complete mode. editRefusal is asked with the opposite flag,
// and any refusal it gives is shown as an error before the editor opens.
void TaskCommands::editOrComplete(bool fromDayList, bool edit) {
    const TaskList list =
        editTarget(m_context.nondayList->hasFocus(), m_context.dayList->hasFocus(), fromDayList);
    TaskGrid *grid = listOf(list);
    TaskTable &table = grid->table();
    const int row = grid->row();
    const QString refusal = editRefusal(table, list, row, !edit);
    if (!refusal.isEmpty()) {
        prompter().error(refusal);
        return;
    }
    const QDate day = m_context.selectedDay();
    const TaskFields old = readTask(table, list, row);
    // The task is named before the editor opens, so storeEdited can find it again after a sync
    // moved the rows.
    const NamedTask named(table, row);
    TaskEditor editor(editorContext(m_store, m_options, m_context), m_context.window);
    editor.setWindowTitle(editCaption(old.what));
    editor.isExisting = true;
    if (list == TaskList::Day) {
        editor.originText = dayOrigin(day);
        editor.lblTitle->setText(editorTitle(day));
        editor.dtTime->setTime(dateTimeOfValue(readTime(old.time)).time());
        editor.cbAlarm->setChecked(old.alarm);
    } else {
        editor.originText = QStringLiteral("Non date task");
        editor.hideTimeControls();
    }
    setLimitedEditText(*editor.cbCategory, old.category, TaskEditor::categoryLimit);
    editor.cbDone->setChecked(old.done);
    // A task that is already done shows no time controls, on either list.
    if (old.done)
        editor.hideTimeControls();
    setMemoText(*editor.memMain, old.what);
    editor.completeMode = !edit;
    editor.isDateTask = list == TaskList::Day;
    TaskStep step(m_store, edit ? tr("Edit task") : tr("Complete task"));
    if (runModal(editor) == QDialog::Accepted)
        storeEdited(list, named, editor);
    grid->setFocus();
}

void TaskCommands::remove(TaskList list) {
    TaskGrid *grid = listOf(list);
    // The task is named from the selected row before the check, so it can be found again after the
    // question.
    const NamedTask named(grid->table(), grid->row());
    if (!isTaskRow(grid->table(), list, grid->row())) {
        prompter().error(tr("There is nothing selected to delete"));
        return;
    }
    const QString what = named.cell(whatColumn(list));
    if (m_options.confirmDelete && !prompter().confirm(deleteQuestion(what)))
        return;
    // Another program's change, read in while the question was open, may have moved the rows.
    const int row = named.rowIn(grid->table());
    if (row == 0)
        return prompter().information(changedMeanwhileText(what, tr("it was not deleted.")));
    // The grid's selection moves to the task's current row before the task is removed.
    grid->setRow(row);
    TaskStep step(m_store, tr("Delete task"));
    // The row is looked up once more inside the change, in the table that changeList hands over.
    changeList(list, [&named](TaskTable &table) { removeListRow(table, named.rowIn(table)); });
}

void TaskCommands::showCompletedTasks() {
    // Nothing happens when the Completed Tasks window was not made.
    if (forms().completedTasks)
        runModal(*forms().completedTasks);
}

} // namespace corvane
