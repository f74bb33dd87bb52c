/*
 * Checks the hover summary of a day: the lines its panel shows, the name a screen reader gets,
 * where the panel is placed, and when HoverTracker decides, tick by tick, that a summary should be
 * built. Store rows are given as offsets from one day number, so tasks on the days around it must
 * stay out of its summary.
 */
#include "calendar/hoversummary.h"
#include "store/daynumber.h"

#include <QTest>

using namespace corvane;

namespace {

// Only the day at offset 0 is summarised; rows at -1 and +1 sit on either side of it.
const int Day = 46000;

TaskTable storeOf(const QList<QStringList> &rows) { // day offset, time, category, done
    TaskTable store(6, int(rows.size()) + 1);
    int row = 1;
    for (const QStringList &r : rows) {
        store.setRowCells(row, {storeKey(Day + r[0].toInt(), 100 + row), r[1], r[2], "what", r[3], "No"});
        ++row;
    }
    return store;
}

// A day of two pending tasks and one done, between tasks of the days around it.
QList<QStringList> exampleRows() {
    return {{"-1", "8:00 AM", "Home", "No"},
            {"0", "9:00 AM", "Work", "No"},
            {"0", "10:00 AM", "Home", "Yes"},
            {"0", "1:30 PM", "Home", "No"},
            {"1", "2:00 PM", "Home", "No"}};
}

bool hideWork(const QString &, const QString &category) {
    return category != QLatin1String("Work");
}

} // namespace

class HoverSummaryTest : public QObject {
    Q_OBJECT
private slots:
    void summaryLines_data();
    void summaryLines();
    void accessibleNames_data();
    void accessibleNames();
    void panelCoversTheOtherColumn();
    void restingOnACellBuildsOnce();
    void jerkHidesAndNeighbourFollowsQuickly();
};

// Expected lines: counts of pending then completed tasks, a blank line, then each visible pending
// task's time and category in store order. A holiday name comes first, and a day with nothing
// visible says No events.
void HoverSummaryTest::summaryLines_data() {
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("holiday");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QStringList>("lines");
    const QList<QStringList> example = exampleRows();
    // The done 10:00 AM task is counted but not listed, and the tasks of the days either side are
    // left out.
    QTest::newRow("two pending, one completed")
        << example << QString() << false
        << QStringList{"2\t Pending events", "1\t Completed events", "", "9:00 AM\tWork", "1:30 PM\tHome"};
    QTest::newRow("filter hides Work")
        << example << QString() << true
        << QStringList{"1\t Pending events", "1\t Completed events", "", "1:30 PM\tHome"};
    QTest::newRow("no tasks, holiday")
        << QList<QStringList>{} << "Christmas Day" << false << QStringList{"Christmas Day", "", "No events"};
    QTest::newRow("only hidden tasks") << QList<QStringList>{{"0", "9:00 AM", "Work", "No"}} << QString()
                                       << true << QStringList{"No events"};
    // There are no pending tasks to list, so no blank line follows the count.
    QTest::newRow("all completed") << QList<QStringList>{{"0", "9:00 AM", "Home", "Yes"}} << QString()
                                   << false << QStringList{"1\t Completed events"};
    // An unknown Done text is counted and listed as pending here, while cellShade gives such a day
    // no shade.
    QTest::newRow("odd done text is pending")
        << QList<QStringList>{{"0", "9:00 AM", "Home", "Maybe"}} << QString() << false
        << QStringList{"1\t Pending events", "", "9:00 AM\tHome"};
}

void HoverSummaryTest::summaryLines() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, holiday);
    QFETCH(bool, filtered);
    QFETCH(QStringList, lines);
    const TaskTable store = storeOf(rows);
    QCOMPARE(daySummaryLines(store, Day, holiday, filtered ? RowFilter(hideWork) : RowFilter(passAll)),
             lines);
}

