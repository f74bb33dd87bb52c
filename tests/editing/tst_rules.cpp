/*
 * Qt Test cases for editing rules that need no window: category files, case-insensitive choice
 * lists, the completed-history table and its column widths, the time ruler's pixel and time
 * mapping and key steps, task-row tests, editor texts and refusals, and insertion into the store.
 * initTestCase pins the C locale formats and the clock to 10:30 on 15 March 2000, so every date
 * text and every past-day or tomorrow check depends on that moment. Each *_data method feeds its
 * rows to the test of the same name.
 */
#include "editing/timeruler.h"
#include "store/categoryfile.h"
#include "store/clock.h"
#include "store/completedhistory.h"
#include "store/dateformats.h"
#include "store/taskrules.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace corvane;

class EditingRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void categoryFileLines_data();
    void categoryFileLines();
    void categoryFileIsWrittenWithCrLf();
    void unreadableCategoryFileIsLeftAlone_data();
    void unreadableCategoryFileIsLeftAlone();
    void choicesIgnoreCase();
    void completionsGoToRowOne();
    void removingTheOnlyRecordLeavesAnEmptyRow();
    void notesColumnsShareTheRest();
    void snapping_data();
    void snapping();
    void pointerStaysOnTheScale();
    void keySteps_data();
    void keySteps();
    void nondayTaskWithoutCategoryIsATask();
    void textsOfTheEditor();
    void quotedNotesShowTheFirstLine_data();
    void quotedNotesShowTheFirstLine();
    void refusals();
    void rescheduledTaskComesFirst();
};

void EditingRulesTest::initTestCase() {
    QLocale::setDefault(QLocale::c());
    setFormats(FormatSettings::fromLocale(QLocale::c()));
    fix2000();
    setNow(QDateTime(QDate(2000, 3, 15), QTime(10, 30)));
}

void EditingRulesTest::categoryFileLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("choices");
    // A trailing CRLF ends the last line without adding an empty choice, so this gives two
    // entries.
    QTest::newRow("crlf") << QByteArray("Work\r\nHome\r\n") << QStringList{"Work", "Home"};
    // A bare CR and a bare LF each end a line, and the last line needs no terminator.
    QTest::newRow("cr and lf") << QByteArray("a\rb\nc") << QStringList{"a", "b", "c"};
    // An empty line between two others stays as an empty choice.
    QTest::newRow("empty line") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void EditingRulesTest::categoryFileLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, choices);
    test::Sandbox sandbox;
    test::writeFile(sandbox.path("category.xxx"), bytes);
    QCOMPARE(readCategoryFile(sandbox.path("category.xxx")), choices);
}

void EditingRulesTest::categoryFileIsWrittenWithCrLf() {
    test::Sandbox sandbox;
    // A file that does not exist reads as an empty list.
    QVERIFY(readCategoryFile(sandbox.path("missing")).isEmpty());
    QVERIFY(saveCategoryFile(sandbox.path("category.xxx"), {"Work", "Home"}));
    // Every entry, the last included, is followed by CRLF.
    QCOMPARE(test::readFile(sandbox.path("category.xxx")), QByteArray("Work\r\nHome\r\n"));
    // Saving an empty list leaves a zero-byte file.
    QVERIFY(saveCategoryFile(sandbox.path("category.xxx"), {}));
    QCOMPARE(test::readFile(sandbox.path("category.xxx")), QByteArray());
    QString error;
    // An unreachable folder makes the save return false and fill the optional error text.
    QVERIFY(!saveCategoryFile(sandbox.path("no/such/folder/category.xxx"), {"x"}, &error));
    QVERIFY(!error.isEmpty());
}

void EditingRulesTest::unreadableCategoryFileIsLeftAlone_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("FIFO") << true;
    QTest::newRow("directory") << false;
}

// Reading a FIFO would wait forever, and replacing either would lose what it is.
void EditingRulesTest::unreadableCategoryFileIsLeftAlone() {
    QFETCH(bool, fifo);
    test::Sandbox sandbox;
    const QString fileName = sandbox.path("category.xxx");
    if (fifo)
        QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(fileName));
    // Reading returns an empty list instead of blocking on the FIFO or failing on the directory.
    QVERIFY(readCategoryFile(fileName).isEmpty());
    QString error;
    QVERIFY(!saveCategoryFile(fileName, {"Work"}, &error));
    QVERIFY2(error.contains("it is not a plain file"), qPrintable(error));
    // stat shows the node is still a FIFO or a directory, so the refused save did not replace it.
    struct stat status {};
    QCOMPARE(stat(QFile::encodeName(fileName).constData(), &status), 0);
    QVERIFY(fifo ? S_ISFIFO(status.st_mode) : S_ISDIR(status.st_mode));
}

