/*
 * Checks the program's shared routines: relative date wording, month helpers, locale-dependent
 * reading of integers, decimals and times, blank and empty-file tests, day lookups in a task
 * store, memo line handling, word matching and tab fields. Each test pins the number and date
 * formats to a locale through test::pinFormats, and some also fix the current moment through
 * setNow. cleanup puts back en_US and a null moment after every test function, so no case passes
 * its locale or clock on to the next. The day lookups run on stores built by makeStore, where row
 * 0 is left as created and task rows start at index 1.
 */
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/routines.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

namespace {

// A store of (day, sequence, done, category) rows, sorted as gridStore keeps it.
TaskTable makeStore(const QList<std::tuple<int, int, QString, QString>> &rows) {
    // The table starts with six columns and one row, and that row 0 never holds a task, so the
    // first task lands at index 1. That is why the lookup tests expect row numbers counted from 1.
    TaskTable store(6, 1);
    // Rows are appended in the order given and makeStore never sorts, so callers pass rows already
    // in key order or sort afterwards.
    for (const auto &[day, sequence, done, category] : rows) {
        const int row = store.rowCount();
        store.insertRows(row, 1);
        // Cells are written in column order: the key built from day and sequence, a fixed time,
        // the category, the task text, the done flag and a final "No".
        store.setRowCells(row, {storeKey(day, sequence), "9:00 AM", category, "task", done, "No"});
    }
    return store;
}

// Row filter for the lookup routines; it ignores its first argument and hides only rows whose
// category is exactly "hidden".
bool notHidden(const QString &, const QString &category) {
    return category != "hidden";
}

} // namespace

// Qt runs the private slots in the order they are declared, and each slot ending in _data supplies
// the rows for the slot of the same name without that suffix.
class RoutinesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void relativeDate_data();
    void relativeDate();
    void daysInMonth_data();
    void daysInMonth();
    void monthNumber();

    void integerReadingFallsBackToZero_data();
    void integerReadingFallsBackToZero();
    void decimalReadingAcceptsPeriodUnderCommaLocale();
    void decimalReadingFallsBackToZero_data();
    void decimalReadingFallsBackToZero();
    void timeReading_data();
    void timeReading();
    void storedTimeReadsUnderEveryLocale_data();
    void storedTimeReadsUnderEveryLocale();
    void badTimeGivesTheCurrentMoment_data();
    void badTimeGivesTheCurrentMoment();
    void blankAndEmptyFileTests();

    void lookupSkipsRowsTheFilterHides();
    void lookupFindsEveryDayOfABigStore();
    void lookupOnEmptyOrMissingDay();
    void dayStatusTakesTheFirstShownRowThatAnswers();
    void freeRowReusesOrAppends();

    void memoLinesJoinAndSplit();
    void memoTextFlattens();
    void wholeWordMatch_data();
    void wholeWordMatch();
    void textMatchWithoutWholeWords();
    void tabField_data();
    void tabField();
};

void RoutinesTest::initTestCase() {
    test::pinFormats("en_US");
}

// Runs after every test function, including those that change the locale or the clock partway
// through.
void RoutinesTest::cleanup() {
    setNow(QDateTime());
    test::pinFormats("en_US");
}

