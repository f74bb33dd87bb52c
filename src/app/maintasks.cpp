// The main window's task commands: add, edit, complete and delete, on either list.
#include "app/mainwindow.h"

#include "alarms/alarmcheck.h"
#include "app/program.h"
#include "editing/completedtaskswindow.h"
#include "editing/namedtask.h"
#include "editing/taskeditor.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/routines.h"
#include "store/taskrules.h"
#include "widgets/editorwidgets.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimeEdit>

namespace corvane {

// Every command here gets its triggering action as the sender argument, and that is how it picks
// its list. In each group of four, the first two actions belong to the day list and the last two
// to the non-date list. Each action is enabled as it is bound.
void MainWindow::connectTaskCommands() {
    // The action and the member pointer are captured by value, so each connection calls its own
    // command with its own action, as in (this->*command)(action).
    const auto bind = [this](QAction *action, void (MainWindow::*command)(QObject *)) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [this, action, command] { (this->*command)(action); });
    };
    for (QAction *action : {tbAdd1, Add1, tbAdd2, MenuItem1})
        bind(action, &MainWindow::btAddClick);
    for (QAction *action : {tbEdit1, Edit2, tbEdit2, MenuItem2})
        bind(action, &MainWindow::btEditClick);
    for (QAction *action : {tbDone1, Markascompleted2, tbDone2, Markascompleted1})
        bind(action, &MainWindow::Markascompleted1Click);
    for (QAction *action : {tbDel1, Del1, tbDel2, MenuItem3})
        bind(action, &MainWindow::btDelClick);
    // CompletedTasks1Click needs no sender, so it is connected directly rather than through bind.
    for (QAction *action : {CompletedTasks1, tbCompleted}) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, &MainWindow::CompletedTasks1Click);
    }
    // A double-click on a row opens the editor in edit mode for that grid's list.
    connect(gridDay, &TaskGrid::rowDoubleClicked, this, &MainWindow::gridDayDblClick);
    connect(gridNonday, &TaskGrid::rowDoubleClicked, this, &MainWindow::gridNondayDblClick);
    toggleAlarmAction->setEnabled(true);
    connect(toggleAlarmAction, &QAction::triggered, this, &MainWindow::toggleAlarm);
}

// Acts only on the day list's current row.
void MainWindow::toggleAlarm() {
    TaskTable &day = gridDay->table();
    const int row = gridDay->row();
    // A row with an empty time cell is left alone, as storeDay also skips such rows.
    if (day.cell(DayTime, row).isEmpty())
        return;
    day.setCell(DayAlarm, row, toggledAlarm(day.cell(DayAlarm, row)));
    // The step lives until the function returns, so the write below falls under the "Toggle alarm"
    // name.
    TaskStep step(taskStore, tr("Toggle alarm"));
    writeToStore(dayNumber(selectedDate().date()));
}

