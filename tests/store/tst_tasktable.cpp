/*
 * Tests a TaskTable grid and its text format: a "columns,rows" header, one "cw column,width" line
 * for each column, and one "column,row,text" line for each non-empty cell, each line ending in CR
 * LF. The tests also cover how loading copes with damaged or foreign input, file load and save in
 * a sandbox folder, and row editing and sorting. Most tests build a table in memory, write it with
 * toGridBytes or read bytes through the loaded helper, and compare cells, shape or exact bytes.
 * Row 0 holds column titles throughout, so the column helper and the sorts treat only rows 1
 * onward as data.
 */
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/tasktable.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

#include <random>

using namespace corvane;

namespace {

// Loads bytes into a fresh table under the fixed name x.grd. The ok and error outputs are filled
// only when given, so a caller that expects success can pass neither and read just the table.
TaskTable loaded(const QByteArray &bytes, bool *ok = nullptr, QString *error = nullptr) {
    TaskTable table;
    QString message;
    const bool done = table.fromGridBytes(bytes, "x.grd", &message);
    if (ok)
        *ok = done;
    if (error)
        *error = message;
    return table;
}

// Lists column c from row 1 down, skipping the title row 0. For a 1x4 table it returns three
// cells, empty ones included.
QStringList column(const TaskTable &table, int c) {
    QStringList cells;
    for (int r = 1; r < table.rowCount(); ++r)
        cells << table.cell(c, r);
    return cells;
}

} // namespace

class TaskTableTest : public QObject {
    Q_OBJECT
private slots:
    void nonDateExampleIsWrittenByteForByte();
    void nonDateExampleReadsBack();
    void lineBreaksRoundTrip();
    void emptyTableSavesHeaderAndWidthsOnly();
    void controlBytesAndCommasInCells();
    void surplusCellLinesAreIgnored();
    void loadKeepsCellsTheFileDoesNotMention();
    void corruptHeader_data();
    void corruptHeader();
    void badInput_data();
    void badInput();
    void windows1252FileKeepsItsAccents();
    void eachCellIsDecodedOnItsOwn();
    void savedFileIsUtf8AndRoundTrips();
    void missingFileIsNotFound();
    void failedSaveIsReportedAndKeepsTheOldFile();
    void failedSaveNamesTheSystemReason();
    void headerIsBoundedByTheFileSize_data();
    void headerIsBoundedByTheFileSize();
    void rowOperations();
    void sortOrdersDataRowsOnly();
    void sortWithFewerThanTwoRowsChangesNothing();
    void storeKeysSortByDayThenSequence();
    void sortOrdersAnyArrangement();
    void removingRowsIsOnePass();
};

void TaskTableTest::nonDateExampleIsWrittenByteForByte() {
    TaskTable table(3, 2);
    const QStringList titles{"Category", "What", "Done?"};
    table.setRowCells(0, titles);
    table.setRowCells(1, {"Work", "Call the bank", "No"});
    table.setColumnWidth(0, 62);
    table.setColumnWidth(1, 503);
    table.setColumnWidth(2, 52);
    // Widths come first, one cw line per column, then cells row by row and left to right, with
    // nothing after the last CR LF.
    QCOMPARE(table.toGridBytes(),
             QByteArray("3,2\r\ncw 0,62\r\ncw 1,503\r\ncw 2,52\r\n0,0,Category\r\n1,0,What\r\n"
                        "2,0,Done?\r\n0,1,Work\r\n1,1,Call the bank\r\n2,1,No\r\n"));
}

void TaskTableTest::lineBreaksRoundTrip() {
    TaskTable table(1, 2);
    table.setCell(0, 1, "a\r\nb\r\n");
    const QByteArray bytes = table.toGridBytes();
    // On save each CR in a cell becomes a tab (0x09) and each LF a backspace (0x08), so a cell
    // never spans lines; loading maps them back.
    QVERIFY(bytes.contains(QByteArray("0,1,a\x09\x08"
                                      "b\x09\x08\r\n")));
    TaskTable back;
    QString error;
    QVERIFY(back.fromGridBytes(bytes, "x.grd", &error));
    QCOMPARE(back.cell(0, 1), QString("a\r\nb\r\n"));
}

