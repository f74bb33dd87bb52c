#pragma once

#include "store/linkedfile.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// How a save treats what stands where the file goes.
struct SaveRules {
    // For a file the program keeps: a symbolic link standing where it goes is written through only as
    // linkRefusal() allows; otherwise nothing is written and the error says why, naming where it leads.
    // Without one (a file the user picked in a save dialog) the file is written where the links lead.
    std::optional<FileKind> ownKind;
    // The file is the user's alone (0600) whatever the umask, whether new or replacing another.
    bool privateToUser = false;
};

// The one way every file is saved: the bytes go through a temporary file that replaces the file only
// when all of it is written, so a failure leaves the old file whole. On failure `error` holds the
// reason, the system's own such as "No space left on device" or "Permission denied", or a refused link's.
// A file reached through symbolic links is written where they lead, the links left as they are.
// Temporary files that an earlier save of the same file left behind when it was killed are removed.
[[nodiscard]] bool writeFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error,
                                       const SaveRules &rules = {});

// As writeFileAtomically, but the file it replaces is not removed: it is swapped out in the same instant
// the new one goes in, and `replaced` gets the name it is left under beside it (empty when there was no file,
// or where the file system cannot swap and the old file is replaced as writeFileAtomically does). The caller
// looks at it and removes it or keeps it.
[[nodiscard]] bool writeFileSwapping(const QString &fileName, const QByteArray &bytes, QString *replaced,
                                     QString *error, const SaveRules &rules = {});

// The words of a save that failed: "Could not save <file>: <reason>".
QString saveFailure(const QString &fileName, const QString &reason);

// Writes all the bytes to the descriptor and flushes them to the disk; false (errno set) when it could not.
[[nodiscard]] bool writeAllBytes(int fd, const QByteArray &bytes);

// Exchanges two files in one step; false (errno set) when the file system cannot.
[[nodiscard]] bool exchangeFiles(const QString &a, const QString &b);

// The file a save of `fileName` replaces: its absolute name with symbolic links followed to the file they
// lead to (which may not exist yet). Empty when the links go round in a loop.
QString saveTarget(const QString &fileName);

} // namespace corvane
