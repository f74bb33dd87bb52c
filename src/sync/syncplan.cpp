#include "sync/syncplan.h"

#include "interchange/icalreader.h"
#include "store/taskstore.h"

#include <QMap>
#include <QSet>

namespace corvane {

namespace {

// The server's side of one task.
struct RemoteSide {
    enum class Kind { None, Unchanged, Changed, Deleted, Unreadable } kind = Kind::None;
    QString href;
    QString etag;
    IcalTask task;
    // The resource's UID when it is not the task's identity.
    QString uid;
    // For an occurrence of a series: its key, and whether it can be changed on its own.
    QString occurrence;
    bool addressable = false;

    bool inSeries() const { return !occurrence.isEmpty(); }
};

// The days of one event over several days (or of one occurrence of such a series) in a resource, as this
// sync finds them, and what this side did to them.
struct EventDays {
    QString href;
    QString etag;
    QString uid;
    QString occurrence;
    QMap<int, QString> ids;      // day (from 0): identity
    QMap<int, IcalTask> remote;  // day: the server's version, where this sync read it
    bool changedThere = false;   // the server's version of a day is not the one agreed on
    QMap<int, IcalTask> changed; // day: changed here
    QSet<int> deleted;           // days deleted here
};

class Planner {
public:
    explicit Planner(const SyncInput &input) : m_in(input) {}

    SyncPlan run() {
        for (auto it = m_in.fetched.cbegin(); it != m_in.fetched.cend(); ++it)
            if (!it->isReadable())
                m_plan.unreadable.insert(it.key(), it->problem);
        QHash<QString, QStringList> series; // href: the agreed occurrences' identities
        for (auto it = m_in.agreed.cbegin(); it != m_in.agreed.cend(); ++it) {
            if (!it->occurrence.isEmpty()) {
                series[it->href] << it.key();
            } else {
                const RemoteSide remote = remoteOf(*it);
                if (remote.kind != RemoteSide::Kind::Deleted || !m_in.fetched.contains(it->href))
                    m_claimed.insert(it->href);
                decide(it.key(), &*it, remote);
            }
        }
        for (auto it = series.cbegin(); it != series.cend(); ++it)
            decideSeries(it.key(), it.value());
        for (auto it = m_in.fetched.cbegin(); it != m_in.fetched.cend(); ++it) {
            if (m_claimed.contains(it.key()))
                continue;
            if (it->isPlain())
                decideNewPlain(it.key(), *it);
            else
                decideSeries(it.key(), {});
        }
        for (auto it = m_in.local.cbegin(); it != m_in.local.cend(); ++it)
            if (!m_in.agreed.contains(it.key()) && !m_taken.contains(it.key()))
                decide(it.key(), nullptr, RemoteSide{});
        for (const EventDays &event : std::as_const(m_events))
            decideEvent(event);
        return std::move(m_plan);
    }

private:
    RemoteSide remoteOf(const SyncItem &item) const {
        const auto listed = m_in.listing.constFind(item.href);
        if (listed == m_in.listing.cend())
            return {RemoteSide::Kind::Deleted, item.href, {}, {}, item.uid, {}, false};
        if (*listed == item.etag)
            return {RemoteSide::Kind::Unchanged, item.href, item.etag, {}, item.uid, {}, false};
        const auto fetched = m_in.fetched.constFind(item.href);
        if (fetched != m_in.fetched.cend() && !fetched->isReadable())
            return {RemoteSide::Kind::Unreadable, item.href, item.etag, {}, item.uid, {}, false};
        if (fetched == m_in.fetched.cend() || !fetched->isPlain())
            return {RemoteSide::Kind::Deleted, item.href, {}, {}, item.uid, {}, false};
        return {
            RemoteSide::Kind::Changed, item.href, fetched->etag, fetched->tasks.first(), item.uid, {}, false};
    }

    void decideNewPlain(const QString &href, const RemoteResource &resource) {
        QString id = identityForUid(resource.uid, m_in.agreed);
        if (m_taken.contains(id))
            id = newTaskId();
        m_taken.insert(id);
        decide(id, nullptr,
               {RemoteSide::Kind::Changed,
                href,
                resource.etag,
                resource.tasks.first(),
                resource.uid == id ? QString() : resource.uid,
                {},
                false});
    }

