// Corvane's reading of real-world calendars against an independent reader's (recurring-ical-events over
// icalendar, Debian packages): the same occurrences (day, time of day on the local clock, title) over the
// import's window. Where the two differ, the table names each difference and why the other reader is wrong.

#include "berlinclock.h"
#include "interchange/icalreader.h"
#include "interchange/icaltext.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/routines.h"
#include "testsupport.h"

#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace corvane;

namespace {

const QDate importDay(2024, 3, 15);
const QDate firstDay = importDay.addYears(-1);
const QDate lastDay = firstDay.addDays(repeatSpanDays);

QString corpusFile(const QString &name) {
    return test::sourceFile(QStringLiteral("interchange/data/corpus/") + name);
}

QStringList corvaneLines(const QString &file) {
    IcalReading reading;
    QString error;
    if (!readICalendarFile(file, reading, &error))
        return {error};
    QStringList lines;
    for (const IcalTask &task : reading.tasks) {
        const QDate date = dateOfDay(task.day);
        if (!task.isDated() || date < firstDay || date > lastDay)
            continue;
        const QTime time =
            QTime::fromMSecsSinceStartOfDay(int(std::llround(readTime(task.time) * 86'400'000.0)));
        lines << date.toString(Qt::ISODate) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm")) +
                     QLatin1Char(' ') + summaryOfText(task.what).trimmed();
    }
    return lines;
}

QStringList otherLines(const QString &file) {
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    python.setProcessEnvironment(environment);
    python.start(QStringLiteral("/usr/bin/python3"),
                 {test::sourceFile(QStringLiteral("interchange/occurrences.py")), file,
                  firstDay.toString(Qt::ISODate), lastDay.toString(Qt::ISODate)});
    if (!python.waitForFinished(60'000) || python.exitCode() != 0)
        return {QStringLiteral("the other reader failed: ") +
                QString::fromUtf8(python.readAllStandardError())};
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "+line" for each occurrence only Corvane has, "-line" for each only the other reader has, counting
// multiplicity.
QStringList differences(QStringList ours, QStringList theirs, int *agreed) {
    ours.sort();
    theirs.sort();
    QStringList onlyOurs, onlyTheirs;
    std::set_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(), std::back_inserter(onlyOurs));
    std::set_difference(theirs.begin(), theirs.end(), ours.begin(), ours.end(),
                        std::back_inserter(onlyTheirs));
    *agreed = int(ours.size() - onlyOurs.size());
    QStringList result;
    for (const QString &line : onlyOurs)
        result << QLatin1Char('+') + line;
    for (const QString &line : onlyTheirs)
        result << QLatin1Char('-') + line;
    result.sort();
    return result;
}

} // namespace

class TestDifferential : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpBerlinClock(QDateTime(importDay, QTime(9, 0))); }
    void cleanupTestCase() { setNow(QDateTime()); }

    void agreesWithAnotherReader_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("differences"); // each with the reason the other reader is wrong

