#pragma once

#include "store/filewatch.h"
#include "store/filewriter.h"
#include "store/routines.h"
#include "store/taskfileread.h"
#include "store/tasktable.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QUndoStack;

namespace corvane {

class TaskCommand;

// A task's identity: 16 lowercase hexadecimal digits. It stays with the task through edits, moves between
// days and lists, sorting, archives and restarts; the grid files keep it in a column after the task's own.
QString newTaskId();
// The identity given at load to a task its file has none for: taken from the row's texts and how many
// equal rows came before, so an unchanged file gives the same identities at every start.
QString derivedTaskId(const QStringList &cells, int occurrence);
// A table just read, and the last of its columns that tell whether a row holds a task.
struct LoadedTable {
    TaskTable &table;
    int lastTextColumn;
};
// Gives each task row of the loaded tables that has no identity, or one an earlier row has (in these
// tables, in turn), an identity derived from its texts.
void adoptIdentities(std::initializer_list<LoadedTable> tables);

// Where a task is: in gridStore or in the non-date list, at a table row.
struct TaskPlace {
    enum class List { None, Dated, Nonday } list = List::None;
    int row = 0;
    explicit operator bool() const { return list != List::None; }
};

// What one step did to the tables: enough to do it again and to take it back.
struct TaskChange {
    // Rows of gridStore taken out and put in: their six cells and, last, their identity.
    QList<QStringList> removed, added;
    std::optional<TaskTable> nondayBefore, nondayAfter;
    std::optional<TaskTable> historyBefore, historyAfter;
    bool isEmpty() const;
    // Adds a change made after this one, so that the two are taken back and done again as one.
    void merge(TaskChange &&later);
};

// The one owner of the tasks: gridStore (the date-oriented tasks), the non-date list and the completed
// history. Every change goes through it: each leaves gridStore sorted with no key-less rows and every
// task with an identity, writes the files it changed, becomes one step of the undo history, and is then
// announced (which days, which lists) for the views to follow. Files are written by a FileWriter, off
// the caller's thread: a change returns before its file is on disk, and a write that fails is told and
// tried again, the tasks staying in memory meanwhile.
//
// A task file another program changed (a sync tool, a restored backup, an editor) is taken in: read
// again when nothing here waits to be written, merged task by task with what does (the version last
// written or read being the common base). Either way the undo history starts afresh, since its steps
// describe tables that are no more.
//
// What a sync brings is made outside the undo history (OutsideHistory), so undo takes back the user's own
// steps only. Steps act by identity: one is taken back or done again while each of its tasks stands as the
// step left it, whatever a sync did to other tasks meanwhile. A step whose task a sync changed or removed
// is not taken (it would undo the sync's change, or bring back a task deleted elsewhere): it leaves the
// history and says why (stepRefused).
//
// Views may change the non-date list and the history in place (a sort, a dragged row) and hand the
// change in with commitNonday()/commitHistory(); rows put directly into gridStore are handed in by
// SortGridStore(). Everything else goes through the operations below.
class TaskStore : public QObject {
    Q_OBJECT
public:
    // How saves are told to the user. `refused`: whether a file may not be written at all (one that could
    // not be read and was not copied); it tells why itself. `failed`: a write that failed, with the
    // system's reason.
    struct SaveReport {
        std::function<bool(const QString &fileName)> refused;
        std::function<void(const QString &fileName, const QString &reason)> failed;
    };

    explicit TaskStore(QObject *parent = nullptr);
    ~TaskStore() override;

    TaskTable &gridStore() { return m_store; }
    const TaskTable &gridStore() const { return m_store; }
    TaskTable &nonday() { return m_nonday; }
    const TaskTable &nonday() const { return m_nonday; }
    TaskTable &history() { return m_history; }
    QUndoStack *undoStack() const { return m_undo.get(); }

    // How saves are told; nothing is told until the program gives its report.
    void setSaveReport(SaveReport report) { m_report = std::move(report); }

    // Starts reading the task files on a thread of their own, for readForLoading to take.
    static void readFilesAhead();
    // Reads a task file to load it (or takes what readFilesAhead read of it). What was read is the version
    // the first write expects to replace, so a version another copy writes after this reading is merged
    // in, never taken for the one loaded.
    TaskFileRead readForLoading(const QString &fileName);
    // After the tables were loaded (rows without identities get theirs; stores of older versions are put
    // in order). Nothing is written and no step is made.
    void adoptLoaded();
    void adoptLoadedHistory();

    // Where the task with this identity is now; none when no task has it. Looked up in an index that
    // is made again after changes, when it is first asked.
    TaskPlace findTask(const QString &id) const;

    // Groups the operations of one user command into one undo step named `name` ("Delete task").
    // Steps nest: only the outermost one counts. A step that changed nothing leaves no trace.
    void beginStep(const QString &name);
    void endStep();
    // Renames the open step, when what the command did turned out to be another thing ("Repeat task").
    void nameStep(const QString &name);
    // Between these, changes are made outside the undo history, even while a user's step is open. A change
    // of the non-date list not yet handed in is the user's: it is recorded first, so it stays undoable.
    void beginOutsideHistory();
    void endOutsideHistory() { --m_outsideDepth; }

