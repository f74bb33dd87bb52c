#include "store/tasktable.h"

#include "store/atomicfile.h"
#include "store/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>

namespace corvane {

namespace {

// Counts a real file can hold; a header beyond them is corrupt, not a reason to allocate.
constexpr int maxColumns = 1000;
constexpr int maxRows = 10'000'000;
constexpr qint64 maxCells = 20'000'000;
// What a header may claim beyond the lines of its file: this many cells per line, and some to spare.
constexpr qint64 cellsPerLine = 64;
constexpr qint64 spareCells = 65'536;

const QString emptyText;

// The integer field of a grid file: leading spaces, an optional minus sign, then digits up to the first
// non-digit. No digits read as 0; values beyond the int range saturate.
int readIntField(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && text[i] == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}

QString unescapeCell(QStringView text) {
    QString cell = text.toString();
    for (QChar &c : cell) {
        if (c == QChar(9))
            c = QChar(13);
        else if (c == QChar(8))
            c = QChar(10);
    }
    return cell;
}

void appendNumber(QString &out, int n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out += QLatin1String(digits, end - digits);
}

// A short cell text as the key of the table of shared texts. The texts are a few characters long, so a
// plain FNV-1a hash and a memory compare cost far less than the seeded string hash of QHash.
struct ShortText {
    QStringView text;
    friend bool operator==(ShortText a, ShortText b) {
        return a.text.size() == b.text.size() &&
               std::memcmp(a.text.data(), b.text.data(), size_t(a.text.size()) * sizeof(QChar)) == 0;
    }
};

size_t qHash(ShortText key, size_t seed = 0) {
    quint64 hash = 14695981039346656037ULL ^ seed;
    for (const QChar c : key.text)
        hash = (hash ^ c.unicode()) * 1099511628211ULL;
    return size_t(hash ^ (hash >> 32));
}

QString corruptMessage(const QString &fileName) {
    return QStringLiteral("File contains no data or corrupt file ") + fileName;
}

} // namespace

int compareOrdinal(const QString &a, const QString &b) {
    return a.compare(b, Qt::CaseSensitive);
}

TaskTable::TaskTable(int columns, int rows)
    : m_columns(std::max(1, columns)), m_rows(std::max(1, rows)), m_widths(m_columns, 64),
      m_compares(m_columns) {
    m_cells.resize(qsizetype(m_columns) * m_rows);
}

void TaskTable::setColumnCount(int columns) {
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    QList<QString> cells(qsizetype(columns) * m_rows);
    const int kept = std::min(columns, m_columns);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < kept; ++c)
            cells[qsizetype(r) * columns + c] = std::move(m_cells[index(c, r)]);
    m_cells = std::move(cells);
    m_widths.resize(columns, 64);
    m_compares.resize(columns);
    m_columns = columns;
    changed();
}

void TaskTable::setRowCount(int rows) {
    rows = std::max(1, rows);
    if (rows == m_rows)
        return;
    m_cells.resize(qsizetype(rows) * m_columns);
    if (keepsIdentities())
        m_ids.resize(rows);
    m_rows = rows;
    changed();
}

const QString &TaskTable::cell(int column, int row) const {
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return emptyText;
    return m_cells[index(column, row)];
}

void TaskTable::setCell(int column, int row, const QString &text) {
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
        return;
    m_cells[index(column, row)] = text;
    changed(column, row);
}

QStringList TaskTable::rowCells(int row) const {
    QStringList cells;
    cells.reserve(m_columns);
    for (int c = 0; c < m_columns; ++c)
        cells.append(cell(c, row));
    return cells;
}

void TaskTable::setRowCells(int row, const QStringList &cells) {
    if (row < 0 || row >= m_rows)
        return;
    for (int c = 0; c < m_columns; ++c)
        m_cells[index(c, row)] = c < cells.size() ? cells[c] : QString();
    changed();
}

int TaskTable::columnWidth(int column) const {
    return column >= 0 && column < m_columns ? m_widths[column] : 0;
}

void TaskTable::setColumnWidth(int column, int width) {
    if (column >= 0 && column < m_columns)
        m_widths[column] = width;
}

void TaskTable::insertRows(int at, int count) {
    if (count <= 0 || at < 0 || at > m_rows)
        return;
    m_cells.insert(qsizetype(at) * m_columns, qsizetype(count) * m_columns, QString());
    if (keepsIdentities())
        m_ids.insert(at, count, QString());
    m_rows += count;
    changed();
}

