/*
 * Drives RecurrenceGenerator and the recurrence helpers through table-driven QTest cases. makeRule
 * turns the compact texts of a table row into a RecurrenceRule. generate runs a generator whose
 * callback collects each offered date. isoDates joins the dates into one space-separated ISO
 * string, so a whole run is checked with a single QCOMPARE. Further cases cover the span limit,
 * how a refused date stops a run, leap-year and month-length arithmetic, nth-weekday lookup, month
 * stepping, and the date format, lines and caption built for the preview.
 */
#include "recurrence/recurrence.h"
#include "recurrence/recurtexts.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

namespace {

// The index in this list is the slot in RecurrenceRule::weekdays, so Sunday is slot 0 and Saturday
// slot 6.
const QStringList weekdayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Parses yyyy-MM-dd; an empty or malformed text gives an invalid QDate.
QDate isoDate(const QString &text) {
    return QDate::fromString(text, Qt::ISODate);
}

// A rule from the compact texts of a table row: weekdays "Mon Thu", ordinals "1 3 L", days "15 31",
// avoided days "Sat Sun".
RecurrenceRule makeRule(RecurrenceKind kind, int interval, const QString &weekdays, const QString &ordinals,
                        const QString &days, const QString &avoid, const QString &start, const QString &end) {
    RecurrenceRule rule;
    rule.kind = kind;
    rule.interval = interval;
    for (const QString &name : weekdays.split(' ', Qt::SkipEmptyParts))
        rule.weekdays[weekdayNames.indexOf(name)] = true;
    // Ordinals 1 to 4 take slots 0 to 3 and "L" (last) takes slot 4, so "1 3 L" ticks slots 0, 2
    // and 4.
    for (const QString &ordinal : ordinals.split(' ', Qt::SkipEmptyParts))
        rule.ordinals[ordinal == "L" ? 4 : ordinal.toInt() - 1] = true;
    // Days are 1-based in the text and 0-based in the array: "15 31" ticks slots 14 and 30.
    for (const QString &day : days.split(' ', Qt::SkipEmptyParts))
        rule.days[day.toInt() - 1] = true;
    // A substring test, so "Sat Sun" sets both flags and an empty text leaves both off.
    rule.avoidSaturday = avoid.contains("Sat");
    rule.avoidSunday = avoid.contains("Sun");
    rule.start = isoDate(start);
    rule.end = isoDate(end);
    return rule;
}

// The callback keeps every date and always returns true, so the generator is never refused and the
// list holds the whole run in generation order.
QList<QDate> generate(const RecurrenceRule &rule) {
    QList<QDate> dates;
    RecurrenceGenerator generator([&dates](const QDate &date) {
        dates << date;
        return true;
    });
    generator.run(rule);
    return dates;
}

// An empty list gives an empty string, which is how rows expecting no dates are written.
QString isoDates(const QList<QDate> &dates) {
    QStringList texts;
    for (const QDate &date : dates)
        texts << date.toString(Qt::ISODate);
    return texts.join(' ');
}

} // namespace

// Lets QTest::addColumn and QFETCH carry RecurrenceKind values inside QVariant.
Q_DECLARE_METATYPE(RecurrenceKind)

class RecurrenceTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests, so that locale-dependent texts, such as the weekday column of
    // preview lines, are compared against fixed English values.
    void initTestCase() { test::pinFormats("en_US"); }

    void generatesTheRulesDates_data();
    void generatesTheRulesDates();
    void spanLimit_data();
    void spanLimit();
    void fullSpanDailyRun();
    void refusedDateStopsTheRun();
    void calendarArithmetic();
    void nthToDate_data();
    void nthToDate();
    void incrementMonth_data();
    void incrementMonth();
    void dialogDateFormat_data();
    void dialogDateFormat();
    void previewLinesAndCaption();
};

