#include "store/filewatch.h"

#include "store/atomicfile.h"

#include <QFileInfo>

namespace corvane {

FileWatch::FileWatch(QObject *parent) : QObject(parent) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::noticed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::noticed);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        renew();
        emit changed();
    });
}

void FileWatch::add(const QString &fileName) {
    if (!m_files.contains(fileName))
        m_files.append(fileName);
    renew();
}

void FileWatch::noticed() {
    m_settle.start();
}

void FileWatch::renew() {
    QStringList paths;
    for (const QString &file : std::as_const(m_files)) {
        const QString target = saveTarget(file);
        for (const QString &name : {file, target}) {
            if (name.isEmpty())
                continue;
            paths << name << QFileInfo(name).absolutePath();
        }
    }
    paths.removeDuplicates();
    paths.removeIf([this](const QString &path) {
        return m_watcher.files().contains(path) || m_watcher.directories().contains(path) ||
               !QFileInfo::exists(path);
    });
    if (!paths.isEmpty())
        m_watcher.addPaths(paths);
}

} // namespace corvane