void TaskTableTest::nonDateExampleReadsBack() {
    bool ok = false;
    const TaskTable table = loaded("3,2\r\ncw 0,62\r\ncw 1,503\r\ncw 2,52\r\n0,0,Category\r\n1,0,What\r\n"
                                   "2,0,Done?\r\n0,1,Work\r\n1,1,Call the bank\r\n2,1,No\r\n",
                                   &ok);
    QVERIFY(ok);
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.rowCells(0), (QStringList{"Category", "What", "Done?"}));
    QCOMPARE(table.rowCells(1), (QStringList{"Work", "Call the bank", "No"}));
    QCOMPARE(table.columnWidth(1), 503);
}

// A 2x4 table with no text writes only the header and a width for each column. Column 1 is never
// set and is written with 64, its default width.
void TaskTableTest::emptyTableSavesHeaderAndWidthsOnly() {
    TaskTable table(2, 4);
    table.setColumnWidth(0, 110);
    QCOMPARE(table.toGridBytes(), QByteArray("2,4\r\ncw 0,110\r\ncw 1,64\r\n"));
}

void TaskTableTest::controlBytesAndCommasInCells() {
    // On load a tab reads as CR and a backspace as LF even when they stand alone. The text runs
    // from the second comma to the line end, so commas inside it stay.
    const TaskTable table = loaded("1,4\r\n0,1,a\tb\r\n0,2,c\x08"
                                   "d\r\n0,3,one, two,, three,\r\n");
    QCOMPARE(table.cell(0, 1), QString("a\rb"));
    QCOMPARE(table.cell(0, 2), QString("c\nd"));
    QCOMPARE(table.cell(0, 3), QString("one, two,, three,"));
}

void TaskTableTest::surplusCellLinesAreIgnored() {
    // Cell lines whose row or column lies outside the header's 2x2 shape, or is negative, are
    // dropped without failing the load.
    const TaskTable table = loaded("2,2\r\n0,1,kept\r\n0,2,beyond the rows\r\n2,1,beyond the columns\r\n"
                                   "-1,1,negative\r\n");
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.rowCells(1), (QStringList{"kept", ""}));
}

void TaskTableTest::loadKeepsCellsTheFileDoesNotMention() {
    // Loading into a filled table takes the header's shape but writes only the cells the file
    // names. Row 1 keeps a1 in column 0 while column 1 takes new, and the 2,3 header cuts off row
    // 3.
    TaskTable table(2, 4);
    for (int r = 0; r < 4; ++r)
        table.setRowCells(r, {QString("a%1").arg(r), QString("b%1").arg(r)});
    QString error;
    QVERIFY(table.fromGridBytes("2,3\r\n1,1,new\r\n", "x.grd", &error));
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.rowCells(1), (QStringList{"a1", "new"}));
    QCOMPARE(table.rowCells(2), (QStringList{"a2", "b2"}));
    // An empty first line keeps the shape as it was.
    QVERIFY(table.fromGridBytes("\r\n0,2,again\r\n", "x.grd", &error));
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.rowCells(2), (QStringList{"again", "b2"}));
}

