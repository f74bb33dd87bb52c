/*
 * Starts a private D-Bus session daemon, a virtual X server and the dunst notification server as
 * child processes, and points this test process's session bus at that daemon. Each data row then
 * makes a task's alarm fall due, picks one action from the notification's context menu through
 * dunstctl, and checks the alarm's state, the panel and the body the server received. Every child
 * is kept in one list and stopped in cleanupTestCase. The environment member carries DISPLAY and
 * the bus address to every child started after they are set.
 */
#include "alarms/alarmmonitor.h"
#include "alarms/alarmpanel.h"
#include "alarms/desktopnotifier.h"
#include "app/alarmcontroller.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "app/tray.h"
#include "settings/optionsdialog.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "testsupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

// The alarm's desktop notification through a real notification server (dunst) on a private session bus,
// with its own X server: the notification's actions act as the panel's do.
class TestDesktopNotifier : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void actionOfTheNotification_data();
    void actionOfTheNotification();

private:
    // Runs dunstctl with the private bus.
    bool dunstctl(const QStringList &arguments);
    // Starts a child, parented to the test object, with the environment as it is now. It does not
    // wait for the start. The child is put at the front of the list, so cleanup stops the newest
    // children first, for example dunstctl and the monitor before dunst, and dunst before Xvfb and
    // the bus.
    QProcess *start(const QString &program, const QStringList &arguments);

    // Holds the menu script, dunst's config and the file naming the wanted action.
    QTemporaryDir dir;
    // Copied from the system environment; dbus-daemon and Xvfb get it unchanged, and dunst and
    // every later child also get DISPLAY and the bus address.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QList<QProcess *> processes;
};

QProcess *TestDesktopNotifier::start(const QString &program, const QStringList &arguments) {
    auto *process = new QProcess(this);
    process->setProcessEnvironment(environment);
    process->start(program, arguments);
    processes.prepend(process);
    return process;
}

