/*
 * Checks the two text forms of a day list, comma-separated values and an HTML table, and the
 * functions that write them to files. commaDelimitedText and htmlTable both start with a title row
 * of Time, Category, What, Done? and Alarm? and end every line with CRLF. exportCommaDelimited and
 * exportHtml write that text to a file; on failure they return false and fill an optional error
 * string. Each data-driven case puts its cells in row 1 of a fresh day table.
 */
#include "output/tableexport.h"
#include "store/dayview.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

class TableExportTest : public QObject {
    Q_OBJECT
private slots:
    void commaDelimited_data();
    void commaDelimited();
    void html_data();
    void html();
    void emptyDayListWritesTitlesAndOneEmptyRow();
    void filesAreUtf8AndReplaced();
    void unwritableFileIsReportedWithItsNameAndReason();
};

namespace {

// The given cells fill row 1 of a fresh day table, one per column from Time to Alarm?. An empty
// list leaves the row as setUpDayTable made it.
TaskTable dayList(const QStringList &cells) {
    TaskTable day;
    setUpDayTable(day);
    day.setRowCells(1, cells);
    return day;
}

} // namespace

void TableExportTest::commaDelimited_data() {
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("line");
    // An empty cell is written as a pair of quotes, and a cell that holds a comma is quoted whole.
    QTest::newRow("plain cells, an empty one, a comma")
        << QStringList{"", "1 - High", "Call, then write", "Yes", "No"}
        << "\"\",1 - High,\"Call, then write\",Yes,No";
    // Each quote inside a cell is doubled and the cell quoted, so say "hi" becomes "say ""hi""" in
    // the line.
    QTest::newRow("inner quotes are doubled") << QStringList{"9:00 AM", "Work", "say \"hi\"", "No", "No"}
                                              << "9:00 AM,Work,\"say \"\"hi\"\"\",No,No";
    QTest::newRow("comma and quotes in one pair")
        << QStringList{"9:00 AM", "Work", "a, \"b\"", "No", "No"} << "9:00 AM,Work,\"a, \"\"b\"\"\",No,No";
    // A CRLF inside a cell is kept as it is, within quotes.
    QTest::newRow("two lines are quoted") << QStringList{"9:00 AM", "Work", "first\r\nsecond", "No", "No"}
                                          << "9:00 AM,Work,\"first\r\nsecond\",No,No";
    QTest::newRow("accents stay") << QStringList{"9:00 AM", "Café", "Zoë", "No", "No"}
                                  << "9:00 AM,Café,Zoë,No,No";
    // A spreadsheet would end the row at a line break outside quotes.
    QTest::newRow("a lone line feed is quoted") << QStringList{"9:00 AM", "Work", "first\nsecond", "No", "No"}
                                                << "9:00 AM,Work,\"first\nsecond\",No,No";
    QTest::newRow("a lone carriage return is quoted")
        << QStringList{"9:00 AM", "Work", "first\rsecond", "No", "No"}
        << "9:00 AM,Work,\"first\rsecond\",No,No";
    // Cells a spreadsheet would run as formulas are made text; others are kept byte for byte.
    QTest::newRow("formulas get an apostrophe") << QStringList{"=1+2", "+49 30 1234", "-5", "@SUM(A1)", "No"}
                                                << "'=1+2,'+49 30 1234,'-5,'@SUM(A1),No";
    // When a formula cell also needs quotes, the apostrophe goes inside them, before the equals
    // sign.
    QTest::newRow("an apostrophe inside the quotes")
        << QStringList{"9:00 AM", "Work", "=HYPERLINK(\"http://x\", \"PAY\")", "No", "No"}
        << "9:00 AM,Work,\"'=HYPERLINK(\"\"http://x\"\", \"\"PAY\"\")\",No,No";
    // Only the first character counts. Formula signs later in a cell, after a leading space, or
    // after an apostrophe already there are left alone.
    QTest::newRow("formula characters elsewhere stay")
        << QStringList{"9:00 AM", "1 - High", "a=b+c-d@e", " =1", "'=1"}
        << "9:00 AM,1 - High,a=b+c-d@e, =1,'=1";
}

void TableExportTest::commaDelimited() {
    QFETCH(QStringList, cells);
    QFETCH(QString, line);
    // The title line and the single data line each end with CRLF.
    QCOMPARE(commaDelimitedText(dayList(cells)), "Time,Category,What,Done?,Alarm?\r\n" + line + "\r\n");
}

