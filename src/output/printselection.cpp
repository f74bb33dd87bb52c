/*
 * Decides which tasks a print or clear selection covers, and fills the print table from them.
 * selectionProblem checks the choices before use, and selectionMessage words the fault it found.
 * The okToPrint tests judge each date task by range, done state and category, and each non-date
 * task by category. fillPrintTable resets the print table, appends the chosen date tasks through
 * transferToGridPrint, and then appends the chosen non-date tasks after them, all under the six
 * column titles of writeTitles.
 */
#include "output/printselection.h"

#include <QCoreApplication>

#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/routines.h"
#include "store/taskrules.h"

namespace corvane {

SelectionProblem selectionProblem(const PrintSelection &selection) {
    // The checks run in this order, so when no kind is checked a reversed range or a missing
    // category is not reported.
    if (!selection.notDone && !selection.done && !selection.nonDate)
        return SelectionProblem::NoKind;
    if (selection.dateRange && selection.to < selection.from)
        return SelectionProblem::RangeReversed;
    if (selection.byCategory && selection.category.isEmpty())
        return SelectionProblem::NoCategory;
    return SelectionProblem::None;
}

QString selectionMessage(SelectionProblem problem) {
    switch (problem) {
    case SelectionProblem::NoKind:
        return QCoreApplication::translate(
            "PrintSelection", "At least one of the DONE, NOT DONE or NON-DATE options must be checked");
    case SelectionProblem::RangeReversed:
        return QCoreApplication::translate("PrintSelection", "The second date must be AFTER the first date!");
    case SelectionProblem::NoCategory:
        return QCoreApplication::translate("PrintSelection",
                                           "Please choose a category, or uncheck \"Selected categories?\"");
    case SelectionProblem::None:
        break;
    }
    return QString();
}

bool okToPrintDateTask(const PrintSelection &selection, const TaskTable &store, int row, const QDate &day) {
    // Both ends are inclusive: a range from 1 May to 3 May keeps 3 May but not 4 May.
    if (selection.dateRange && (day < selection.from || day > selection.to))
        return false;
    // Only the exact text Yes counts as done; any other cell, an empty one included, is not done.
    const bool done = store.cell(StoreDone, row) == QLatin1String("Yes");
    // When done and not done are both checked, no row is dropped for its done state. When neither
    // is checked, selectionProblem reports NoKind.
    if (!selection.notDone && selection.done && !done)
        return false;
    if (!selection.done && selection.notDone && done)
        return false;
    return !selection.byCategory || store.cell(StoreCategory, row) == selection.category;
}

bool okToPrintNonDateTask(const PrintSelection &selection, const TaskTable &nonday, int row) {
    if (!selection.nonDate)
        return false;
    return !selection.byCategory || nonday.cell(NondayCategory, row) == selection.category;
}

void setUpPrintTable(TaskTable &print) {
    print.setColumnCount(6);
    // The widths of Date, Time, Category, What, Completed and Alarm, in that order.
    const int widths[] = {59, 63, 68, 350, 48, 54};
    for (int column = 0; column < 6; ++column)
        print.setColumnWidth(column, widths[column]);
    resetPrintTable(print);
}

namespace {

void writeTitles(TaskTable &print) {
    print.setRowCells(0, {QCoreApplication::translate("PrintSelection", "Date"),
                          QCoreApplication::translate("PrintSelection", "Time"),
                          QCoreApplication::translate("PrintSelection", "Category"),
                          QCoreApplication::translate("PrintSelection", "What"),
                          QCoreApplication::translate("PrintSelection", "Completed"),
                          QCoreApplication::translate("PrintSelection", "Alarm")});
}

} // namespace

void transferToGridPrint(const PrintSelection &selection, const TaskTable &store, TaskTable &print,
                         bool all) {
    // Room for every store row first, so the table grows once; it is cut to the rows written at the end.
    print.setRowCount(store.rowCount() + 1);
    writeTitles(print);
    int written = 0;
    QDate shownDay; // rows of one day share its date text
    QString dayText;
    // A row without a key holds no dated task and is skipped.
    for (int row = 1; row < store.rowCount(); ++row) {
        const QString &key = store.cell(StoreKey, row);
        if (key.isEmpty())
            continue;
        const QDate day = dateOfDay(dayOfKey(key));
        // With all set, the selection is bypassed and every keyed row is written.
        if (!all && !okToPrintDateTask(selection, store, row, day))
            continue;
        // The date text is formatted only when the day changes, and the following rows of the same
        // day reuse it.
        if (day != shownDay) {
            shownDay = day;
            dayText = formatWithLocalePattern(formats().shortDate, QDateTime(day, QTime(0, 0)));
        }
        ++written;
        print.setRowCells(written, {dayText, store.cell(StoreTime, row), store.cell(StoreCategory, row),
                                    store.cell(StoreWhat, row), store.cell(StoreDone, row),
                                    store.cell(StoreAlarm, row)});
    }
    // Example: a store of 10 rows (9 of them data) where 3 pass. The table was grown to 11 rows
    // and is cut here to 4: the titles plus three tasks.
    print.setRowCount(written + 1);
}

void fillPrintTable(const PrintSelection &selection, const TaskTable &store, const TaskTable &nonday,
                    TaskTable &print) {
    // Cut to the title row first, so a previous fill leaves no rows behind when only non-date
    // tasks are chosen.
    print.setRowCount(1);
    writeTitles(print);
    if (selection.done || selection.notDone)
        transferToGridPrint(selection, store, print, false);
    if (!selection.nonDate)
        return;
    for (int row = 1; row < nonday.rowCount(); ++row) {
        if (!isTaskRow(nonday, TaskList::Nonday, row) || !okToPrintNonDateTask(selection, nonday, row))
            continue;
        // Each non-date task is appended after whatever the date pass wrote, growing the table by
        // one row at a time.
        const int at = print.rowCount();
        print.setRowCount(at + 1);
        // Non-date rows show a fixed word in the Date column and leave Time and Alarm empty.
        print.setRowCells(at, {QCoreApplication::translate("PrintSelection", "Non-date"), QString(),
                               nonday.cell(NondayCategory, row), nonday.cell(NondayWhat, row),
                               nonday.cell(NondayDone, row), QString()});
    }
}

void resetPrintTable(TaskTable &print) {
    // Cut to the titles and then given one data row: the state of a table with nothing to print.
    print.setRowCount(1);
    print.setRowCount(2);
    writeTitles(print);
}

} // namespace corvane