void TestDesktopNotifier::initTestCase() {
    test::pinFormats("en_US");
    for (const char *program : {"dbus-daemon", "dbus-monitor", "Xvfb", "dunst", "dunstctl"}) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            QSKIP(qPrintable(QString("%1 is not installed (scripts/deps.sh installs it)").arg(program)));
    }
    // With --print-address=1 the daemon writes its address as a line on stdout, which readLine
    // takes once output is ready.
    QProcess *bus = start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!bus->waitForReadyRead(10'000))
        QSKIP("the private session bus (dbus-daemon) did not start");
    const QByteArray address = bus->readLine().trimmed();
    // With -displayfd 1, Xvfb chooses a free display number and writes it on stdout; a line "1"
    // becomes DISPLAY ":1".
    QProcess *x = start("Xvfb", {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
    if (!x->waitForReadyRead(10'000))
        QSKIP("the X server for the notification server (Xvfb) did not start");
    environment.insert("DISPLAY", ":" + QString::fromLatin1(x->readLine().trimmed()));
    environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(address));
    // The program talks to the private bus; it is looked up at the first use, below.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    // dunst's context menu asks a menu program for the action; this one answers what the test wants.
    test::writeFile(dir.filePath("pick"),
                    "#!/bin/sh\ngrep -m1 -F \"$(cat '" + dir.filePath("wanted").toUtf8() + "')\"\n");
    // The script is made executable so dunst can run it as its menu program. It prints the first
    // menu line containing the wanted file's text.
    QFile::setPermissions(dir.filePath("pick"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    test::writeFile(dir.filePath("dunstrc"), "[global]\ndmenu = " + dir.filePath("pick").toUtf8() + "\n");
    QProcess *dunst = start("dunst", {"-config", dir.filePath("dunstrc")});
    QDBusConnection session = QDBusConnection::sessionBus();
    QVERIFY2(session.isConnected(), qPrintable(session.lastError().message()));
    const QString service = QStringLiteral("org.freedesktop.Notifications");
    // Polls up to 100 times, 100 ms apart, about ten seconds in all, for dunst to own the
    // notifications name on the bus.
    for (int i = 0; i < 100 && !session.interface()->isServiceRegistered(service); ++i)
        QTest::qWait(100);
    if (!session.interface()->isServiceRegistered(service))
        QSKIP(qPrintable("the notification server dunst did not start: " +
                         QString::fromLocal8Bit(dunst->readAllStandardError())));
}

void TestDesktopNotifier::cleanupTestCase() {
    // This covers every dunstctl run and the monitor too; a child still running after 3 s of
    // terminate is killed.
    for (QProcess *process : std::as_const(processes)) {
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
    }
    setNow(QDateTime());
}

// True only if dunstctl ends within 10 s with exit code 0; a timeout counts as failure.
bool TestDesktopNotifier::dunstctl(const QStringList &arguments) {
    QProcess *process = start("dunstctl", arguments);
    return process->waitForFinished(10'000) && process->exitCode() == 0;
}

// action is text the menu script looks for; waiting is how many alarms remain pending afterwards:
// one after a snooze, none after a dismiss.
void TestDesktopNotifier::actionOfTheNotification_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("waiting");
    QTest::newRow("snooze") << "Snooze 5 minutes" << 1;
    QTest::newRow("dismiss") << "Dismiss" << 0;
}

void TestDesktopNotifier::actionOfTheNotification() {
    QFETCH(QString, action);
    QFETCH(int, waiting);
    test::Sandbox sandbox;
    test::FakeAlarmSound sound;
    const QDate today(2024, 3, 15);
    setNow(QDateTime(today, QTime(14, 29, 30)));
    Program program;
    MainWindow &main = program.main();
    program.start();
    main.store().gridStore().setRowCount(2);
    main.store().gridStore().setRowCells(
        1, {storeKey(dayNumber(today), 101), "2:30 PM", "Work", "<b>Dentist</b> & Co", "No", "Yes"});
    main.store().SortGridStore(); // as rows put straight into the store: identities given, the file saved
    main.alarms().tray()->hideApplication(); // no tray here: the window is minimised
    // The match rule limits the monitor to Notify calls, which it prints on stdout.
    QProcess *monitor = start("dbus-monitor", {"interface='org.freedesktop.Notifications',member='Notify'"});
    QVERIFY(monitor->waitForReadyRead(10'000)); // it says when it listens

    // The alarm is at 2:30 PM, so moving the clock from 14:29:30 to 14:30:01 makes it due.
    setNow(QDateTime(today, QTime(14, 30, 1)));
    main.alarms().checkAlarms();
    QVERIFY(main.alarms().isAlarmShowing());
    QTRY_COMPARE_WITH_TIMEOUT(main.alarms().notifier()->shown(), true, 5000);
    // Written before the menu opens, because the script reads this file only when dunst runs it.
    test::writeFile(dir.filePath("wanted"), action.toUtf8());
    QVERIFY(dunstctl({"context"}));
    QTRY_VERIFY_WITH_TIMEOUT(!main.alarms().isAlarmShowing(), 5000);
    QVERIFY(main.alarms().panel()->isHidden());
    QCOMPARE(sound.calls.last(), QStringLiteral("stop"));
    QCOMPARE(main.alarms().monitor().pending().size(), waiting);
    if (waiting) {
        // A 5-minute snooze counts from the snooze's own time: 14:30:01 plus 5 minutes gives
        // 14:35:01, not 2:35 PM.
        QCOMPARE(main.alarms().monitor().pending().first().ringAt, QDateTime(today, QTime(14, 35, 1)));
        setNow(QDateTime(today, QTime(14, 35, 2)));
        main.alarms().checkAlarms();
        QVERIFY(main.alarms().panel()->isVisible());
        QCOMPARE(main.alarms().panel()->text(),
                 QStringLiteral("Alarm \"<b>Dentist</b> & Co\" at 2:30 PM ... click panel to clear"));
    }
    // The server got the task's text and time, escaped (dunst reads the body as markup), and no advice
    // to click a panel it does not have.
    QVERIFY2(monitor->readAllStandardOutput().contains(
                 "string \"Alarm &quot;&lt;b&gt;Dentist&lt;/b&gt; &amp; Co&quot; at 2:30 PM\""),
             "the notification's body as sent");
}

QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
