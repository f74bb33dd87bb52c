#pragma once

#include <QString>

namespace corvane {

class TaskStore;

// What the runs without a window (--sync, --add) share.

// Prints "corvane: <reason>" on standard error; gives the exit status of a run that failed, 1.
int failWithReason(const QString &reason);

// Loads the date and non-date task files of the folder. A missing file is an empty list; a damaged one
// is an error, since its tasks would look deleted to what follows.
[[nodiscard]] bool loadTaskFiles(TaskStore &store, QString *error);

} // namespace corvane
