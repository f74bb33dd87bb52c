/*
 * Links tasks and CalDAV resources. contentHash gives the fingerprint the sync compares;
 * localTasks gathers the dated and undated tasks by identity; taskResource writes one task as an
 * iCalendar resource; and readResource parses a server resource into its tasks, with one
 * occurrence key per task. The key helpers build and take apart those keys: an occurrence key from
 * the original start, a "+n" suffix for one day of an event over several days, and place keys
 * starting with '@' or '#'. occurrenceIdentity makes identities of the form isTaskIdentity
 * accepts, 16 lowercase hex digits.
 */
#include "sync/synctask.h"

#include "interchange/icalparse.h"
#include "interchange/icalreader.h"
#include "interchange/icalvalues.h"
#include "interchange/icalwriter.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/routines.h"
#include "store/taskrules.h"
#include "sync/serverlimits.h"

#include <QCryptographicHash>
#include <QSet>

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>

namespace corvane {

// A SHA-1 over day, time, category, text, done and alarm, returned as 40 hex characters. Identity,
// href and UID take no part, so two tasks that agree in these six fields hash alike.
QByteArray contentHash(const IcalTask &task) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Each text is ended by a unit no text holds, so fields cannot run into each other.
    const QString joined = QString::number(task.day) + QChar(0xFFFF) + task.time + QChar(0xFFFF) +
                           task.category + QChar(0xFFFF) + task.what + QChar(0xFFFF) +
                           (task.done ? u'1' : u'0') + (task.alarm ? u'1' : u'0');
    hash.addData(joined.toUtf8());
    return hash.result().toHex();
}

QHash<QString, IcalTask> localTasks(const TaskTable &store, const TaskTable &nonday) {
    QHash<QString, IcalTask> tasks;
    tasks.reserve(store.rowCount() + nonday.rowCount());
    // Row 0 of each table is skipped. Store rows whose key yields no day above 0, or that have no
    // identity, are left out of the sync.
    for (int row = 1; row < store.rowCount(); ++row) {
        const int day = dayOfKey(store.cell(StoreKey, row));
        if (day <= 0 || store.rowId(row).isEmpty())
            continue;
        tasks.insert(store.rowId(row),
                     IcalTask{day, store.cell(StoreTime, row), store.cell(StoreCategory, row),
                              store.cell(StoreWhat, row), store.cell(StoreDone, row) == QLatin1String("Yes"),
                              store.cell(StoreAlarm, row) == QLatin1String("Yes")});
    }
    // Undated tasks get day 0, no time and alarm false, so those fields never change their hash.
    for (int row = 1; row < nonday.rowCount(); ++row) {
        if (!isTaskRow(nonday, TaskList::Nonday, row) || nonday.rowId(row).isEmpty())
            continue;
        tasks.insert(nonday.rowId(row),
                     IcalTask{0, QString(), nonday.cell(NondayCategory, row), nonday.cell(NondayWhat, row),
                              nonday.cell(NondayDone, row) == QLatin1String("Yes"), false});
    }
    return tasks;
}

namespace {

// The start of a new event as a moment every device shows alike: the export's floating time is meant on
// this computer's clock, and goes out in UTC. An all-day event keeps its date.
QByteArray withUtcStart(const QByteArray &resource) {
    const IcalComponent calendar = parseICalendarWhole(resource).root;
    icalcomponent *event =
        calendar ? icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT) : nullptr;
    icalproperty *start = event ? icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY) : nullptr;
    // A resource without a parsable VEVENT with a DTSTART comes back unchanged, and so does an
    // all-day event.
    if (!start)
        return resource;
    const icaltimetype floating = icalproperty_get_dtstart(start);
    if (floating.is_date)
        return resource;
    // The floating fields are read as this computer's local time, turned into seconds since the
    // epoch and written back as that moment in UTC.
    const QDateTime local(QDate(floating.year, floating.month, floating.day),
                          QTime(floating.hour, floating.minute, floating.second), Qt::LocalTime);
    icalproperty_set_dtstart(
        start, icaltime_from_timet_with_zone(local.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone()));
    // The _r call leaves the string to the caller, so it is freed once it has been copied into the
    // QByteArray.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}

} // namespace

QByteArray taskResource(const SyncTask &task, const QString &uid, const QDateTime &stamp) {
    // A resource that came from elsewhere keeps its UID; any other task is written with its
    // identity as the UID.
    const QString written = uid.isEmpty() ? task.id : uid;
    // Only row 1 of the table the task belongs to is filled; the other table gets no task.
    TaskTable store(6, task.task.isDated() ? 2 : 1);
    TaskTable nonday(3, task.task.isDated() ? 1 : 2);
    store.keepIdentities();
    nonday.keepIdentities();
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    if (task.task.isDated()) {
        // The key is the day number followed by ".100"; day 45000, for example, gives "45000.100".
        store.setRowCells(1, {QString::number(task.task.day) + QStringLiteral(".100"), task.task.time,
                              task.task.category, task.task.what, task.task.done ? yes : no,
                              task.task.alarm ? yes : no});
        store.setRowId(1, written);
    } else {
        nonday.setRowCells(1, {task.task.category, task.task.what, task.task.done ? yes : no});
        nonday.setRowId(1, written);
    }
    IcalSelection selection;
    selection.nonDateTasks = true;
    selection.identityUids = true;
    return withUtcStart(writeICalendar(store, nonday, selection, stamp));
}

