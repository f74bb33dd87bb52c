/*
 * Tests the date and time layer: FormatSettings taken from a QLocale, and adjustShortDate and
 * adjustLongTime, which fix2000 applies to the process-wide formats(). It also tests
 * formatDateTime with its own pattern letters, formatWithLocalePattern with locale-style patterns,
 * and parseShortDate. test::pinFormats sets formats() for a locale before each display or parse
 * case. setNow pins the current moment for parses without a year, and cleanup unpins it.
 */
#include "store/clock.h"
#include "store/dateformats.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

class DateFormatsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void localePatterns_data();
    void localePatterns();
    void bareLocaleTakesUnitedStatesConventions();
    void adjustShortDate_data();
    void adjustShortDate();
    void adjustLongTime_data();
    void adjustLongTime();
    void fix2000AdjustsTheProcessWidePatterns();
    void statusClockLeavesNoSecondsBehind_data();
    void statusClockLeavesNoSecondsBehind();

    void displayPatterns_data();
    void displayPatterns();
    void localePatternLiteralsAndNames();

    void parseShortDate_data();
    void parseShortDate();
};

// An invalid QDateTime clears the moment pinned by parseShortDate, so no later test reads
// 2026-06-01 as today.
void DateFormatsTest::cleanup() {
    setNow(QDateTime());
}

// Patterns use "tt" for the AM/PM marker. de_DE still reports "AM" as its marker although its
// times are 24-hour.
void DateFormatsTest::localePatterns_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QString>("longDate");
    QTest::addColumn<QString>("shortTime");
    QTest::addColumn<QString>("longTime");
    QTest::addColumn<QString>("am");
    QTest::addColumn<QChar>("decimal");
    QTest::newRow("en_US") << "en_US"
                           << "M/d/yy"
                           << "dddd, MMMM d, yyyy"
                           << "h:mm tt"
                           << "h:mm:ss tt"
                           << "AM" << QChar('.');
    QTest::newRow("de_DE") << "de_DE"
                           << "dd.MM.yy"
                           << "dddd, d. MMMM yyyy"
                           << "HH:mm"
                           << "HH:mm:ss"
                           << "AM" << QChar(',');
    QTest::newRow("en_GB") << "en_GB"
                           << "dd/MM/yyyy"
                           << "dddd, d MMMM yyyy"
                           << "HH:mm"
                           << "HH:mm:ss"
                           << "am" << QChar('.');
    // AM/PM ahead of the time; the hour stays a 12-hour one.
    QTest::newRow("ko_KR") << "ko_KR"
                           << "yy. M. d."
                           << "yyyy년 M월 d일 dddd"
                           << "tt h:mm"
                           << "tt h시 m분 s초"
                           << "오전" << QChar('.');
}

void DateFormatsTest::localePatterns() {
    QFETCH(QString, locale);
    const FormatSettings f = FormatSettings::fromLocale(QLocale(locale));
    QTEST(f.shortDate, "shortDate");
    QTEST(f.longDate, "longDate");
    QTEST(f.shortTime, "shortTime");
    QTEST(f.longTime, "longTime");
    QTEST(f.amText, "am");
    QTEST(f.decimalSeparator, "decimal");
}

// The C locale yields the US patterns and English names. Day lists start on Sunday, so the last
// short name is "Sat".
void DateFormatsTest::bareLocaleTakesUnitedStatesConventions() {
    const FormatSettings f = FormatSettings::fromLocale(QLocale::c());
    QCOMPARE(f.shortDate, QString("M/d/yy"));
    QCOMPARE(f.longTime, QString("h:mm:ss tt"));
    QCOMPARE(f.longMonthNames.size(), 12);
    QCOMPARE(f.longMonthNames.first(), QString("January"));
    QCOMPARE(f.longDayNames.first(), QString("Sunday"));
    QCOMPARE(f.shortDayNames.last(), QString("Sat"));
}

// In these rows a two-digit year widens to four digits and a four-digit one stays. Uppercase month
// runs of three or more lose one letter (MMM becomes MM, MMMM becomes MMM), while lowercase mmm is
// left alone.
void DateFormatsTest::adjustShortDate_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("adjusted");
    QTest::newRow("M/d/yy") << "M/d/yy"
                            << "M/d/yyyy";
    QTest::newRow("dd-MMM-yy") << "dd-MMM-yy"
                               << "dd-MM-yyyy";
    QTest::newRow("yyyy-MM-dd") << "yyyy-MM-dd"
                                << "yyyy-MM-dd";
    QTest::newRow("dd.MM.yy") << "dd.MM.yy"
                              << "dd.MM.yyyy";
    QTest::newRow("dd-mmm-yy") << "dd-mmm-yy"
                               << "dd-mmm-yyyy";
    QTest::newRow("d MMMM yyyy") << "d MMMM yyyy"
                                 << "d MMM yyyy";
}