// The rows are read against a fixed now of 2000-03-15. For example, 2000-04-20 is 16 + 20 = 36
// days ahead and still reads in days, while 2000-04-23, 39 days ahead, reads "6 wks". Going back,
// 2000-01-30 is 45 days before and still reads in days, while 2000-01-29, 46 days before, reads "7
// wks ago". So the switch from days to weeks falls at a different point in each direction.
void RoutinesTest::relativeDate_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("today") << QDate(2000, 3, 15) << "Today";
    QTest::newRow("tomorrow") << QDate(2000, 3, 16) << "Tomorrow";
    QTest::newRow("yesterday") << QDate(2000, 3, 14) << "Yesterday";
    QTest::newRow("2 days") << QDate(2000, 3, 17) << "2 days";
    QTest::newRow("5 days ago") << QDate(2000, 3, 10) << "5 days ago";
    QTest::newRow("36 days") << QDate(2000, 4, 20) << "36 days";
    QTest::newRow("6 wks") << QDate(2000, 4, 23) << "6 wks";
    QTest::newRow("3 mons") << QDate(2000, 6, 20) << "3 mons";
    QTest::newRow("33 mons") << QDate(2002, 12, 1) << "33 mons";
    QTest::newRow("3 yrs") << QDate(2003, 3, 1) << "3 yrs";
    QTest::newRow("4 yrs 2 mons") << QDate(2004, 5, 1) << "4 yrs 2 mons";
    QTest::newRow("2 yrs 10 mons") << QDate(2003, 1, 1) << "2 yrs 10 mons";
    QTest::newRow("45 days ago") << QDate(2000, 1, 30) << "45 days ago";
    QTest::newRow("7 wks ago") << QDate(2000, 1, 29) << "7 wks ago";
    QTest::newRow("3 mons ago") << QDate(1999, 12, 1) << "3 mons ago";
    QTest::newRow("26 mons ago") << QDate(1998, 1, 1) << "26 mons ago";
    QTest::newRow("3 yrs ago") << QDate(1997, 3, 1) << "3 yrs ago";
    QTest::newRow("4 yrs 2 mons ago") << QDate(1996, 1, 1) << "4 yrs 2 mons ago";
}

void RoutinesTest::relativeDate() {
    QFETCH(QDate, date);
    QFETCH(QString, text);
    // The time of day of either moment plays no part.
    for (const QTime nowTime : {QTime(0, 0), QTime(23, 59, 59)}) {
        setNow(QDateTime(QDate(2000, 3, 15), nowTime));
        QCOMPARE(corvane::relativeDate(QDateTime(date, QTime(12, 0))), text);
        QCOMPARE(corvane::relativeDate(QDateTime(date, QTime(23, 30))), text);
    }
}

// The February rows cover the leap-year rules: 2000 is divisible by 400 and has 29 days, while
// 1900 and 2100 have 28. Months outside 1 to 12 give 0 rather than failing.
void RoutinesTest::daysInMonth_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("days");
    QTest::newRow("January") << 1 << 2001 << 31;
    QTest::newRow("April") << 4 << 2001 << 30;
    QTest::newRow("February 2000") << 2 << 2000 << 29;
    QTest::newRow("February 2004") << 2 << 2004 << 29;
    QTest::newRow("February 1900") << 2 << 1900 << 28;
    QTest::newRow("February 2100") << 2 << 2100 << 28;
    QTest::newRow("February 2001") << 2 << 2001 << 28;
    QTest::newRow("December") << 12 << 2001 << 31;
    QTest::newRow("month 0") << 0 << 2001 << 0;
    QTest::newRow("month 13") << 13 << 2001 << 0;
}

void RoutinesTest::daysInMonth() {
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, days);
    QCOMPARE(corvane::daysInMonth(month, year), days);
}

// Only full month names match, with case folded ("dECEMBER" gives 12); an abbreviation or an empty
// text gives 0.
void RoutinesTest::monthNumber() {
    QCOMPARE(corvane::monthNumber("January"), 1);
    QCOMPARE(corvane::monthNumber("dECEMBER"), 12);
    QCOMPARE(corvane::monthNumber("Dec"), 0);
    QCOMPARE(corvane::monthNumber(""), 0);
    // After this line the names come from the German formats, so the following checks run against
    // German month names.
    test::pinFormats("de_DE");
    QCOMPARE(corvane::monthNumber("MäRZ"), 3); // only ASCII letters fold
    QCOMPARE(corvane::monthNumber("MÄRZ"), 0);
}

