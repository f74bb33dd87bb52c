/*
 * Exercises TaskGrid, a read-only view over a TaskTable whose row 0 holds the column titles shown
 * as the horizontal header, so model row r shows table row r + 1. Each grid test fills the grid's
 * table through fill, then checks what the model, header, selection and palette report after table
 * edits or calls on the grid. Row numbers given to row, setRow and isStruckOut follow the table's
 * numbering, while model indexes start at the first record. The last test checks ShadowLabel's
 * size hint and grabs a ShadowLabel and an AnalogClock to check that they paint.
 */
#include "store/tasktable.h"
#include "widgets/analogclock.h"
#include "widgets/contrast.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;

namespace {

// A three-column table: Time, Category, Done.
void fill(TaskTable &table, const QList<QStringList> &records) {
    table.setColumnCount(3);
    // The row count is one more than the records because row 0 takes the titles; calling fill
    // again on the same table resizes it, which sortRefusals relies on.
    table.setRowCount(int(records.size()) + 1);
    table.setRowCells(0, {"Time", "Category", "Done?"});
    for (int r = 0; r < records.size(); ++r)
        table.setRowCells(r + 1, records[r]);
}

// Collects the display text of model column c from top to bottom, so comparisons see the order
// left by sorting.
QStringList column(const TaskGrid &grid, int c) {
    QStringList texts;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        texts << grid.model()->index(r, c).data().toString();
    return texts;
}

} // namespace

