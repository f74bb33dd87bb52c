#include "sync/syncplan.h"

#include "store/taskstore.h"

#include <QSet>

#include <optional>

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
};

class Planner {
public:
    explicit Planner(const SyncInput &input) : m_in(input) {}

    SyncPlan run() {
        QSet<QString> claimedHrefs;
        for (auto it = m_in.agreed.cbegin(); it != m_in.agreed.cend(); ++it) {
            claimedHrefs.insert(it->href);
            decide(it.key(), &*it, remoteOf(*it));
        }
        QSet<QString> taken;
        for (auto it = m_in.fetched.cbegin(); it != m_in.fetched.cend(); ++it) {
            if (claimedHrefs.contains(it.key()) || it->tasks.size() != 1)
                continue;
            QString id = identityForUid(it->uid, m_in.agreed);
            if (taken.contains(id))
                id = newTaskId();
            taken.insert(id);
            decide(id, nullptr,
                   RemoteSide{RemoteSide::Kind::Changed, it.key(), it->etag, it->tasks.first(),
                              it->uid == id ? QString() : it->uid});
        }
        for (auto it = m_in.local.cbegin(); it != m_in.local.cend(); ++it)
            if (!m_in.agreed.contains(it.key()) && !taken.contains(it.key()))
                decide(it.key(), nullptr, RemoteSide{});
        return std::move(m_plan);
    }

private:
    RemoteSide remoteOf(const SyncItem &item) const {
        const auto listed = m_in.listing.constFind(item.href);
        if (listed == m_in.listing.cend())
            return {RemoteSide::Kind::Deleted, item.href, {}, {}, item.uid};
        if (*listed == item.etag)
            return {RemoteSide::Kind::Unchanged, item.href, item.etag, {}, item.uid};
        const auto fetched = m_in.fetched.constFind(item.href);
        if (fetched == m_in.fetched.cend() || fetched->tasks.size() != 1)
            return {RemoteSide::Kind::Deleted, item.href, {}, {}, item.uid};
        return {RemoteSide::Kind::Changed, item.href, fetched->etag, fetched->tasks.first(), item.uid};
    }

    void decide(const QString &id, const SyncItem *agreed, RemoteSide remote) {
        const auto localIt = m_in.local.constFind(id);
        const std::optional<IcalTask> local =
            localIt == m_in.local.cend() ? std::nullopt : std::optional<IcalTask>(*localIt);
        const QByteArray localHash = local ? contentHash(*local) : QByteArray();
        // A server's rewrite that left the content as agreed is no change; only its ETag moved.
        if (agreed && remote.kind == RemoteSide::Kind::Changed && contentHash(remote.task) == agreed->hash) {
            remote.kind = RemoteSide::Kind::Unchanged;
            m_plan.agreed.insert(id, SyncItem{remote.href, remote.etag, agreed->hash, remote.uid});
        }
        const bool localChanged = agreed ? localHash != agreed->hash : bool(local);

        switch (remote.kind) {
        case RemoteSide::Kind::None: // new here
            upload(id, *local, m_in.calendarPath + id + QStringLiteral(".ics"), QString(), QString());
            break;
        case RemoteSide::Kind::Unchanged:
            if (!local)
                m_plan.deletions.append({id, remote.href, remote.etag});
            else if (localChanged)
                upload(id, *local, remote.href, remote.etag, remote.uid);
            break;
        case RemoteSide::Kind::Deleted:
            if (!local)
                m_plan.forgotten.append(id);
            else if (localChanged) // kept with the change made here
                upload(id, *local, remote.href, QString(), remote.uid);
            else
                m_plan.localRemovals.append({id, localHash});
            break;
        case RemoteSide::Kind::Changed: {
            const QByteArray remoteHash = contentHash(remote.task);
            if (!local || !localChanged || localHash == remoteHash) {
                // Taken from the server; a task deleted here comes back with the change made there.
                if (localHash != remoteHash)
                    m_plan.localPuts.append({{id, remote.task}, localHash});
                m_plan.agreed.insert(id, SyncItem{remote.href, remote.etag, remoteHash, remote.uid});
            } else {
                keepBoth(id, *local, remote);
            }
            break;
        }
        }
    }

    // Changed on both sides: this side's version stays under the identity (and goes to the server), the
    // server's comes back as a new task beside it.
    void keepBoth(const QString &id, const IcalTask &local, const RemoteSide &remote) {
        IcalTask other = remote.task;
        other.what = conflictText(other.what);
        const QString otherId = newTaskId();
        m_plan.localPuts.append({{otherId, other}, QByteArray()});
        upload(otherId, other, m_in.calendarPath + otherId + QStringLiteral(".ics"), QString(), QString());
        upload(id, local, remote.href, remote.etag, remote.uid);
        m_plan.conflicts.append(local.what);
    }

    void upload(const QString &id, const IcalTask &task, const QString &href, const QString &ifMatch,
                const QString &uid) {
        m_plan.uploads.append({{id, task}, href, ifMatch, uid, QByteArray()});
    }

    const SyncInput &m_in;
    SyncPlan m_plan;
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
