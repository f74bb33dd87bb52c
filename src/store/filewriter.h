#pragma once

#include "store/tasktable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

#include <functional>
#include <optional>

class QThread;

namespace corvane {

// Writes tables to their grid files on a thread of its own, so a change never waits for the disk. What
// it is handed is a snapshot: Qt's implicitly shared cells make the copy cheap, and the owner's further
// changes detach from it. The newest table for a file wins: one still waiting is replaced, so changes in
// quick succession become one write. Each write is atomic, as every save is.
//
// It also keeps, per file, the version it last wrote or read (size, time, identity on disk and a hash of
// the bytes), and before every write it checks that the file still holds that version: a file another
// program changed is never overwritten; its new bytes go to the owner instead, who merges them and
// accepts that version before writing again. Another program may still replace the file between that
// check and the write: the write swaps the old file out in the same instant, and a version that is not
// the one expected is swapped back in at once, ours taken out again, and handed to the owner as Changed.
class FileWriter : public QObject {
    Q_OBJECT
public:
    // A version of a file on disk.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds
        quint64 inode = 0;
        quint64 device = 0;
        size_t hash = 0;
    };
    struct Outcome {
        enum class Kind {
            Written,   // `bytes` are on disk now
            Failed,    // `failure` says why; the file is as it was
            Seen,      // the first look at the file: `bytes` are what it holds (none when it does not exist)
            Changed,   // another program changed or removed it: `bytes` are its new contents
            Unchanged, // a check found the version expected (never delivered)
        } kind = Kind::Written;
        QString fileName;
        quint64 ticket = 0;
        QString failure;
        QByteArray bytes;
        Stamp stamp;
        // Where a version of yet another program, met while one was put back, is kept beside the file
        // (`failure` says why when none could be kept); empty almost always.
        QString keptAs;
    };

    explicit FileWriter(QObject *parent = nullptr);
    // Writes what is still waiting before it goes; outcomes not delivered by then are not told.
    ~FileWriter() override;

    // Hands a table to be written; returns the ticket its outcome will carry. With `accepting`, the table
    // was made from that version (of a Changed outcome) and the version is accepted in the same instant:
    // neither this write nor one handed in before it is checked against the version before, which the
    // file may hold again by then (another program went back to it).
    quint64 write(const QString &fileName, const TaskTable &table,
                  const std::optional<Stamp> &accepting = std::nullopt);
    // Looks whether the file still holds the version last written or read; the first look at a file
    // takes what it holds as that version (Seen). Nothing is told when it is unchanged.
    void check(const QString &fileName);
    // The owner has taken in the version of a Changed outcome: it is the one expected from now on.
    void accept(const QString &fileName, const Stamp &stamp);
    // The file's bytes, and the stamp of the very file they were read from (another program may replace
    // it between a look at its name and the reading); none, and no stamp, when no plain file is there.
    static QByteArray readVersion(const QString &fileName, Stamp &stamp);
    // Waits at most `msecs` (negative: as long as it takes) for every table handed in to be written, and
    // delivers their outcomes before it returns. True when nothing is left to write.
    bool waitForWrites(int msecs = -1);

    // Tests that check files right after a change write on the calling thread instead.
    static void setInBackground(bool background);
    // Tests only: runs on the writer's thread between the check of a file and the write that replaces it.
    static void setBeforeReplacing(std::function<void(const QString &fileName)> hook);

signals:
    // Every outcome, on the owner's thread (Seen and Changed ones carry no ticket).
    void finished(const FileWriter::Outcome &outcome);

private:
    struct Job {
        QString fileName;
        TaskTable table;
        quint64 ticket = 0; // 0: a check
    };

    // With the lock held.
    void enqueue(Job &&job, QMutexLocker<QMutex> &lock);
    void run();
    // Runs one job; the lock is held on entry and exit, not while the disk works.
    Outcome perform(Job &job, QMutexLocker<QMutex> &lock);
    // Looks at the file a write swapped out: the version expected goes; another program's goes back in
    // place, and the outcome becomes Changed.
    static void takeReplaced(const QString &replaced, const Stamp &expected, Outcome &outcome);
    void deliver();

    QThread *m_thread = nullptr;
    QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_idle;
    QList<Job> m_waiting;
    QList<Outcome> m_outcomes;
    // Snapshots a newer one replaced, for the thread to free.
    QList<TaskTable> m_replaced;
    QHash<QString, Stamp> m_expected;
    // Per file, the last ticket handed in when a version was accepted: a write handed in before it that
    // is done after it does not make its own version the one expected.
    QHash<QString, quint64> m_acceptedAt;
    quint64 m_lastTicket = 0;
    bool m_busy = false;
    bool m_stopping = false;
};

} // namespace corvane
