// The task store's side of task files changed by another program.

#include "store/taskstore.h"

#include "store/badcopy.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/halfwritten.h"
#include "store/linkedtaskfile.h"
#include "store/programfolder.h"
#include "store/taskmerge.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <QUndoStack>

#include <algorithm>

namespace corvane {

namespace {

// How long a half-written file must stay as it is to count as damaged, and how long one that keeps
// changing is waited for.
int settleMilliseconds = 5000;
constexpr qint64 longestWaitMilliseconds = 60'000;

// The column every task row of a table of this kind writes: its Alarm or Done text, the last before its
// identity (which another program's new row may lack). None for the history, whose notes are written only
// when there are some.
int rowEndColumn(const TaskTable &kind) {
    return kind.keepsIdentities() ? kind.columnCount() - 1 : -1;
}

QString shortName(const QString &fileName) {
    return QFileInfo(fileName).fileName();
}

QString mergeText(const QString &fileName, const MergeCounts &counts) {
    QString text = QStringLiteral("%1 was changed by another program and merged with the changes not saved "
                                  "here: %2 added, %3 changed, %4 removed there")
                       .arg(shortName(fileName))
                       .arg(counts.added)
                       .arg(counts.changed)
                       .arg(counts.removed);
    if (counts.keptTwice > 0)
        text += QCoreApplication::translate("Files", "; %1 changed on both sides, kept in both versions")
                    .arg(counts.keptTwice);
    return text + QLatin1Char('.');
}

QString stateText(bool halfWritten) {
    return halfWritten
               ? QCoreApplication::translate("Files", "was left half-written by another program")
               : QCoreApplication::translate("Files", "was changed by another program and cannot be read");
}

// A file that could not be taken in, kept as `copy` (none when it was empty), and written again.
QString writtenAgainText(const QString &fileName, bool halfWritten, const QString &copy) {
    return copy.isEmpty()
               ? QStringLiteral(
                     "%1 was left empty by another program; it was written again from the tasks here.")
                     .arg(shortName(fileName))
               : QCoreApplication::translate(
                     "Files", "%1 %2; it was kept as %3 and written again from the tasks here.")
                     .arg(shortName(fileName), stateText(halfWritten), shortName(copy));
}

void collectDays(const TaskTable &store, QSet<int> &days) {
    for (int row = 1; row < store.rowCount(); ++row)
        days.insert(dayOfKey(store.cell(StoreKey, row)));
}

} // namespace

TaskFileRead TaskStore::readForLoading(const QString &fileName) {
    std::optional<TaskFileRead> ahead = takeReadAhead(fileName);
    TaskFileRead read = ahead ? std::move(*ahead) : readTaskFile(fileName, emptyTableOf(fileName));
    if (isBeingWritten(fileName, read.stamp, read.bytes))
        read = readWhenWhole(fileName, std::move(read));
    setBase(fileName, read.bytes, read.stamp);
    m_writer.accept(fileName, read.stamp);
    return read;
}

void TaskStore::watchFile(const QString &fileName) {
    m_watch.add(fileName);
    // The first look takes what the file holds as the version the next write expects to replace.
    if (!m_baseStamp.contains(fileName))
        m_writer.check(fileName);
}

TaskTable TaskStore::emptyTableOf(const QString &fileName) const {
    TaskTable table;
    const TaskTable &kind = const_cast<TaskStore *>(this)->tableOf(fileName);
    if (&kind == &m_store)
        setUpStoreTable(table);
    else if (&kind == &m_nonday)
        setUpNondayTable(table);
    else
        table = emptyCompletedTable();
    return table;
}

TaskTable TaskStore::tableFromBytes(const QString &fileName, const QByteArray &bytes, bool *readable,
                                    const TaskTable *identitiesFrom) const {
    TaskTable table = emptyTableOf(fileName);
    const TaskTable &kind = const_cast<TaskStore *>(this)->tableOf(fileName);
    const TaskTable empty = table;
    const bool read = !bytes.isEmpty() && table.fromGridBytes(bytes, fileName, nullptr);
    if (readable)
        *readable = read;
    if (!read)
        return empty;
    // A file of an earlier version, a spreadsheet's or an editor's may have lost the identities: its
    // unchanged tasks are the ones the base has, not new ones.
    if (identitiesFrom && table.keepsIdentities())
        takeIdentitiesOfEqualRows(table, *identitiesFrom, &kind == &m_store);
    if (&kind == &m_store)
        adoptIdentities({{table, StoreAlarm}});
    else if (&kind == &m_nonday)
        adoptIdentities({{table, NondayWhat}});
    return table;
}

// The version the file holds is accepted together with the table to write over it: a write still waiting
// was made before that version was taken in, and must not replace it, and the new write must not be
// checked against the version before (the file may hold those bytes again by then). The new write
// replaces the waiting one; one the writer has started on meets the version not accepted yet, or, done
// after the accepting, is met as a change by the new one.
void TaskStore::takeDiskChange(const FileWriter::Outcome &outcome) {
    tellKept(outcome);
    const QString &fileName = outcome.fileName;
    const FileWriter::Stamp &known = m_baseStamp[fileName];
    // The same change told again: by writes that were under way when it was taken in, or that a step
    // held back with it (their outcomes come after the write of the merge, made from that version).
    const FileWriter::Stamp &taken = m_takenStamp[fileName];
    const bool takenAlready = outcome.ticket && outcome.ticket < m_acceptedAt.value(fileName) &&
                              outcome.stamp.exists && taken.exists && outcome.stamp.size == taken.size &&
                              outcome.stamp.hash == taken.hash;
    if (takenAlready ||
        (outcome.stamp.exists == known.exists && (!known.exists || outcome.stamp.hash == known.hash))) {
        if (unsavedFlag(fileName))
            saveTable(tableOf(fileName), fileName, unsavedFlag(fileName));
        return;
    }
    // A file another program is still writing is no version yet: it is looked at again until it is whole
    // or has stayed as it is for a while.
    const bool halfWritten = isBeingWritten(fileName, outcome.stamp, outcome.bytes);
    if (halfWritten && waitForWholeVersion(outcome))
        return;
    m_halfWritten.remove(fileName);
    emit aboutToTakeDiskChanges();
    TaskTable &ours = tableOf(fileName);
    bool &unsaved = unsavedFlag(fileName);
    bool readable = false;
    const TaskTable base = baseTable(fileName);
    TaskTable theirs = outcome.stamp.exists && !halfWritten
                           ? tableFromBytes(fileName, outcome.bytes, &readable, &base)
                           : TaskTable();

    // A link planted in the folder, or one whose file is gone, leads no write anywhere.
    if ((!outcome.stamp.exists || !readable) && refuseLink(fileName))
        return;
    // A file removed is written again from the tasks here.
    if (!outcome.stamp.exists) {
        m_baseStamp.insert(fileName, outcome.stamp);
        saveTable(ours, fileName, unsaved, outcome.stamp);
        tell(QCoreApplication::translate(
                 "Files", "%1 was removed by another program; it was written again from the tasks here.")
                 .arg(shortName(fileName)),
             false);
        return;
    }
    if (!readable) {
        replaceUnreadable(outcome, halfWritten);
        return;
    }
    QStringList ids;
    for (int row = 0; row < theirs.rowCount(); ++row)
        ids << theirs.rowId(row);
    setBase(fileName, outcome.bytes, outcome.stamp, ids);
    m_takenStamp.insert(fileName, outcome.stamp);
    m_undo->clear();
    if (!unsaved) {
        install(fileName, std::move(theirs));
        m_writer.accept(fileName, outcome.stamp);
        m_readAgain.append(shortName(fileName));
        tell({}, true);
        return;
    }
    MergeCounts counts;
    install(fileName, mergeTasks(base, ours, theirs, &ours == &m_store, counts));
    saveTable(ours, fileName, unsaved, outcome.stamp);
    tell(mergeText(fileName, counts), true);
}

bool TaskStore::refuseLink(const QString &fileName) {
    const QString refusal = linkRefusal(fileName, emptyTableOf(fileName));
    if (refusal.isEmpty())
        return false;
    tell(QCoreApplication::translate("Files", "%1 was changed by another program and is not written: %2.")
             .arg(shortName(fileName), refusal),
         false);
    return true;
}

bool TaskStore::waitForWholeVersion(const FileWriter::Outcome &outcome) {
    const qint64 now = QDeadlineTimer::current().deadline();
    HalfWritten &seen = m_halfWritten[outcome.fileName];
    // Not met for a while (the file went back to the version expected meanwhile): a new writing.
    if (seen.first == 0 || now - seen.last > 2000)
        seen = HalfWritten{{}, now, now, now};
    seen.last = now;
    // Still being written: the quiet time starts again.
    if (seen.stamp.size != outcome.stamp.size || seen.stamp.hash != outcome.stamp.hash ||
        seen.stamp.modified != outcome.stamp.modified) {
        seen.stamp = outcome.stamp;
        seen.since = now;
    }
    if (now - seen.since >= settleMilliseconds || now - seen.first >= longestWaitMilliseconds)
        return false;
    if (!m_halfWrittenCheck.isActive())
        m_halfWrittenCheck.start();
    return true;
}

bool TaskStore::isBeingWritten(const QString &fileName, const FileWriter::Stamp &stamp,
                               const QByteArray &bytes) const {
    return stamp.exists &&
           looksHalfWritten(bytes, emptyRowsAllowed(fileName), rowEndColumn(emptyTableOf(fileName)));
}

// At start, as later: the file is read again until it is whole, until it has stayed as it is for the
// settling time (counted from its last change, so one left so long ago is not waited for), or for a
// minute while it keeps changing.
TaskFileRead TaskStore::readWhenWhole(const QString &fileName, TaskFileRead read) {
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    while (isBeingWritten(fileName, read.stamp, read.bytes)) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now - read.stamp.modified / 1'000'000 >= settleMilliseconds ||
            now - started >= longestWaitMilliseconds)
            return damagedAtLoad(fileName, std::move(read));
        QThread::msleep(recheckMilliseconds);
        read = readTaskFile(fileName, emptyTableOf(fileName));
    }
    return read;
}