// Surrounding spaces are accepted. Any other extra character, a value past the int range, a bare
// "0x" prefix or non-text bytes give 0 instead of an error.
void RoutinesTest::integerReadingFallsBackToZero_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "42" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("spaces") << " 12 " << 12;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "12a" << 0;
    QTest::newRow("too big") << "99999999999999999999" << 0;
    QTest::newRow("0x alone") << "0x" << 0;
    QTest::newRow("binary") << QString::fromLatin1("\x01\x02\xff") << 0;
}

void RoutinesTest::integerReadingFallsBackToZero() {
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(readInteger(text), value);
}

// Under de_DE the comma is the decimal mark, yet a period is still read as one. So the stored day
// value "36526.101" keeps both its day and its fraction, while the grouped form "1.234,5" gives 0.
// Under en_US a comma is not accepted.
void RoutinesTest::decimalReadingAcceptsPeriodUnderCommaLocale() {
    test::pinFormats("de_DE");
    QCOMPARE(int(readDecimal("36526.101")), 36526);
    QCOMPARE(readDecimal("36526.101"), 36526.101);
    QCOMPARE(readDecimal("2,5"), 2.5);
    QCOMPARE(readDecimal("1.234,5"), 0.0);
    test::pinFormats("en_US");
    QCOMPARE(readDecimal("2.5"), 2.5);
    QCOMPARE(readDecimal("2,5"), 0.0);
}

// Overflow, infinity, NaN and a 100,000-digit number with a trailing letter all give 0, so a
// caller never receives a non-finite value.
void RoutinesTest::decimalReadingFallsBackToZero_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("overflow") << "1e999";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("huge") << QString(100000, '9') + "x";
}

void RoutinesTest::decimalReadingFallsBackToZero() {
    QFETCH(QString, text);
    QCOMPARE(readDecimal(text), 0.0);
}

// 12 AM maps to hour 0 and 12 PM to hour 12. Twenty-four-hour text is read even under en_US, and
// fi_FI text with a period between hour and minute is read too.
void RoutinesTest::timeReading_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    QTest::newRow("en_US PM") << "en_US"
                              << "5:30 PM" << QTime(17, 30);
    QTest::newRow("en_US am lower") << "en_US"
                                    << "9:05 am" << QTime(9, 5);
    QTest::newRow("en_US 12 AM") << "en_US"
                                 << "12:10 AM" << QTime(0, 10);
    QTest::newRow("en_US 12 PM") << "en_US"
                                 << "12:10 PM" << QTime(12, 10);
    QTest::newRow("en_US seconds") << "en_US"
                                   << "5:30:15 PM" << QTime(17, 30, 15);
    QTest::newRow("en_US 24-hour") << "en_US"
                                   << "17:30" << QTime(17, 30);
    QTest::newRow("en_US bare hour PM") << "en_US"
                                        << "5 PM" << QTime(17, 0);
    QTest::newRow("de_DE") << "de_DE"
                           << "17:30" << QTime(17, 30);
    QTest::newRow("en_GB pm") << "en_GB"
                              << "5:30 pm" << QTime(17, 30);
    QTest::newRow("fi_FI period") << "fi_FI"
                                  << "17.30" << QTime(17, 30);
}

void RoutinesTest::timeReading() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QTime, time);
    test::pinFormats(locale);
    // readTime gives the time as a fraction of a day. For example, 5:30 PM is 63,000,000 ms, and
    // 63,000,000 / 86,400,000 is about 0.729.
    QCOMPARE(readTime(text), time.msecsSinceStartOfDay() / 86'400'000.0);
}

