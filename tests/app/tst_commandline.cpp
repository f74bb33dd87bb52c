/*
 * Feeds argument lists to readCommandLine, always with version "2.1", and checks the CommandLine
 * it returns. Each result holds an exit code, left empty when the program should go on to run, the
 * text for stdout, the error text and the parsed settings. The table test covers the data folder
 * option's spellings, tilde expansion, usage errors and Qt's own options. Separate tests check the
 * help text, the sync options and how the add option combines with sync.
 */
#include "app/commandline.h"

#include <QDir>
#include <QTest>

using namespace corvane;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void arguments_data();
    void arguments();
    void helpNamesEveryOption();
    void syncOptions();
    void addOption();
};

void TestCommandLine::arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode"); // -1: the program runs
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errorStart"); // only when the exit code is 2
    QTest::addColumn<QString>("dataFolder");

    // With no arguments the program runs and the data folder stays empty.
    QTest::newRow("none") << QStringList{} << -1 << ""
                          << ""
                          << "";
    // The version text is the program name followed by the version passed in.
    QTest::newRow("version") << QStringList{"--version"} << 0 << "Corvane 2.1\n"
                             << ""
                             << "";
    QTest::newRow("short version") << QStringList{"-v"} << 0 << "Corvane 2.1\n"
                                   << ""
                                   << "";
    QTest::newRow("data folder") << QStringList{"--data-dir", "/home/ann/Tâches"} << -1 << ""
                                 << ""
                                 << "/home/ann/Tâches";
    // The "=" form gives the same value as a separate argument, and a relative path is kept as
    // written.
    QTest::newRow("data folder with =") << QStringList{"--data-dir=rel/dir"} << -1 << ""
                                        << ""
                                        << "rel/dir";
    // The shell leaves a tilde after "=" alone; the program expands it as the shell would have.
    QTest::newRow("tilde after =") << QStringList{"--data-dir=~/x"} << -1 << ""
                                   << "" << QDir::homePath() + "/x";
    QTest::newRow("tilde alone") << QStringList{"--data-dir", "~"} << -1 << ""
                                 << "" << QDir::homePath();
    // A user's home comes from that user's account, which the expected value gives as /root.
    QTest::newRow("tilde of a user") << QStringList{"--data-dir=~root/tasks"} << -1 << ""
                                     << ""
                                     << "/root/tasks";
    // An unknown user is a usage error with exit code 2, not a path with a literal tilde.
    QTest::newRow("tilde of no user") << QStringList{"--data-dir=~nosuchuser42/x"} << 2 << ""
                                      << "--data-dir: no such user in '~nosuchuser42/x'."
                                      << "";
    // A tilde that does not start the value is left alone.
    QTest::newRow("tilde inside the path") << QStringList{"--data-dir=tasks/~old"} << -1 << ""
                                           << ""
                                           << "tasks/~old";
    // --data-dir as the last argument has no value.
    QTest::newRow("data folder missing") << QStringList{"--data-dir"} << 2 << ""
                                         << "Missing value"
                                         << "";
    // An empty value is refused with its own message.
    QTest::newRow("data folder empty") << QStringList{"--data-dir", ""} << 2 << ""
                                       << "--data-dir needs a folder."
                                       << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "Unknown option 'bogus'."
                                    << "";
    // Plain arguments are not accepted.
    QTest::newRow("stray argument") << QStringList{"grid.grd"} << 2 << ""
                                    << "Unexpected argument 'grid.grd'."
                                    << "";
    // QApplication takes these for itself later.
    QTest::newRow("qt options") << QStringList{"-platform", "offscreen", "-reverse", "--data-dir", "d"} << -1
                                << ""
                                << ""
                                << "d";
}

void TestCommandLine::arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errorStart);
    QFETCH(QString, dataFolder);

    // "corvane" stands first as the program's name, and the arguments under test follow it.
    const CommandLine line = readCommandLine(QStringList{"corvane"} + arguments, QStringLiteral("2.1"));
    // value_or(-1) turns an empty exit code into the table's -1, meaning the program runs.
    QCOMPARE(line.exitCode.value_or(-1), exitCode);
    QCOMPARE(line.output, output);
    // Every usage error starts with its own message and also carries the usage text; in every
    // other row the error stays empty.
    if (exitCode == 2) {
        QVERIFY2(line.error.startsWith(errorStart), qPrintable(line.error));
        QVERIFY(line.error.contains(QStringLiteral("Usage:")));
    } else {
        QCOMPARE(line.error, QString());
    }
    QCOMPARE(line.dataFolder, dataFolder);
}

void TestCommandLine::helpNamesEveryOption() {
    const CommandLine line = readCommandLine({"corvane", "--help"}, QStringLiteral("2.1"));
    QCOMPARE(line.exitCode.value_or(-1), 0);
    for (const char *option : {"--help", "--version", "--data-dir <folder>", "--sync", "--caldav-url <url>",
                               "--caldav-user <name>", "--password-stdin", "--add <text>"})
        QVERIFY2(line.output.contains(QLatin1String(option)), option);
    // Where the tasks live without the option.
    QVERIFY(
        line.output.simplified().contains(QStringLiteral("By default they are in ~/.local/share/Corvane")));
    // Qt's own options are accepted but not advertised.
    QVERIFY(!line.output.contains(QStringLiteral("platform")));
    // Help text goes to stdout, so nothing is written as an error.
    QVERIFY(line.error.isEmpty());
}

void TestCommandLine::syncOptions() {
    const CommandLine line =
        readCommandLine({"corvane", "--data-dir", "d", "--sync", "--caldav-url", "https://dav.example.org/",
                         "--caldav-user", "anna", "--password-stdin"},
                        QStringLiteral("2.1"));
    // Sync options alone set no exit code; syncWork is true with --sync and false with only a data
    // folder.
    QVERIFY(!line.exitCode);
    QVERIFY(line.sync);
    QVERIFY(line.syncWork());
    QCOMPARE(line.caldavUrl, QStringLiteral("https://dav.example.org/"));
    QCOMPARE(line.caldavUser, QStringLiteral("anna"));
    QVERIFY(line.passwordStdin);
    QVERIFY(!readCommandLine({"corvane", "--data-dir", "d"}, QStringLiteral("2.1")).syncWork());
    // An empty address given with "=" is a usage error, exit code 2.
    const CommandLine empty = readCommandLine({"corvane", "--caldav-url="}, QStringLiteral("2.1"));
    QCOMPARE(empty.exitCode.value_or(-1), 2);
    QVERIFY(empty.error.startsWith("--caldav-url needs an address."));
}

void TestCommandLine::addOption() {
    const CommandLine line =
        readCommandLine({"corvane", "--data-dir", "d", "--add", "Dentist tomorrow 3pm #Health !"}, "2.1");
    QVERIFY(!line.exitCode);
    QVERIFY(line.add);
    QCOMPARE(line.addPhrase, QStringLiteral("Dentist tomorrow 3pm #Health !"));
    // --add is not counted as sync work.
    QVERIFY(!line.syncWork());
    // An empty phrase is quick add's to refuse, in its words.
    const CommandLine empty = readCommandLine({"corvane", "--add="}, "2.1");
    // readCommandLine accepts an empty phrase: no exit code, and add is set.
    QVERIFY(!empty.exitCode);
    QVERIFY(empty.add);
    // --add together with --sync is a usage error, exit code 2.
    const CommandLine both = readCommandLine({"corvane", "--add", "x", "--sync"}, "2.1");
    QCOMPARE(both.exitCode.value_or(-1), 2);
    QVERIFY(both.error.startsWith("--add and the sync options are separate runs"));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
