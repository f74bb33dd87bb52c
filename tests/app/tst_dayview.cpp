/*
 * Tests the day view and nearby settings code. readFromStore copies one day's rows that pass a
 * filter from the store table into a day table, and TaskStore::writeDay puts an edited day back
 * without touching filtered-out rows. The rest covers store key sorting, time comparison, window
 * titles, row removal, and clamping of layout and font values read from settings. Every table
 * keeps headers in row 0 and data from row 1, and store keys read "day.sequence".
 */
#include "app/layoutvalues.h"
#include "settings/fontsetting.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/taskstore.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

namespace {

// Store keys of this day begin with "36600.".
const int day = 36600; // Wednesday 29 March 2000

// Store rows: key, time, category, what, done, alarm.
TaskTable storeOf(const QList<QStringList> &rows) {
    TaskTable store;
    setUpStoreTable(store);
    // One more row than given, because row 0 holds the headers; five rows give a row count of 6.
    store.setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        store.setRowCells(r + 1, rows[r]);
    return store;
}

// Starts at row 1 so the header never appears in the result.
QStringList columnOf(const TaskTable &table, int column) {
    QStringList texts;
    for (int r = 1; r < table.rowCount(); ++r)
        texts << table.cell(column, r);
    return texts;
}

// The store as the program holds it: loaded rows, each with its identity; its files go to a sandbox.
struct Store {
    // The rows must be in the grid before adoptLoaded, which takes them as the loaded state.
    explicit Store(const QList<QStringList> &rows) {
        tasks.gridStore().takeContents(storeOf(rows));
        tasks.adoptLoaded();
    }
    TaskTable &table() { return tasks.gridStore(); }
    // Declared before tasks, so the sandbox exists before the TaskStore is built and outlives it.
    test::Sandbox sandbox;
    TaskStore tasks;
};

// Filter for readFromStore: returning false hides the row, so every category but "B" is shown.
bool hideB(const QString &, const QString &category) {
    return category != "B";
}

} // namespace

