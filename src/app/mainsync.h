#pragma once

#include "sync/syncresult.h"

#include <QObject>
#include <QStringList>

class QAction;
class QLabel;
class QTimer;

namespace corvane {

class SyncService;
struct WindowContext;

// The main window's sync: "Sync…" and "Sync now" (F5) under File, the sync's state at the right of the
// status bar ("Synced 2 minutes ago", "Offline: 3 changes waiting", the server's error), and the syncs
// at the chosen interval. A failed sync is said there, never in a message box.
class MainSync : public QObject {
    Q_OBJECT
public:
    // The actions are made at once, for the window to place in its File menu.
    explicit MainSync(const WindowContext &context);
    ~MainSync() override;

    SyncService &service() { return *m_service; }

    // "Sync…" and "Sync now", for the File menu.
    QAction *syncAction() const { return m_syncAction; }
    QAction *syncNowAction() const { return m_syncNowAction; }

    void editSyncAccount();
    void syncNow();
    // Refreshes the status text ("2 minutes ago" moves on).
    void updateStatus();

private:
    void syncFinished(const SyncResult &result);
    void applyInterval();

    const WindowContext &m_context;
    QAction *m_syncAction;
    QAction *m_syncNowAction;
    QLabel *m_statusLabel;
    SyncService *m_service;
    QTimer *m_timer;
    // The unreadable items last named in the status bar.
    QStringList m_toldUnreadable;
    // Whether the user was told that the keyring did not keep the password.
    bool m_toldNotKept = false;
};

} // namespace corvane