void TaskTable::removeRows(int at, int count) {
    if (at < 0 || at >= m_rows || count <= 0)
        return;
    count = std::min(count, m_rows - at);
    m_cells.remove(qsizetype(at) * m_columns, qsizetype(count) * m_columns);
    if (keepsIdentities())
        m_ids.remove(at, count);
    m_rows -= count;
    if (m_rows < 1) {
        m_rows = 1;
        m_cells.resize(m_columns);
        if (keepsIdentities())
            m_ids.resize(1);
    }
    changed();
}

void TaskTable::removeDataRowsIf(const std::function<bool(int row)> &drop) {
    // Rows are read before anything moves onto them, since `kept` never passes the row being looked at.
    int kept = 1;
    for (int r = 1; r < m_rows; ++r) {
        if (drop(r))
            continue;
        if (kept != r) {
            std::move(m_cells.begin() + index(0, r), m_cells.begin() + index(0, r + 1),
                      m_cells.begin() + index(0, kept));
            if (keepsIdentities())
                m_ids[kept] = std::move(m_ids[r]);
        }
        ++kept;
    }
    if (kept == m_rows)
        return;
    m_rows = kept;
    m_cells.resize(qsizetype(m_rows) * m_columns);
    if (keepsIdentities())
        m_ids.resize(m_rows);
    changed();
}

void TaskTable::moveRow(int from, int to) {
    if (from < 0 || from >= m_rows || to < 0 || to >= m_rows || from == to)
        return;
    const auto first = m_cells.begin();
    if (from < to)
        std::rotate(first + index(0, from), first + index(0, from + 1), first + index(0, to + 1));
    else
        std::rotate(first + index(0, to), first + index(0, from), first + index(0, from + 1));
    if (keepsIdentities())
        m_ids.move(from, to);
    changed();
}

void TaskTable::clear() {
    for (qsizetype i = m_columns; i < m_cells.size(); ++i)
        m_cells[i] = QString();
    for (qsizetype i = 1; i < m_ids.size(); ++i)
        m_ids[i] = QString();
    changed();
}

bool TaskTable::operator==(const TaskTable &other) const {
    return m_columns == other.m_columns && m_rows == other.m_rows && m_cells == other.m_cells &&
           m_widths == other.m_widths && m_ids == other.m_ids;
}

void TaskTable::keepIdentities() {
    if (keepsIdentities())
        return;
    m_idColumn = m_columns;
    m_ids.resize(m_rows);
}

const QString &TaskTable::rowId(int row) const {
    return row >= 0 && row < m_ids.size() ? m_ids[row] : emptyText;
}

void TaskTable::setRowId(int row, const QString &id) {
    if (row >= 0 && row < m_ids.size())
        m_ids[row] = id;
}

bool TaskTable::rowIsEmpty(int row) const {
    for (int c = 0; c < m_columns; ++c)
        if (!cell(c, row).isEmpty())
            return false;
    return true;
}

void TaskTable::setColumnCompare(int column, Compare compare) {
    if (column >= 0 && column < m_columns)
        m_compares[column] = std::move(compare);
}

int TaskTable::compareRows(int a, int b) const {
    // The sort column decides, then each column to its right; the last column never breaks a tie.
    const int last = m_sortColumn == m_columns - 1 ? m_sortColumn : m_columns - 2;
    for (int c = m_sortColumn; c <= last; ++c) {
        const QString &x = m_cells[index(c, a)];
        const QString &y = m_cells[index(c, b)];
        const int order = m_compares[c] ? m_compares[c](x, y) : compareOrdinal(x, y);
        if (order != 0)
            return m_ascending ? order : -order;
    }
    // Rows otherwise equal keep an order of their own, so a table sorts to the same bytes every time.
    if (keepsIdentities())
        return compareOrdinal(m_ids[a], m_ids[b]);
    return 0;
}

void TaskTable::sort() {
    sortRows(1, m_rows);
}

void TaskTable::resizeRows(int at, int count, int newCount) {
    if (newCount > count)
        insertRows(at + count, newCount - count);
    else if (newCount < count)
        removeRows(at + newCount, count - newCount);
}

