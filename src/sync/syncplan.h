#pragma once

#include "sync/syncstate.h"
#include "sync/synctask.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// Everything the three-way comparison looks at.
struct SyncInput {
    // The tasks as they are here now, by identity.
    QHash<QString, IcalTask> local;
    // What both sides agreed on at the last sync, by identity.
    QHash<QString, SyncItem> agreed;
    // Every resource of the calendar now: its href and ETag.
    QHash<QString, QString> listing;
    // The resources whose ETag is not the agreed one (new ones included), read.
    QHash<QString, RemoteResource> fetched;
    // Where new resources go: the calendar's path, ending in "/".
    QString calendarPath;
};

// What a sync is to do on each side, and what both sides agree on afterwards.
struct SyncPlan {
    // A task to put here (added, or replacing the one of that identity). `expected` is the content hash
    // of the task here when the plan was made (empty: none), so a change made meanwhile is not overwritten.
    struct LocalPut {
        SyncTask task;
        QByteArray expected;
    };
    struct LocalRemoval {
        QString id;
        QByteArray expected;
    };
    // A day of an event over several days, agreed on with the event's other days when one of them goes
    // out: the days follow the one changed, and `hash` is what each is here then.
    struct EventDay {
        QString id;
        QString occurrence;
        QByteArray hash;
    };
    // A task to write to the server: over the resource with ETag `ifMatch`, or as a new resource when
    // `ifMatch` is empty. A resource that came from elsewhere keeps its UID.
    struct Upload {
        SyncTask task;
        QString href;
        QString ifMatch;
        QString uid;
        // A new resource as it goes out, written with the plan. One written over an existing resource is
        // that resource with the task's changes written into it, made when it is sent.
        QByteArray data;
        // For a day of an event over several days: which day (from 1), and all its days.
        int spanIndex = 1;
        QList<EventDay> days;
    };
    struct Deletion {
        QString id;
        QString href;
        QString ifMatch;
    };
    // One occurrence of a series changed (or, without a task, deleted) here: it goes into the series'
    // resource as an exception of that occurrence only.
    struct OccurrenceEdit {
        QString id;
        QString href;
        QString ifMatch;
        QString uid;
        QString occurrence;
        std::optional<IcalTask> task;
        // For an occurrence over several days: which of its days the task is (from 1), and all its days.
        int spanIndex = 1;
        QList<EventDay> days;
    };

    QList<LocalPut> localPuts;
    QList<LocalRemoval> localRemovals;
    QList<Upload> uploads;
    QList<Deletion> deletions;
    QList<OccurrenceEdit> occurrenceEdits;
    // Agreed now, written to the state once the local side holds it.
    QHash<QString, SyncItem> agreed;
    // Agreed on nothing any more (gone on both sides).
    QStringList forgotten;
    // The texts of the tasks changed on both sides, each kept twice.
    QStringList conflicts;
    // The resources that could not be read, by href, with why. Their tasks stay as they are on both
    // sides, with what was agreed on them, until a readable version comes.
    QHash<QString, QString> unreadable;
};

// The text of the other version of a task changed on both sides.
QString conflictText(const QString &what);

// Compares each task here and on the server with what both agreed on last time. A side that changed
// wins over one that did not; a task changed on both sides is kept twice (the server's version as a new
// task "Conflict: ..."); a task deleted on one side and changed on the other is kept with the change.
// Only the content counts, never how a server or program wrote it. An occurrence of a series made
// elsewhere is changed or deleted on the server as an exception of the series. The days of an event over
// several days are one event there: a day changed here changes the event, and its other days follow; a day
// deleted here deletes the event (or that occurrence of it) with its other days, unless one of them was
// changed here, which wins and brings the day back.
SyncPlan planSync(const SyncInput &input);

// The identity a task that came from the server gets here: its UID when that is an identity Corvane can
// keep and no agreed task has, else a new one.
QString identityForUid(const QString &uid, const QHash<QString, SyncItem> &agreed);

} // namespace corvane