class TestTaskGrid : public QObject {
    Q_OBJECT
private slots:
    void showsTableWithTitlesAsHeader() {
        TaskGrid grid;
        fill(grid.table(), {{"9:00", "Work", "No"}, {"8:00", "Home", "Yes"}});
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString("Category"));
        QCOMPARE(column(grid, 0), QStringList({"9:00", "8:00"}));
        // setCell takes the column first: column 1 of table row 2 is the second record's Category,
        // read back at model (1, 1).
        grid.table().setCell(1, 2, "Garden");
        QCOMPARE(grid.model()->index(1, 1).data().toString(), QString("Garden"));
        QVERIFY(!(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable));
    }

    void currentRowUsesTableNumberingAndSurvivesReshaping() {
        TaskGrid grid;
        fill(grid.table(), {{"1", "a", "No"}, {"2", "b", "No"}, {"3", "c", "No"}});
        // Table numbering: the first record is row 1, current right after filling.
        QCOMPARE(grid.row(), 1);
        QSignalSpy moved(&grid, &TaskGrid::currentRowChanged);
        grid.setRow(3);
        QCOMPARE(grid.row(), 3);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.takeFirst().at(0).toInt(), 3);
        // Table row 3 is model row 2 in the selection model.
        QVERIFY(grid.selectionModel()->isRowSelected(2, QModelIndex()));
        grid.table().removeRows(3, 1); // the current row is gone: the last one becomes current
        QCOMPARE(grid.row(), 2);
        // Inserting rows after the current one leaves it at 2.
        grid.table().insertRows(3, 2);
        QCOMPARE(grid.row(), 2);
        grid.setRow(9); // out of range: ignored
        QCOMPARE(grid.row(), 2);
    }

    void sortsByTitle_data() {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("times");
        // Records start as times 2, 1, 3 with categories a, c, b, and column 0 is already the sort
        // column, so one click on it reverses to descending.
        QTest::newRow("same column reverses") << QList<int>{0} << QStringList{"3", "2", "1"};
        QTest::newRow("twice is ascending again") << QList<int>{0, 0} << QStringList{"1", "2", "3"};
        // Column 1 ascending orders categories a, b, c, which carries times 2, 3, 1; a second
        // click gives c, b, a, so 1, 3, 2.
        QTest::newRow("another column ascending") << QList<int>{1} << QStringList{"2", "3", "1"};
        QTest::newRow("reverse of another column") << QList<int>{1, 1} << QStringList{"1", "3", "2"};
    }
    void sortsByTitle() {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, times);
        TaskGrid grid;
        fill(grid.table(), {{"2", "a", "No"}, {"1", "c", "No"}, {"3", "b", "No"}});
        QSignalSpy sorted(&grid, &TaskGrid::sorted);
        for (int c : clicks)
            emit grid.horizontalHeader()->sectionClicked(c);
        QCOMPARE(column(grid, 0), times);
        // One sorted signal per click, including clicks that only reverse.
        QCOMPARE(sorted.count(), clicks.size());
    }

    void sortRefusals() {
        TaskGrid grid;
        fill(grid.table(), {{"2", "b", "No"}});
        QVERIFY(!grid.sortByTitle(1)); // one record: nothing happens
        // A refused sort leaves the table's sort column at 0.
        QCOMPARE(grid.table().sortColumn(), 0);
        fill(grid.table(), {{"1", "a", "No"}, {"2", "b", "No"}});
        // The predicate vetoes the Done column, so sortByTitle(2) fails without touching the sort
        // column.
        grid.setCanSort([](int c) { return c != 2; });
        QVERIFY(!grid.sortByTitle(2));
        QCOMPARE(grid.table().sortColumn(), 0);
        grid.table().setColumnCompare(0, [](const QString &a, const QString &b) { return b.compare(a); });
        // Moving the sort column away makes column 0 a new column, so the call sorts ascending;
        // with the reversed comparison, ascending puts 2 before 1.
        grid.table().setSortColumn(1);
        QVERIFY(grid.sortByTitle(0)); // ascending by the column's own comparison
        QCOMPARE(column(grid, 0), QStringList({"2", "1"}));
    }

    void strikesOutDoneRows() {
        TaskGrid grid;
        fill(grid.table(), {{"1", "a", "No"}, {"2", "b", "Yes"}, {"3", "c", "Yes, done"}});
        // Done is read from column 2; here "Yes" and "Yes, done" both count as done and "No" does
        // not.
        grid.setDoneColumn(2);
        auto struck = [&](int r, int c) {
            return grid.model()->index(r, c).data(Qt::FontRole).value<QFont>().strikeOut();
        };
        QVERIFY(!struck(1, 0)); // off: style left alone
        grid.setStrikeOut(true);
        QVERIFY(!struck(0, 0));
        // Every cell of a done row gets the struck font, not only its Done cell.
        QVERIFY(struck(1, 0) && struck(1, 1) && struck(1, 2));
        QVERIFY(struck(2, 0));
        // Setting the second record's Done to No clears its strike as soon as the cell changes.
        grid.table().setCell(2, 2, "No");
        QVERIFY(!struck(1, 1));
        QVERIFY(!grid.isStruckOut(0)); // the title row never is
    }

    void selectionColorsFollowTheSwitch() {
        TaskGrid grid;
        const QPalette system = QApplication::palette(&grid);
        // Before the switch the highlight is the system Base color, so a selection does not stand
        // out.
        QCOMPARE(grid.palette().color(QPalette::Active, QPalette::Highlight), system.color(QPalette::Base));
        grid.setSelectionActive(true);
        // The highlight, darkened where its text would not read on it (Fusion's blue under white).
        const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(highlight, readableHighlight(system));
        QVERIFY(contrastRatio(grid.palette().color(QPalette::Active, QPalette::HighlightedText), highlight) >=
                TextContrast);
        // Only the active group is changed; inactive highlighted text stays the system's.
        QCOMPARE(grid.palette().color(QPalette::Inactive, QPalette::HighlightedText),
                 system.color(QPalette::Inactive, QPalette::HighlightedText));
    }

    void widthsAndRowHeight() {
        TaskTable table(2, 3);
        table.setColumnWidth(0, 110);
        table.setColumnWidth(1, 40);
        TaskGrid grid;
        grid.setTable(&table);
        // Widths flow both ways between the grid and the table it was given.
        QCOMPARE(grid.columnWidth(0), 110);
        grid.setColumnWidth(1, 77);
        QCOMPARE(table.columnWidth(1), 77);
        grid.horizontalHeader()->resizeSection(0, 90); // a dragged title keeps its width in the table
        QCOMPARE(table.columnWidth(0), 90);
        grid.setRowHeight(21);
        QCOMPARE(grid.rowHeight(), 21);
        grid.setTable(nullptr); // back to its own table; the given one is no longer followed
        table.setRowCount(8);
        // One model row: the grid shows its own table, not the eight rows of the detached one.
        QCOMPARE(grid.model()->rowCount(), 1);
    }

    void shadowLabelAndClock() {
        ShadowLabel label("Tasks for ");
        label.setShadowDepth(4);
        label.setShadowColor(Qt::gray);
        label.setTextColor(QColor(0, 0, 255));
        QCOMPARE(label.textColor(), QColor(0, 0, 255));
        QLabel plain("Tasks for ");
        // The shadow's depth, and a pixel of room on each side so the shadow is never clipped.
        QCOMPARE(label.sizeHint(), plain.sizeHint() + QSize(4 + 2, 4 + 2));
        label.resize(label.sizeHint());
        const QImage image = label.grab().toImage();
        QVERIFY(!image.isNull());

        AnalogClock clock;
        // setTime and time round-trip; the grab only checks that painting at the given size yields
        // an image.
        clock.setTime(QTime(10, 10));
        QCOMPARE(clock.time(), QTime(10, 10));
        clock.resize(80, 80);
        QVERIFY(!clock.grab().isNull());
    }
};

QTEST_MAIN(TestTaskGrid)
#include "tst_taskgrid.moc"
