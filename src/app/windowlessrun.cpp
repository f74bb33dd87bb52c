/*
 * Helpers of the windowless runs: printing a failure, and loading both task files beside the
 * program into the store's two tables before the store adopts them.
 */
#include "app/windowlessrun.h"

#include "store/programfolder.h"
#include "store/taskstore.h"

#include <QFile>

#include <cstdio>

namespace corvane {

namespace {

bool loadTaskFile(TaskStore &store, TaskTable &table, const QString &name, QString *error) {
    const QString file = besideProgram(name);
    TaskFileRead read = store.readForLoading(file);
    // A missing file returns true without loadRead, leaving the table as it was.
    return !QFile::exists(file) || loadRead(std::move(read), table, file, error);
}

} // namespace

int failWithReason(const QString &reason) {
    std::fprintf(stderr, "corvane: %s\n", qPrintable(reason));
    return 1;
}

bool loadTaskFiles(TaskStore &store, QString *error) {
    if (!loadTaskFile(store, store.gridStore(), QStringLiteral("grid.grd"), error) ||
        !loadTaskFile(store, store.nonday(), QStringLiteral("gridNon.grd"), error))
        return false;
    // Reached only when both files loaded; a failure in the first skips the second and the
    // adoption.
    store.adoptLoaded();
    return true;
}

} // namespace corvane