class TestDayView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        test::pinFormats("en_US");
        fix2000();
    }
    // Clears the clock a test pinned with setNow, so it does not carry into the next test.
    void cleanup() { setNow(QDateTime()); }

    void readsOnlyTheDaysVisibleRowsInStoreOrder() {
        const TaskTable store = storeOf({{"36599.101", "8:00 AM", "A", "before", "No", "No"},
                                         {"36600.101", "9:00 AM", "A", "first", "No", "No"},
                                         {"36600.102", "7:00 AM", "B", "hidden", "No", "No"},
                                         {"36600.103", "8:00 AM", "C", "third", "Yes", "Yes"},
                                         {"36601.101", "1:00 PM", "A", "after", "No", "No"}});
        TaskTable list;
        setUpDayTable(list);
        readFromStore(store, list, day, hideB);
        // Header plus two rows: the other days and hidden B are left out. Store order is kept, so
        // 9:00 AM comes before 8:00 AM.
        QCOMPARE(list.rowCount(), 3);
        // Day rows have five cells: the key column is dropped.
        QCOMPARE(list.rowCells(1), QStringList({"9:00 AM", "A", "first", "No", "No"}));
        QCOMPARE(list.rowCells(2), QStringList({"8:00 AM", "C", "third", "Yes", "Yes"}));
        QCOMPARE(list.cell(0, 0), QString("Time"));

        // A day with no rows still gets one empty row, so the row count is 2, not 1.
        readFromStore(store, list, 36000, passAll); // a day without tasks: one empty row
        QCOMPARE(list.rowCount(), 2);
        QVERIFY(list.rowIsEmpty(1));
        readFromStore(storeOf({{"36600.101", "9:00 AM", "B", "x", "No", "No"}}), list, day, hideB);
        QCOMPARE(list.rowCount(), 2); // every task of the day hidden
        QVERIFY(list.rowIsEmpty(1));
    }

    // A shown, B hidden by the filter, C shown: writing the edited day back keeps B as it was.
    void writeBackLeavesHiddenRowsAlone() {
        Store store({{"36600.101", "9:00 AM", "A", "first", "No", "No"},
                     {"36600.102", "9:30 AM", "B", "hidden", "No", "No"},
                     {"36600.103", "10:00 AM", "C", "third", "No", "No"},
                     {"36601.101", "1:00 PM", "A", "next day", "No", "No"}});
        TaskTable list;
        setUpDayTable(list);
        // The returned set names the store rows the list stands for, and writeDay replaces only
        // those.
        const QSet<QString> shown = readFromStore(store.table(), list, day, hideB);
        list.setCell(DayWhat, 1, "first, edited");
        store.tasks.writeDay(day, list, shown);
        // Header plus the same four rows: the edit changes text, not the count.
        QCOMPARE(store.table().rowCount(), 5);
        QCOMPARE(columnOf(store.table(), StoreKey),
                 QStringList({"36600.101", "36600.102", "36600.102", "36601.101"}));
        // C takes the sequence B still holds; the tie goes by Time, compared as text.
        QCOMPARE(columnOf(store.table(), StoreWhat),
                 QStringList({"first, edited", "third", "hidden", "next day"}));
        // The hidden row keeps every cell, key included, and sits at row 3 after the rewritten C.
        QCOMPARE(store.table().rowCells(3), QStringList({"36600.102", "9:30 AM", "B", "hidden", "No", "No"}));
    }

    void sortedDayIsRenumberedOnWriteBack() {
        Store store({{"36600.101", "9:00 AM", "Work", "w", "No", "No"},
                     {"36600.102", "10:00 AM", "Home", "h", "No", "No"},
                     {"36600.103", "11:00 AM", "Garden", "g", "No", "Yes"}});
        TaskTable list;
        setUpDayTable(list);
        const QSet<QString> shown = readFromStore(store.table(), list, day, passAll);
        // Sorting by category puts Garden, Home, Work first to last in the list.
        list.setSortColumn(DayCategory);
        list.sort();
        store.tasks.writeDay(day, list, shown);
        // Keys are handed out again in list order from 101, so Garden now gets 36600.101 though it
        // was 103.
        QCOMPARE(columnOf(store.table(), StoreKey), QStringList({"36600.101", "36600.102", "36600.103"}));
        QCOMPARE(columnOf(store.table(), StoreCategory), QStringList({"Garden", "Home", "Work"}));
        // Reading back follows store order, which is now the sorted order.
        readFromStore(store.table(), list, day, passAll);
        QCOMPARE(columnOf(list, DayCategory), QStringList({"Garden", "Home", "Work"}));
    }

    void writeBackOfNewAndEmptyDays() {
        Store store({{"36601.101", "1:00 PM", "A", "other", "No", "No"}});
        TaskTable list;
        setUpDayTable(list);
        // With nothing shown and only the empty row, nothing is added; the store keeps header plus
        // one row.
        store.tasks.writeDay(day, list, {}); // the empty row adds nothing
        QCOMPARE(store.table().rowCount(), 2);
        list.setRowCells(1, {"8:00 AM", "A", "new", "No", "Yes"});
        store.tasks.writeDay(day, list, {});
        // The new task gets sequence 101 and, by key, comes before the next day's row.
        QCOMPARE(columnOf(store.table(), StoreKey), QStringList({"36600.101", "36601.101"}));
        // The row's id must be taken before clear(), since the set tells writeDay which store row
        // the list stood for.
        const QSet<QString> shown{list.rowId(1)};
        list.clear(); // deleting the day's last task removes it from the store
        store.tasks.writeDay(day, list, shown);
        QCOMPARE(columnOf(store.table(), StoreKey), QStringList({"36601.101"}));
    }

    void sortStoreDropsKeylessRows() {
        // Rows with only key and time cells are enough here, since only the key column is checked.
        TaskTable store = storeOf({{"36600.101", "b"},
                                   {"", "keyless"},
                                   {"36600.100", "a"},
                                   {"36600.1000", "thousand"},
                                   {"9999.101", "short day"}});
        sortStore(store);
        // Days compare as numbers (9999 before 36600), while sequences compare as text ("100" <
        // "1000" < "101"). The row with an empty key is gone.
        QCOMPARE(columnOf(store, StoreKey),
                 QStringList({"9999.101", "36600.100", "36600.1000", "36600.101"}));
    }

    void timesCompareAsTimes_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("earlier") << "9:00 AM"
                                 << "10:00 AM" << -1;
        QTest::newRow("pm after am") << "1:00 PM"
                                     << "11:00 AM" << 1;
        QTest::newRow("same") << "9:00 AM"
                              << "9:00 AM" << 0;
        // An empty time ties with any time instead of sorting first.
        QTest::newRow("empty equals anything") << ""
                                               << "9:00 AM" << 0;
        QTest::newRow("no time after every time") << "soon"
                                                  << "11:59 PM" << 1;
    }
    void timesCompareAsTimes() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        // The clock is pinned the same way for every row of data.
        setNow(QDateTime(QDate(2000, 3, 29), QTime(8, 0)));
        const int result = compareTimes(a, b);
        // Only the sign of compareTimes is checked, turned into -1, 0 or 1.
        QCOMPARE((result > 0) - (result < 0), order);
    }

    void titles_data() {
        QTest::addColumn<int>("tasks");
        QTest::addColumn<QString>("holiday");
        QTest::addColumn<QString>("title");
        // Zero and one task give the same title with no count. The count only shows from two
        // tasks, and a holiday name replaces the date.
        QTest::newRow("none") << 0 << ""
                              << "Wed 3/29/2000  Today";
        QTest::newRow("one") << 1 << ""
                             << "Wed 3/29/2000  Today";
        QTest::newRow("two") << 2 << ""
                             << "2 tasks Wed 3/29/2000  Today";
        QTest::newRow("holiday") << 2 << "Easter"
                                 << "Easter  Today";
    }
    void titles() {
        QFETCH(int, tasks);
        QFETCH(QString, holiday);
        QFETCH(QString, title);
        setNow(QDateTime(QDate(2000, 3, 29), QTime(8, 0)));
        TaskTable list;
        setUpDayTable(list);
        // A table keeps at least the header and one row, so 0 and 1 task both give a row count of
        // 2.
        list.setRowCount(std::max(2, tasks + 1));
        QCOMPARE(dayTitle(list, now(), holiday), title);
        TaskTable nonday;
        setUpNondayTable(nonday);
        nonday.setRowCount(std::max(2, tasks + 1));
        QCOMPARE(nondayTitle(nonday),
                 tasks < 2 ? QString("Non-Date Oriented Tasks") : QString("2 Non-Date Oriented Tasks"));
    }

    void removingTheLastRecordLeavesTheEmptyRow() {
        TaskTable list;
        setUpNondayTable(list);
        list.setRowCount(3);
        list.setRowCells(1, {"A", "one", "No"});
        list.setRowCells(2, {"B", "two", "No"});
        // Removing row 1 of two moves "two" up and drops the row count from 3 to 2.
        removeListRow(list, 1);
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.cell(NondayWhat, 1), QString("two"));
        // Removing the last record leaves one empty row rather than a header-only table.
        removeListRow(list, 1);
        QCOMPARE(list.rowCount(), 2);
        QVERIFY(list.rowIsEmpty(1));
        QCOMPARE(list.cell(NondayWhat, 0), QString("What"));
    }

    void layoutValuesSkipWhatCannotBeRead() {
        test::Sandbox sandbox;
        {
            SettingsStore store;
            store.writeText(QString(), "Split2", "abc");
            store.writeText(QString(), "Split1", "0x100");
            store.writeText(QString(), "ClientWidth", "800");
        }
        LayoutValues layout;
        layout.read(SettingsStore());
        // "abc" cannot be read, so the divider stays 307. "0x100" is read as 256. ClientHeight and
        // SplitDay were never written, so they keep 450 and 150.
        QCOMPARE(layout.nondayDivider, 307);
        QCOMPARE(layout.calendarsDivider, 256);
        QCOMPARE(layout.clientWidth, 800);
        QCOMPARE(layout.clientHeight, 450);
        QCOMPARE(layout.notesDivider, 150);
    }

    void layoutValuesFitTheScreen_data() {
        QTest::addColumn<QList<int>>(
            "stored"); // the settings Split2, ClientHeight, ClientWidth, Split1, SplitDay
        QTest::addColumn<QList<int>>("fitted");
        QTest::newRow("as written") << QList<int>{307, 450, 630, 280, 150}
                                    << QList<int>{307, 450, 630, 280, 150};
        QTest::newRow("beyond the screen")
            << QList<int>{100000, 100000, 100000, 100000, 100000} << QList<int>{1004, 1024, 1280, 1260, 984};
        // Negative values rise to the lower bounds (20 for dividers, 80 for height), while a
        // negative width falls back to the 630 given to fitInto.
        QTest::newRow("negative") << QList<int>{-5, -5, -5, -5, -5} << QList<int>{20, 80, 630, 20, 20};
    }

    void layoutValuesFitTheScreen() {
        QFETCH(QList<int>, stored);
        LayoutValues layout{stored[0], stored[1], stored[2], stored[3], stored[4]};
        layout.fitInto(1280, 1024, 630);
        QTEST((QList<int>{layout.nondayDivider, layout.clientHeight, layout.clientWidth,
                          layout.calendarsDivider, layout.notesDivider}),
              "fitted");
    }

    void fontSizesStayReadable_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("size");
        QTest::newRow("ordinary") << "10" << 10;
        // A huge size is lowered to 72 and a tiny one raised to 6. A negative one gives 8, not 6.
        QTest::newRow("huge") << "100000" << 72;
        QTest::newRow("tiny") << "1" << 6;
        QTest::newRow("negative") << "-3" << 8;
    }

    void fontSizesStayReadable() {
        QFETCH(QString, stored);
        test::Sandbox sandbox;
        SettingsStore store;
        // The size is written under Options as GridFontSize and read back through the font name
        // GridFont.
        store.writeText("Options", "GridFontSize", stored);
        QTEST(readFontSetting(store, "GridFont").pointSize(), "size");
    }
};

// Builds the application object the tests need and runs each private slot in turn, with cleanup
// after each.
QTEST_MAIN(TestDayView)
#include "tst_dayview.moc"
