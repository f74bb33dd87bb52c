#pragma once

#include "sync/syncaccount.h"
#include "sync/syncplan.h"
#include "sync/syncresult.h"
#include "sync/syncstate.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace corvane {

class CalDavClient;
class TaskStore;
struct DavMultiStatus;
struct DavReply;
struct DavResponse;

// Resources read with one multiget.
inline constexpr int defaultMultigetBatch = 200;

// One sync of the task store with a CalDAV calendar. The network runs on the event loop; the comparison
// of all tasks runs on a worker thread. The server's changes come into the store outside the undo history;
// this side's go to the server as one resource per task. What both sides agreed on is kept in the state
// file, written at the end of every sync, also a failed one, so nothing done is done twice.
class SyncEngine : public QObject {
    Q_OBJECT
public:
    SyncEngine(TaskStore &store, const SyncAccount &account, const QString &password,
               const QString &stateFile, QObject *parent = nullptr);
    ~SyncEngine() override;

    // Starts a sync; finished() tells the result. Does nothing while one runs. A sync that would add more
    // than syncMaxNewTasks tasks here adds none (the result says how many) unless they are allowed.
    void start(bool allowManyNewTasks = false);
    bool isRunning() const { return m_running; }
    // Counts the changes made here that the server has not got yet (as SyncResult::waiting), over every
    // task on a worker; `then` gets the count. Only between syncs.
    void countWaiting(std::function<void(int)> then);

    // Resources read with one multiget. Tests make it small, so that a small calendar takes several
    // multigets at once, or one query for all of it.
    static void setMultigetBatch(int resources);

signals:
    void finished(const corvane::SyncResult &result);

private:
    void useCalendar(const QUrl &calendar);
    void listChanges();
    void listByToken(const QString &token);
    void listByCtag();
    void listAllEtags(const QString &ctag);
    void fetchChanged();
    // Reads the resources with multigets, several batches at once, then goes on with `then`.
    void fetch(const QStringList &hrefs, const std::function<void()> &then);
    // Reads the resources with one query for the whole calendar, and those it did not bring with
    // multigets.
    void fetchWhole(const QStringList &hrefs, const std::function<void()> &then);
    void takeMultiget(const QStringList &batch, const DavMultiStatus &answer);
    // Keeps what an answer brought of one resource.
    void takeResource(const DavResponse &response);
    void compare();
    void compared(SyncPlan plan);
    // Reads, with multigets, the resources the changes go into that this sync has not read yet.
    void fetchStored();
    void sendNext();
    // Reads the resource as the server holds it under `etag`: as fetched by this sync, or asked for again.
    // When it changed since it was listed, the send ends for the next sync to compare again.
    void readStored(const QString &href, const QString &etag,
                    const std::function<void(const QByteArray &, const QUrl &)> &use);
    // Writes the changed task into its resource on the server, which may hold more than Corvane knows of.
    void replaceResource(const SyncPlan::Upload &upload);
    void agreeUpload(const SyncPlan::Upload &upload, const QString &etag, const QByteArray &written);
    // The days of an event over several days, now that the event went out as `written`.
    void agreeDays(const QList<SyncPlan::EventDay> &days, const QString &href, const QString &etag,
                   const QString &uid, const QByteArray &written);
    void editSeries(const QList<SyncPlan::OccurrenceEdit> &edits);
    // A request of the send ended; `href` names the resource it wrote or deleted.
    void sendDone(const DavReply &reply, const QString &href = QString());
    void finish(const QString &error = QString(), const QString &certificate = QString(),
                bool offline = false);
    void fail(const DavReply &reply);
    // An href of the calendar's listing that stands for a resource in it; one that leads elsewhere is
    // skipped (never read, written or deleted) and reported in the result.
    bool isMember(const QString &href);
    QUrl resourceAddress(const QString &href) const;
    QHash<QString, QString> agreedListing() const;
    // Runs `work` on a thread of its own, then `then` on this engine's thread.
    void onWorker(std::function<void()> work, std::function<void()> then);
    // The state file's size and time, to tell whether it is still the one in memory.
    QPair<qint64, QDateTime> stateFileStamp() const;

    TaskStore &m_store;
    SyncAccount m_account;
    QString m_stateFile;
    CalDavClient *m_client;
    bool m_running = false;
    bool m_manyNewTasksAllowed = false;

    // What both sides agreed on; as last read or written, and that file's stamp (size -1: not read yet).
    SyncState m_state;
    SyncState m_savedState;
    QPair<qint64, QDateTime> m_stateStamp{-1, QDateTime()};

    // Of the sync under way.
    QUrl m_calendar;
    SyncResult m_result;
    QHash<QString, QString> m_listing;
    QHash<QString, QPair<QString, QByteArray>> m_fetched; // href: ETag and data
    QString m_newToken;
    QString m_newCtag;
    // Something was left for the next sync: the change list must be read again from where it was.
    bool m_incomplete = false;
    SyncPlan m_plan;
    int m_nextUpload = 0;
    int m_nextDeletion = 0;
    // The occurrences to write into each series resource (by href).
    QHash<QString, QList<SyncPlan::OccurrenceEdit>> m_seriesEdits;
    int m_inFlight = 0;
    // The resources written or deleted, to be read again at the next sync (see SyncState::rereadNext).
    QSet<QString> m_written;
    // The resources the change list reported (changed, new or removed since its token).
    QSet<QString> m_reported;
    QString m_sendError;
    bool m_sendOffline = false;
    int m_requestsBefore = 0;
};

} // namespace corvane
