// corvane --add, the real program: without a running copy it adds into the task files; with one it has
// that copy add the task, once, and says what was made; a phrase quick add refuses adds nothing.

#include "app/singleinstance.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>

class TestAddCommand : public QObject {
    Q_OBJECT

    static QString program() {
        // The program's executable is expected in the folder above the test executable.
        return QCoreApplication::applicationDirPath() + QStringLiteral("/../corvane");
    }

    struct Run {
        // Stays -1 when the program has not ended within the wait, so a hang fails the exit-code
        // comparisons.
        int exitCode = -1;
        QString output, error;
    };

    // Runs the program on the given folder with one --add phrase and collects its exit code and
    // both output streams once it has stopped.
    static Run add(const QString &folder, const QString &phrase) {
        QProcess process;
        process.start(program(), {QStringLiteral("--data-dir"), folder, QStringLiteral("--add"), phrase});
        Run run;
        // The event loop runs meanwhile: a copy of this test program may be the one asked.
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 120'000))
            return run;
        run.exitCode = process.exitCode();
        run.output = QString::fromUtf8(process.readAllStandardOutput());
        run.error = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Counts the occurrences of text in the file's bytes, so a task written twice shows as 2.
    static int timesIn(const QString &fileName, const QByteArray &text) {
        return int(corvane::test::readFile(fileName).count(text));
    }

private slots:
    void initTestCase() {
        if (!QFile::exists(program()))
            QSKIP("The program is not built beside the tests");
    }

    void addsIntoTheTaskFilesWithoutAWindow() {
        corvane::test::Sandbox sandbox;
        // "#Health" names a category the folder lacks, and the output says it is new; the expected
        // output also reports an alarm.
        const Run run = add(sandbox.dir.path(), QStringLiteral("Dentist 15 March 2030 3pm #Health !"));
        QCOMPARE(run.error, QString());
        QCOMPARE(run.output,
                 QStringLiteral("Added: Fri 15 Mar 2030 · 3:00 PM · Health (new category) · alarm — "
                                "Dentist\n"));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(timesIn(sandbox.path(QStringLiteral("grid.grd")), "Dentist"), 1);
        QVERIFY(corvane::test::readFile(sandbox.path(QStringLiteral("category.xxx"))).contains("Health"));
        // A run that adds straight into the files leaves no lock file behind.
        QVERIFY(!QFile::exists(sandbox.path(QStringLiteral("corvane.lock"))));

        // A phrase without a day goes to the no-day file, and the dated file still holds Dentist
        // just once.
        const Run nonday = add(sandbox.dir.path(), QStringLiteral("Buy stamps"));
        QCOMPARE(nonday.output, QStringLiteral("Added: No day — Buy stamps\n"));
        QCOMPARE(timesIn(sandbox.path(QStringLiteral("gridNon.grd")), "Buy stamps"), 1);
        QCOMPARE(timesIn(sandbox.path(QStringLiteral("grid.grd")), "Dentist"), 1);
    }

    void refusedPhraseAddsNothing() {
        corvane::test::Sandbox sandbox;
        // 31 February does not exist, so the run exits 1, prints nothing on stdout and creates no
        // grid file.
        const Run run = add(sandbox.dir.path(), QStringLiteral("Dentist 31 February 2030"));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.output, QString());
        QVERIFY2(run.error.startsWith(QStringLiteral("corvane: ")) &&
                     run.error.contains(QStringLiteral("31")),
                 qPrintable(run.error));
        QVERIFY(!QFile::exists(sandbox.path(QStringLiteral("grid.grd"))));
    }

    void runningWindowAddsItOnce() {
        corvane::test::Sandbox sandbox;
        QProcess window;
        window.setProcessChannelMode(QProcess::ForwardedChannels);
        window.start(program(), {QStringLiteral("--data-dir"), sandbox.dir.path()});
        // Waits up to 30 s for the lock file to begin with the window's process id and a newline,
        // the sign that the window holds the folder.
        QTRY_VERIFY_WITH_TIMEOUT(corvane::test::readFile(sandbox.path(QStringLiteral("corvane.lock")))
                                     .startsWith(QByteArray::number(window.processId()) + '\n'),
                                 30'000);

        const Run run = add(sandbox.dir.path(), QStringLiteral("Dentist 15 March 2030 3pm"));
        QCOMPARE(run.error, QString());
        QCOMPARE(
            run.output,
            QStringLiteral("Added by the running copy of Corvane: Fri 15 Mar 2030 · 3:00 PM — Dentist\n"));
        QCOMPARE(run.exitCode, 0);
        // The window's own store has it and writes it.
        QTRY_COMPARE_WITH_TIMEOUT(timesIn(sandbox.path(QStringLiteral("grid.grd")), "Dentist"), 1, 20'000);

        // Two times in one phrase are refused by the running copy, and its question comes back on
        // stderr with exit code 1.
        const Run refused = add(sandbox.dir.path(), QStringLiteral("Dentist 15 March 2030 3pm 4pm"));
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(refused.error, QStringLiteral("corvane: Which time: \"3pm\" or \"4pm\"?\n"));
        QCOMPARE(refused.output, QString());

        window.terminate();
        QVERIFY(window.waitForFinished(30'000));
        // The count still reads 1 after the window has ended, so its exit added no second copy.
        QCOMPARE(timesIn(sandbox.path(QStringLiteral("grid.grd")), "Dentist"), 1);
    }

    void aStartingWindowIsAskedAgain_data() {
        // A negative delay means no handler is ever connected; %1 in the expected text is filled
        // with the folder's native path.
        QTest::addColumn<int>("readyAfterMs");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("ready after 2 s")
            << 2000 << 0 << "Added by the running copy of Corvane: made Dentist tomorrow\n";
        QTest::newRow("never ready")
            << -1 << 1
            << "corvane: Corvane runs on the tasks in %1 but is still starting after 30 "
               "seconds; nothing was added.\n";
    }

    // A copy holds the folder but cannot add yet (an error box at its start runs the event loop before
    // its window is made): the command asks again until it can, for a while, and says what came of it.
    void aStartingWindowIsAskedAgain() {
        QFETCH(int, readyAfterMs);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        corvane::test::Sandbox sandbox;
        // This test process claims the folder as a running copy would, but answers nothing until a
        // handler is connected.
        corvane::SingleInstance starting(sandbox.dir.path());
        QVERIFY(starting.claim());
        int asked = 0;
        if (readyAfterMs >= 0)
            QTimer::singleShot(readyAfterMs, &starting, [&] {
                connect(&starting, &corvane::SingleInstance::addRequested, this,
                        [&](const QString &phrase, const corvane::AddAnswer &answer) {
                            ++asked;
                            // Answers success with "made " and the phrase, so the command prints
                            // "made Dentist tomorrow".
                            answer({true, "made " + phrase});
                        });
            });
        const Run run = add(sandbox.dir.path(), QStringLiteral("Dentist tomorrow"));
        QCOMPARE(run.exitCode, exitCode);
        // Success is printed on stdout and failure on stderr, so joining both compares either case
        // against one expected text.
        QCOMPARE(run.output + run.error, said.arg(QDir::toNativeSeparators(sandbox.dir.path())));
        // The handler runs once when the add succeeds, despite the repeated asking, and never
        // otherwise.
        QCOMPARE(asked, exitCode == 0 ? 1 : 0);
        // The add went to the handler, not to the task files.
        QVERIFY(!QFile::exists(sandbox.path(QStringLiteral("grid.grd"))));
    }
};

QTEST_GUILESS_MAIN(TestAddCommand)
#include "tst_addcommand.moc"