// One that stays so is damaged, as any file that cannot be read is at start: it gives no table, and the
// caller keeps a copy of it and says so. Its bytes are no base either, so nothing it lacks counts as
// removed when a whole version turns up. An empty file is an empty list, as ever.
TaskFileRead TaskStore::damagedAtLoad(const QString &fileName, TaskFileRead read) {
    if (read.bytes.isEmpty())
        return read;
    read.table.reset();
    read.bytes.clear();
    read.error = QCoreApplication::translate("Files", "File contains no data or corrupt file ") + fileName;
    return read;
}

void TaskStore::checkHalfWrittenFiles() {
    for (auto file = m_halfWritten.cbegin(); file != m_halfWritten.cend(); ++file)
        m_writer.check(file.key());
}

// A file that does not read as a task file, or stayed half-written: the tasks here replace it, and it is
// kept as <name>.bad first, under its own inode, so that a program still writing to it writes into the
// copy. Nothing of it counts as removed. Without a copy, it stays as it is and the tasks here wait.
void TaskStore::replaceUnreadable(const FileWriter::Outcome &outcome, bool halfWritten) {
    const QString &fileName = outcome.fileName;
    QString copy, reason;
    if (!outcome.bytes.isEmpty()) {
        copy = moveAsideAsBad(fileName, &reason);
        if (copy.isEmpty()) {
            tell(QStringLiteral(
                     "%1 %2; no copy of it could be kept (%3), so the tasks here are not written to it.")
                     .arg(shortName(fileName), stateText(halfWritten), reason),
                 false);
            return;
        }
    }
    // Moved away, the file is gone; copied, it is still the version the write replaces.
    const bool moved = !copy.isEmpty() && !QFileInfo(fileName).isSymLink();
    const FileWriter::Stamp replaced = moved ? FileWriter::Stamp() : outcome.stamp;
    m_baseStamp.insert(fileName, replaced);
    saveTable(tableOf(fileName), fileName, unsavedFlag(fileName), replaced);
    tell(writtenAgainText(fileName, halfWritten, copy), false);
}

