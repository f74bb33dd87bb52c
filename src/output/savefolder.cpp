/*
 * Keeps, per kind of file, the folder of the last save in the settings' "Folders" section, and
 * opens each save dialog there. saveFolder reads the kept path and otherwise falls back to the
 * documents folder. inSaveFolder joins a relative name onto that folder. askSaveFileName asks
 * through the prompter and, unless the dialog is cancelled, stores the chosen file's folder
 * through keepSaveFolder.
 */
#include "output/savefolder.h"

#include "settings/settingsstore.h"
#include "widgets/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace corvane {

namespace {

const QString section = QStringLiteral("Folders");

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty or nonexistent documents location gives the home folder instead.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

QString saveFolder(const QString &kind) {
    const QString kept = SettingsStore().readText(section, kind, QString());
    // A kept folder that has since been removed or renamed is ignored, so the dialog never opens
    // on a missing path.
    return !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : documentsFolder();
}

QString inSaveFolder(const QString &kind, const QString &name) {
    if (QFileInfo(name).isAbsolute())
        return name;
    // cleanPath folds "./" and "../" parts of a relative name into one plain path.
    return QDir::cleanPath(QDir(saveFolder(kind)).filePath(name));
}

void keepSaveFolder(const QString &kind, const QString &savedFile) {
    SettingsStore store;
    store.writeText(section, kind, QFileInfo(savedFile).absolutePath());
    QString error;
    if (!store.sync(&error))
        prompter().error(error);
}

QString askSaveFileName(const QString &kind, const QString &caption, const QString &filter,
                        const QString &name, const QString &defaultSuffix, bool confirmOverwrite) {
    const QString chosen =
        prompter().saveFileName(caption, filter, inSaveFolder(kind, name), defaultSuffix, confirmOverwrite);
    if (!chosen.isEmpty())
        keepSaveFolder(kind, chosen);
    return chosen;
}

} // namespace corvane
