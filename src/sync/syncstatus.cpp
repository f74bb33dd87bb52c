/*
 * Builds the status bar's sync text. A running sync wins over any result, and a missing result
 * gives an empty text. A success gives the age of the last good sync with any waiting and
 * unreadable counts; a failure is worded as offline, with what waits, or as the error.
 */
#include "sync/syncstatus.h"

#include <QCoreApplication>

#include "sync/syncresult.h"

namespace corvane {

namespace {

// An n of exactly 1 takes the singular text; any other n, 0 included, is filled into the %1 of the
// plural.
QString count(qint64 n, const char *one, const char *many) {
    return n == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(n);
}

QString ago(const QDateTime &then, const QDateTime &now) {
    // Whole minutes, rounded down: 59 s is "just now", 119 s "1 minute ago", 150 minutes "2 hours
    // ago", 3000 minutes "2 days ago" (3000 / 1440 = 2). A time in the future gives a negative
    // count and "just now".
    const qint64 minutes = then.secsTo(now) / 60;
    if (minutes < 1)
        return QCoreApplication::translate("Sync", "just now");
    if (minutes < 60)
        return count(minutes, "1 minute ago", "%1 minutes ago");
    if (minutes < 24 * 60)
        return count(minutes / 60, "1 hour ago", "%1 hours ago");
    return count(minutes / (24 * 60), "1 day ago", "%1 days ago");
}

} // namespace

QString syncStatusText(bool running, const SyncResult *last, const QDateTime &lastSynced,
                       const QDateTime &now) {
    if (running)
        return QCoreApplication::translate("Sync", "Syncing…");
    if (!last)
        return {};
    if (last->ok) {
        QString text = QCoreApplication::translate("Sync", "Synced ") + ago(lastSynced, now);
        if (last->waiting > 0)
            text += QStringLiteral(", ") + count(last->waiting, "1 change waiting", "%1 changes waiting");
        if (!last->unreadable.isEmpty())
            text += QStringLiteral(", ") + count(last->unreadable.size(), "1 item on the server unreadable",
                                                 "%1 items on the server unreadable");
        return text;
    }
    // Offline with nothing waiting is the bare word; otherwise the waiting count follows.
    if (last->offline)
        return last->waiting == 0 ? QCoreApplication::translate("Sync", "Offline")
                                  : QCoreApplication::translate("Sync", "Offline: ") +
                                        count(last->waiting, "1 change waiting", "%1 changes waiting");
    return QCoreApplication::translate("Sync", "Sync failed: ") + last->error;
}

} // namespace corvane
