#include "sync/syncplan.h"

#include "store/taskstore.h"

#include <QSet>

namespace corvane {

namespace {

// The server's side of one task.
struct RemoteSide {
    enum class Kind { None, Unchanged, Changed, Deleted } kind = Kind::None;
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

class Planner {
public:
    explicit Planner(const SyncInput &input) : m_in(input) {}

    SyncPlan run() {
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
        QHash<QString, int> now; // occurrence: index in the resource
        bool addressable = false;
        if (fetched != m_in.fetched.cend() && !fetched->isPlain()) {
            // Occurrences that cannot be told apart are known by their place in the resource.
            addressable = fetched->isAddressable();
            for (int i = 0; i < fetched->tasks.size(); ++i)
                now.insert(addressable ? fetched->occurrences[i] : QStringLiteral("#%1").arg(i), i);
        }
        for (const QString &id : agreedIds) {
            const SyncItem &item = m_in.agreed[id];
            RemoteSide remote{RemoteSide::Kind::Deleted, href, {}, {}, item.uid, item.occurrence, false};
            if (listed != m_in.listing.cend() && *listed == item.etag) {
                remote.kind = RemoteSide::Kind::Unchanged;
                remote.etag = item.etag;
                remote.addressable = !item.occurrence.startsWith(u'#');
            } else if (now.contains(item.occurrence)) {
                const int index = now.take(item.occurrence);
                remote = {
                    RemoteSide::Kind::Changed, href,       fetched->etag, fetched->tasks[index], item.uid,
                    item.occurrence,           addressable};
            }
            decide(id, &item, remote);
        }
        if (fetched == m_in.fetched.cend() || fetched->isPlain())
            return;
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const QString id = occurrenceIdentity(fetched->uid, it.key());
            m_taken.insert(id);
            decide(id, nullptr,
                   {RemoteSide::Kind::Changed, href, fetched->etag, fetched->tasks[it.value()], fetched->uid,
                    it.key(), addressable});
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
                // Kept with the change made here, as a resource of its own when its series is gone.
                remote.etag.clear();
                if (remote.inSeries())
                    remote = RemoteSide{};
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
        if (remote.inSeries()) {
            // An occurrence that cannot be told apart from the others (a day of a series over several days)
            // stays as it is here: an exception would shift the places its days are known by.
            if (remote.addressable)
                m_plan.occurrenceEdits.append(
                    {id, remote.href, remote.etag, remote.uid, remote.occurrence, task});
            return;
        }
        const QString href =
            remote.href.isEmpty() ? m_in.calendarPath + id + QStringLiteral(".ics") : remote.href;
        m_plan.uploads.append({{id, task}, href, remote.etag, remote.uid, QByteArray()});
    }

    void remove(const QString &id, const RemoteSide &remote) {
        if (remote.inSeries()) {
            if (remote.addressable)
                m_plan.occurrenceEdits.append(
                    {id, remote.href, remote.etag, remote.uid, remote.occurrence, std::nullopt});
            return;
        }
        m_plan.deletions.append({id, remote.href, remote.etag});
    }

    const SyncInput &m_in;
    SyncPlan m_plan;
    QSet<QString> m_claimed;
    QSet<QString> m_taken;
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
