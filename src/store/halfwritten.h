#pragma once

#include <QByteArrayView>

namespace corvane {

// Whether the bytes of a grid file look like a file another program is still writing: empty, without the
// line end the last line always has, with fewer rows than its header claims (beyond `emptyRowsAllowed`
// rows that hold nothing, such as a list's row to type into), or with its last row cut off before
// `rowEndColumn` (a column every task row writes, such as its Done text; -1 for none) where every other
// row reaches it. Such a file is a prefix of a version, not a version.
bool looksHalfWritten(QByteArrayView bytes, int emptyRowsAllowed, int rowEndColumn);

} // namespace corvane
