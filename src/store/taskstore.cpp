#include "store/taskstore.h"

#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <optional>
#include <vector>

namespace corvane {

namespace {

// The same tasks in the same order, whatever the widths of the columns.
bool sameTasks(const TaskTable &table, const TaskTable &other) {
    if (table.columnCount() != other.columnCount())
        return false;
    TaskTable widened = table;
    for (int column = 0; column < table.columnCount(); ++column)
        widened.setColumnWidth(column, other.columnWidth(column));
    return widened == other;
}

constexpr int storeColumns = 6;

QString hexId(quint64 value) {
    return QStringLiteral("%1").arg(value, 16, 16, QLatin1Char('0'));
}

QString storeFile() {
    return besideProgram(QStringLiteral("grid.grd"));
}

QString nondayFile() {
    return besideProgram(QStringLiteral("gridNon.grd"));
}

// A row of gridStore with its identity last.
QStringList rowWithId(const TaskTable &table, int row) {
    QStringList cells = table.rowCells(row);
    cells.append(table.rowId(row));
    return cells;
}

void collectDays(const QList<QStringList> &rows, QSet<int> &days) {
    for (const QStringList &row : rows)
        days.insert(dayOfKey(row.value(StoreKey)));
}

// A list's tasks by identity: their cells.
QHash<QString, QStringList> tasksById(const TaskTable &table) {
    QHash<QString, QStringList> tasks;
    for (int row = 1; row < table.rowCount(); ++row)
        if (!table.rowId(row).isEmpty())
            tasks.insert(table.rowId(row), table.rowCells(row));
    return tasks;
}

// The list `target` with what changed from `from` to `current` (another's changes, by identity) made in it
// too: tasks removed, changed in their row, added where the list has room.
TaskTable rebased(TaskTable target, const TaskTable &from, const TaskTable &current) {
    const QHash<QString, QStringList> before = tasksById(from);
    const QHash<QString, QStringList> now = tasksById(current);
    target.removeDataRowsIf([&](int row) {
        const QString &id = target.rowId(row);
        return before.contains(id) && !now.contains(id);
    });
    QHash<QString, int> rows;
    for (int row = 1; row < target.rowCount(); ++row)
        rows.insert(target.rowId(row), row);
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (before.value(it.key()) == *it)
            continue;
        int row = rows.value(it.key());
        if (row == 0) {
            row = freeRow(target, [](const TaskTable &table, int r) { return table.rowIsEmpty(r); });
            target.setRowId(row, it.key());
        }
        target.setRowCells(row, *it);
    }
    if (target.rowCount() < 2)
        target.setRowCount(2);
    return target;
}

} // namespace

QString newTaskId() {
    return hexId(QRandomGenerator::global()->generate64());
}

QString derivedTaskId(const QStringList &cells, int occurrence) {
    // FNV-1a over the texts, each ended by a unit no text holds, then the occurrence.
    quint64 hash = 14695981039346656037ULL;
    const auto add = [&hash](char16_t unit) { hash = (hash ^ unit) * 1099511628211ULL; };
    for (const QString &cell : cells) {
        for (const QChar c : cell)
            add(c.unicode());
        add(0xFFFF);
    }
    for (const QChar c : QString::number(occurrence))
        add(c.unicode());
    return hexId(hash);
}

bool TaskChange::isEmpty() const {
    return removed.isEmpty() && added.isEmpty() && !nondayAfter && !historyAfter;
}

void TaskChange::merge(TaskChange &&later) {
    // Per task: the row before the first change and the row after the last.
    QSet<QString> addedIds;
    for (const QStringList &row : std::as_const(added))
        addedIds.insert(row.value(storeColumns));
    for (QStringList &row : later.removed) {
        const QString &id = row.value(storeColumns);
        if (addedIds.contains(id))
            added.removeIf([&id](const QStringList &a) { return a.value(storeColumns) == id; });
        else
            removed.append(std::move(row));
    }
    added.append(std::move(later.added));
    if (later.nondayAfter) {
        if (!nondayBefore)
            nondayBefore = std::move(later.nondayBefore);
        nondayAfter = std::move(later.nondayAfter);
    }
    if (later.historyAfter) {
        if (!historyBefore)
            historyBefore = std::move(later.historyBefore);
        historyAfter = std::move(later.historyAfter);
    }
}