// The name is the given date text followed by the number of visible tasks, how many are not done,
// and any holiday. A day with none of these gets the date text alone.
void HoverSummaryTest::accessibleNames_data() {
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("holiday");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("name");
    const QList<QStringList> example = exampleRows();
    const QString date = "Tuesday, 15 December 2026";
    QTest::newRow("three, two not done") << example << QString() << false << date + ", 3 tasks, 2 not done";
    QTest::newRow("filter hides Work") << example << QString() << true << date + ", 2 tasks, 1 not done";
    QTest::newRow("holiday, no tasks")
        << QList<QStringList>{} << "Christmas Eve" << false << date + ", holiday: Christmas Eve";
    // One task takes the singular, and with none pending the not-done part is left out.
    QTest::newRow("one done, holiday")
        << QList<QStringList>{{"0", "9:00 AM", "Home", "Yes"}} << "Christmas Eve" << false
        << date + ", 1 task, holiday: Christmas Eve";
    QTest::newRow("only hidden tasks")
        << QList<QStringList>{{"0", "9:00 AM", "Work", "No"}} << QString() << true << date;
}

void HoverSummaryTest::accessibleNames() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, holiday);
    QFETCH(bool, filtered);
    QFETCH(QString, name);
    const TaskTable store = storeOf(rows);
    QCOMPARE(dayAccessibleName("Tuesday, 15 December 2026", store, Day, holiday,
                               filtered ? RowFilter(hideWork) : RowFilter(passAll)),
             name);
}

void HoverSummaryTest::panelCoversTheOtherColumn() {
    const QRect topLeft(-1, -1, 139, 141);
    const QRect topRight(137, -1, 139, 141);
    // Over topRight (right column): the panel goes over the left column, and the other way round.
    QCOMPARE(summaryPanelRect(topLeft, topRight, true), QRect(1, 34, 137, 211));
    QCOMPARE(summaryPanelRect(topLeft, topRight, false), QRect(139, 34, 137, 211));
}

// Resting on a cell builds its summary on the tenth tick and then never again while the mouse
// stays.
void HoverSummaryTest::restingOnACellBuildsOnce() {
    HoverTracker tracker;
    tracker.mouseMoved(2, 17, QPoint(50, 60), false);
    QVERIFY(!tracker.onRightColumn());
    for (int tick = 1; tick < 10; ++tick)
        QVERIFY(!tracker.tick());
    QVERIFY(tracker.tick());
    QCOMPARE(tracker.cell(), 17);
    QCOMPARE(tracker.calendar(), 2);
    for (int tick = 0; tick < 30; ++tick)
        QVERIFY(!tracker.tick());

    // Outside the day cells nothing is built.
    tracker.mouseMoved(2, -1, QPoint(50, 5), false);
    // Cell -1 lies outside the day cells, so even twelve ticks build nothing.
    for (int tick = 0; tick < 12; ++tick)
        QVERIFY(!tracker.tick());
}

void HoverSummaryTest::jerkHidesAndNeighbourFollowsQuickly() {
    HoverTracker tracker;
    QVERIFY(tracker.mouseMoved(1, 10, QPoint(40, 40), false));
    QVERIFY(tracker.onRightColumn());
    // Small steps to the neighbouring cell while the panel shows: rebuilt after two ticks.
    QVERIFY(!tracker.mouseMoved(1, 11, QPoint(44, 40), true));
    QVERIFY(!tracker.tick());
    QVERIFY(tracker.tick());
    // A jerk of 7 pixels in the same cell hides the panel and starts nothing new.
    QVERIFY(tracker.mouseMoved(1, 11, QPoint(51, 40), true));
    for (int tick = 0; tick < 12; ++tick)
        QVERIFY(!tracker.tick());
    // A jerk onto another cell hides the panel, which comes back after the full second.
    QVERIFY(tracker.mouseMoved(1, 12, QPoint(60, 40), true));
    for (int tick = 1; tick < 10; ++tick)
        QVERIFY(!tracker.tick());
    QVERIFY(tracker.tick());
}

QTEST_MAIN(HoverSummaryTest)
#include "tst_hoversummary.moc"
