/*
 * Watches task files, their link targets and the two folder levels above each, and reports a
 * change once a burst of notices has settled. Each notice restarts a short single-shot timer; when
 * it fires, renew sets watches again on any path whose device and inode have changed, and then
 * changed() is emitted. m_identities records what each watch was set on, so renew can tell a stale
 * watch from a live one.
 */
#include "store/filewatch.h"

#include "store/atomicfile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace corvane {

FileWatch::FileWatch(QObject *parent) : QObject(parent) {
    m_settle.setSingleShot(true);
    // Fires 150 ms after the last notice; each start() restarts it, so a burst yields one
    // changed().
    m_settle.setInterval(150);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::noticed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::noticed);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        // Renewing before the signal puts watches back on replaced files before listeners react.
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
            const QString folder = QFileInfo(name).absolutePath();
            // The folder's own folder tells when the folder is replaced by another of the same name.
            paths << name << folder << QFileInfo(folder).absolutePath();
        }
    }
    paths.removeDuplicates();
    QStringList toWatch;
    for (const QString &path : std::as_const(paths)) {
        struct stat status {};
        // A path that cannot be stat'ed now is skipped and tried again at the next renew, since
        // paths are rebuilt from m_files each time.
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            continue;
        const Identity identity{quint64(status.st_dev), quint64(status.st_ino)};
        const bool watched = m_watcher.files().contains(path) || m_watcher.directories().contains(path);
        // A watch stays with what it watched: one on a file or folder since replaced watches nothing here.
        if (watched && m_identities.value(path) == identity)
            continue;
        // The stale watch is removed first so that addPaths sets a fresh one on the new file or
        // folder.
        if (watched)
            m_watcher.removePath(path);
        m_identities.insert(path, identity);
        toWatch << path;
    }
    if (!toWatch.isEmpty())
        m_watcher.addPaths(toWatch);
}

} // namespace corvane