// One user step of the undo history: the changes of one command, made before it is recorded, so its first
// redo (which QUndoStack::push makes) does nothing. A step the store will not take (a sync changed its
// tasks) makes itself obsolete, and the undo stack drops it.
class TaskCommand : public QUndoCommand {
public:
    TaskCommand(TaskStore &store, const QString &name) : QUndoCommand(name), m_store(store) {}
    TaskChange &change() { return m_change; }
    void redo() override {
        if (!std::exchange(m_applied, false))
            take(true);
    }
    void undo() override { take(false); }

private:
    void take(bool forwards) {
        if (m_store.apply(m_change, forwards))
            return;
        setObsolete(true);
        emit m_store.stepRefused(
            (forwards ? QCoreApplication::translate("TaskStore",
                                                    "Cannot redo \"%1\": a sync has changed its task since.")
                      : QCoreApplication::translate("TaskStore",
                                                    "Cannot undo \"%1\": a sync has changed its task since."))
                .arg(text()));
    }

    TaskStore &m_store;
    TaskChange m_change;
    bool m_applied = true;
};

TaskStore::TaskStore(QObject *parent) : QObject(parent), m_undo(std::make_unique<QUndoStack>()) {
    setUpStoreTable(m_store);
    setUpNondayTable(m_nonday);
    m_history = emptyCompletedTable();
    m_nondayRecorded = m_nonday;
    m_historyRecorded = m_history;
    connect(&m_writer, &FileWriter::finished, this, &TaskStore::writeFinished);
    connect(&m_watch, &FileWatch::changed, this, [this] {
        for (const QString &fileName : {storeFile(), nondayFile(), completedFileName()})
            if (m_baseStamp.contains(fileName))
                m_writer.check(fileName);
    });
    m_halfWrittenCheck.setSingleShot(true);
    m_halfWrittenCheck.setInterval(recheckMilliseconds);
    connect(&m_halfWrittenCheck, &QTimer::timeout, this, &TaskStore::checkHalfWrittenFiles);
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryMilliseconds);
    connect(&m_retry, &QTimer::timeout, this, &TaskStore::savePending);
}

TaskStore::~TaskStore() = default;

bool TaskStore::giveIdentities(TaskTable &table, int firstTextColumn, int lastTextColumn) {
    bool given = false;
    for (int row = 1; row < table.rowCount(); ++row) {
        if (!table.rowId(row).isEmpty())
            continue;
        bool task = false;
        for (int c = firstTextColumn; c <= lastTextColumn && !task; ++c)
            task = !table.cell(c, row).isEmpty();
        if (task) {
            table.setRowId(row, newTaskId());
            given = true;
        }
    }
    return given;
}

namespace {

// The number a task identity spells, or nothing for a text that is not one.
std::optional<quint64> identityNumber(const QString &id) {
    if (id.size() != 16)
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const int digit = u >= u'0' && u <= u'9' ? u - u'0' : u >= u'a' && u <= u'f' ? u - u'a' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | quint64(digit);
    }
    return value;
}

bool holdsTask(const LoadedTable &loaded, int row) {
    for (int column = 0; column <= loaded.lastTextColumn; ++column)
        if (!loaded.table.cell(column, row).isEmpty())
            return true;
    return false;
}

