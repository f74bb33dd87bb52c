/*
 * Describes task files as a file kind for saves through links. A file reads as a task file when
 * its header gives the column count of the kind's table and all of its bytes parse as a grid file,
 * and a link to a task file may lead anywhere.
 */
#include "store/linkedtaskfile.h"

#include <QCoreApplication>

#include "store/tasktable.h"

namespace corvane {

namespace {

// The column count of a grid file's header; 0 when it has none.
int headerColumns(const QByteArray &bytes) {
    // The header count is the text before the first comma on the first line, so "6,..." gives 6. A
    // leading comma, a first line without a comma, or text that is not an integer gives 0.
    const qsizetype comma = bytes.indexOf(',');
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (comma <= 0 || (lineEnd >= 0 && lineEnd < comma))
        return 0;
    bool ok = false;
    const int columns = bytes.left(comma).toInt(&ok);
    return ok ? columns : 0;
}

} // namespace

FileKind taskFileKind(const TaskTable &kind, LinkReach reach) {
    TaskTable empty = kind;
    empty.setObserver({});
    const auto readsAs = [empty](const QByteArray &bytes) {
        const int columns = headerColumns(bytes);
        // A kind that keeps identities accepts one more column, so a five-column kind accepts
        // headers of 5 or 6.
        const int own = empty.keepsIdentities() ? empty.columnCount() + 1 : empty.columnCount();
        if (columns != empty.columnCount() && columns != own)
            return false;
        // Each check parses into a fresh copy, so the captured table stays empty between calls.
        TaskTable table = empty;
        return table.fromGridBytes(bytes, QString(), nullptr);
    };
    return {QCoreApplication::translate("Files", "task file of its kind"), readsAs, reach};
}

QString linkRefusal(const QString &fileName, const TaskTable &kind) {
    return linkRefusal(fileName, taskFileKind(kind, LinkReach::Anywhere));
}

} // namespace corvane
