#include "store/filewriter.h"

#include "store/atomicfile.h"
#include "store/badcopy.h"
#include "store/linkedtaskfile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QThread>

#include <atomic>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

std::atomic<bool> inBackground = true;
std::function<void(const QString &)> beforeReplacing;

FileWriter::Stamp stampOf(const struct stat &status) {
    FileWriter::Stamp stamp;
    if (!S_ISREG(status.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.size = status.st_size;
    stamp.modified = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    stamp.inode = status.st_ino;
    stamp.device = status.st_dev;
    return stamp;
}

// What the file (through its links) is now, without its hash. A directory or another non-file where the
// file should be counts as no file: a save then fails with its reason.
FileWriter::Stamp statOf(const QString &fileName) {
    const QString target = saveTarget(fileName);
    struct stat status {};
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &status) != 0)
        return {};
    return stampOf(status);
}

bool sameFile(const FileWriter::Stamp &a, const FileWriter::Stamp &b) {
    return a.exists == b.exists && a.size == b.size && a.modified == b.modified && a.inode == b.inode &&
           a.device == b.device;
}

size_t hashOf(const QByteArray &bytes) {
    return qHashBits(bytes.constData(), size_t(bytes.size()), 0);
}

QByteArray readAll(const QString &fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies of the program writing in one folder take turns from the look at a file to the write that
// replaces it, so one never swaps in over the other's version in the moment between (the swap meets
// other programs). The turn ends when the returned descriptor is closed; -1 where the folder cannot be
// locked, and the swap alone guards the file.
int takeFolderTurn(const QString &fileName) {
    const QString target = saveTarget(fileName);
    if (target.isEmpty())
        return -1;
    const int fd = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    return fd;
}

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

void FileWriter::setBeforeReplacing(std::function<void(const QString &)> hook) {
    beforeReplacing = std::move(hook);
}

quint64 FileWriter::write(const QString &fileName, const TaskTable &table,
                          const std::optional<Stamp> &accepting) {
    Job job{fileName, table, 0};
    // The snapshot serves the writer only: no view hears about it.
    job.table.setObserver({});
    QMutexLocker lock(&m_mutex);
    const quint64 ticket = job.ticket = ++m_lastTicket;
    if (accepting) {
        m_expected.insert(fileName, *accepting);
        m_acceptedAt.insert(fileName, ticket);
    }
    enqueue(std::move(job), lock);
    return ticket;
}

void FileWriter::check(const QString &fileName) {
    QMutexLocker lock(&m_mutex);
    enqueue(Job{fileName, TaskTable(), 0}, lock);
}

void FileWriter::accept(const QString &fileName, const Stamp &stamp) {
    const QMutexLocker lock(&m_mutex);
    m_expected.insert(fileName, stamp);
    m_acceptedAt.insert(fileName, m_lastTicket);
}

QByteArray FileWriter::readVersion(const QString &fileName, Stamp &stamp) {
    QFile file(saveTarget(fileName));
    struct stat status {};
    stamp = {};
    // Only a plain file is opened: opening a FIFO would wait for a writer that never comes.
    if (!statOf(fileName).exists || !file.open(QIODevice::ReadOnly) || ::fstat(file.handle(), &status) != 0)
        return {};
    stamp = stampOf(status);
    if (!stamp.exists)
        return {};
    const QByteArray bytes = file.readAll();
    stamp.hash = hashOf(bytes);
    return bytes;
}

void FileWriter::enqueue(Job &&job, QMutexLocker<QMutex> &lock) {
    if (!inBackground) {
        const Outcome outcome = perform(job, lock);
        lock.unlock();
        if (outcome.kind != Outcome::Kind::Unchanged)
            emit finished(outcome);
        return;
    }
    const auto waiting = std::find_if(m_waiting.rbegin(), m_waiting.rend(),
                                      [&job](const Job &other) { return other.fileName == job.fileName; });
    // A write checks the file too, so a check adds nothing to a waiting job; a write replaces either,
    // except the first look at a file: without it, the write would not know what it may replace.
    const bool firstLook =
        waiting != m_waiting.rend() && !waiting->ticket && !m_expected.contains(job.fileName);
    if (waiting == m_waiting.rend() || (firstLook && job.ticket)) {
        m_waiting.append(std::move(job));
    } else if (job.ticket) {
        // Freeing a big snapshot costs as much as making a copy: the thread does it.
        m_replaced.append(std::move(waiting->table));
        *waiting = std::move(job);
    }
    m_wake.wakeAll();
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
        while (m_waiting.isEmpty() && m_replaced.isEmpty() && !m_stopping)
            m_wake.wait(&m_mutex);
        if (!m_replaced.isEmpty()) {
            QList<TaskTable> replaced;
            replaced.swap(m_replaced);
            lock.unlock();
            replaced.clear();
            lock.relock();
        }
        if (m_waiting.isEmpty()) {
            if (m_stopping)
                return;
            continue;
        }
        Job job = m_waiting.takeFirst();
        m_busy = true;
        Outcome outcome = perform(job, lock);
        // Let go of the snapshot here, not while holding the lock.
        lock.unlock();
        job.table = TaskTable();
        lock.relock();
        m_busy = false;
        if (outcome.kind != Outcome::Kind::Unchanged) {
            m_outcomes.append(std::move(outcome));
            if (m_outcomes.size() == 1)
                QMetaObject::invokeMethod(this, &FileWriter::deliver, Qt::QueuedConnection);
        }
        m_idle.wakeAll();
    }
}

