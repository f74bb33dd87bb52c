/*
 * Builds and edits the completed-task history table in memory. Row 0 holds the six column titles.
 * The records sit below it, newest at row 1, and one data row stays even when empty. Dates and
 * times are written as text through the process-wide locale patterns, and column widths come from
 * the screen's pixels per inch.
 */
#include "store/completedhistory.h"

#include "store/dateformats.h"
#include "store/programfolder.h"

#include <algorithm>

namespace corvane {

QString completedFileName() {
    return besideProgram(QStringLiteral("gridComp.grd"));
}

TaskTable emptyCompletedTable() {
    TaskTable table(6, 2);
    setCompletedTitles(table);
    return table;
}

void setCompletedTitles(TaskTable &table) {
    if (table.columnCount() < 6)
        table.setColumnCount(6);
    table.setRowCells(0, {QStringLiteral("Comp Date"), QStringLiteral("Time"), QStringLiteral("Category"),
                          QStringLiteral("Orig Date"), QStringLiteral("What"), QStringLiteral("Comp Notes")});
}

void addCompletion(TaskTable &table, const Completion &completion) {
    if (table.rowCount() < 2)
        table.setRowCount(2);
    // A blank date cell marks the placeholder row, which is filled in place; otherwise a new row 1
    // pushes the older records down.
    if (!table.cell(CompDate, 1).isEmpty())
        table.insertRows(1, 1);
    table.setRowCells(1, {formatWithLocalePattern(formats().shortDate, completion.completedOn),
                          formatWithLocalePattern(formats().longTime, completion.taskTime),
                          completion.category, completion.origin, completion.what, completion.notes});
}

void removeCompletedRow(TaskTable &table, int row) {
    // With fewer than three rows, the row asked for can only be the single data row, so the table
    // is cleared rather than losing that row.
    if (table.rowCount() < 3)
        table.clear();
    else if (row >= 1 && row < table.rowCount())
        table.removeRows(row, 1);
}

void clearCompleted(TaskTable &table) {
    // The row count is set before clearing so the result is the title row plus one data row,
    // whatever the size was.
    table.setRowCount(2);
    table.clear();
}

QList<int> completedColumnWidths(int tableWidth, int dpi, int scrollBarWidth, int frameWidth,
                                 const QList<int> &needed, int minimumNotes) {
    // Widths are given for 96 pixels per inch and scaled: at 144 the first column is 70 * 144 / 96
    // = 105.
    QList<int> widths{70 * dpi / 96, 62 * dpi / 96, 58 * dpi / 96, 128 * dpi / 96};
    for (int column = 0; column < widths.size(); ++column)
        widths[column] = std::max(widths[column], needed.value(column));
    // Example at 96 pixels per inch with a 600-pixel table, scroll bar 17 and frame 2: rest = 600
    // - 318 - 17 - 2 - 6 = 257, so each notes column gets 128.
    const int rest =
        tableWidth - widths[0] - widths[1] - widths[2] - widths[3] - scrollBarWidth - frameWidth - 6;
    // A window narrower than the fixed columns still leaves the notes columns visible.
    const int half = std::max(rest / 2, minimumNotes);
    widths << half << half;
    return widths;
}

} // namespace corvane