// Whether every row of the tables has an identity of its own. Told by sorting the numbers they spell: a
// file as the program writes it is checked at the cost of a sort, without building a set of texts.
bool allIdentitiesDistinct(std::initializer_list<LoadedTable> tables) {
    std::vector<quint64> numbers;
    for (const LoadedTable &loaded : tables)
        numbers.reserve(numbers.size() + loaded.table.rowCount());
    for (const LoadedTable &loaded : tables)
        for (int row = 1; row < loaded.table.rowCount(); ++row) {
            const QString &id = loaded.table.rowId(row);
            if (id.isEmpty() && !holdsTask(loaded, row))
                continue;
            const std::optional<quint64> number = identityNumber(id);
            if (!number)
                return false;
            numbers.push_back(*number);
        }
    std::sort(numbers.begin(), numbers.end());
    return std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

void adoptIdentities(const LoadedTable &loaded, QSet<QString> &seen, QHash<QString, int> &occurrences) {
    TaskTable &table = loaded.table;
    seen.reserve(seen.size() + table.rowCount());
    for (int row = 1; row < table.rowCount(); ++row) {
        const QString &id = table.rowId(row);
        const qsizetype before = seen.size();
        if (!id.isEmpty() && (seen.insert(id), seen.size() > before))
            continue;
        if (!holdsTask(loaded, row))
            continue;
        const QStringList cells = table.rowCells(row);
        const QString joined = cells.join(QChar(0xFFFF));
        QString derived;
        do
            derived = derivedTaskId(cells, occurrences[joined]++);
        while (seen.contains(derived));
        seen.insert(derived);
        table.setRowId(row, derived);
    }
}

} // namespace

void adoptIdentities(std::initializer_list<LoadedTable> tables) {
    // At 100,000 tasks this is most of the start: the usual case, every row with an identity of its own,
    // is told apart first.
    if (allIdentitiesDistinct(tables))
        return;
    QSet<QString> seen;
    QHash<QString, int> occurrences;
    for (const LoadedTable &loaded : tables)
        adoptIdentities(loaded, seen, occurrences);
}

void TaskStore::readFilesAhead() {
    TaskTable store, nonday;
    setUpStoreTable(store);
    setUpNondayTable(nonday);
    readTaskFilesAhead(
        {{storeFile(), store}, {nondayFile(), nonday}, {completedFileName(), emptyCompletedTable()}});
}

void TaskStore::adoptLoaded() {
    // Identities are unique across both tables; a row without one, or with one taken, gets one derived
    // from its texts.
    adoptIdentities({{m_store, StoreAlarm}, {m_nonday, NondayWhat}});
    // Stores of older versions may be in plain text order; the check costs one pass.
    sortStore(m_store);
    m_nondayRecorded = m_nonday;
    m_indexStale = true;
    watchFile(storeFile());
    watchFile(nondayFile());
}

void TaskStore::adoptLoadedHistory() {
    m_historyRecorded = m_history;
    watchFile(completedFileName());
}

TaskPlace TaskStore::findTask(const QString &id) const {
    if (id.isEmpty())
        return {};
    // A place from the index counts once its row is seen to hold the task: the index may be behind the
    // tables (a change since it was made, a list changed in place), never wrong.
    const auto holds = [this, &id](const TaskPlace &place) {
        const TaskTable &table = place.list == TaskPlace::List::Dated ? m_store : m_nonday;
        return table.rowId(place.row) == id;
    };
    const auto found = m_index.constFind(id);
    if (found != m_index.constEnd() && holds(*found))
        return *found;
    const bool behind = m_indexStale || m_indexedRows != std::pair{m_store.rowCount(), m_nonday.rowCount()};
    if (found == m_index.constEnd() && !behind)
        return {};
    indexTasks();
    const auto again = m_index.constFind(id);
    return again != m_index.constEnd() ? *again : TaskPlace{};
}

void TaskStore::indexTasks() const {
    m_index.clear();
    m_index.reserve(m_store.rowCount() + m_nonday.rowCount());
    for (int row = m_nonday.rowCount() - 1; row >= 1; --row)
        if (!m_nonday.rowId(row).isEmpty())
            m_index.insert(m_nonday.rowId(row), {TaskPlace::List::Nonday, row});
    // Going upwards, the first row of an identity is the one that stays, and the store before the list.
    for (int row = m_store.rowCount() - 1; row >= 1; --row)
        if (!m_store.rowId(row).isEmpty())
            m_index.insert(m_store.rowId(row), {TaskPlace::List::Dated, row});
    m_indexedRows = {m_store.rowCount(), m_nonday.rowCount()};
    m_indexStale = false;
}

