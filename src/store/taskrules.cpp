/*
 * Reads, writes and describes the tasks of the day list and the non-date list kept in task tables,
 * and builds rows for the dated store. Task rows start at row 1, and the done and alarm flags are
 * kept as "Yes" text. The caption, title and refusal helpers build on the notes, the date and the
 * row tests, so editRefusal depends on isTaskRow and readTask agreeing about which rows hold
 * tasks.
 */
#include "store/taskrules.h"

#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/routines.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace corvane {

int whatColumn(TaskList list) {
    return list == TaskList::Day ? int(DayWhat) : int(NondayWhat);
}

// Row 0 and rows at or past rowCount never count as tasks, so callers may pass any index.
bool isTaskRow(const TaskTable &table, TaskList list, int row) {
    if (row < 1 || row >= table.rowCount())
        return false;
    if (list == TaskList::Day)
        return !table.cell(DayTime, row).isEmpty();
    return !table.cell(NondayCategory, row).isEmpty() || !table.cell(NondayWhat, row).isEmpty();
}

std::function<bool(const TaskTable &, int)> emptyRowTest(TaskList list) {
    return [list](const TaskTable &table, int row) { return !isTaskRow(table, list, row); };
}

TaskFields readTask(const TaskTable &table, TaskList list, int row) {
    TaskFields task;
    if (list == TaskList::Day) {
        task.time = table.cell(DayTime, row);
        task.category = table.cell(DayCategory, row);
        task.what = table.cell(DayWhat, row);
        // Only the exact text "Yes" reads as true; any other text, including an empty cell, reads
        // as false.
        task.done = table.cell(DayDone, row) == QStringLiteral("Yes");
        task.alarm = table.cell(DayAlarm, row) == QStringLiteral("Yes");
    } else {
        task.category = table.cell(NondayCategory, row);
        task.what = table.cell(NondayWhat, row);
        task.done = table.cell(NondayDone, row) == QStringLiteral("Yes");
    }
    return task;
}

void writeTask(TaskTable &table, TaskList list, int row, const TaskFields &task) {
    if (list == TaskList::Day)
        table.setRowCells(row, {task.time, task.category, task.what, yesNo(task.done), yesNo(task.alarm)});
    else
        table.setRowCells(row, {task.category, task.what, yesNo(task.done)});
}

QStringList storeRow(int day, const TaskFields &task) {
    return {storeKey(day, 100), task.time, task.category, task.what, yesNo(task.done), yesNo(task.alarm)};
}

void insertIntoStore(TaskTable &store, int day, const TaskFields &task) {
    insertIntoStore(store, QList<int>{day}, task);
}

void insertIntoStore(TaskTable &store, const QList<int> &days, const TaskFields &task) {
    // All rows are inserted at row 1 in one call and filled in the order given: days {5, 3} put
    // day 5 at row 1 and day 3 at row 2.
    store.insertRows(1, int(days.size()));
    for (int i = 0; i < days.size(); ++i)
        store.setRowCells(1 + i, storeRow(days[i], task));
}

TaskList editTarget(bool nondayFocused, bool dayFocused, bool senderIsDayControl) {
    // Non-date focus always wins. With no focus anywhere, a day-list control raising the command
    // picks Day; with no such sender, Nonday.
    return !nondayFocused && (dayFocused || senderIsDayControl) ? TaskList::Day : TaskList::Nonday;
}

QString dayOrigin(const QDate &day) {
    return formatDateTime(QStringLiteral("ddd ddddd"), QDateTime(day, QTime(0, 0)));
}

QString editorTitle(const QDate &day) {
    return dayOrigin(day) + u' ' + relativeDate(QDateTime(day, QTime(0, 0)));
}

bool isPastDay(const QDate &day) {
    // Compares whole day numbers, so any time earlier today is not a past day.
    return dayNumber(day) < dayNumber(now().date());
}

QString quotedNotes(const QString &what, int length, const QString &cutMark) {
    // CRLF is tried before a lone CR, so a Windows line end counts as one break rather than two.
    const QStringList lines = what.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")));
    const auto first =
        std::find_if(lines.begin(), lines.end(), [](const QString &line) { return !isBlank(line); });
    // Notes with no non-blank line give an empty quote without a cut mark.
    if (first == lines.end())
        return QString();
    // With length 2, "abc" gives "ab" and the mark; with length 50, "abc\nxyz" gives "abc" and the
    // mark because a later line is not blank.
    const bool cut = first->size() > length ||
                     std::any_of(first + 1, lines.end(), [](const QString &line) { return !isBlank(line); });
    return first->left(length) + (cut ? cutMark : QString());
}

QString editCaption(const QString &what) {
    return QCoreApplication::translate("TaskRules", "Task: ") + quotedNotes(what, 50, QStringLiteral(" ..."));
}

QString deleteQuestion(const QString &what) {
    return QCoreApplication::translate("TaskRules", "Really delete \"") + what.left(50) +
           QStringLiteral(" ... \"?");
}

QString editRefusal(const TaskTable &table, TaskList list, int row, bool completing) {
    // The row test comes first, so completing an empty row is refused as having nothing to edit.
    if (!isTaskRow(table, list, row))
        return QCoreApplication::translate("TaskRules", "There is nothing to edit");
    if (completing && readTask(table, list, row).done)
        return QCoreApplication::translate("TaskRules", "Task already marked as complete");
    return {};
}

} // namespace corvane
