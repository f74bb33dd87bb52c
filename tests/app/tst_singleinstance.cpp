#include "app/singleinstance.h"
#include "app/usersocket.h"
#include "store/programfolder.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include <unistd.h>

using namespace corvane;

namespace {

// The socket of the copy listening in the folder (one data folder at a time in these tests).
QString socketIn(const QString &folder) {
    const QStringList sockets = QDir(folder).entryList({QStringLiteral("corvane-*")}, QDir::System);
    return sockets.size() == 1 ? QDir(folder).filePath(sockets.first()) : QString();
}

// What comes back for a request written to the socket: the answer, or nothing when the connection was
// closed without one.
QByteArray answerTo(const QString &socketName, const QByteArray &request) {
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!QTest::qWaitFor([&] { return socket.state() == QLocalSocket::ConnectedState; }, 5000))
        return "(no connection)";
    socket.write(request);
    (void)QTest::qWaitFor(
        [&] { return socket.canReadLine() || socket.state() != QLocalSocket::ConnectedState; }, 10'000);
    return socket.readAll();
}

// A python program run as the user nobody; what it prints is its answer.
QProcess *startAsNobody(QObject *parent, const QString &script, const QStringList &arguments) {
    auto *process = new QProcess(parent);
    process->start(
        QStringLiteral("setpriv"),
        QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "/usr/bin/python3", "-c", script} +
            arguments);
    return process;
}

// Listens at the path, and prints in hexadecimal whatever a client sends, answering as a running copy
// would.
const QString listener = QStringLiteral(R"(
import os, socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
os.chmod(sys.argv[1], 0o777)
server.listen(1)
print("listening", flush=True)
server.settimeout(15)
received = b""
try:
    client, _ = server.accept()
    print("accepted", flush=True)
    client.settimeout(3)
    while True:
        chunk = client.recv(4096)
        if not chunk:
            break
        received += chunk
        client.sendall(b"synced\n")
except (socket.timeout, OSError):
    pass
print("received:" + received.hex(), flush=True)
)");

// Connects to the path and asks the copy there to show itself; prints what came back.
const QString asker = QStringLiteral(R"(
import socket, sys
client = socket.socket(socket.AF_UNIX)
client.settimeout(5)
client.connect(sys.argv[1])
print("connected", flush=True)
client.sendall(b"show\n")
try:
    print("answer:" + client.recv(100).decode(), flush=True)
except (socket.timeout, OSError):
    print("answer:", flush=True)
)");

