#include "store/atomicfile.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

QString systemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Qt's text for the failure, or the system's own when Qt has none to give.
QString reasonOf(const QSaveFile &file, int errorNumber) {
    const QString text = file.errorString();
    if (errorNumber != 0 && (text.isEmpty() || text == QLatin1String("Unknown error")))
        return systemReason(errorNumber);
    return text;
}

bool failed(const QSaveFile &file, QString *error) {
    const int errorNumber = errno;
    if (error)
        *error = reasonOf(file, errorNumber);
    return false;
}

bool failedWith(int errorNumber, QString *error) {
    if (error)
        *error = systemReason(errorNumber);
    return false;
}

constexpr mode_t privateMode = S_IRUSR | S_IWUSR;

// The common way: a named temporary file beside the file, renamed over it when complete.
bool writeThroughSaveFile(const QString &fileName, const QByteArray &bytes, bool privateToUser,
                          QString *error) {
    QSaveFile file(fileName);
    // Unbuffered, so a write the disk refuses fails at once with its reason instead of silently
    // writing less.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file, error);
    if (privateToUser && ::fchmod(file.handle(), privateMode) != 0)
        return failedWith(errno, error);
    // A short write without an error (a size limit reached) is followed by one that names the reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        errno = 0;
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return failed(file, error);
        written += count;
    }
    errno = 0;
    if (!file.commit())
        return failed(file, error);
    return true;
}

// The name a new file has for the instant before it replaces the old one: <name>.<random>.new.
QByteArray temporaryName(const QByteArray &target) {
    return target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".new";
}

// A program killed between naming the new file and putting it in place leaves it beside the file; the
// next save of that file removes such leftovers, and only files named as temporaryName() names them.
void removeLeftovers(const QString &fileName) {
    const QFileInfo info(fileName);
    const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[0-9a-z]{1,7}\\.new")));
    QDirIterator entries(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        if (ours.match(entries.fileName()).hasMatch())
            QFile::remove(entries.filePath());
    }
}

enum class Outcome { Written, Failed, Unsupported };

// Puts the new file at `target`. With `replaced`, what was there is swapped out to `temporary` in the
// same instant, so a file another program put there after the caller's last look is never lost; where
// there is none, the new file goes in only if none appeared meanwhile. A file system that cannot swap
// (EINVAL) gets the plain rename. Returns 0 or the error number.
int putInPlace(const QByteArray &temporary, const QByteArray &target, bool *replaced) {
    if (replaced) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) ==
                0) {
                *replaced = true;
                return 0;
            }
            if (errno != ENOENT)
                break;
            if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                            RENAME_NOREPLACE) == 0)
                return 0;
            if (errno != EEXIST)
                break;
        }
        if (errno != EINVAL)
            return errno;
    }
    return ::rename(temporary.constData(), target.constData()) == 0 ? 0 : errno;
}

// The bytes go into a file without a name until they are all on disk, so a program killed while writing
// leaves nothing behind. The file gets a name only for the instant before it replaces the old one.
// With `replaced`, the file it replaces is swapped out to the temporary name, which `replaced` gets.
Outcome writeThroughUnnamedFile(const QString &fileName, const QByteArray &bytes, bool privateToUser,
                                QString *replaced, QString *error) {
    const QFileInfo info(fileName);
    if (info.isDir())
        return Outcome::Unsupported; // reported in the usual words
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return Outcome::Unsupported; // the usual way then, with its usual reasons for a failure
    const auto closeFailing = [fd, error](int errorNumber) {
        ::close(fd);
        failedWith(errorNumber, error);
        return Outcome::Failed;
    };
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    const QByteArray target = QFile::encodeName(fileName);
    if (privateToUser) {
        if (::fchmod(fd, privateMode) != 0)
            return closeFailing(errno);
    } else if (::stat(target.constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    if (!writeAllBytes(fd, bytes))
        return closeFailing(errno);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const QByteArray temporary = temporaryName(target);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) != 0) {
        ::close(fd);
        return Outcome::Unsupported;
    }
    bool swapped = false;
    if (const int errorNumber = putInPlace(temporary, target, replaced ? &swapped : nullptr)) {
        ::unlink(temporary.constData());
        return closeFailing(errorNumber);
    }
    ::close(fd);
    if (swapped)
        *replaced = QFile::decodeName(temporary);
    return Outcome::Written;
}

} // namespace

QString saveTarget(const QString &fileName) {
    constexpr int mostLinks = 40; // as the system itself follows
    QString name = QFileInfo(fileName).absoluteFilePath();
    for (int links = 0; links <= mostLinks; ++links) {
        const QFileInfo info(name);
        if (!info.isSymLink())
            return name;
        name = info.symLinkTarget();
    }
    return {};
}

bool writeAllBytes(int fd, const QByteArray &bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = ENOSPC;
            return false;
        }
        written += count;
    }
    return ::fsync(fd) == 0;
}

bool exchangeFiles(const QString &a, const QString &b) {
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE) == 0;
}

bool writeFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error,
                         const SaveRules &rules) {
    return writeFileSwapping(fileName, bytes, nullptr, error, rules);
}

bool writeFileSwapping(const QString &fileName, const QByteArray &bytes, QString *replaced, QString *error,
                       const SaveRules &rules) {
    if (replaced)
        replaced->clear();
    if (rules.ownKind) {
        if (QString refusal = linkRefusal(fileName, *rules.ownKind); !refusal.isEmpty()) {
            if (error)
                *error = std::move(refusal);
            return false;
        }
    }
    // A link (into a synced folder, say) stays as it is; the file it leads to is replaced, in its folder.
    const QString target = saveTarget(fileName);
    if (target.isEmpty())
        return failedWith(ELOOP, error);
    removeLeftovers(target);
    switch (writeThroughUnnamedFile(target, bytes, rules.privateToUser, replaced, error)) {
    case Outcome::Written:
        return true;
    case Outcome::Failed:
        return false;
    case Outcome::Unsupported:
        break;
    }
    return writeThroughSaveFile(target, bytes, rules.privateToUser, error);
}

QString saveFailure(const QString &fileName, const QString &reason) {
    return QCoreApplication::translate("Files", "Could not save %1: %2").arg(fileName, reason);
}

} // namespace corvane
