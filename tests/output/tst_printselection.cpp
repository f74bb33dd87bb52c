/*
 * Checks which tasks a PrintSelection lets through and how the print table is filled and reset.
 * okToPrintDateTask judges one store row against a date range, the done and not-done choices and a
 * category, and okToPrintNonDateTask judges one task of no day. selectionProblem and
 * selectionMessage turn an inconsistent selection into the text shown to the user, or into an
 * empty string. fillPrintTable writes a title row, the passing store rows in store order and then
 * the passing tasks of no day into a table prepared by setUpPrintTable. Locale formats are pinned
 * first, so dates come out as month/day/year.
 */
#include "output/printselection.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

// Registers PrintSelection with the meta-type system so it can be a data column read back with
// QFETCH.
Q_DECLARE_METATYPE(corvane::PrintSelection)

class PrintSelectionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dateTask_data();
    void dateTask();
    void nonDateTask_data();
    void nonDateTask();
    void problems_data();
    void problems();
    void printTableHoldsDateRowsInStoreOrderThenNonDateRows();
    void onlyNonDateRowsStartInRowOne();
    void rangeWithoutTasksLeavesTheTitleRow();
    void resetLeavesTitlesAndOneEmptyRow();
};

namespace {

const QDate march5(2000, 3, 5);

// A store of the given (day, done, category) rows, in store order.
TaskTable store(const QList<std::tuple<QDate, QString, QString>> &rows) {
    // Row 0 is left free, so the n given rows go to rows 1 to n.
    TaskTable table;
    setUpStoreTable(table);
    table.setRowCount(int(rows.size()) + 1);
    int row = 0;
    for (const auto &[day, done, category] : rows) {
        ++row;
        // Each task's What is "task" and its row number, which the print table checks use to tell
        // rows apart.
        table.setRowCells(row, {storeKey(dayNumber(day), 101), "9:00 AM", category,
                                "task " + QString::number(row), done, "No"});
    }
    return table;
}

PrintSelection everything() {
    // The default selection. The rows below derive narrower ones by switching single fields; for
    // example, notDone = false alone gives done-only.
    return PrintSelection{};
}

} // namespace

void PrintSelectionTest::initTestCase() {
    // The expected dates below, such as 3/5/2000, depend on the en_US formats pinned here.
    test::pinFormats("en_US");
    fix2000();
}

void PrintSelectionTest::dateTask_data() {
    QTest::addColumn<PrintSelection>("selection");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("done");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("passes");

    PrintSelection range = everything();
    // A range whose two ends are the same day. Both ends count, so that day passes and its
    // neighbours do not.
    range.dateRange = true;
    range.from = range.to = march5;
    QTest::newRow("one-day range, that day") << range << march5 << "No"
                                             << "Work" << true;
    QTest::newRow("one-day range, day before") << range << march5.addDays(-1) << "No"
                                               << "Work" << false;
    QTest::newRow("one-day range, day after") << range << march5.addDays(1) << "No"
                                              << "Work" << false;
    // With no range, even a day a year earlier passes.
    QTest::newRow("no range, any day") << everything() << QDate(1999, 1, 1) << "No"
                                       << "Work" << true;

    PrintSelection doneOnly = everything();
    doneOnly.notDone = false;
    QTest::newRow("done only, Yes") << doneOnly << march5 << "Yes"
                                    << "Work" << true;
    // Done is recognised only by the exact word Yes, so a lower-case yes counts as not done.
    QTest::newRow("done only, yes in lower case is not done") << doneOnly << march5 << "yes"
                                                              << "Work" << false;
    QTest::newRow("done only, No") << doneOnly << march5 << "No"
                                   << "Work" << false;
    PrintSelection notDoneOnly = everything();
    notDoneOnly.done = false;
    QTest::newRow("not done only, Yes") << notDoneOnly << march5 << "Yes"
                                        << "Work" << false;
    QTest::newRow("not done only, yes in lower case") << notDoneOnly << march5 << "yes"
                                                      << "Work" << true;
    PrintSelection neither = everything();
    neither.done = neither.notDone = false;
    // With both done and not done off, okToPrintDateTask does not restrict by completion.
    // fillPrintTable with such a selection still leaves dated rows out, as
    // onlyNonDateRowsStartInRowOne shows.
    QTest::newRow("neither restricts") << neither << march5 << "Yes"
                                       << "Work" << true;

    PrintSelection medium = everything();
    medium.byCategory = true;
    medium.category = "2 - Medium";
    QTest::newRow("category equal") << medium << march5 << "No"
                                    << "2 - Medium" << true;
    // Category comparison is exact and case-sensitive.
    QTest::newRow("category differs in case") << medium << march5 << "No"
                                              << "2 - medium" << false;
    QTest::newRow("category other") << medium << march5 << "No"
                                    << "Work" << false;
}

