#pragma once

#include <QString>

namespace corvane {

class TaskTable;

// Why a task file reached through a symbolic link may not be written, or an empty text when it may: a
// save never creates a file at a link's end, nor replaces one that does not read as a task file of the
// same kind as `kind` (an empty table of the file's kind), so that a link planted in the data folder
// (by a sync tool carrying links between machines, say) never leads a save to another file. A file
// that is no link may always be written.
QString linkRefusal(const QString &fileName, const TaskTable &kind);

} // namespace corvane