// These helpers compare without case: addChoice returns false for a case-insensitive duplicate or
// an empty string and appends anything new at the end.
void EditingRulesTest::choicesIgnoreCase() {
    QStringList choices{"Work", "home"};
    QCOMPARE(indexOfChoice(choices, "WORK"), 0);
    QVERIFY(!addChoice(choices, "work"));
    QVERIFY(!addChoice(choices, ""));
    QVERIFY(addChoice(choices, "Errands"));
    QCOMPARE(choices.last(), QString("Errands"));
    sortChoices(choices);
    // A case-insensitive sort puts home before Work, where a case-sensitive one would not.
    QCOMPARE(choices, (QStringList{"Errands", "home", "Work"}));
}

void EditingRulesTest::completionsGoToRowOne() {
    // A new completed table has a title row and one empty record row; setCompletedTitles rewrites
    // row 0 with the six headers whatever it held.
    TaskTable history = emptyCompletedTable();
    history.setRowCells(0, {"x", "y", "z", "", "", ""});
    setCompletedTitles(history);
    QCOMPARE(history.rowCells(0),
             (QStringList{"Comp Date", "Time", "Category", "Orig Date", "What", "Comp Notes"}));
    Completion first{QDateTime(QDate(2000, 3, 15), QTime(9, 0)),
                     QDateTime(QDate(2000, 3, 1), QTime(14, 5)),
                     "Work",
                     "Wed 03/15/2000",
                     "first",
                     "done"};
    addCompletion(history, first);
    // The first completion fills the empty row 1, so the count stays at two.
    QCOMPARE(history.rowCount(), 2);
    QCOMPARE(history.cell(CompDate, 1), formatWithLocalePattern(formats().shortDate, first.completedOn));
    QCOMPARE(history.cell(CompTime, 1), formatWithLocalePattern(formats().longTime, first.taskTime));
    QCOMPARE(history.cell(CompWhat, 1), QString("first"));
    // Even with a sort column set, a new completion goes to row 1 and pushes the older one down.
    history.setSortColumn(CompCategory);
    Completion second = first;
    second.what = "second";
    addCompletion(history, second);
    QCOMPARE(history.rowCount(), 3);
    QCOMPARE(history.cell(CompWhat, 1), QString("second"));
    QCOMPARE(history.cell(CompWhat, 2), QString("first"));
    // Clearing keeps the titles and leaves one empty record row, the shape of a new table.
    clearCompleted(history);
    QCOMPARE(history.rowCount(), 2);
    QVERIFY(history.rowIsEmpty(1));
    QCOMPARE(history.cell(CompDate, 0), QString("Comp Date"));
}

void EditingRulesTest::removingTheOnlyRecordLeavesAnEmptyRow() {
    TaskTable history = emptyCompletedTable();
    addCompletion(history, {now(), now(), "a", "b", "c", "d"});
    // Removing the only record leaves the empty row 1, not a table of titles alone.
    removeCompletedRow(history, 1);
    QCOMPARE(history.rowCount(), 2);
    QVERIFY(history.rowIsEmpty(1));
    addCompletion(history, {now(), now(), "a", "b", "one", "d"});
    addCompletion(history, {now(), now(), "a", "b", "two", "d"});
    // Row 1 holds the newer "two", so removing it leaves "one".
    removeCompletedRow(history, 1);
    QCOMPARE(history.rowCount(), 2);
    QCOMPARE(history.cell(CompWhat, 1), QString("one"));
}

void EditingRulesTest::notesColumnsShareTheRest() {
    // At 96 the four fixed columns are 70, 62, 58 and 128; at 192 each doubles, and the two notes
    // columns always get equal widths.
    QCOMPARE(completedColumnWidths(800, 96, 0, 2), (QList<int>{70, 62, 58, 128, 237, 237}));
    QCOMPARE(completedColumnWidths(801, 192, 17, 3), (QList<int>{140, 124, 116, 256, 69, 69}));
}