// The columns mirror makeRule's parameters, and expected is the isoDates text of the whole run; an
// empty expected text means no dates at all.
void RecurrenceTest::generatesTheRulesDates_data() {
    QTest::addColumn<RecurrenceKind>("kind");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("weekdays");
    QTest::addColumn<QString>("ordinals");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("avoid");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("expected");

    const auto daily = RecurrenceKind::Daily;
    const auto weekly = RecurrenceKind::Weekly;
    const auto dofm = RecurrenceKind::DaysOfMonth;
    const auto wofm = RecurrenceKind::WeekOfMonth;
    const auto annual = RecurrenceKind::Annual;

    // Avoided days are dropped, not moved, and the cycle keeps counting from the start.
    QTest::newRow("daily, Friday to Monday, avoid Saturday") << daily << 1 << ""
                                                             << ""
                                                             << ""
                                                             << "Sat"
                                                             << "2000-03-17"
                                                             << "2000-03-20"
                                                             << "2000-03-17 2000-03-19 2000-03-20";
    // Start Thursday 16 March 2000: the 3-day cycle gives 16, 19, 22, 25, 28 and 31. The 19th is a
    // Sunday and is dropped, yet the 22nd still follows from the 16th.
    QTest::newRow("daily every 3 days, avoid Sunday")
        << daily << 3 << ""
        << ""
        << ""
        << "Sun"
        << "2000-03-16"
        << "2000-03-31"
        << "2000-03-16 2000-03-22 2000-03-25 2000-03-28 2000-03-31";
    // 2000 is a leap year, so 364 days after 1 January is 30 December, and 364 more days lands on
    // 29 December 2001.
    QTest::newRow("daily every 364 days") << daily << 364 << ""
                                          << ""
                                          << ""
                                          << ""
                                          << "2000-01-01"
                                          << "2001-12-31"
                                          << "2000-01-01 2000-12-30 2001-12-29";
    // Start and end are both inclusive, so a one-day span gives that single date.
    QTest::newRow("daily, start and end the same day") << daily << 1 << ""
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "2000-03-15"
                                                       << "2000-03-15"
                                                       << "2000-03-15";
    // An end before the start yields no dates rather than a run backwards.
    QTest::newRow("daily, end before start") << daily << 1 << ""
                                             << ""
                                             << ""
                                             << ""
                                             << "2000-03-15"
                                             << "2000-03-14"
                                             << "";

    // Weeks run Sunday to Saturday; days of the first week before the start are dropped.
    QTest::newRow("every 2 weeks on Monday and Thursday from a Wednesday")
        << weekly << 2 << "Mon Thu"
        << ""
        << ""
        << ""
        << "2000-03-15"
        << "2000-04-02"
        << "2000-03-16 2000-03-27 2000-03-30";
    // With no weekday ticked, a weekly rule produces nothing over three months.
    QTest::newRow("weekly, no weekday ticked") << weekly << 1 << ""
                                               << ""
                                               << ""
                                               << ""
                                               << "2000-03-01"
                                               << "2000-06-01"
                                               << "";
    // 52 weeks is 364 days: 5 January 2000, 3 January 2001 and 2 January 2002, the last falling
    // exactly on the inclusive end date.
    QTest::newRow("every 52 weeks") << weekly << 52 << "Wed"
                                    << ""
                                    << ""
                                    << ""
                                    << "2000-01-05"
                                    << "2002-01-02"
                                    << "2000-01-05 2001-01-03 2002-01-02";
    // 15 March 2000 is a Wednesday, so a Thursday-only rule over that single day gives nothing,
    // while the next row ticks Wednesday and gets the day.
    QTest::newRow("weekly, same day, not ticked") << weekly << 1 << "Thu"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "2000-03-15"
                                                  << "2000-03-15"
                                                  << "";
    QTest::newRow("weekly, same day, ticked") << weekly << 1 << "Wed"
                                              << ""
                                              << ""
                                              << ""
                                              << "2000-03-15"
                                              << "2000-03-15"
                                              << "2000-03-15";

    // A day the month lacks is skipped for that month.
    QTest::newRow("day 31 over a year")
        << dofm << 1 << ""
        << ""
        << "31"
        << ""
        << "2000-01-01"
        << "2000-12-31"
        << "2000-01-31 2000-03-31 2000-05-31 2000-07-31 2000-08-31 2000-10-31 2000-12-31";
    // February 2001 has no 30th, so it contributes no date.
    QTest::newRow("day 30 skips February") << dofm << 1 << ""
                                           << ""
                                           << "30"
                                           << ""
                                           << "2001-01-01"
                                           << "2001-04-30"
                                           << "2001-01-30 2001-03-30 2001-04-30";
    // Stepping 12 months from February 2000 visits February 2001 to 2003, which lack a 29th, so
    // only the two leap years remain.
    QTest::newRow("day 29 in February of a leap year only") << dofm << 12 << ""
                                                            << ""
                                                            << "29"
                                                            << ""
                                                            << "2000-02-01"
                                                            << "2004-02-29"
                                                            << "2000-02-29 2004-02-29";
    // 15 March lies before the 20 March start and is dropped; the 2-month step then gives May,
    // July, September and November.
    QTest::newRow("every 2 months from 20 March, day 15") << dofm << 2 << ""
                                                          << ""
                                                          << "15"
                                                          << ""
                                                          << "2000-03-20"
                                                          << "2000-12-31"
                                                          << "2000-05-15 2000-07-15 2000-09-15 2000-11-15";
    // 1 January, 1 April and 1 July 2000 are Saturdays and 1 October is a Sunday; those four
    // months get no date, not a moved one.
    QTest::newRow("day 1, weekends avoided")
        << dofm << 1 << ""
        << ""
        << "1"
        << "Sat Sun"
        << "2000-01-01"
        << "2000-12-31"
        << "2000-02-01 2000-03-01 2000-05-01 2000-06-01 2000-08-01 2000-09-01 2000-11-01 2000-12-01";
    // The days are written "20 5" but come out in day order. 5 March precedes the 10 March start
    // and is dropped.
    QTest::newRow("two days a month, in day order") << dofm << 1 << ""
                                                    << ""
                                                    << "20 5"
                                                    << ""
                                                    << "2000-03-10"
                                                    << "2000-04-30"
                                                    << "2000-03-20 2000-04-05 2000-04-20";

    // Within a month: the 1st ordinals Sunday to Saturday, then the 2nd, ..., then the last ones.
    QTest::newRow("last Friday") << wofm << 1 << "Fri"
                                 << "L"
                                 << ""
                                 << ""
                                 << "2000-01-01"
                                 << "2000-04-30"
                                 << "2000-01-28 2000-02-25 2000-03-31 2000-04-28";
    // March 2000 starts on a Wednesday, so its Mondays are 6, 13, 20 and 27, and April's are 3,
    // 10, 17 and 24.
    QTest::newRow("1st and 3rd Monday") << wofm << 1 << "Mon"
                                        << "1 3"
                                        << ""
                                        << ""
                                        << "2000-03-01"
                                        << "2000-04-30"
                                        << "2000-03-06 2000-03-20 2000-04-03 2000-04-17";
    // The 1st Friday, 3 March, comes after the 1st Monday, 6 March, because all 1st ordinals come
    // before any 2nd. The list is therefore not in date order.
    QTest::newRow("1st and 2nd Monday and Friday, in generation order")
        << wofm << 1 << "Mon Fri"
        << "1 2"
        << ""
        << ""
        << "2000-03-01"
        << "2000-03-31"
        << "2000-03-06 2000-03-03 2000-03-13 2000-03-10";
    // The 1st Monday of November 2000 is the 6th, before the 10 November start, so only the last
    // Monday, the 27th, appears in that first cycle.
    QTest::newRow("every 12 months from a November start")
        << wofm << 12 << "Mon"
        << "1 L"
        << ""
        << ""
        << "2000-11-10"
        << "2003-11-24"
        << "2000-11-27 2001-11-05 2001-11-26 2002-11-04 2002-11-25 2003-11-03 2003-11-24";
    // A weekday is ticked but no ordinal, so nothing is produced all year.
    QTest::newRow("week of month, no ordinal ticked") << wofm << 1 << "Mon"
                                                      << ""
                                                      << ""
                                                      << ""
                                                      << "2000-01-01"
                                                      << "2000-12-31"
                                                      << "";

    // 29 February falls back to the 28th and comes back in the next leap year.
    QTest::newRow("annual from 29 February 2004")
        << annual << 1 << ""
        << ""
        << ""
        << ""
        << "2004-02-29"
        << "2009-03-31"
        << "2004-02-29 2005-02-28 2006-02-28 2007-02-28 2008-02-29 2009-02-28";
    // The end date itself is produced when it falls on the cycle.
    QTest::newRow("annual, end on the last date") << annual << 1 << ""
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "2000-03-15"
                                                  << "2002-03-15"
                                                  << "2000-03-15 2001-03-15 2002-03-15";
}