namespace {

// After Repeat put its copies into the store: the editor's step is now that of the copies.
void storeRepeats(MainWindow &main) {
    // Renames the step that is open while the editor runs, so the copies Repeat stored are named
    // for Repeat, not for the add or edit.
    main.taskStore.nameStep(QCoreApplication::translate("corvane::MainWindow", "Repeat task"));
    main.SortGridStore();
}

// The hook captures main by reference; the editor is always a local of a MainWindow command, so it
// never outlives the window.
TaskEditor::Context editorContext(MainWindow &main) {
    return {main.selectedDate().date(), main.defaultCategory, main.lblDate, &main.gridStore,
            [&main] { storeRepeats(main); }};
}

void addToHistory(const TaskEditor &editor) {
    // A completion is recorded only when the completed-tasks window exists; without it nothing is
    // kept.
    if (editor.isCompleted() && forms().completedTasks)
        forms().completedTasks->AddToCompleteGrid(editor.completion());
}

// Hands a list changed in place to the store.
void storeList(MainWindow &main, TaskList list) {
    // Only the day list goes through writeToStore, for the selected date; the non-date list is
    // committed as it stands.
    if (list == TaskList::Day)
        main.writeToStore(dayNumber(main.selectedDate().date()));
    else
        main.taskStore.commitNonday();
}

// Adds a new task to a list: into its first free row, in the list's order, and so into the store.
void addTask(MainWindow &main, TaskList list, const TaskFields &task) {
    // freeRow uses the list's empty-row test to find the slot. Sorting happens before storing, so
    // the store receives the list in its order.
    TaskTable &table = (list == TaskList::Day ? main.gridDay : main.gridNonday)->table();
    writeTask(table, list, freeRow(table, emptyRowTest(list)), task);
    table.sort();
    storeList(main, list);
}

// Puts what the editor made of a named task into the store. While the editor was open a sync may have
// changed the list: the task is found again by its identity, and one changed or removed meanwhile is
// neither overwritten nor replaced by the task that took its row.
void storeEdited(MainWindow &main, TaskList list, const NamedTask &named, const TaskEditor &editor) {
    TaskGrid *grid = list == TaskList::Day ? main.gridDay : main.gridNonday;
    TaskTable &table = grid->table();
    // A row of 0 means the identity is no longer in the table, because rows start at 1.
    const int row = named.rowIn(table);
    const TaskFields task = editor.task();
    // Only a day task whose editor date differs from the shown date counts as moved.
    const bool moved = list == TaskList::Day && editor.taskDate != main.selectedDate().date();
    if (row == 0) {
        const QString what = named.cell(whatColumn(list));
        // A completion of a vanished task is only reported and never re-added.
        if (editor.isCompleted())
            return prompter().information(changedMeanwhileText(
                what, QCoreApplication::translate("corvane::MainWindow", "it was not marked as completed.")));
        prompter().information(changedMeanwhileText(
            what,
            QCoreApplication::translate("corvane::MainWindow", "your edit is kept as a task of its own.")));
        // A moved edit goes straight into the store under its new day. Otherwise it joins the
        // shown list as a new task.
        if (moved)
            main.taskStore.insertTasks({storeRow(dayNumber(editor.taskDate), task)});
        else
            addTask(main, list, task);
        return;
    }
    // History is recorded only once the task has been found again.
    addToHistory(editor);
    if (moved) {
        // Moved to another day: the same task, so it keeps its identity.
        grid->setRow(row);
        // deleteEntry removes the list's current row, so setRow first points it at the found row.
        // The true asks for the day to be written back without it.
        main.deleteEntry(main.gridDay, true, main.selectedDate());
        // Appending named.id() to the cells keeps the identity on the inserted copy.
        main.taskStore.insertTasks({storeRow(dayNumber(editor.taskDate), task) << named.id()});
        return;
    }
    // The task is overwritten in place at its found row, which may differ from the row it had when
    // the editor opened.
    writeTask(table, list, row, task);
    storeList(main, list);
}

} // namespace

void MainWindow::btAddClick(QObject *sender) {
    // Only tbAdd1 and Add1 add to the day list; any other sender adds to the non-date list.
    const TaskList list = sender == tbAdd1 || sender == Add1 ? TaskList::Day : TaskList::Nonday;
    TaskGrid *grid = list == TaskList::Day ? gridDay : gridNonday;
    const QDate day = selectedDate().date();
    TaskEditor editor(editorContext(*this), this);
    if (list == TaskList::Day) {
        editor.originText = dayOrigin(day);
        editor.lblTitle->setText(editorTitle(day));
        // On a past day the title gets the "PAST " prefix and turns red.
        if (isPastDay(day)) {
            editor.lblTitle->setText(tr("PAST ") + editorTitle(day));
            editor.lblTitle->setTextColor(Qt::red);
        }
    } else {
        editor.originText = QStringLiteral("Non-date task");
        editor.lblTitle->setText(tr("Non Date Oriented Task"));
        // Non-date tasks have no time, so the time controls are hidden.
        editor.hideTimeControls();
    }
    // Typing the notes enables them.
    for (QPushButton *button : {editor.btComplete, editor.btRepeat, editor.btOK})
        button->setEnabled(false);
    // The step is opened before the editor runs, so copies that Repeat stores while the dialog is
    // open land in it (see storeRepeats).
    TaskStep step(taskStore, tr("Add task"));
    if (runModal(editor) == QDialog::Accepted) {
        addToHistory(editor);
        addTask(*this, list, editor.task());
    }
    // Focus goes back to the list whether the dialog was accepted or not.
    grid->setFocus();
}

