/*
 * Checks the holiday rules, where each table row names a day by month name and day text. The day
 * text is either a day number or "Ordinal : Weekday". HolidayDate and NthWeekday turn rules into
 * dates. holidayName and the cached HolidayLookup search a TaskTable for the rule that falls on a
 * given date; the row nearest the top wins, and a month is matched by its name. Dates and names
 * come from the formats set in initTestCase; a test that changes them restores them by calling
 * initTestCase again. Loading from a .grd file replaces the table's rules.
 */
#include "holidays/holidaylookup.h"
#include "holidays/holidayrules.h"
#include "store/dateformats.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

namespace {
TaskTable rules(const QList<QStringList> &rows) {
    // Row 0 of a new holiday table is its heading row, so the given rules start at row 1; their
    // columns are name, month number, month name and day text.
    TaskTable table = newHolidayTable();
    table.setRowCount(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i)
        table.setRowCells(i + 1, rows[i]);
    return table;
}
} // namespace

class HolidayRulesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dayOfRule_data();
    void dayOfRule();
    void nthWeekday_data();
    void nthWeekday();
    void upperRuleNamesTheDay();
    void monthIsRecognisedByName();
    void monthNamesMatchWhole_data();
    void monthNamesMatchWhole();
    void cachedLookupAgreesAndFollowsChanges();
    void loadingReplacesTheRules();
};

void HolidayRulesTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Month and weekday names in the rules, such as "December" and "Thursday", are matched against
    // these formats, so they are pinned to US English.
    setFormats(FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
}

void HolidayRulesTest::dayOfRule_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("dayText");
    QTest::addColumn<QDate>("expected");
    // 1 January 2024 is a Monday, so the Mondays fall on the 1st, 8th and 15th, and the third
    // Monday is the 15th.
    QTest::newRow("third Monday") << 2024 << 1 << "Third : Monday" << QDate(2024, 1, 15);
    QTest::newRow("last Monday") << 2024 << 5 << "Last : Monday" << QDate(2024, 5, 27);
    QTest::newRow("fourth Thursday") << 2024 << 11 << "Fourth : Thursday" << QDate(2024, 11, 28);
    QTest::newRow("first Sunday, on the first") << 2024 << 9 << "First : Sunday" << QDate(2024, 9, 1);
    QTest::newRow("last Thursday of leap February") << 2024 << 2 << "Last : Thursday" << QDate(2024, 2, 29);
    QTest::newRow("case ignored") << 2024 << 11 << "fourth : THURSDAY" << QDate(2024, 11, 28);
    // An unknown weekday or ordinal gives the first of the month, not an invalid date.
    QTest::newRow("unknown weekday") << 2024 << 3 << "Second : Funday" << QDate(2024, 3, 1);
    QTest::newRow("unknown ordinal") << 2024 << 3 << "Fifth : Monday" << QDate(2024, 3, 1);
    QTest::newRow("fixed") << 2024 << 12 << "25" << QDate(2024, 12, 25);
    QTest::newRow("29 February, leap year") << 2024 << 2 << "29" << QDate(2024, 2, 29);
    // A day number that does not exist in that month gives an invalid date and is not moved into
    // the next month.
    QTest::newRow("29 February, common year") << 2023 << 2 << "29" << QDate();
    QTest::newRow("31 April") << 2024 << 4 << "31" << QDate();
    QTest::newRow("not a number") << 2024 << 4 << "Easter" << QDate();
    QTest::newRow("empty") << 2024 << 4 << "" << QDate();
}

void HolidayRulesTest::dayOfRule() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, dayText);
    QFETCH(QDate, expected);
    QCOMPARE(HolidayDate(year, month, dayText), expected);
}

