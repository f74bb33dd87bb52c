/*
 * Checks the HTML month calendar that webPageLines builds by comparing its output line for line
 * against a fixed February 2015 page. The local page helper gives webPageLines two callbacks per
 * date. One returns the short cell text from daySummaryHtml and the other the detail rows from
 * dayDetailLines, and both read the same TaskTable through the same RowFilter. storeWithTwoTasks
 * builds the fixture most tests start from. weekRows checks the grid from FillGridWithNumbers
 * against the rows the page emits.
 */
#include "output/webpage.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

class WebPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void monthWithAHolidayAndTwoTasksLineForLine();
    void weekRows_data();
    void weekRows();
    void filterHidesTasksFromCellsAndDetails();
    void dayWithoutTasksIsBlank();
    void detailsKeepTabsInTheirCellAndBreakLines();
};

namespace {

// The holiday, a Saturday, whose cell gets both the holiday title and two tasks; the day before
// carries one more task so its neighbouring cell is not blank either.
const QDate valentine(2015, 2, 14);

// Fills rows 1 to 3 and leaves row 0 as setUpStoreTable made it. Each key pairs a day number with
// a sequence number, so the two Valentine's tasks share a day and differ only in sequence. The
// category "<Home>" and the note holding an ampersand and quotes exercise HTML escaping. The fifth
// and sixth cells differ per row, and the details table shows them in the other order: "No", "Yes"
// for the flowers reads Alarm? Yes, Done? No.
TaskTable storeWithTwoTasks() {
    TaskTable store;
    setUpStoreTable(store);
    store.setRowCount(4);
    const int day = dayNumber(valentine);
    store.setRowCells(1, {storeKey(day - 1, 101), "8:00 AM", "Work", "the day before", "No", "No"});
    store.setRowCells(2, {storeKey(day, 101), "9:00 AM", "Work", "flowers", "No", "Yes"});
    store.setRowCells(3, {storeKey(day, 102), "6:30 PM", "<Home>", "dinner & \"wine\"", "Yes", "No"});
    return store;
}

// The date picks the month, details adds the table below the grid, and the URL ends up in the
// footer link; the filter defaults to passing every row.
QStringList page(const QDate &month, bool details, const TaskTable &store,
                 const RowFilter &filter = passAll) {
    return webPageLines(
        month, details,
        [&](const QDate &date) {
            // Only Valentine's Day gets a title, and its "&" must come out as "&amp;" while the
            // apostrophe stays as it is.
            return daySummaryHtml(store, date, date == valentine ? "Valentine's Day & more" : QString(),
                                  filter);
        },
        [&](const QDate &date) { return dayDetailLines(store, date, filter); },
        QStringLiteral("https://www.halvering.example/"));
}

} // namespace

// Runs once before the tests; texts such as "9:00 am" and the weekday names below assume the en_US
// formats pinned here.
void WebPageTest::initTestCase() {
    test::pinFormats("en_US");
    fix2000();
}