// A Time text written under one locale means the same time of day under every other: as this program
// writes it (the short time format), as the locale itself writes it (Arabic-Indic digits), and in forms
// found in older files.
void RoutinesTest::storedTimeReadsUnderEveryLocale_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    const QStringList locales{"en_US", "de_DE", "ar_EG", "ja_JP"};
    for (const QString &writer : locales) {
        for (const QTime time : {QTime(8, 21), QTime(20, 23), QTime(0, 5), QTime(12, 30)}) {
            // Each writer's text is produced under that writer's formats. The test function pins
            // the reader itself, so the locale this loop leaves behind does not matter.
            test::pinFormats(writer);
            const QString written = formatDateTime("t", QDateTime(QDate(2026, 12, 13), time));
            const QString localeOwn = QLocale(writer).toString(time, QLocale::ShortFormat);
            for (const QString &reader : locales) {
                // There are 4 writers, 4 times and 4 readers, each with two text forms, which
                // makes 128 rows. The time in the row name keeps every name distinct.
                const QString name = writer + " to " + reader + " " + time.toString("HH:mm");
                QTest::newRow(qPrintable(name)) << reader << written << time;
                QTest::newRow(qPrintable(name + " locale's own")) << reader << localeOwn << time;
            }
        }
    }
    // These forms put the AM/PM word before or after the time, use native digits, carry a
    // direction mark or use "h" as the separator. Each of the 10 is tried under all 4 readers,
    // adding 40 rows.
    const std::tuple<const char *, QString, QTime> older[] = {
        {"Arabic PM", QString::fromUtf8("8:21 م"), QTime(20, 21)},
        {"Arabic AM", QString::fromUtf8("8:21 ص"), QTime(8, 21)},
        {"Arabic-Indic digits", QString::fromUtf8("٨:٢١ م"), QTime(20, 21)},
        {"Persian digits", QString::fromUtf8("۲۰:۲۱"), QTime(20, 21)},
        {"right-to-left mark", QString::fromUtf8("8:21‏ م"), QTime(20, 21)},
        {"Japanese PM first", QString::fromUtf8("午後8:21"), QTime(20, 21)},
        {"Korean PM first", QString::fromUtf8("오후 8:21"), QTime(20, 21)},
        {"Spanish p. m.", QString::fromUtf8("8:21 p. m."), QTime(20, 21)},
        {"French Canadian h", "20 h 21", QTime(20, 21)},
        {"seconds", "20:21:05", QTime(20, 21, 5)},
    };
    for (const QString &reader : locales)
        for (const auto &[name, text, time] : older)
            QTest::newRow(qPrintable(QString(name) + " under " + reader)) << reader << text << time;
}

void RoutinesTest::storedTimeReadsUnderEveryLocale() {
    QFETCH(QString, reader);
    QFETCH(QString, text);
    QFETCH(QTime, time);
    test::pinFormats(reader);
    // Both readers must agree. readSecondOfDay gives whole seconds, so 20:21:05 is 72,000 + 1,260
    // + 5 = 73,265.
    QCOMPARE(readSecondOfDay(text), std::optional<int>(time.msecsSinceStartOfDay() / 1000));
    QCOMPARE(readTime(text), time.msecsSinceStartOfDay() / 86'400'000.0);
}

// Each text is refused: hour 24, minute 60, 13 with PM, 0 with AM, a bare hour with no AM/PM word
// (while "5 PM" is accepted), trailing characters, too many digits, an unknown word after the
// time, or a date.
void RoutinesTest::badTimeGivesTheCurrentMoment_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("words") << "noon";
    QTest::newRow("hour 24") << "24:00";
    QTest::newRow("minute 60") << "5:60";
    QTest::newRow("13 PM") << "13:00 PM";
    QTest::newRow("0 AM") << "0:30 AM";
    QTest::newRow("bare hour") << "17";
    QTest::newRow("trailing junk") << "5:30x";
    QTest::newRow("AM alone") << "AM";
    QTest::newRow("long digits") << "0000000005:30";
    QTest::newRow("not an AM/PM word") << "5:30 later";
    QTest::newRow("date") << "12/13/2026";
    QTest::newRow("binary") << QString::fromLatin1("\x01:\x02");
}

void RoutinesTest::badTimeGivesTheCurrentMoment() {
    QFETCH(QString, text);
    const QDateTime moment(QDate(2000, 3, 15), QTime(10, 0));
    setNow(moment);
    // On refusal readTime falls back to the pinned moment, as converted by dateTimeValue, and
    // never reports an error.
    QCOMPARE(readTime(text), dateTimeValue(moment));
}

