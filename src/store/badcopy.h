#pragma once

#include <QString>

namespace corvane {

// Keeps a copy of a file that could not be read beside it, under the first free name of <name>.bad,
// <name>.bad.1, <name>.bad.2, ..., so copies kept at earlier starts are never replaced. The copy is a new
// file, never written through a link, and never empty (an empty file has nothing to keep). Returns the
// copy's name, or an empty text with `error` holding the reason when no copy could be made.
[[nodiscard]] QString keepBadCopy(const QString &fileName, QString *error);

// Gives a file that could not be read the first free name of <name>.bad, ... as above, so that a program
// still writing to it writes into the kept file; a file reached through a link is copied instead, the
// link left as it is. Returns that name, or an empty text with `error` holding the reason.
[[nodiscard]] QString moveAsideAsBad(const QString &fileName, QString *error);

// Gives `moved`, another program's version of `fileName` that a save swapped out, the first free name of
// <name>.other, <name>.other.1, ... beside `fileName`, never replacing a file. Returns that name, or an
// empty text with `error` holding the reason (the file then stays under its own name).
[[nodiscard]] QString keepReplacedVersion(const QString &moved, const QString &fileName, QString *error);

} // namespace corvane