void TaskTable::sortRows(int first, int end) {
    first = std::max(first, 1);
    end = std::min(end, m_rows);
    if (end - first < 2 || m_sortColumn < 0 || m_sortColumn >= m_columns)
        return;
    const auto less = [this](int a, int b) { return compareRows(a, b) < 0; };
    // A natural merge sort: the store is sorted after every change, so it is nearly always in order with
    // a few rows inserted at the top, and merging its ascending runs costs little more than one pass.
    QList<int> order(end - first);
    std::iota(order.begin(), order.end(), first);
    QList<qsizetype> runs{0};
    for (qsizetype i = 1; i < order.size(); ++i)
        if (less(order[i], order[i - 1]))
            runs.append(i);
    if (runs.size() == 1)
        return;
    runs.append(order.size());
    while (runs.size() > 2) {
        QList<qsizetype> merged;
        for (qsizetype k = 0; k + 1 < runs.size(); k += 2) {
            merged.append(runs[k]);
            if (k + 2 < runs.size())
                std::inplace_merge(order.begin() + runs[k], order.begin() + runs[k + 1],
                                   order.begin() + runs[k + 2], less);
        }
        merged.append(order.size());
        runs = std::move(merged);
    }
    // The rows in their new order, then back into their place.
    QList<QString> cells(order.size() * m_columns);
    for (qsizetype i = 0; i < order.size(); ++i)
        for (int c = 0; c < m_columns; ++c)
            cells[i * m_columns + c] = std::move(m_cells[index(c, order[i])]);
    std::move(cells.begin(), cells.end(), m_cells.begin() + index(0, first));
    if (keepsIdentities()) {
        QList<QString> ids(order.size());
        for (qsizetype i = 0; i < order.size(); ++i)
            ids[i] = std::move(m_ids[order[i]]);
        std::move(ids.begin(), ids.end(), m_ids.begin() + first);
    }
    changed();
}

QByteArray TaskTable::toGridBytes() const {
    QString out;
    out.reserve(m_cells.size() * 16 + 64);
    const QLatin1String lineEnd("\r\n");
    // The identities are the file's last column, of width 0.
    const int fileColumns = keepsIdentities() ? m_columns + 1 : m_columns;
    appendNumber(out, fileColumns);
    out += QLatin1Char(',');
    appendNumber(out, m_rows);
    out += lineEnd;
    for (int c = 0; c < fileColumns; ++c) {
        out += QLatin1String("cw ");
        appendNumber(out, c);
        out += QLatin1Char(',');
        appendNumber(out, c < m_columns ? m_widths[c] : 0);
        out += lineEnd;
    }
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < fileColumns; ++c) {
            const QString &text = c < m_columns ? m_cells[index(c, r)] : m_ids[r];
            if (text.isEmpty())
                continue;
            appendNumber(out, c);
            out += QLatin1Char(',');
            appendNumber(out, r);
            out += QLatin1Char(',');
            const qsizetype start = out.size();
            out += text;
            for (qsizetype i = start; i < out.size(); ++i) {
                if (out[i] == QChar(13))
                    out[i] = QChar(9);
                else if (out[i] == QChar(10))
                    out[i] = QChar(8);
            }
            out += lineEnd;
        }
    }
    return out.toUtf8();
}

bool TaskTable::save(const QString &fileName, QString *error) const {
    return writeFileAtomically(fileName, toGridBytes(), error);
}

bool TaskTable::load(const QString &fileName, QString *error) {
    QFile file(fileName);
    // Only a plain file is read: opening a FIFO would wait for a writer that never comes.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("File ") + fileName + QStringLiteral(" not found");
        return false;
    }
    return fromGridBytes(file.readAll(), fileName, error);
}