void WebPageTest::monthWithAHolidayAndTwoTasksLineForLine() {
    // With details on, the page runs from the head through the grid, the details table and the
    // footer; the test cuts it at the end of the style block and checks the head, the sheet, weeks
    // 1 and 2 and the tail separately.
    const QStringList lines = page(valentine, true, storeWithTwoTasks());
    const QStringList head = {"<html><head>",
                              "<META HTTP-EQUIV='Content-Type' content='text/html; charset=utf-8'>",
                              "<title>Calendar</title>", "", "<style type=\"text/css\"> body  {"};
    QCOMPARE(lines.mid(0, 5), head);
    // The style sheet runs from the sixth line up to this closing tag, and everything after it is
    // compared starting at this index.
    const qsizetype styleEnd = lines.indexOf(" </style> ");
    const QStringList sheet = lines.mid(5, styleEnd - 5);
    QCOMPARE(
        sheet.filter(QRegularExpression("\\{$")),
        (QStringList{" td.CalMonth  {", " td  {", " td.DayHeader  {", " td.cell  {", " td.bottomcell  {",
                     " td.rightcell  {", " td.numbercell  {", " td.FillDay  {", " td.bottomFillDay  {"}));
    // Nine selectors in the sheet end with "{", and the body rule opened on the last head line
    // also closes inside the sheet, giving ten closing braces.
    QCOMPARE(sheet.count(" }"), 10);
    const qsizetype numberCell = sheet.indexOf(" td.numbercell  {");
    // Eight declarations and then the closing brace; of the four border sides only the right one
    // is solid.
    QCOMPARE(
        sheet.mid(numberCell + 1, 9),
        (QStringList{"\tfont-family : Verdana, Arial;", "\tcolor : #669999;", "\tborder-color : #669999;",
                     "\tborder-width : .1em;", "\tborder-bottom-style : none;", "\tborder-top-style : none;",
                     "\tborder-right-style : solid;", "\tborder-left-style : none;", " }"}));

    // Covers the style end through week 2. The cell shading alternates position by position
    // through the grid, so it flips from week to week: Sunday 1 February is shaded, Sunday 8
    // February is not. The rowspan spacer appears once, in week 1's number row, and in these rows
    // only the first cell of each task row sets the height of 90. The 13th shows the day-before
    // task. The 14th shows the blue holiday title, then each task as time and escaped category in
    // time order, without notes.
    const QStringList expected = {
        " </style> ",
        "",
        "</head>",
        "<body bgcolor=white>",
        "<font face=\"Arial\" size=\"-1\">",
        "<table width=\"100%\">",
        "<td width=\"1%\">&nbsp;</td>",
        "<td align=\"center\" class=\"calmonth\">Corvane - February 2015</td>",
        "</table>",
        "<table border=0 cellspacing=0 cellpadding=1>",
        "",
        "<tr>",
        "<td width=1>&nbsp;</td> ",
        "<td valign=top width=14% nowrap align=center class=dayheader >Sunday</td> ",
        "<td valign=top width=14% nowrap align=center class=dayheader bgcolor=#CCFFFF>Monday</td> ",
        "<td valign=top width=14% nowrap align=center class=dayheader>Tuesday</td> ",
        "<td valign=top width=14% nowrap align=center class=dayheader bgcolor=#CCFFFF>Wednesday</td>",
        "<td valign=top width=14% nowrap align=center class=dayheader>Thursday</td> ",
        "<td valign=top width=14% nowrap align=center class=dayheader bgcolor=#CCFFFF>Friday</td> ",
        "<td valign=top width=14% nowrap align=center class=dayheader>Saturday</td> <!-- Saturday label -->",
        "</tr>",
        // Week 1: 1 to 7 February.
        "<tr>",
        "<td width=1 class=rightcell rowspan=12>&nbsp;</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#CCFFFF>1</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell >2</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#CCFFFF>3</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell >4</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#CCFFFF>5</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell >6</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#CCFFFF>7</td>",
        "</tr>",
        "<tr>",
        "<td width=14% class=cell bgcolor=#CCFFFF valign=\"top\" height=\"90\">&nbsp;</td>",
        "<td width=14% class=cell  valign=\"top\" >&nbsp;</td>",
        "<td width=14% class=cell bgcolor=#CCFFFF valign=\"top\" >&nbsp;</td>",
        "<td width=14% class=cell  valign=\"top\" >&nbsp;</td>",
        "<td width=14% class=cell bgcolor=#CCFFFF valign=\"top\" >&nbsp;</td>",
        "<td width=14% class=cell  valign=\"top\" >&nbsp;</td>",
        "<td width=14% class=cell bgcolor=#CCFFFF valign=\"top\" >&nbsp;</td>",
        "</tr>",
        // Week 2: 8 to 14 February, the day before and the holiday with its two tasks.
        "<tr>",
        "<td valign=top width=14% nowrap align=right class=numbercell >8</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#CCFFFF>9</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell >10</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#CCFFFF>11</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell >12</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell bgcolor=#CCFFFF>13</td>",
        "<td valign=top width=14% nowrap align=right class=numbercell >14</td>",
        "</tr>",
        "<tr>",
        "<td width=14% class=cell  valign=\"top\" height=\"90\">&nbsp;</td>",
        "<td width=14% class=cell bgcolor=#CCFFFF valign=\"top\" >&nbsp;</td>",
        "<td width=14% class=cell  valign=\"top\" >&nbsp;</td>",
        "<td width=14% class=cell bgcolor=#CCFFFF valign=\"top\" >&nbsp;</td>",
        "<td width=14% class=cell  valign=\"top\" >&nbsp;</td>",
        "<td width=14% class=cell bgcolor=#CCFFFF valign=\"top\" >8:00 am Work<br></td>",
        "<td width=14% class=cell  valign=\"top\" ><font color=\"Blue\">Valentine's Day &amp; "
        "more</font><br>9:00 am "
        "Work<br>6:30 pm &lt;Home&gt;<br></td>",
        "</tr>",
    };
    // Every line of expected must sit at the same offset from the style end tag.
    QCOMPARE(lines.mid(styleEnd, expected.size()), expected);

    // Weeks 3 and 4 are full, week 5 holds no day, and there is no week 6.
    const QStringList rest = lines.mid(styleEnd + expected.size());
    // Weeks 3 and 4 hold 15 to 28 February, 14 number cells; the rows of week 5 use the FillDay
    // classes instead.
    QCOMPARE(rest.filter("class=numbercell").size(), 14);
    // The page from week 5 to the end. The fill rows keep the alternating shading, the grid
    // closes, the details table lists the three tasks one row each with notes escaped, and the
    // footer links the URL given to page.
    const QStringList week5 = {
        "<tr>",
        "<td width=14% class=FillDay bgcolor=#CCFFFF>&nbsp;</td>",
        "<td width=14% class=FillDay >&nbsp;</td>",
        "<td width=14% class=FillDay bgcolor=#CCFFFF>&nbsp;</td>",
        "<td width=14% class=FillDay >&nbsp;</td>",
        "<td width=14% class=FillDay bgcolor=#CCFFFF>&nbsp;</td>",
        "<td width=14% class=FillDay >&nbsp;</td>",
        "<td width=14% class=FillDay bgcolor=#CCFFFF>&nbsp;</td>",
        "</tr>",
        "<tr>",
        "<td width=14% class=BottomFillDay height=\"90\" bgcolor=#CCFFFF>&nbsp;</td>",
        "<td width=14% class=BottomFillDay height=\"90\" >&nbsp;</td>",
        "<td width=14% class=BottomFillDay height=\"90\" bgcolor=#CCFFFF>&nbsp;</td>",
        "<td width=14% class=BottomFillDay height=\"90\" >&nbsp;</td>",
        "<td width=14% class=BottomFillDay height=\"90\" bgcolor=#CCFFFF>&nbsp;</td>",
        "<td width=14% class=BottomFillDay height=\"90\" >&nbsp;</td>",
        "<td width=14% class=BottomFillDay height=\"90\" bgcolor=#CCFFFF>&nbsp;</td>",
        "</tr>",
        "</table>",
        "</font>",
        "<p>",
        "<table width=\"100%\" border=\"1\" cellpadding=\"3\" cellspacing=\"0\">",
        "<tr>",
        "<td colspan=\"6\" align=\"center\" class=\"calmonth\">Details</td>",
        "</tr>",
        "<tr>",
        "<td class=dayheader align=\"center\" bgcolor=#CCFFFF>Day</td>",
        "<td class=dayheader align=\"center\" bgcolor=#CCFFFF>Time</td>",
        "<td class=dayheader align=\"center\" bgcolor=#CCFFFF>Category</td>",
        "<td class=dayheader align=\"center\" bgcolor=#CCFFFF>Alarm?</td>",
        "<td class=dayheader align=\"center\" bgcolor=#CCFFFF>Done?</td>",
        "<td width=55% class=dayheader bgcolor=#CCFFFF>Notes</td>",
        "</tr>",
        "<tr>",
        "<td class=detail valign=\"top\" align=\"center\">13</td>",
        "<td class=detail valign=\"top\" align=\"center\">8:00 am</td>",
        "<td class=detail valign=\"top\" align=\"center\">Work</td>",
        "<td class=detail valign=\"top\" align=\"center\">No</td>",
        "<td class=detail valign=\"top\" align=\"center\">No</td>",
        "<td class=detail valign=\"top\" align=\"left\">the day before</td>",
        "</tr>",
        "<tr>",
        "<td class=detail valign=\"top\" align=\"center\">14</td>",
        "<td class=detail valign=\"top\" align=\"center\">9:00 am</td>",
        "<td class=detail valign=\"top\" align=\"center\">Work</td>",
        "<td class=detail valign=\"top\" align=\"center\">Yes</td>",
        "<td class=detail valign=\"top\" align=\"center\">No</td>",
        "<td class=detail valign=\"top\" align=\"left\">flowers</td>",
        "</tr>",
        "<tr>",
        "<td class=detail valign=\"top\" align=\"center\">14</td>",
        "<td class=detail valign=\"top\" align=\"center\">6:30 pm</td>",
        "<td class=detail valign=\"top\" align=\"center\">&lt;Home&gt;</td>",
        "<td class=detail valign=\"top\" align=\"center\">No</td>",
        "<td class=detail valign=\"top\" align=\"center\">Yes</td>",
        "<td class=detail valign=\"top\" align=\"left\">dinner &amp; &quot;wine&quot;</td>",
        "</tr>",
        "</table>",
        "<br>&nbsp;",
        "<CENTER><HR width=\"90%\">",
        "<FONT SIZE=\"-1\" FACE=\"Arial\">Corvane courtesy of <A HREF=\"https://www.halvering.example/\" "
        "TARGET=\"_top\">Halvering Corporation</A><BR>",
        "&nbsp;</FONT></CENTER>",
        "</body></html>",
    };
    // Together with the size check below, this leaves exactly weeks 3 and 4 between the two
    // compared blocks.
    QCOMPARE(rest.mid(rest.size() - week5.size()), week5);
    // A full week takes 18 lines: "<tr>", seven number cells and "</tr>", then the same for the
    // task cells. So 2 × 18 plus the tail accounts for every remaining line.
    QCOMPARE(rest.size(), 2 * 18 + week5.size());
}

