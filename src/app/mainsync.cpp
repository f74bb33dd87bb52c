#include "app/mainsync.h"

#include "app/windowcontext.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "store/taskstore.h"
#include "sync/passwordstore.h"
#include "sync/syncaccountdialog.h"
#include "sync/syncservice.h"
#include "sync/syncstatus.h"
#include "widgets/modal.h"
#include "widgets/plaintext.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <utility>

namespace corvane {

MainSync::MainSync(const WindowContext &context)
    : QObject(context.window), m_context(context), m_service(new SyncService(*context.store, this)),
      m_timer(new QTimer(this)) {
    QMainWindow &window = *context.window;
    m_syncAction = new QAction(tr("&Sync…"), this);
    m_syncAction->setObjectName(QStringLiteral("syncAction"));
    m_syncNowAction = new QAction(tr("Sync &Now"), this);
    m_syncNowAction->setObjectName(QStringLiteral("syncNowAction"));
    m_syncNowAction->setShortcut(QKeySequence(Qt::Key_F5));
    window.addAction(m_syncNowAction);
    m_statusLabel = new QLabel(&window);
    m_statusLabel->setObjectName(QStringLiteral("syncStatus"));
    // It quotes the server's errors.
    m_statusLabel->setTextFormat(Qt::PlainText);
    window.statusBar()->addPermanentWidget(m_statusLabel);

    connect(m_syncAction, &QAction::triggered, this, &MainSync::editSyncAccount);
    connect(m_syncNowAction, &QAction::triggered, this, &MainSync::syncNow);
    connect(m_service, &SyncService::started, this, &MainSync::updateStatus);
    connect(m_service, &SyncService::finished, this, &MainSync::syncFinished);
    connect(m_service, &SyncService::waitingCounted, this, &MainSync::updateStatus);
    connect(m_timer, &QTimer::timeout, m_service, [this] { m_service->syncNow(); });
    // A sync changed the task of the step undone or redone.
    connect(context.store, &TaskStore::stepRefused, this,
            [](const QString &text) { prompter().message(text); });
    applyInterval();
    // "2 minutes ago" moves on.
    auto *refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, &MainSync::updateStatus);
    refresh->start(30'000);
}

MainSync::~MainSync() = default;

void MainSync::editSyncAccount() {
    const SyncAccount account = SyncAccount::read(SettingsStore());
    SyncAccountDialog dialog(m_context.window);
    QString problem;
    dialog.showAccount(
        account, account.isSet() ? PasswordStore::readNow(account, &problem).value_or(QString()) : QString());
    if (runModal(dialog) != QDialog::Accepted)
        return;
    const SyncAccount chosen = dialog.account();
    SettingsStore settings;
    chosen.write(settings);
    QString error;
    if (!settings.sync(&error))
        prompter().error(error);
    if (!chosen.user.isEmpty() && !dialog.password().isEmpty())
        PasswordStore::write(chosen, dialog.password(), [this](const QString &problem) {
            // Said once per run: the password is kept in memory only.
            if (problem.isEmpty() || std::exchange(m_toldNotKept, true))
                return;
            m_context.tell(
                QStringLiteral("The password is kept for this run only (%1); it will be asked again at the "
                               "next start.")
                    .arg(problem));
        });
    applyInterval();
    if (dialog.syncNowPressed())
        m_service->syncNow(dialog.password().isEmpty() ? std::nullopt
                                                       : std::optional<QString>(dialog.password()));
}

void MainSync::syncNow() {
    const SyncAccount account = SyncAccount::read(SettingsStore());
    if (!account.isSet())
        return editSyncAccount();
    if (account.user.isEmpty())
        return m_service->syncNow(QString());
    // Without a keyring the password is asked once per run, in the account dialog.
    PasswordStore::read(account, [this](const std::optional<QString> &password, const QString &) {
        if (password)
            m_service->syncNow(*password);
        else // after the keyring's job has ended: the keyring answers one job at a time
            QTimer::singleShot(0, this, &MainSync::editSyncAccount);
    });
}

void MainSync::syncFinished(const SyncResult &result) {
    updateStatus();
    // Items on the server that could not be read are named once, until what cannot be read changes.
    if (result.ok && result.unreadable != m_toldUnreadable) {
        m_toldUnreadable = result.unreadable;
        if (!result.unreadable.isEmpty())
            m_context.tell(tr("Could not read %1 Its tasks are kept as they were.")
                               .arg(result.unreadable.join(QLatin1Char(' '))));
    }
    // A few bytes on the server (an event repeating daily over years) can make very many tasks: they come
    // only when the user says so. No timed sync asks again meanwhile.
    if (result.tooManyNewTasks > 0) {
        m_timer->stop();
        const bool add =
            prompter().confirm(tr("The calendar would add %1 tasks here in one sync. Add them all?")
                                   .arg(QLocale().toString(result.tooManyNewTasks)));
        applyInterval();
        if (add)
            m_service->syncAllowingManyNewTasks();
    }
    // Told once, when the sync kept both versions; the tasks themselves say the rest.
    if (!result.conflicts.isEmpty())
        m_context.tell(
            result.conflicts.size() == 1
                ? tr("A task was changed here and on the server: both versions are kept.")
                : QStringLiteral(
                      "%1 tasks were changed here and on the server: both versions of each are kept.")
                      .arg(result.conflicts.size()));
}

void MainSync::updateStatus() {
    const bool ran = m_service->isRunning() || m_service->lastResult().requests > 0 ||
                     !m_service->lastResult().error.isEmpty();
    const QString text = syncStatusText(m_service->isRunning(), ran ? &m_service->lastResult() : nullptr,
                                        m_service->lastSynced(), now());
    // A long error keeps the clock in view; the whole of it is in the tooltip.
    m_statusLabel->setText(m_statusLabel->fontMetrics().elidedText(
        text, Qt::ElideRight, m_statusLabel->fontMetrics().averageCharWidth() * 48));
    const QStringList &unreadable = m_service->lastResult().unreadable;
    m_statusLabel->setToolTip(
        shownAsWritten(unreadable.isEmpty() ? text : text + u'\n' + unreadable.join(u'\n')));
}

void MainSync::applyInterval() {
    const int minutes = SyncAccount::read(SettingsStore()).intervalMinutes;
    if (minutes > 0)
        m_timer->start(minutes * 60 * 1000);
    else
        m_timer->stop();
}

} // namespace corvane
