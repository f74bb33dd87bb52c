#include "store/halfwritten.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace corvane {

namespace {

// A decimal field up to the comma (or the end); -1 when it is no plain number.
int numberBefore(QByteArrayView line, qsizetype &pos) {
    qint64 value = 0;
    const qsizetype start = pos;
    for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos) {
        value = value * 10 + (line[pos] - '0');
        if (value > std::numeric_limits<int>::max())
            return -1;
    }
    return pos == start ? -1 : int(value);
}

} // namespace

bool looksHalfWritten(QByteArrayView bytes, int emptyRowsAllowed, int rowEndColumn) {
    if (bytes.isEmpty() || bytes.back() != '\n')
        return true;
    const qsizetype headerEnd = bytes.indexOf('\n');
    QByteArrayView header = bytes.first(headerEnd);
    if (header.endsWith('\r'))
        header.chop(1);
    qsizetype pos = 0;
    const int columns = numberBefore(header, pos);
    if (columns < 1 || pos >= header.size() || header[pos] != ',')
        return false; // not a header the reading takes as a version's: damaged, not cut off
    ++pos;
    const int rows = numberBefore(header, pos);
    if (rows < 1)
        return false;
    // Each row needs a line of its own: a header claiming more than the lines can give is cut off.
    const qint64 lines = std::count(bytes.begin(), bytes.end(), '\n');
    if (qint64(rows) - 1 - emptyRowsAllowed > lines)
        return true;

    // Per data row, the last column a line of it names (-1: none).
    std::vector<int> lastColumn(size_t(rows), -1);
    int lastRow = 0;
    for (qsizetype start = headerEnd + 1; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        const QByteArrayView line = bytes.sliced(start, end - start);
        start = end + 1;
        qsizetype at = 0;
        const int column = numberBefore(line, at);
        if (column < 0 || at >= line.size() || line[at] != ',')
            continue; // a width line, or one the reading ignores
        ++at;
        const int row = numberBefore(line, at);
        if (row < 1 || row >= rows || at >= line.size() || line[at] != ',')
            continue;
        lastColumn[size_t(row)] = std::max(lastColumn[size_t(row)], column);
        lastRow = row;
    }
    const auto empty = std::count(lastColumn.begin() + 1, lastColumn.end(), -1);
    if (empty > emptyRowsAllowed)
        return true;
    if (rowEndColumn < 0 || lastRow == 0 || lastColumn[size_t(lastRow)] >= rowEndColumn)
        return false;
    for (int row = 1; row < rows; ++row)
        if (row != lastRow && lastColumn[size_t(row)] >= 0 && lastColumn[size_t(row)] < rowEndColumn)
            return false;
    return true;
}

} // namespace corvane