    // --- Operations ------------------------------------------------------------------------------------
    // Drops rows without a key, gives rows put directly into the store an identity (they count as added),
    // sorts and saves.
    void SortGridStore();
    // Writes the day list of `dayNumber` back: the store's rows of that day that the list showed (`shown`,
    // by identity) or holds now are replaced by the list's rows with a time, keyed <day>.101, .102, ... in
    // list order. Rows of the day the list did not show stay as they are. List rows without an identity
    // get one.
    void writeDay(int dayNumber, TaskTable &day, const QSet<QString> &shown);
    // Adds rows to gridStore: six cells and an identity each (empty for a new task).
    void insertTasks(QList<QStringList> rows);
    // Removes the tasks of gridStore whose row `drop` (given the row) is true for.
    void removeTasksIf(const std::function<bool(int row)> &drop);
    // The non-date list or the history changed in place: the change becomes a step and is saved.
    void commitNonday();
    void commitHistory();
    // Replaces all three tables (restore).
    void replaceAll(TaskTable &&store, TaskTable &&nonday, TaskTable &&history);

    // Writes again the files whose last save failed.
    void savePending();
    // Writes the task files (closing, going to the tray); the history only when it changed.
    void saveAll();
    // Waits at most `msecs` (negative: as long as it takes) for the writes handed out so far. True when
    // every file is on disk.
    bool waitForWrites(int msecs = -1);
    // How long a failed write waits before it is tried again.
    static constexpr int retryMilliseconds = 10'000;
    // How long a task file another program left half-written must stay as it is before it is taken for
    // damaged (tests shorten it); while it changes, it is waited for at most a minute.
    static void setHalfWrittenPatience(int msecs);

signals:
    // After every change: the days of gridStore whose tasks changed, and whether each list changed.
    void daysChanged(const QList<int> &days);
    void nondayChanged();
    void historyChanged();
    // After every change of any task, for those who watch tasks by identity.
    void tasksChanged();
    // After an undo or redo: a task it put back or changed, to be shown; empty when it only took tasks away.
    void stepTaken(const QString &id);
    // An undo or redo that was not made, since a sync changed the step's tasks; the step is dropped.
    void stepRefused(const QString &message);
    // Before tasks another program changed are taken in: the views hand in what is being typed.
    void aboutToTakeDiskChanges();
    // What was done about task files another program changed, to be told once.
    void diskChangesTaken(const QString &message);

private:
    friend class TaskCommand;
    // Applies a change forwards or backwards, saves and announces it; false, changing nothing, when a task
    // it concerns is no longer as it expects.
    bool apply(const TaskChange &change, bool forwards);
    // Whether every task the change concerns stands as it was after it (forwards: before it).
    bool stands(const TaskChange &change, bool forwards) const;
    // Records an applied change as (part of) a step, saves and announces it.
    void record(TaskChange &&change);
    void announce(const TaskChange &change);
    // Takes the rows `out` out of gridStore and puts the rows `in` in (six cells and an identity each),
    // leaving it sorted.
    void exchangeRows(const QList<QStringList> &out, const QList<QStringList> &in);
    // Puts `rows` in place of the store's rows [first, end), which hold one day or are where it goes.
    void setDayRows(int first, int end, const QList<QStringList> &rows);
    void indexTasks() const;
    // Gives every task of the table that has none an identity; true when any was given.
    bool giveIdentities(TaskTable &table, int firstTextColumn, int lastTextColumn);
    // Hands a snapshot of the table to the writer; `unsaved` stays set until it is on disk. With
    // `accepting`, the table was made from that version of the file, taken in from another program.
    void saveTable(const TaskTable &table, const QString &name, bool &unsaved,
                   const std::optional<FileWriter::Stamp> &accepting = std::nullopt);
    void writeFinished(const FileWriter::Outcome &outcome);
    bool &unsavedFlag(const QString &fileName);

