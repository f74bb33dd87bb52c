// corvane --sync and the account options, run as the program itself against a real CalDAV server.

#include "../interchange/berlinclock.h"
#include "calendarserver.h"
#include "syncpeers.h"

#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/taskstore.h"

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

private:
    QString program() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/../corvane"); }
    Run run(const QStringList &arguments, const QByteArray &input = QByteArray());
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

Run SyncCommandTest::run(const QStringList &arguments, const QByteArray &input) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home->filePath(QStringLiteral("config")));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    process.setProcessEnvironment(environment);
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

QTEST_MAIN(SyncCommandTest)
#include "tst_synccommand.moc"
