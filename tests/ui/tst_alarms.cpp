/*
 * Exercises the alarm monitor that the main window owns, together with the Hide, Close and
 * toggle-alarm commands. Each test fixes the test clock with setNow, puts rows straight into the
 * grid store with putTasks, and then drives checks in one of three ways: a direct checkAlarms
 * call, the single-shot alarm timer, or an emitted allTriggers signal for a timer handle. Results
 * are read from the alarm panel's caption, visibility, colour and focus, from the calls recorded
 * by the fake sound, from the pending list and from the files written in the sandbox. init and
 * cleanup set and clear the clock around each test.
 */
#include "alarms/alarmpanel.h"
#include "alarms/alarmtimer.h"
#include "alarms/timerpool.h"
#include "app/alarmcontroller.h"
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "app/tray.h"
#include "settings/optionsdialog.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "testsupport.h"
#include "widgets/taskgrid.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace corvane;

namespace {

// Every test day is this date, so task times and the captions they produce can be compared as
// plain strings.
const QDate today(2024, 3, 15);

// Today's tasks, in store order: time, what, alarm.
void putTasks(MainWindow &main, const QList<QStringList> &tasks) {
    // Row 0 is left as the title row and the tasks fill rows 1 onward, so two tasks need three
    // rows.
    main.store().gridStore().setRowCount(int(tasks.size()) + 1);
    for (int i = 0; i < tasks.size(); ++i) {
        // Each row's cells are the store key (today's day number with identity 101, 102 and so
        // on), the time, an empty third cell, the text, "No", and the alarm flag given by the
        // caller.
        main.store().gridStore().setRowCells(i + 1,
                                             {storeKey(dayNumber(today), 101 + i), tasks[i][0], QString(),
                                              tasks[i][1], QStringLiteral("No"), tasks[i][2]});
    }
    // Sorting puts the rows in the store's order, and the tests that follow depend on that order,
    // for example First before Second in the same minute.
    main.store().SortGridStore(); // as rows put straight into the store: identities given, the file saved
}

// A running program at a fixed moment of today, with an alarm file and a recording sound.
struct Running {
    // Members are built in declaration order before this body runs. The sandbox and fake sound
    // therefore already exist when Program is constructed, and the clock and alarm file are set
    // before start().
    explicit Running(const QTime &time) {
        setNow(QDateTime(today, time));
        // The file only has to exist, and its path is what the fake sound records in its "play ...
        // loop" call.
        test::writeFile(sandbox.path("alarm.wav"), "RIFF");
        forms().options->alarmFileEdit->setText(sandbox.path("alarm.wav"));
        program.start();
    }
    // Calls checkAlarms directly after moving the clock, so a test does not wait for the 50-second
    // check trigger.
    void at(const QTime &time) {
        setNow(QDateTime(today, time));
        main.alarms().checkAlarms();
    }

    // Declared before program so it is built first and destroyed last, which keeps its files in
    // place for the whole run.
    test::Sandbox sandbox;
    test::FakeAlarmSound sound;
    Program program;
    // A reference into program, valid only while this Running lives.
    MainWindow &main = program.main();
};

} // namespace