bool RemoteResource::isOneEvent() const {
    // A key starting with '+' is a day of a span with no original start in front of it
    // (readResource makes dayKey of an empty key), so only the days of a single, non-repeating
    // event pass.
    return !tasks.isEmpty() && isAddressable() &&
           std::all_of(occurrences.begin(), occurrences.end(),
                       [](const QString &key) { return key.startsWith(u'+'); });
}

bool RemoteResource::isAddressable() const {
    // Each task must be nameable by its key: one empty or repeated key makes the whole resource
    // unaddressable, and a plain resource never is addressable.
    QSet<QString> seen;
    for (const QString &key : occurrences) {
        if (key.isEmpty() || seen.contains(key))
            return false;
        seen.insert(key);
    }
    return !isPlain();
}

namespace {

// Parsed with the reader's bounds, as every resource of a server may be hostile: nesting that would
// exhaust the stack is refused, long lines are cut.
QString uidOf(const QByteArray &bytes) {
    // An empty UID comes back when parsing fails or neither a VEVENT nor a VTODO carries one. For
    // each kind, events first, the root itself is tried before its first child of that kind.
    const IcalComponent calendar = parseICalendar(bytes).root;
    if (!calendar)
        return {};
    for (const icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
        icalcomponent *first = icalcomponent_isa(calendar.get()) == kind
                                   ? calendar.get()
                                   : icalcomponent_get_first_component(calendar.get(), kind);
        if (first && icalcomponent_get_uid(first))
            return fromIcal(icalcomponent_get_uid(first));
    }
    return {};
}

} // namespace

RemoteResource readResource(const QByteArray &bytes, const QString &etag) {
    RemoteResource resource;
    resource.etag = etag;
    // The UID is read before the full read, so a resource that fails keeps its UID and ETag, with
    // no tasks and problem set.
    resource.uid = uidOf(bytes);
    IcalReading reading;
    if (!readICalendar(bytes, reading, &resource.problem, {}, serverReadLimits))
        return resource;
    resource.tasks = reading.tasks;
    for (int i = 0; i < reading.tasks.size(); ++i) {
        // occurrences and spans are indexed like tasks. A task without an original start gets an
        // empty key, and each day of a span gets "+" and its index minus 1 appended: the third day
        // of a one-off event is "+2".
        const QDateTime &original = reading.occurrences[i];
        const QString key = original.isValid() ? occurrenceKey(original) : QString();
        const SpanDay span = reading.spans[i];
        resource.occurrences << (span.count > 1 ? dayKey(key, span.index - 1) : key);
    }
    return resource;
}

QString placeKey(int index) {
    return u'@' + QString::number(index);
}

bool isPlaceKey(const QString &key) {
    return key.startsWith(u'@') || isOldPlaceKey(key);
}

bool isOldPlaceKey(const QString &key) {
    return key.startsWith(u'#');
}

QString dayKey(const QString &occurrence, int day) {
    return occurrence + u'+' + QString::number(day);
}

// The number after the first '+', or -1 when there is no '+' or no number of 0 or more after it:
// "K+2" gives 2, while "K" and "K+x" give -1.
int spanDayOfKey(const QString &key) {
    const qsizetype plus = key.indexOf(u'+');
    bool ok = false;
    const int day = plus < 0 ? -1 : key.mid(plus + 1).toInt(&ok);
    return ok && day >= 0 ? day : -1;
}

QString occurrenceOfKey(const QString &key) {
    // Everything before the first '+', or the whole key when it has none.
    return key.section(u'+', 0, 0);
}

QString occurrenceKey(const QDateTime &original) {
    return original.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

// The first 16 hex digits of a SHA-1 over UID, newline and occurrence: the same occurrence of the
// same series always gets the same identity, and it passes isTaskIdentity.
QString occurrenceIdentity(const QString &uid, const QString &occurrence) {
    return QString::fromLatin1(
        QCryptographicHash::hash((uid + u'\n' + occurrence).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
}

bool isTaskIdentity(const QString &uid) {
    // Exactly 16 characters, each 0-9 or a-f; uppercase digits fail.
    if (uid.size() != 16)
        return false;
    return std::all_of(uid.begin(), uid.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

} // namespace corvane