// Space, CR, LF and backspace count as blank but a tab does not. isDigit accepts only ASCII
// digits. A missing file counts as empty, just as a zero-length file does.
void RoutinesTest::blankAndEmptyFileTests() {
    QVERIFY(isBlank(""));
    QVERIFY(isBlank(" \r\n\x08 "));
    QVERIFY(!isBlank(" \t "));
    QVERIFY(!isBlank("a"));
    QCOMPARE(yesNo(true), QString("Yes"));
    QCOMPARE(yesNo(false), QString("No"));
    QVERIFY(isDigit('7') && !isDigit('a') && !isDigit(QChar(0x0663)));

    test::Sandbox sandbox;
    QVERIFY(isEmptyFile(sandbox.path("missing.grd")));
    test::writeFile(sandbox.path("empty.grd"), "");
    QVERIFY(isEmptyFile(sandbox.path("empty.grd")));
    test::writeFile(sandbox.path("full.grd"), "1,1\r\n");
    QVERIFY(!isEmptyFile(sandbox.path("full.grd")));
}

// Day 36526 holds rows 2, 3 and 4, and row 2 is hidden. With the filter the first shown row is 3
// and two rows are counted from it. With passAll the first row is 2 and three rows are counted.
void RoutinesTest::lookupSkipsRowsTheFilterHides() {
    const TaskTable store = makeStore({{36525, 101, "No", ""},
                                       {36526, 101, "No", "hidden"},
                                       {36526, 102, "Yes", "B"},
                                       {36526, 103, "No", "C"},
                                       {36527, 101, "No", ""}});
    QCOMPARE(firstRowOfDay(store, 36526, notHidden), 3);
    QCOMPARE(dayRowCount(store, 3, notHidden), 2);
    QCOMPARE(firstRowOfDay(store, 36526, passAll), 2);
    QCOMPARE(dayRowCount(store, 2, passAll), 3);
    // A day whose only rows are hidden has no first row.
    QCOMPARE(firstRowOfDay(store, 36526, [](const QString &, const QString &) { return false; }), -1);
}

// Each day gets day % 4 rows, so 99992 gets none and must give -1. The first map records the index
// each day's first row takes, counting from 1. These indexes are taken before sorting, so the test
// also checks that sorting by key keeps the day-then-sequence order.
void RoutinesTest::lookupFindsEveryDayOfABigStore() {
    // Days with 0 to 3 rows each, across the five-to-six digit boundary the text order once broke.
    QList<std::tuple<int, int, QString, QString>> rows;
    QHash<int, int> first;
    int row = 1;
    for (int day = 99990; day < 100010; ++day) {
        for (int n = 0; n < day % 4; ++n, ++row) {
            if (n == 0)
                first[day] = row;
            rows.append({day, 101 + n, "No", ""});
        }
    }
    TaskTable store = makeStore(rows);
    store.setColumnCompare(StoreKey, compareStoreKeys);
    store.sort();
    for (int day = 99990; day < 100010; ++day) {
        QCOMPARE(firstRowOfDay(store, day, passAll), first.value(day, -1));
        if (first.contains(day))
            QCOMPARE(dayRowCount(store, first[day], passAll), day % 4);
    }
}

// With no task rows, every lookup reports nothing. dayStatus also overwrites the found row with
// -1, even though the caller set it to 7.
void RoutinesTest::lookupOnEmptyOrMissingDay() {
    const TaskTable empty(6, 1);
    QCOMPARE(firstRowOfDay(empty, 36526, passAll), -1);
    QCOMPARE(dayRowCount(empty, -1, passAll), 0);
    int found = 7;
    QCOMPARE(dayStatus(empty, 36526, true, true, passAll, &found), DayStatus::None);
    QCOMPARE(found, -1);

    // Keys that are not numbers are day 0: never found for a real day, never a crash.
    TaskTable junk = makeStore({{36526, 101, "No", ""}});
    // Inserting at row 1 puts the bad key before the real row, which moves to index 2. The bad key
    // reads as day 0, which is why day 0 finds row 1.
    junk.insertRows(1, 1);
    junk.setRowCells(1, {"garbage", "", "", "x", "No", "No"});
    QCOMPARE(firstRowOfDay(junk, 0, passAll), 1);
    QCOMPARE(firstRowOfDay(junk, 36526, passAll), 2);
    QCOMPARE(firstRowOfDay(junk, 36527, passAll), -1);
}

