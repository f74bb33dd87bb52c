#include "app/synccommand.h"

#include "app/commandline.h"
#include "app/singleinstance.h"
#include "app/windowlessrun.h"
#include "settings/settingsstore.h"
#include "store/programfolder.h"
#include "store/taskstore.h"
#include "sync/passwordstore.h"
#include "sync/syncservice.h"

#include <QDir>
#include <QEventLoop>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace corvane {

namespace {

// A sync the running copy does may take long on a slow server.
constexpr int runningCopyWaitMs = 10 * 60 * 1000;

// The exit status of a sync that went through but left items on the server it could not read.
constexpr int incompleteStatus = 2;

// The account as the options give it, kept in the settings; empty when it is as it was.
QString setUpAccount(const CommandLine &line, SyncAccount &account) {
    if (!line.caldavUrl.isEmpty()) {
        const QUrl url(line.caldavUrl);
        // It would be kept in the settings, printed, and is in the process list while this runs.
        if (!url.password().isEmpty())
            return QStringLiteral("the address given with --caldav-url holds a password, which Corvane does "
                                  "not keep or show; give the address without it, and the password with "
                                  "--password-stdin.");
        if (const QString refusal = addressRefusal(url); !refusal.isEmpty())
            return refusal;
        const QString server = keptAddress(line.caldavUrl);
        if (server != account.serverUrl)
            account.calendarUrl.clear();
        account.serverUrl = server;
        if (line.caldavUser.isEmpty() && !url.userName().isEmpty())
            account.user = url.userName();
    }
    if (!line.caldavUser.isEmpty())
        account.user = line.caldavUser;
    if (!line.caldavCalendar.isEmpty() && line.caldavCalendar != account.calendarName) {
        // Found or made by name at the next sync.
        account.calendarName = line.caldavCalendar;
        account.calendarUrl.clear();
    }
    SettingsStore settings;
    account.write(settings);
    QString error;
    if (!settings.sync(&error))
        return error;
    return {};
}

int syncHere(const std::optional<QString> &password, const QList<SyncAnswer> &waiting) {
    TaskStore store;
    QString error;
    // A damaged file stops the sync: it would look to the server as if its tasks had been deleted.
    if (!loadTaskFiles(store, &error))
        return failWithReason(error);
    QStringList unsaved;
    store.setSaveReport({{}, [&unsaved](const QString &, const QString &why) { unsaved << why; }});

    SyncService service(store);
    QEventLoop loop;
    SyncResult result;
    QObject::connect(&service, &SyncService::finished, &loop, [&](const SyncResult &outcome) {
        result = outcome;
        for (const SyncAnswer &answer : waiting)
            answer(outcome.ok ? QString() : outcome.error);
        loop.quit();
    });
    service.syncNow(password);
    if (service.isRunning())
        loop.exec();
    store.waitForWrites();
    if (!unsaved.isEmpty())
        return failWithReason(unsaved.join(u'\n'));
    if (!result.ok) {
        QString reason = QStringLiteral("sync failed: ") + result.error;
        if (!password && result.error.startsWith(QLatin1String("The keyring")))
            reason += QStringLiteral(" Give the password with --password-stdin.");
        if (result.waiting > 0)
            reason += QStringLiteral(" %1 changes wait for the next sync.").arg(result.waiting);
        return failWithReason(reason);
    }
    std::printf("Synced with %s: %d changes received, %d sent.\n",
                qPrintable(result.calendar.toDisplayString()), result.received, result.sent);
    for (const QString &href : result.skipped)
        std::fprintf(stderr, "corvane: skipped %s, which the server listed but lies outside the calendar.\n",
                     qPrintable(href.left(300)));
    for (const QString &text : result.conflicts)
        std::printf("Changed on both sides, kept twice: %s\n",
                    qPrintable(text.section(u'\n', 0, 0).trimmed()));
    for (const QString &item : result.unreadable)
        std::fprintf(stderr, "corvane: could not read %s Its tasks are kept as they were.\n",
                     qPrintable(item));
    return result.unreadable.isEmpty() ? 0 : incompleteStatus;
}

} // namespace

int runSyncCommand(const CommandLine &line) {
    SyncAccount account = SyncAccount::read(SettingsStore());
    const bool settingUp =
        !line.caldavUrl.isEmpty() || !line.caldavUser.isEmpty() || !line.caldavCalendar.isEmpty();
    if (settingUp) {
        if (const QString problem = setUpAccount(line, account); !problem.isEmpty())
            return failWithReason(problem);
    }
    std::optional<QString> password;
    if (line.passwordStdin) {
        QTextStream input(stdin);
        password = input.readLine();
        if (settingUp && account.isSet()) {
            if (const QString problem = PasswordStore::writeNow(account, *password); !problem.isEmpty())
                std::fprintf(stderr,
                             "corvane: the keyring did not keep the password (%s); give it with "
                             "--password-stdin at each sync.\n",
                             qPrintable(problem));
        }
    }
    if (!line.sync) {
        std::printf("Sync set up for the tasks in %s with %s.\n",
                    qPrintable(QDir::toNativeSeparators(programFolder())), qPrintable(account.serverUrl));
        return 0;
    }
    if (!account.isSet())
        return failWithReason(
            QStringLiteral("no CalDAV account is set up for the tasks in %1; give one with --caldav-url.")
                .arg(QDir::toNativeSeparators(programFolder())));

    SingleInstance instance(programFolder());
    // Another --sync of this folder meanwhile gets the outcome of this one rather than a sync of its own.
    QList<SyncAnswer> waiting;
    QObject::connect(&instance, &SingleInstance::syncRequested,
                     [&waiting](const SyncAnswer &answer) { waiting << answer; });
    if (!instance.claimQuietly()) {
        // The password never goes to another process: the running copy uses the one it holds.
        const std::optional<QString> answer = instance.askRunningCopyToSync(runningCopyWaitMs);
        if (!answer)
            return failWithReason(
                QStringLiteral("Corvane runs on the tasks in %1 but did not answer the request to sync.")
                    .arg(QDir::toNativeSeparators(programFolder())));
        if (!answer->isEmpty())
            return failWithReason(
                QStringLiteral("sync failed: ") + *answer +
                (password ? QStringLiteral(" The running copy of Corvane syncs with the password of "
                                           "the keyring or the one given in its File > Sync…; the "
                                           "one given with --password-stdin is not passed on to it.")
                          : QString()));
        std::printf("Synced by the running copy of Corvane.\n");
        return 0;
    }
    return syncHere(password, waiting);
}

} // namespace corvane