void TaskStore::beginStep(const QString &name) {
    if (m_stepDepth++ == 0)
        m_step = new TaskCommand(*this, name);
}

void TaskStore::nameStep(const QString &name) {
    if (m_step)
        m_step->setText(name);
}

void TaskStore::beginOutsideHistory() {
    // What the user changed in the list and has not handed in yet is theirs: a step of its own, or part of
    // the one open. The widths the window gave its columns are no change of theirs.
    if (m_outsideDepth == 0 && !sameTasks(m_nonday, m_nondayRecorded))
        commitNonday();
    ++m_outsideDepth;
}

void TaskStore::endStep() {
    if (m_stepDepth == 0 || --m_stepDepth > 0)
        return;
    TaskCommand *step = std::exchange(m_step, nullptr);
    if (step->change().isEmpty())
        delete step;
    else
        m_undo->push(step);
    for (const FileWriter::Outcome &outcome : std::exchange(m_deferred, {}))
        writeFinished(outcome);
}

void TaskStore::record(TaskChange &&change) {
    if (change.isEmpty())
        return;
    m_indexStale = true;
    announce(change);
    if (m_outsideDepth > 0) {
        // A user's step open meanwhile takes back (and does again) the list with this change in it.
        if (m_step && change.nondayAfter)
            for (std::optional<TaskTable> *list :
                 {&m_step->change().nondayBefore, &m_step->change().nondayAfter})
                if (*list)
                    **list = rebased(**list, *change.nondayBefore, *change.nondayAfter);
        return;
    }
    if (m_step) {
        m_step->change().merge(std::move(change));
        return;
    }
    auto *step = new TaskCommand(*this, QCoreApplication::translate("TaskStore", "Change tasks"));
    step->change() = std::move(change);
    m_undo->push(step);
}

void TaskStore::saveTable(const TaskTable &table, const QString &name, bool &unsaved,
                          const std::optional<FileWriter::Stamp> &accepting) {
    unsaved = true;
    if (m_report.refused && m_report.refused(name)) {
        if (accepting)
            m_writer.accept(name, *accepting);
        return;
    }
    // The flag is cleared by the outcome of the newest write only (it may come before write() returns).
    m_newestWrite[name] = m_writer.write(name, table, accepting);
    if (accepting)
        m_acceptedAt[name] = m_newestWrite[name];
}

TaskTable &TaskStore::tableOf(const QString &fileName) {
    if (fileName == storeFile())
        return m_store;
    if (fileName == nondayFile())
        return m_nonday;
    return m_history;
}

bool &TaskStore::unsavedFlag(const QString &fileName) {
    if (fileName == storeFile())
        return m_storeUnsaved;
    if (fileName == nondayFile())
        return m_nondayUnsaved;
    return m_historyUnsaved;
}

void TaskStore::writeFinished(const FileWriter::Outcome &outcome) {
    // A change of a file waits for the open step (an edit dialog may be up); what comes after it waits
    // too, so that it is taken in in its order.
    if (m_stepDepth > 0 && (outcome.kind == FileWriter::Outcome::Kind::Changed || !m_deferred.isEmpty())) {
        m_deferred.append(outcome);
        return;
    }
    const QString &fileName = outcome.fileName;
    switch (outcome.kind) {
    case FileWriter::Outcome::Kind::Changed:
        takeDiskChange(outcome);
        return;
    case FileWriter::Outcome::Kind::Seen:
        setBase(fileName, outcome.bytes, outcome.stamp);
        return;
    case FileWriter::Outcome::Kind::Written:
        // A write handed in before a version was taken in, and done after, is not the version the next
        // merge starts from: the write handed in with that version meets it as a change.
        if (outcome.ticket >= m_acceptedAt.value(fileName))
            setBase(fileName, outcome.bytes, outcome.stamp);
        m_failureTold.remove(fileName);
        if (outcome.ticket >= m_newestWrite.value(fileName))
            unsavedFlag(fileName) = false;
        tellKept(outcome);
        return;
    case FileWriter::Outcome::Kind::Failed:
    case FileWriter::Outcome::Kind::Unchanged:
        break;
    }
    // The tasks stay in memory and are written again at the next change or the retry; a failure is told
    // once until the file is written or the reason changes, so retries do not repeat the same box.
    unsavedFlag(fileName) = true;
    if (!m_retry.isActive())
        m_retry.start();
    if (m_failureTold.value(fileName) == outcome.failure)
        return;
    m_failureTold.insert(fileName, outcome.failure);
    if (m_report.failed)
        m_report.failed(fileName, outcome.failure);
}

