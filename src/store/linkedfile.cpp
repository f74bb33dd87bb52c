/*
 * Decides whether a task file that is a symbolic link may be saved through, and gives the reason
 * as a translated sentence when it may not. A FileKind pairs a name used in messages with a check
 * on a file's bytes. linkRefusal first makes sure the target resolves and exists, and, for kinds
 * limited to their own folder, that it lies inside the link's folder. Only then does it read the
 * target and test it against that check.
 */
#include "store/linkedfile.h"

#include "store/atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace corvane {

namespace {

bool readsAsKind(const QString &target, const FileKindCheck &readsAs) {
    QFile file(target);
    // A target that cannot be opened counts as not of the kind.
    return file.open(QIODevice::ReadOnly) && readsAs(file.readAll());
}

// Whether `target` (links followed) lies in `folder` (links followed) or below it.
bool liesWithin(const QString &target, const QString &folder) {
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalTarget = QFileInfo(target).canonicalFilePath();
    // The slash keeps /a/bc from counting as inside /a/b; a folder that does not resolve gives an
    // empty path and so contains nothing.
    return !canonicalFolder.isEmpty() && canonicalTarget.startsWith(canonicalFolder + u'/');
}

} // namespace

FileKind textLinesKind(const QString &name) {
    // Any NUL byte makes the bytes fail as text lines; an empty file passes.
    return {name, [](const QByteArray &bytes) { return !bytes.contains('\0'); }};
}

FileKind jsonObjectKind(const QString &name) {
    // Only a top-level JSON object passes; an array or unparsable text fails.
    return {name, [](const QByteArray &bytes) { return QJsonDocument::fromJson(bytes).isObject(); }};
}

QString linkRefusal(const QString &fileName, const FileKind &kind) {
    // A name that is not a link has nothing to refuse.
    if (!QFileInfo(fileName).isSymLink())
        return {};
    const QString target = saveTarget(fileName);
    if (target.isEmpty())
        return QCoreApplication::translate("Files", "it is a link that leads round in a loop");
    const QString shown = QDir::toNativeSeparators(target);
    const QFileInfo info(target);
    if (!info.exists())
        return QCoreApplication::translate("Files", "it is a link to %1, which does not exist").arg(shown);
    if (kind.reach == LinkReach::OwnFolderOnly && !liesWithin(target, QFileInfo(fileName).absolutePath()))
        return QCoreApplication::translate("Files", "it is a link to %1, which is outside its folder")
            .arg(shown);
    if (!info.isFile() || !readsAsKind(target, kind.readsAs))
        return QCoreApplication::translate("Files", "it is a link to %1, which is not a %2")
            .arg(shown, kind.name);
    return {};
}

} // namespace corvane
