/*
 * Applies the remote side of a SyncPlan to the local task store and counts local changes not yet
 * agreed with the server. applyRemoteChanges records each id's list and row, skips any removal or
 * put whose local content hash differs from what the plan expected, then removes and inserts dated
 * rows and rewrites non-date rows outside the undo history. It returns the ids it applied, so the
 * caller can tell which parts of the plan took effect. changesWaiting compares local tasks with
 * the agreed items by hash.
 */
#include "sync/remotechanges.h"

#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/routines.h"
#include "store/taskstore.h"

#include <QHash>

namespace corvane {

namespace {

QString yesNo(bool value) {
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QStringList storeRow(const SyncTask &task) {
    return {storeKey(task.task.day, 100),
            task.task.time,
            task.task.category,
            task.task.what,
            yesNo(task.task.done),
            yesNo(task.task.alarm),
            task.id};
}

QStringList nondayRow(const IcalTask &task) {
    return {task.category, task.what, yesNo(task.done)};
}

} // namespace

QSet<QString> applyRemoteChanges(TaskStore &store, const SyncPlan &plan) {
    // Where each task is now, and its content, for the check that nothing changed meanwhile.
    QHash<QString, TaskPlace> places;
    // Row 0 is left out here and in every loop below.
    for (int row = 1; row < store.gridStore().rowCount(); ++row)
        places.insert(store.gridStore().rowId(row), {TaskPlace::List::Dated, row});
    for (int row = 1; row < store.nonday().rowCount(); ++row)
        places.insert(store.nonday().rowId(row), {TaskPlace::List::Nonday, row});
    const QHash<QString, IcalTask> local = localTasks(store.gridStore(), store.nonday());
    const auto unchanged = [&local](const QString &id, const QByteArray &expected) {
        const auto it = local.constFind(id);
        // A task missing here hashes as an empty array, so a change expecting its absence applies
        // only while it is still absent.
        return (it == local.cend() ? QByteArray() : contentHash(*it)) == expected;
    };

    QSet<QString> applied;
    QSet<QString> leaveStore, leaveNonday;
    QList<QStringList> storeRows;
    QList<SyncTask> nondayTasks;
    const auto leave = [&](const QString &id) {
        const TaskPlace place = places.value(id);
        if (place.list == TaskPlace::List::Dated)
            leaveStore.insert(id);
        else if (place.list == TaskPlace::List::Nonday)
            leaveNonday.insert(id);
    };
    for (const SyncPlan::LocalRemoval &removal : plan.localRemovals) {
        if (!unchanged(removal.id, removal.expected))
            continue;
        leave(removal.id);
        applied.insert(removal.id);
    }
    for (const SyncPlan::LocalPut &put : plan.localPuts) {
        if (!unchanged(put.task.id, put.expected))
            continue;
        // The old row is left first, so a task moved between the dated and non-date lists leaves
        // the one it was in.
        leave(put.task.id);
        if (put.task.task.isDated())
            storeRows.append(storeRow(put.task));
        else
            nondayTasks.append(put.task);
        applied.insert(put.task.id);
    }
    // Nothing applied means the store is not touched and nothing is committed.
    if (applied.isEmpty())
        return applied;

    // Not a step of the undo history: undoing it would delete here, then on the server, what another
    // device made.
    OutsideHistory outside(store);
    if (!leaveStore.isEmpty())
        store.removeTasksIf([&](int row) { return leaveStore.contains(store.gridStore().rowId(row)); });
    if (!storeRows.isEmpty())
        store.insertTasks(storeRows);
    if (!leaveNonday.isEmpty() || !nondayTasks.isEmpty()) {
        TaskTable &nonday = store.nonday();
        // A replaced non-date task keeps its place in the list; the others go where the list has room.
        QHash<QString, int> rows;
        for (int row = 1; row < nonday.rowCount(); ++row)
            if (leaveNonday.contains(nonday.rowId(row)))
                rows.insert(nonday.rowId(row), row);
        for (const SyncTask &task : nondayTasks) {
            // QHash::take gives 0 for an id not held, and row 0 is never a data row, so 0 means no
            // earlier place.
            int row = rows.take(task.id);
            if (row == 0)
                row = freeRow(nonday, [](const TaskTable &table, int r) { return table.rowIsEmpty(r); });
            nonday.setRowCells(row, nondayRow(task.task));
            nonday.setRowId(row, task.id);
        }
        // Rows still held after the takes belong to non-date tasks removed with no replacement.
        QSet<QString> gone;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            gone.insert(it.key());
        nonday.removeDataRowsIf([&](int row) { return gone.contains(nonday.rowId(row)); });
        // At least two rows stay, one past row 0.
        if (nonday.rowCount() < 2)
            nonday.setRowCount(2);
        store.commitNonday();
    }
    return applied;
}

bool keptHere(const SyncItem &item) {
    return isPlaceKey(item.occurrence);
}

int changesWaiting(const QHash<QString, IcalTask> &local, const QHash<QString, SyncItem> &agreed) {
    int waiting = 0;
    for (auto it = local.cbegin(); it != local.cend(); ++it) {
        const auto item = agreed.constFind(it.key());
        // A changed hash does not count for an item whose occurrence is a place key; neither does
        // its absence locally, below.
        if (item == agreed.cend() || (item->hash != contentHash(*it) && !keptHere(*item)))
            ++waiting;
    }
    // Example: local {a, b} and agreed {b, c}: a counts as new, b if its hash differs, c as
    // removed here, so up to 3.
    for (auto it = agreed.cbegin(); it != agreed.cend(); ++it)
        if (!local.contains(it.key()) && !keptHere(*it))
            ++waiting;
    return waiting;
}

} // namespace corvane