// Row 1 is done but hidden, so it never answers. With both flags the first shown row, row 2, is
// not done, giving NotDone at row 2. With only the first flag, a done row must answer, so row 3
// gives Done. With neither flag, nothing answers and found becomes -1.
void RoutinesTest::dayStatusTakesTheFirstShownRowThatAnswers() {
    const TaskTable store = makeStore({{36526, 101, "Yes", "hidden"},
                                       {36526, 102, "No", "B"},
                                       {36526, 103, "Yes", "C"},
                                       {36527, 101, "Yes", ""}});
    int found = 0;
    QCOMPARE(dayStatus(store, 36526, true, true, notHidden, &found), DayStatus::NotDone);
    QCOMPARE(found, 2);
    QCOMPARE(dayStatus(store, 36526, true, false, notHidden), DayStatus::Done);
    QCOMPARE(dayStatus(store, 36526, false, true, notHidden), DayStatus::NotDone);
    QCOMPARE(dayStatus(store, 36526, false, false, notHidden, &found), DayStatus::None);
    QCOMPARE(found, -1);
    // Row 4 belongs to the next day: day 36527 is done, and its status never leaks into 36526.
    QCOMPARE(dayStatus(store, 36527, false, true, notHidden), DayStatus::None);
    QCOMPARE(dayStatus(store, 36527, true, false, notHidden, &found), DayStatus::Done);
    QCOMPARE(found, 4);
    QCOMPARE(dayStatus(store, 36528, true, true, notHidden, &found), DayStatus::None);
    QCOMPARE(found, -1);
}

// A table of two rows has an empty row 1, which is returned without growing the table. Once row 1
// holds a cell, freeRow appends row 2. With a caller's test that looks only at column 1, row 1
// counts as free again even though column 0 holds "Work".
void RoutinesTest::freeRowReusesOrAppends() {
    TaskTable list(3, 2);
    QCOMPARE(freeRow(list), 1);
    QCOMPARE(list.rowCount(), 2);
    list.setCell(0, 1, "Work");
    QCOMPARE(freeRow(list), 2);
    QCOMPARE(list.rowCount(), 3);
    // A caller may say what makes a row empty (the day list looks at its What column).
    list.setCell(0, 2, "Home");
    list.setCell(1, 2, "");
    QCOMPARE(freeRow(list, [](const TaskTable &t, int row) { return t.cell(1, row).isEmpty(); }), 1);
}