FileWriter::Outcome FileWriter::perform(Job &job, QMutexLocker<QMutex> &lock) {
    const bool known = m_expected.contains(job.fileName);
    const Stamp expected = m_expected.value(job.fileName);
    lock.unlock();
    // The snapshot's own copy of the cells, made here so the next change on the owner's thread need not
    // make one while this write lasts.
    if (inBackground)
        job.table.unshare();

    Outcome outcome;
    outcome.kind = job.ticket ? Outcome::Kind::Written : Outcome::Kind::Unchanged;
    outcome.fileName = job.fileName;
    outcome.ticket = job.ticket;
    const int turn = takeFolderTurn(job.fileName);
    outcome.stamp = statOf(job.fileName);
    bool unchanged = known && sameFile(outcome.stamp, expected);
    if (known && !unchanged && outcome.stamp.exists) {
        // Touched, copied over with the same bytes, or replaced by another program: the bytes decide.
        outcome.bytes = readVersion(job.fileName, outcome.stamp);
        unchanged =
            expected.exists && outcome.stamp.size == expected.size && outcome.stamp.hash == expected.hash;
    } else if (unchanged) {
        outcome.stamp.hash = expected.hash;
    }
    // A file gone is written again by a write; a check tells the owner.
    const bool removed = known && expected.exists && !outcome.stamp.exists;

    if (!job.ticket) {
        if (!known) {
            outcome.kind = Outcome::Kind::Seen;
            if (outcome.stamp.exists)
                outcome.bytes = readVersion(job.fileName, outcome.stamp);
        } else if (!unchanged) {
            outcome.kind = Outcome::Kind::Changed;
        }
    } else if (known && !unchanged && !removed) {
        outcome.kind = Outcome::Kind::Changed;
    } else if (QString refusal = linkRefusal(job.fileName, job.table); !refusal.isEmpty()) {
        outcome.kind = Outcome::Kind::Failed;
        outcome.failure = std::move(refusal);
    } else {
        outcome.bytes = job.table.toGridBytes();
        if (beforeReplacing)
            beforeReplacing(job.fileName);
        QString replaced;
        if (writeFileSwapping(job.fileName, outcome.bytes, &replaced, &outcome.failure)) {
            outcome.stamp = statOf(job.fileName);
            outcome.stamp.hash = hashOf(outcome.bytes);
            // A file written without a look before (the first write) replaces what is there, as ever.
            if (!replaced.isEmpty() && !known)
                QFile::remove(replaced);
            else if (!replaced.isEmpty())
                takeReplaced(replaced, expected, outcome);
        } else {
            outcome.kind = Outcome::Kind::Failed;
            if (outcome.failure.isEmpty())
                outcome.failure = QCoreApplication::translate("Files", "Unknown error");
            outcome.bytes.clear();
        }
    }

    if (turn >= 0)
        ::close(turn);
    lock.relock();
    // What the file holds now is the version to expect: ours once written, the first one seen, or the
    // same bytes under a new time or inode. (The owner may have accepted another meanwhile: then the
    // write it handed in with it meets ours as a change.)
    const bool ours =
        outcome.kind == Outcome::Kind::Written && job.ticket >= m_acceptedAt.value(job.fileName);
    const bool stillExpected = m_expected.contains(job.fileName) == known &&
                               (!known || sameFile(m_expected.value(job.fileName), expected));
    if (ours ||
        (stillExpected && (outcome.kind == Outcome::Kind::Seen || outcome.kind == Outcome::Kind::Unchanged)))
        m_expected.insert(job.fileName, outcome.stamp);
    return outcome;
}

void FileWriter::takeReplaced(const QString &replaced, const Stamp &expected, Outcome &outcome) {
    const Stamp stamp = statOf(replaced);
    bool expectedOne = expected.exists && sameFile(stamp, expected);
    QByteArray bytes;
    if (!expectedOne) {
        bytes = readAll(replaced);
        expectedOne = expected.exists && stamp.size == expected.size && hashOf(bytes) == expected.hash;
    }
    if (expectedOne) {
        QFile::remove(replaced);
        return;
    }
    // Another program put its version in place after the check. It goes back, as if this write had come
    // a moment earlier and found it, and the owner merges it; what comes out now is ours, unless yet
    // another version came in meanwhile, which is kept beside.
    const Stamp written = outcome.stamp;
    const QString target = saveTarget(outcome.fileName);
    if (!exchangeFiles(replaced, target)) {
        outcome.keptAs = keepReplacedVersion(replaced, target, &outcome.failure);
        return;
    }
    const Stamp out = statOf(replaced);
    if (out.inode == written.inode && out.device == written.device)
        QFile::remove(replaced);
    else
        outcome.keptAs = keepReplacedVersion(replaced, target, &outcome.failure);
    outcome.kind = Outcome::Kind::Changed;
    outcome.bytes = bytes;
    outcome.stamp = statOf(outcome.fileName);
    outcome.stamp.hash = hashOf(bytes);
}

void FileWriter::deliver() {
    QList<Outcome> outcomes;
    {
        const QMutexLocker lock(&m_mutex);
        outcomes.swap(m_outcomes);
    }
    for (const Outcome &outcome : outcomes)
        emit finished(outcome);
}

} // namespace corvane