// Each row gives the weeks the grid uses, the month's last day and the day in the last week's
// Sunday cell. April 2000 opens on a Saturday, so its 30th falls on the Sunday of a sixth week.
// February 2015 opens on a Sunday and fills exactly four weeks, leaving week 5 without a day. 1900
// is divisible by 100 but not by 400, so its February has 28 days.
void WebPageTest::weekRows_data() {
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("weeks");
    QTest::addColumn<int>("lastDay");
    QTest::addColumn<int>("lastWeekSunday"); // the day in the Sunday cell of the last week, 0 for none
    QTest::newRow("April 2000 starts on a Saturday") << QDate(2000, 4, 1) << 6 << 30 << 30;
    QTest::newRow("February 2000 is a leap month") << QDate(2000, 2, 1) << 5 << 29 << 27;
    QTest::newRow("February 1900 is not") << QDate(1900, 2, 1) << 5 << 28 << 25;
    QTest::newRow("February 2015 starts on a Sunday") << QDate(2015, 2, 1) << 5 << 28 << 0;
}

void WebPageTest::weekRows() {
    QFETCH(QDate, month);
    QFETCH(int, weeks);
    QFETCH(int, lastDay);
    QFETCH(int, lastWeekSunday);
    // Weeks and weekdays are indexed from 1, so grid[weeks][1] is the last week's Sunday. Cells
    // without a day hold 0, which lets the largest entry stand for the month's length.
    const MonthGrid grid = FillGridWithNumbers(month);
    QCOMPARE(grid[weeks][1], lastWeekSunday);
    int days = 0;
    for (const auto &week : grid)
        for (int day : week)
            days = std::max(days, day);
    QCOMPARE(days, lastDay);
    // Without details the page holds only the grid, so the row and day-number counts below come
    // from it alone.
    const QStringList lines = page(month, false, storeWithTwoTasks());
    // One header row plus a number row and a task row per week: five weeks give 11 "<tr>" lines.
    QCOMPARE(lines.filter("<tr>").size(), 1 + 2 * weeks);
    // Only the number cell can match, because February 2015's task cells end in "<br></td>" and
    // empty cells in "&nbsp;</td>"; no cell is numbered past the month's end.
    QCOMPARE(lines.filter(QRegularExpression(QString(">%1</td>$").arg(lastDay))).size(), 1);
    QVERIFY(lines.filter(QRegularExpression(QString(">%1</td>$").arg(lastDay + 1))).isEmpty());
    QVERIFY(!lines.contains("<td colspan=\"6\" align=\"center\" class=\"calmonth\">Details</td>"));
}

