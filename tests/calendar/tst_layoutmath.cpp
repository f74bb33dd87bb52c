/*
 * Checks the layout arithmetic: the four calendar rects and their decorations for a splitter
 * position, the widths of the day and nonday list columns, the minimum window width, and the tick
 * sequence of LayoutPulse.
 */
#include "calendar/layoutmath.h"

#include <QTest>

using namespace corvane;

class LayoutMathTest : public QObject {
    Q_OBJECT
private slots:
    void calendarsFitTheSplitters_data();
    void calendarsFitTheSplitters();
    void calendarsShareEdges();
    void listColumns();
    void pulseRelayoutsOnceThenFlashes();
};

// As the divider moves up, the calendars get shorter. They drop, in turn, the navigator, the
// weekday headers and the raised labels, then the labels themselves, and shrink their font on the
// way.
void LayoutMathTest::calendarsFitTheSplitters_data() {
    QTest::addColumn<int>("nondayDivider");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("navigator");
    QTest::addColumn<bool>("weekdays");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<int>("fontSize"); // 0: the options' calendar font
    QTest::newRow("default 307") << 307 << 141 << true << true << true << true << 0;
    QTest::newRow("dragged to 180") << 180 << 87 << false << false << true << true << 0;
    QTest::newRow("60 high") << 125 << 60 << false << false << true << false << 6;
    QTest::newRow("50 high") << 105 << 50 << false << false << false << false << 6;
    QTest::newRow("45 high") << 95 << 45 << false << false << false << false << 4;
    // Between 206 and 207 the navigator appears and takes space: the calendar is 91 high with it,
    // 100 without.
    QTest::newRow("navigator just hidden") << 206 << 100 << false << false << true << true << 0;
    QTest::newRow("navigator just shown") << 207 << 91 << true << false << true << true << 0;
}

void LayoutMathTest::calendarsFitTheSplitters() {
    QFETCH(int, nondayDivider);
    QFETCH(int, height);
    QFETCH(bool, navigator);
    QFETCH(bool, weekdays);
    QFETCH(bool, labels);
    QFETCH(bool, raised);
    QFETCH(int, fontSize);
    const CalendarLayout layout = calendarLayout(280, nondayDivider, 20);
    QCOMPARE(layout.rects[0].height(), height);
    QCOMPARE(layout.navigatorVisible, navigator);
    QCOMPARE(layout.showWeekdays, weekdays);
    QCOMPARE(layout.cellBevels, weekdays);
    QCOMPARE(layout.showLabels, labels);
    QCOMPARE(layout.raisedLabels, raised);
    QCOMPARE(layout.fontSize.value_or(0), fontSize);
}

void LayoutMathTest::calendarsShareEdges() {
    const CalendarLayout layout = calendarLayout(280, 307, 20);
    // Each rect is 139 by 141 and starts at -1, so the first column ends at x 137, where the
    // second begins, and the first row ends at y 139: neighbours share one line of pixels.
    QCOMPARE(layout.rects[0], QRect(-1, -1, 139, 141));
    QCOMPARE(layout.rects[1], QRect(137, -1, 139, 141));
    QCOMPARE(layout.rects[2], QRect(-1, 139, 139, 141));
    QCOMPARE(layout.rects[3], QRect(137, 139, 139, 141));
}

void LayoutMathTest::listColumns() {
    ListMetrics metrics{400, 96, true, 16, 3};
    // At 96 the columns add up to 392, and What takes the remainder: 392 - 56 - 72 - 40 - 40 =
    // 184.
    QCOMPARE(dayColumnWidths(metrics), (std::array<int, 5>{56, 72, 184, 40, 40}));
    QCOMPARE(nondayColumnWidths(metrics), (std::array<int, 3>{72, 280, 40}));
    // More tasks than fit: What gives up the scroll thumb's width.
    metrics.allRowsVisible = allRowsVisible(5, 8);
    // Both What columns lose 16, the fourth field of the metrics.
    QCOMPARE(dayColumnWidths(metrics)[2], 168);
    QCOMPARE(nondayColumnWidths(metrics)[1], 264);
    QVERIFY(allRowsVisible(7, 8));
    metrics = {400, 144, true, 16, 3};
    // At 144 the other columns grow by half, 56 to 84, 72 to 108 and 40 to 60, and What keeps the
    // remaining 80 of the same 392.
    QCOMPARE(dayColumnWidths(metrics), (std::array<int, 5>{84, 108, 80, 60, 60}));
    // Texts wider than the layout's widths widen their columns; What keeps its minimum.
    metrics = {400, 96, true, 16, 3, {70, 0, 0, 0, 52}};
    // Text widths 70 and 52 widen the first and last columns by 14 and 12, taken from What: 184 -
    // 26 = 158.
    QCOMPARE(dayColumnWidths(metrics), (std::array<int, 5>{70, 72, 158, 40, 52}));
    metrics.minimumWhat = 200;
    // A minimum What of 200 holds even though the columns then add up to more than 392; the nonday
    // columns stay as before.
    QCOMPARE(dayColumnWidths(metrics)[2], 200);
    QCOMPARE(nondayColumnWidths(metrics), (std::array<int, 3>{72, 280, 40}));
    QCOMPARE(minimumWindowWidth(96), 638);
    // 120 is 1.25 times 96, and 638 × 1.25 = 797.5 is expected as 797.
    QCOMPARE(minimumWindowWidth(120), 797);
    QCOMPARE(minimumClientWidth(96), 630);
}

void LayoutMathTest::pulseRelayoutsOnceThenFlashes() {
    LayoutPulse pulse;
    bool lime = false;
    // The first tick asks for a relayout. After startFlashing each tick returns Paint, lime off
    // and on by turns for 15 ticks, until flashing stops.
    QCOMPARE(pulse.tick(&lime), LayoutPulse::Action::Relayout);
    pulse.startFlashing();
    QString colours;
    while (pulse.tick(&lime) == LayoutPulse::Action::Paint)
        colours += lime ? 'L' : '-';
    QCOMPARE(colours, QString("-L-L-L-L-L-L-L-"));
    QVERIFY(!pulse.flashing());
}

QTEST_MAIN(LayoutMathTest)
#include "tst_layoutmath.moc"
