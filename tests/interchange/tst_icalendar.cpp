/*
 * Exercises the iCalendar interchange end to end. Task tables are written with writeICalendar,
 * bytes are read with readICalendar or readICalendarFile, and imports are planned and applied with
 * planImport and addImported. The anonymous-namespace helpers build tasks, fill tables through the
 * import path, reduce tables to sorted row multisets and wrap components in a calendar, so every
 * check compares ordered lists and ignores file order. initTestCase fixes the clock at a Berlin
 * morning and cleanupTestCase resets it, so now(), the local zone and the import day are the same
 * in every run. Many rows also check the exact messages and counts the reader gives for refused or
 * bounded input: cut-off text, deep nesting, long lines and endless repeats.
 */
#include "berlinclock.h"
#include "interchange/icalparse.h"
#include "interchange/icalreader.h"
#include "interchange/icalwriter.h"
#include "interchange/importplan.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>

using namespace corvane;

namespace corvane {
// QTest finds this overload in the type's namespace to print an IcalTask when a QCOMPARE of tasks
// fails. The result is built with qstrdup because QTest takes the buffer and deletes it with
// delete[].
char *toString(const IcalTask &t) {
    // The four-string arg call fills %1 to %4 at once. Each later arg call fills the lowest marker
    // left, so done goes to %5 and alarm to %6. Only the first 50 characters of the text are
    // shown, which keeps long texts readable in a failure message.
    return qstrdup(QStringLiteral("[%1 %2 | %3 | %4 | %5 %6]")
                       .arg(dateOfDay(t.day).toString(Qt::ISODate), t.time, t.category, t.what.left(50))
                       .arg(t.done)
                       .arg(t.alarm)
                       .toUtf8()
                       .constData());
}
} // namespace corvane