void TaskTableTest::corruptHeader_data() {
    // Each row is a header the loader must refuse: a zero or negative count, no comma, words, more
    // than 1000 columns, more than 10000000 rows, 1000 by 1000000 cells though each count alone is
    // within its limit, numbers beyond int, or binary bytes.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("no columns") << QByteArray("0,5\r\n0,0,x\r\n");
    QTest::newRow("no rows") << QByteArray("5,0\r\n");
    QTest::newRow("negative") << QByteArray("-1,3\r\n");
    QTest::newRow("no comma") << QByteArray("5\r\n");
    QTest::newRow("words") << QByteArray("columns,rows\r\n");
    QTest::newRow("too many columns") << QByteArray("1001,1\r\n");
    QTest::newRow("too many rows") << QByteArray("1,10000001\r\n");
    QTest::newRow("too many cells") << QByteArray("1000,1000000\r\n");
    QTest::newRow("beyond int") << QByteArray("99999999999999999999,99999999999999999999\r\n");
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // A damaged header and a line naming a cell millions of rows down: millions of empty cells from
    // twenty bytes, so no table.
    QTest::newRow("a cell far beyond the file") << QByteArray("6,3333333\r\n5,3333329,x\r\n");
}

void TaskTableTest::corruptHeader() {
    QFETCH(QByteArray, bytes);
    // The 2x3 table with one cell set shows that a failed load leaves shape and text alone. The
    // error names the full path passed in.
    TaskTable table(2, 3);
    table.setCell(1, 2, "kept");
    QString error;
    QVERIFY(!table.fromGridBytes(bytes, "/data/grid.grd", &error));
    QCOMPARE(error, QString("File contains no data or corrupt file /data/grid.grd"));
    // A failed load leaves the table as it was.
    QCOMPARE(table.columnCount(), 2);
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(table.cell(1, 2), QString("kept"));
}

void TaskTableTest::badInput_data() {
    // Each row is input the loader must accept, with the row count and the column-0 text below the
    // title that it must produce.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("column0");
    // An empty file still loads and gives a table of one row, so column 0 has no data cells.
    QTest::newRow("empty file") << QByteArray() << 1 << QStringList();
    // A file cut mid-line keeps its partial last cell, sec, and the header's four rows.
    QTest::newRow("truncated") << QByteArray("1,4\r\ncw 0,5\r\n0,1,first\r\n0,2,sec") << 4
                               << QStringList{"first", "sec", ""};
    // CR alone, LF alone and CR LF all end a line.
    QTest::newRow("CR only") << QByteArray("1,3\rcw 0,5\r0,1,a\r0,2,b\r") << 3 << QStringList{"a", "b"};
    QTest::newRow("LF only") << QByteArray("1,3\ncw 0,5\n0,1,a\n0,2,b\n") << 3 << QStringList{"a", "b"};
    QTest::newRow("missing commas") << QByteArray("1,3\r\n0\r\n0,1\r\n0,2,ok\r\ncw\r\ncw,9\r\n") << 3
                                    << QStringList{"", "ok"};
    QTest::newRow("blank lines") << QByteArray("1,3\r\n\r\n\r\n0,1,a\r\n\r\n") << 3 << QStringList{"a", ""};
    // A UTF-8 byte-order mark before the header is ignored.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "1,2\r\n0,1,a\r\n")
                                     << 2 << QStringList{"a"};
    // The numbers of a cell line as the file format reads them: leading spaces, a sign, digits up to the
    // first other character; the text is everything after the second comma.
    QTest::newRow("numbers written otherwise")
        << QByteArray("1,5\r\n 0,1,spaced\r\n0, 2,row spaced\r\n0,3x,tail, with, commas\r\n"
                      "0,0000000004,zeros\r\n0,-1,negative\r\n0,99999999999,beyond\r\n")
        << 5 << QStringList{"spaced", "row spaced", "tail, with, commas", "zeros"};
    // Line breaks of a cell (tab, backspace) and accents at every place of a word of eight bytes.
    QTest::newRow("breaks and accents")
        << QByteArray("1,4\r\n0,1,\t\bé\r\n0,2,abcdefg\t1234567\bxyz\r\n0,3,Café crème\tZoë\r\n") << 4
        << QStringList{"\r\né", "abcdefg\r1234567\nxyz", "Café crème\rZoë"};
    // 4096 bytes of a fixed pattern follow a valid header. The load must still succeed with the
    // header's two rows and an empty row 1, whatever lines the noise forms.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) % 256);
    QTest::newRow("binary after a header") << QByteArray("1,2\r\n") + binary << 2 << QStringList{""};
}