void EditingRulesTest::snapping_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<QTime>("time");
    // The ruler puts x at 8 + minutes / 3, three minutes to a pixel: noon is 8 + 720 / 3 = 248.
    QTest::newRow("noon") << 248 << QTime(12, 0);
    // 253 maps back to (253 - 8) * 3 = 735 minutes, 12:15; 252 gives 732 minutes, 12:12, which
    // lands on 12:10.
    QTest::newRow("735 minutes") << 253 << QTime(12, 15);
    QTest::newRow("732 minutes") << 252 << QTime(12, 10);
    // 487, the scale's last pixel, is 1437 minutes or 23:57, which carries past the hour like 6:57
    // below and comes out as 0:00.
    QTest::newRow("far right") << 487 << QTime(0, 0);
    QTest::newRow("left of the scale") << 7 << QTime(0, 0);
    // These rows build x from 6:57, 6:21, 6:24, 6:39, 6:42 and 6:54; every result falls on a
    // five-minute mark.
    QTest::newRow("57 carries") << 8 + (6 * 60 + 57) / 3 << QTime(7, 0);
    QTest::newRow("21") << 8 + (6 * 60 + 21) / 3 << QTime(6, 20);
    QTest::newRow("24") << 8 + (6 * 60 + 24) / 3 << QTime(6, 25);
    QTest::newRow("39") << 8 + (6 * 60 + 39) / 3 << QTime(6, 40);
    QTest::newRow("42") << 8 + (6 * 60 + 42) / 3 << QTime(6, 45);
    QTest::newRow("54") << 8 + (6 * 60 + 54) / 3 << QTime(6, 55);
}

void EditingRulesTest::snapping() {
    QFETCH(int, x);
    QFETCH(QTime, time);
    QCOMPARE(ruler::xToTime(x), time);
}

void EditingRulesTest::pointerStaysOnTheScale() {
    // The pointer accepts x from 7 through 487.
    QVERIFY(!ruler::pointerAccepts(6));
    QVERIFY(ruler::pointerAccepts(7));
    QVERIFY(ruler::pointerAccepts(487));
    QVERIFY(!ruler::pointerAccepts(488));
    // timeToX inverts the mapping: 7:00 is 8 + 420 / 3 = 148.
    QCOMPARE(ruler::timeToX(7, 0), 148);
    QCOMPARE(ruler::timeToX(19, 0), 388);
    QVERIFY(!ruler::isDayHour(6));
    QVERIFY(ruler::isDayHour(7));
    QVERIFY(!ruler::isDayHour(19));
}

void EditingRulesTest::keySteps_data() {
    QTest::addColumn<QTime>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<QTime>("to");
    using ruler::Step;
    QTest::newRow("down at 10:00") << QTime(10, 0) << int(Step::MinuteDown) << QTime(9, 59);
    QTest::newRow("up at 9:59") << QTime(9, 59) << int(Step::MinuteUp) << QTime(10, 0);
    // A minute step that would leave the day keeps the time, at 23:59 going up and at 0:00 going
    // down.
    QTest::newRow("up at 23:59") << QTime(23, 59) << int(Step::MinuteUp) << QTime(23, 59);
    QTest::newRow("down at 0:00") << QTime(0, 0) << int(Step::MinuteDown) << QTime(0, 0);
    // An hour step from 8:20:30 gives 9:20, dropping the seconds; hour steps past midnight leave
    // the time as it was.
    QTest::newRow("page up") << QTime(8, 20, 30) << int(Step::HourUp) << QTime(9, 20);
    QTest::newRow("page up at 23") << QTime(23, 10) << int(Step::HourUp) << QTime(23, 10);
    QTest::newRow("page down at 0:30") << QTime(0, 30) << int(Step::HourDown) << QTime(0, 30);
}

void EditingRulesTest::keySteps() {
    QFETCH(QTime, from);
    QFETCH(int, step);
    QFETCH(QTime, to);
    QCOMPARE(ruler::stepTime(from, ruler::Step(step)), to);
}

void EditingRulesTest::nondayTaskWithoutCategoryIsATask() {
    TaskTable nonday(3, 3);
    // A Nonday row with an empty first cell but text in the second counts as a task.
    nonday.setRowCells(1, {"", "Call the bank", "No"});
    QVERIFY(isTaskRow(nonday, TaskList::Nonday, 1));
    QVERIFY(!isTaskRow(nonday, TaskList::Nonday, 2));
    QVERIFY(emptyRowTest(TaskList::Nonday)(nonday, 2));
    TaskTable day(5, 2);
    day.setRowCells(1, {"", "Work", "notes", "No", "No"});
    // In the Day list, a row with an empty first cell is not a task even with its other cells
    // filled.
    QVERIFY(!isTaskRow(day, TaskList::Day, 1));
}

