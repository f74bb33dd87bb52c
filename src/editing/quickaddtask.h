#pragma once

#include <QString>

namespace corvane {

class TaskStore;
struct QuickAdd;

// Makes what a quick-add phrase asked for (not refused) as one undo step "Quick add": the task on each of
// its days, or in the list of no day. A new category joins the category choices first. Gives why the
// choices could not be saved, empty when they were or did not change.
[[nodiscard]] QString addQuickTask(TaskStore &store, const QuickAdd &made);

} // namespace corvane