void TaskTableTest::badInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    bool ok = false;
    const TaskTable table = loaded(bytes, &ok);
    // Every row must load; QTEST then compares column 0 with the row's expected list.
    QVERIFY(ok);
    QCOMPARE(table.rowCount(), rows);
    QTEST(column(table, 0), "column0");
}

void TaskTableTest::windows1252FileKeepsItsAccents() {
    test::Sandbox sandbox;
    // A cell that is not valid UTF-8 is read as Windows-1252, so 0xE9 gives é, 0x80 gives the euro
    // sign and 0x96 an en dash.
    test::writeFile(sandbox.path("gridNon.grd"), "3,2\r\n0,1,Caf\xE9\r\n1,1,Pay \x80"
                                                 "5 \x96 r\xE9sum\xE9\r\n");
    TaskTable table;
    QString error;
    QVERIFY(table.load(sandbox.path("gridNon.grd"), &error));
    QCOMPARE(table.cell(0, 1), QString::fromUtf8("Café"));
    QCOMPARE(table.cell(1, 1), QString::fromUtf8("Pay €5 – résumé"));
}

void TaskTableTest::eachCellIsDecodedOnItsOwn() {
    // Another program wrote one cell in Windows-1252: the UTF-8 of the others stays as it is.
    bool ok = false;
    const TaskTable table = loaded("3,3\r\n1,1,caf\xC3\xA9 \xC3\xBC"
                                   "ber\r\n1,2,R\xE9sum\xE9\r\n",
                                   &ok);
    QVERIFY(ok);
    QCOMPARE(column(table, 1), QStringList({QString::fromUtf8("café über"), QString::fromUtf8("Résumé")}));
}

// Writes a 6x3 table holding line breaks and text outside Windows-1252. It then checks the header,
// that ü is stored as two UTF-8 bytes, that every row reads back equal, and that the folder holds
// only the saved file.
void TaskTableTest::savedFileIsUtf8AndRoundTrips() {
    test::Sandbox sandbox;
    TaskTable table(6, 3);
    table.setRowCells(1, {"36526.101", "5:30 PM", "Büro", "Zeile 1\r\nZeile 2 – €\r\n", "No", "Yes"});
    table.setRowCells(2, {"36527.100", "", "", "日本語", "Yes", "No"});
    const QString file = sandbox.path("grid.grd");
    QString error;
    QVERIFY(table.save(file, &error));
    const QByteArray bytes = test::readFile(file);
    QVERIFY(bytes.startsWith("6,3\r\n"));
    QVERIFY(bytes.contains("2,1,B\xC3\xBCro\r\n"));
    TaskTable back;
    QVERIFY(back.load(file, &error));
    for (int r = 0; r < 3; ++r)
        QCOMPARE(back.rowCells(r), table.rowCells(r));
    QCOMPARE(QDir(sandbox.dir.path()).entryList(QDir::Files), QStringList{"grid.grd"});
}

void TaskTableTest::missingFileIsNotFound() {
    test::Sandbox sandbox;
    TaskTable table;
    QString error;
    // A missing file fails the load, and the message carries the full path.
    QVERIFY(!table.load(sandbox.path("none.grd"), &error));
    QCOMPARE(error, "File " + sandbox.path("none.grd") + " not found");
}

void TaskTableTest::failedSaveIsReportedAndKeepsTheOldFile() {
    test::Sandbox sandbox;
    TaskTable table(1, 2);
    table.setCell(0, 1, "new");
    QString error;
    // The folder does not exist.
    QVERIFY(!table.save(sandbox.path("nowhere/grid.grd"), &error));
    // Only a non-empty message is required here.
    QVERIFY(!error.isEmpty());
    // The name is taken by a folder: nothing replaces it, and nothing is left behind.
    const QString blocked = sandbox.path("grid.grd");
    QVERIFY(QDir().mkpath(blocked + "/inside"));
    error.clear();
    QVERIFY(!table.save(blocked, &error));
    QVERIFY(!error.isEmpty());
    // The blocking folder and its content survive. The sandbox holds no files afterwards, so the
    // failed save left nothing beside it.
    QVERIFY(QFileInfo(blocked + "/inside").isDir());
    QCOMPARE(QDir(sandbox.dir.path()).entryList(QDir::Files), QStringList{});
}

