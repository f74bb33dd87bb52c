#pragma once

#include "sync/syncplan.h"

#include <QSet>
#include <QString>

namespace corvane {

class TaskStore;

// Puts the server's changes of a plan into the store, outside the undo history: tasks added, replaced
// (also moved between a day and the non-date list) and removed, each by identity. A task changed here
// since the plan was made is left as it is now. Gives the identities whose change was made.
QSet<QString> applyRemoteChanges(TaskStore &store, const SyncPlan &plan);

// A task of a resource whose tasks cannot be told apart (two events of one UID at the same time, or
// several that do not repeat): it is known only by its place in the resource, which a change would
// shift, so a change of it stays here (see planSync).
bool keptHere(const SyncItem &item);

// The changes made here that the server has not got yet: tasks added or changed since the last sync,
// and tasks deleted; not those kept here.
int changesWaiting(const QHash<QString, IcalTask> &local, const QHash<QString, SyncItem> &agreed);

} // namespace corvane