// A lone line gets no CR LF, but with two or more lines each line ends in CR LF. An empty last
// line is dropped first, so {"a", ""} joins to "a" and splits back to just {"a"}.
void RoutinesTest::memoLinesJoinAndSplit() {
    QCOMPARE(joinMemoLines({}), QString());
    QCOMPARE(joinMemoLines({"abc"}), QString("abc"));
    QCOMPARE(joinMemoLines({"a", "b"}), QString("a\r\nb\r\n"));
    QCOMPARE(joinMemoLines({"a", ""}), QString("a")); // an empty last line does not count
    QCOMPARE(joinMemoLines({"a", "", "b"}), QString("a\r\n\r\nb\r\n"));

    QCOMPARE(splitMemoText(""), QStringList());
    QCOMPARE(splitMemoText("abc"), QStringList{"abc"});
    QCOMPARE(splitMemoText("a\r\nb\r\n"), (QStringList{"a", "b"}));
    QCOMPARE(splitMemoText("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    QCOMPARE(splitMemoText("a\r\nb"), (QStringList{"a", "b"})); // an unclosed last line is kept
    for (const QStringList &lines : {QStringList{"x"}, QStringList{"x", "y", "z"}})
        QCOMPARE(splitMemoText(joinMemoLines(lines)), lines);
}

// Each CR LF pair is removed without putting anything in its place, so a space must already stand
// before the break to keep the words apart, as in "a long paragraph".
void RoutinesTest::memoTextFlattens() {
    QCOMPARE(flattenMemoText(""), QString());
    QCOMPARE(flattenMemoText("abc"), QString("abc"));
    QCOMPARE(flattenMemoText("a long \r\nparagraph\r\n"), QString("a long paragraph"));
    QCOMPARE(flattenMemoText("a\rb\nc"), QString("a\rb\nc")); // only CR LF pairs go
}

// A word must be bounded by delimiters or by the ends of the text, so a word that itself contains
// a delimiter, like "re-plan", never matches. A blank word or blank text gives false. Folding case
// also folds accented capitals.
void RoutinesTest::wholeWordMatch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("match");
    QTest::newRow("word with comma") << "the plan, revised"
                                     << "plan" << true << true;
    QTest::newRow("part of a word") << "planning"
                                    << "plan" << true << false;
    QTest::newRow("folded") << "a Plan"
                            << "PLAN" << false << true;
    QTest::newRow("case differs") << "a Plan"
                                  << "PLAN" << true << false;
    QTest::newRow("after line break") << "first\r\nplan"
                                      << "plan" << true << true;
    QTest::newRow("in brackets") << "(plan)"
                                 << "plan" << true << true;
    QTest::newRow("word with delimiter") << "re-plan"
                                         << "re-plan" << true << false;
    QTest::newRow("blank word") << "a plan"
                                << "  " << true << false;
    QTest::newRow("blank text") << "\r\n"
                                << "plan" << true << false;
    QTest::newRow("accents folded") << "ÉTÉ"
                                    << "été" << false << true;
    QTest::newRow("accents kept with case") << "ÉTÉ"
                                            << "été" << true << false;
}

void RoutinesTest::wholeWordMatch() {
    QFETCH(QString, text);
    QFETCH(QString, word);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, match);
    QCOMPARE(corvane::wholeWordMatch(text, word, caseSensitive), match);
    // textMatch with whole words switched on must agree with wholeWordMatch on every row.
    QCOMPARE(textMatch(text, true, caseSensitive, word), match);
}

// Without whole words the search is a plain substring match, folded only when case sensitivity is
// off. An empty search never matches. Underscore and letters are not word delimiters.
void RoutinesTest::textMatchWithoutWholeWords() {
    QVERIFY(textMatch("planning", false, true, "plan"));
    QVERIFY(textMatch("PLANNING", false, false, "plan"));
    QVERIFY(!textMatch("PLANNING", false, true, "plan"));
    QVERIFY(!textMatch("anything", false, false, ""));
    for (const QChar c : QString("\t'\r\n ,.`@/?;:\"<>[]{}-=\\+|()%&^$#!~*"))
        QVERIFY(isWordDelimiter(c));
    QVERIFY(!isWordDelimiter('_') && !isWordDelimiter('a'));
}

// Fields are counted from 1. Asking for field 0 or a field past the last gives an empty text, and
// an empty field between two tabs is kept as its own field.
void RoutinesTest::tabField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("field");
    QTest::newRow("first") << "a\tb\tc" << 1 << "a";
    QTest::newRow("second") << "a\tb\tc" << 2 << "b";
    QTest::newRow("last") << "a\tb\tc" << 3 << "c";
    QTest::newRow("beyond") << "a\tb\tc" << 4 << "";
    QTest::newRow("empty field") << "a\t\tc" << 2 << "";
    QTest::newRow("empty text") << "" << 1 << "";
    QTest::newRow("n zero") << "a\tb" << 0 << "";
}

void RoutinesTest::tabField() {
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, field);
    QCOMPARE(corvane::tabField(text, n), field);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(RoutinesTest)
#include "tst_routines.moc"
