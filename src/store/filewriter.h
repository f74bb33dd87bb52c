#pragma once

#include "store/tasktable.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QWaitCondition>

class QThread;

namespace corvane {

// Writes tables to their grid files on a thread of its own, so a change never waits for the disk. What
// it is handed is a snapshot: Qt's implicitly shared cells make the copy cheap, and the owner's further
// changes detach from it. The newest table for a file wins: one still waiting is replaced, so changes in
// quick succession become one write. Each write is atomic, as every save is.
class FileWriter : public QObject {
    Q_OBJECT
public:
    explicit FileWriter(QObject *parent = nullptr);
    // Writes what is still waiting before it goes; outcomes not delivered by then are not told.
    ~FileWriter() override;

    // Hands a table to be written; returns the ticket its outcome will carry.
    quint64 write(const QString &fileName, const TaskTable &table);
    // Waits at most `msecs` (negative: as long as it takes) for every table handed in to be written, and
    // delivers their outcomes before it returns. True when nothing is left to write.
    bool waitForWrites(int msecs = -1);

    // Tests that check files right after a change write on the calling thread instead.
    static void setInBackground(bool background);

signals:
    // On the owner's thread, for every write: the file, its ticket, and why it failed (empty: written).
    void written(const QString &fileName, quint64 ticket, const QString &failure);

private:
    struct Job {
        QString fileName;
        TaskTable table;
        quint64 ticket = 0;
    };
    struct Outcome {
        QString fileName;
        quint64 ticket = 0;
        QString failure;
    };

    void run();
    static Outcome perform(const Job &job);
    void deliver();

    QThread *m_thread = nullptr;
    QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_idle;
    QList<Job> m_waiting;
    QList<Outcome> m_outcomes;
    quint64 m_lastTicket = 0;
    bool m_busy = false;
    bool m_stopping = false;
};

} // namespace corvane
