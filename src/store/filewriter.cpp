#include "store/filewriter.h"

#include <QDeadlineTimer>
#include <QThread>

namespace corvane {

namespace {

bool inBackground = true;

} // namespace

FileWriter::FileWriter(QObject *parent) : QObject(parent) {
    m_thread = QThread::create([this] { run(); });
    m_thread->setObjectName(QStringLiteral("Task file writer"));
    m_thread->start();
}

FileWriter::~FileWriter() {
    {
        const QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeAll();
    }
    m_thread->wait();
    delete m_thread;
}

void FileWriter::setInBackground(bool background) {
    inBackground = background;
}

quint64 FileWriter::write(const QString &fileName, const TaskTable &table) {
    Job job{fileName, table, 0};
    // The snapshot serves the writer only: no view hears about it.
    job.table.setObserver({});
    if (!inBackground) {
        job.ticket = ++m_lastTicket;
        const Outcome outcome = perform(job);
        emit written(outcome.fileName, outcome.ticket, outcome.failure);
        return job.ticket;
    }
    const QMutexLocker lock(&m_mutex);
    job.ticket = ++m_lastTicket;
    const auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(),
                                      [&fileName](const Job &other) { return other.fileName == fileName; });
    if (waiting != m_waiting.end())
        *waiting = std::move(job);
    else
        m_waiting.append(std::move(job));
    m_wake.wakeAll();
    return m_lastTicket;
}

bool FileWriter::waitForWrites(int msecs) {
    bool idle = true;
    {
        const QMutexLocker lock(&m_mutex);
        const QDeadlineTimer deadline =
            msecs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(msecs);
        while ((!m_waiting.isEmpty() || m_busy) && idle)
            idle = m_idle.wait(&m_mutex, deadline);
    }
    deliver();
    return idle;
}

void FileWriter::run() {
    QMutexLocker lock(&m_mutex);
    for (;;) {
        while (m_waiting.isEmpty() && !m_stopping)
            m_wake.wait(&m_mutex);
        if (m_waiting.isEmpty())
            return;
        Job job = m_waiting.takeFirst();
        m_busy = true;
        lock.unlock();
        Outcome outcome = perform(job);
        // Let go of the snapshot here, not while holding the lock.
        job.table = TaskTable();
        lock.relock();
        m_busy = false;
        m_outcomes.append(std::move(outcome));
        if (m_outcomes.size() == 1)
            QMetaObject::invokeMethod(this, &FileWriter::deliver, Qt::QueuedConnection);
        m_idle.wakeAll();
    }
}

FileWriter::Outcome FileWriter::perform(const Job &job) {
    Outcome outcome{job.fileName, job.ticket, {}};
    if (!job.table.save(job.fileName, &outcome.failure) && outcome.failure.isEmpty())
        outcome.failure = QStringLiteral("Unknown error");
    return outcome;
}

void FileWriter::deliver() {
    QList<Outcome> outcomes;
    {
        const QMutexLocker lock(&m_mutex);
        outcomes.swap(m_outcomes);
    }
    for (const Outcome &outcome : outcomes)
        emit written(outcome.fileName, outcome.ticket, outcome.failure);
}

} // namespace corvane
