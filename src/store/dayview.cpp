/*
 * Lays out the store table and the two list tables, and fills the day list from the store, which
 * holds one task per row in key order, with row 0 left out of every search and copy. sortStore
 * keeps that order, dayRows bisects it for one day, and readFromStore copies that day's passing
 * rows into the day list along with their identities. The list tables keep a title in row 0, so
 * their record count is rowCount minus one, and a table of two rows shows either one record or the
 * empty row.
 */
#include "store/dayview.h"

#include <QCoreApplication>

#include "store/dateformats.h"
#include "store/daynumber.h"

namespace corvane {

namespace {

// A row passes when the filter accepts its Done and Category cells.
bool passes(const TaskTable &store, int row, const RowFilter &filter) {
    return filter(store.cell(StoreDone, row), store.cell(StoreCategory, row));
}

} // namespace

std::pair<int, int> dayRows(const TaskTable &store, int dayNumber) {
    // The store is sorted by day: bisect to where the day begins or would begin.
    int first = 1;
    int upper = store.rowCount() - 1;
    // Lower bound: the loop ends with first at the first row whose day is not below dayNumber.
    // With days 5, 7, 7, 9 in rows 1 to 4 and dayNumber 7, first becomes 2 and the scan below
    // stops end at 4; for dayNumber 8 both are 4.
    while (first <= upper) {
        const int middle = first + (upper - first) / 2;
        if (dayOfKey(store.cell(StoreKey, middle)) < dayNumber)
            first = middle + 1;
        else
            upper = middle - 1;
    }
    int end = first;
    while (end < store.rowCount() && dayOfKey(store.cell(StoreKey, end)) == dayNumber)
        ++end;
    return {first, end};
}

void setUpStoreTable(TaskTable &store) {
    store.setColumnCount(6);
    store.setRowCount(1);
    const int widths[] = {110, 94, 146, 64, 64, 64};
    for (int c = 0; c < 6; ++c)
        store.setColumnWidth(c, widths[c]);
    store.setColumnCompare(StoreKey, compareStoreKeys);
    store.keepIdentities();
}

void setUpDayTable(TaskTable &day) {
    day.setColumnCount(5);
    day.setRowCount(2);
    day.setRowCells(0, {QStringLiteral("Time"), QStringLiteral("Category"), QStringLiteral("What"),
                        QStringLiteral("Done?"), QStringLiteral("Alarm?")});
    const int widths[] = {54, 62, 231, 52, 52};
    for (int c = 0; c < 5; ++c)
        day.setColumnWidth(c, widths[c]);
    day.setColumnCompare(DayTime, compareTimes);
    day.keepIdentities();
}

void setUpNondayTable(TaskTable &nonday) {
    nonday.setColumnCount(3);
    nonday.setRowCount(2);
    nonday.setRowCells(0, {QStringLiteral("Category"), QStringLiteral("What"), QStringLiteral("Done?")});
    const int widths[] = {62, 503, 52};
    for (int c = 0; c < 3; ++c)
        nonday.setColumnWidth(c, widths[c]);
    nonday.keepIdentities();
}

int compareTimes(const QString &a, const QString &b) {
    if (a.isEmpty() || b.isEmpty())
        return 0;
    // Text that reads as no time becomes 86400, one past the last second of a day, so it sorts
    // after every real time.
    const int x = readSecondOfDay(a).value_or(86400);
    const int y = readSecondOfDay(b).value_or(86400);
    return x < y ? -1 : (x > y ? 1 : 0);
}

QSet<QString> readFromStore(const TaskTable &store, TaskTable &day, int dayNumber, const RowFilter &filter,
                            const QSet<QString> &alsoShown) {
    const auto [first, end] = dayRows(store, dayNumber);
    QList<int> rows;
    for (int r = first; r < end; ++r)
        if (passes(store, r, filter) || alsoShown.contains(store.rowId(r)))
            rows.append(r);
    // At least two rows: the title row and one row to type into, even when no task passes.
    day.setRowCount(std::max(2, int(rows.size()) + 1));
    day.clear();
    QSet<QString> shown;
    for (int i = 0; i < rows.size(); ++i) {
        for (int c = DayTime; c <= DayAlarm; ++c)
            day.setCell(c, i + 1, store.cell(c + 1, rows[i]));
        day.setRowId(i + 1, store.rowId(rows[i]));
        shown.insert(store.rowId(rows[i]));
    }
    return shown;
}

void sortStore(TaskTable &store) {
    // Rows without a key are dropped first; dayRows depends on the ascending key order this
    // leaves.
    store.removeDataRowsIf([&store](int row) { return store.cell(StoreKey, row).isEmpty(); });
    store.setSortColumn(StoreKey);
    store.setSortAscending(true);
    store.sort();
}

void removeListRow(TaskTable &list, int row) {
    // Fewer than three rows means the title plus one record: clearing leaves the empty row rather
    // than a list with no row to type into.
    if (list.rowCount() < 3)
        list.clear();
    else
        list.removeRows(row, 1);
}

QString nondayTitle(const TaskTable &nonday) {
    const QString title = QCoreApplication::translate("DayView", "Non-Date Oriented Tasks");
    // A single row may be the empty one, so no count is shown; five rows give "4 Non-Date Oriented
    // Tasks" in English.
    if (nonday.rowCount() < 3)
        return title;
    return QString::number(nonday.rowCount() - 1) + QLatin1Char(' ') + title;
}

QString dayTitle(const TaskTable &day, const QDateTime &date, const QString &holiday) {
    const QString relative = relativeDate(date);
    // A holiday name takes the place of both the count and the date.
    if (!holiday.isEmpty())
        return holiday + QStringLiteral("  ") + relative;
    const QString count = day.rowCount() < 3 ? QString()
                                             : QString::number(day.rowCount() - 1) +
                                                   QCoreApplication::translate("DayView", " tasks ");
    return count + formatDateTime(QStringLiteral("ddd ddddd"), date) + QStringLiteral("  ") + relative;
}

} // namespace corvane