void HolidayRulesTest::nthWeekday_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<int>("expected");
    // November 2024 begins on a Friday (6).
    QTest::newRow("first Friday") << 2024 << 11 << 1 << 6 << 1;
    // Numbering runs from Sunday as 1: November 2024 starts on Friday (6), so the first Thursday
    // (5) is the 7th. The Saturdays are the 2nd, 9th, 16th, 23rd and 30th.
    QTest::newRow("first Thursday") << 2024 << 11 << 1 << 5 << 7;
    QTest::newRow("fourth Saturday") << 2024 << 11 << 4 << 7 << 23;
    QTest::newRow("last Saturday") << 2024 << 11 << 5 << 7 << 30;
    QTest::newRow("n above 5 is last") << 2024 << 11 << 9 << 7 << 30;
    // 2100 is not a leap year, so February ends on the 28th and its last Friday is the 26th.
    QTest::newRow("last Friday, century not leap") << 2100 << 2 << 5 << 6 << 26;
    // A weekday or month outside its range gives 0.
    QTest::newRow("no such weekday") << 2024 << 11 << 1 << 0 << 0;
    QTest::newRow("no such month") << 2024 << 13 << 1 << 1 << 0;
}

void HolidayRulesTest::nthWeekday() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, n);
    QFETCH(int, weekday);
    QFETCH(int, expected);
    QCOMPARE(NthWeekday(year, month, n, weekday), expected);
}

void HolidayRulesTest::upperRuleNamesTheDay() {
    // Both rules fall on 25 December; the upper row names the day until moveRow puts "Yule" above
    // "Christmas".
    TaskTable table = rules({{"Christmas", "12", "December", "25"}, {"Yule", "12", "December", "25"}});
    QCOMPARE(holidayName(table, QDate(2024, 12, 25)), QString("Christmas"));
    QCOMPARE(holidayName(table, QDate(2024, 12, 24)), QString());
    table.moveRow(2, 1);
    QCOMPARE(holidayName(table, QDate(2024, 12, 25)), QString("Yule"));
}

void HolidayRulesTest::monthIsRecognisedByName() {
    // The month name decides, not the month number. "december" matches without regard to case,
    // while "Dezember" matches nothing under US formats. "Wrong number" falls on 28 November
    // despite its 05, not on the fourth Thursday of May (the 23rd).
    const TaskTable table = rules({{"Lower", "12", "december", "24"},
                                   {"Foreign", "12", "Dezember", "26"},
                                   {"Wrong number", "05", "November", "Fourth : Thursday"},
                                   {"Leap day", "02", "February", "29"}});
    QCOMPARE(holidayName(table, QDate(2024, 12, 24)), QString("Lower"));
    QCOMPARE(holidayName(table, QDate(2024, 12, 26)), QString());
    QCOMPARE(holidayName(table, QDate(2024, 11, 28)), QString("Wrong number"));
    QCOMPARE(holidayName(table, QDate(2024, 5, 23)), QString());
    QCOMPARE(holidayName(table, QDate(2024, 2, 29)), QString("Leap day"));
    // In 2023 the 29 February rule falls on no day: neither the 28th nor 1 March is named.
    QCOMPARE(holidayName(table, QDate(2023, 2, 28)), QString());
    QCOMPARE(holidayName(table, QDate(2023, 3, 1)), QString());
}

// Under these locales the names of November and December hold those of January and February.
void HolidayRulesTest::monthNamesMatchWhole_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("Japanese") << "ja_JP";
    QTest::newRow("Korean") << "ko_KR";
    QTest::newRow("Chinese") << "zh_CN";
    QTest::newRow("Chinese, Taiwan") << "zh_TW";
}

