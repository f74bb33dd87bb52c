// The sync's three-way comparison and the server's changes put into the store, for tasks in every mix of
// states on both sides: a task changed here is never lost, a task changed on both sides is kept twice,
// nothing is deleted on the server that the sync did not know there, and new resources go only into the
// calendar.

#include "fuzzsupport.h"

#include "store/daynumber.h"
#include "store/taskstore.h"
#include "sync/remotechanges.h"
#include "sync/syncplan.h"

#include <QSet>

#include <algorithm>

using namespace corvane;

namespace {

const QString calendarPath = QStringLiteral("/cal/corvane/");

// Ids are 16 hex digits padded with zeros, so index 10 gives "000000000000000a".
QString idOf(int index) {
    return QStringLiteral("%1").arg(index, 16, 16, QLatin1Char('0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUp();
    fuzz::Input input(data, size);
    SyncInput sync;
    sync.calendarPath = calendarPath;
    // The input's bytes decide how many tasks there are, and then for each task its day offset,
    // whether it is known, its done flag on the server and the state on each side.
    const int count = input.number(0, 8);
    QSet<QString> changedHere;
    for (int i = 0; i < count; ++i) {
        const QString id = idOf(i + 1);
        const QString href = calendarPath + id + QStringLiteral(".ics");
        const IcalTask agreed{dayNumber(QDate(2026, 12, 14)) + input.number(0, 3),
                              QStringLiteral("9:00 AM"),
                              QStringLiteral("Work"),
                              QStringLiteral("Task %1").arg(i),
                              false,
                              false};
        // A known task has an agreed record with its href, the ETag "1" and the content hash of
        // the agreed version. For an unknown task the planner has no record to compare against.
        const bool known = input.byte() & 1;
        if (known)
            sync.agreed.insert(
                id, SyncItem{href, QStringLiteral("\"1\""), contentHash(agreed), QString(), QString()});
        IcalTask here = agreed;
        here.what += QStringLiteral(" here");
        IcalTask there = agreed;
        there.what += QStringLiteral(" there");
        there.done = input.byte() & 1;
        switch (input.number(0, 2)) { // this side: gone, as agreed, changed
        case 1:
            sync.local.insert(id, agreed);
            break;
        case 2:
            sync.local.insert(id, here);
            changedHere.insert(id);
            break;
        default:
            break;
        }
        // A task here that the sync never knew is new here and must survive just like a changed
        // one.
        if (!known && sync.local.contains(id))
            changedHere.insert(id); // new here
        RemoteResource resource;
        // A fetched resource carries ETag "2", unlike the agreed "1", so the listing shows it
        // changed. Case 1 lists the href with the agreed "1" and fetches nothing, so the resource
        // stands unchanged. Case 3 changes the ETag but keeps the agreed content.
        resource.etag = QStringLiteral("\"2\"");
        switch (input.number(0, 3)) { // the server: gone, as agreed, changed, rewritten the same
        case 1:
            sync.listing.insert(href, QStringLiteral("\"1\""));
            break;
        case 2:
            resource.tasks = {there};
            resource.occurrences = {QString()};
            break;
        case 3:
            resource.tasks = {agreed};
            resource.occurrences = {QString()};
            break;
        default:
            break;
        }
        // Case 0 leaves the href out of the listing, so the resource is gone from the server.
        if (!resource.tasks.isEmpty()) {
            sync.listing.insert(href, resource.etag);
            sync.fetched.insert(href, resource);
        }
    }

    const SyncPlan plan = planSync(sync);
    for (const SyncPlan::Deletion &deletion : plan.deletions) {
        fuzz::check(sync.agreed.contains(deletion.id), "only a resource the sync knew is deleted");
        fuzz::check(!sync.local.contains(deletion.id), "a task here is never deleted on the server");
    }
    for (const SyncPlan::Upload &upload : plan.uploads)
        fuzz::check(!upload.ifMatch.isEmpty() || upload.href.startsWith(calendarPath),
                    "a new resource goes into the calendar");

    TaskStore store;
    store.setSaveReport({[](const QString &) { return true; }, {}});
    QList<QStringList> rows;
    for (auto it = sync.local.cbegin(); it != sync.local.cend(); ++it)
        rows << QStringList{storeKey(it->day, 100), it->time, it->category, it->what, "No", "No", it.key()};
    if (!rows.isEmpty())
        store.insertTasks(rows);
    applyRemoteChanges(store, plan);
    const QHash<QString, IcalTask> after = localTasks(store.gridStore(), store.nonday());
    // The ids in changedHere cover both tasks changed here and tasks new here.
    for (const QString &id : changedHere)
        fuzz::check(after.contains(id), "a task changed here is kept");
    // This checks only that some task is marked "Conflict: ", not which conflict it belongs to.
    const bool conflictKept = std::any_of(after.cbegin(), after.cend(), [](const IcalTask &task) {
        return task.what.startsWith(QStringLiteral("Conflict: "));
    });
    fuzz::check(plan.conflicts.isEmpty() || conflictKept, "a task changed on both sides is kept twice");
    return 0;
}
