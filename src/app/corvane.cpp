#include "app/addcommand.h"
#include "app/alarmcontroller.h"
#include "app/commandline.h"
#include "app/endingprompter.h"
#include "app/endsignals.h"
#include "app/mainsync.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "app/quickaddbox.h"
#include "app/singleinstance.h"
#include "app/synccommand.h"
#include "app/translations.h"
#include "app/tray.h"
#include "settings/qtalarmsound.h"
#include "store/programfolder.h"
#include "store/taskstore.h"
#include "sync/syncservice.h"
#include "widgets/icons.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>

namespace {

// Reads the command line before any connection to the window system: --help and --version must work
// without a display and touch no file.
corvane::CommandLine readArguments(int argc, char *argv[]) {
    QCoreApplication probe(argc, argv);
    return corvane::readCommandLine(QCoreApplication::arguments(), QStringLiteral(CORVANE_VERSION));
}

bool useDataFolder(const corvane::CommandLine &line) {
    if (line.dataFolder.isEmpty())
        return true;
    const QString folder = QDir(line.dataFolder).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "corvane: cannot create the data folder %s\n", qPrintable(folder));
        return false;
    }
    corvane::chooseDataFolder(folder);
    return true;
}

// --sync, the account options and --add run without a window (cron, scripts, a machine without a display).
int runWithoutWindow(int argc, char *argv[], const corvane::CommandLine &line) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    corvane::installTranslations(QLocale::system());
    if (!useDataFolder(line))
        return 1;
    return line.add ? corvane::runAddCommand(line) : corvane::runSyncCommand(line);
}

} // namespace

int main(int argc, char *argv[]) {
    const corvane::CommandLine line = readArguments(argc, argv);
    std::fputs(line.output.toLocal8Bit().constData(), stdout);
    std::fputs(line.error.toLocal8Bit().constData(), stderr);
    if (line.exitCode)
        return *line.exitCode;
    if (line.syncWork() || line.add)
        return runWithoutWindow(argc, argv, line);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("example.halvering.Corvane"));
    QApplication::setWindowIcon(corvane::appIcon());
    corvane::installTranslations(QLocale::system());
    // While the window is in the tray, closing a message box must not end the program: only the main
    // window's close does (MainWindow::closeEvent).
    QApplication::setQuitOnLastWindowClosed(false);
    // Caught from here on, so that a signal during the start waits for the event loop instead of killing.
    corvane::EndSignals endSignals;
    if (!useDataFolder(line))
        return 1;
    // A second copy on the same files would overwrite the first one's changes: bring the first forward.
    corvane::SingleInstance instance(corvane::programFolder());
    if (!instance.claim()) {
        const bool answered = instance.runningCopyAnswered();
        std::fprintf(answered ? stdout : stderr, "corvane: already running on the task files in %s%s\n",
                     qPrintable(QDir::toNativeSeparators(corvane::programFolder())),
                     answered ? "; its window was brought to the front"
                              : ", but that copy did not answer; it may be busy");
        return 0;
    }
    // Read while the window is being made.
    corvane::TaskStore::readFilesAhead();
    corvane::QtAlarmSound sound;
    corvane::setAlarmSound(&sound);
    corvane::Program program;
    QObject::connect(&instance, &corvane::SingleInstance::showRequested, &program.main(),
                     [&program] { program.main().alarms().tray()->showApplication(); });
    // A copy started with --sync has this one sync, and hears how it went.
    corvane::SyncService &sync = program.main().sync().service();
    QObject::connect(
        &instance, &corvane::SingleInstance::syncRequested, &sync,
        [&sync](const corvane::SyncAnswer &answer) {
            QObject::connect(
                &sync, &corvane::SyncService::finished, &sync,
                [answer](const corvane::SyncResult &result) { answer(result.ok ? QString() : result.error); },
                Qt::SingleShotConnection);
            sync.syncNow();
        });
    // A copy started with --add has its task added here, where it is shown and can be undone.
    QObject::connect(&instance, &corvane::SingleInstance::addRequested, &program.main().quickAdd(),
                     [&program](const QString &phrase, const corvane::AddAnswer &answer) {
                         const corvane::QuickAdd made = program.main().quickAdd().addPhrase(phrase);
                         answer({!made.refused(), made.summary()});
                     });
    // A logout, a shutdown or a closed terminal ends the program as the tray's Close does, saving first;
    // what cannot be saved is told without a box to click, which would keep the program from ending.
    corvane::EndingPrompter ending([&program](const QString &text) { program.main().tellInStatusBar(text); });
    QObject::connect(&endSignals, &corvane::EndSignals::received, &program.main(), [&program, &ending] {
        corvane::setPrompter(&ending);
        program.main().quitFromTray();
    });
    // The session manager may end the program at any moment after asking for its data.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &program.main(),
                     [&program](QSessionManager &) { program.main().savePending(); });
    program.start();
    // For bench/bench_start: one line on stdout once the window is shown with its tasks and the event
    // loop has had its first turn (the window's first paint).
    if (qEnvironmentVariableIsSet("CORVANE_SAY_WHEN_SHOWN"))
        QTimer::singleShot(0, [] {
            std::puts("shown");
            std::fflush(stdout);
        });
    const int exitCode = app.exec();
    corvane::setPrompter(nullptr);
    return exitCode;
}
