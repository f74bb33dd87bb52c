// A task's changes written into a resource another program made: only the lines the change is about.

#include "berlinclock.h"

#include "interchange/icalpatch.h"
#include "interchange/icalreader.h"
#include "store/daynumber.h"

#include <QElapsedTimer>
#include <QTest>

using namespace corvane;

namespace {

// The time every successful patch stamps into the result; in each case that changes the task, the
// resource's 1 December DTSTAMP line becomes newStamp, which is this time written as UTC.
const QDateTime stamp(QDate(2026, 12, 13), QTime(8, 0), Qt::UTC);

// Folded in the middle of a word, with a quoted parameter holding the separators, its lines in an order
// of its own.
const QByteArray talk =
    "BEGIN:VCALENDAR\r\nPRODID:-//Other//EN\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
    "X-OTHER-NOTE;X-KIND=\"a;b:c\":keep me\r\n"
    "LOCATION:Café Müller\\, Rue de l'Été 12\\, troisième étage\\, porte de gau\r\n"
    " che\r\n"
    "UID:talk@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
    "SUMMARY:Vortrag über Zoë\r\n"
    "DESCRIPTION:Folien mitbringen\\nRaum 4\r\n"
    "DTSTART:20261215T100000Z\r\nDURATION:PT45M\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:bald\r\nEND:VALARM\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";
// An all-day event with DATE-valued DTSTART and DTEND, and PRODID before VERSION, unlike talk; the
// "time" row starts from it.
const QByteArray holiday =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
    "UID:holiday@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
    "DTSTART;VALUE=DATE:20261218\r\nDTEND;VALUE=DATE:20261219\r\n"
    "SUMMARY:Urlaub\r\nX-MICROSOFT-CDO-BUSYSTATUS:OOF\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
const QByteArray newStamp = "DTSTAMP:20261213T080000Z\r\n";

// A failed read, or a resource holding other than exactly one task, yields a default IcalTask
// instead of the first one read.
IcalTask taskOf(const QByteArray &resource) {
    IcalReading reading;
    if (!readICalendar(resource, reading, nullptr) || reading.tasks.size() != 1)
        return {};
    return reading.tasks.first();
}

} // namespace

class IcalPatchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpBerlinClock(QDateTime(QDate(2026, 12, 13), QTime(9, 0))); }
    void cleanupTestCase() { setNow(QDateTime()); }
    void onlyTheChangedLines_data();
    void onlyTheChangedLines();
    void whatIsNotOneEventIsLeftAlone();
    void aLongLineIsPatchedInOnePass();
};

void IcalPatchTest::onlyTheChangedLines_data() {
    QTest::addColumn<QByteArray>("resource");
    QTest::addColumn<QString>("change");
    // Each line (or run of lines) of the resource the change replaces, and what replaces it.
    QTest::addColumn<QByteArrayList>("from");
    // Entry i of "to" replaces entry i of "from" in the original bytes; an empty entry deletes
    // that run, and an entry that repeats its line adds a new line after it.
    QTest::addColumn<QByteArrayList>("to");
    QTest::newRow("a line of the text")
        << talk << "text" << QByteArrayList{"DESCRIPTION:Folien mitbringen\\nRaum 4\r\n"}
        << QByteArrayList{"DESCRIPTION:Folien mitbringen\\nRaum 5\r\n"};
    QTest::newRow("another day, in UTC") << talk << "move" << QByteArrayList{"DTSTART:20261215T100000Z\r\n"}
                                         << QByteArrayList{"DTSTART:20261217T100000Z\r\n"};
    QTest::newRow("a text readers would trim")
        << talk << "blank"
        << QByteArrayList{"SUMMARY:Vortrag über Zoë\r\n", "DESCRIPTION:Folien mitbringen\\nRaum 4\r\n",
                          "DURATION:PT45M\r\n"}
        << QByteArrayList{"SUMMARY: Vortrag\r\n", "", "DURATION:PT45M\r\nX-CORVANE-TEXT:IFZvcnRyYWc=\r\n"};
    QTest::newRow("an all-day event given a time")
        << holiday << "time" << QByteArrayList{"DTSTART;VALUE=DATE:20261218\r\nDTEND;VALUE=DATE:20261219\r\n"}
        << QByteArrayList{"DTSTART:20261218T093000\r\n"};
    QTest::newRow("alarm off, the other's alarm goes")
        << talk << "alarm"
        << QByteArrayList{"BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:bald\r\nEND:"
                          "VALARM\r\n"}
        << QByteArrayList{""};
    // With nothing changed, no DTSTAMP is renewed either, so the patched bytes must equal the
    // resource byte for byte.
    QTest::newRow("nothing changed") << talk << "none" << QByteArrayList{} << QByteArrayList{};
}

