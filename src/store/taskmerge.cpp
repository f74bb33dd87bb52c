/*
 * Merges two edited task tables against their common base. Rows of the three tables are matched by
 * key: an identity, or a key derived from the row's cells. Merge::run walks our rows, then the
 * rows of theirs that ours lack, decides per key what to keep and records each choice in order. It
 * then builds the merged table from those choices. With keyedByDay, rows compare by the day of
 * their store key rather than the whole key, and keys that clash are renumbered after the merge.
 */
#include "store/taskmerge.h"

#include "store/daynumber.h"
#include "store/routines.h"
#include "store/taskstore.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace corvane {

namespace {

// The key of each task row, by row: its identity, or, in a table without identities, one derived from
// its texts. Rows that hold no task get none.
struct Keys {
    // Indexed by row; it is empty for the header row 0 and for empty rows.
    QStringList ofRow;
    // Data rows start at 1, so a value() of 0 means the key is absent.
    QHash<QString, int> rowOf;
};

Keys keysOf(const TaskTable &table) {
    Keys keys;
    keys.ofRow.resize(table.rowCount());
    // Equal rows are counted so that each gets its own derived key: two rows with the same cells
    // take occurrences 0 and 1.
    QHash<QStringList, int> occurrences;
    for (int row = 1; row < table.rowCount(); ++row) {
        if (table.rowIsEmpty(row))
            continue;
        const QStringList cells = table.rowCells(row);
        keys.ofRow[row] = table.keepsIdentities() && !table.rowId(row).isEmpty()
                              ? table.rowId(row)
                              : derivedTaskId(cells, occurrences[cells]++);
        keys.rowOf.insert(keys.ofRow[row], row);
    }
    return keys;
}

// Both sides may have given a new task the same sequence of a day: the later one takes the day's next
// free sequence, so that no two tasks share a key.
void makeStoreKeysUnique(TaskTable &store) {
    QSet<QString> keys;
    QHash<int, int> highest; // per day, the highest sequence taken
    for (int row = 1; row < store.rowCount(); ++row) {
        const QString &key = store.cell(StoreKey, row);
        keys.insert(key);
        const int day = dayOfKey(key);
        // The sequence is the key's text after its first period; a day with sequences 1, 2, 2
        // records 2 as its highest.
        highest[day] = std::max(highest.value(day), key.section(u'.', 1).toInt());
    }
    QSet<QString> seen;
    for (int row = 1; row < store.rowCount(); ++row) {
        const QString key = store.cell(StoreKey, row);
        // The first row holding a key keeps it, and empty keys are never renumbered. In the
        // example, the second 2 becomes 3, or the next sequence that no row holds.
        if (key.isEmpty() || !seen.contains(key)) {
            seen.insert(key);
            continue;
        }
        const int day = dayOfKey(key);
        QString free;
        do
            free = storeKey(day, ++highest[day]);
        while (keys.contains(free));
        keys.insert(free);
        seen.insert(free);
        store.setCell(StoreKey, row, free);
    }
}

class Merge {
public:
    Merge(const TaskTable &base, const TaskTable &ours, const TaskTable &theirs, bool keyedByDay)
        : m_base(base), m_ours(ours), m_theirs(theirs), m_keyedByDay(keyedByDay) {}

