#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// Writes the bytes through a temporary file that replaces the file only when all of it is written, so a
// failure leaves the old file whole. On failure `error` holds the system's reason, such as
// "No space left on device" or "Permission denied". A file reached through symbolic links is written
// where they lead, the links left as they are.
// Temporary files that an earlier save of the same file left behind when it was killed are removed.
[[nodiscard]] bool writeFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error);

// As writeFileAtomically, but the file it replaces is not removed: it is swapped out in the same instant
// the new one goes in, and `replaced` gets the name it is left under beside it (empty when there was no file,
// or where the file system cannot swap and the old file is replaced as writeFileAtomically does). The caller
// looks at it and removes it or keeps it.
[[nodiscard]] bool writeFileSwapping(const QString &fileName, const QByteArray &bytes, QString *replaced,
                                     QString *error);

// Writes all the bytes to the descriptor and flushes them to the disk; false (errno set) when it could not.
[[nodiscard]] bool writeAllBytes(int fd, const QByteArray &bytes);

// Exchanges two files in one step; false (errno set) when the file system cannot.
[[nodiscard]] bool exchangeFiles(const QString &a, const QString &b);

// The file a save of `fileName` replaces: its absolute name with symbolic links followed to the file they
// lead to (which may not exist yet). Empty when the links go round in a loop.
QString saveTarget(const QString &fileName);

} // namespace corvane
