#include "store/badcopy.h"

#include "store/atomicfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace corvane {

namespace {

// <name><suffix>, or with .1, .2, ... after it: the n-th choice.
QString copyName(const QString &fileName, const char *suffix, int n) {
    const QString first = fileName + QLatin1String(suffix);
    return n == 0 ? first : first + QLatin1Char('.') + QString::number(n);
}

// Gives the file a new name unless a file has it already: EEXIST then. A file system that cannot rename
// without replacing gets a second link and loses the first, which never replaces either.
int renameWithoutReplacing(const QByteArray &from, const QByteArray &to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

QString failedWith(int errorNumber, QString *error) {
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errorNumber));
    return {};
}

// Writes the bytes to a new file under the first free name of <name>.bad, <name>.bad.1, ... A name taken
// by anything, a link included (even one that leads nowhere), is passed over: a copy is never written
// through a link. The bytes go into a file without a name first, so no copy is ever half-written; a file
// system without such files gets the name made first, never through a link.
QString writeNewCopy(const QString &fileName, const QByteArray &bytes, QString *error) {
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const int unnamed = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed >= 0 && !writeAllBytes(unnamed, bytes)) {
        const int errorNumber = errno;
        ::close(unnamed);
        return failedWith(errorNumber, error);
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(unnamed);
    for (int n = 0;; ++n) {
        const QString copy = copyName(fileName, ".bad", n);
        const QByteArray name = QFile::encodeName(copy);
        if (unnamed >= 0) {
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                ::close(unnamed);
                return copy;
            }
            if (errno == EEXIST)
                continue;
            const int errorNumber = errno;
            ::close(unnamed);
            return failedWith(errorNumber, error);
        }
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return failedWith(errno, error);
        const bool written = writeAllBytes(fd, bytes);
        const int errorNumber = errno;
        ::close(fd);
        if (written)
            return copy;
        ::unlink(name.constData());
        return failedWith(errorNumber, error);
    }
}

} // namespace

QString keepReplacedVersion(const QString &moved, const QString &fileName, QString *error) {
    const QByteArray from = QFile::encodeName(moved);
    for (int n = 0;; ++n) {
        const QString name = copyName(fileName, ".other", n);
        const int errorNumber = renameWithoutReplacing(from, QFile::encodeName(name));
        if (errorNumber == 0)
            return name;
        if (errorNumber != EEXIST)
            return failedWith(errorNumber, error);
    }
}

QString keepBadCopy(const QString &fileName, QString *error) {
    // Opening a FIFO would wait for a writer that never comes; a directory holds no text to keep.
    if (!QFileInfo(fileName).isFile()) {
        if (error)
            *error = QCoreApplication::translate("Files", "it is not a plain file");
        return {};
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return {};
    }
    // An empty copy would keep nothing, and could stand in for a good one.
    if (bytes.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("Files", "it is empty");
        return {};
    }
    return writeNewCopy(fileName, bytes, error);
}

QString moveAsideAsBad(const QString &fileName, QString *error) {
    // A link stays: what it leads to is copied.
    if (QFileInfo(fileName).isSymLink())
        return keepBadCopy(fileName, error);
    const QByteArray from = QFile::encodeName(fileName);
    for (int n = 0;; ++n) {
        const QString name = copyName(fileName, ".bad", n);
        const int errorNumber = renameWithoutReplacing(from, QFile::encodeName(name));
        if (errorNumber == 0)
            return name;
        if (errorNumber != EEXIST)
            return failedWith(errorNumber, error);
    }
}

} // namespace corvane
