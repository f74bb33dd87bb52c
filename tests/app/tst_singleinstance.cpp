#include "app/singleinstance.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

using namespace corvane;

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