void PrintSelectionTest::dateTask() {
    QFETCH(PrintSelection, selection);
    QFETCH(QDate, day);
    QFETCH(QString, done);
    QFETCH(QString, category);
    QFETCH(bool, passes);
    // A one-row store; the task sits on row 1 and its day is passed alongside it.
    const TaskTable table = store({{day, done, category}});
    QCOMPARE(okToPrintDateTask(selection, table, 1, day), passes);
}

void PrintSelectionTest::nonDateTask_data() {
    QTest::addColumn<bool>("nonDate");
    QTest::addColumn<bool>("byCategory");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("passes");
    // Tasks of no day pass only when nonDate is set. With byCategory on, the category then has to
    // match exactly, case included.
    QTest::newRow("non-date unchecked") << false << false << "Work" << false;
    QTest::newRow("non-date checked") << true << false << "Work" << true;
    QTest::newRow("category equal") << true << true << "2 - Medium" << true;
    QTest::newRow("category differs in case") << true << true << "2 - MEDIUM" << false;
}

void PrintSelectionTest::nonDateTask() {
    QFETCH(bool, nonDate);
    QFETCH(bool, byCategory);
    QFETCH(QString, category);
    QFETCH(bool, passes);
    PrintSelection selection = everything();
    selection.nonDate = nonDate;
    selection.byCategory = byCategory;
    // The category to match stays fixed, and the data row's own category is what varies.
    selection.category = "2 - Medium";
    TaskTable nonday;
    setUpNondayTable(nonday);
    // No-day cells are category, what and done, in that order.
    nonday.setRowCells(1, {category, "call", "No"});
    QCOMPARE(okToPrintNonDateTask(selection, nonday, 1), passes);
}

void PrintSelectionTest::problems_data() {
    QTest::addColumn<PrintSelection>("selection");
    QTest::addColumn<QString>("message");
    PrintSelection none = everything();
    none.done = none.notDone = none.nonDate = false;
    // A selection that admits no kind of task at all is refused.
    QTest::newRow("no kind") << none
                             << "At least one of the DONE, NOT DONE or NON-DATE options must be checked";
    PrintSelection reversed = everything();
    reversed.dateRange = true;
    reversed.from = march5;
    reversed.to = march5.addDays(-1);
    QTest::newRow("reversed") << reversed << "The second date must be AFTER the first date!";
    // Reversed dates matter only while the range is in use, so with dateRange off the same dates
    // give no message.
    reversed.dateRange = false;
    QTest::newRow("reversed dates without a range") << reversed << "";
    // A copy of the reversed selection with the range switched back on and the end date equal to
    // the start: a one-day range is accepted.
    PrintSelection equal = reversed;
    equal.dateRange = true;
    equal.to = march5;
    QTest::newRow("equal dates") << equal << "";
    PrintSelection noCategory = everything();
    // byCategory with no category chosen is refused.
    noCategory.byCategory = true;
    QTest::newRow("no category chosen")
        << noCategory << "Please choose a category, or uncheck \"Selected categories?\"";
}

void PrintSelectionTest::problems() {
    QFETCH(PrintSelection, selection);
    QFETCH(QString, message);
    // An empty expected message stands for a selection with no problem.
    QCOMPARE(selectionMessage(selectionProblem(selection)), message);
}