    // The occurrences of a series resource: those agreed on before, and those new in it.
    void decideSeries(const QString &href, const QStringList &agreedIds) {
        m_claimed.insert(href);
        const auto listed = m_in.listing.constFind(href);
        const auto fetched = m_in.fetched.constFind(href);
        if (fetched != m_in.fetched.cend() && !fetched->isReadable())
            return;              // its tasks stay as they are, agreed as before
        QHash<QString, int> now; // occurrence: index in the resource
        bool addressable = false;
        if (fetched != m_in.fetched.cend() && !fetched->isPlain()) {
            // Occurrences that cannot be told apart are known by their place in the resource.
            addressable = fetched->isAddressable();
            for (int i = 0; i < fetched->tasks.size(); ++i)
                now.insert(addressable ? fetched->occurrences[i] : placeKey(i), i);
        }
        for (const QString &id : agreedIds) {
            SyncItem item = m_in.agreed[id];
            // Kept by its place before days had keys of their own: given its key, kept as such while the
            // resource is still the one agreed on.
            if (isOldPlaceKey(item.occurrence) && fetched != m_in.fetched.cend() && !fetched->isPlain()) {
                const int place = item.occurrence.mid(1).toInt();
                item.occurrence = addressable ? fetched->occurrences.value(place) : placeKey(place);
                if (fetched->etag == item.etag)
                    m_plan.agreed.insert(id, item);
            }
            RemoteSide remote{RemoteSide::Kind::Deleted, href, {}, {}, item.uid, item.occurrence, false};
            if (listed != m_in.listing.cend() && *listed == item.etag) {
                now.remove(item.occurrence);
                remote.kind = RemoteSide::Kind::Unchanged;
                remote.etag = item.etag;
                remote.addressable = !isPlaceKey(item.occurrence);
            } else if (now.contains(item.occurrence)) {
                const int index = now.take(item.occurrence);
                remote = {
                    RemoteSide::Kind::Changed, href,       fetched->etag, fetched->tasks[index], item.uid,
                    item.occurrence,           addressable};
            }
            joinEvent(id, &item, remote);
            decide(id, &item, remote);
        }
        if (fetched == m_in.fetched.cend() || fetched->isPlain())
            return;
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const QString id = occurrenceIdentity(fetched->uid, it.key());
            m_taken.insert(id);
            const RemoteSide remote{RemoteSide::Kind::Changed,
                                    href,
                                    fetched->etag,
                                    fetched->tasks[it.value()],
                                    fetched->uid,
                                    it.key(),
                                    addressable};
            joinEvent(id, nullptr, remote);
            decide(id, nullptr, remote);
        }
    }

    // The event a day of an event over several days belongs to, while the server still has it.
    EventDays *eventOf(const RemoteSide &remote) {
        if (!remote.addressable || spanDayOfKey(remote.occurrence) < 0)
            return nullptr;
        const QString occurrence = occurrenceOfKey(remote.occurrence);
        EventDays &event = m_events[remote.href + u'\n' + occurrence];
        if (event.href.isEmpty())
            event = {remote.href, remote.etag, remote.uid, occurrence, {}, {}, false, {}, {}};
        return &event;
    }

    void joinEvent(const QString &id, const SyncItem *agreed, const RemoteSide &remote) {
        if (remote.kind == RemoteSide::Kind::Deleted)
            return;
        if (EventDays *event = eventOf(remote)) {
            const int day = spanDayOfKey(remote.occurrence);
            event->ids.insert(day, id);
            if (remote.kind == RemoteSide::Kind::Changed) {
                event->remote.insert(day, remote.task);
                event->changedThere |= !agreed || contentHash(remote.task) != agreed->hash;
            }
        }
    }