void WebPageTest::filterHidesTasksFromCellsAndDetails() {
    // Keeps a row unless its category is "<Home>"; the first argument is ignored.
    const RowFilter noHome = [](const QString &, const QString &category) { return category != "<Home>"; };
    const TaskTable store = storeWithTwoTasks();
    // With no holiday title and the 6:30 PM task filtered out, one line is left.
    QCOMPARE(daySummaryHtml(store, valentine, QString(), noHome), QString("9:00 am Work<br>"));
    QCOMPARE(dayDetailLines(store, valentine, noHome),
             (DayFields{{"14", "9:00 am", "Work", "Yes", "No", "flowers"}}));
    // Neither the raw nor the escaped form of "Home" appears anywhere, so the filter reaches both
    // the grid cells and the details table.
    QVERIFY(page(valentine, true, store, noHome).filter("Home").isEmpty());
}

void WebPageTest::dayWithoutTasksIsBlank() {
    // 1 February has no task, so the summary is empty; in the month page that cell shows "&nbsp;"
    // instead, as week 1 expects.
    QCOMPARE(daySummaryHtml(storeWithTwoTasks(), QDate(2015, 2, 1), QString(), passAll), QString());
    QVERIFY(dayDetailLines(storeWithTwoTasks(), QDate(2015, 2, 1), passAll).isEmpty());
}

