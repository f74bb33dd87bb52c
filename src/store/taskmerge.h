#pragma once

#include "store/tasktable.h"

namespace corvane {

// What a merge took from the other side, counted in tasks.
struct MergeCounts {
    int added = 0;     // new there
    int changed = 0;   // changed there only
    int removed = 0;   // removed there, unchanged here
    int keptTwice = 0; // changed on both sides: both versions kept
};

// Merges the changes another program made to a task file (from `base`, the version both started from,
// to `theirs`) into our table (from `base` to `ours`), task by task. Tasks are matched by identity, rows
// of a table without identities by their texts. A task added on either side is kept; one changed on one
// side takes that change; one changed on both sides is kept in both versions (theirs under a new
// identity); one removed on one side is removed when the other left it unchanged, and kept as changed
// otherwise. The result has our order, with their new tasks after ours. With `keyedByDay`, the first
// column is a store key and only its day counts (the sequence is the day list's order, rewritten by
// every write-back of the day); two tasks of the result never share a key, a task from there taking
// the next free sequence of its day.
TaskTable mergeTasks(const TaskTable &base, const TaskTable &ours, const TaskTable &theirs, bool keyedByDay,
                     MergeCounts &counts);

// Gives each task row of `table` without an identity the identity of a row of `base` with the same texts
// (with `keyedByDay`, the same day rather than the same store key) that no row of `table` has, each base
// row once.
void takeIdentitiesOfEqualRows(TaskTable &table, const TaskTable &base, bool keyedByDay);

} // namespace corvane
