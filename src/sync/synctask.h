#pragma once

#include "interchange/icaltask.h"
#include "store/tasktable.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

namespace corvane {

// A task as the sync sees it: its identity and the fields a calendar holds of it.
struct SyncTask {
    QString id;
    IcalTask task;
};

// What both sides are compared by: the fields of the task, so that a server's or another program's
// rewrite (DTSTAMP, LAST-MODIFIED, SEQUENCE, property order, line folding) is no change.
QByteArray contentHash(const IcalTask &task);

// Every task of gridStore and the non-date list, by identity. The completed history is not synced.
QHash<QString, IcalTask> localTasks(const TaskTable &store, const TaskTable &nonday);

// One task as a calendar resource: a VEVENT for a date task, a VTODO for a non-date task, written as the
// iCalendar export writes them, its UID the task's identity or, for a resource that came from elsewhere,
// the UID it has there.
QByteArray taskResource(const SyncTask &task, const QString &uid, const QDateTime &stamp);

// The tasks a resource holds, as the import reads them: one for a plain event or to-do, one per
// occurrence for a repeating one; none when it holds nothing Corvane shows (or is no iCalendar data).
QList<IcalTask> resourceTasks(const QByteArray &bytes);

// The UID of the resource's first event or to-do; empty when it has none.
QString resourceUid(const QByteArray &bytes);

// A UID Corvane can keep as a task's identity: 16 lowercase hexadecimal digits.
bool isTaskIdentity(const QString &uid);

} // namespace corvane
