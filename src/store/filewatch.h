#pragma once

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <utility>

namespace corvane {

// Tells when files may have been changed by another program. It watches each file, the folder it is in
// and, for a file reached through symbolic links, the folder of the file they lead to (where a sync tool
// replaces it), and the folders those are in, so that a folder replaced by another of the same name is
// noticed and watched anew. A file replaced by renaming a new one over it ends its watch, so every notice
// renews the watches. Notices come in bursts (a write, a rename, the folder): they are told once, a moment
// after the last one.
class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(QObject *parent = nullptr);
    void add(const QString &fileName);

signals:
    void changed();

private:
    void noticed();
    void renew();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QStringList m_files;
    // What each watched path was when its watch was set: device and inode.
    using Identity = std::pair<quint64, quint64>;
    QHash<QString, Identity> m_identities;
};

} // namespace corvane