void IcalPatchTest::onlyTheChangedLines() {
    QFETCH(QByteArray, resource);
    QFETCH(QString, change);
    QFETCH(QByteArrayList, from);
    QFETCH(QByteArrayList, to);
    IcalTask task = taskOf(resource);
    QVERIFY(task.isDated());
    // Each change edits one field of the task as read back; "none" leaves it as read.
    if (change == "text")
        task.what.replace("Raum 4", "Raum 5");
    else if (change == "move")
        task.day += 2;
    else if (change == "blank")
        task.what = " Vortrag";
    else if (change == "time")
        task.time = "9:30 AM";
    else if (change == "alarm")
        task.alarm = false;

    const std::optional<QByteArray> patched = patchedResource(resource, task, stamp);
    QVERIFY(patched);
    QByteArray expected = resource;
    // Each run of lines in "from" must occur in the original before it is swapped for its "to", so
    // a wrong table entry fails here rather than in the comparison.
    for (qsizetype i = 0; i < from.size(); ++i) {
        QVERIFY(expected.contains(from[i]));
        expected.replace(from[i], to[i]);
    }
    // Only a real change renews DTSTAMP, so "none" keeps the 1 December stamp.
    if (change != "none")
        expected.replace("DTSTAMP:20261201T080000Z\r\n", newStamp);
    // Comparing as QString prints both resources as readable text when they differ.
    QCOMPARE(QString::fromUtf8(*patched), QString::fromUtf8(expected));
    // Reading the patched bytes back must give the edited task, so the patched lines carry every
    // change.
    QCOMPARE(taskOf(*patched), task);
}

void IcalPatchTest::whatIsNotOneEventIsLeftAlone() {
    QByteArray series = talk;
    // The RRULE makes the event a series of three, which patchedResource refuses with an empty
    // optional.
    series.replace("DURATION:PT45M\r\n", "DURATION:PT45M\r\nRRULE:FREQ=WEEKLY;COUNT=3\r\n");
    IcalTask task = taskOf(talk);
    task.what = "Vortrag";
    QVERIFY(!patchedResource(series, task, stamp));
    // A calendar with no event, and bytes that are not a calendar at all, are refused the same
    // way.
    QVERIFY(!patchedResource("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", task, stamp));
    QVERIFY(!patchedResource("\xff\xfe garbage", task, stamp));
}

// A server's event with a text of 4 MB on one line, marked done here: the other lines change, quickly (a
// parse that looks for the line's end again every 80 bytes took over ten seconds).
void IcalPatchTest::aLongLineIsPatchedInOnePass() {
    QByteArray resource = talk;
    // The summary becomes a single content line of 4,000,000 bytes while the other lines stay as
    // in talk.
    resource.replace("SUMMARY:Vortrag über Zoë", "SUMMARY:" + QByteArray(4'000'000, 'W'));
    IcalTask task = taskOf(resource);
    task.done = true;
    QElapsedTimer clock;
    clock.start();
    const std::optional<QByteArray> patched = patchedResource(resource, task, stamp);
    // The bound is 4000 ms, and the failure message shows the time measured.
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(patched);
    // The long summary line must come through whole and unchanged, while only done is patched.
    QVERIFY(patched->contains("SUMMARY:" + QByteArray(4'000'000, 'W') + "\r\n"));
    QCOMPARE(taskOf(*patched).done, true);
}

QTEST_MAIN(IcalPatchTest)
#include "tst_icalpatch.moc"
