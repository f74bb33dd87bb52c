#pragma once

#include "store/taskrules.h"

#include <QObject>

#include <functional>

class QAction;
class QWidget;

namespace corvane {

class NamedTask;
class TaskEditor;
class TaskGrid;
class TaskStore;
struct Options;
struct WindowContext;

// The commands on single tasks of the two lists: add, edit, mark as completed, delete, the alarm toggle,
// and the Completed Tasks window. Each names its task when it starts and acts on it through the store.
class TaskCommands : public QObject {
    Q_OBJECT
public:
    // A list's commands: those of its tool bar and those of its pop-up menu.
    struct ListActions {
        QAction *add, *edit, *remove, *complete;
        QAction *menuAdd, *menuEdit, *menuRemove, *menuComplete;
    };

    // The actions are made at once, after the window made its lists; the context is read when a command runs.
    TaskCommands(const WindowContext &context, const Options &options);

    const ListActions &actions(TaskList list) const;
    QAction *toggleAlarmAction() const { return m_toggleAlarm; }

    // As the list's tool buttons do.
    void add(TaskList list);
    void edit(TaskList list);
    void remove(TaskList list);
    // Sets the selected day task's alarm on or off.
    void toggleAlarm();
    void showCompletedTasks();

private:
    ListActions createActions(TaskList list);
    void connectActions(TaskList list);
    void complete(TaskList list);
    // Opens the editor on the selected task of the list the focus or `fromDayList` chooses.
    void editOrComplete(bool fromDayList, bool edit);
    TaskGrid *listOf(TaskList list) const;
    // Makes `change` to the tasks of a list and hands them to the store as one change: on a copy of the
    // day the day list shows, or on the store's own non-date list.
    void changeList(TaskList list, const std::function<void(TaskTable &tasks)> &change);
    // Adds a new task to a list: into its first free row, in the list's order.
    void addToList(TaskList list, const TaskFields &task);
    void storeEdited(TaskList list, const NamedTask &named, const TaskEditor &editor);

    const WindowContext &m_context;
    TaskStore &m_store;
    const Options &m_options;
    ListActions m_day;
    ListActions m_nonday;
    QAction *m_toggleAlarm;
};

} // namespace corvane