void TaskStore::announce(const TaskChange &change) {
    if (!change.removed.isEmpty() || !change.added.isEmpty()) {
        saveTable(m_store, storeFile(), m_storeUnsaved);
        QSet<int> days;
        collectDays(change.removed, days);
        collectDays(change.added, days);
        QList<int> sorted(days.begin(), days.end());
        std::sort(sorted.begin(), sorted.end());
        emit daysChanged(sorted);
    }
    if (change.nondayAfter) {
        saveTable(m_nonday, nondayFile(), m_nondayUnsaved);
        emit nondayChanged();
    }
    if (change.historyAfter) {
        saveTable(m_history, completedFileName(), m_historyUnsaved);
        emit historyChanged();
    }
    emit tasksChanged();
}

namespace {

// The identity of the first task coming in that was not there as it is; rows end in their identity.
QString firstNewRow(const QList<QStringList> &out, const QList<QStringList> &in) {
    const QSet<QStringList> before(out.begin(), out.end());
    for (const QStringList &row : in)
        if (!row.last().isEmpty() && !before.contains(row))
            return row.last();
    return {};
}

// Rows of gridStore as a user sees them: a key's sequence only orders its day.
QList<QStringList> byDay(QList<QStringList> rows) {
    for (QStringList &row : rows)
        row[StoreKey] = QString::number(dayOfKey(row[StoreKey]));
    return rows;
}

QList<QStringList> nondayRows(const TaskTable &table) {
    QList<QStringList> rows;
    for (int row = 1; row < table.rowCount(); ++row)
        rows.append(table.rowCells(row) << table.rowId(row));
    return rows;
}

} // namespace

bool TaskStore::stands(const TaskChange &change, bool forwards) const {
    // A task as the step expects it and as it is: its row of gridStore by day, its row of the list.
    struct Rows {
        QStringList dated, nonday;
        bool operator==(const Rows &) const = default;
    };
    QHash<QString, Rows> expected;
    for (const QStringList &row : byDay(forwards ? change.removed : change.added))
        expected[row.value(storeColumns)].dated = row;
    for (const QStringList &row : forwards ? change.added : change.removed)
        expected[row.value(storeColumns)];
    const auto &nondayFrom = forwards ? change.nondayBefore : change.nondayAfter;
    if (nondayFrom) {
        const QHash<QString, QStringList> from = tasksById(*nondayFrom);
        const QHash<QString, QStringList> to =
            tasksById(*(forwards ? change.nondayAfter : change.nondayBefore));
        for (auto it = from.cbegin(); it != from.cend(); ++it)
            if (to.value(it.key()) != *it)
                expected[it.key()].nonday = *it;
        for (auto it = to.cbegin(); it != to.cend(); ++it)
            if (!from.contains(it.key()))
                expected[it.key()];
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        Rows now;
        const TaskPlace place = findTask(it.key());
        if (place.list == TaskPlace::List::Dated)
            now.dated = byDay({rowWithId(m_store, place.row)}).constFirst();
        else if (place.list == TaskPlace::List::Nonday)
            now.nonday = m_nonday.rowCells(place.row);
        if (now != *it)
            return false;
    }
    return true;
}

