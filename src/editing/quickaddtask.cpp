/*
 * Adds a parsed quick-add task to the store, first saving any new category to the choices file. A
 * task with a valid day becomes one stored row per date, and one without goes into a free non-day
 * row, which is then sorted and committed.
 */
#include "editing/quickaddtask.h"

#include <QCoreApplication>

#include "editing/quickadd.h"
#include "store/atomicfile.h"
#include "store/categoryfile.h"
#include "store/daynumber.h"
#include "store/routines.h"
#include "store/taskstore.h"

namespace corvane {

QString addQuickTask(TaskStore &store, const QuickAdd &made) {
    QString problem;
    if (made.newCategory) {
        QStringList choices = readCategoryFile(categoryChoicesFile());
        QString error;
        // The file is saved only when addChoice reports a change, and a failed save is recorded
        // without stopping the task from being added.
        if (addChoice(choices, made.category) && !saveCategoryFile(categoryChoicesFile(), choices, &error))
            problem = saveFailure(categoryChoicesFile(), error);
    }
    const TaskFields task = made.task();
    TaskStep step(store, QCoreApplication::translate("QuickAdd", "Quick add"));
    if (made.day.isValid()) {
        QList<QStringList> rows;
        for (const QDate &date : made.dates())
            rows << storeRow(dayNumber(date), task);
        store.insertTasks(rows);
    } else {
        TaskTable &nonday = store.nonday();
        writeTask(nonday, TaskList::Nonday, freeRow(nonday, emptyRowTest(TaskList::Nonday)), task);
        nonday.sort();
        store.commitNonday();
    }
    // Empty unless saving the category choices failed.
    return problem;
}

} // namespace corvane
