// The real program ended by a signal, as a logout, a shutdown or a closed terminal ends it: what was pending
// (the window layout, the task files) is saved and the program ends cleanly.

#include "testsupport.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/mount.h>

using namespace corvane;

class TestEndSignals : public QObject {
    Q_OBJECT

    QString program() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/../corvane"); }

    // Started and ready once its lock file names it.
    std::unique_ptr<QProcess> start(const QString &folder,
                                    QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(channels);
        process->start(program(), {QStringLiteral("--data-dir"), folder});
        const QByteArray pid = QByteArray::number(process->processId()) + '\n';
        if (!QTest::qWaitFor([&] { return test::readFile(folder + "/corvane.lock").startsWith(pid); },
                             30'000))
            qWarning("the program did not start");
        return process;
    }

private slots:
    void initTestCase() {
        if (!QFile::exists(program()))
            QSKIP("The program is not built beside the tests");
    }

    void signalSavesAndEndsCleanly_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalSavesAndEndsCleanly() {
        QFETCH(int, signal);
        test::Sandbox sandbox;
        const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Halvering Corporation/Task.conf";
        QFile::remove(settings);
        test::writeFile(sandbox.path("gridNon.grd"), "3,2\r\n0,1,Home\r\n1,1,Buy paint\r\n2,1,No\r\n");
        auto running = start(sandbox.dir.path());
        QCOMPARE(running->state(), QProcess::Running);
        ::kill(pid_t(running->processId()), signal);
        QVERIFY(running->waitForFinished(30'000));
        QCOMPARE(running->exitStatus(), QProcess::NormalExit);
        QCOMPARE(running->exitCode(), 0);
        // The layout went to the settings, the tasks to their files, with their identities.
        QVERIFY(QSettings(settings, QSettings::IniFormat).contains("ClientWidth"));
        const QByteArray nonday = test::readFile(sandbox.path("gridNon.grd"));
        QVERIFY(nonday.startsWith("4,2\r\n"));
        QVERIFY(nonday.contains("1,1,Buy paint\r\n"));
        QVERIFY(QFile::exists(sandbox.path("grid.grd")));
    }

    // A session ending waits for no click: with the disk full, the saves that fail are told on standard
    // error, and the program ends (a box it waited on kept it running for good). Needs root for a small
    // tmpfs of its own.
    void signalWithAFullDiskEndsAndTellsWhy() {
        QTemporaryDir disk;
        if (::mount("tmpfs", QFile::encodeName(disk.path()).constData(), "tmpfs", 0, "size=256k") != 0)
            QSKIP("A tmpfs of its own needs root");
        const auto unmount =
            qScopeGuard([&disk] { ::umount2(QFile::encodeName(disk.path()).constData(), MNT_DETACH); });
        test::writeFile(disk.filePath("gridNon.grd"), "3,2\r\n0,1,Home\r\n1,1,Buy paint\r\n2,1,No\r\n");
        auto running = start(disk.path(), QProcess::ForwardedOutputChannel);
        QCOMPARE(running->state(), QProcess::Running);
        // Fills the disk.
        QFile filler(disk.filePath("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
        ::kill(pid_t(running->processId()), SIGTERM);
        QVERIFY2(running->waitForFinished(30'000), "the program did not end");
        QCOMPARE(running->exitStatus(), QProcess::NormalExit);
        const QString told = QString::fromLocal8Bit(running->readAllStandardError());
        QVERIFY2(told.contains("Could not save") && told.contains("No space left on device"),
                 qPrintable(told));
        // The file keeps its last whole version.
        QCOMPARE(test::readFile(disk.filePath("gridNon.grd")),
                 QByteArray("3,2\r\n0,1,Home\r\n1,1,Buy paint\r\n2,1,No\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestEndSignals)
#include "tst_endsignals.moc"
