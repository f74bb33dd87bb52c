#pragma once

#include "store/routines.h"
#include "store/tasktable.h"

#include <QDate>
#include <QString>

#include <functional>

class QMainWindow;

namespace corvane {

class ShadowLabel;
class TaskGrid;
class TaskStore;

// What the main window's command classes see of it: the tasks, the two lists, the selected day and the
// status bar. The window fills it in as it makes its parts; the commands read it only when they run.
struct WindowContext {
    // The parent of their dialogs and actions.
    QMainWindow *window = nullptr;
    TaskStore *store = nullptr;
    // Which of the store's tasks the views show.
    const RowFilter *filter = nullptr;
    TaskGrid *dayList = nullptr;
    TaskGrid *nondayList = nullptr;
    // The day list's title, whose look the task editor's title takes.
    const ShadowLabel *dayTitle = nullptr;
    std::function<QDate()> selectedDay;
    // Selects a day in the calendars; the day list follows.
    std::function<void(const QDate &)> showDay;
    // The name of the holiday on a date, or empty.
    std::function<QString(const QDate &)> holidayName;
    // A message over the clock for a while: what a command did that the window does not show.
    std::function<void(const QString &)> tell;
    // The selected day's tasks as the day list shows them, in its order: a copy to change.
    std::function<TaskTable()> shownDay;
    // Puts the tasks of a changed copy in place of those the day list shows; the list follows the store.
    std::function<void(const TaskTable &day)> storeDay;
};

} // namespace corvane