void TaskStore::tellKept(const FileWriter::Outcome &outcome) {
    if (outcome.keptAs.isEmpty() && outcome.failure.isEmpty())
        return;
    const QString lead =
        QCoreApplication::translate("Files", "%1 was replaced by another program while it was being saved; ")
            .arg(shortName(outcome.fileName));
    tell(outcome.keptAs.isEmpty()
             ? lead + QCoreApplication::translate("Files", "that version could not be kept (%1).")
                          .arg(outcome.failure)
             : lead + QCoreApplication::translate("Files", "that version is kept as %1.")
                          .arg(shortName(outcome.keptAs)),
         false);
}

void TaskStore::setBase(const QString &fileName, const QByteArray &bytes, const FileWriter::Stamp &stamp,
                        const QStringList &ids) {
    m_baseBytes.insert(fileName, bytes);
    m_baseStamp.insert(fileName, stamp);
    m_baseIds.insert(fileName, ids);
}

TaskTable TaskStore::baseTable(const QString &fileName) const {
    TaskTable base = tableFromBytes(fileName, m_baseBytes.value(fileName));
    const QStringList ids = m_baseIds.value(fileName);
    if (base.keepsIdentities() && ids.size() == base.rowCount())
        for (int row = 1; row < base.rowCount(); ++row)
            base.setRowId(row, ids[row]);
    return base;
}

