/*
 * Reads task files and hands the reads on to loading. readTaskFilesAhead starts one asynchronous
 * job that reads every listed file into a hash. On its first call, takeReadAhead waits for that
 * job, keeps the results in a static hash and hands out each file's read once. loadRead then moves
 * a parsed table into the live table, or falls back to loading the file by name.
 */
#include "store/taskfileread.h"

#include <QHash>

#include <future>

namespace corvane {

namespace {

// The files being read ahead. Started and taken on the window's thread only.
std::future<QHash<QString, TaskFileRead>> &readingAhead() {
    static std::future<QHash<QString, TaskFileRead>> reading;
    return reading;
}

QHash<QString, TaskFileRead> &readAhead() {
    static QHash<QString, TaskFileRead> read;
    return read;
}

} // namespace

TaskFileRead readTaskFile(const QString &fileName, TaskTable shape) {
    TaskFileRead read;
    read.bytes = FileWriter::readVersion(fileName, read.stamp);
    // The table is set only when a plain file was there and it parsed; otherwise `table` stays
    // empty and `error` gives the parse failure.
    if (read.stamp.exists && shape.fromGridBytes(read.bytes, fileName, &read.error))
        read.table = std::move(shape);
    return read;
}

bool loadRead(TaskFileRead &&read, TaskTable &table, const QString &fileName, QString *error) {
    if (read.table) {
        table.takeContents(std::move(*read.table));
        return true;
    }
    if (!read.stamp.exists)
        return table.load(fileName, error);
    if (error)
        *error = read.error;
    return false;
}

void readTaskFilesAhead(QList<std::pair<QString, TaskTable>> files) {
    readingAhead() = std::async(std::launch::async, [files = std::move(files)] {
        QHash<QString, TaskFileRead> read;
        for (const auto &[fileName, shape] : files)
            read.insert(fileName, readTaskFile(fileName, shape));
        return read;
    });
}

std::optional<TaskFileRead> takeReadAhead(const QString &fileName) {
    // get() blocks until the job ends and leaves the future invalid, so later calls only search
    // the kept reads.
    if (readingAhead().valid())
        readAhead().insert(readingAhead().get());
    const auto found = readAhead().find(fileName);
    if (found == readAhead().end())
        return std::nullopt;
    std::optional<TaskFileRead> read = std::move(*found);
    readAhead().erase(found);
    return read;
}

} // namespace corvane
