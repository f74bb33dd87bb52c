#pragma once

#include "store/filewriter.h"
#include "store/tasktable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace corvane {

// A task file as read to load it.
struct TaskFileRead {
    // Of the very file read; `exists` is false when no plain file was there.
    FileWriter::Stamp stamp;
    QByteArray bytes;
    // The table the bytes make; none when they make none, and `error` says why.
    std::optional<TaskTable> table;
    QString error;
};

// Reads the file and makes a table of its bytes, set up as `shape` (an empty table of the file's kind).
[[nodiscard]] TaskFileRead readTaskFile(const QString &fileName, TaskTable shape);

// Puts the table read of the file into `table`. A file that is there but was not read as a plain file is
// loaded now, which tells why it cannot be. False, with the reason, when the file makes no table.
[[nodiscard]] bool loadRead(TaskFileRead &&read, TaskTable &table, const QString &fileName, QString *error);

// Starts reading the files, each with its shape, on a thread of their own, so the reading goes on while
// the window is being made.
void readTaskFilesAhead(QList<std::pair<QString, TaskTable>> files);
// What was read ahead of the file, once the reading is done; none when it was not read ahead. Given once.
std::optional<TaskFileRead> takeReadAhead(const QString &fileName);

} // namespace corvane
