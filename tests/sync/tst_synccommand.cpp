// corvane --sync and the account options, run as the program itself against a real CalDAV server.

#include "../interchange/berlinclock.h"
#include "calendarserver.h"
#include "hostileserver.h"
#include "syncpeers.h"

#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/taskstore.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class SyncCommandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { m_server.reset(); }

    void setUpThenSync();
    void failuresExitWithTheReason_data();
    void failuresExitWithTheReason();
    void aRunningCopySyncsWithItsOwnPassword();
    void aPasswordInTheAddressIsNeverKept();
    void theCalendarCanBeChosen_data();
    void theCalendarCanBeChosen();
    void aSecondSyncOfTheFolderGetsTheFirstOnesResult();

private:
    QString program() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/../corvane"); }
    QProcessEnvironment environment() const;
    Run run(const QStringList &arguments, const QByteArray &input = QByteArray());
    // Makes a calendar on the server as another client would, with that display name (none when empty).
    void writeTasks(const QList<QStringList> &rows);

    std::unique_ptr<CalendarServer> m_server;
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_folder;
};

void SyncCommandTest::initTestCase() {
    setUpBerlinClock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
}

void SyncCommandTest::init() {
    m_server = std::make_unique<CalendarServer>(QStringLiteral("anna"), QStringLiteral("s3cret"));
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    m_home = std::make_unique<QTemporaryDir>();
    m_folder = m_home->filePath(QStringLiteral("tâches"));
}

QProcessEnvironment SyncCommandTest::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

Run SyncCommandTest::run(const QStringList &arguments, const QByteArray &input) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(program(), QStringList{"--data-dir", m_folder} + arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120'000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

void SyncCommandTest::writeTasks(const QList<QStringList> &rows) {
    QVERIFY(QDir().mkpath(m_folder));
    TaskStore store;
    store.setSaveReport({[](const QString &) { return true; }, {}}); // written below, in the folder
    store.insertTasks(rows);
    QVERIFY(store.gridStore().save(QDir(m_folder).filePath("grid.grd")));
}

void SyncCommandTest::setUpThenSync() {
    writeTasks(
        {{storeKey(dayNumber(QDate(2026, 12, 14)), 100), "9:00 AM", "Work", "Call the bank", "No", "No", ""},
         {storeKey(dayNumber(QDate(2026, 12, 15)), 100), "8:00 AM", "Home", "Dîner chez Zoë", "No", "Yes",
          ""}});
    const Run setUp = run({"--caldav-url", m_server->url().toString(), "--caldav-user", "anna"});
    QCOMPARE(setUp.exitCode, 0);
    QVERIFY2(setUp.out.startsWith("Sync set up for the tasks in "), qPrintable(setUp.out));

    const Run first = run({"--sync", "--password-stdin"}, "s3cret\n");
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    QVERIFY2(first.out.contains(": 0 changes received, 2 sent."), qPrintable(first.out));
    QVERIFY(first.out.contains("/anna/corvane/"));
    // The account is kept in the settings without the password; the state beside the task files.
    const QByteArray settings = readFile(m_home->filePath("config/Halvering Corporation/Task.conf"));
    QVERIFY(settings.contains("Calendar=" + m_server->url().toString().toUtf8() + "anna/corvane/"));
    QVERIFY(!settings.contains("s3cret"));
    QVERIFY(QFile::exists(QDir(m_folder).filePath("sync.state")));

    // Another client's task comes into the folder's files.
    CorvanePeer other(m_server->url(), "anna", "s3cret");
    QVERIFY(other.sync().ok);
    other.add(dayNumber(QDate(2026, 12, 20)), "10:00 AM", "Work", "Inventory");
    QVERIFY(other.sync().ok);
    const Run second = run({"--sync", "--password-stdin"}, "s3cret\n");
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    QVERIFY2(second.out.contains(": 1 changes received, 0 sent."), qPrintable(second.out));
    TaskTable stored(6);
    QVERIFY(stored.load(QDir(m_folder).filePath("grid.grd")));
    QVERIFY(QString::fromUtf8(stored.toGridBytes()).contains("Inventory"));
}

void SyncCommandTest::failuresExitWithTheReason_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no account") << "no account"
                                << "corvane: no CalDAV account is set up for the tasks in ";
    QTest::newRow("only another folder's account")
        << "other folder"
        << "corvane: no CalDAV account is set up for the tasks in ";
    QTest::newRow("wrong password") << "wrong password"
                                    << "corvane: sync failed: The server refused the user name or password.";
    QTest::newRow("no keyring") << "no keyring"
                                << "corvane: sync failed: The keyring ";
    QTest::newRow("server down") << "server down"
                                 << "corvane: sync failed: The server 127.0.0.1 does not answer";
    QTest::newRow("damaged task file") << "damaged"
                                       << "corvane: File contains no data or corrupt file ";
}

