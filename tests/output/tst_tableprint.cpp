/*
 * Prints task tables into PDF files and reads them back to check the layout: the header, column
 * titles on every page, wrapped cells, page breaks, shrinking to the page and landscape output.
 * printToPdf drives printTable with a Letter-size, high-resolution PDF printer and a fixed print
 * time. The tests inspect the result through the extracted text, split into pages at form feeds,
 * and through the page count and page size that pdfinfo reports. One test also calls layoutTable
 * directly on a page of the same size, to check positions that the text alone cannot show.
 */
#include "output/printselection.h"
#include "output/tableprint.h"
#include "store/dateformats.h"
#include "testsupport.h"

#include <QPrinter>
#include <QProcess>
#include <QTest>

using namespace corvane;

class TablePrintTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pageShowsTitleDateTimeColumnTitlesAndEveryLineOfACell();
    void longTableBreaksPagesWithTheItemsOnEachPage();
    void rowTallerThanAPageGoesOnOverTheNextPages();
    void longWordWrapsInsideItsColumn();
    void tooWideTableShrinksToThePage();
    void completedTasksPrintLandscape();
    void unwritableFileFails();
};

namespace {

// A fixed print time, so header and footer read 3/15/2000 and 2:05 PM in the en_US formats pinned
// in initTestCase.
const QDateTime printedAt(QDate(2000, 3, 15), QTime(14, 5));

// Runs the pdfinfo program on the file and returns what it prints, which includes the page count
// and the page size.
QString pdfInfo(const QString &fileName) {
    QProcess process;
    process.start("pdfinfo", {fileName});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool printToPdf(const QString &fileName, const TaskTable &table, const PrintSettings &settings) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // Returns printTable's own result, so a file that cannot be written makes it false.
    return printTable(printer, table, settings, printedAt);
}

// A print table with count task rows after the title row. Every row has the same wide date and
// time and a What of "task n".
TaskTable printRows(int count) {
    TaskTable table;
    setUpPrintTable(table);
    table.setRowCount(count + 1);
    for (int row = 1; row <= count; ++row)
        table.setRowCells(row, {"12/28/2000", "12:58 PM", "Work", QString("task %1").arg(row), "No", "No"});
    return table;
}

} // namespace

void TablePrintTest::initTestCase() {
    test::pinFormats("en_US");
    fix2000();
}

void TablePrintTest::pageShowsTitleDateTimeColumnTitlesAndEveryLineOfACell() {
    test::Sandbox sandbox;
    TaskTable table = printRows(2);
    // Row 2's What holds two lines, and both of them must print.
    table.setCell(PrintWhat, 2, "Call the bank\r\nthen write to Zoë");
    QVERIFY(printToPdf(sandbox.path("p.pdf"), table, selectionPrintSettings()));
    const QString text = test::pdfText(sandbox.path("p.pdf"));
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    // The header line comes first: print date, the title from the selection settings, then the
    // print time.
    QVERIFY2(lines.value(0).contains(QRegularExpression("^\\s*3/15/2000\\s+Tasks for ALL dates\\s+2:05 PM$")),
             qPrintable(lines.value(0)));
    QVERIFY2(
        lines.value(1).contains(QRegularExpression("Date\\s+Time\\s+Category\\s+What\\s+Completed\\s+Alarm")),
        qPrintable(text));
    // The widest date and time print on one line.
    QVERIFY2(
        lines.value(2).contains(QRegularExpression("12/28/2000\\s+12:58 PM\\s+Work\\s+task 1\\s+No\\s+No")),
        qPrintable(text));
    // The first line of the two-line cell prints on its own line after row 1.
    QVERIFY(lines.value(3).contains(QRegularExpression("Call the bank")));
    QVERIFY2(text.contains("then write to Zoë"), qPrintable(text));
}

void TablePrintTest::longTableBreaksPagesWithTheItemsOnEachPage() {
    test::Sandbox sandbox;
    // 150 rows at 10 points need several pages. The regex accepts a single-digit page count from 3
    // to 9.
    QVERIFY(printToPdf(
        sandbox.path("p.pdf"), printRows(150),
        dayListPrintSettings("Tasks for today", printFont("Arial", 10), {59, 63, 68, 350, 48, 54})));
    QVERIFY(pdfInfo(sandbox.path("p.pdf")).contains(QRegularExpression("Pages:\\s+[3-9]\n")));
    const QString text = test::pdfText(sandbox.path("p.pdf"));
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 3);
    for (const QString &page : pages) {
        QVERIFY(page.contains("Tasks for today"));
        QVERIFY(page.contains("3/15/2000")); // the date at the bottom left
    }
    // Every page starts with the column titles and ends with its number.
    for (int index = 0; index < pages.size(); ++index) {
        QVERIFY2(
            pages[index].contains(QRegularExpression("^\\s*Tasks for today\\s+Date\\s+Time\\s+Category")),
            qPrintable(pages[index]));
        // Page numbers count from 1, and the total is the number of form-feed parts.
        QVERIFY2(pages[index].trimmed().endsWith(QString("Page %1 of %2").arg(index + 1).arg(pages.size())),
                 qPrintable(pages[index]));
    }
    // "Category" occurs only as a column title, since every row's category is Work. Its count
    // therefore equals the page count, one set of titles per page.
    QCOMPARE(text.count("Category"), pages.size());
    QVERIFY(text.contains("task 150"));
}

