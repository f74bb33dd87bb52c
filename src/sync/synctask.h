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
// the UID it has there. The start of a timed event is the moment of the task's time on this computer's
// clock, in UTC, so a device in another zone shows the same moment.
QByteArray taskResource(const SyncTask &task, const QString &uid, const QDateTime &stamp);

// A calendar resource as the sync sees it.
struct RemoteResource {
    QString etag;
    QString uid;
    // The tasks it holds, as the import reads them: one for a plain event or to-do, one per occurrence
    // (and day) for a repeating one; none when it holds nothing Corvane shows.
    QList<IcalTask> tasks;
    // Beside each task, for an occurrence of a series, the occurrence's key (see occurrenceKey); for a day of
    // an event over several days, the key of that day (see dayKey).
    QStringList occurrences;
    // Why it could not be read (cut off, no iCalendar at all, no data given); empty when it could. An
    // unreadable resource holds tasks nobody can see now: they are kept, never taken for deleted.
    QString problem;

    bool isReadable() const { return problem.isEmpty(); }
    // One plain event or to-do.
    bool isPlain() const { return tasks.size() == 1 && occurrences.value(0).isEmpty(); }
    // One event over several days that does not repeat.
    bool isOneEvent() const;
    // A series whose every task is one occurrence, so a change of one can go back as an exception.
    bool isAddressable() const;
};

// Reads a resource; `etag` is kept with it.
RemoteResource readResource(const QByteArray &bytes, const QString &etag);

// A task of a resource whose tasks cannot be told apart, by its place among them ("@2"). Such places were
// kept as "#2" before the days of an event had keys of their own; a resource holding those is read again
// to give them their keys.
QString placeKey(int index);
bool isPlaceKey(const QString &key);
bool isOldPlaceKey(const QString &key);

// An occurrence of a series by the local time it stands for (its original start).
QString occurrenceKey(const QDateTime &original);
// A day of an event over several days: the key of its occurrence (empty when it does not repeat) and the
// day's place in it, counted from 0 ("20261219T000000+1", "+0").
QString dayKey(const QString &occurrence, int day);
// Of a day's key: its place in the event, or -1 for a key of no such day; and its occurrence's key.
int spanDayOfKey(const QString &key);
QString occurrenceOfKey(const QString &key);

// The identity of an occurrence of a series that came from elsewhere: made from its UID and occurrence,
// so every copy of Corvane gives it the same one.
QString occurrenceIdentity(const QString &uid, const QString &occurrence);

// A UID Corvane can keep as a task's identity: 16 lowercase hexadecimal digits.
bool isTaskIdentity(const QString &uid);

} // namespace corvane