void MainWindow::btEditClick(QObject *sender) {
    // The toolbar buttons set the focus, because editTarget below decides the list from which grid
    // has the focus.
    if (sender == tbEdit1)
        gridDay->setFocus();
    else if (sender == tbEdit2)
        gridNonday->setFocus();
    EditOrComplete(sender, true);
}

void MainWindow::Markascompleted1Click(QObject *sender) {
    if (sender == tbDone1 || sender == Markascompleted2)
        gridDay->setFocus();
    else if (sender == tbDone2 || sender == Markascompleted1)
        gridNonday->setFocus();
    EditOrComplete(sender, false);
}

void MainWindow::gridDayDblClick() {
    EditOrComplete(gridDay, true);
}

void MainWindow::gridNondayDblClick() {
    EditOrComplete(gridNonday, true);
}

// With edit false the editor opens in complete mode.
void MainWindow::EditOrComplete(QObject *sender, bool edit) {
    // The day list's own controls choose it even while the window has no focus to tell.
    const bool dayControl = sender == tbEdit1 || sender == Edit2 || sender == tbDone1 ||
                            sender == Markascompleted2 || sender == gridDay;
    const TaskList list = editTarget(gridNonday->hasFocus(), gridDay->hasFocus(), dayControl);
    TaskGrid *grid = list == TaskList::Day ? gridDay : gridNonday;
    TaskTable &table = grid->table();
    const int row = grid->row();
    // The last argument tells editRefusal that the row is being completed. Any non-empty text
    // refuses the command.
    const QString refusal = editRefusal(table, list, row, !edit);
    if (!refusal.isEmpty()) {
        prompter().error(refusal);
        return;
    }
    const QDate day = selectedDate().date();
    const TaskFields old = readTask(table, list, row);
    // The identity is taken before the modal dialog, so storeEdited can find the row again after
    // syncs.
    const NamedTask named(table, row);
    TaskEditor editor(editorContext(*this), this);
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
    // A done task also hides its time controls, even on the day list.
    if (old.done)
        editor.hideTimeControls();
    setMemoText(*editor.memMain, old.what);
    editor.completeMode = !edit;
    editor.isDateTask = list == TaskList::Day;
    TaskStep step(taskStore, edit ? tr("Edit task") : tr("Complete task"));
    // Nothing is stored on cancel; the step then closes with no change.
    if (runModal(editor) == QDialog::Accepted)
        storeEdited(*this, list, named, editor);
    grid->setFocus();
}

void MainWindow::btDelClick(QObject *sender) {
    const TaskList list = sender == tbDel1 || sender == Del1 ? TaskList::Day : TaskList::Nonday;
    TaskGrid *grid = list == TaskList::Day ? gridDay : gridNonday;
    // The identity is taken before the question, while grid->row() still names the chosen task.
    const NamedTask named(grid->table(), grid->row());
    if (!isTaskRow(grid->table(), list, grid->row())) {
        prompter().error(tr("There is nothing selected to delete"));
        return;
    }
    const QString what = named.cell(whatColumn(list));
    // The question is asked only when confirmDelete is set.
    if (confirmDelete && !prompter().confirm(deleteQuestion(what)))
        return;
    // Another program's change, read in while the question was open, may have moved the rows.
    const int row = named.rowIn(grid->table());
    if (row == 0)
        return prompter().information(changedMeanwhileText(what, tr("it was not deleted.")));
    // deleteEntry removes the current row, so the current row is moved to the task's possibly new
    // position.
    grid->setRow(row);
    TaskStep step(taskStore, tr("Delete task"));
    deleteEntry(grid, list == TaskList::Day, selectedDate());
}

void MainWindow::CompletedTasks1Click() {
    // Does nothing when the completed-tasks window does not exist.
    if (forms().completedTasks)
        runModal(*forms().completedTasks);
}

} // namespace corvane