    TaskTable run(MergeCounts &counts) {
        const Keys baseKeys = keysOf(m_base), ourKeys = keysOf(m_ours), theirKeys = keysOf(m_theirs);
        for (int row = 1; row < m_ours.rowCount(); ++row) {
            const QString &key = ourKeys.ofRow[row];
            if (key.isEmpty())
                continue;
            const int b = baseKeys.rowOf.value(key), t = theirKeys.rowOf.value(key);
            // Both sides agree, so ours is kept whatever the base held.
            if (t && same(m_ours, row, m_theirs, t)) {
                take(m_ours, row, key);
            } else if (t && b && same(m_base, b, m_ours, row)) {
                take(m_theirs, t, key);
                ++counts.changed;
            } else if (t && b && same(m_base, b, m_theirs, t)) {
                take(m_ours, row, key);
            } else if (t) {
                take(m_ours, row, key);
                take(m_theirs, t, newTaskId());
                ++counts.keptTwice;
            } else if (b && same(m_base, b, m_ours, row)) {
                ++counts.removed;
            } else {
                // The row is new here, or it was changed here while removed there, so ours is
                // kept.
                take(m_ours, row, key);
            }
        }
        for (int t = 1; t < m_theirs.rowCount(); ++t) {
            const QString &key = theirKeys.ofRow[t];
            if (key.isEmpty() || ourKeys.rowOf.contains(key))
                continue;
            const int b = baseKeys.rowOf.value(key);
            // A row equal to the base's row was removed on our side; any other row is new or
            // changed there, so it is added.
            if (b && same(m_base, b, m_theirs, t))
                continue; // removed here
            take(m_theirs, t, key);
            ++counts.added;
        }
        TaskTable merged = m_ours;
        merged.setObserver({}); // the views watch our table, not this one
        // Row 0 is the header, so the taken rows fill rows 1 onward: ours in our order, then
        // theirs.
        merged.setRowCount(int(m_taken.size()) + 1);
        for (int i = 0; i < m_taken.size(); ++i) {
            const auto &[from, row, key] = m_taken[i];
            merged.setRowCells(i + 1, from->rowCells(row));
            if (merged.keepsIdentities())
                merged.setRowId(i + 1, key);
        }
        if (m_keyedByDay)
            makeStoreKeysUnique(merged);
        return merged;
    }

private:
    QStringList contents(const TaskTable &table, int row) const {
        QStringList cells = table.rowCells(row);
        // Only the day of the store key counts, so rows that differ only in the sequence compare
        // equal.
        if (m_keyedByDay && !cells.isEmpty())
            cells[0] = QString::number(dayOfKey(cells[0]));
        return cells;
    }
    bool same(const TaskTable &a, int rowA, const TaskTable &b, int rowB) const {
        return contents(a, rowA) == contents(b, rowB);
    }
    void take(const TaskTable &from, int row, const QString &key) { m_taken.append({&from, row, key}); }

    struct Taken {
        const TaskTable *from;
        int row;
        QString key;
    };
    const TaskTable &m_base;
    const TaskTable &m_ours;
    const TaskTable &m_theirs;
    const bool m_keyedByDay;
    QList<Taken> m_taken;
};

} // namespace

// Gives each row without an identity the identity of a base row with the same contents, when the
// table does not already use that identity.
void takeIdentitiesOfEqualRows(TaskTable &table, const TaskTable &base, bool keyedByDay) {
    const auto contents = [keyedByDay](const TaskTable &from, int row) {
        QStringList cells = from.rowCells(row);
        if (keyedByDay && !cells.isEmpty())
            cells[0] = QString::number(dayOfKey(cells[0]));
        return cells;
    };
    QSet<QString> taken;
    for (int row = 1; row < table.rowCount(); ++row)
        taken.insert(table.rowId(row));
    // The base's rows by their texts, in order, each identity offered once.
    QHash<QStringList, QList<QString>> offered;
    // Walking the base backward lets takeLast hand identities out in base order: equal base rows A
    // then B are listed as [B, A], so the table's first equal row gets A.
    for (int row = base.rowCount() - 1; row >= 1; --row)
        if (!base.rowId(row).isEmpty() && !taken.contains(base.rowId(row)))
            offered[contents(base, row)].append(base.rowId(row));
    for (int row = 1; row < table.rowCount(); ++row) {
        if (!table.rowId(row).isEmpty() || table.rowIsEmpty(row))
            continue;
        const auto found = offered.find(contents(table, row));
        if (found == offered.end() || found->isEmpty())
            continue;
        table.setRowId(row, found->takeLast());
    }
}

TaskTable mergeTasks(const TaskTable &base, const TaskTable &ours, const TaskTable &theirs, bool keyedByDay,
                     MergeCounts &counts) {
    return Merge(base, ours, theirs, keyedByDay).run(counts);
}

} // namespace corvane