// Sets environment variables for one test and puts them back afterwards.
class Environment {
public:
    ~Environment() {
        for (const auto &[name, value] : m_saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    void set(const char *name, const QString &value) {
        save(name);
        value.isNull() ? qunsetenv(name) : qputenv(name, value.toLocal8Bit());
    }

private:
    void save(const char *name) {
        if (std::none_of(m_saved.begin(), m_saved.end(),
                         [name](const auto &kept) { return kept.first == name; }))
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

// A machine shared with the user nobody: a sticky folder open to all in place of /tmp, and a home of the
// user's own; without XDG_RUNTIME_DIR, as under cron.
struct SharedMachine {
    SharedMachine() {
        QFile::setPermissions(scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ExeOther);
        QDir().mkpath(shared);
        QDir().mkpath(home);
        ::chmod(QFile::encodeName(shared).constData(), 01777);
        environment.set("TMPDIR", shared);
        environment.set("HOME", home);
        environment.set("XDG_RUNTIME_DIR", QString());
    }
    QTemporaryDir scratch;
    QString shared = scratch.filePath(QStringLiteral("tmp"));
    QString home = scratch.filePath(QStringLiteral("home"));
    Environment environment;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondCopyAsksTheFirstToShow_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("same path") << false;
        // The same folder reached through a symbolic link (a synced folder, say) finds the same copy.
        QTest::newRow("through a symbolic link") << true;
    }
    void secondCopyAsksTheFirstToShow() {
        QFETCH(bool, throughLink);
        test::Sandbox sandbox;
        const QString folder = sandbox.path(QStringLiteral("tasks"));
        QVERIFY(QDir().mkpath(folder));
        QString secondFolder = folder;
        if (throughLink) {
            secondFolder = sandbox.path(QStringLiteral("link"));
            QVERIFY(QFile::link(folder, secondFolder));
        }
        SingleInstance first(folder);
        QVERIFY(first.claim());
        QVERIFY(QFile::exists(folder + QStringLiteral("/corvane.lock")));
        QSignalSpy shown(&first, &SingleInstance::showRequested);

        // The second copy waits for the answer, which comes from this thread's event loop.
        bool claimed = true;
        bool answered = false;
        const std::unique_ptr<QThread> secondCopy(QThread::create([&] {
            SingleInstance second(secondFolder);
            claimed = second.claim();
            answered = second.runningCopyAnswered();
        }));
        secondCopy->start();
        QTRY_VERIFY_WITH_TIMEOUT(secondCopy->isFinished(), 15'000);
        QVERIFY(!claimed);
        QCOMPARE(shown.count(), 1);
        QVERIFY(answered);
    }

    // The socket lives in the user's private runtime folder, not in the shared /tmp where another user
    // could take its name first.
    void socketLivesInTheRuntimeFolder() {
        test::Sandbox sandbox;
        const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
        QVERIFY(runtime.exists());
        const QStringList sockets{QStringLiteral("corvane-*")};
        QVERIFY(runtime.entryList(sockets, QDir::System).isEmpty());
        {
            SingleInstance copy(sandbox.dir.path());
            QVERIFY(copy.claim());
            QCOMPARE(runtime.entryList(sockets, QDir::System).size(), 1);
        }
        QVERIFY(runtime.entryList(sockets, QDir::System).isEmpty());
    }

    // Each connection brings one short request; anything else is closed unanswered, and a request far too
    // long is never read into memory whole.
    void requests_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("show") << QByteArray("show\n") << QByteArray("shown\n");
        QTest::newRow("sync") << QByteArray("sync\n") << QByteArray("synced\n");
        QTest::newRow("a password after sync, as earlier versions sent it")
            << QByteArray("sync c2VjcmV0\n") << QByteArray();
        QTest::newRow("unknown") << QByteArray("quit\n") << QByteArray();
        QTest::newRow("8 MB without a line end") << QByteArray(8 << 20, 'x') << QByteArray();
        QTest::newRow("add") << QByteArray("add Dentist tomorrow 3pm\n")
                             << QByteArray("added Dentist tomorrow 3pm\n");
        QTest::newRow("add, not UTF-8") << QByteArray("add Zahnarzt \xfc\n") << QByteArray();
        QTest::newRow("add, a control character") << QByteArray("add a\tb\n") << QByteArray();
        QTest::newRow("add, past the bound") << "add " + QByteArray(64 << 10, 'x') + '\n' << QByteArray();
    }
    void requests() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        test::Sandbox sandbox;
        SingleInstance copy(sandbox.dir.path());
        QVERIFY(copy.claim());
        int asked = 0;
        connect(&copy, &SingleInstance::showRequested, this, [&] { ++asked; });
        connect(&copy, &SingleInstance::syncRequested, this, [&](const SyncAnswer &done) {
            ++asked;
            done(QString());
        });
        connect(&copy, &SingleInstance::addRequested, this,
                [&](const QString &phrase, const AddAnswer &done) {
                    ++asked;
                    done({true, phrase});
                });
        const QString name = socketIn(qEnvironmentVariable("XDG_RUNTIME_DIR"));
        QVERIFY(!name.isEmpty());
        QCOMPARE(answerTo(name, request), answer);
        QCOMPARE(asked, answer.isEmpty() ? 0 : 1);
    }

    void privateFolder_data() {
        QTest::addColumn<int>("parentMode");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<bool>("isPrivate");
        QTest::newRow("the user's alone") << 0700 << 0700 << false << true;
        QTest::newRow("others may read it") << 0700 << 0755 << false << false;
        QTest::newRow("the group may enter it") << 0700 << 0710 << false << false;
        QTest::newRow("in a folder anyone may change") << 0777 << 0700 << false << false;
        QTest::newRow("in a sticky folder anyone may write, as /tmp") << 01777 << 0700 << false << true;
        QTest::newRow("another user's") << 0700 << 0700 << true << false;
    }
    void privateFolder() {
        QFETCH(int, parentMode);
        QFETCH(int, mode);
        QFETCH(bool, otherOwner);
        QFETCH(bool, isPrivate);
        if (otherOwner && ::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QTemporaryDir scratch;
        const QString parent = scratch.filePath(QStringLiteral("parent"));
        const QString folder = parent + QStringLiteral("/run");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(::chmod(QFile::encodeName(parent).constData(), mode_t(parentMode)), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
        if (otherOwner)
            QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        QString problem;
        QCOMPARE(isPrivateFolder(folder, &problem), isPrivate);
        QCOMPARE(problem.isEmpty(), isPrivate);
        // Reached through a link, it is the folder the link leads to that counts.
        QVERIFY(QFile::link(folder, scratch.filePath(QStringLiteral("link"))));
        QCOMPARE(isPrivateFolder(scratch.filePath(QStringLiteral("link"))), isPrivate);
    }

    // Without XDG_RUNTIME_DIR the socket goes to a private folder in the home, never to the shared /tmp.
    // A socket of another user put where the copy is looked for is not talked to: nothing reaches it.
    void anotherUsersSocketIsNotTalkedTo() {
        if (::geteuid() != 0)
            QSKIP("needs root, to run a second user with setpriv (CI runs as root)");
        test::Sandbox sandbox;
        SharedMachine machine;
        QString name;
        {
            SingleInstance copy(sandbox.dir.path());
            QVERIFY(copy.claim());
            const QStringList folders = privateSocketFolders();
            QCOMPARE(folders.size(), 1);
            QVERIFY2(folders.first().startsWith(machine.home), qPrintable(folders.first()));
            name = socketIn(folders.first());
            QVERIFY(!name.isEmpty());
        }
        const QStringList left =
            QDir(machine.shared)
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));

        QProcess *other = startAsNobody(this, listener, {machine.shared + QStringLiteral("/planted")});
        QTRY_VERIFY_WITH_TIMEOUT(other->canReadLine() || other->state() == QProcess::NotRunning, 10'000);
        QCOMPARE(other->readLine(), QByteArray("listening\n"));
        QCOMPARE(::rename(QFile::encodeName(machine.shared + QStringLiteral("/planted")).constData(),
                          QFile::encodeName(name).constData()),
                 0);
        SingleInstance cron(sandbox.dir.path());
        QCOMPARE(cron.askRunningCopyToSync(3000), std::nullopt);
        QVERIFY(other->waitForFinished(20'000));
        QCOMPARE(other->readAll(), QByteArray("accepted\nreceived:\n"));
    }

    // A process of another user that reaches the socket (its folder opened to all here) is not answered.
    void anotherUserIsNotAnswered() {
        if (::geteuid() != 0)
            QSKIP("needs root, to run a second user with setpriv (CI runs as root)");
        test::Sandbox sandbox;
        SharedMachine machine;
        SingleInstance copy(sandbox.dir.path());
        QVERIFY(copy.claim());
        QSignalSpy shown(&copy, &SingleInstance::showRequested);
        const QString folder = privateSocketFolders().value(0);
        const QString name = socketIn(folder);
        QVERIFY(!name.isEmpty());
        for (QString opened = folder; opened != machine.scratch.path(); opened = QFileInfo(opened).path())
            QCOMPARE(::chmod(QFile::encodeName(opened).constData(), 0711), 0);
        QCOMPARE(::chmod(QFile::encodeName(name).constData(), 0777), 0);

        QProcess *other = startAsNobody(this, asker, {name});
        QTRY_VERIFY_WITH_TIMEOUT(other->state() == QProcess::NotRunning, 15'000);
        const QByteArray said = other->readAllStandardOutput();
        QVERIFY2(said.startsWith("connected\n"), said + other->readAllStandardError());
        QCOMPARE(said, QByteArray("connected\nanswer:\n"));
        QCOMPARE(shown.count(), 0);
    }

    // A copy started by cron, without XDG_RUNTIME_DIR, reaches the copy running in the desktop session,
    // whose environment names a runtime folder of its own.
    void syncFromCronReachesTheRunningWindow() {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../corvane");
        if (!QFile::exists(program))
            QSKIP("the program is not built");
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("tasks"));
        const QString run = home.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(run));
        QVERIFY(QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner));
        QProcessEnvironment cron = QProcessEnvironment::systemEnvironment();
        cron.insert(QStringLiteral("HOME"), home.path());
        cron.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        cron.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        cron.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QProcessEnvironment desktop = cron;
        desktop.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        // The account's server does not answer, so the running copy's sync fails and says why.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(gone.serverPort());
        gone.close();
        QProcess setUp;
        setUp.setProcessEnvironment(cron);
        setUp.start(program, {"--data-dir", folder, "--caldav-url", url});
        QVERIFY(setUp.waitForFinished(60'000));
        QCOMPARE(setUp.exitCode(), 0);

        QProcess window;
        window.setProcessEnvironment(desktop);
        window.setProcessChannelMode(QProcess::ForwardedChannels);
        window.start(program, {"--data-dir", folder, "-platform", "offscreen"});
        QVERIFY(window.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(folder).filePath("corvane.lock")), 20'000);
        QTest::qWait(1500);
        QProcess sync;
        sync.setProcessEnvironment(cron);
        sync.start(program, {"--data-dir", folder, "--sync"});
        QVERIFY(sync.waitForFinished(120'000));
        const QString said = QString::fromLocal8Bit(sync.readAllStandardError());
        window.terminate();
        QVERIFY(window.waitForFinished(20'000));
        QVERIFY2(said.startsWith(QStringLiteral("corvane: sync failed: The server 127.0.0.1")),
                 qPrintable(said));
    }

    void otherFoldersRunSideBySide() {
        test::Sandbox one, two;
        SingleInstance first(one.dir.path());
        SingleInstance second(two.dir.path());
        QVERIFY(first.claim());
        QVERIFY(second.claim());
    }

    void lockOfAFinishedCopyIsTakenOver() {
        test::Sandbox sandbox;
        {
            SingleInstance earlier(sandbox.dir.path());
            QVERIFY(earlier.claim());
        }
        SingleInstance later(sandbox.dir.path());
        QVERIFY(later.claim());
    }

    // The data folder is replaced by another of the same name (a restore, a sync tool), which has no lock:
    // the lock is taken again there, so a copy started on the folder still finds this one.
    void aReplacedDataFolderIsLockedAgain() {
        test::Sandbox sandbox;
        const QString folder = sandbox.path(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(sandbox.path(QStringLiteral("restored"))));
        SingleInstance first(folder);
        QVERIFY(first.claim());
        QVERIFY(QDir().rename(folder, sandbox.path(QStringLiteral("moved-away"))));
        QVERIFY(QDir().rename(sandbox.path(QStringLiteral("restored")), folder));
        QTRY_VERIFY(QFileInfo::exists(joinPath(folder, QStringLiteral("corvane.lock"))));
        SingleInstance second(folder);
        QVERIFY(!second.claimBriefly());
    }

    void lockOfACopyThatDiedIsTakenOver() {
        test::Sandbox sandbox;
        // The lock file of a process that no longer runs: pid, application name, host name.
        test::writeFile(sandbox.path(QStringLiteral("corvane.lock")),
                        "999999\ncorvane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        SingleInstance copy(sandbox.dir.path());
        QVERIFY(copy.claim());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
