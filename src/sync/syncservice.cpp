/*
 * Drives the program's syncs. syncNow reads the account from the settings and, unless a password
 * was given or the account has no user, asks the keyring for one before run starts a SyncEngine;
 * run builds a new engine or reuses the last one. Every path ends in done: early failures call it
 * directly, and engine runs reach it through the finished signal. done clears m_running, keeps the
 * result and writes a newly found calendar into the settings. Between syncs, a single-shot timer
 * restarted by each tasksChanged asks the engine to count the changes that wait.
 */
#include "sync/syncservice.h"

#include <QCoreApplication>

#include "settings/settingsstore.h"
#include "store/clock.h"
#include "store/taskstore.h"
#include "sync/passwordstore.h"
#include "sync/syncstate.h"

namespace corvane {

// Each tasksChanged restarts this 300 ms single-shot timer, so a burst of edits leads to one
// countWaiting, 300 ms after the last of them.
SyncService::SyncService(TaskStore &store, QObject *parent) : QObject(parent), m_store(store) {
    m_recount.setSingleShot(true);
    m_recount.setInterval(300);
    connect(&m_recount, &QTimer::timeout, this, &SyncService::countWaiting);
    connect(&m_store, &TaskStore::tasksChanged, &m_recount, qOverload<>(&QTimer::start));
}

SyncService::~SyncService() = default;

void SyncService::syncNow(const std::optional<QString> &password) {
    // m_running is set before anything that may wait for the keyring, so a second call made
    // meanwhile returns here; only done clears it, and every path below reaches done.
    if (m_running)
        return;
    m_running = true;
    emit started();
    const SyncAccount account = SyncAccount::read(SettingsStore());
    if (!account.isSet()) {
        SyncResult result;
        result.error = QCoreApplication::translate("Sync", "No CalDAV account is set up for these tasks.");
        return done(result);
    }
    // An account without a user name needs no password, so the keyring is skipped and an empty
    // password is used.
    if (password || account.user.isEmpty())
        return run(account, password.value_or(QString()));
    // The callback captures its own copy of the account, so it runs with the account that was read
    // here.
    PasswordStore::read(account, [this, account](const std::optional<QString> &kept, const QString &problem) {
        if (!kept) {
            SyncResult result;
            result.error = problem.isEmpty()
                               ? QCoreApplication::translate("Sync", "The keyring holds no password for %1.")
                                     .arg(account.user)
                               : QCoreApplication::translate(
                                     "Sync", "The keyring could not be asked for the password of %1 (%2).")
                                     .arg(account.user, problem);
            return done(result);
        }
        run(account, *kept);
    });
}

void SyncService::syncAllowingManyNewTasks() {
    // Without an engine no sync has run yet, so there is nothing to repeat: no started signal is
    // sent and nothing starts.
    if (m_running || !m_engine)
        return;
    m_running = true;
    emit started();
    m_engine->start(true);
}

void SyncService::run(const SyncAccount &account, const QString &password) {
    // A new engine for a new account or password; the same one keeps what it found (the calendar).
    if (!m_engine || !(account == m_account) || password != m_password) {
        m_account = account;
        m_password = password;
        m_engine = std::make_unique<SyncEngine>(m_store, account, password, syncStateFile());
        connect(m_engine.get(), &SyncEngine::finished, this, &SyncService::done);
    }
    m_engine->start();
}

void SyncService::countWaiting() {
    // Before the first sync of the run nothing is said; during one, its end counts.
    if (!m_engine || m_running)
        return;
    // The callback checks m_running again in case a sync started before the count arrived, and an
    // unchanged count emits nothing.
    m_engine->countWaiting([this](int waiting) {
        if (m_running || waiting == m_last.waiting)
            return;
        m_last.waiting = waiting;
        emit waitingCounted();
    });
}

void SyncService::done(const SyncResult &result) {
    // A calendar the engine found or made is written back only while the settings still name the
    // same server, so an account changed meanwhile is not given another server's calendar.
    if (result.calendar.isValid() && result.calendar.toString() != m_account.calendarUrl) {
        SettingsStore settings;
        SyncAccount kept = SyncAccount::read(settings);
        if (kept.serverUrl == m_account.serverUrl) {
            kept.calendarUrl = result.calendar.toString();
            kept.write(settings);
            settings.sync();
            m_account.calendarUrl = kept.calendarUrl;
        }
    }
    // m_last is replaced whole, waiting included; m_lastSynced moves only on success, so it keeps
    // the time of the last good sync through failures.
    m_last = result;
    if (result.ok)
        m_lastSynced = now();
    // Cleared before finished is emitted, so a slot of that signal can start the next sync.
    m_running = false;
    emit finished(result);
}

} // namespace corvane