bool TaskStore::apply(const TaskChange &change, bool forwards) {
    if (!stands(change, forwards))
        return false;
    m_indexStale = true;
    exchangeRows(forwards ? change.removed : change.added, forwards ? change.added : change.removed);
    if (const auto &nonday = forwards ? change.nondayAfter : change.nondayBefore) {
        // A sync may have changed other tasks of the list since: they stay as it left them.
        const TaskTable &from = *(forwards ? change.nondayBefore : change.nondayAfter);
        m_nonday.takeContents(m_nonday == from ? TaskTable(*nonday) : rebased(*nonday, from, m_nonday));
        m_nondayRecorded = m_nonday;
    }
    if (const auto &history = forwards ? change.historyAfter : change.historyBefore) {
        m_history.takeContents(TaskTable(*history));
        m_historyRecorded = m_history;
    }
    announce(change);
    QString shown = firstNewRow(byDay(forwards ? change.removed : change.added),
                                byDay(forwards ? change.added : change.removed));
    const auto &nondayOut = forwards ? change.nondayBefore : change.nondayAfter;
    if (shown.isEmpty() && nondayOut)
        shown = firstNewRow(nondayRows(*nondayOut), nondayRows(m_nonday));
    emit stepTaken(shown);
    return true;
}

void TaskStore::SortGridStore() {
    TaskChange change;
    m_store.removeDataRowsIf([this](int row) { return m_store.cell(StoreKey, row).isEmpty(); });
    for (int row = 1; row < m_store.rowCount(); ++row) {
        if (!m_store.rowId(row).isEmpty())
            continue;
        m_store.setRowId(row, newTaskId());
        change.added.append(rowWithId(m_store, row));
    }
    sortStore(m_store);
    // Nothing new: a store whose last save failed is written again.
    if (change.isEmpty() && m_storeUnsaved)
        saveTable(m_store, storeFile(), m_storeUnsaved);
    record(std::move(change));
}

void TaskStore::writeDay(int dayNumber, TaskTable &day, const QSet<QString> &shown) {
    giveIdentities(day, DayTime, DayAlarm);
    QSet<QString> replaced = shown;
    for (int j = 1; j < day.rowCount(); ++j)
        if (!day.rowId(j).isEmpty())
            replaced.insert(day.rowId(j));

    TaskChange change;
    // The day's rows are rebuilt as one block, so a big store is shifted at most once, not once per task.
    const auto [first, end] = dayRows(m_store, dayNumber);
    QList<QStringList> kept;
    for (int r = first; r < end; ++r) {
        QStringList row = rowWithId(m_store, r);
        if (replaced.contains(m_store.rowId(r)))
            change.removed.append(std::move(row));
        else
            kept.append(std::move(row));
    }
    for (int j = 1; j < day.rowCount(); ++j) {
        if (day.cell(DayTime, j).isEmpty())
            continue;
        QStringList cells{storeKey(dayNumber, j + 100)};
        for (int c = DayTime; c <= DayAlarm; ++c)
            cells.append(day.cell(c, j));
        cells.append(day.rowId(j));
        change.added.append(cells);
    }
    setDayRows(first, end, kept + change.added);
    // A day written back as it was is no change, and its file stays as it is.
    if (change.removed != change.added)
        record(std::move(change));
}

void TaskStore::insertTasks(QList<QStringList> rows) {
    TaskChange change;
    for (QStringList &row : rows) {
        row.resize(storeColumns + 1);
        if (row[storeColumns].isEmpty())
            row[storeColumns] = newTaskId();
    }
    exchangeRows({}, rows);
    change.added = std::move(rows);
    record(std::move(change));
}

void TaskStore::setDayRows(int first, int end, const QList<QStringList> &rows) {
    m_store.resizeRows(first, end - first, int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        m_store.setRowCells(first + i, rows[i].mid(0, storeColumns));
        m_store.setRowId(first + i, rows[i].value(storeColumns));
    }
    m_store.sortRows(first, first + int(rows.size()));
}