    // Task files changed by another program (taskstorefiles.cpp).
    void watchFile(const QString &fileName);
    void takeDiskChange(const FileWriter::Outcome &outcome);
    // Tells of a version met at the moment of a write that was kept beside the file instead of merged.
    void tellKept(const FileWriter::Outcome &outcome);
    TaskTable &tableOf(const QString &fileName);
    // An empty table set up as the file's own.
    TaskTable emptyTableOf(const QString &fileName) const;
    // A table of the file's kind, read from bytes of it (empty when they are none or unreadable). Rows the
    // bytes give no identity take those of equal rows of `identitiesFrom`, when given, else ones made from
    // their texts.
    TaskTable tableFromBytes(const QString &fileName, const QByteArray &bytes, bool *readable = nullptr,
                             const TaskTable *identitiesFrom = nullptr) const;
    // The version last written or read becomes the base of the next merge; `ids`: those its rows were
    // given when it was taken in from another program.
    void setBase(const QString &fileName, const QByteArray &bytes, const FileWriter::Stamp &stamp,
                 const QStringList &ids = {});
    // The base as a table, its rows with the identities they have here.
    TaskTable baseTable(const QString &fileName) const;
    // Rows without a task a file of this kind may hold (a list's row to type into).
    int emptyRowsAllowed(const QString &fileName) const;
    // A version another program has not finished writing: true while it is worth waiting for the rest.
    bool waitForWholeVersion(const FileWriter::Outcome &outcome);
    void checkHalfWrittenFiles();
    // Whether a version of the file is one another program has not finished writing.
    bool isBeingWritten(const QString &fileName, const FileWriter::Stamp &stamp,
                        const QByteArray &bytes) const;
    // A file met half-written when it is loaded: waited for, and taken for damaged if it stays so.
    TaskFileRead readWhenWhole(const QString &fileName, TaskFileRead read);
    TaskFileRead damagedAtLoad(const QString &fileName, TaskFileRead read);
    // Tells why a file reached through a link is not written, when it is not; true then.
    bool refuseLink(const QString &fileName);
    // Keeps a version that cannot be taken in beside the file, and writes the tasks here over it.
    void replaceUnreadable(const FileWriter::Outcome &outcome, bool halfWritten);
    void install(const QString &fileName, TaskTable &&table);
    // Tells what was done (after the other changes of the moment): `message`, the files read again, and
    // whether the undo history was cleared.
    void tell(const QString &message, bool undoCleared);
    void tellNow();

    TaskTable m_store;
    TaskTable m_nonday;
    TaskTable m_history;
    // The lists as last recorded, the "before" of the next commit.
    TaskTable m_nondayRecorded;
    TaskTable m_historyRecorded;
    std::unique_ptr<QUndoStack> m_undo;
    SaveReport m_report;
    FileWriter m_writer;
    // Per file: the ticket of its newest write, and the failure last told (empty once written).
    QHash<QString, quint64> m_newestWrite;
    // Per file, the ticket of the write handed in with the version last taken in from another program.
    QHash<QString, quint64> m_acceptedAt;
    QHash<QString, QString> m_failureTold;
    QTimer m_retry;
    FileWatch m_watch;
    // Per file: the version last written or read, the common base of a merge.
    QHash<QString, QByteArray> m_baseBytes;
    QHash<QString, FileWriter::Stamp> m_baseStamp;
    // Per file whose base was taken in from another program: the identities its rows were given then, in
    // the file's order. A file without identities gives others when read again alone.
    QHash<QString, QStringList> m_baseIds;
    // Per file, the version last taken in from another program.
    QHash<QString, FileWriter::Stamp> m_takenStamp;
    // Per file met half-written: the version last met, since when it stayed so, since when the file has
    // been half-written, and when it was last met so (monotonic milliseconds).
    struct HalfWritten {
        FileWriter::Stamp stamp;
        qint64 since = 0;
        qint64 first = 0;
        qint64 last = 0;
    };
    QHash<QString, HalfWritten> m_halfWritten;
    QTimer m_halfWrittenCheck;
    // How often a half-written file is looked at again.
    static constexpr int recheckMilliseconds = 250;
    // Outcomes met while a step was open, from the first change of a file on, taken in when it ends.
    QList<FileWriter::Outcome> m_deferred;
    QStringList m_toTell;
    QStringList m_readAgain;
    bool m_toldUndoCleared = false;
    bool m_tellingSoon = false;
    int m_stepDepth = 0;
    int m_outsideDepth = 0;
    TaskCommand *m_step = nullptr;
    bool m_storeUnsaved = false;
    bool m_nondayUnsaved = false;
    bool m_historyUnsaved = false;
    // Identity to place, as the tables were when it was made (their row counts), or stale after a change.
    mutable QHash<QString, TaskPlace> m_index;
    mutable std::pair<int, int> m_indexedRows;
    mutable bool m_indexStale = true;
};

// Begins a step for its lifetime.
class TaskStep {
public:
    TaskStep(TaskStore &store, const QString &name) : m_store(store) { m_store.beginStep(name); }
    ~TaskStep() { m_store.endStep(); }
    TaskStep(const TaskStep &) = delete;
    TaskStep &operator=(const TaskStep &) = delete;

private:
    TaskStore &m_store;
};

// Makes the changes of its lifetime outside the undo history (what a sync brings).
class OutsideHistory {
public:
    explicit OutsideHistory(TaskStore &store) : m_store(store) { m_store.beginOutsideHistory(); }
    ~OutsideHistory() { m_store.endOutsideHistory(); }
    OutsideHistory(const OutsideHistory &) = delete;
    OutsideHistory &operator=(const OutsideHistory &) = delete;

private:
    TaskStore &m_store;
};

} // namespace corvane
