#include "store/tasktable.h"

#include "store/atomicfile.h"
#include "store/textcodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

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

// Parts of a line as QStringView's left() and mid() give them: a count beyond the text takes all of it.
QByteArrayView leftOf(QByteArrayView text, qsizetype n) {
    return n < 0 || n > text.size() ? text : text.first(n);
}

QByteArrayView midOf(QByteArrayView text, qsizetype pos, qsizetype n = -1) {
    if (pos > text.size())
        return {};
    return text.sliced(pos, n < 0 || n > text.size() - pos ? text.size() - pos : n);
}

// The integer field of a grid file: leading spaces, an optional minus sign, then digits up to the first
// non-digit. No digits read as 0; values beyond the int range saturate.
int readIntField(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return int(negative ? -value : value);
}

// What a line tells about its text: a tab or a backspace (a line break of the cell), a byte beyond ASCII.
struct LineBytes {
    bool breaks = false;
    bool nonAscii = false;
};

// A field's text from its bytes; ASCII (the usual case) is read as Latin-1, which costs less.
QString textOf(QByteArrayView bytes, LineBytes kind) {
    return kind.nonAscii ? decodeField(bytes) : QString::fromLatin1(bytes);
}

// A cell's text from its bytes, with the line breaks its file writes as tab and backspace.
QString unescapeCell(QByteArrayView text, LineBytes kind) {
    QString cell = textOf(text, kind);
    if (!kind.breaks)
        return cell;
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

// The shared copies of one column's short texts (times, categories, Yes and No repeat throughout a store).
// A text of up to 15 bytes is packed with its length into two words, so a lookup is a multiplication and
// two compares; the table stops taking texts once it holds `limit` (a column of all different texts, such
// as the store keys, then costs nothing more).
class SharedTexts {
public:
    static constexpr qsizetype maxLength = 15;

    // The shared copy of the text, made on first sight; nullptr when the text is longer or the table full.
    const QString *find(QByteArrayView text, LineBytes kind) {
        if (text.size() > maxLength)
            return nullptr;
        if (m_slots.empty())
            m_slots.resize(capacity);
        quint64 words[2] = {0, quint64(text.size()) << 56};
        std::memcpy(words, text.data(), size_t(text.size()));
        const quint64 hash = (words[0] * 0x9E3779B97F4A7C15ULL) ^ (words[1] * 0xC2B2AE3D27D4EB4FULL);
        for (size_t i = size_t(hash >> 52);; i = (i + 1) % capacity) {
            Slot &slot = m_slots[i];
            if (!slot.used) {
                if (m_count == limit)
                    return nullptr;
                ++m_count;
                slot = {words[0], words[1], unescapeCell(text, kind), true};
                return &slot.text;
            }
            if (slot.first == words[0] && slot.second == words[1])
                return &slot.text;
        }
    }

private:
    static constexpr size_t capacity = 4096; // the top 12 bits of the hash
    static constexpr int limit = int(capacity / 2);
    struct Slot {
        quint64 first = 0, second = 0;
        QString text;
        bool used = false;
    };
    std::vector<Slot> m_slots;
    int m_count = 0;
};

// The position of the next byte that is below 14 (CR, LF, tab, backspace and other controls) or not
// ASCII, from `from` on, or the size when there is none. They are rare, so eight bytes are tested at a
// time: a word holds a byte below n or above 127 when ((word - n * ones) | word) & highs is not 0.
qsizetype nextSpecialByte(QByteArrayView bytes, qsizetype from) {
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    for (quint64 word = 0; from + 8 <= bytes.size(); from += 8) {
        std::memcpy(&word, bytes.data() + from, sizeof word);
        if (((word - ones * 14) | word) & highs)
            break;
    }
    while (from < bytes.size() && quint8(bytes[from]) >= 14 && quint8(bytes[from]) < 128)
        ++from;
    return from;
}

// The usual cell line, "<column>,<row>,<text>" with both numbers plain digits (at most nine): the numbers
// and where the text begins. False for any other line, which the general reading takes, with the same
// result where both read it.
bool readPlainCellLine(QByteArrayView line, int &column, int &row, qsizetype &textStart) {
    qsizetype i = 0;
    const auto number = [&line, &i](int &value) {
        const qsizetype start = i;
        value = 0;
        while (i < line.size() && i - start < 9 && line[i] >= '0' && line[i] <= '9')
            value = value * 10 + (line[i++] - '0');
        return i > start && i < line.size() && line[i++] == ',';
    };
    if (!number(column) || !number(row))
        return false;
    textStart = i;
    return true;
}

QString corruptMessage(const QString &fileName) {
    return QCoreApplication::translate("Files", "File contains no data or corrupt file ") + fileName;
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

bool TaskTable::save(const QString &fileName, QString *error, const SaveRules &rules) const {
    return writeFileAtomically(fileName, toGridBytes(), error, rules);
}

bool TaskTable::load(const QString &fileName, QString *error) {
    QFile file(fileName);
    // Only a plain file is read: opening a FIFO would wait for a writer that never comes.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("Files", "File ") + fileName +
                     QCoreApplication::translate("Files", " not found");
        return false;
    }
    return fromGridBytes(file.readAll(), fileName, error);
}

bool TaskTable::fromGridBytes(const QByteArray &bytes, const QString &fileName, QString *error) {
    // Each cell is decoded on its own (decodeField): UTF-8 where it is valid UTF-8, else Windows-1252, as
    // files of earlier versions and some other programs write. The line structure is all ASCII, which both
    // leave as it is. A leading byte order mark is no part of the header.
    QByteArrayView all(bytes);
    if (all.startsWith("\xEF\xBB\xBF"))
        all = midOf(all, 3);
    qsizetype pos = 0;
    // Lines end in CR LF, or in a lone CR or LF; cell texts never hold either. Each byte is looked at
    // once, however long a line is; on the way, what the line holds besides plain ASCII is noticed.
    LineBytes lineBytes;
    auto nextLine = [&]() {
        qsizetype end = pos;
        lineBytes = {};
        for (;; ++end) {
            end = nextSpecialByte(all, end);
            if (end == all.size() || all[end] == 13 || all[end] == 10)
                break;
            lineBytes.breaks = lineBytes.breaks || all[end] == 8 || all[end] == 9;
            lineBytes.nonAscii = lineBytes.nonAscii || quint8(all[end]) >= 128;
        }
        const QByteArrayView line = midOf(all, pos, end - pos);
        if (end < all.size() && all[end] == 13 && end + 1 < all.size() && all[end + 1] == 10)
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
            const QByteArrayView line = nextLine();
            const qsizetype first = line.indexOf(',');
            if (line.startsWith("cw")) {
                const int column = first > 3 ? readIntField(midOf(line, 3, first - 3)) : 0;
                if (first >= 0 && column >= 0 && column < columns)
                    lastColumn = std::max(lastColumn, column);
                continue;
            }
            const qsizetype second = first < 0 ? -1 : line.indexOf(',', first + 1);
            const int column = readIntField(leftOf(line, first));
            const int row = readIntField(midOf(line, first + 1, second - first - 1));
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
        // Back to the first line after the header.
        pos = start;
        const std::pair used{lastColumn + 1, std::min(rows, lastRow + 2)};
        if (qint64(used.first) * used.second > cellsPerLine * (texts.size() + used.first) + spareCells)
            return std::nullopt;
        return used;
    };

    const QByteArrayView header = nextLine();
    if (!header.isEmpty()) {
        const qsizetype comma = header.indexOf(',');
        const int columns = readIntField(leftOf(header, comma < 0 ? header.size() : comma));
        const int rows = comma < 0 ? 0 : readIntField(midOf(header, comma + 1));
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

    std::vector<SharedTexts> shared(static_cast<size_t>(m_columns));
    while (pos < all.size()) {
        const QByteArrayView line = nextLine();
        int column = 0, row = 0;
        qsizetype textStart = 0;
        if (!readPlainCellLine(line, column, row, textStart)) {
            if (line.startsWith("cw")) {
                const qsizetype comma = line.indexOf(',');
                if (comma < 0)
                    continue;
                // The index runs from the fourth character to the comma.
                const int widthColumn = comma > 3 ? readIntField(midOf(line, 3, comma - 3)) : 0;
                if (widthColumn >= 0 && widthColumn < m_columns)
                    m_widths[widthColumn] = readIntField(midOf(line, comma + 1));
                continue;
            }
            const qsizetype first = line.indexOf(',');
            const qsizetype second = first < 0 ? -1 : line.indexOf(',', first + 1);
            if (second < 0)
                continue;
            column = readIntField(leftOf(line, first));
            row = readIntField(midOf(line, first + 1, second - first - 1));
            textStart = second + 1;
        }
        if (keepsIdentities() && column == m_idColumn && row >= 0 && row < m_rows) {
            m_ids[row] = textOf(midOf(line, textStart), lineBytes);
            continue;
        }
        if (column < 0 || column >= m_columns || row < 0 || row >= m_rows)
            continue;
        const QByteArrayView cellText = midOf(line, textStart);
        QString &target = m_cells[index(column, row)];
        if (const QString *text = shared[size_t(column)].find(cellText, lineBytes))
            target = *text;
        else
            target = unescapeCell(cellText, lineBytes);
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
