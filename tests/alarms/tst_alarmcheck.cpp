/*
 * Tests the alarm text helpers under en_US formats. alarmCaption quotes the task and keeps at most
 * 40 of its characters. alarmNotificationBody turns a caption into the notification body, escaping
 * it only for a server that reads markup. toggledAlarm flips the alarm cell. Each data-driven slot
 * fills its table in the matching _data slot.
 */
#include "alarms/alarmcheck.h"
#include "store/dateformats.h"

#include <QTest>

using namespace corvane;

class TestAlarmCheck : public QObject {
    Q_OBJECT
private slots:
    // Pins the default locale and the program's formats before any row runs, so the expected "2:30
    // PM" texts do not depend on the machine.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setFormats(FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    }

    void caption_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << "Dentist"
                               << "Alarm \"Dentist\" at 2:30 PM ... click panel to clear";
        // Sixty characters are "0123456789" six times; the caption keeps the first 40, four
        // copies, and appends nothing to show the cut.
        const QString sixty = QStringLiteral("0123456789").repeated(6);
        QTest::newRow("60 characters")
            << sixty << "Alarm \"" + sixty.left(40) + "\" at 2:30 PM ... click panel to clear";
        // Text at exactly the limit stands in the caption whole.
        QTest::newRow("exactly 40") << sixty.left(40)
                                    << "Alarm \"" + sixty.left(40) + "\" at 2:30 PM ... click panel to clear";
    }
    void caption() {
        QFETCH(QString, what);
        QFETCH(QString, expected);
        QCOMPARE(alarmCaption(what, QStringLiteral("2:30 PM")), expected);
    }

    // The notification's actions clear or snooze it: its body is the task's text and time, escaped for
    // a server that reads it as markup, so that it shows as written.
    void notificationBody_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("body");
        QTest::newRow("plain") << "Dentist" << true << "Alarm &quot;Dentist&quot; at 2:30 PM";
        // Markup in the task's text is escaped with the quotes around it, so the server shows the
        // tags as text.
        QTest::newRow("markup in the text")
            << "<font size=7 color=red>PAY NOW</font>" << true
            << "Alarm &quot;&lt;font size=7 color=red&gt;PAY NOW&lt;/font&gt;&quot; at 2:30 PM";
        // An entity already in the text is escaped again, so "&amp;" becomes "&amp;amp;" and shows
        // as written.
        QTest::newRow("an entity in the text")
            << "Tom &amp; <b>Jerry</b>" << true
            << "Alarm &quot;Tom &amp;amp; &lt;b&gt;Jerry&lt;/b&gt;&quot; at 2:30 PM";
        // Without markup the quotes and tags stay raw; in both forms the body drops the caption's
        // " ... click panel to clear" tail.
        QTest::newRow("a server without markup")
            << "Tom &amp; <b>Jerry</b>" << false << "Alarm \"Tom &amp; <b>Jerry</b>\" at 2:30 PM";
    }
    void notificationBody() {
        QFETCH(QString, what);
        QFETCH(bool, markup);
        QFETCH(QString, body);
        QCOMPARE(alarmNotificationBody(alarmCaption(what, QStringLiteral("2:30 PM")), markup), body);
    }

    void toggle() {
        QCOMPARE(toggledAlarm(QStringLiteral("Yes")), QStringLiteral("No"));
        QCOMPARE(toggledAlarm(QStringLiteral("No")), QStringLiteral("Yes"));
        // An empty cell counts as not "Yes" and toggles to "Yes".
        QCOMPARE(toggledAlarm(QString()), QStringLiteral("Yes"));
    }
};

QTEST_GUILESS_MAIN(TestAlarmCheck)
#include "tst_alarmcheck.moc"