void PrintSelectionTest::printTableHoldsDateRowsInStoreOrderThenNonDateRows() {
    TaskTable dated = store({{march5, "No", "Work"}, {march5.addDays(1), "Yes", "Home"}});
    dated.setRowCount(4); // a row without a key is skipped
    TaskTable nonday;
    setUpNondayTable(nonday);
    nonday.setRowCount(4);
    nonday.setRowCells(1, {"Home", "paint", "No"});
    nonday.setRowCells(3, {"", "no category", "Yes"}); // row 2 is empty and holds no task
    TaskTable print;
    setUpPrintTable(print);
    fillPrintTable(everything(), dated, nonday, print);
    // One title row, the two dated tasks, then the two tasks of no day: 5 rows in all.
    QCOMPARE(print.rowCount(), 5);
    QCOMPARE(print.rowCells(0), (QStringList{"Date", "Time", "Category", "What", "Completed", "Alarm"}));
    QCOMPARE(print.rowCells(1), (QStringList{"3/5/2000", "9:00 AM", "Work", "task 1", "No", "No"}));
    QCOMPARE(print.rowCells(2), (QStringList{"3/6/2000", "9:00 AM", "Home", "task 2", "Yes", "No"}));
    // A task of no day prints "Non-date" in the date column and leaves time and alarm empty.
    QCOMPARE(print.rowCells(3), (QStringList{"Non-date", "", "Home", "paint", "No", ""}));
    QCOMPARE(print.rowCells(4), (QStringList{"Non-date", "", "", "no category", "Yes", ""}));
}

void PrintSelectionTest::onlyNonDateRowsStartInRowOne() {
    PrintSelection selection = everything();
    // Dated tasks are all left out, so the single no-day task moves up to row 1, straight below
    // the titles.
    selection.done = selection.notDone = false;
    TaskTable nonday;
    setUpNondayTable(nonday);
    nonday.setRowCells(1, {"Home", "paint", "No"});
    TaskTable print;
    setUpPrintTable(print);
    fillPrintTable(selection, store({{march5, "No", "Work"}}), nonday, print);
    QCOMPARE(print.rowCount(), 2);
    QCOMPARE(print.cell(PrintCategory, 0), QString("Category"));
    QCOMPARE(print.cell(PrintWhat, 1), QString("paint"));
}

void PrintSelectionTest::rangeWithoutTasksLeavesTheTitleRow() {
    PrintSelection selection = everything();
    selection.dateRange = true;
    // The range covers only 1 January 2001, the store's task falls on 5 March 2000 and tasks of no
    // day are off. Nothing passes, so only the title row is left; TaskTable(3, 2) serves as a
    // no-day list with no task in it.
    selection.from = selection.to = QDate(2001, 1, 1);
    selection.nonDate = false;
    TaskTable print;
    setUpPrintTable(print);
    fillPrintTable(selection, store({{march5, "No", "Work"}}), TaskTable(3, 2), print);
    QCOMPARE(print.rowCount(), 1);
    QCOMPARE(print.cell(PrintDate, 0), QString("Date"));
}

void PrintSelectionTest::resetLeavesTitlesAndOneEmptyRow() {
    TaskTable print;
    setUpPrintTable(print);
    fillPrintTable(everything(), store({{march5, "No", "Work"}, {march5, "No", "Work"}}), TaskTable(3, 2),
                   print);
    // After a fill that added two rows, reset keeps the titles and leaves a single empty row.
    resetPrintTable(print);
    QCOMPARE(print.rowCount(), 2);
    QVERIFY(print.rowIsEmpty(1));
    QCOMPARE(print.cell(PrintAlarm, 0), QString("Alarm"));
    // Reset also puts the What column back to a width of 350.
    QCOMPARE(print.columnWidth(PrintWhat), 350);
}

QTEST_GUILESS_MAIN(PrintSelectionTest)
#include "tst_printselection.moc"