namespace {

// Turns a calendar date into the store's day number, so expected tasks can be written as plain
// dates; toString's dateOfDay goes the other way.
int day(int y, int m, int d) {
    return dayNumber(QDate(y, m, d));
}

// Builds a date-oriented task. done and alarm default to false, so most rows name only the day,
// time, category and text.
IcalTask dated(int dayNumber, const QString &time, const QString &category, const QString &what,
               bool done = false, bool alarm = false) {
    return IcalTask{dayNumber, time, category, what, done, alarm};
}

// Builds a non-date task: day 0 and an empty time mark it, and its alarm is always false. Because
// day 0 sorts before any real day, undated tasks come first in sorted lists.
IcalTask undated(const QString &category, const QString &what, bool done = false) {
    return IcalTask{0, QString(), category, what, done, false};
}

// Fills the tables through addImported with a hand-made plan, so planImport's duplicate check is
// skipped and twins are all stored. sortStore then orders the store as a real import leaves it.
void fill(TaskTable &store, TaskTable &nonday, const QList<IcalTask> &tasks) {
    setUpStoreTable(store);
    setUpNondayTable(nonday);
    ImportPlan plan;
    plan.toAdd = tasks;
    addImported(plan, store, nonday);
    sortStore(store);
}

// A table's task rows, in order, as one multiset.
QList<QStringList> rows(const TaskTable &table) {
    QList<QStringList> cells;
    // Row 0 is skipped. Rows whose cells join to an empty string are left out, so empty rows are
    // not counted as tasks.
    for (int row = 1; row < table.rowCount(); ++row)
        if (!table.rowCells(row).join(QString()).isEmpty())
            cells << table.rowCells(row);
    // Sorting makes the comparison ignore row order while keeping duplicate rows as separate
    // entries, so twins must come back exactly as often as they went in.
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Orders by day, time, category and text, which lets tasks from a reading be compared with a
// hand-written list. done and alarm are not part of the key.
QList<IcalTask> sorted(QList<IcalTask> tasks) {
    std::sort(tasks.begin(), tasks.end(), [](const IcalTask &a, const IcalTask &b) {
        return std::tie(a.day, a.time, a.category, a.what) < std::tie(b.day, b.time, b.category, b.what);
    });
    return tasks;
}

// A failing read only logs the error and returns whatever tasks the reading holds, so it is the
// caller's comparison that fails.
QList<IcalTask> readBack(const QByteArray &bytes) {
    IcalReading reading;
    QString error;
    if (!readICalendar(bytes, reading, &error))
        qWarning() << error;
    return sorted(reading.tasks);
}

// Adds the calendar's begin, version, product and end lines around the components. Every LF is
// then turned into CRLF, so test text writes \n alone; text that already holds CRLF would get an
// extra CR.
QByteArray calendar(const QByteArray &components) {
    QByteArray text = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n" + components + "\nEND:VCALENDAR\n";
    return text.replace("\n", "\r\n");
}

// Zone rules of Berlin, as a file writes them for every year.
const QByteArray berlinRules =
    "BEGIN:DAYLIGHT\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nDTSTART:19700329T020000\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\nEND:DAYLIGHT\nBEGIN:STANDARD\n"
    "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nDTSTART:19701025T030000\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nEND:STANDARD";

// Resolves a file in interchange/data among the test sources through test::sourceFile.
QString sample(const char *name) {
    return test::sourceFile(QStringLiteral("interchange/data/") + QLatin1String(name));
}

// The restriction check of the library: true when it adds no error to any component.
bool passesRestrictions(const QByteArray &bytes, QString *errors) {
    // The library parses the whole text into a tree. A null root means nothing could be parsed,
    // and the check fails.
    icalcomponent *root = icalparser_parse_string(bytes.constData());
    if (!root)
        return false;
    // icalrestriction_check adds error properties to the components that break the standard's
    // rules, and icalcomponent_count_errors counts those properties.
    icalrestriction_check(root);
    const int count = icalcomponent_count_errors(root);
    // The tree is written out with its error properties in it, so a failing QVERIFY2 shows where
    // they sit. The _r variant hands its buffer to the caller, hence std::free.
    char *text = icalcomponent_as_ical_string_r(root);
    *errors = QString::fromUtf8(text);
    std::free(text);
    icalcomponent_free(root);
    return count == 0;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with an _data partner runs once for each row
// the partner adds, fetching that row's columns with QFETCH.
class TestICalendar : public QObject {
    Q_OBJECT
private slots:
    // The clock is fixed at nine on 15 March 2024 in Berlin's zone. Expected local times and the
    // import day of the repeat tests below all derive from it.
    void initTestCase() { setUpBerlinClock(QDateTime(QDate(2024, 3, 15), QTime(9, 0))); }
    void cleanupTestCase() { setNow(QDateTime()); }

    void roundTripGivesTheSameTasks() {
        // The tasks cover a twin, quotes with CRLF, a leap-day midnight, and the comma, semicolon
        // and backslash that the format escapes. They also cover times with seconds, times that
        // are no time of day, a 2000-character text that must be folded, lone CR and LF, a control
        // character and a non-ASCII category.
        const QList<IcalTask> tasks{
            dated(day(2024, 3, 15), "9:00 AM", "Work", "Call the bank"),
            dated(day(2024, 3, 15), "9:00 AM", "Work", "Call the bank"), // the same task twice
            dated(day(2024, 3, 15), "5:30 PM", "1 - High", "Dîner chez Zoë, \"8 heures\"\r\nRéserver\r\n",
                  true, true),
            dated(day(2024, 2, 29), "12:00 AM", "", "Leap day; midnight", false, true),
            dated(day(2024, 12, 31), "11:59 PM", "A, B; C\\D", "Comma, semicolon; backslash \\ end"),
            dated(day(2030, 6, 1), "5:30:15 PM", "Work", "With seconds"),
            dated(day(2030, 6, 2), "soon", "Work", "No time of day"),
            dated(day(2030, 6, 3), "17:30", "Work", "Another time format"),
            dated(day(2030, 6, 4), "8:00 AM", "", QStringLiteral("Long ").repeated(400) + "\r\nend\r\n"),
            dated(day(2030, 6, 5), "8:00 AM", "", "Three\r\nline\r\ntext"),
            dated(day(2030, 6, 6), "8:00 AM", "Empty text", ""),
            dated(day(2030, 6, 7), "", " spaces ", " around the text "),
            dated(day(2030, 6, 8), "8:00 AM", "Old\rfile", "A lone CR\rand a lone LF\nin an old file"),
            dated(day(2030, 6, 9), "8:00 AM", "Work", QStringLiteral("A control\x08character")),
            undated("Home", "Paint the fence"),
            undated("", "No category, done", true),
            undated("Ünïcode ✓", "Line one\r\nline two\r\n"),
        };
        TaskTable store, nonday;
        fill(store, nonday, tasks);
        // 14 of the 17 tasks are dated, and the store has one row before them, so it holds 15
        // rows. The three undated tasks go to the non-day table.
        QCOMPARE(store.rowCount(), 15);

        // The default selection leaves non-date tasks out, as exportTakesTheSelection shows, so
        // the flag is set to export both tables.
        IcalSelection all;
        all.nonDateTasks = true;
        const QByteArray bytes = writeICalendar(store, nonday, all, now());
        // Every field must survive a write and a read: twins, trailing line breaks, odd times and
        // the done and alarm flags.
        QCOMPARE(readBack(bytes), sorted(tasks));

        QString checked;
        // The written file must also pass the library's restriction check. On failure, the message
        // is the text with the library's error annotations.
        QVERIFY2(passesRestrictions(bytes, &checked), qPrintable(checked));
        QVERIFY(bytes.contains("BEGIN:VEVENT"));
        // The SUMMARY is the first line of the text. Its comma is escaped with a backslash, while
        // the double quotes are written as they are.
        QVERIFY(bytes.contains("SUMMARY:Dîner chez Zoë\\, \"8 heures\""));
        // A task's time is written as a floating local time: 5:30 PM becomes 173000, with no zone
        // and no Z.
        QVERIFY(bytes.contains("DTSTART:20240315T173000\r\n"));

        // The same tasks give the same identifiers in a later export.
        setNow(now().addDays(1));
        const QByteArray later = writeICalendar(store, nonday, all, now());
        setNow(now().addDays(-1));
        // Splitting on LF leaves each line's CR in place, which is the same in both exports, so
        // the lines compare as they are.
        const auto uids = [](const QByteArray &ics) {
            QList<QByteArray> lines;
            for (const QByteArray &line : ics.split('\n'))
                if (line.startsWith("UID:"))
                    lines << line;
            return lines;
        };
        const QList<QByteArray> first = uids(bytes);
        QCOMPARE(uids(later), first);
        // All 17 identifiers are distinct, the two identical tasks included, so twins are not told
        // apart by their content alone.
        QCOMPARE(QSet<QByteArray>(first.begin(), first.end()).size(), tasks.size());
    }

    void exportTakesTheSelection() {
        TaskTable store, nonday;
        fill(store, nonday,
             {dated(day(2024, 3, 1), "9:00 AM", "Work", "March"),
              dated(day(2024, 4, 1), "9:00 AM", "Work", "April"), undated("Home", "Paint")});
        IcalSelection april;
        // This predicate compares its second argument with 1 April's day number. March fails it,
        // so only the April task is written.
        april.dateTask = [](int, int d) { return d >= day(2024, 4, 1); };
        QCOMPARE(readBack(writeICalendar(store, nonday, april, now())),
                 (QList<IcalTask>{dated(day(2024, 4, 1), "9:00 AM", "Work", "April")}));
        // With nonDateTasks on but nonDateTask refusing every row, the undated task still stays
        // out, and the count stays at 1.
        april.nonDateTasks = true;
        april.nonDateTask = [](int) { return false; };
        QCOMPARE(readBack(writeICalendar(store, nonday, april, now())).size(), 1);
    }

    void samplesImport_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<IcalTask>>("expected"); // the tasks of the file's first days, in time order
        // count is the total number of tasks in the file, repeats included; cut is the number of
        // items the reading lists as cut.
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("notUnderstood");
        QTest::addColumn<int>("cut");

        const QString standup = "Standup\r\nRoom 4, second floor\r\nBring the figures\r\n";
        // The weekly standup shows its alarm and its full multi-line text, and one week is
        // replaced by the moved occurrence; five tasks in all.
        QTest::newRow("mail client: time zone, weekly with exception and override, alarm")
            << sample("mailclient.ics")
            << QList<IcalTask>{dated(day(2024, 3, 4), "9:30 AM", "Work", standup, false, true),
                               dated(day(2024, 3, 15), "7:30 PM", "", "Dîner chez Zoë"),
                               dated(day(2024, 3, 18), "11:00 AM", "Work", "Standup (moved)"),
                               dated(day(2024, 3, 25), "9:30 AM", "Work", standup, false, true),
                               dated(day(2024, 4, 1), "9:30 AM", "Work", standup, false, true)}
            << 5 << QStringList() << 0;
        // The undated to-do sorts first because of its day 0. The total of 1 + 1 + 3 + 1 + 21 = 27
        // is the number importTwiceAddsNothing plans to add, and one repeating item is cut.
        QTest::newRow("desktop suite: UTC, all-day yearly, RDATE, to-dos")
            << sample("desktopsuite.ics")
            << QList<IcalTask>{undated("Home", "Paint the fence"),
                               dated(day(2024, 3, 20), "9:00 AM", "Work,Phone", "Call with Tokyo"),
                               dated(day(2024, 3, 21), "6:00 PM", "", "Evening course"),
                               dated(day(2024, 3, 28), "6:00 PM", "", "Evening course"),
                               dated(day(2024, 3, 31), "12:00 AM", "", "Send the tax return", true),
                               dated(day(2024, 4, 2), "12:00 AM", "", "Anna's birthday", false, true),
                               dated(day(2024, 4, 4), "6:00 PM", "", "Evening course")}
            << 1 + 1 + 3 + 1 + 21 << QStringList() << 1;
        // The journal and the event with an unreadable start are each listed as not understood,
        // and only the one readable meeting becomes a task.
        QTest::newRow("desktop calendar: zone without definition, journal, bad date")
            << sample("desktopcalendar.ics")
            << QList<IcalTask>{dated(day(2024, 3, 15), "2:00 PM", "", "New York meeting")} << 1
            << QStringList{"VJOURNAL \"Notes of the week\"", "VEVENT \"Broken start\": no readable date"}
            << 0;
    }
    void samplesImport() {
        QFETCH(QString, file);
        QFETCH(QList<IcalTask>, expected);
        QFETCH(int, count);
        QFETCH(QStringList, notUnderstood);
        QFETCH(int, cut);
        IcalReading reading;
        QString error;
        QVERIFY2(readICalendarFile(file, reading, &error), qPrintable(error));
        // The total is checked first, because expected holds only the earliest tasks of the sorted
        // list.
        QCOMPARE(reading.tasks.size(), count);
        const QList<IcalTask> tasks = sorted(reading.tasks);
        // mid compares just as many tasks as expected holds, from the start of the sorted list.
        QCOMPARE(tasks.mid(0, expected.size()), expected);
        QCOMPARE(reading.notUnderstood, notUnderstood);
        QCOMPARE(reading.cut.size(), cut);
    }

    void importTwiceAddsNothing() {
        IcalReading reading;
        QString error;
        QVERIFY(readICalendarFile(sample("desktopsuite.ics"), reading, &error));
        TaskTable store, nonday;
        setUpStoreTable(store);
        setUpNondayTable(nonday);
        // On empty tables, planImport finds nothing equal, so all 27 tasks of the sample are
        // planned.
        ImportPlan first = planImport(reading, store, nonday);
        QCOMPARE(first.toAdd.size(), 27);
        addImported(first, store, nonday);
        sortStore(store);
        // 26 dated tasks plus the store's first row give 27 rows.
        QCOMPARE(store.rowCount(), 27);
        QCOMPARE(nonday.rowCount(), 2); // the empty row took the task
        // After sortStore, the first task row is the earliest dated task, on 20 March 2024, with
        // the key storeKey builds from that day and 100.
        QCOMPARE(store.cell(StoreKey, 1), storeKey(day(2024, 3, 20), 100));

        // Planning the same reading again finds each of the 27 tasks already stored. The summary
        // still mentions the cut repeat, because that note comes from the reading, not from the
        // tables.
        const ImportPlan second = planImport(reading, store, nonday);
        QVERIFY(second.toAdd.isEmpty());
        QCOMPARE(second.duplicates, 27);
        QCOMPARE(importSummary(second),
                 QStringLiteral("No task will be added.\n"
                                "27 tasks are skipped because an equal task already exists.\n"
                                "1 repeating item was cut, as listed below."));
    }

    void summaryCountsWhatItAddsAndLeaves() {
        TaskTable store, nonday;
        // The stored time has seconds, while the read times do not.
        fill(store, nonday, {dated(day(2024, 3, 15), "9:00:00 AM", "Work", "Call")});
        IcalReading reading;
        reading.tasks = {
            dated(day(2024, 3, 15), "9:00 AM", "Work", "Call"), // the same time, written otherwise
            dated(day(2024, 3, 15), "9:00 AM", "Work", "Call"), // a second one: only one is stored
            dated(day(2024, 3, 15), "9:00 AM", "Work", "Call back"),
            dated(day(2024, 3, 15), "9:00 AM", "Work", "Call back"), // twins in the file stay twins
            undated("", "Paint")};
        reading.notUnderstood = {"VJOURNAL \"Notes\""};
        reading.cutLines = {"Line 7 (SUMMARY): cut at 1,000,000 bytes",
                            "Line 9 (ATTACH): cut at 1,000,000 bytes"};
        // Matching goes count for count: the one stored Call cancels one read Call. The second
        // Call, both Call back twins and Paint remain, which gives 4 tasks, 3 dated and 1
        // non-date.
        const ImportPlan plan = planImport(reading, store, nonday);
        QCOMPARE(plan.toAdd.size(), 4);
        QCOMPARE(importSummary(plan),
                 QStringLiteral("4 tasks will be added: 3 date oriented, 1 non-date oriented.\n"
                                "1 task is skipped because an equal task already exists.\n"
                                "2 lines longer than 1,000,000 bytes were cut, as listed below.\n"
                                "1 item was not understood, as listed below."));
        // notes puts the cut lines before the items not understood.
        QCOMPARE(plan.notes(), reading.cutLines + reading.notUnderstood);
    }

    // A date written without VALUE=DATE, bare or with a zone, is the whole day it plainly is; the summary
    // says it was repaired rather than leaving it out.
    void undeclaredDatesAreRepaired() {
        IcalReading reading;
        QString error;
        // The first event is a bare date, the second a date with a zone, and the third a declared
        // date; only the first two count as repaired.
        QVERIFY2(readICalendar(calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240101\nDURATION:PT86400S\n"
                                        "SUMMARY:New Year\nEND:VEVENT\n"
                                        "BEGIN:VEVENT\nUID:b\nDTSTART;TZID=US/Pacific:20240704\n"
                                        "DURATION:PT86400S\nSUMMARY:Independence Day\nEND:VEVENT\n"
                                        "BEGIN:VEVENT\nUID:c\nDTSTART;VALUE=DATE:20241225\n"
                                        "SUMMARY:Christmas\nEND:VEVENT"),
                               reading, &error),
                 qPrintable(error));
        // All three read as midnight tasks on their own day. The zone does not move the second one
        // to another day.
        QCOMPARE(sorted(reading.tasks),
                 (QList<IcalTask>{dated(day(2024, 1, 1), "12:00 AM", "", "New Year"),
                                  dated(day(2024, 7, 4), "12:00 AM", "", "Independence Day"),
                                  dated(day(2024, 12, 25), "12:00 AM", "", "Christmas")}));
        const QStringList repaired{
            "VEVENT \"New Year\": a date without VALUE=DATE, read as a whole day",
            "VEVENT \"Independence Day\": a date without VALUE=DATE, read as a whole day"};
        QCOMPARE(reading.repaired, repaired);
        TaskTable store, nonday;
        fill(store, nonday, {});
        // With no cut lines and nothing misunderstood, the summary reports only the repairs, and
        // the notes are just those two lines.
        const ImportPlan plan = planImport(reading, store, nonday);
        QCOMPARE(importSummary(plan),
                 QStringLiteral("3 tasks will be added: 3 date oriented, 0 non-date oriented.\n"
                                "2 items were repaired, as listed below."));
        QCOMPARE(plan.notes(), repaired);
    }

    // Other programs' titles and descriptions: the title is not repeated when the description begins with
    // it, line breaks become the editor's, and the grid file's line codes TAB and BS become spaces.
    void foreignTexts_data() {
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("what");
        // The expected text is either the title alone, or the title, CRLF, the description's
        // further lines and a closing CRLF.
        QTest::newRow("title only") << QByteArray("SUMMARY:Dentist") << ""
                                    << "Dentist";
        QTest::newRow("title and description")
            << QByteArray("SUMMARY:Dentist\r\nDESCRIPTION:Bring the card") << ""
            << "Dentist\r\nBring the card\r\n";
        // The description repeats the title with its trailing space, and that repeat is dropped,
        // so the space survives at the end of the first line.
        QTest::newRow("first line ending in a space")
            << QByteArray("SUMMARY:Standup \r\nDESCRIPTION:Standup \\nRoom 4") << ""
            << "Standup \r\nRoom 4\r\n";
        // A description that already ends in a break gets no second one.
        QTest::newRow("description with its own closing break")
            << QByteArray("SUMMARY:A\r\nDESCRIPTION:A\\nB\\n") << ""
            << "A\r\nB\r\n";
        // The TAB and BS bytes are raw in the file. Each becomes one space, in the category as in
        // the title.
        QTest::newRow("TAB and BS") << QByteArray("SUMMARY:Col 1\tcol 2\bend\r\nCATEGORIES:Work\tHome")
                                    << "Work Home"
                                    << "Col 1 col 2 end";
        QTest::newRow("TAB in the description") << QByteArray("SUMMARY:A\r\nDESCRIPTION:x\ty") << ""
                                                << "A\r\nx y\r\n";
    }
    void foreignTexts() {
        QFETCH(QByteArray, properties);
        QFETCH(QString, category);
        QFETCH(QString, what);
        // DTSTART has no zone, so it is floating and reads as 9:00 AM on the local clock.
        const QByteArray bytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:1\r\n"
                                 "DTSTART:20240315T090000\r\n" +
                                 properties + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        QCOMPARE(readBack(bytes), QList<IcalTask>{dated(day(2024, 3, 15), "9:00 AM", category, what)});
    }

    // The editor ends every text of several lines with a line break; other programs would show it as an
    // empty last line, so it stays out of the file and comes back on import.
    void closingLineBreakStaysOut() {
        TaskTable store, nonday;
        const QString what = QStringLiteral("Line one \r\nline two\r\n");
        fill(store, nonday, {dated(day(2024, 3, 15), "9:00 AM", "Work", what)});
        // A default selection still exports dated tasks, which is all this store holds.
        const QByteArray bytes = writeICalendar(store, nonday, IcalSelection(), now());
        // The title is the first line, trailing space kept. The description holds every line with
        // an escaped \n between them and none at the end.
        QVERIFY(bytes.contains("\r\nSUMMARY:Line one \r\n"));
        QVERIFY(bytes.contains("\r\nDESCRIPTION:Line one \\nline two\r\n"));
        // The property named by textProperty must not be written, so the text is rebuilt from
        // SUMMARY and DESCRIPTION alone.
        QVERIFY(!bytes.contains(textProperty));
        QCOMPARE(readBack(bytes), QList<IcalTask>{dated(day(2024, 3, 15), "9:00 AM", "Work", what)});
    }

    // Corvane -> .ics -> an empty Corvane gives back the same tasks, byte for byte, as often as they were.
    void roundTripOfRandomTasks() {
        // The pieces include the characters the format escapes, paired and lone line breaks,
        // control characters, a character outside the basic plane, and a line separator.
        const QStringList pieces{"a",  "Zoë", "😀",  " ",  "  ",   "\r\n", ",", ";",      "\"", "\\",
                                 "\t", "\b",  "\r", "\n", "\x01", "\x7f", "ſ", "\u2028", "é",  "x y"};
        // Some times are accepted forms, and some are not times at all: a leading space,
        // lower-case am, or an hour past 23. Each must come back as the same text.
        const QStringList times{"9:00 AM", "12:00 AM", "11:59 PM", "5:30:15 PM", "17:30", "09:00",
                                "",        "soon",     " 9:00 AM", "9:00 am",    "25:00"};
        // Fixed seeds 1 to 40 make every run build the same tasks, so a failure can be repeated.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QRandomGenerator random(seed);
            // Joins 0 to most random pieces, so empty categories and texts occur too.
            const auto text = [&](int most) {
                QString t;
                for (int n = random.bounded(most + 1); n > 0; --n)
                    t += pieces[random.bounded(int(pieces.size()))];
                return t;
            };
            QList<IcalTask> tasks;
            for (int i = 0; i < 30; ++i) {
                // From the second task on, about one in five copies an earlier task.
                if (!tasks.isEmpty() && random.bounded(5) == 0) {
                    tasks << tasks[random.bounded(int(tasks.size()))]; // an identical twin
                    continue;
                }
                // About three in four tasks are dated, on one of 3000 days from 1 January 2024.
                // The alarm is only ever set on a dated task.
                const bool isDated = random.bounded(4) != 0;
                IcalTask task{isDated ? day(2024, 1, 1) + random.bounded(3000) : 0,
                              isDated ? times[random.bounded(int(times.size()))] : QString(),
                              text(3),
                              text(8),
                              random.bounded(2) == 1,
                              isDated && random.bounded(2) == 1};
                if (!isDated && task.category.isEmpty() && task.what.isEmpty())
                    task.what = QStringLiteral("x"); // else an empty row, no task
                tasks << task;
            }
            TaskTable store, nonday;
            fill(store, nonday, tasks);
            IcalSelection all;
            all.nonDateTasks = true;
            const QByteArray bytes = writeICalendar(store, nonday, all, now());

            // The export is read into fresh tables through planImport. Because those tables start
            // empty, no twin may be taken for a duplicate and skipped.
            IcalReading reading;
            QString error;
            QVERIFY2(readICalendar(bytes, reading, &error), qPrintable(error));
            TaskTable store2, nonday2;
            setUpStoreTable(store2);
            setUpNondayTable(nonday2);
            addImported(planImport(reading, store2, nonday2), store2, nonday2);
            sortStore(store2);
            // Both tables must hold the same multiset of rows as the originals.
            QCOMPARE(rows(store2), rows(store));
            QCOMPARE(rows(nonday2), rows(nonday));
        }
    }