void TaskTableTest::failedSaveNamesTheSystemReason() {
    test::Sandbox sandbox;
    test::FakePrompter prompts;
    const QString file = sandbox.path("grid.grd");
    test::writeFile(file, "1,1\r\n");
    // A 4096-byte file size limit makes saving 2000 rows fail. Both save and saveTableReporting
    // must fail with the reason File too large. The reporting variant shows it once through the
    // fake prompter, and the existing 1,1 file keeps its bytes.
    TaskTable table(1, 2000);
    for (int r = 0; r < table.rowCount(); ++r)
        table.setCell(0, r, QString("a task of some length, row %1").arg(r));
    bool saved = true, reported = true;
    QString error;
    {
        // The limit lasts only for this block, so the readFile check below runs without it.
        const test::FileSizeLimit limit(4096);
        saved = table.save(file, &error);
        reported = saveTableReporting(table, file);
    }
    QVERIFY(!saved && !reported);
    QCOMPARE(error, QString("File too large"));
    QCOMPARE(prompts.errors, QStringList{"Could not save " + file + ": File too large"});
    QCOMPARE(test::readFile(file), QByteArray("1,1\r\n"));
}

void TaskTableTest::headerIsBoundedByTheFileSize_data() {
    // Headers that claim more cells than the file could hold are shrunk to what its lines name:
    // one column past the highest column, cw lines included, and two rows past the highest row. A
    // cell at row 1 gives 3 rows, cw 4 with a cell at row 50 gives 5 columns and 52 rows, and no
    // lines at all give 1 column and 2 rows. Headers within reach are kept as written.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("ten bytes claiming millions") << QByteArray("6,3333333\r\n") << 1 << 2;
    QTest::newRow("one cell claiming millions") << QByteArray("6,3333333\r\n0,1,x\r\n") << 1 << 3;
    QTest::newRow("the cells it has stay") << QByteArray("6,3333333\r\ncw 4,9\r\n2,50,far\r\n") << 5 << 52;
    QByteArray store("6,3\r\ncw 0,110\r\ncw 1,94\r\ncw 2,146\r\ncw 3,64\r\ncw 4,64\r\ncw 5,64\r\n");
    QTest::newRow("a store without tasks") << store << 6 << 3;
    QTest::newRow("a list with its empty row")
        << QByteArray("3,2\r\ncw 0,62\r\ncw 1,503\r\ncw 2,52\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n")
        << 3 << 2;
    QTest::newRow("a store of one task")
        << store + "0,1,36526.101\r\n1,1,9:00 AM\r\n3,1,x\r\n4,1,No\r\n5,1,No\r\n0,2,36527.101\r\n"
        << 6 << 3;
}

void TaskTableTest::headerIsBoundedByTheFileSize() {
    QFETCH(QByteArray, bytes);
    bool ok = false;
    const TaskTable table = loaded(bytes, &ok);
    QVERIFY(ok);
    QTEST(table.columnCount(), "columns");
    QTEST(table.rowCount(), "rows");
    // A bounded table writes back in under 200 bytes, and loading what it wrote gives the same
    // bytes again.
    QVERIFY(table.toGridBytes().size() < 200);
    // What it wrote reads back as the same table.
    TaskTable again;
    QVERIFY(again.fromGridBytes(table.toGridBytes(), "x.grd", nullptr));
    QCOMPARE(again.toGridBytes(), table.toGridBytes());
    // Only the 52-row case has row 50, whose far cell must survive the shrinking.
    if (table.rowCount() > 50)
        QCOMPARE(table.cell(2, 50), QString("far"));
}

