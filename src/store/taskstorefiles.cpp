// The task store's side of task files changed by another program.

#include "store/taskstore.h"

#include "editing/completedhistory.h"
#include "store/badcopy.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/taskmerge.h"

#include <QFileInfo>
#include <QUndoStack>

#include <algorithm>

namespace corvane {

namespace {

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
        text += QStringLiteral("; %1 changed on both sides, kept in both versions").arg(counts.keptTwice);
    return text + QLatin1Char('.');
}

void collectDays(const TaskTable &store, QSet<int> &days) {
    for (int row = 1; row < store.rowCount(); ++row)
        days.insert(dayOfKey(store.cell(StoreKey, row)));
}

} // namespace

TaskFileRead TaskStore::readForLoading(const QString &fileName) {
    std::optional<TaskFileRead> ahead = takeReadAhead(fileName);
    TaskFileRead read = ahead ? std::move(*ahead) : readTaskFile(fileName, emptyTableOf(fileName));
    m_baseBytes.insert(fileName, read.bytes);
    m_baseStamp.insert(fileName, read.stamp);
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

TaskTable TaskStore::tableFromBytes(const QString &fileName, const QByteArray &bytes, bool *readable) const {
    TaskTable table = emptyTableOf(fileName);
    const TaskTable &kind = const_cast<TaskStore *>(this)->tableOf(fileName);
    const TaskTable empty = table;
    const bool read = !bytes.isEmpty() && table.fromGridBytes(bytes, fileName, nullptr);
    if (readable)
        *readable = read;
    if (!read)
        return empty;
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
    // The same change told again (by writes that were under way when it was taken in).
    if (outcome.stamp.exists == known.exists && (!known.exists || outcome.stamp.hash == known.hash)) {
        if (unsavedFlag(fileName))
            saveTable(tableOf(fileName), fileName, unsavedFlag(fileName));
        return;
    }
    emit aboutToTakeDiskChanges();
    TaskTable &ours = tableOf(fileName);
    bool &unsaved = unsavedFlag(fileName);

    // A file removed (or a link whose file moved away) is written again from the tasks here.
    if (!outcome.stamp.exists) {
        m_baseStamp.insert(fileName, outcome.stamp);
        saveTable(ours, fileName, unsaved, outcome.stamp);
        tell(QStringLiteral("%1 was removed by another program; it was written again from the tasks here.")
                 .arg(shortName(fileName)),
             false);
        return;
    }
    bool readable = false;
    TaskTable theirs = tableFromBytes(fileName, outcome.bytes, &readable);
    if (!readable) {
        // Kept aside before ours replaces it; without a copy, it stays as it is and ours waits.
        QString reason;
        const QString copy = keepBadCopy(fileName, &reason);
        if (copy.isEmpty()) {
            tell(
                QStringLiteral("%1 was changed by another program and cannot be read; no copy of it could be "
                               "kept (%2), so the tasks here are not written to it.")
                    .arg(shortName(fileName), reason),
                false);
            return;
        }
        m_baseStamp.insert(fileName, outcome.stamp);
        saveTable(ours, fileName, unsaved, outcome.stamp);
        tell(QStringLiteral("%1 was changed by another program and cannot be read; it was kept as %2 and "
                            "written again from the tasks here.")
                 .arg(shortName(fileName), shortName(copy)),
             false);
        return;
    }
    const TaskTable base = tableFromBytes(fileName, m_baseBytes.value(fileName));
    m_baseBytes.insert(fileName, outcome.bytes);
    m_baseStamp.insert(fileName, outcome.stamp);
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

void TaskStore::tellKept(const FileWriter::Outcome &outcome) {
    if (outcome.keptAs.isEmpty() && outcome.failure.isEmpty())
        return;
    const QString lead = QStringLiteral("%1 was replaced by another program while it was being saved; ")
                             .arg(shortName(outcome.fileName));
    tell(outcome.keptAs.isEmpty()
             ? lead + QStringLiteral("that version could not be kept (%1).").arg(outcome.failure)
             : lead + QStringLiteral("that version is kept as %1.").arg(shortName(outcome.keptAs)),
         false);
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
        messages << QStringLiteral("%1 was changed by another program and read again.").arg(readAgain[0]);
    else if (!readAgain.isEmpty())
        messages << QStringLiteral("%1 were changed by another program and read again.")
                        .arg(readAgain.join(QStringLiteral(" and ")));
    messages += std::exchange(m_toTell, {});
    if (std::exchange(m_toldUndoCleared, false))
        messages << QStringLiteral("Undo starts afresh.");
    emit diskChangesTaken(messages.join(QLatin1Char(' ')));
}

} // namespace corvane