    void decide(const QString &id, const SyncItem *agreed, RemoteSide remote) {
        const auto localIt = m_in.local.constFind(id);
        const IcalTask *local = localIt == m_in.local.cend() ? nullptr : &*localIt;
        const QByteArray localHash = local ? contentHash(*local) : QByteArray();
        // A server's rewrite that left the content as agreed is no change; only its ETag moved.
        if (agreed && remote.kind == RemoteSide::Kind::Changed && contentHash(remote.task) == agreed->hash) {
            remote.kind = RemoteSide::Kind::Unchanged;
            m_plan.agreed.insert(id, itemOf(remote, agreed->hash));
        }
        const bool localChanged = agreed ? localHash != agreed->hash : local != nullptr;

        switch (remote.kind) {
        case RemoteSide::Kind::Unreadable: // kept on both sides until it can be read again
            break;
        case RemoteSide::Kind::None: // new here
            upload(id, *local, RemoteSide{});
            break;
        case RemoteSide::Kind::Unchanged:
            if (!local)
                remove(id, remote);
            else if (localChanged)
                upload(id, *local, remote);
            break;
        case RemoteSide::Kind::Deleted:
            if (!local) {
                m_plan.forgotten.append(id);
            } else if (localChanged) {
                // Kept with the change made here, as a resource of its own when its series is gone: with a
                // UID of its own, as another copy of Corvane knows the occurrence by the same identity and
                // may keep its own change of it the same way.
                remote.etag.clear();
                if (remote.inSeries()) {
                    remote = RemoteSide{};
                    remote.uid = newTaskId();
                }
                upload(id, *local, remote);
            } else {
                m_plan.localRemovals.append({id, localHash});
            }
            break;
        case RemoteSide::Kind::Changed: {
            const QByteArray remoteHash = contentHash(remote.task);
            if (!local || !localChanged || localHash == remoteHash) {
                // Taken from the server; a task deleted here comes back with the change made there.
                if (localHash != remoteHash)
                    m_plan.localPuts.append({{id, remote.task}, localHash});
                m_plan.agreed.insert(id, itemOf(remote, remoteHash));
            } else {
                keepBoth(id, *local, remote);
            }
            break;
        }
        }
    }

    static SyncItem itemOf(const RemoteSide &remote, const QByteArray &hash) {
        return {remote.href, remote.etag, hash, remote.uid, remote.occurrence};
    }

    // Changed on both sides: this side's version stays under the identity (and goes to the server), the
    // server's comes back as a new task beside it.
    void keepBoth(const QString &id, const IcalTask &local, const RemoteSide &remote) {
        IcalTask other = remote.task;
        other.what = conflictText(other.what);
        const QString otherId = newTaskId();
        // The server's version is seen and kept: should this side's fail to go out, the next sync sends it
        // again rather than keeping the server's twice.
        m_plan.agreed.insert(id, itemOf(remote, contentHash(remote.task)));
        m_plan.localPuts.append({{otherId, other}, QByteArray()});
        upload(otherId, other, RemoteSide{});
        upload(id, local, remote);
        m_plan.conflicts.append(local.what);
    }

    // Writes the task over the remote side's resource or occurrence, or as a new resource when it has none.
    void upload(const QString &id, const IcalTask &task, const RemoteSide &remote) {
        if (EventDays *event = eventOf(remote)) {
            event->changed.insert(spanDayOfKey(remote.occurrence), task);
            return;
        }
        if (remote.inSeries()) {
            // An occurrence that cannot be told apart from the others (a day of a series over several days)
            // stays as it is here: an exception would shift the places its days are known by.
            if (remote.addressable)
                m_plan.occurrenceEdits.append(
                    {id, remote.href, remote.etag, remote.uid, remote.occurrence, task, 1, {}});
            return;
        }
        const QString href =
            remote.href.isEmpty()
                ? m_in.calendarPath + (remote.uid.isEmpty() ? id : remote.uid) + QStringLiteral(".ics")
                : remote.href;
        m_plan.uploads.append({{id, task}, href, remote.etag, remote.uid, QByteArray(), 1, {}});
    }

    void remove(const QString &id, const RemoteSide &remote) {
        if (EventDays *event = eventOf(remote)) {
            event->deleted.insert(spanDayOfKey(remote.occurrence));
            return;
        }
        if (remote.inSeries()) {
            if (remote.addressable)
                m_plan.occurrenceEdits.append(
                    {id, remote.href, remote.etag, remote.uid, remote.occurrence, std::nullopt, 1, {}});
            return;
        }
        m_plan.deletions.append({id, remote.href, remote.etag});
    }