void TaskTableTest::rowOperations() {
    TaskTable table(2, 1);
    // Row 0 is never removed: setRowCount(0) leaves one row, and below removeRows(2, 99) drops
    // every row from 2 to the end instead of failing.
    table.setRowCount(0);
    QCOMPARE(table.rowCount(), 1);
    table.insertRows(1, 3);
    QCOMPARE(table.rowCount(), 4);
    for (int r = 1; r < 4; ++r)
        table.setCell(0, r, QString::number(r));
    // Reads outside the grid return an empty string.
    QCOMPARE(table.cell(5, 1), QString());
    QCOMPARE(table.cell(0, -1), QString());
    table.setCell(0, 9, "outside"); // ignored
    // moveRow(1, 3) takes row 1 out and puts it at index 3, so 1,2,3 becomes 2,3,1; moveRow(3, 1)
    // undoes it.
    table.moveRow(1, 3);
    QCOMPARE(column(table, 0), (QStringList{"2", "3", "1"}));
    table.moveRow(3, 1);
    QCOMPARE(column(table, 0), (QStringList{"1", "2", "3"}));
    table.insertRows(2, 1);
    QCOMPARE(column(table, 0), (QStringList{"1", "", "2", "3"}));
    table.removeRows(2, 1);
    QCOMPARE(column(table, 0), (QStringList{"1", "2", "3"}));
    table.removeRows(2, 99);
    QCOMPARE(column(table, 0), (QStringList{"1"}));
    table.setCell(1, 0, "title");
    // clear keeps row 0's title and empties row 1.
    table.clear();
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.cell(0, 1), QString());
    QCOMPARE(table.cell(1, 0), QString("title"));
    QVERIFY(table.rowIsEmpty(1));
}

void TaskTableTest::sortOrdersDataRowsOnly() {
    TaskTable table(3, 5);
    table.setRowCells(0, {"z title", "", ""});
    table.setRowCells(1, {"b", "2", "x"});
    table.setRowCells(2, {"a", "9", "x"});
    table.setRowCells(3, {"b", "1", "y"});
    table.setRowCells(4, {"B", "5", "x"});
    // Row 0 stays in place, and rows 1 on are ordered by column 0 by code point, so B comes before
    // a. Later columns break ties, so the two b rows fall in order of column 1, 1 then 2.
    table.sort();
    QCOMPARE(column(table, 0), (QStringList{"B", "a", "b", "b"}));
    QCOMPARE(column(table, 1), (QStringList{"5", "9", "1", "2"}));
    QCOMPARE(table.cell(0, 0), QString("z title"));
    table.setSortAscending(false);
    // Descending reverses the whole order, tie-breaks included.
    table.sort();
    QCOMPARE(column(table, 1), (QStringList{"2", "1", "9", "5"}));
    // The last column never breaks a tie.
    table.setSortColumn(1);
    table.setSortAscending(true);
    // The sort column's compare always returns 0, and the last column is not counted, so the two
    // same rows keep their order b, a.
    table.setColumnCompare(1, [](const QString &, const QString &) { return 0; });
    table.setRowCells(1, {"same", "", "b"});
    table.setRowCells(2, {"same", "", "a"});
    table.removeRows(3, 2);
    table.sort();
    QCOMPARE(column(table, 2), (QStringList{"b", "a"}));
}

void TaskTableTest::sortWithFewerThanTwoRowsChangesNothing() {
    TaskTable table(1, 2);
    table.setCell(0, 0, "z");
    table.setCell(0, 1, "a");
    int changes = 0;
    table.setObserver([&](int, int) { ++changes; });
    // With one data row there is nothing to order: the observer is never called and row 0 stays
    // out of the data.
    table.sort();
    QCOMPARE(changes, 0);
    QCOMPARE(table.cell(0, 0), QString("z"));
}