void TablePrintTest::rowTallerThanAPageGoesOnOverTheNextPages() {
    test::Sandbox sandbox;
    TaskTable table = printRows(3);
    QStringList lines;
    // Ninety lines in one cell make row 2 taller than a page.
    for (int line = 1; line <= 90; ++line)
        lines << QString("line %1 of the minutes").arg(line);
    table.setCell(PrintWhat, 2, lines.join("\r\n"));
    const PrintSettings settings = selectionPrintSettings();
    QVERIFY(printToPdf(sandbox.path("tall.pdf"), table, settings));
    const QStringList pages = test::pdfText(sandbox.path("tall.pdf")).split('\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 2, qPrintable(pages.join("|")));
    const QString text = pages.join('\n');
    // Each line appears exactly once, so none is lost or printed twice at a page break.
    for (int line = 1; line <= 90; ++line)
        QCOMPARE(text.count(QRegularExpression(QString("\\bline %1 of the minutes").arg(line))), 1);
    // The row starts right below task 1 and task 3 follows its last line.
    QVERIFY(pages[0].contains(QRegularExpression("task 1\\s+No\\s+No\\s+[\\s\\S]*line 1 of")));
    // Task 3 comes only after the tall row's last line.
    QVERIFY(text.contains(QRegularExpression("line 90 of the minutes\\s+[\\s\\S]*task 3")));

    // No line runs under the footer or off the paper.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // A page rectangle at 0,0 with the size in device pixels that the printer paints on.
    const QRectF page(QPointF(), printer.pageLayout().paintRectPixels(printer.logicalDpiX()).size());
    const PrintedTable printed = layoutTable(table, settings, page, printer, printedAt);
    // layoutTable with the same settings has to split the table into as many pages as the printed
    // file.
    QCOMPARE(printed.pages.size(), pages.size());
    for (const PrintedPage &onPage : printed.pages) {
        // Without any footer item the paper's bottom edge is the limit.
        double footerTop = page.bottom();
        // Items whose top lies below the middle of the page are taken as footer, and the highest
        // of them bounds the table.
        for (const PrintedText &item : onPage.items)
            if (item.rect.top() > page.center().y())
                footerTop = std::min(footerTop, item.rect.top());
        // Cell rectangles are in table units: scaled by tableScale and shifted by tableOrigin they
        // give page positions. The 0.01 allows for rounding.
        for (const PrintedText &cell : onPage.cells)
            QVERIFY(printed.tableOrigin.y() + cell.rect.bottom() * printed.tableScale <= footerTop + 0.01);
    }
}

void TablePrintTest::longWordWrapsInsideItsColumn() {
    test::Sandbox sandbox;
    TaskTable table = printRows(1);
    // No place to break between words: the address breaks where the column ends.
    const QString address = "https://www.example.org/minutes?id=" + QString("0123456789").repeated(12);
    // Ten digits repeated twelve times leave the address no space to break at.
    table.setRowCells(1, {"12/28/2000", "12:58 PM", "Work", "See " + address, "", ""});
    QVERIFY(printToPdf(sandbox.path("word.pdf"), table, selectionPrintSettings()));
    const QString text = test::pdfText(sandbox.path("word.pdf"));
    QString joined = text;
    // With whitespace removed, every character of the address is there, in order.
    joined.remove(QRegularExpression("\\s"));
    QVERIFY2(joined.contains(address), qPrintable(text));
    // Wrapped: no printed line holds the whole address.
    QVERIFY(!text.contains(address));
}

void TablePrintTest::tooWideTableShrinksToThePage() {
    test::Sandbox sandbox;
    TaskTable table = printRows(1);
    table.setCell(PrintAlarm, 1, "LastColumn");
    PrintSettings settings = selectionPrintSettings();
    // Six columns of 300 are far wider than the page. By default the table is scaled down and the
    // last column still prints, while FitToPage::Never cuts it off.
    settings.columnWidths = {300, 300, 300, 300, 300, 300};
    QVERIFY(printToPdf(sandbox.path("wide.pdf"), table, settings));
    QVERIFY(test::pdfText(sandbox.path("wide.pdf")).contains("LastColumn"));
    settings.fit = FitToPage::Never;
    QVERIFY(printToPdf(sandbox.path("cut.pdf"), table, settings));
    QVERIFY(!test::pdfText(sandbox.path("cut.pdf")).contains("LastColumn"));
}

void TablePrintTest::completedTasksPrintLandscape() {
    test::Sandbox sandbox;
    // Six columns and two rows: titles on row 0 and one completed task on row 1.
    TaskTable table(6, 2);
    table.setRowCells(0, {"Comp Date", "Time", "Category", "Orig Date", "What", "Comp Notes"});
    table.setRowCells(1, {"3/15/2000", "10:30 AM", "Work", "Wed 3/15/2000", "report", "went well"});
    QVERIFY(printToPdf(sandbox.path("c.pdf"), table, completedPrintSettings()));
    // A width of 792 by a height of 612 points is Letter turned on its side.
    QVERIFY(pdfInfo(sandbox.path("c.pdf")).contains("792 x 612"));
    const QString text = test::pdfText(sandbox.path("c.pdf"));
    QVERIFY(text.contains(QRegularExpression("3/15/2000\\s+Completed Tasks\\s+2:05 PM")));
    // Titles apart although the columns have no spacing; dates and times on one line each.
    QVERIFY2(text.contains(QRegularExpression("Comp Date\\s+Time\\s+Category\\s+Orig Date\\s+What")),
             qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression("3/15/2000\\s+10:30 AM\\s+Work\\s+Wed 3/15/2000\\s+report")),
             qPrintable(text));
}

void TablePrintTest::unwritableFileFails() {
    // A folder that does not exist makes printing fail.
    QVERIFY(!printToPdf("/nonexistent-folder/p.pdf", printRows(1), selectionPrintSettings()));
}

// QTEST_MAIN rather than the GUI-less main, so a GUI application object exists for the printer and
// its fonts.
QTEST_MAIN(TablePrintTest)
#include "tst_tableprint.moc"