// The alarm monitor and the tray commands in the main window.
class TestAlarms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void init() { setNow(QDateTime(today, QTime(9, 0))); }
    void cleanup() { setNow(QDateTime()); }

    // The handles come from the alarm controller and from named test constants. The loop below
    // pairs each handle with an interval by position: check 50000 ms, flash 1000, layout 40, hover
    // 100, clock 1000.
    void triggersInOrderWithTheirHandles() {
        test::Sandbox sandbox;
        Program program;
        MainWindow &main = program.main();
        const QList<int> handles{main.alarms().checkTrigger(), main.alarms().flashTrigger(),
                                 test::LayoutTrigger, test::HoverTrigger, test::ClockTrigger};
        // The handles are numbered from 1 in creation order, and each one must be enabled as soon
        // as the window is built.
        QCOMPARE(handles, (QList<int>{1, 2, 3, 4, 5}));
        const QList<int> intervals{50000, 1000, 40, 100, 1000};
        for (int i = 0; i < handles.size(); ++i) {
            QCOMPARE(test::timersOf(main).interval(handles[i]), intervals[i]);
            QVERIFY(test::timersOf(main).isEnabled(handles[i]));
        }
    }

    // The options are a value the main window holds: alarms ring before any options window is made.
    void alarmRingsWithoutAnOptionsWindow() {
        test::Sandbox sandbox;
        setNow(QDateTime(today, QTime(14, 29, 50)));
        // A bare MainWindow with no Program and no start(), which shows that the alarm check needs
        // nothing more.
        MainWindow main;
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        // The window was built at 14:29:50, before the task's minute, so this check at 14:30:05 is
        // the first one inside it.
        setNow(QDateTime(today, QTime(14, 30, 5)));
        main.alarms().checkAlarms();
        QVERIFY(main.alarms().isAlarmShowing());
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Alarm \"Dentist\" at 2:30 PM ... click panel to clear"));
    }

    // With 15 minutes ahead, the 2:30 PM alarm belongs to the 14:15 minute. At 14:30 it is no
    // longer raised, because its minute has already gone without a check.
    void alarmComesUpInItsMinute_data() {
        QTest::addColumn<int>("minutesAhead");
        QTest::addColumn<QTime>("checkedAt");
        QTest::addColumn<bool>("raised");
        QTest::newRow("on time, first second") << 0 << QTime(14, 30, 0) << true;
        QTest::newRow("on time, last second") << 0 << QTime(14, 30, 59) << true;
        QTest::newRow("on time, a minute early") << 0 << QTime(14, 29, 20) << false;
        QTest::newRow("15 ahead") << 15 << QTime(14, 15, 30) << true;
        QTest::newRow("15 ahead, at the time") << 15 << QTime(14, 30, 0) << false;
    }
    void alarmComesUpInItsMinute() {
        QFETCH(int, minutesAhead);
        QFETCH(QTime, checkedAt);
        QFETCH(bool, raised);
        // Starts ten seconds before the checked minute. For 14:30:59 the start is 14:30:00 minus
        // 10 s, which is 14:29:50, so the earlier check always falls in the minute before.
        Running run(QTime(checkedAt.hour(), checkedAt.minute()).addSecs(-10)); // the check before
        MainWindow &main = run.main;
        // The spin box is set before the tasks are added, so the very first check already uses the
        // new lead time.
        forms().options->minutesAheadSpin->setValue(minutesAhead);
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        run.at(checkedAt);
        QCOMPARE(main.alarms().isAlarmShowing(), raised);
        QCOMPARE(main.alarms().panel()->isVisible(), raised);
        if (!raised) {
            QVERIFY(run.sound.calls.isEmpty());
            return;
        }
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Alarm \"Dentist\" at 2:30 PM ... click panel to clear"));
        // The sound is started once, looping, on the file the Running constructor put in the
        // options.
        QCOMPARE(run.sound.calls, QStringList{"play " + run.sandbox.path("alarm.wav") + " loop"});
        QVERIFY(test::timersOf(main).isEnabled(main.alarms().flashTrigger()));
        // The panel is anchored to the main window's bottom-right corner.
        QCOMPARE(main.alarms().panel()->geometry().bottomRight(), main.rect().bottomRight());

        QTest::mouseClick(main.alarms().panel(), Qt::LeftButton);
        QVERIFY(!main.alarms().isAlarmShowing());
        QVERIFY(main.alarms().panel()->isHidden());
        // Clearing the panel stops the looped sound.
        QCOMPARE(run.sound.calls.last(), QStringLiteral("stop"));
    }

    void sameMinuteComeUpOneAfterTheOther() {
        Running run(QTime(14, 29, 40));
        MainWindow &main = run.main;
        putTasks(main, {{"2:30 PM", "First", "Yes"}, {"2:30 PM", "Second", "Yes"}});
        run.at(QTime(14, 30, 5));
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Alarm \"First\" at 2:30 PM ... click panel to clear"));
        QTest::mouseClick(main.alarms().panel(), Qt::LeftButton);
        // Clearing the first of two alarms for the same minute shows the second one straight away,
        // without another check.
        QVERIFY(main.alarms().panel()->isVisible());
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Alarm \"Second\" at 2:30 PM ... click panel to clear"));
        QTest::mouseClick(main.alarms().panel(), Qt::LeftButton);
        QVERIFY(!main.alarms().isAlarmShowing());
        // A second check later in the same minute must not bring back either alarm that was
        // already cleared.
        run.at(QTime(14, 30, 55)); // cleared early in the minute: nothing twice
        QVERIFY(!main.alarms().isAlarmShowing());
    }

    void dueWhileAnotherShowsComesNext() {
        Running run(QTime(14, 29, 40));
        MainWindow &main = run.main;
        putTasks(main, {{"2:30 PM", "First", "Yes"}, {"2:31 PM", "Later", "Yes"}});
        run.at(QTime(14, 30, 5));
        // The 2:31 alarm falls due while First is still showing. It is queued, and it neither
        // replaces First nor starts the sound a second time.
        run.at(QTime(14, 31, 10));
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Alarm \"First\" at 2:30 PM ... click panel to clear"));
        QCOMPARE(run.sound.calls.size(), 1);
        // Dismissing at 14:33, after Later's minute has passed, shows it with the "Missed alarm"
        // caption.
        setNow(QDateTime(today, QTime(14, 33)));
        main.alarms().dismissAlarm();
        QVERIFY(main.alarms().isAlarmShowing());
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Missed alarm \"Later\" at 2:31 PM ... click panel to clear"));
    }

    // The single-shot timer brings the alarm within a second or two of its minute, not at the next
    // 50-second check.
    void onTimeByTheAlarmTimer() {
        // Two seconds before the minute. The QTRY macros below spin the event loop so the real
        // single-shot timer can aim and then fire.
        Running run(QTime(14, 29, 58));
        MainWindow &main = run.main;
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        QTRY_COMPARE_WITH_TIMEOUT(main.alarms().timer()->aim(), QDateTime(today, QTime(14, 30)), 2000);
        // The clock is moved by hand because the test clock does not advance with the timer.
        setNow(QDateTime(today, QTime(14, 30)));
        QTRY_VERIFY_WITH_TIMEOUT(main.alarms().isAlarmShowing(), 2000);
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Alarm \"Dentist\" at 2:30 PM ... click panel to clear"));
        QVERIFY(!main.alarms().timer()->aim().isValid()); // nothing is aimed at while an alarm shows
    }

    void noAlarmWhenSwitchedOffOrFiltered() {
        Running run(QTime(9, 0));
        MainWindow &main = run.main;
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        // With the option unchecked, the due alarm is neither shown nor sounded.
        forms().options->playAlarmCheck->setChecked(false);
        run.at(QTime(14, 30));
        QVERIFY(!main.alarms().isAlarmShowing());
        QVERIFY(main.alarms().panel()->isHidden());

        forms().options->playAlarmCheck->setChecked(true);
        // A filter that rejects every row hides the task from the alarm check even though alarms
        // are on again.
        main.setRowFilter([](const QString &, const QString &) { return false; });
        run.at(QTime(14, 30));
        QVERIFY(!main.alarms().isAlarmShowing());
        QVERIFY(run.sound.calls.isEmpty());
    }

    void captionHoldsTheFirst40Characters() {
        Running run(QTime(9, 0));
        // Sixty characters ("abcdefghij" six times), so the caption shows only the first 40 of the
        // text.
        const QString sixty = QStringLiteral("abcdefghij").repeated(6);
        putTasks(run.main, {{"2:30 PM", sixty, "Yes"}});
        run.at(QTime(14, 30));
        QCOMPARE(run.main.alarms().panel()->text(),
                 "Alarm \"" + sixty.left(40) + "\" at 2:30 PM ... click panel to clear");
    }

    void snoozeFromTheMenuOrAKeyRingsAgain() {
        Running run(QTime(9, 0));
        MainWindow &main = run.main;
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        run.at(QTime(14, 30));
        AlarmPanel *panel = main.alarms().panel();
        // The snooze choices live as actions on the panel, shown on a right click. Their shortcuts
        // 1, 2 and 3 are read from those same actions.
        QCOMPARE(panel->contextMenuPolicy(), Qt::ActionsContextMenu);
        QStringList menu;
        for (QAction *action : panel->actions())
            menu << action->text() + " " + action->shortcut().toString();
        QCOMPARE(menu, (QStringList{"Snooze 5 minutes 1", "Snooze 15 minutes 2", "Snooze 1 hour 3"}));
        // The panel says where they are.
        QVERIFY(panel->snoozeHint()->isVisible());
        QCOMPARE(
            panel->snoozeHint()->text(),
            QStringLiteral("Right click to snooze, or press 1 (5 minutes), 2 (15 minutes) or 3 (1 hour)"));

        // Key 1 snoozes for 5 minutes: the panel hides and the sound stops. The alarm is still
        // silent at 14:34:50 and comes back at 14:35:05.
        QTest::keyClick(panel, Qt::Key_1);
        QVERIFY(panel->isHidden());
        QVERIFY(!main.alarms().isAlarmShowing());
        QCOMPARE(run.sound.calls.last(), QStringLiteral("stop"));
        run.at(QTime(14, 34, 50));
        QVERIFY(!main.alarms().isAlarmShowing());
        run.at(QTime(14, 35, 5));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->text(), QStringLiteral("Alarm \"Dentist\" at 2:30 PM ... click panel to clear"));

        // The third action, 1 hour, is taken at 14:35:05 while the alarm is showing again. It
        // leaves one entry pending until it rings at 15:35.
        panel->snoozeActions()[2]->trigger();
        QVERIFY(panel->isHidden());
        QCOMPARE(main.alarms().monitor().pending().size(), 1);
        // This click lands while the panel is hidden, and the pending count checked after the
        // 15:35 ring shows it cleared nothing.
        QTest::mouseClick(panel, Qt::LeftButton); // a hidden panel takes no click
        run.at(QTime(15, 35, 10));
        QVERIFY(panel->isVisible());
        QTest::mouseClick(panel, Qt::LeftButton);
        // Clearing a snoozed alarm by click removes its pending entry.
        QVERIFY(main.alarms().monitor().pending().isEmpty());
    }

    // Fixing a typo in the notes of a snoozed task keeps the snooze: it rings with the new text.
    void snoozeFollowsItsTaskThroughAnEdit() {
        Running run(QTime(9, 0));
        MainWindow &main = run.main;
        putTasks(main, {{"2:30 PM", "Dentsit", "Yes"}});
        run.at(QTime(14, 30));
        QTest::keyClick(main.alarms().panel(), Qt::Key_1);
        // The edit goes through the day list onto row 1, the snoozed task, between the snooze and
        // its ring.
        test::changeDayList(main.store(), *main.dayList(), dayNumber(today), [](TaskTable &day) {
            day.setCell(DayWhat, 1, QStringLiteral("Dentist, Dr Müller"));
        });
        run.at(QTime(14, 35, 5));
        QVERIFY(main.alarms().panel()->isVisible());
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Alarm \"Dentist, Dr Müller\" at 2:30 PM ... click panel to clear"));
    }

    void missedAlarmsComeUpAfterARestartOneAfterAnother() {
        test::Sandbox sandbox;
        test::FakeAlarmSound sound;
        {
            setNow(QDateTime(today, QTime(9, 0)));
            Program program;
            program.start();
            putTasks(program.main(), {{"10:00 AM", "Standup", "Yes"}, {"11:00 AM", "Call the bank", "Yes"}});
            program.main().store().SortGridStore();
            program.main().alarms().checkAlarms();
            QVERIFY(!program.main().alarms().isAlarmShowing());
        }
        // Restarting at 12:00 finds both 10:00 and 11:00 alarms already past. They come up at
        // start() as missed, one at a time in store order.
        setNow(QDateTime(today, QTime(12, 0)));
        Program program;
        MainWindow &main = program.main();
        program.start();
        QVERIFY(main.alarms().panel()->isVisible());
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Missed alarm \"Standup\" at 10:00 AM ... click panel to clear"));
        QTest::mouseClick(main.alarms().panel(), Qt::LeftButton);
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Missed alarm \"Call the bank\" at 11:00 AM ... click panel to clear"));
        QVERIFY(main.alarms().isAlarmShowing());
        QTest::mouseClick(main.alarms().panel(), Qt::LeftButton);
        QVERIFY(main.alarms().panel()->isHidden());
        QVERIFY(!main.alarms().isAlarmShowing());
    }

    void triggersDispatchByHandle() {
        Running run(QTime(9, 0));
        MainWindow &main = run.main;
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        setNow(QDateTime(today, QTime(14, 30)));
        // Emits the pool's signal directly with the flash handle. Only the colour flips, from lime
        // to yellow, and no alarm is raised even though one is due.
        emit test::timersOf(main).allTriggers(main.alarms().flashTrigger(), 1000);
        QVERIFY(!main.alarms().isAlarmShowing());
        QCOMPARE(main.alarms().panel()->color(), AlarmPanel::yellow);
        // The check handle raises the due alarm, and raising it leaves the flash colour as it was.
        emit test::timersOf(main).allTriggers(main.alarms().checkTrigger(), 50000);
        QVERIFY(main.alarms().isAlarmShowing());
        QCOMPARE(main.alarms().panel()->color(), AlarmPanel::yellow);
    }

    void alarmBringsUpAMinimisedWindow() {
        test::Sandbox sandbox;
        // AutoStart=1 makes start() leave the window minimised, as
        // autoStartWithoutTrayStartsMinimised checks on its own.
        test::writeFile(sandbox.settingsFile(), "[Options]\nAutoStart=1\n");
        test::FakeAlarmSound sound;
        Program program;
        MainWindow &main = program.main();
        program.start();
        QVERIFY(main.isMinimized());
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        setNow(QDateTime(today, QTime(14, 30)));
        main.alarms().checkAlarms();
        QVERIFY(main.isVisible());
        QVERIFY(!main.isMinimized());
        QVERIFY(main.alarms().panel()->isVisible());
    }

    void hideStopsTheSoundAndKeepsThePanel() {
        Running run(QTime(9, 0));
        MainWindow &main = run.main;
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        run.at(QTime(14, 30));
        // Hide silences the alarm but leaves it showing, so the panel is still there when the tray
        // brings the application back.
        main.findChild<QAction *>("hideAction")->trigger();
        QCOMPARE(run.sound.calls.last(), QStringLiteral("stop"));
        QVERIFY(main.alarms().isAlarmShowing());
        main.alarms().tray()->showApplication();
        QVERIFY(main.alarms().panel()->isVisible());
    }

    void panelFlashesAndClearsOnClick() {
        test::Sandbox sandbox;
        Program program;
        MainWindow &main = program.main();
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        AlarmPanel *panel = main.alarms().panel();
        QVERIFY(panel->isHidden());
        // The idle panel starts lime, in 10-point bold. Each flash trigger below swaps lime and
        // yellow.
        QCOMPARE(panel->color(), AlarmPanel::lime);
        QCOMPARE(panel->font().pointSize(), 10);
        QVERIFY(panel->font().bold());
        emit test::timersOf(main).allTriggers(main.alarms().flashTrigger(), 1000);
        QCOMPARE(panel->color(), AlarmPanel::yellow);
        emit test::timersOf(main).allTriggers(main.alarms().flashTrigger(), 1000);
        QCOMPARE(panel->color(), AlarmPanel::lime);

        // Raises an alarm directly with an empty first and second part and only a caption, so no
        // task or clock is involved.
        main.alarms().raiseAlarm({{}, {}, QStringLiteral("Alarm \"x\" at 9:00 AM ... click panel to clear")});
        // The panel fills the window from the row just under the menu bar down to the bottom-right
        // corner, and still does after a resize.
        QCOMPARE(panel->geometry().top(), main.menuBar()->geometry().bottom() + 1);
        QCOMPARE(panel->geometry().bottomRight(), main.rect().bottomRight());
        main.resize(main.width() + 40, main.height() + 30);
        QCOMPARE(panel->geometry().bottomRight(), main.rect().bottomRight());

        QTest::mouseClick(panel, Qt::LeftButton);
        QVERIFY(panel->isHidden());
        QVERIFY(!main.alarms().isAlarmShowing());
        // Clearing the last alarm also disables the flash trigger.
        QVERIFY(!test::timersOf(main).isEnabled(main.alarms().flashTrigger()));
    }

    // The keys that answer the panel: Return, Enter, Space and Escape clear it.
    void keysClearThePanel_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void keysClearThePanel() {
        QFETCH(int, key);
        Running run(QTime(9, 0));
        MainWindow &main = run.main;
        // The window is shown and made active so the raised panel can take the real keyboard focus
        // that the key click goes to.
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        run.at(QTime(14, 30));
        QCOMPARE(QApplication::focusWidget(), main.alarms().panel());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(main.alarms().panel()->isHidden());
        QVERIFY(!main.alarms().isAlarmShowing());
        QCOMPARE(run.sound.calls.last(), QStringLiteral("stop"));
        // Unlike a snooze, clearing by key leaves nothing pending.
        QVERIFY(main.alarms().monitor().pending().isEmpty());
    }

    // While the panel shows, the keyboard cannot reach what it covers: Tab stays, a control that takes
    // the focus gives it back, typing changes no task, the arrows move no day, and "1" snoozes.
    void panelKeepsTheKeyboard() {
        Running run(QTime(9, 0));
        MainWindow &main = run.main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        putTasks(main, {{"2:30 PM", "Team meeting", "Yes"}});
        // Focus is put in the notes editor first, so the test shows the alarm taking it away.
        main.findChild<QPlainTextEdit *>("notesMemo")->setFocus();
        run.at(QTime(14, 30));
        AlarmPanel *panel = main.alarms().panel();
        QCOMPARE(QApplication::focusWidget(), panel);
        // The saved grid's bytes are kept, so that after savePending the file can be shown
        // unchanged by the typing.
        const QByteArray stored = test::readFile(besideProgram("grid.grd"));
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), panel);
        }
        // Trying to move focus to the notes editor while the panel shows leaves the focus on the
        // panel.
        main.findChild<QPlainTextEdit *>("notesMemo")->setFocus();
        QCOMPARE(QApplication::focusWidget(), panel);
        const QDate day = main.calendarPane().currentCalendar()->date();
        QTest::keyClicks(QApplication::focusWidget(), "ab");
        // Delete and the arrow keys must neither edit a task nor change the calendar's day, which
        // is checked just below.
        for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up})
            QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY(panel->isVisible());
        QCOMPARE(main.calendarPane().currentCalendar()->date(), day);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        QVERIFY(panel->isHidden());
        QCOMPARE(main.alarms().monitor().pending().size(), 1);
        // Key 1 still snoozes from the held focus, and the one pending entry is marked snoozed.
        QVERIFY(main.alarms().monitor().pending().first().snoozed);
        main.savePending();
        QCOMPARE(test::readFile(besideProgram("grid.grd")), stored);
        QCOMPARE(main.store().gridStore().cell(StoreWhat, 1), QStringLiteral("Team meeting"));
    }

    // Assistive technology hears the panel as an alert that reads its caption.
    void panelIsAnAlert() {
        Running run(QTime(9, 0));
        MainWindow &main = run.main;
        putTasks(main, {{"2:30 PM", "Dentist", "Yes"}});
        run.at(QTime(14, 30));
        // Reads the panel through Qt's accessibility interface, whose description is the same text
        // as the snooze hint.
        QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(main.alarms().panel());
        QVERIFY(panel);
        QCOMPARE(panel->role(), QAccessible::AlertMessage);
        QCOMPARE(panel->text(QAccessible::Name),
                 QStringLiteral("Alarm \"Dentist\" at 2:30 PM ... click panel to clear"));
        QCOMPARE(panel->text(QAccessible::Description), main.alarms().panel()->snoozeHint()->text());
    }

    void toggleAlarmSurvivesADayChange() {
        test::Sandbox sandbox;
        setNow(QDateTime(today, QTime(9, 0)));
        Program program;
        MainWindow &main = program.main();
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The action is enabled even when the day list has no tasks, and triggering it then
        // changes nothing.
        QVERIFY(main.findChild<QAction *>("toggleAlarmAction")->isEnabled());

        // An empty day list: nothing happens.
        main.findChild<QAction *>("toggleAlarmAction")->trigger();
        // Only the title row is left, so no task was added.
        QCOMPARE(main.store().gridStore().rowCount(), 1);

        putTasks(main, {{"2:30 PM", "Dentist", "No"}});
        main.dayList()->setRow(1);
        main.findChild<QAction *>("toggleAlarmAction")->trigger();
        // Column 4 of the day list holds the alarm flag, which flips from "No" to "Yes" for the
        // current row.
        QCOMPARE(main.dayList()->table().cell(4, 1), QStringLiteral("Yes"));
        // Going to tomorrow and back reloads the day from the store, which proves the flag reached
        // the store and the saved grid file.
        main.calendarPane().showDay(today.addDays(1));
        main.calendarPane().showDay(today);
        QCOMPARE(main.dayList()->table().cell(4, 1), QStringLiteral("Yes"));
        QCOMPARE(main.store().gridStore().cell(StoreAlarm, 1), QStringLiteral("Yes"));
        QVERIFY(test::readFile(sandbox.path("grid.grd")).contains("Yes"));

        // The row is set again after the reload, and a second toggle turns the flag back to "No".
        main.dayList()->setRow(1);
        main.findChild<QAction *>("toggleAlarmAction")->trigger();
        QCOMPARE(main.store().gridStore().cell(StoreAlarm, 1), QStringLiteral("No"));
    }

    // Offscreen there is never a tray: Hide minimises, and the task files are written as they stand.
    void hideWithoutTrayMinimisesAndSaves() {
        test::Sandbox sandbox;
        Program program;
        MainWindow &main = program.main();
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        putTasks(main, {{"2:30 PM", "Dentist", "No"}});
        // Also edits the non-day list, so that both task files can be checked after Hide.
        main.nondayList()->table().setCell(1, 1, QStringLiteral("Call home"));
        QVERIFY(main.findChild<QAction *>("hideAction")->isEnabled());
        QVERIFY(main.findChild<QAction *>("hideCalendarAction")->isEnabled());

        main.findChild<QAction *>("hideAction")->trigger();
        QVERIFY(main.isMinimized());
        QVERIFY(test::readFile(sandbox.path("grid.grd")).contains("Dentist"));
        QVERIFY(test::readFile(sandbox.path("gridNon.grd")).contains("Call home"));

        main.alarms().tray()->showApplication();
        QVERIFY(!main.isMinimized());
        QVERIFY(main.isVisible());
        // The grid file is removed so that the file existing afterwards can only come from Hide
        // Calendar writing it again.
        QFile::remove(sandbox.path("grid.grd"));
        main.findChild<QAction *>("hideCalendarAction")->trigger();
        QVERIFY(main.isMinimized());
        QVERIFY(QFile::exists(sandbox.path("grid.grd")));
    }

    void autoStartWithoutTrayStartsMinimised() {
        test::Sandbox sandbox;
        test::writeFile(sandbox.settingsFile(), "[Options]\nAutoStart=1\n");
        Program program;
        program.start();
        QVERIFY(program.main().isMinimized());
    }

    void trayMenuCloseSavesAndEnds() {
        test::Sandbox sandbox;
        // Records any prompt, so the test can show that closing from the tray shows none.
        test::FakePrompter prompts;
        Program program;
        MainWindow &main = program.main();
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        putTasks(main, {{"2:30 PM", "Dentist", "No"}});
        main.alarms().tray()->closeAction()->trigger();
        // After Close the alarm monitor still reports an alarm showing, and both task files and
        // the settings file have been written.
        QVERIFY(main.alarms().isAlarmShowing());
        QVERIFY(test::readFile(sandbox.path("grid.grd")).contains("Dentist"));
        QVERIFY(QFile::exists(sandbox.path("gridNon.grd")));
        QVERIFY(QFile::exists(sandbox.settingsFile()));
        QVERIFY(prompts.messages.isEmpty()); // not the closing steps: no update reminder
    }
};

// Creates the application object and runs every private slot of TestAlarms as a test.
QTEST_MAIN(TestAlarms)
#include "tst_alarms.moc"