void TaskTableTest::storeKeysSortByDayThenSequence() {
    const QStringList keys{"36526.101", "10000.100",  "36526.1000", "garbage",  "9999.101",
                           "36526.100", "100000.100", "36525.999",  "9999.100", "036526.102"};
    TaskTable store(6, int(keys.size()) + 1);
    for (int r = 1; r <= keys.size(); ++r)
        store.setRowCells(r, {keys[r - 1], "", "", "", "No", "No"});
    store.setColumnCompare(0, compareStoreKeys);
    // compareStoreKeys puts garbage first and compares the part before the dot as a number, so
    // 9999 precedes 10000 and 036526 sorts among the 36526 keys. It places 36526.1000 between
    // 36526.100 and 36526.101.
    store.sort();
    QCOMPARE(column(store, 0),
             (QStringList{"garbage", "9999.100", "9999.101", "10000.100", "36525.999", "36526.100",
                          "36526.1000", "36526.101", "036526.102", "100000.100"}));
    // Keys are written exactly as before.
    QVERIFY(store.toGridBytes().contains("0,7,36526.1000\r\n"));
}

void TaskTableTest::sortOrdersAnyArrangement() {
    // Sorted, a few rows inserted at the top, reversed, and shuffled stores all end in order.
    QStringList keys;
    // Seven keys per day, so i = 8 gives day 36501 with sequence 102.
    for (int i = 0; i < 300; ++i)
        keys << storeKey(36500 + i / 7, 101 + i % 7);
    QStringList reversed(keys.rbegin(), keys.rend());
    QStringList shuffled = keys;
    // A fixed seed gives the same shuffled order on every run.
    std::mt19937 random(1);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    QStringList topInserted = QStringList{"36520.100", "36499.100", "36600.100"} + keys;
    for (const QStringList &input : {keys, topInserted, reversed, shuffled}) {
        // Column 1 holds each row's original position, so looking it up in input checks that each
        // key still sits beside its own row. The expected order comes from std::sort with the same
        // compare.
        TaskTable store(2, int(input.size()) + 1);
        for (int r = 1; r <= input.size(); ++r)
            store.setRowCells(r, {input[r - 1], QString::number(r)});
        store.setColumnCompare(0, compareStoreKeys);
        store.sort();
        QStringList expected = input;
        std::sort(expected.begin(), expected.end(),
                  [](const QString &a, const QString &b) { return compareStoreKeys(a, b) < 0; });
        QCOMPARE(column(store, 0), expected);
        // Each row moved whole.
        for (int r = 1; r < store.rowCount(); ++r)
            QCOMPARE(input[store.cell(1, r).toInt() - 1], store.cell(0, r));
    }
}

void TaskTableTest::removingRowsIsOnePass() {
    TaskTable store;
    setUpStoreTable(store);
    // 2001 rows, of which two in three have no key. sortStore must drop those and order the rest,
    // so only rows 3, 6, 9 and so on remain, and row 3's text ends up in row 1.
    store.setRowCount(2001);
    QStringList expected;
    for (int r = 1; r < store.rowCount(); ++r) {
        const bool keyless = r % 3 != 0;
        const QString key = keyless ? QString() : storeKey(36526 + r, 101);
        store.setRowCells(r, {key, "9:00 AM", "", QString("task %1").arg(r), "No", "No"});
        if (!keyless)
            expected << key;
    }
    int changes = 0;
    store.setObserver([&changes](int, int) { ++changes; });
    sortStore(store);
    QCOMPARE(column(store, 0), expected);
    QCOMPARE(store.cell(3, 1), QString("task 3"));
    // One change for all the key-less rows, not one each.
    QCOMPARE(changes, 1);
    // Removing every data row leaves only the title row.
    store.removeDataRowsIf([](int) { return true; });
    QCOMPARE(store.rowCount(), 1);
}

QTEST_MAIN(TaskTableTest)
#include "tst_tasktable.moc"