bool TaskTable::fromGridBytes(const QByteArray &bytes, const QString &fileName, QString *error) {
    const QString text = decodeText(bytes);
    const QStringView all(text);
    qsizetype pos = 0;
    // Lines end in CR LF, or in a lone CR or LF; cell texts never hold either.
    // A line may be megabytes long: the next CR and the next LF are each searched for once, not per line.
    qsizetype nextCr = -2;
    qsizetype nextLf = -2;
    const auto next = [&](qsizetype &found, char16_t c) {
        if (found != -1 && found < pos)
            found = all.indexOf(QChar(c), pos);
        return found < 0 ? all.size() : found;
    };
    auto nextLine = [&]() {
        qsizetype end = std::min(next(nextCr, 13), next(nextLf, 10));
        const QStringView line = all.mid(pos, end - pos);
        if (end < all.size() && all[end] == QChar(13) && end + 1 < all.size() && all[end + 1] == QChar(10))
            ++end;
        pos = end + 1;
        return line;
    };

    // A row or a column that holds anything needs a line of at least five bytes ("0,1,x"). A header
    // claiming more than the file's size allows, or many more cells than it has lines, is damaged: the
    // table then ends with the last column and one row past the last row its lines mention, so it never
    // outgrows what the file describes (and a table written from it reads back the same). When even that
    // table would hold many more cells than the texts and columns it was given, the file describes no
    // table and is corrupt (none). The bounds count what a table writes back (a width line per column,
    // a line per text), so a table read always reads back from the smaller file it writes.
    const auto boundedByFile = [&](int columns, int rows, qint64 size) -> std::optional<std::pair<int, int>> {
        const qint64 lines = size / 5;
        if (columns <= lines + 1 && rows <= lines + 2 &&
            qint64(columns) * rows <= cellsPerLine * lines + spareCells)
            return std::pair{columns, rows};
        const qsizetype start = pos;
        int lastColumn = 0, lastRow = 0;
        QSet<qint64> texts; // the cells left holding a text
        while (pos < all.size()) {
            const QStringView line = nextLine();
            const qsizetype first = line.indexOf(QLatin1Char(','));
            if (line.startsWith(QLatin1String("cw"))) {
                const int column = first > 3 ? readIntField(line.mid(3, first - 3)) : 0;
                if (first >= 0 && column >= 0 && column < columns)
                    lastColumn = std::max(lastColumn, column);
                continue;
            }
            const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
            const int column = readIntField(line.left(first));
            const int row = readIntField(line.mid(first + 1, second - first - 1));
            if (second >= 0 && column >= 0 && column < columns && row >= 0 && row < rows) {
                lastColumn = std::max(lastColumn, column);
                lastRow = std::max(lastRow, row);
                const qint64 cell = qint64(row) * columns + column;
                if (second + 1 < line.size())
                    texts.insert(cell);
                else
                    texts.remove(cell);
            }
        }
        // Back to the first line after the header, with the line-end search started again from there.
        pos = start;
        nextCr = nextLf = -2;
        const std::pair used{lastColumn + 1, std::min(rows, lastRow + 2)};
        if (qint64(used.first) * used.second > cellsPerLine * (texts.size() + used.first) + spareCells)
            return std::nullopt;
        return used;
    };

    const QStringView header = nextLine();
    if (!header.isEmpty()) {
        const qsizetype comma = header.indexOf(QLatin1Char(','));
        const int columns = readIntField(header.left(comma < 0 ? header.size() : comma));
        const int rows = comma < 0 ? 0 : readIntField(header.mid(comma + 1));
        if (columns < 1 || rows < 1 || columns > maxColumns || rows > maxRows ||
            qint64(columns) * rows > maxCells) {
            if (error)
                *error = corruptMessage(fileName);
            return false;
        }
        const std::optional<std::pair<int, int>> used = boundedByFile(columns, rows, bytes.size());
        if (!used) {
            if (error)
                *error = corruptMessage(fileName);
            return false;
        }
        const auto [usedColumns, usedRows] = *used;
        const Observer observer = std::exchange(m_observer, Observer());
        // A table keeping identities keeps its own columns; its file's next column holds the identities.
        setColumnCount(keepsIdentities() ? m_idColumn : usedColumns);
        setRowCount(usedRows);
        m_observer = observer;
    }

    // Short texts (times, categories, Yes and No) repeat throughout a store: share one copy of each.
    // A column whose texts turn out to be all different (the store keys) stops being looked up.
    constexpr qsizetype shareLength = 12;
    constexpr qsizetype distinctLimit = 4096;
    QList<QHash<ShortText, QString>> shared(m_columns);
    while (pos < all.size()) {
        const QStringView line = nextLine();
        if (line.startsWith(QLatin1String("cw"))) {
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            if (comma < 0)
                continue;
            // The index runs from the fourth character to the comma.
            const int column = comma > 3 ? readIntField(line.mid(3, comma - 3)) : 0;
            if (column >= 0 && column < m_columns)
                m_widths[column] = readIntField(line.mid(comma + 1));
            continue;
        }
        const qsizetype first = line.indexOf(QLatin1Char(','));
        const qsizetype second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
        if (second < 0)
            continue;
        const int column = readIntField(line.left(first));
        const int row = readIntField(line.mid(first + 1, second - first - 1));
        if (keepsIdentities() && column == m_idColumn && row >= 0 && row < m_rows) {
            m_ids[row] = line.mid(second + 1).toString();
            continue;
        }
        if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
            continue;
        const QStringView cellText = line.mid(second + 1);
        QString &target = m_cells[index(column, row)];
        QHash<ShortText, QString> &texts = shared[column];
        if (cellText.size() <= shareLength && texts.size() < distinctLimit) {
            auto it = texts.find(ShortText{cellText});
            if (it == texts.end())
                it = texts.insert(ShortText{cellText}, unescapeCell(cellText));
            target = it.value();
        } else {
            target = unescapeCell(cellText);
        }
    }
    changed();
    return true;
}

void TaskTable::takeContents(TaskTable &&other) {
    m_columns = other.m_columns;
    m_rows = other.m_rows;
    m_cells = std::move(other.m_cells);
    m_widths = std::move(other.m_widths);
    m_compares.resize(m_columns);
    if (keepsIdentities()) {
        m_ids = std::move(other.m_ids);
        m_ids.resize(m_rows);
    }
    changed();
}

void TaskTable::changed(int column, int row) const {
    if (m_observer)
        m_observer(column, row);
}

} // namespace corvane
