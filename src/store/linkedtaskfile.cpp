#include "store/linkedtaskfile.h"

#include "store/atomicfile.h"
#include "store/tasktable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane {

namespace {

// The column count of a grid file's header; 0 when it has none.
int headerColumns(const QByteArray &bytes) {
    const qsizetype comma = bytes.indexOf(',');
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (comma <= 0 || (lineEnd >= 0 && lineEnd < comma))
        return 0;
    bool ok = false;
    const int columns = bytes.left(comma).toInt(&ok);
    return ok ? columns : 0;
}

bool readsAsKind(const QString &target, const TaskTable &kind) {
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const int columns = headerColumns(bytes);
    const int own = kind.keepsIdentities() ? kind.columnCount() + 1 : kind.columnCount();
    if (columns != kind.columnCount() && columns != own)
        return false;
    TaskTable table = kind;
    table.setObserver({});
    return table.fromGridBytes(bytes, target, nullptr);
}

} // namespace

QString linkRefusal(const QString &fileName, const TaskTable &kind) {
    if (!QFileInfo(fileName).isSymLink())
        return {};
    const QString target = saveTarget(fileName);
    if (target.isEmpty())
        return QStringLiteral("it is a link that leads round in a loop");
    const QString shown = QDir::toNativeSeparators(target);
    const QFileInfo info(target);
    if (!info.exists())
        return QStringLiteral("it is a link to %1, which does not exist").arg(shown);
    if (!info.isFile() || !readsAsKind(target, kind))
        return QStringLiteral("it is a link to %1, which is not a task file of its kind").arg(shown);
    return {};
}

} // namespace corvane