// Builds the rule from the row and compares the whole run as one joined ISO string.
void RecurrenceTest::generatesTheRulesDates() {
    QFETCH(RecurrenceKind, kind);
    QFETCH(int, interval);
    QFETCH(QString, weekdays);
    QFETCH(QString, ordinals);
    QFETCH(QString, days);
    QFETCH(QString, avoid);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, expected);
    const RecurrenceRule rule = makeRule(kind, interval, weekdays, ordinals, days, avoid, start, end);
    QCOMPARE(isoDates(generate(rule)), expected);
}

// Spans are counted from 1 January 2000. The rows put the limit between 7400 and 7401 days, and an
// end before the start is not reported as too long.
void RecurrenceTest::spanLimit_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("tooLong");
    QTest::newRow("7400 days") << "2020-04-05" << false;
    QTest::newRow("7401 days") << "2020-04-06" << true;
    QTest::newRow("end before start") << "1999-01-01" << false;
}

void RecurrenceTest::spanLimit() {
    QFETCH(QString, end);
    QFETCH(bool, tooLong);
    QCOMPARE(spanTooLong(QDate(2000, 1, 1), isoDate(end)), tooLong);
}

// A daily run over the largest allowed span offers both ends, so it yields maxRecurrenceSpan + 1
// dates and finishes on the end date itself.
void RecurrenceTest::fullSpanDailyRun() {
    const QList<QDate> dates =
        generate(makeRule(RecurrenceKind::Daily, 1, "", "", "", "", "2000-01-01", "2020-04-05"));
    QCOMPARE(dates.size(), maxRecurrenceSpan + 1);
    QCOMPARE(dates.last(), QDate(2020, 4, 5));
}

