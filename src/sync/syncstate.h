#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace corvane {

// What both sides agreed on for one task at the last sync: the resource on the server that holds it, its
// ETag then, and the task's content hash. The tasks of a repeating series share their resource.
struct SyncItem {
    QString href;
    QString etag;
    QByteArray hash;
    // The UID of the resource, when it is not the task's identity (the resource came from elsewhere).
    QString uid;
    // For an occurrence of a series: which one (its key); empty for a resource of its own.
    QString occurrence;
    bool operator==(const SyncItem &) const = default;
};

// The sync's memory, kept beside the task files: which calendar it belongs to, where the server's change
// list stood (sync token or ctag), and per task (by identity) what both sides agreed on.
struct SyncState {
    QString calendar;
    QString syncToken;
    QString ctag;
    QHash<QString, SyncItem> items;
    // The resources this copy wrote or deleted after the change list was read: a later change that puts
    // back what such a resource held then is not in the list from that point, so they are read again at
    // the next sync.
    QSet<QString> rereadNext;

    // The state belongs to another calendar than `calendarUrl`: it is forgotten, and the first sync with the
    // new calendar compares every task.
    void useCalendar(const QString &calendarUrl);

    // A missing file is an empty state; a damaged one fails with the reason.
    [[nodiscard]] bool load(const QString &fileName, QString *error);
    // Written through a temporary file, so a failed save leaves the old state whole.
    [[nodiscard]] bool save(const QString &fileName, QString *error) const;
    bool operator==(const SyncState &) const = default;
};

// The state file of the data folder the program uses.
QString syncStateFile();
// Its name in a data folder.
inline const QString syncStateFileName = QStringLiteral("sync.state");

} // namespace corvane