    void badInputIsReportedOrBounded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("result"); // the text of the task when it reads, else the message
        const QString noData = QStringLiteral("The text holds no iCalendar data.");
        const QString cutOff = QStringLiteral("The text is cut off before its end.");

        // A one-event calendar whose title is UTF-8. The rows below derive broken variants of it.
        const QByteArray event =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:1\r\n"
            "DTSTAMP:20240301T090000Z\r\nDTSTART:20240315T090000\r\nSUMMARY:Caf\xc3\xa9\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n";
        // Empty text, prose, a binary header and a grid file all lack calendar data, so they give
        // the same message.
        QTest::newRow("empty") << QByteArray() << false << noData;
        QTest::newRow("plain text") << QByteArray("Dear Anna,\nsee you at nine.\n") << false << noData;
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false << noData;
        QTest::newRow("grid file") << QByteArray("6,2\r\ncw 0,110\r\n0,1,36526.101\r\n") << false << noData;
        // The text stops inside the event, before SUMMARY, so the event and the calendar never
        // close.
        QTest::newRow("cut in the middle") << event.left(event.indexOf("SUMMARY")) << false << cutOff;
        // The first copy loses its END:VCALENDAR, and a copy of the event from its BEGIN on,
        // retitled, follows it. Cutting before the last SUMMARY leaves only the second event open.
        const QByteArray two = QByteArray(event).replace("END:VCALENDAR\r\n", "") +
                               QByteArray(event).mid(event.indexOf("BEGIN:VEVENT")).replace("Caf", "Tea");
        QTest::newRow("cut in the second event") << two.left(two.lastIndexOf("SUMMARY")) << false << cutOff;
        // A one-byte é in place of UTF-8 still reads as Café.
        QTest::newRow("Windows-1252")
            << QByteArray(event).replace("Caf\xc3\xa9", "Caf\xe9") << true << QStringLiteral("Café");
        // A byte elsewhere that is not UTF-8 must not spoil the title, which still reads as Café.
        QTest::newRow("UTF-8 with Windows-1252 in another value")
            << QByteArray(event).replace("END:VEVENT", "LOCATION:Z\xfcrich\r\nEND:VEVENT") << true
            << QStringLiteral("Café");
        // The stray byte after the valid é becomes one replacement character, and the title before
        // it is kept.
        QTest::newRow("UTF-8 with a bad byte") << QByteArray(event).replace("Caf\xc3\xa9", "Caf\xc3\xa9\x81")
                                               << true << QStringLiteral("Café\ufffd");
        const QString text = QString::fromUtf8(event);
        // A byte order mark followed by the QString's code units, text.size() * 2 bytes, read as
        // UTF-16.
        QByteArray utf16("\xff\xfe");
        utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-16") << utf16 << true << QStringLiteral("Café");
        // A NUL byte inside the text makes the whole input count as holding no calendar data.
        QTest::newRow("nul inside") << QByteArray(event).insert(20, '\0') << false << noData;
    }
    void badInputIsReportedOrBounded() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, reads);
        QFETCH(QString, result);
        IcalReading reading;
        QString error;
        QCOMPARE(readICalendar(bytes, reading, &error), reads);
        if (!reads) {
            QCOMPARE(error, result);
            return;
        }
        QCOMPARE(reading.tasks.size(), 1);
        QCOMPARE(reading.tasks[0].what, result);
    }

    // The library frees its tree by recursion, one stack frame a level, and the reader's walks must not
    // recurse either: deep nesting is refused before it becomes a tree, with a message.
    void deepNestingIsRefused_data() {
        QTest::addColumn<int>("levels"); // of X-A components inside the calendar
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("reads");
        // 99 levels plus the calendar make 100 and still read; one level more is refused.
        QTest::newRow("99 levels: 100 with the calendar") << 99 << true << true;
        QTest::newRow("100 levels") << 100 << true << false;
        QTest::newRow("3,000 levels, a 60 KB file") << 3000 << true << false;
        // A million opening lines that never close get the nesting message, not the cut-off one.
        QTest::newRow("a million levels, never closed") << 1'000'000 << false << false;
    }
    void deepNestingIsRefused() {
        QFETCH(int, levels);
        QFETCH(bool, closed);
        QFETCH(bool, reads);
        // The event sits before the nesting, so a text that reads yields exactly this one task.
        QByteArray components = "BEGIN:VEVENT\nUID:1\nDTSTART:20240315T090000\nSUMMARY:Inside\nEND:VEVENT\n";
        components += QByteArray("BEGIN:X-A\n").repeated(levels);
        if (closed)
            components += QByteArray("END:X-A\n").repeated(levels);
        // Unclosed text skips calendar(), so it has no END:VCALENDAR and keeps its LF line ends.
        const QByteArray bytes = closed ? calendar(components) : "BEGIN:VCALENDAR\n" + components;
        IcalReading reading;
        QString error;
        QCOMPARE(readICalendar(bytes, reading, &error), reads);
        if (reads)
            QCOMPARE(reading.tasks, QList<IcalTask>{dated(day(2024, 3, 15), "9:00 AM", "", "Inside")});
        else
            QCOMPARE(error, QStringLiteral("The text nests components more than 100 deep."));
    }

    // A long line is cut before the library's parser sees it, in one pass: a line of 20 MB took a minute
    // and more. The cut keeps whole characters and whole escapes; the summary lists it.
    void longLinesAreCut_data() {
        QTest::addColumn<QByteArray>("summary"); // the value, as written in the file
        QTest::addColumn<bool>("folded");
        QTest::addColumn<QString>("what");
        // The expected texts are icalMaxLineBytes less 8, the length of "SUMMARY:", because the
        // limit counts the whole line.
        const QByteArray twenty(20'000'000, 'a');
        QTest::newRow("one line of 20 MB") << twenty << false << QString(icalMaxLineBytes - 8, 'a');
        QTest::newRow("20 MB folded") << twenty << true << QString(icalMaxLineBytes - 8, 'a');
        // 8 plus icalMaxLineBytes - 9 is one byte below the limit, and the two bytes of é would
        // pass it. The whole character is dropped, leaving icalMaxLineBytes - 9 letters.
        const QByteArray accent = QByteArray(icalMaxLineBytes - 9, 'a') + "\xc3\xa9tude";
        QTest::newRow("cut inside a character") << accent << false << QString(icalMaxLineBytes - 9, 'a');
        // In the same way, the two-byte escape would cross the limit, so it is dropped whole
        // rather than keeping a lone backslash.
        const QByteArray escape = QByteArray(icalMaxLineBytes - 9, 'a') + "\\,b";
        QTest::newRow("cut inside an escape") << escape << false << QString(icalMaxLineBytes - 9, 'a');
        // The line is then exactly icalMaxLineBytes long, and nothing is cut.
        QTest::newRow("just within") << QByteArray(icalMaxLineBytes - 8, 'a') << false
                                     << QString(icalMaxLineBytes - 8, 'a');
    }
    void longLinesAreCut() {
        QFETCH(QByteArray, summary);
        QFETCH(bool, folded);
        QFETCH(QString, what);
        QByteArray line = "SUMMARY:" + summary;
        if (folded) {
            QByteArray lines;
            // Folding splits the line every 74 bytes and starts each later piece with CRLF and a
            // space. The cut applies to the unfolded line, so the result matches the unfolded row.
            for (qsizetype from = 0; from < line.size(); from += 74)
                lines += (from ? "\r\n " : "") + line.mid(from, 74);
            line = lines;
        }
        const QByteArray bytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:1\r\n"
                                 "DTSTART:20240315T090000\r\n" +
                                 line + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        QElapsedTimer clock;
        clock.start();
        IcalReading reading;
        QString error;
        QVERIFY2(readICalendar(bytes, reading, &error), qPrintable(error));
        // Reading a 20 MB line must take less than ten seconds.
        QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(reading.tasks.size(), 1);
        QCOMPARE(reading.tasks[0].what.size(), what.size());
        QCOMPARE(reading.tasks[0].what, what);
        const bool cut = 8 + summary.size() > icalMaxLineBytes;
        QCOMPARE(reading.cutLines,
                 cut ? QStringList{"Line 7 (SUMMARY): cut at 1,000,000 bytes"} : QStringList());
    }

    // A to-do is done by its status, its completion time or its percentage; Corvane's own files say so
    // in their own property.
    void doneStates_data() {
        QTest::addColumn<QByteArray>("properties");
        QTest::addColumn<bool>("done");
        // NEEDS-ACTION alone leaves the to-do open.
        QTest::newRow("nothing") << QByteArray("STATUS:NEEDS-ACTION") << false;
        QTest::newRow("STATUS:COMPLETED") << QByteArray("STATUS:COMPLETED") << true;
        QTest::newRow("COMPLETED") << QByteArray("COMPLETED:20240310T120000Z") << true;
        QTest::newRow("PERCENT-COMPLETE:100 alone") << QByteArray("PERCENT-COMPLETE:100") << true;
        // Only 100 percent counts as done; 99 does not.
        QTest::newRow("PERCENT-COMPLETE:99") << QByteArray("PERCENT-COMPLETE:99") << false;
        QTest::newRow("X-CORVANE-DONE") << QByteArray("X-CORVANE-DONE:Yes") << true;
    }
    void doneStates() {
        QFETCH(QByteArray, properties);
        QFETCH(bool, done);
        // Each row's property goes into one to-do due on a date. It reads as a midnight task on 15
        // March, and only the done flag differs between rows.
        const QList<IcalTask> tasks =
            readBack(calendar("BEGIN:VTODO\nUID:1\nDUE;VALUE=DATE:20240315\nSUMMARY:Tax return\n" +
                              properties + "\nEND:VTODO"));
        QCOMPARE(tasks, QList<IcalTask>{dated(day(2024, 3, 15), "12:00 AM", "", "Tax return", done)});
    }

    // A rule that can never match, as well as one without end: nothing hangs, the result is bounded.
    void absurdRepeatsAreBounded() {
        IcalReading reading;
        QString error;
        QVERIFY(readICalendarFile(sample("absurd.ics"), reading, &error));
        // Two series are cut, one by its count of occurrences and one by its span of days.
        QCOMPARE(reading.cut,
                 (QStringList{"VEVENT \"Every second for a century\": repeats cut at 7401 occurrences",
                              "VEVENT \"Every day\": repeats cut at 7400 days"}));
        // Each of the two cut series gives exactly repeatMaxOccurrences tasks, and the two rules
        // not understood give none.
        QCOMPARE(reading.tasks.size(), 2 * repeatMaxOccurrences);
        QCOMPARE(reading.notUnderstood,
                 (QStringList{"VEVENT \"Thirtieth of February\": repeat rule not understood",
                              "VEVENT \"Every second of 3:07\": repeat rule not understood"}));
        // The earliest and latest days of all tasks must be exactly repeatSpanDays apart.
        const auto [low, high] =
            std::minmax_element(reading.tasks.begin(), reading.tasks.end(),
                                [](const IcalTask &a, const IcalTask &b) { return a.day < b.day; });
        QCOMPARE(low->day, day(2024, 1, 1));
        QCOMPARE(high->day, day(2024, 1, 1) + repeatSpanDays);
    }

    // The library lists every offset change of a zone before it converts a time in it; an observance
    // repeating every second, or at every minute of its days, would list billions. Its rule is dropped and
    // it holds from its start.
    void zoneChangingTooOftenIsBounded_data() {
        QTest::addColumn<QByteArray>("rule");
        // BYHOUR lists 0 to 23 and BYMINUTE lists 0 to 59, so every day of March gives 24 × 60 =
        // 1440 changes each year.
        QByteArray everyMinute = "FREQ=YEARLY;BYMONTH=3;BYHOUR=0";
        for (int hour = 1; hour < 24; ++hour)
            everyMinute += ',' + QByteArray::number(hour);
        everyMinute += ";BYMINUTE=0";
        for (int minute = 1; minute < 60; ++minute)
            everyMinute += ',' + QByteArray::number(minute);
        QTest::newRow("every second") << QByteArray("FREQ=SECONDLY;UNTIL=21240101T000000Z");
        QTest::newRow("yearly, at every minute of a month") << everyMinute;
    }
    void zoneChangingTooOftenIsBounded() {
        QFETCH(QByteArray, rule);
        // The STANDARD observance gives +01:00 from 1970. The DAYLIGHT observance, whose rule
        // comes from the row, gives +02:00 from 29 March 1970.
        const QByteArray bytes = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VTIMEZONE\r\n"
                                 "TZID:Odd/Zone\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                                 "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
                                 "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nTZOFFSETFROM:+0100\r\n"
                                 "TZOFFSETTO:+0200\r\nRRULE:" +
                                 rule +
                                 "\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:1\r\n"
                                 "DTSTAMP:20240301T090000Z\r\nDTSTART;TZID=Odd/Zone:20240115T093000\r\n"
                                 "SUMMARY:Dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        // With its rule dropped, the daylight observance is the latest one started, so 15 January
        // 2024 is at +02:00. 9:30 there is 7:30 UTC, which is 8:30 in Berlin's winter time.
        QCOMPARE(readBack(bytes), QList<IcalTask>{dated(day(2024, 1, 15), "8:30 AM", "", "Dentist")});
    }

    // Times in zones, moved and cancelled occurrences, events over several days: as the best readers place
    // them. The local clock is Berlin's.
    void readsLikeTheBestReaders_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<IcalTask>>("expected");

        // The VTIMEZONE ends in 2024, yet an event in summer 2026 still reads as noon, matching
        // Berlin's own clock.
        QTest::newRow("a known zone whose VTIMEZONE covers two years only")
            << calendar(
                   "BEGIN:VTIMEZONE\nTZID:Europe/Berlin\nBEGIN:DAYLIGHT\nTZOFFSETFROM:+0100\n"
                   "TZOFFSETTO:+0200\nDTSTART:20240331T020000\nEND:DAYLIGHT\nBEGIN:STANDARD\n"
                   "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nDTSTART:20231029T030000\nRDATE:20241027T030000\n"
                   "END:STANDARD\nEND:VTIMEZONE\nBEGIN:VEVENT\nUID:1\n"
                   "DTSTART;TZID=Europe/Berlin:20260715T120000\nSUMMARY:Summer\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2026, 7, 15), "12:00 PM", "", "Summer")};
        // The TZID is unknown, but X-LIC-LOCATION names New York. At -4 in July, 10:00 there is
        // 14:00 UTC and 4 PM in Berlin; the VTIMEZONE's fixed +01:00 would have given 11 AM.
        QTest::newRow("a zone named by its VTIMEZONE's X-LIC-LOCATION")
            << calendar("BEGIN:VTIMEZONE\nTZID:Mitteleuropa\nX-LIC-LOCATION:America/New_York\n"
                        "BEGIN:STANDARD\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0100\nDTSTART:19700101T000000\n"
                        "END:STANDARD\nEND:VTIMEZONE\nBEGIN:VEVENT\nUID:1\n"
                        "DTSTART;TZID=Mitteleuropa:20240715T100000\nSUMMARY:Call\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2024, 7, 15), "4:00 PM", "", "Call")};
        // Rules that end in 2037 would leave 2040 without summer time, yet the event still reads
        // as noon in Berlin.
        QTest::newRow("a known zone whose VTIMEZONE's rules end in 2037, in 2040")
            << calendar("BEGIN:VTIMEZONE\nTZID:Europe/Berlin\nBEGIN:DAYLIGHT\nTZOFFSETFROM:+0100\n"
                        "TZOFFSETTO:+0200\nDTSTART:19810329T020000\n"
                        "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU;UNTIL=20370329T010000Z\nEND:DAYLIGHT\n"
                        "BEGIN:STANDARD\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nDTSTART:19961027T030000\n"
                        "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU;UNTIL=20371025T010000Z\nEND:STANDARD\n"
                        "END:VTIMEZONE\nBEGIN:VEVENT\nUID:1\nDTSTART;TZID=Europe/Berlin:20400715T120000\n"
                        "SUMMARY:Far\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2040, 7, 15), "12:00 PM", "", "Far")};
        // 10:00 UTC in July is noon in Berlin under summer time.
        QTest::newRow("UTC in 2040")
            << calendar("BEGIN:VEVENT\nUID:1\nDTSTART:20400715T100000Z\nSUMMARY:Far\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2040, 7, 15), "12:00 PM", "", "Far")};
        // The file's own yearly rules still give summer time in 2040.
        QTest::newRow("a zone only the file defines, in 2040")
            << calendar("BEGIN:VTIMEZONE\nTZID:Own zone\n" + berlinRules +
                        "\nEND:VTIMEZONE\nBEGIN:VEVENT\nUID:1\nDTSTART;TZID=Own zone:20400715T120000\n"
                        "SUMMARY:Far\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2040, 7, 15), "12:00 PM", "", "Far")};
        const QByteArray eastern1950 =
            "BEGIN:VTIMEZONE\nTZID:Eastern\nBEGIN:STANDARD\nDTSTART:19501029T020000\n"
            "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\nTZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nEND:STANDARD\n"
            "BEGIN:DAYLIGHT\nDTSTART:19500402T020000\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=4\n"
            "TZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nEND:DAYLIGHT\nEND:VTIMEZONE\n";
        // The 1950 rules start daylight time on the first Sunday of April, 3 April 2005. 9:00 at
        // -4 is 13:00 UTC, which is 3 PM in Berlin, already on summer time since 27 March.
        QTest::newRow("a zone only the file defines, with rules of 1950, in 2005")
            << calendar(eastern1950 + "BEGIN:VEVENT\nUID:1\nDTSTART;TZID=Eastern:20050411T090000\n"
                                      "SUMMARY:Spring\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2005, 4, 11), "3:00 PM", "", "Spring")};
        // Floating times take the calendar's X-WR-TIMEZONE: 10:00 in New York in June is 4 PM in
        // Berlin. The all-day date stays on its own day.
        QTest::newRow("floating times in the calendar's X-WR-TIMEZONE")
            << calendar("X-WR-TIMEZONE:America/New_York\nBEGIN:VEVENT\nUID:1\nDTSTART:20240615T100000\n"
                        "SUMMARY:Party\nEND:VEVENT\nBEGIN:VEVENT\nUID:2\nDTSTART;VALUE=DATE:20240616\n"
                        "SUMMARY:All day\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2024, 6, 15), "4:00 PM", "", "Party"),
                               dated(day(2024, 6, 16), "12:00 AM", "", "All day")};
        // Both zones left summer time on 27 October 2002, so 1:20 at -8 is 9:20 UTC and 10:20 in
        // Berlin at +1.
        QTest::newRow("X-WR-TIMEZONE written with VALUE=TEXT")
            << calendar("X-WR-TIMEZONE;VALUE=TEXT:US/Pacific\nBEGIN:VEVENT\nUID:1\nDTSTART:20021028T012030\n"
                        "SUMMARY:No zone\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2002, 10, 28), "10:20 AM", "", "No zone")};
        // New York is at -5 until 10 March, so the first call's 10:00 is 4 PM in Berlin. From 10
        // March it is at -4, so later calls are at 3 PM. The override moves the 12 March
        // occurrence to the 13th.
        QTest::newRow("a Windows zone name, an occurrence moved")
            << calendar("BEGIN:VEVENT\nUID:w\nDTSTART;TZID=Eastern Standard Time:20240305T100000\n"
                        "RRULE:FREQ=WEEKLY;COUNT=3\nSUMMARY:Call\nEND:VEVENT\nBEGIN:VEVENT\nUID:w\n"
                        "RECURRENCE-ID;TZID=Eastern Standard Time:20240312T100000\n"
                        "DTSTART;TZID=Eastern Standard Time:20240313T100000\nSUMMARY:Call moved\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2024, 3, 5), "4:00 PM", "", "Call"),
                               dated(day(2024, 3, 13), "3:00 PM", "", "Call moved"),
                               dated(day(2024, 3, 19), "3:00 PM", "", "Call")};
        // 14:00Z is 10:00 in New York on 12 March, so the EXDATE removes the second occurrence.
        // The times show the prefixed zone name read as New York.
        QTest::newRow("a /mozilla.org/ zone name, an occurrence excluded in UTC")
            << calendar("BEGIN:VEVENT\nUID:m\nDTSTART;TZID=/mozilla.org/20050126_1/America/New_York:"
                        "20240305T100000\nRRULE:FREQ=WEEKLY;COUNT=3\nEXDATE:20240312T140000Z\n"
                        "SUMMARY:Lesson\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2024, 3, 5), "4:00 PM", "", "Lesson"),
                               dated(day(2024, 3, 19), "3:00 PM", "", "Lesson")};
        // The cancelled event gives no task, and the cancelled override removes only its own
        // occurrence, 6 March.
        QTest::newRow("cancelled: an event, and one occurrence")
            << calendar("BEGIN:VEVENT\nUID:a\nDTSTART:20240305T100000\nSTATUS:CANCELLED\nSUMMARY:Off\n"
                        "END:VEVENT\nBEGIN:VEVENT\nUID:b\nDTSTART:20240305T100000\nRRULE:FREQ=DAILY;COUNT=3\n"
                        "SUMMARY:Run\nEND:VEVENT\nBEGIN:VEVENT\nUID:b\nRECURRENCE-ID:20240306T100000\n"
                        "DTSTART:20240306T100000\nSTATUS:CANCELLED\nSUMMARY:Run\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2024, 3, 5), "10:00 AM", "", "Run"),
                               dated(day(2024, 3, 7), "10:00 AM", "", "Run")};
        // The RDATE adds 8 March and an EXDATE removes it again. The date-only EXDATE removes the
        // 12 March occurrence, which leaves only the first.
        QTest::newRow("an extra date excluded again")
            << calendar("BEGIN:VEVENT\nUID:r\nDTSTART:20240305T100000\nRRULE:FREQ=WEEKLY;COUNT=2\n"
                        "RDATE:20240308T100000\nEXDATE:20240308T100000\nEXDATE;VALUE=DATE:20240312\n"
                        "SUMMARY:Lunch\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2024, 3, 5), "10:00 AM", "", "Lunch")};
        // With equal SEQUENCE, the copy with the later DTSTAMP stands, even though it comes first
        // in the file.
        QTest::newRow("an event sent again: the later DTSTAMP of one SEQUENCE stands, wherever it is")
            << calendar("BEGIN:VEVENT\nUID:v\nSEQUENCE:3\nDTSTAMP:20240302T080000Z\nDTSTART:20240306T100000\n"
                        "SUMMARY:Dentist (new time)\nEND:VEVENT\nBEGIN:VEVENT\nUID:v\nSEQUENCE:3\n"
                        "DTSTAMP:20240301T080000Z\nDTSTART:20240305T100000\nSUMMARY:Dentist\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2024, 3, 6), "10:00 AM", "", "Dentist (new time)")};
        // The SEQUENCE 2 override beats the SEQUENCE 1 one, whichever comes later.
        QTest::newRow("an override sent twice: the higher SEQUENCE stands")
            << calendar("BEGIN:VEVENT\nUID:o\nDTSTART:20240305T100000\nRRULE:FREQ=DAILY;COUNT=2\n"
                        "SUMMARY:Run\nEND:VEVENT\nBEGIN:VEVENT\nUID:o\nSEQUENCE:2\n"
                        "RECURRENCE-ID:20240306T100000\nDTSTART:20240306T120000\nSUMMARY:Run at noon\n"
                        "END:VEVENT\nBEGIN:VEVENT\nUID:o\nSEQUENCE:1\nRECURRENCE-ID:20240306T100000\n"
                        "DTSTART:20240306T110000\nSUMMARY:Run at eleven\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2024, 3, 5), "10:00 AM", "", "Run"),
                               dated(day(2024, 3, 6), "12:00 PM", "", "Run at noon")};
        // DTEND is exclusive, so 26 to 29 July gives three days. 22:00 plus four hours spans two
        // days. 20:00 to midnight ends as the next day begins and stays one task. Split parts get
        // (n/m) after the first line.
        QTest::newRow("over several days: all day, overnight, up to midnight")
            << calendar("BEGIN:VEVENT\nUID:1\nDTSTART;VALUE=DATE:20240726\nDTEND;VALUE=DATE:20240729\n"
                        "SUMMARY:Camping\nDESCRIPTION:Camping\\nTent\nEND:VEVENT\nBEGIN:VEVENT\nUID:2\n"
                        "DTSTART:20240322T220000\nDURATION:PT4H\nSUMMARY:Night\nEND:VEVENT\nBEGIN:VEVENT\n"
                        "UID:3\nDTSTART:20240401T200000\nDTEND:20240402T000000\nSUMMARY:Evening\nEND:VEVENT")
            << QList<IcalTask>{dated(day(2024, 3, 22), "10:00 PM", "", "Night (1/2)"),
                               dated(day(2024, 3, 23), "12:00 AM", "", "Night (2/2)"),
                               dated(day(2024, 4, 1), "8:00 PM", "", "Evening"),
                               dated(day(2024, 7, 26), "12:00 AM", "", "Camping (1/3)\r\nTent\r\n"),
                               dated(day(2024, 7, 27), "12:00 AM", "", "Camping (2/3)\r\nTent\r\n"),
                               dated(day(2024, 7, 28), "12:00 AM", "", "Camping (3/3)\r\nTent\r\n")};
    }
    void readsLikeTheBestReaders() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<IcalTask>, expected);
        QCOMPARE(readBack(bytes), expected);
    }

    // A series that began long ago is placed from a year before the import day, not from its start.
    void oldSeriesReachTheImportDay() {
        IcalReading reading;
        QString error;
        QVERIFY(
            readICalendar(calendar("BEGIN:VEVENT\nUID:1\nDTSTART;VALUE=DATE:19800402\nRRULE:FREQ=YEARLY\n"
                                   "SUMMARY:Birthday\nEND:VEVENT\nBEGIN:VEVENT\nUID:2\n"
                                   "DTSTART:19900101T080000\nRRULE:FREQ=DAILY\nSUMMARY:Daily\nEND:VEVENT"),
                          reading, &error));
        // The tasks are split into the two series by their text.
        QList<int> birthdays, dailies;
        for (const IcalTask &task : reading.tasks)
            (task.what == "Birthday" ? birthdays : dailies) << task.day;
        std::sort(birthdays.begin(), birthdays.end());
        std::sort(dailies.begin(), dailies.end());
        // Placement starts a year before the import day of 15 March 2024, so the first birthday is
        // 2 April 2023. repeatSpanDays later, the last is in 2043, which makes 21 birthdays.
        QCOMPARE(birthdays.first(), day(2023, 4, 2));
        QCOMPARE(birthdays.last(), day(2043, 4, 2));
        QCOMPARE(birthdays.size(), 21);
        // The daily series starts on 15 March 2023 itself and ends repeatSpanDays later, so both
        // series are reported as cut.
        QCOMPARE(dailies.first(), day(2023, 3, 15));
        QCOMPARE(dailies.last(), day(2023, 3, 15) + repeatSpanDays);
        QCOMPARE(reading.cut, (QStringList{"VEVENT \"Birthday\": repeats cut at 7400 days",
                                           "VEVENT \"Daily\": repeats cut at 7400 days"}));
    }

    // A slow rule uses up its own time only: the items after it are whole, and the list says which was
    // cut and why.
    void slowRuleCutsOnlyItself() {
        IcalReading reading;
        QString error;
        // Two billion seconds from 1970 cannot be listed in time, so only Ticker is cut. The
        // weekly event after it still gives all five occurrences.
        QVERIFY(
            readICalendar(calendar("BEGIN:VEVENT\nUID:1\nDTSTART:19700101T000000Z\n"
                                   "RRULE:FREQ=SECONDLY;COUNT=2000000000\nSUMMARY:Ticker\nEND:VEVENT\n"
                                   "BEGIN:VEVENT\nUID:2\nDTSTART:20240301T080000\nRRULE:FREQ=WEEKLY;COUNT=5\n"
                                   "SUMMARY:Weekly\nEND:VEVENT"),
                          reading, &error));
        QCOMPARE(reading.cut, QStringList{"VEVENT \"Ticker\": repeats cut after 2 seconds of work"});
        QCOMPARE(std::count_if(reading.tasks.begin(), reading.tasks.end(),
                               [](const IcalTask &t) { return t.what == "Weekly"; }),
                 5);
    }

    // Two calendars in one file: both are read; when the second is cut off, the file is refused.
    void concatenatedCalendars() {
        const QByteArray first =
            calendar("BEGIN:VEVENT\nUID:1\nDTSTART:20240305T100000\nSUMMARY:One\nEND:VEVENT");
        const QByteArray second =
            calendar("BEGIN:VEVENT\nUID:2\nDTSTART:20240306T100000\nSUMMARY:Two\nEND:VEVENT");
        // The events of both calendars are read into one list.
        QCOMPARE(readBack(first + second), (QList<IcalTask>{dated(day(2024, 3, 5), "10:00 AM", "", "One"),
                                                            dated(day(2024, 3, 6), "10:00 AM", "", "Two")}));
        IcalReading reading;
        QString error;
        // Cutting the second calendar before its END:VEVENT refuses the whole text, the complete
        // first calendar included.
        QVERIFY(!readICalendar(first + second.left(second.indexOf("END:VEVENT")), reading, &error));
        QCOMPARE(error, QStringLiteral("The text is cut off before its end."));
    }

    void missingFileIsReported() {
        IcalReading reading;
        QString error;
        QVERIFY(!readICalendarFile("/nonexistent/tasks.ics", reading, &error));
        // Only the start of the message is fixed: the path is followed by a reason the test does
        // not check.
        QVERIFY(error.startsWith("Could not read /nonexistent/tasks.ics: "));
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every test slot. The moc
// include adds the meta-object code for this class, which is declared in a .cpp file.
QTEST_MAIN(TestICalendar)
#include "tst_icalendar.moc"