void RecurrenceTest::refusedDateStopsTheRun() {
    QList<QDate> offered;
    // The callback accepts while the list holds at most three dates, so the fourth date it is
    // offered is the first one it refuses.
    RecurrenceGenerator generator([&offered](const QDate &date) {
        offered << date;
        return offered.size() <= 3;
    });
    const RecurrenceRule rule =
        makeRule(RecurrenceKind::Daily, 1, "", "", "", "", "2000-03-01", "2000-03-31");
    generator.run(rule);
    // The refused fourth date is the last one offered; the run goes on to its end without accepting.
    QCOMPARE(offered.size(), 4);
    // The refusal leaves the generator no longer accepting.
    QVERIFY(!generator.listAccepting);
    // While not accepting, insertDate offers nothing to the callback, so the count stays at 4.
    generator.insertDate(QDate(2000, 3, 20));
    QCOMPARE(offered.size(), 4);
    // The next run accepts again.
    offered.clear();
    // An annual rule over a one-month span yields only its start date. That date reaching the
    // callback shows that a new run accepts again.
    generator.run(makeRule(RecurrenceKind::Annual, 1, "", "", "", "", "2000-03-01", "2000-03-31"));
    QCOMPARE(offered, QList<QDate>{QDate(2000, 3, 1)});
    QVERIFY(generator.listAccepting);
}

void RecurrenceTest::calendarArithmetic() {
    // 2000 is a leap year as a multiple of 400; 1900 and 2100 are century years that are not; 2004
    // is a leap year by the four-year rule.
    QVERIFY(IsLeapYear(2000));
    QVERIFY(IsLeapYear(2004));
    QVERIFY(!IsLeapYear(1900));
    QVERIFY(!IsLeapYear(2100));
    QVERIFY(!IsLeapYear(2001));
    QCOMPARE(LastDayOfMonth(2000, 2), 29);
    QCOMPARE(LastDayOfMonth(2100, 2), 28);
    QCOMPARE(LastDayOfMonth(2001, 4), 30);
    QCOMPARE(LastDayOfMonth(2001, 12), 31);
    // isValidDate checks the day against that month's length in that year, so 29 February passes
    // only in a leap year.
    QVERIFY(isValidDate(2000, 2, 29));
    QVERIFY(!isValidDate(2001, 2, 29));
    QVERIFY(!isValidDate(2000, 2, 30));
    QVERIFY(!isValidDate(2000, 4, 31));
    QVERIFY(isValidDate(2000, 5, 31));
}