int TaskStore::emptyRowsAllowed(const QString &fileName) const {
    // Every row of the store holds a task; the lists keep a row to type into.
    return &const_cast<TaskStore *>(this)->tableOf(fileName) == &m_store ? 0 : 1;
}

void TaskStore::setHalfWrittenPatience(int msecs) {
    settleMilliseconds = msecs;
}

void TaskStore::install(const QString &fileName, TaskTable &&table) {
    m_indexStale = true;
    TaskTable &ours = tableOf(fileName);
    if (&ours == &m_store) {
        QSet<int> days;
        collectDays(m_store, days);
        m_store.takeContents(std::move(table));
        sortStore(m_store);
        collectDays(m_store, days);
        QList<int> sorted(days.begin(), days.end());
        std::sort(sorted.begin(), sorted.end());
        emit daysChanged(sorted);
    } else if (&ours == &m_nonday) {
        // The list keeps a row to type into.
        if (table.rowCount() < 2)
            table.setRowCount(2);
        m_nonday.takeContents(std::move(table));
        m_nondayRecorded = m_nonday;
        emit nondayChanged();
    } else {
        m_history.takeContents(std::move(table));
        m_historyRecorded = m_history;
        emit historyChanged();
    }
    emit tasksChanged();
}

void TaskStore::tell(const QString &message, bool undoCleared) {
    // Files changed together (a sync of the folder) are told in one message.
    if (!message.isEmpty())
        m_toTell.append(message);
    m_toldUndoCleared = m_toldUndoCleared || undoCleared;
    if (!m_tellingSoon)
        QMetaObject::invokeMethod(this, &TaskStore::tellNow, Qt::QueuedConnection);
    m_tellingSoon = true;
}

void TaskStore::tellNow() {
    m_tellingSoon = false;
    QStringList messages;
    const QStringList readAgain = std::exchange(m_readAgain, {});
    if (readAgain.size() == 1)
        messages << QCoreApplication::translate("Files", "%1 was changed by another program and read again.")
                        .arg(readAgain[0]);
    else if (!readAgain.isEmpty())
        messages << QCoreApplication::translate("Files", "%1 were changed by another program and read again.")
                        .arg(readAgain.join(QCoreApplication::translate("Files", " and ")));
    messages += std::exchange(m_toTell, {});
    if (std::exchange(m_toldUndoCleared, false))
        messages << QCoreApplication::translate("Files", "Undo starts afresh.");
    emit diskChangesTaken(messages.join(QLatin1Char(' ')));
}

} // namespace corvane
