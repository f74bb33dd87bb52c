#include "store/badcopy.h"

#include "store/atomicfile.h"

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

QString freeCopyName(const QString &fileName) {
    int n = 0;
    while (QFile::exists(copyName(fileName, ".bad", n)))
        ++n;
    return copyName(fileName, ".bad", n);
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

} // namespace

QString keepReplacedVersion(const QString &moved, const QString &fileName, QString *error) {
    const QByteArray from = QFile::encodeName(moved);
    for (int n = 0;; ++n) {
        const QString name = copyName(fileName, ".other", n);
        const int errorNumber = renameWithoutReplacing(from, QFile::encodeName(name));
        if (errorNumber == 0)
            return name;
        if (errorNumber != EEXIST) {
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errorNumber));
            return {};
        }
    }
}

QString keepBadCopy(const QString &fileName, QString *error) {
    // Opening a FIFO would wait for a writer that never comes; a directory holds no text to keep.
    if (!QFileInfo(fileName).isFile()) {
        if (error)
            *error = QStringLiteral("it is not a plain file");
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
    const QString copy = freeCopyName(fileName);
    if (!writeFileAtomically(copy, bytes, error))
        return {};
    return copy;
}

} // namespace corvane