void SyncCommandTest::failuresExitWithTheReason() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    writeTasks({{storeKey(dayNumber(QDate(2026, 12, 14)), 100), "9:00 AM", "Work", "Call the bank", "No",
                 "No", ""}});
    if (fault != "no account")
        QCOMPARE(run({"--caldav-url", m_server->url().toString(), "--caldav-user", "anna"}).exitCode, 0);
    if (fault == "server down")
        m_server->stop();
    if (fault == "other folder") {
        m_folder = m_home->filePath(QStringLiteral("other tasks"));
        writeTasks({{storeKey(dayNumber(QDate(2026, 12, 15)), 100), "", "Home", "Water the plants", "No",
                     "No", ""}});
    }
    if (fault == "damaged")
        writeFile(QDir(m_folder).filePath("grid.grd"), QByteArray("\x01\x02 not a grid file"));
    const Run failed = fault == "no keyring" ? run({"--sync"})
                                             : run({"--sync", "--password-stdin"},
                                                   fault == "wrong password" ? "guess\n" : "s3cret\n");
    QCOMPARE(failed.exitCode, 1);
    QVERIFY2(failed.err.startsWith(reason), qPrintable(failed.err));
    if (fault == "server down")
        QVERIFY2(failed.err.contains("1 changes wait for the next sync."), qPrintable(failed.err));
}

void SyncCommandTest::aRunningCopySyncsWithItsOwnPassword() {
    writeTasks({{storeKey(dayNumber(QDate(2026, 12, 14)), 100), "9:00 AM", "Work", "Call the bank", "No",
                 "No", ""}});
    QCOMPARE(run({"--caldav-url", m_server->url().toString(), "--caldav-user", "anna"}).exitCode, 0);
    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
    window.setProcessEnvironment(environment);
    window.setProcessChannelMode(QProcess::ForwardedChannels);
    window.start(program(), {"--data-dir", m_folder, "-platform", "offscreen"});
    QVERIFY(window.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(m_folder).filePath("corvane.lock")), 20'000);
    QTest::qWait(1500);
    QVERIFY2(window.state() == QProcess::Running,
             qPrintable(QStringLiteral("the window ended at start: exit %1, %2")
                            .arg(window.exitCode())
                            .arg(window.exitStatus() == QProcess::CrashExit ? "killed" : "by itself")));

    // The password stays with this command: the running copy syncs with the one it holds, and without a
    // keyring (as here) it holds none.
    const Run asked = run({"--sync", "--password-stdin"}, "s3cret\n");
    QVERIFY2(asked.exitCode == 1, qPrintable(asked.out));
    QVERIFY2(asked.err.startsWith("corvane: sync failed: The keyring ") &&
                 asked.err.contains("the one given with --password-stdin is not passed on to it."),
             qPrintable(asked.err + QStringLiteral("(the window is %1)")
                                        .arg(window.state() == QProcess::Running ? "running" : "gone")));
    CorvanePeer other(m_server->url(), "anna", "s3cret");
    QVERIFY(other.sync().ok);
    QCOMPARE(other.tasks().size(), 0);

    window.terminate();
    QVERIFY(window.waitForFinished(20'000));
}

void SyncCommandTest::aPasswordInTheAddressIsNeverKept() {
    writeTasks({{storeKey(dayNumber(QDate(2026, 12, 14)), 100), "9:00 AM", "Work", "Call the bank", "No",
                 "No", ""}});
    QUrl withPassword = m_server->url();
    withPassword.setUserName("anna");
    withPassword.setPassword("s3cret");
    const Run refused = run({"--caldav-url", withPassword.toString(), "--sync"});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.startsWith("corvane: the address given with --caldav-url holds a password"),
             qPrintable(refused.err));
    const QString settingsFile = m_home->filePath("config/Halvering Corporation/Task.conf");
    QVERIFY(!(refused.out + refused.err).contains("s3cret"));
    QVERIFY(!readFile(settingsFile).contains("s3cret"));

    // A user name in the address is the account's user; the address is kept without it.
    QUrl withUser = m_server->url();
    withUser.setUserName("anna");
    const Run synced = run({"--caldav-url", withUser.toString(), "--sync", "--password-stdin"}, "s3cret\n");
    QVERIFY2(synced.exitCode == 0, qPrintable(synced.err));
    QVERIFY(!(synced.out + synced.err).contains("anna@"));
    const QByteArray settings = readFile(settingsFile);
    QVERIFY(settings.contains("User=anna"));
    QVERIFY(!settings.contains("anna@") && !settings.contains("s3cret"));
    QVERIFY(!readFile(QDir(m_folder).filePath("sync.state")).contains("anna@"));
}

void SyncCommandTest::theCalendarCanBeChosen_data() {
    QTest::addColumn<QString>("existing");     // a calendar on the server before the first sync
    QTest::addColumn<QString>("existingName"); // its display name
    QTest::addColumn<QString>("address");      // --caldav-url, after the server's address
    QTest::addColumn<QString>("name");         // --caldav-calendar
    QTest::addColumn<QString>("used");
    QTest::newRow("a calendar's own address") << "/anna/personal/"
                                              << "Personal"
                                              << "anna/personal/"
                                              << ""
                                              << "/anna/personal/";
    // A whole-calendar upload drops the display name; the calendar is used, not made again (409).
    QTest::newRow("where Corvane makes it, without its name") << "/anna/corvane/"
                                                              << ""
                                                              << ""
                                                              << ""
                                                              << "/anna/corvane/";
    QTest::newRow("by name, found") << "/anna/shared/"
                                    << "Famille"
                                    << ""
                                    << "Famille"
                                    << "/anna/shared/";
    QTest::newRow("by name, made") << "/anna/personal/"
                                   << "Personal"
                                   << ""
                                   << "Famille"
                                   << "/anna/famille/";
}

void SyncCommandTest::theCalendarCanBeChosen() {
    QFETCH(QString, existing);
    QFETCH(QString, existingName);
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, used);
    writeTasks({{storeKey(dayNumber(QDate(2026, 12, 14)), 100), "9:00 AM", "Work", "Call the bank", "No",
                 "No", ""}});
    QVERIFY(m_server->makeCalendar(existing, existingName, "anna", "s3cret"));
    QStringList options = {"--caldav-url", m_server->url().toString() + address, "--caldav-user", "anna"};
    if (!name.isEmpty())
        options << "--caldav-calendar" << name;
    QCOMPARE(run(options).exitCode, 0);
    const Run synced = run({"--sync", "--password-stdin"}, "s3cret\n");
    QVERIFY2(synced.exitCode == 0, qPrintable(synced.err));
    QVERIFY2(synced.out.startsWith("Synced with " + m_server->url().toString().chopped(1) + used + ":"),
             qPrintable(synced.out));
    QVERIFY2(synced.out.contains("1 sent"), qPrintable(synced.out));
}