void TaskStore::exchangeRows(const QList<QStringList> &out, const QList<QStringList> &in) {
    QSet<QString> outIds;
    for (const QStringList &row : out)
        outIds.insert(row.value(storeColumns));
    // The rows going in by day, and the days rows leave; rows without a key never go in.
    QMap<int, QList<QStringList>> days;
    for (const QStringList &row : out)
        days[dayOfKey(row.value(StoreKey))];
    for (const QStringList &row : in)
        if (!row.value(StoreKey).isEmpty())
            days[dayOfKey(row.value(StoreKey))].append(row);
    // A change of a few days rewrites just those days, each shifting the store at most once; a bigger one
    // (a clear, an import, many copies) goes through the whole store once and sorts it.
    constexpr int localDays = 4;
    if (days.size() <= localDays) {
        for (auto day = days.cbegin(); day != days.cend(); ++day) {
            const auto [first, end] = dayRows(m_store, day.key());
            QList<QStringList> rows;
            for (int r = first; r < end; ++r)
                if (!outIds.contains(m_store.rowId(r)))
                    rows.append(rowWithId(m_store, r));
            setDayRows(first, end, rows + *day);
        }
        return;
    }
    if (!outIds.isEmpty())
        m_store.removeDataRowsIf([this, &outIds](int row) { return outIds.contains(m_store.rowId(row)); });
    const int at = m_store.rowCount();
    m_store.insertRows(at, int(in.size()));
    for (int i = 0; i < in.size(); ++i) {
        m_store.setRowCells(at + i, in[i].mid(0, storeColumns));
        m_store.setRowId(at + i, in[i].value(storeColumns));
    }
    sortStore(m_store);
}

void TaskStore::removeTasksIf(const std::function<bool(int row)> &drop) {
    TaskChange change;
    m_store.removeDataRowsIf([&](int row) {
        if (!drop(row))
            return false;
        change.removed.append(rowWithId(m_store, row));
        return true;
    });
    record(std::move(change));
}

void TaskStore::commitNonday() {
    giveIdentities(m_nonday, NondayCategory, NondayWhat);
    if (m_nonday == m_nondayRecorded)
        return;
    TaskChange change;
    change.nondayBefore = std::exchange(m_nondayRecorded, m_nonday);
    change.nondayAfter = m_nonday;
    record(std::move(change));
}

void TaskStore::commitHistory() {
    if (m_history == m_historyRecorded)
        return;
    TaskChange change;
    change.historyBefore = std::exchange(m_historyRecorded, m_history);
    change.historyAfter = m_history;
    record(std::move(change));
}

void TaskStore::replaceAll(TaskTable &&store, TaskTable &&nonday, TaskTable &&history) {
    TaskChange change;
    for (int row = 1; row < m_store.rowCount(); ++row)
        change.removed.append(rowWithId(m_store, row));
    change.nondayBefore = m_nondayRecorded;
    change.historyBefore = m_historyRecorded;
    // Only the tasks change: the widths of the hidden store stay, so taking the step back gives its file
    // back.
    QList<int> widths;
    for (int c = 0; c < m_store.columnCount(); ++c)
        widths << m_store.columnWidth(c);
    m_store.takeContents(std::move(store));
    for (int c = 0; c < widths.size(); ++c)
        m_store.setColumnWidth(c, widths[c]);
    m_nonday.takeContents(std::move(nonday));
    m_history.takeContents(std::move(history));
    // An archive of an older version has no identities: its tasks get theirs as a loaded file's do.
    adoptLoaded();
    for (int row = 1; row < m_store.rowCount(); ++row)
        change.added.append(rowWithId(m_store, row));
    m_nondayRecorded = m_nonday;
    m_historyRecorded = m_history;
    change.nondayAfter = m_nonday;
    change.historyAfter = m_history;
    record(std::move(change));
}

void TaskStore::saveAll() {
    // The history is written only when it changed: another program may keep it too.
    m_storeUnsaved = m_nondayUnsaved = true;
    savePending();
}

void TaskStore::savePending() {
    if (m_storeUnsaved)
        saveTable(m_store, storeFile(), m_storeUnsaved);
    if (m_nondayUnsaved)
        saveTable(m_nonday, nondayFile(), m_nondayUnsaved);
    if (m_historyUnsaved)
        saveTable(m_history, completedFileName(), m_historyUnsaved);
}

bool TaskStore::waitForWrites(int msecs) {
    m_writer.waitForWrites(msecs);
    return !m_storeUnsaved && !m_nondayUnsaved && !m_historyUnsaved;
}

} // namespace corvane