void DateFormatsTest::adjustShortDate() {
    QFETCH(QString, pattern);
    QTEST(corvane::adjustShortDate(pattern), "adjusted");
}

// The seconds go together with the separator before them, and a 12-hour pattern keeps its marker.
// A pattern without seconds is returned unchanged.
void DateFormatsTest::adjustLongTime_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("adjusted");
    QTest::newRow("h:mm:ss tt") << "h:mm:ss tt"
                                << "h:mm tt";
    QTest::newRow("HH.mm.ss") << "HH.mm.ss"
                              << "HH.mm";
    QTest::newRow("hh:mm") << "hh:mm"
                           << "hh:mm";
    // Seconds without a separator before them take their unit with them.
    QTest::newRow("ss without separator") << "H時mm分ss秒"
                                          << "H時mm分";
    QTest::newRow("single s with unit") << "a h시 m분 s초"
                                        << "a h시 m분";
    QTest::newRow("quoted unit") << "HH 'h' mm 'min' ss 's'"
                                 << "HH 'h' mm 'min'";
}

void DateFormatsTest::adjustLongTime() {
    QFETCH(QString, pattern);
    QTEST(corvane::adjustLongTime(pattern), "adjusted");
}

// fix2000 rewrites the shared patterns: en_US M/d/yy becomes M/d/yyyy and h:mm:ss tt becomes h:mm
// tt. Through formatDateTime, "ddddd" (short date) then prints a four-digit year and "tt" (long
// time) drops ":09", and the adjusted short date still parses back.
void DateFormatsTest::fix2000AdjustsTheProcessWidePatterns() {
    test::pinFormats("en_US");
    fix2000();
    QCOMPARE(formats().shortDate, QString("M/d/yyyy"));
    QCOMPARE(formats().longTime, QString("h:mm tt"));
    QCOMPARE(formats().shortTime, QString("h:mm tt"));
    const QDateTime moment(QDate(2000, 3, 5), QTime(17, 7, 9));
    QCOMPARE(formatDateTime("ddddd", moment), QString("3/5/2000"));
    QCOMPARE(formatDateTime("tt", moment), QString("5:07 PM"));
    QCOMPARE(corvane::parseShortDate("3/5/2000"), QDate(2000, 3, 5));
}

// The status bar's clock shows the adjusted long time: no seconds, and nothing of theirs.
void DateFormatsTest::statusClockLeavesNoSecondsBehind_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("clock");
    QTest::newRow("en_US") << "en_US"
                           << "8:18 PM";
    QTest::newRow("de_DE") << "de_DE"
                           << "20:18";
    QTest::newRow("ja_JP") << "ja_JP" << QString::fromUtf8("20時18分");
}

// The clock text is the "tt" output after fix2000, so each locale's seconds and anything tied to
// them must be gone.
void DateFormatsTest::statusClockLeavesNoSecondsBehind() {
    QFETCH(QString, locale);
    QFETCH(QString, clock);
    test::pinFormats(locale);
    fix2000();
    QCOMPARE(formatDateTime("tt", QDateTime(QDate(2026, 12, 13), QTime(20, 18, 7))), clock);
    // en_US is pinned again, so the locale of the last row does not stay in formats() after the
    // test.
    test::pinFormats("en_US");
}

// All rows format Sunday 5 March 2000, 17:07:09. "ddddd" is the short date, "dddddd" the long
// date, "t" the short time and "tt" the long time, and "nn" and a lone "m" after d give minutes
// and month. Without a marker "hh" is 24-hour (17). "a/p" and "A/P" give one letter in that case,
// "am/pm" gives lowercase, and "ampm" takes the locale's marker text: "PM" in en_US, "pm" in
// en_GB.
void DateFormatsTest::displayPatterns_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("en_US ddd ddddd") << "en_US"
                                     << "ddd ddddd"
                                     << "Sun 3/5/00";
    QTest::newRow("en_US dddd") << "en_US"
                                << "dddd"
                                << "Sunday";
    QTest::newRow("en_US dddddd") << "en_US"
                                  << "dddddd"
                                  << "Sunday, March 5, 2000";
    QTest::newRow("en_US dddddd tt") << "en_US"
                                     << "dddddd tt"
                                     << "Sunday, March 5, 2000 5:07:09 PM";
    QTest::newRow("en_US t") << "en_US"
                             << "t"
                             << "5:07 PM";
    QTest::newRow("en_US hh:nna/p") << "en_US"
                                    << "hh:nna/p"
                                    << "05:07p";
    QTest::newRow("en_US hh:nnA/P") << "en_US"
                                    << "hh:nnA/P"
                                    << "05:07P";
    QTest::newRow("en_US h:mm am/pm") << "en_US"
                                      << "h:mm am/pm"
                                      << "5:07 pm";
    QTest::newRow("en_US ampm") << "en_US"
                                << "hh:nn ampm"
                                << "05:07 PM";
    QTest::newRow("en_US 24-hour") << "en_US"
                                   << "hh:nn:ss"
                                   << "17:07:09";
    QTest::newRow("en_US mmmm yyyy") << "en_US"
                                     << "mmmm yyyy"
                                     << "March 2000";
    QTest::newRow("en_US mmm d, yy") << "en_US"
                                     << "mmm d, yy"
                                     << "Mar 5, 00";
    QTest::newRow("en_US literal") << "en_US"
                                   << "\"Day\" d 'of' m"
                                   << "Day 5 of 3";
    QTest::newRow("de_DE ddd ddddd") << "de_DE"
                                     << "ddd ddddd"
                                     << "So. 05.03.00";
    QTest::newRow("de_DE dddddd tt") << "de_DE"
                                     << "dddddd tt"
                                     << "Sonntag, 5. März 2000 17:07:09";
    QTest::newRow("de_DE t") << "de_DE"
                             << "t"
                             << "17:07";
    QTest::newRow("en_GB ddddd") << "en_GB"
                                 << "ddddd"
                                 << "05/03/2000";
    QTest::newRow("en_GB dddddd") << "en_GB"
                                  << "dddddd"
                                  << "Sunday, 5 March 2000";
    QTest::newRow("en_GB ampm") << "en_GB"
                                << "h:nn ampm"
                                << "5:07 pm";
}

