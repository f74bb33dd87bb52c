#pragma once

#include <QByteArrayView>

namespace corvane {

// Whether the bytes of a grid file look like a file another program is still writing: empty, without the
// line end the last line always has, with fewer rows than its header claims (beyond `emptyRowsAllowed`
// rows that hold nothing, such as a list's row to type into), or, where every row ends with the same
// column (`rowsEndAlike`: a task's identity, or its Done or Alarm text), with its last row cut off before
// a column every other row reaches. Such a file is a prefix of a version, not a version.
bool looksHalfWritten(QByteArrayView bytes, int emptyRowsAllowed, bool rowsEndAlike);

} // namespace corvane
