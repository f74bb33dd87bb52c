#pragma once

#include <QDateTime>
#include <QString>

namespace corvane {

struct SyncResult;

// What the status bar says about the sync: "Syncing…", "Synced 2 minutes ago" (with the changes that wait
// and the items on the server that could not be read, when there are any), "Offline: 3 changes waiting",
// or the server's error in words. Empty when no sync ran yet.
QString syncStatusText(bool running, const SyncResult *last, const QDateTime &lastSynced,
                       const QDateTime &now);

} // namespace corvane
