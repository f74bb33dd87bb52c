#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace corvane {

// How a sync went.
struct SyncResult {
    bool ok = false;
    // Why it stopped, in words; empty when it went through.
    QString error;
    // It stopped because the server did not answer.
    bool offline = false;
    // The fingerprint of a server certificate that is not trusted, for the user to see and accept.
    QString untrustedCertificate;
    // The calendar synced with; the account's, or the one found or made when it had none.
    QUrl calendar;
    // Tasks changed here, and resources written or deleted on the server.
    int received = 0;
    int sent = 0;
    // The texts of the tasks that were changed on both sides, now kept twice.
    QStringList conflicts;
    // The calendar's resources that could not be read, each with why ("/anna/corvane/x.ics: The text is
    // cut off before its end."). Their tasks are kept as they were, and the sync is not complete.
    QStringList unreadable;
    // Changes made here that did not reach the server (they go at the next sync).
    int waiting = 0;
    // Hrefs the server listed that lead out of the calendar (another server, another collection); left
    // alone.
    QStringList skipped;
    // When the sync stopped because it would have added more tasks than a sync adds without asking: how
    // many (see SyncEngine::start).
    int tooManyNewTasks = 0;
    // Requests sent to the server.
    int requests = 0;
};

} // namespace corvane

Q_DECLARE_METATYPE(corvane::SyncResult)
