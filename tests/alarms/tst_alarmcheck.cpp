#include "alarms/alarmcheck.h"
#include "store/dateformats.h"

#include <QTest>

using namespace corvane;

class TestAlarmCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        setFormats(FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    }

    void caption_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short") << "Dentist"
                               << "Alarm \"Dentist\" at 2:30 PM ... click panel to clear";
        const QString sixty = QStringLiteral("0123456789").repeated(6);
        QTest::newRow("60 characters")
            << sixty << "Alarm \"" + sixty.left(40) + "\" at 2:30 PM ... click panel to clear";
        QTest::newRow("exactly 40") << sixty.left(40)
                                    << "Alarm \"" + sixty.left(40) + "\" at 2:30 PM ... click panel to clear";
    }
    void caption() {
        QFETCH(QString, what);
        QFETCH(QString, expected);
        QCOMPARE(alarmCaption(what, QStringLiteral("2:30 PM")), expected);
    }

    void toggle() {
        QCOMPARE(toggledAlarm(QStringLiteral("Yes")), QStringLiteral("No"));
        QCOMPARE(toggledAlarm(QStringLiteral("No")), QStringLiteral("Yes"));
        QCOMPARE(toggledAlarm(QString()), QStringLiteral("Yes"));
    }
};

QTEST_GUILESS_MAIN(TestAlarmCheck)
#include "tst_alarmcheck.moc"