void EditingRulesTest::textsOfTheEditor() {
    const QString what = QString(60, u'x');
    // Long text is cut to 50 characters plus " ..."; short text is kept whole.
    QCOMPARE(editCaption(what), "Task: " + QString(50, u'x') + " ...");
    QCOMPARE(editCaption("Buy milk"), QString("Task: Buy milk"));
    // The delete question puts " ... " inside the quotes even when nothing was cut.
    QCOMPARE(deleteQuestion("Call the bank"), QString("Really delete \"Call the bank ... \"?"));
    QCOMPARE(deleteQuestion(what), "Really delete \"" + QString(50, u'x') + " ... \"?");
    // Day texts show no leading zeros, and the day after the pinned date gets "Tomorrow".
    QCOMPARE(dayOrigin(QDate(2000, 3, 15)), QString("Wed 3/15/2000"));
    QCOMPARE(editorTitle(QDate(2000, 3, 16)), QString("Thu 3/16/2000 Tomorrow"));
    // Past means before the pinned date, so the pinned day itself is not past.
    QVERIFY(isPastDay(QDate(2000, 3, 14)));
    QVERIFY(!isPastDay(QDate(2000, 3, 15)));
    QCOMPARE(editTarget(false, true, false), TaskList::Day);
    QCOMPARE(editTarget(false, false, true), TaskList::Day);
    QCOMPARE(editTarget(true, true, true), TaskList::Nonday);
    QCOMPARE(editTarget(false, false, false), TaskList::Nonday);
}

void EditingRulesTest::quotedNotesShowTheFirstLine_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("short") << "Buy milk"
                           << "Buy milk";
    // quotedNotes keeps the first line up to 10 characters and adds "~" where text is cut; exactly
    // 10 characters fit without a mark.
    QTest::newRow("exactly the length") << "0123456789"
                                        << "0123456789";
    QTest::newRow("long") << "0123456789A"
                          << "0123456789~";
    QTest::newRow("two lines") << "Buy milk, \"fresh\"\r\nfrom the farm"
                               << "Buy milk, ~";
    // A short first line still gets the mark when another line follows, with CRLF or a bare LF.
    QTest::newRow("short first line") << "Call\r\nthe bank"
                                      << "Call~";
    QTest::newRow("LF only") << "Call\nthe bank"
                             << "Call~";
    // Following lines holding only blanks add no mark.
    QTest::newRow("blank lines after") << "Call\r\n\r\n  \r\n"
                                       << "Call";
    // A leading empty line is skipped, and ë counts as one of the 10 characters.
    QTest::newRow("blank line first") << "\r\nZoë's report"
                                      << "Zoë's repo~";
    QTest::newRow("empty") << ""
                           << "";
}

void EditingRulesTest::quotedNotesShowTheFirstLine() {
    QFETCH(QString, what);
    QTEST(quotedNotes(what, 10, "~"), "quoted");
}

void EditingRulesTest::refusals() {
    TaskTable day(5, 3);
    // An empty string lets the edit go ahead; row 1's "Yes" in column 3 refuses it only when the
    // last argument is true.
    day.setRowCells(1, {"9:00 AM", "Work", "a", "Yes", "No"});
    day.setRowCells(2, {"10:00 AM", "Work", "b", "No", "No"});
    QCOMPARE(editRefusal(day, TaskList::Day, 1, false), QString());
    QCOMPARE(editRefusal(day, TaskList::Day, 1, true), QString("Task already marked as complete"));
    QCOMPARE(editRefusal(day, TaskList::Day, 2, true), QString());
    day.setRowCount(4);
    // An empty row added by setRowCount and a row of -1 both get the nothing-to-edit refusal.
    QCOMPARE(editRefusal(day, TaskList::Day, 3, false), QString("There is nothing to edit"));
    QCOMPARE(editRefusal(day, TaskList::Day, -1, true), QString("There is nothing to edit"));
}

void EditingRulesTest::rescheduledTaskComesFirst() {
    TaskTable store(6, 2);
    store.setRowCells(1, {"36601.101", "9:00 AM", "Work", "old", "No", "No"});
    // The inserted task goes to row 1, ahead of the existing record, with a key ending in ".100";
    // its two flags come out as "No" and "Yes".
    insertIntoStore(store, 36602, {"8:00 AM", "Home", "moved", false, true});
    QCOMPARE(store.rowCells(1), (QStringList{"36602.100", "8:00 AM", "Home", "moved", "No", "Yes"}));
    QCOMPARE(store.rowCount(), 3);
}

QTEST_MAIN(EditingRulesTest)
#include "tst_rules.moc"