// Weekdays count from Sunday as 1, so 4 is Wednesday and 6 is Friday, and an n of 5 asks for the
// last occurrence in the month.
void RecurrenceTest::nthToDate_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QDate>("monthDate");
    QTest::addColumn<QDate>("expected");
    // March 2000 begins on a Wednesday and has five Wednesdays, Thursdays and Fridays.
    QTest::newRow("1st Wednesday is the 1st") << 1 << 4 << QDate(2000, 3, 1) << QDate(2000, 3, 1);
    QTest::newRow("1st Tuesday") << 1 << 3 << QDate(2000, 3, 1) << QDate(2000, 3, 7);
    QTest::newRow("4th Friday") << 4 << 6 << QDate(2000, 3, 1) << QDate(2000, 3, 24);
    QTest::newRow("last Friday is the 5th") << 5 << 6 << QDate(2000, 3, 1) << QDate(2000, 3, 31);
    // March 2000 has only four Sundays (5, 12, 19, 26), so the 4th and the last (n 5) are both the
    // 26th.
    QTest::newRow("4th Sunday is the last") << 4 << 1 << QDate(2000, 3, 1) << QDate(2000, 3, 26);
    QTest::newRow("last Sunday") << 5 << 1 << QDate(2000, 3, 1) << QDate(2000, 3, 26);
    QTest::newRow("last Tuesday of a leap February") << 5 << 3 << QDate(2000, 2, 1) << QDate(2000, 2, 29);
    // monthDate need only lie in the month: 25 March still gives the 2nd Monday, the 13th.
    QTest::newRow("any day of the month") << 2 << 2 << QDate(2000, 3, 25) << QDate(2000, 3, 13);
}

void RecurrenceTest::nthToDate() {
    QFETCH(int, n);
    QFETCH(int, weekday);
    QFETCH(QDate, monthDate);
    QFETCH(QDate, expected);
    QCOMPARE(corvane::nthToDate(n, weekday, monthDate), expected);
}

// month and year are changed in place. 11/2000 plus 2 wraps past December to 1/2001, and December
// plus 12 keeps the month and adds a year.
void RecurrenceTest::incrementMonth_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expectedMonth");
    QTest::addColumn<int>("expectedYear");
    QTest::newRow("within the year") << 3 << 2000 << 2 << 5 << 2000;
    QTest::newRow("into the next year") << 11 << 2000 << 2 << 1 << 2001;
    QTest::newRow("December by 12") << 12 << 2000 << 12 << 12 << 2001;
    QTest::newRow("December by 1") << 12 << 2000 << 1 << 1 << 2001;
}

void RecurrenceTest::incrementMonth() {
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, n);
    corvane::incrementMonth(month, year, n);
    QTEST(month, "expectedMonth");
    QTEST(year, "expectedYear");
}

// The dialog format is the short date format with a two-digit year widened to four digits, and the
// result is limited to 25 characters.
void RecurrenceTest::dialogDateFormat_data() {
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("dialogFormat");
    QTest::newRow("two-digit year widened") << "M/d/yy"
                                            << "M/d/yyyy";
    QTest::newRow("four-digit year kept") << "dd.MM.yyyy"
                                          << "dd.MM.yyyy";
    QTest::newRow("year first") << "yy-MM-dd"
                                << "yyyy-MM-dd";
    QTest::newRow("no year") << "d MMM"
                             << "d MMM";
    // Widening happens before the cut: "yyyy MMMM dddd d \"of the " is exactly 25 characters.
    QTest::newRow("cut to 25 characters") << "yy MMMM dddd d \"of the year\""
                                          << "yyyy MMMM dddd d \"of the ";
}

void RecurrenceTest::dialogDateFormat() {
    QFETCH(QString, shortDate);
    QTEST(corvane::dialogDateFormat(shortDate), "dialogFormat");
}

// A preview line is the formatted date, a tab, the short weekday, a tab, then Today, Tomorrow or
// the count of days from today. From 15 March to 20 April 2000 is 16 + 20 = 36 days.
void RecurrenceTest::previewLinesAndCaption() {
    const QDate today(2000, 3, 15);
    QCOMPARE(previewLine(QDate(2000, 3, 15), "M/d/yyyy", today), QString("3/15/2000\tWed\tToday"));
    QCOMPARE(previewLine(QDate(2000, 3, 16), "M/d/yyyy", today), QString("3/16/2000\tThu\tTomorrow"));
    QCOMPARE(previewLine(QDate(2000, 4, 20), "dd.MM.yyyy", today), QString("20.04.2000\tThu\t36 days"));
    // The caption prefixes the title with "Repeating event for "; the long title below is
    // shortened and ends in " ...".
    QCOMPARE(recurCaption("Buy milk"), QString("Repeating event for Buy milk"));
    QCOMPARE(recurCaption("Renew the car insurance before the end of May"),
             QString("Repeating event for Renew the car insurance before the ..."));
}

// Runs the tests under a QCoreApplication, since no widget is created here.
QTEST_GUILESS_MAIN(RecurrenceTest)
#include "tst_recurrence.moc"
