#pragma once

#include "store/linkedfile.h"

namespace corvane {

class TaskTable;

// Task files of the kind of `kind` (an empty table of the file's kind): a file reads as one when its
// header has the kind's columns and the whole of it reads as a grid file.
FileKind taskFileKind(const TaskTable &kind, LinkReach reach);

// Why a task file reached through a symbolic link may not be written (see linkRefusal), or an empty
// text when it may. Task files may lead anywhere: users keep them in synced folders.
QString linkRefusal(const QString &fileName, const TaskTable &kind);

} // namespace corvane