        // It leaves out the last occurrence of a series whose UNTIL, in UTC, is that very occurrence;
        // UNTIL includes it.
        QTest::newRow("Google: X-WR-TIMEZONE, cancelled and moved occurrences, old birthday")
            << "google.ics" << QStringList{"+2024-06-05 19:30 Swimming"};
        QStringList exchange{"+2024-07-10 12:00 Board lunch"}; // UNTIL, as above
        // From 2038 on it applies no daylight saving in a zone built from the file's VTIMEZONE.
        exchange << "+2040-07-18 09:00 Lease renewal talk"
                 << "-2040-07-18 10:00 Lease renewal talk";
        QTest::newRow("Exchange: Windows zone names, UNTIL, RDATE and EXDATE") << "exchange.ics" << exchange;
        QTest::newRow("Apple: a VTIMEZONE of two years only") << "apple.ics" << QStringList();
        // From 2038 on it applies no daylight saving: every rehearsal from April to October is an hour late.
        QStringList nextcloud;
        for (int year = 2038; year <= lastDay.year(); ++year) {
            for (int month = 4; month <= 10; ++month) {
                QDate wednesday(year, month, 1);
                while (wednesday.dayOfWeek() != Qt::Wednesday)
                    wednesday = wednesday.addDays(1);
                if (wednesday > lastDay)
                    continue;
                nextcloud << "+" + wednesday.toString(Qt::ISODate) + " 19:00 Choir rehearsal"
                          << "-" + wednesday.toString(Qt::ISODate) + " 20:00 Choir rehearsal";
            }
        }
        QTest::newRow("Nextcloud: DURATION, multi-day, monthly without end") << "nextcloud.ics" << nextcloud;
        QTest::newRow("Thunderbird: /mozilla.org/ zone names, UNTIL")
            << "thunderbird.ics" << QStringList{"+2024-05-02 23:00 Piano lesson"}; // UNTIL, as above
        QTest::newRow("Outlook, from the icalendar project: all-day series, EXDATE in a Windows zone")
            << "outlook-icalendar-project.ics" << QStringList();
        // Files of our own making, one for each difference the two readers once had.
        // A master sent again with a higher SEQUENCE (and an EXDATE for the day an override moved) is one
        // series, not two; an event sent twice is one event.
        QTest::newRow("a master sent again with a higher SEQUENCE, a duplicated event")
            << "resent-master.ics" << QStringList();
        // An override whose RECURRENCE-ID is midnight in another zone (the day before here) moves the
        // all-day occurrence of its written date.
        QTest::newRow("an all-day occurrence moved by a RECURRENCE-ID at midnight in another zone")
            << "allday-override.ics" << QStringList();
        // Dates written without VALUE=DATE, bare and with a TZID, are all-day starts in both readers.
        QTest::newRow("dates written without VALUE=DATE, one with a TZID")
            << "date-as-time.ics" << QStringList();
        // A zone the system does not know by its name ("Eastern") follows the file's VTIMEZONE, rules and
        // all: daylight saving from the first Sunday of April, as in 1950.
        QTest::newRow("a zone named only by its VTIMEZONE, with rules of 1950")
            << "old-zone-rules.ics" << QStringList();
        // The same zone as a mail program writes it, the moment of each change given by BYHOUR and BYMINUTE
        // as well: one change a year still, which the rules must not lose.
        QTest::newRow("a zone named only by its VTIMEZONE, its changes at BYHOUR=2;BYMINUTE=0")
            << "zone-rules-by-hour.ics" << QStringList();
        // The same zone, its VTIMEZONE after the events that use it. The other reader then takes the times
        // for floating ones, six hours early here; RFC 5545 puts the calendar's components in any order.
        QTest::newRow("a zone named only by its VTIMEZONE, which comes after the events")
            << "zone-after-events.ics"
            << QStringList{"+2024-04-11 15:00 Harbour walk", "+2025-04-11 15:00 Harbour walk",
                           "+2026-04-11 15:00 Harbour walk", "-2024-04-11 09:00 Harbour walk",
                           "-2025-04-11 09:00 Harbour walk", "-2026-04-11 09:00 Harbour walk"};
        // Weekdays from a Sunday with COUNT=5000: the start is out of step with its rule, which leaves the
        // set undefined (RFC 5545, 3.8.5.3). Both readers give the start and then 5,000 weekdays.
        QTest::newRow("a daily stand-up of 5,000 weekdays whose start is a Sunday")
            << "standup-out-of-step.ics" << QStringList();
        // One invalid byte in one value spoils that value only: its bad byte becomes U+FFFD, every other
        // value stays UTF-8.
        QTest::newRow("UTF-8 with one invalid byte in one event") << "japanese-holidays.ics" << QStringList();
    }
    void agreesWithAnotherReader() {
        QFETCH(QString, file);
        QFETCH(QStringList, differences);
        const QString path = corpusFile(file);
        int agreed = 0;
        const QStringList found = ::differences(corvaneLines(path), otherLines(path), &agreed);
        qInfo("%s: %d occurrences agree, %d differ", qPrintable(file), agreed, int(found.size()));
        differences.sort();
        QCOMPARE(found.join(QLatin1Char('\n')), differences.join(QLatin1Char('\n')));
        QVERIFY(agreed > 0);
    }
};

QTEST_MAIN(TestDifferential)
#include "tst_differential.moc"