void DateFormatsTest::displayPatterns() {
    QFETCH(QString, locale);
    QFETCH(QString, pattern);
    test::pinFormats(locale);
    QTEST(formatDateTime(pattern, QDateTime(QDate(2000, 3, 5), QTime(17, 7, 9))), "text");
}

// Locale-style letters: "tt" is the full marker and "t" its first letter, so 00:05 prints as 12
// with "AM" under h, or as 00 with "A" under HH. A doubled quote inside quotes gives one
// apostrophe, and an unclosed quote runs to the end.
void DateFormatsTest::localePatternLiteralsAndNames() {
    test::pinFormats("en_US");
    const QDateTime morning(QDate(2024, 12, 31), QTime(0, 5, 3));
    QCOMPARE(formatWithLocalePattern("h:mm:ss tt", morning), QString("12:05:03 AM"));
    QCOMPARE(formatWithLocalePattern("HH:mm t", morning), QString("00:05 A"));
    QCOMPARE(formatWithLocalePattern("'Week of' ddd d MMM yyyy", morning),
             QString("Week of Tue 31 Dec 2024"));
    QCOMPARE(formatWithLocalePattern("d 'o''clock'", morning), QString("31 o'clock"));
    QCOMPARE(formatWithLocalePattern("'unclosed", morning), QString("unclosed"));
}

// adjusted says whether fix2000 runs first. The two-digit rows run without it, so the M/d/yy
// pattern applies. With now pinned in 2026, "30" reads as 2030 and "80" as 1980, and a date
// without a year takes 2026. en_GB reads day first, so month 15 is invalid, as are 31 February and
// a six-digit year.
void DateFormatsTest::parseShortDate_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("adjusted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("en_US") << "en_US" << true << "3/15/2000" << QDate(2000, 3, 15);
    QTest::newRow("en_US two-digit year") << "en_US" << false << "3/15/30" << QDate(2030, 3, 15);
    QTest::newRow("en_US old two-digit year") << "en_US" << false << "3/15/80" << QDate(1980, 3, 15);
    QTest::newRow("en_US no year") << "en_US" << true << "3/15" << QDate(2026, 3, 15);
    QTest::newRow("en_US 31 February") << "en_US" << true << "2/31/2000" << QDate();
    QTest::newRow("en_US words") << "en_US" << true << "soon" << QDate();
    QTest::newRow("en_US empty") << "en_US" << true << "" << QDate();
    QTest::newRow("en_US long number") << "en_US" << true << "3/15/200000" << QDate();
    QTest::newRow("de_DE") << "de_DE" << true << "15.03.2000" << QDate(2000, 3, 15);
    QTest::newRow("en_GB") << "en_GB" << true << "15/03/2000" << QDate(2000, 3, 15);
    QTest::newRow("en_GB swapped is invalid") << "en_GB" << true << "03/15/2000" << QDate();
    QTest::newRow("C month name") << "C" << false << "15 Mar 2000" << QDate(2000, 3, 15);
}

void DateFormatsTest::parseShortDate() {
    QFETCH(QString, locale);
    QFETCH(bool, adjusted);
    QFETCH(QString, text);
    // The moment "3/15" takes its year from.
    setNow(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    test::pinFormats(locale);
    // formats() is changed in place, giving the C row a pattern with a month abbreviation to parse
    // "Mar".
    if (locale == "C")
        formats().shortDate = "d MMM yyyy";
    if (adjusted)
        fix2000();
    QTEST(corvane::parseShortDate(text), "date");
}

QTEST_MAIN(DateFormatsTest)
#include "tst_dateformats.moc"