    // The days of an event over several days go as one: the first day changed here changes the event, and
    // the others follow it here (one changed here otherwise is kept as a task of its own); with none
    // changed, a day deleted here deletes the event and its other days, unless the server changed it.
    void decideEvent(const EventDays &event) {
        if (event.changed.isEmpty() && event.deleted.isEmpty())
            return;
        if (event.changed.isEmpty() && event.changedThere)
            return restoreDeletedDays(event);
        const int count = event.ids.lastKey() + 1;
        // The server's versions of these days give way to what this side does with the event.
        m_plan.localPuts.removeIf([&](const SyncPlan::LocalPut &put) {
            return std::find(event.ids.cbegin(), event.ids.cend(), put.task.id) != event.ids.cend();
        });
        if (event.changed.isEmpty())
            return deleteEvent(event);

        const int chosenDay = event.changed.firstKey();
        const IcalTask &chosen = event.changed.first();
        QList<SyncPlan::EventDay> days;
        for (auto it = event.ids.cbegin(); it != event.ids.cend(); ++it) {
            const QString &id = it.value();
            const auto local = m_in.local.constFind(id);
            const QByteArray localHash = local == m_in.local.cend() ? QByteArray() : contentHash(*local);
            // Each day as the event now gives it, the one changed included (its mark set again).
            const IcalTask day = followingDay(event, it.key(), chosenDay, count,
                                              local == m_in.local.cend() ? nullptr : &*local);
            const auto own = event.changed.constFind(it.key());
            if (it.key() != chosenDay && own != event.changed.cend() &&
                contentHash(*own) != contentHash(day)) {
                const QString keptId = newTaskId();
                m_plan.localPuts.append({{keptId, *own}, QByteArray()});
                upload(keptId, *own, RemoteSide{});
            }
            if (contentHash(day) != localHash)
                m_plan.localPuts.append({{id, day}, localHash});
            days.append({id, dayKey(event.occurrence, it.key()), contentHash(day)});
        }
        const QString &id = event.ids.value(chosenDay);
        if (event.occurrence.isEmpty())
            m_plan.uploads.append(
                {{id, chosen}, event.href, event.etag, event.uid, QByteArray(), chosenDay + 1, days});
        else
            m_plan.occurrenceEdits.append(
                {id, event.href, event.etag, event.uid, event.occurrence, chosen, chosenDay + 1, days});
    }

    // Day `day` of the event after day `from` became `chosen`: the event's text with this day's mark, the
    // category, done state and alarm of the day changed, and the day that far after the event's first;
    // the time of day it had (the first day's goes with the event's start).
    IcalTask followingDay(const EventDays &event, int day, int from, int count, const IcalTask *local) const {
        const IcalTask &chosen = event.changed.value(from);
        IcalTask task = local ? *local : event.remote.value(day, chosen);
        task.what = dayOfSpan(withoutDayOfSpan(chosen.what, {from + 1, count}), {day + 1, count});
        task.category = chosen.category;
        task.done = chosen.done;
        task.alarm = chosen.alarm;
        task.day = chosen.day - from + day;
        return task;
    }

    // Days deleted here of an event changed on the server come back with the server's version: the change
    // wins over the deletion.
    void restoreDeletedDays(const EventDays &event) {
        for (const int day : event.deleted) {
            const auto remote = event.remote.constFind(day);
            if (remote == event.remote.cend()) // not read this time: compared again next time
                continue;
            const QString &id = event.ids.value(day);
            m_plan.localPuts.append({{id, *remote}, QByteArray()});
            m_plan.agreed.insert(
                id, {event.href, event.etag, contentHash(*remote), event.uid, dayKey(event.occurrence, day)});
        }
    }

    void deleteEvent(const EventDays &event) {
        QList<SyncPlan::EventDay> days;
        for (auto it = event.ids.cbegin(); it != event.ids.cend(); ++it) {
            const auto local = m_in.local.constFind(it.value());
            if (local != m_in.local.cend())
                m_plan.localRemovals.append({it.value(), contentHash(*local)});
            days.append({it.value(), dayKey(event.occurrence, it.key()), QByteArray()});
        }
        const QString &id = event.ids.value(*event.deleted.cbegin());
        if (event.occurrence.isEmpty())
            m_plan.deletions.append({id, event.href, event.etag});
        else
            m_plan.occurrenceEdits.append(
                {id, event.href, event.etag, event.uid, event.occurrence, std::nullopt, 1, days});
    }

    const SyncInput &m_in;
    SyncPlan m_plan;
    QSet<QString> m_claimed;
    QSet<QString> m_taken;
    QHash<QString, EventDays> m_events; // by href and occurrence
};

} // namespace

QString conflictText(const QString &what) {
    return QStringLiteral("Conflict: ") + what;
}

QString identityForUid(const QString &uid, const QHash<QString, SyncItem> &agreed) {
    if (isTaskIdentity(uid) && !agreed.contains(uid))
        return uid;
    return newTaskId();
}

SyncPlan planSync(const SyncInput &input) {
    return Planner(input).run();
}

} // namespace corvane
