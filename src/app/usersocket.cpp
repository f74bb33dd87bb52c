/*
 * Finds folders where only this user's local sockets may live, and checks who is at the other end
 * of a connected one. isPrivateFolder checks the folder itself by owner and mode, then climbs
 * through every folder above it with isSafeAncestor. privateSocketFolders collects the
 * environment's runtime folder and the fallback from userRuntimeFolder, keeping only those
 * isPrivateFolder accepts. peerIsThisUser reads the peer's credentials from the kernel.
 */
#include "app/usersocket.h"

#include <QDir>
#include <QFileInfo>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

QString describedMode(const struct stat &info) {
    // Only the permission bits, in octal and padded to four digits: st_mode 040700 gives "0700".
    return QString::number(info.st_mode & 07777, 8).rightJustified(4, u'0');
}

// A folder on the way to the private one: changed only by the user or root, or sticky.
bool isSafeAncestor(const QString &folder, QString *problem) {
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *problem = QStringLiteral("%1 is not a folder").arg(folder);
        return false;
    }
    // The owner must be this user or root.
    const bool trustedOwner = info.st_uid == ::geteuid() || info.st_uid == 0;
    const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    // A folder others may write passes only with the sticky bit, as /tmp with mode 1777 does.
    if (!trustedOwner || (othersWrite && !(info.st_mode & S_ISVTX))) {
        *problem = QStringLiteral("%1 may be changed by another user").arg(folder);
        return false;
    }
    return true;
}

// The folder every process of the user finds, with or without XDG_RUNTIME_DIR.
QString userRuntimeFolder() {
    const QString session = QStringLiteral("/run/user/%1").arg(::geteuid());
    if (isPrivateFolder(session))
        return session;
    const QString own = QDir::homePath() + QStringLiteral("/.cache/corvane-runtime");
    // Parents come from mkpath with default modes; only the last folder gets 0700 so it can pass
    // the mode check. An existing folder is left as it is, for the caller's check to judge.
    if (!QFileInfo::exists(own) && QDir().mkpath(QFileInfo(own).path()))
        ::mkdir(QFile::encodeName(own).constData(), 0700);
    return own;
}

} // namespace

bool isPrivateFolder(const QString &folder, QString *problem) {
    QString ignored;
    QString &why = problem ? *problem : ignored;
    // canonicalFilePath resolves links and is empty for a missing path, so lstat below sees the
    // real folder.
    const QString path = QFileInfo(folder).canonicalFilePath();
    if (path.isEmpty() || !QFileInfo(folder).isAbsolute()) {
        why = QStringLiteral("%1 does not exist").arg(folder);
        return false;
    }
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        why = QStringLiteral("%1 is not a folder").arg(path);
        return false;
    }
    // Any group or other bit fails: 0750 is refused, 0700 passes.
    if (info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        why = QStringLiteral("%1 is not the user's alone (owner %2, mode %3)")
                  .arg(path)
                  .arg(info.st_uid)
                  .arg(describedMode(info));
        return false;
    }
    // cdUp fails once at the root, so every folder above, the root included, is checked.
    for (QDir up(path); up.cdUp();)
        if (!isSafeAncestor(up.path(), &why))
            return false;
    return true;
}

QStringList privateSocketFolders() {
    QStringList folders;
    const QString environment = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!environment.isEmpty() && isPrivateFolder(environment))
        folders << QFileInfo(environment).canonicalFilePath();
    const QString shared = userRuntimeFolder();
    // Compared by canonical path, so an XDG_RUNTIME_DIR naming /run/user/<uid> is listed once.
    if (isPrivateFolder(shared) && !folders.contains(QFileInfo(shared).canonicalFilePath()))
        folders << QFileInfo(shared).canonicalFilePath();
    return folders;
}

bool peerIsThisUser(qintptr socketDescriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    // The size check makes sure the kernel filled the whole credential structure.
    return ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::geteuid();
}

} // namespace corvane
