/*
 * Checks the Options value against the settings store with no window involved. One test writes a
 * fully changed value with writeOptions and reads it back with readOptions. The other writes raw
 * text under older key forms and checks how readOptions interprets it. Each test writes inside a
 * sandbox, syncs a store that goes out of scope, then reads through a new SettingsStore.
 */
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "testsupport.h"

#include <QTest>

using namespace corvane;

namespace {
const QString section = QStringLiteral("Options");
}

// The options as a value, read and written without any window.
class TestOptionsValue : public QObject {
    Q_OBJECT
private slots:
    // The C locale is made the default so that reading number texts does not depend on the
    // machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void writtenOptionsReadBackTheSame() {
        test::Sandbox sandbox;
        Options options;
        options.rowHeight = 22;
        options.shadows = false;
        options.strikeOutDone = false;
        options.colorNotDone = false;
        options.doneColors = {0x112233, 0x445566};
        options.holidayColors = {0x0000FF, 0x00FF00};
        options.firstDayOfWeek = Qt::Saturday;
        options.calendarFont = QFont(QStringLiteral("Serif"), 11);
        options.gridFont.setBold(true);
        options.alarmFile = QStringLiteral("/sounds/bell.wav");
        options.repeatAlarm = false;
        options.minutesAhead = 15;
        options.defaultCategory = QStringLiteral("Work");
        options.confirmDrag = false;
        options.startInTray = true;
        options.hoverSummary = false;
        {
            SettingsStore store;
            writeOptions(store, options);
            QVERIFY(store.sync());
        }
        const Options read = readOptions(SettingsStore());
        // These single-field checks name the field that fails before the whole-value comparison
        // below.
        QCOMPARE(read.rowHeight, options.rowHeight);
        QCOMPARE(read.doneColors.back, options.doneColors.back);
        QCOMPARE(read.calendarFont.family(), options.calendarFont.family());
        QCOMPARE(read.gridFont.bold(), true);
        QCOMPARE(read.firstDayOfWeek, Qt::Saturday);
        QVERIFY(read == options);
    }

    // Files of earlier versions: "Sunday" alone tells the week start, numbers may be hexadecimal, and a
    // value out of the window's range is brought into it.
    void readsWhatEarlierVersionsWrote() {
        // Tracing the reads: "Sunday" set to "0" gives Monday, and "0x0A" gives 10. RowHeight 99
        // is cut to maximumRowHeight. "255" gives a background of 255, and qPopup "0" turns the
        // hover summary off. Holiday colouring, with no key written for it, stays on.
        test::Sandbox sandbox;
        {
            SettingsStore store;
            store.writeText(section, QStringLiteral("Sunday"), QStringLiteral("0"));
            store.writeText(section, QStringLiteral("AlarmMin"), QStringLiteral("0x0A"));
            store.writeText(section, QStringLiteral("RowHeight"), QStringLiteral("99"));
            store.writeText(section, QStringLiteral("NotDoneColorBG"), QStringLiteral("255"));
            store.writeText(section, QStringLiteral("qPopup"), QStringLiteral("0"));
            QVERIFY(store.sync());
        }
        const Options options = readOptions(SettingsStore());
        QCOMPARE(options.firstDayOfWeek, Qt::Monday);
        QCOMPARE(options.minutesAhead, 10);
        QCOMPARE(options.rowHeight, maximumRowHeight);
        QCOMPARE(options.notDoneColors.back, 255);
        QVERIFY(!options.hoverSummary);
        QVERIFY(options.colorHolidays);
    }
};

QTEST_MAIN(TestOptionsValue)
#include "tst_optionsvalue.moc"