namespace {

// The details table read back: the texts of the cells of each row after the "Details" title.
QList<QStringList> detailRows(const QStringList &lines) {
    // Joining with CR LF lets the patterns run across the page's lines. Cutting at the Details
    // title drops that title's own row, which opened before the cut, so the column titles become
    // row 0.
    const QString html = lines.join("\r\n");
    const QString details = html.mid(html.indexOf(">Details</td>"));
    QList<QStringList> rows;
    // Both patterns are lazy, so each match stops at the nearest closing tag.
    // DotMatchesEverythingOption lets a cell whose text holds a line break still match.
    const QRegularExpression row("<tr>(.*?)</tr>", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cell("<td[^>]*>(.*?)</td>", QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &inRow : row.globalMatch(details)) {
        QStringList cells;
        for (const QRegularExpressionMatch &inCell : cell.globalMatch(inRow.captured(1)))
            cells << inCell.captured(1);
        rows << cells;
    }
    return rows;
}

} // namespace

// The category holds a tab, and the note holds a tab, a CR LF and angle brackets. The expected
// cells keep the tabs inside their cell, turn the CR LF into "<br>" followed by a line feed, and
// escape the brackets; the alarm and done cells again come out in the other order.
void WebPageTest::detailsKeepTabsInTheirCellAndBreakLines() {
    TaskTable store;
    setUpStoreTable(store);
    store.setRowCount(3);
    const int day = dayNumber(valentine);
    store.setRowCells(
        1, {storeKey(day, 101), "9:00 AM", "Home\tGarden", "roses\tand\r\ntulips <red>", "No", "Yes"});
    store.setRowCells(2, {storeKey(day, 102), "6:30 PM", "Work", "dinner", "Yes", "No"});
    const QList<QStringList> rows = detailRows(page(valentine, true, store));
    QCOMPARE(rows.size(), 3); // the column titles and the two tasks
    QCOMPARE(rows[0].last(), QString("Notes"));
    QCOMPARE(rows[1], (QStringList{"14", "9:00 am", "Home\tGarden", "Yes", "No",
                                   "roses\tand<br>\ntulips &lt;red&gt;"}));
    QCOMPARE(rows[2], (QStringList{"14", "6:30 pm", "Work", "No", "Yes", "dinner"}));
}

QTEST_GUILESS_MAIN(WebPageTest)
#include "tst_webpage.moc"