void TableExportTest::html_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("cell");
    QTest::newRow("plain") << "Call"
                           << "<td nowrap>Call</td>";
    // A CRLF in a cell becomes a br tag followed by a line feed.
    QTest::newRow("two lines") << "first\r\nsecond"
                               << "<td nowrap>first<br>\nsecond</td>";
    // Ampersand, angle brackets and double quotes are replaced by entities, so cell text never
    // turns into markup.
    QTest::newRow("markup is escaped")
        << "<b>Fish & Chips</b> \"now\""
        << "<td nowrap>&lt;b&gt;Fish &amp; Chips&lt;/b&gt; &quot;now&quot;</td>";
    QTest::newRow("script is escaped") << "<script>alert(1)</script>"
                                       << "<td nowrap>&lt;script&gt;alert(1)&lt;/script&gt;</td>";
}

void TableExportTest::html() {
    QFETCH(QString, what);
    QFETCH(QString, cell);
    // Titles sit in grey bold cells. An empty cell, such as this row's Category, is written as a
    // br tag so it still draws.
    const QString expected = "<meta charset=\"utf-8\">\r\n"
                             "<table border=1>\r\n"
                             "<tr>\r\n"
                             "<td nowrap BGCOLOR=\"#C0C0C0\"><B>Time</B></td>\r\n"
                             "<td nowrap BGCOLOR=\"#C0C0C0\"><B>Category</B></td>\r\n"
                             "<td nowrap BGCOLOR=\"#C0C0C0\"><B>What</B></td>\r\n"
                             "<td nowrap BGCOLOR=\"#C0C0C0\"><B>Done?</B></td>\r\n"
                             "<td nowrap BGCOLOR=\"#C0C0C0\"><B>Alarm?</B></td>\r\n"
                             "</tr>\r\n"
                             "<tr>\r\n"
                             "<td nowrap>9:00 AM</td>\r\n"
                             "<td nowrap><br></td>\r\n" +
                             cell +
                             "\r\n"
                             "<td nowrap>No</td>\r\n"
                             "<td nowrap>Yes</td>\r\n"
                             "</tr>\r\n"
                             "</table><p>\r\n";
    QCOMPARE(htmlTable(dayList({"9:00 AM", "", what, "No", "Yes"})), expected);
}

void TableExportTest::emptyDayListWritesTitlesAndOneEmptyRow() {
    TaskTable day;
    setUpDayTable(day);
    // With only the row that setUpDayTable makes, the data line is five empty quoted cells.
    QCOMPARE(commaDelimitedText(day),
             QString("Time,Category,What,Done?,Alarm?\r\n\"\",\"\",\"\",\"\",\"\"\r\n"));
    // In the HTML the five empty cells of that row are the only plain br cells, since the title
    // cells carry a background colour.
    QCOMPARE(htmlTable(day).count("<td nowrap><br></td>"), 5);
}

void TableExportTest::filesAreUtf8AndReplaced() {
    test::Sandbox sandbox;
    const QString file = sandbox.path("tasks.txt");
    // Comparing the whole file below proves that no tail of this longer old text survives the
    // export.
    test::writeFile(file, "an old and much longer file that the export replaces whole");
    QVERIFY(exportCommaDelimited(dayList({"9:00 AM", "Café", "Zoë", "No", "No"}), file));
    // The accented letters have to appear as their UTF-8 bytes.
    QCOMPARE(test::readFile(file),
             QByteArray("Time,Category,What,Done?,Alarm?\r\n9:00 AM,Caf\xc3\xa9,Zo\xc3\xab,No,No\r\n"));
    QVERIFY(exportHtml(dayList({"9:00 AM", "Café", "Zoë", "No", "No"}), sandbox.path("tasks.htm")));
    QVERIFY(test::readFile(sandbox.path("tasks.htm")).contains("<td nowrap>Caf\xc3\xa9</td>"));
}

void TableExportTest::unwritableFileIsReportedWithItsNameAndReason() {
    QString error;
    // The error names the file and goes on past the colon with a reason; the length check asks for
    // more than the prefix alone.
    QVERIFY(!exportHtml(dayList({}), "/nonexistent-folder/tasks.htm", &error));
    QVERIFY2(error.startsWith("Could not write /nonexistent-folder/tasks.htm: ") && error.size() > 50,
             qPrintable(error));
    QVERIFY(!exportCommaDelimited(dayList({}), "/nonexistent-folder/tasks.txt", &error));
    QVERIFY(error.startsWith("Could not write /nonexistent-folder/tasks.txt: "));
}

// Runs the tests with a non-GUI application object.
QTEST_GUILESS_MAIN(TableExportTest)
#include "tst_tableexport.moc"