void SyncCommandTest::aSecondSyncOfTheFolderGetsTheFirstOnesResult() {
    // A server that answers each request only after 4 seconds, with 503.
    HostileServer slow(QStringLiteral("stall"), {"--delay", "4"});
    QVERIFY2(slow.start(), qPrintable(slow.error()));
    writeTasks({{storeKey(dayNumber(QDate(2026, 12, 14)), 100), "9:00 AM", "Work", "Call the bank", "No",
                 "No", ""}});
    QCOMPARE(run({"--caldav-url", slow.url().toString(), "--caldav-user", "anna"}).exitCode, 0);
    QProcess first;
    first.setProcessEnvironment(environment());
    first.start(program(), {"--data-dir", m_folder, "--sync", "--password-stdin"});
    first.write("s3cret\n");
    first.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(m_folder).filePath("corvane.lock")), 20'000);

    QElapsedTimer clock;
    clock.start();
    const Run second = run({"--sync", "--password-stdin"}, "s3cret\n");
    QVERIFY(first.waitForFinished(60'000));
    const QString firstErr = QString::fromLocal8Bit(first.readAllStandardError());
    QCOMPARE(first.exitCode(), 1);
    QVERIFY2(firstErr.startsWith("corvane: sync failed: No CalDAV calendars were found at"),
             qPrintable(firstErr));
    QVERIFY2(!firstErr.contains("QIODevice"), qPrintable(firstErr));
    // The second waited for the first and tells its result, without a sync of its own.
    QCOMPARE(second.exitCode, 1);
    const QString failure =
        "corvane: sync failed: No CalDAV calendars were found at " + slow.url().toString();
    QVERIFY2(second.err.startsWith(failure), qPrintable(firstErr + u'|' + second.err));
    QVERIFY2(clock.elapsed() < 30'000, qPrintable(QString::number(clock.elapsed())));
    // The address and its /.well-known/caldav, once.
    QCOMPARE(slow.requests().size(), 2);
}

QTEST_MAIN(SyncCommandTest)
#include "tst_synccommand.moc"