void HolidayRulesTest::monthNamesMatchWhole() {
    QFETCH(QString, locale);
    setFormats(FormatSettings::fromLocale(QLocale(locale)));
    const QStringList &months = formats().longMonthNames;
    // The locale must really have the overlap the test is about; the message lists the month names
    // if it does not.
    QVERIFY2(months[10].contains(months[0]) || months[11].contains(months[1]), qPrintable(months.join(' ')));
    TaskTable table = rules({{"Christmas", "12", months[11], "25"},
                             {"Thanksgiving", "11", months[10], "Fourth : " + formats().longDayNames[4]},
                             {"New Year", "01", months[0], "1"}});
    HolidayLookup lookup(table);
    // Every day of 2024 is checked with both holidayName and the lookup; a month must match as a
    // whole name, so January's rule never fires in November.
    for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
        const QString expected = day == QDate(2024, 12, 25)   ? "Christmas"
                                 : day == QDate(2024, 11, 28) ? "Thanksgiving"
                                 : day == QDate(2024, 1, 1)   ? "New Year"
                                                              : "";
        QCOMPARE(holidayName(table, day), expected);
        QCOMPARE(lookup.name(day), expected);
    }
    // Restores US English formats for the following tests.
    initTestCase();
}

void HolidayRulesTest::cachedLookupAgreesAndFollowsChanges() {
    TaskTable table = rules({{"Christmas", "12", "December", "25"},
                             {"Thanksgiving", "11", "November", "Fourth : Thursday"},
                             {"Boxing", "12", "December", "Last : Thursday"},
                             {"Leap day", "02", "February", "29"},
                             {"Odd", "04", "April", "Second : Funday"},
                             {"Broken", "06", "June", "x"},
                             {"", "07", "July", "4"},
                             {"Independence", "07", "July", "4"}});
    // The lookup must agree with the plain search on every day from 2023 to 2025, including the
    // rules that are broken, odd or nameless.
    HolidayLookup lookup(table);
    for (QDate day(2023, 1, 1); day.year() < 2026; day = day.addDays(1))
        QCOMPARE(lookup.name(day), holidayName(table, day));
    QCOMPARE(lookup.name(QDate(2024, 11, 28)), QString("Thanksgiving"));

    // The lookup follows edits to the table without being rebuilt: Christmas moves to the 26th.
    table.setCell(HolidayDay, 1, "26");
    QCOMPARE(lookup.name(QDate(2024, 12, 25)), QString());
    QCOMPARE(lookup.name(QDate(2024, 12, 26)), QString("Christmas"));
    // With Christmas gone, 26 December 2024 (the last Thursday of that December) is named by
    // "Boxing".
    table.removeRows(1, 1);
    QCOMPARE(lookup.name(QDate(2024, 12, 26)), QString("Boxing"));
}

void HolidayRulesTest::loadingReplacesTheRules() {
    test::Sandbox sandbox;
    const QString file = sandbox.path("holiday.grd");
    TaskTable stored = rules({{"Christmas", "12", "December", "25"}, {"Yule", "12", "December", "26"}});
    QVERIFY(stored.save(file));

    TaskTable table = newHolidayTable();
    QVERIFY(loadHolidays(table, file));
    QCOMPARE(holidayName(table, QDate(2024, 12, 26)), QString("Yule"));

    // The list left with one emptied rule: its old text must not survive the reload.
    QVERIFY(rules({{"", "", "", ""}}).save(file));
    QVERIFY(loadHolidays(table, file));
    QCOMPARE(holidayName(table, QDate(2024, 12, 25)), QString());
    QCOMPARE(table.cell(HolidayName, 0), QString("Holiday name"));

    // A missing file loads successfully and leaves only the heading row.
    QVERIFY(loadHolidays(table, sandbox.path("absent.grd")));
    QCOMPARE(table.rowCount(), 1);

    test::writeFile(file, "0,5\r\n");
    QVERIFY(stored.save(sandbox.path("other.grd")));
    QVERIFY(loadHolidays(table, sandbox.path("other.grd")));
    QString error;
    // The file holding only "0,5" is rejected with this exact message, and the rules loaded before
    // it from other.grd no longer name 25 December.
    QVERIFY(!loadHolidays(table, file, &error));
    QCOMPARE(error, "File contains no data or corrupt file " + file);
    QCOMPARE(holidayName(table, QDate(2024, 12, 25)), QString());
}

QTEST_MAIN(HolidayRulesTest)
#include "tst_holidayrules.moc"
