#include "sync/syncengine.h"

#include "interchange/icalpatch.h"
#include "store/clock.h"
#include "store/taskstore.h"
#include "sync/caldavclient.h"
#include "sync/calendardiscovery.h"
#include "sync/davaddress.h"
#include "sync/davxml.h"
#include "sync/occurrenceedits.h"
#include "sync/orderedrequests.h"
#include "sync/remotechanges.h"
#include "sync/serverlimits.h"

#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>

namespace corvane {

namespace {

// Requests under way at once; as many as Qt opens connections to one server.
constexpr int parallelRequests = 6;
int multigetBatch = defaultMultigetBatch;

// The answers of a server that does not know the sync-collection report (or forgot the token).
bool meansNoReport(int status) {
    return status == 400 || status == 403 || status == 404 || status == 405 || status == 409 ||
           status == 412 || status == 415 || status == 422 || status == 501;
}

// A reply the sync treats as if the server had given it.
DavReply answered(int status, const QUrl &url) {
    DavReply reply;
    reply.status = status;
    reply.url = url;
    return reply;
}

// In a fixed order, so the batches and what they report are the same from one run to the next.
QStringList sorted(const QSet<QString> &hrefs) {
    QStringList list(hrefs.begin(), hrefs.end());
    list.sort();
    return list;
}

} // namespace

SyncEngine::SyncEngine(TaskStore &store, const SyncAccount &account, const QString &password,
                       const QString &stateFile, QObject *parent)
    : QObject(parent), m_store(store), m_account(account), m_stateFile(stateFile),
      m_client(new CalDavClient(account, password, this)) {
    qRegisterMetaType<SyncResult>();
}

SyncEngine::~SyncEngine() = default;

void SyncEngine::start(bool allowManyNewTasks) {
    if (m_running)
        return;
    m_running = true;
    m_manyNewTasksAllowed = allowManyNewTasks;
    m_result = SyncResult();
    m_listing.clear();
    m_fetched.clear();
    m_newToken.clear();
    m_newCtag.clear();
    m_incomplete = false;
    m_plan = SyncPlan();
    m_sendError.clear();
    m_sendOffline = false;
    m_nextUpload = m_nextDeletion = 0;
    m_seriesEdits.clear();
    m_written.clear();
    m_reported.clear();
    m_requestsBefore = m_client->requestCount();
    // The state stays in memory between syncs; the file is read again only when it is not the one this
    // engine last read or wrote.
    if (stateFileStamp() != m_stateStamp || m_stateStamp.first < 0) {
        QString error;
        if (!m_state.load(m_stateFile, &error))
            return finish(error);
        m_savedState = m_state;
        m_stateStamp = stateFileStamp();
    }
    if (!m_account.calendarUrl.isEmpty())
        return useCalendar(QUrl(m_account.calendarUrl));
    findOrMakeCalendar(*m_client, QUrl(m_account.serverUrl), m_account.calendarName,
                       [this](const ChosenCalendar &chosen) {
                           if (!chosen.error.isEmpty())
                               return finish(chosen.error, chosen.untrustedCertificate, chosen.offline);
                           useCalendar(chosen.url);
                       });
}

void SyncEngine::useCalendar(const QUrl &calendar) {
    // Found once, kept for the next syncs of this engine; the owner keeps it in the account.
    m_account.calendarUrl = calendar.toString();
    m_calendar = calendar;
    m_result.calendar = calendar;
    m_state.useCalendar(calendar.toString());
    listChanges();
}

void SyncEngine::listChanges() {
    // A server seen without the sync-collection report is asked by ctag from then on.
    if (!m_state.ctag.isEmpty())
        return listByCtag();
    listByToken(m_state.syncToken);
}

bool SyncEngine::isMember(const QString &href) {
    if (memberAddress(m_calendar, href))
        return true;
    // Skipped and named once, however often the server lists it.
    if (!m_result.skipped.contains(href))
        m_result.skipped << href;
    return false;
}

QUrl SyncEngine::resourceAddress(const QString &href) const {
    // Empty for an href outside the calendar (kept from before such hrefs were skipped): the client
    // refuses it.
    return memberAddress(m_calendar, href).value_or(QUrl());
}

QHash<QString, QString> SyncEngine::agreedListing() const {
    QHash<QString, QString> listing;
    for (const SyncItem &item : m_state.items)
        listing.insert(item.href, item.etag);
    return listing;
}

void SyncEngine::listByToken(const QString &token) {
    m_client->report(m_calendar, 1, syncCollectionBody(token), [this, token](const DavReply &reply) {
        DavMultiStatus answer;
        if (reply.status == 207 && parseMultiStatus(reply.body, answer)) {
            // From no token the answer lists everything; from a token, what changed since.
            m_listing = token.isEmpty() ? QHash<QString, QString>() : agreedListing();
            for (const DavResponse &response : answer.responses) {
                if (!isMember(response.href))
                    continue;
                m_reported.insert(response.href);
                if (response.status == 404)
                    m_listing.remove(response.href);
                else if (!response.href.endsWith(u'/'))
                    m_listing.insert(response.href, response.text(dav::etag));
            }
            m_newToken = answer.syncToken;
            return fetchChanged();
        }
        if (reply.status == 0 || reply.status == 401 || !meansNoReport(reply.status))
            return fail(reply);
        // A token the server forgot: list everything again. No report at all: ctag and ETags.
        if (!token.isEmpty())
            return listByToken(QString());
        listByCtag();
    });
}

void SyncEngine::listByCtag() {
    m_client->propfind(m_calendar, 0, {dav::ctag}, [this](const DavReply &reply) {
        DavMultiStatus answer;
        if (reply.status != 207 || !parseMultiStatus(reply.body, answer) || answer.responses.isEmpty())
            return fail(reply);
        const QString ctag = answer.responses.first().text(dav::ctag);
        if (!ctag.isEmpty() && ctag == m_state.ctag) {
            m_listing = agreedListing();
            m_newCtag = ctag;
            return fetchChanged();
        }
        listAllEtags(ctag.isEmpty() ? QStringLiteral("-") : ctag);
    });
}

void SyncEngine::listAllEtags(const QString &ctag) {
    m_client->propfind(m_calendar, 1, {dav::etag}, [this, ctag](const DavReply &reply) {
        DavMultiStatus answer;
        if (reply.status != 207 || !parseMultiStatus(reply.body, answer))
            return fail(reply);
        m_listing.clear();
        for (const DavResponse &response : answer.responses)
            if (!response.href.endsWith(u'/') && isMember(response.href))
                m_listing.insert(response.href, response.text(dav::etag));
        m_newCtag = ctag;
        fetchChanged();
    });
}

void SyncEngine::fetchChanged() {
    const QHash<QString, QString> agreed = agreedListing();
    QSet<QString> changed;
    for (auto it = m_listing.cbegin(); it != m_listing.cend(); ++it)
        if (agreed.value(it.key()) != *it || it->isEmpty())
            changed.insert(it.key());
    // Days kept by their place in the resource are given their keys once it is read again.
    for (const SyncItem &item : std::as_const(m_state.items))
        if (isOldPlaceKey(item.occurrence) && m_listing.contains(item.href))
            changed.insert(item.href);
    // Written by the last sync after its list was read: what they hold now may be missing from this list.
    changed.unite(m_state.rereadNext);
    const QStringList hrefs = sorted(changed);
    // Most of a large calendar (as at a first sync) comes faster in one answer: a server may look each
    // resource of a multiget up among all of them.
    if (hrefs.size() > multigetBatch && hrefs.size() * 2 > m_listing.size())
        return fetchWhole(hrefs, [this] { compare(); });
    fetch(hrefs, [this] { compare(); });
}

void SyncEngine::fetchWhole(const QStringList &hrefs, const std::function<void()> &then) {
    m_client->report(m_calendar, 1, calendarQueryBody(), [this, hrefs, then](const DavReply &reply) {
        if (reply.offline)
            return fail(reply);
        // A server that cannot give the whole calendar in one answer (or not within the answer's bound) is
        // asked with multigets, as is every resource the answer left out.
        DavMultiStatus answer;
        if (reply.status != 207 || !parseMultiStatus(reply.body, answer))
            return fetch(hrefs, then);
        QSet<QString> unanswered(hrefs.begin(), hrefs.end());
        for (const DavResponse &response : std::as_const(answer.responses)) {
            // Only what was asked for: one not listed came after the list, and is the next sync's.
            if (response.status == 404 || response.text(dav::calendarData).isEmpty() ||
                !unanswered.contains(response.href) || !isMember(response.href))
                continue;
            unanswered.remove(response.href);
            takeResource(response);
        }
        fetch(sorted(unanswered), then);
    });
}

void SyncEngine::fetch(const QStringList &hrefs, const std::function<void()> &then) {
    QList<QStringList> batches;
    for (qsizetype first = 0; first < hrefs.size(); first += multigetBatch)
        batches.append(hrefs.mid(first, multigetBatch));
    auto failure = std::make_shared<DavReply>();
    OrderedRequests::run(
        int(batches.size()), parallelRequests,
        [this, batches](int index, CalDavClient::Handler handler) {
            m_client->report(m_calendar, 1, multigetBody(batches[index]), std::move(handler));
        },
        [this, batches, failure](int index, const DavReply &reply) {
            DavMultiStatus answer;
            if (reply.status != 207 || !parseMultiStatus(reply.body, answer)) {
                *failure = reply;
                return false;
            }
            takeMultiget(batches[index], answer);
            return true;
        },
        [this, failure, then](bool complete) { complete ? then() : fail(*failure); });
}

void SyncEngine::takeMultiget(const QStringList &batch, const DavMultiStatus &answer) {
    QSet<QString> unanswered(batch.begin(), batch.end());
    for (const DavResponse &response : answer.responses) {
        if (!isMember(response.href))
            continue;
        unanswered.remove(response.href);
        takeResource(response);
    }
    // Not answered for at all: kept as unreadable this time, listed again next time.
    for (const QString &href : std::as_const(unanswered))
        m_fetched.insert(href, {m_listing.value(href), QByteArray()});
}

void SyncEngine::takeResource(const DavResponse &response) {
    if (response.status == 404) { // gone between the listing and the reading
        m_listing.remove(response.href);
        return;
    }
    // Without data (another kind of file, a server's error) it reads as unreadable, never as gone.
    const QString etag = response.text(dav::etag);
    m_fetched.insert(response.href, {etag.isEmpty() ? m_listing.value(response.href) : etag,
                                     response.text(dav::calendarData).toUtf8()});
    if (!etag.isEmpty())
        m_listing.insert(response.href, etag);
}

void SyncEngine::compare() {
    // The worker gets copies: the tables share their texts with the store until it changes them.
    auto input = std::make_shared<SyncInput>();
    input->agreed = m_state.items;
    input->listing = m_listing;
    input->calendarPath = m_calendar.path();
    auto store = std::make_shared<std::pair<TaskTable, TaskTable>>(m_store.gridStore(), m_store.nonday());
    auto fetched = std::make_shared<QHash<QString, QPair<QString, QByteArray>>>(m_fetched);
    auto plan = std::make_shared<SyncPlan>();
    auto adding = std::make_shared<int>(0);
    const QDateTime stamp = now();
    onWorker(
        [input, store, fetched, plan, adding, stamp] {
            input->local = localTasks(store->first, store->second);
            for (auto it = fetched->cbegin(); it != fetched->cend(); ++it)
                input->fetched.insert(it.key(), readResource(it->second, it->first));
            *plan = planSync(*input);
            *adding = int(std::count_if(
                plan->localPuts.cbegin(), plan->localPuts.cend(),
                [&](const SyncPlan::LocalPut &put) { return !input->local.contains(put.task.id); }));
            for (SyncPlan::Upload &upload : plan->uploads)
                if (upload.ifMatch.isEmpty())
                    upload.data = taskResource(upload.task, upload.uid, stamp);
        },
        [this, plan, adding] {
            if (*adding > syncMaxNewTasks && !m_manyNewTasksAllowed) {
                m_result.tooManyNewTasks = *adding;
                return finish(
                    QStringLiteral("The calendar would add %1 tasks here in one sync, more than the "
                                   "%2 a sync adds without asking; nothing was changed.")
                        .arg(*adding)
                        .arg(syncMaxNewTasks));
            }
            compared(std::move(*plan));
        });
}

void SyncEngine::compared(SyncPlan plan) {
    m_plan = std::move(plan);
    const QSet<QString> applied = applyRemoteChanges(m_store, m_plan);
    m_result.received = int(applied.size());
    m_result.conflicts = m_plan.conflicts;
    // Read again at the next sync: the change list stays where it was until they can be read.
    for (auto it = m_plan.unreadable.cbegin(); it != m_plan.unreadable.cend(); ++it)
        m_result.unreadable << it.key() + QStringLiteral(": ") + it.value();
    m_result.unreadable.sort();
    if (!m_plan.unreadable.isEmpty())
        m_incomplete = true;
    // A change this side made meanwhile stays, with what was agreed before; the server's version is read
    // again next time.
    QSet<QString> overtaken;
    for (const SyncPlan::LocalPut &put : m_plan.localPuts)
        if (!applied.contains(put.task.id))
            overtaken.insert(put.task.id);
    if (!overtaken.isEmpty())
        m_incomplete = true;
    for (auto it = m_plan.agreed.cbegin(); it != m_plan.agreed.cend(); ++it)
        if (!overtaken.contains(it.key()))
            m_state.items.insert(it.key(), *it);
    for (const SyncPlan::LocalRemoval &removal : m_plan.localRemovals) {
        if (applied.contains(removal.id))
            m_state.items.remove(removal.id);
        else
            m_incomplete = true;
    }
    for (const QString &id : m_plan.forgotten)
        m_state.items.remove(id);
    for (const SyncPlan::OccurrenceEdit &edit : m_plan.occurrenceEdits)
        m_seriesEdits[edit.href].append(edit);
    fetchStored();
}

void SyncEngine::fetchStored() {
    const auto unread = [this](const QString &href, const QString &etag) {
        const auto fetched = m_fetched.constFind(href);
        return fetched == m_fetched.cend() || fetched->first != etag;
    };
    QSet<QString> hrefs;
    for (const SyncPlan::Upload &upload : m_plan.uploads)
        if (!upload.ifMatch.isEmpty() && unread(upload.href, upload.ifMatch))
            hrefs.insert(upload.href);
    for (const QList<SyncPlan::OccurrenceEdit> &edits : std::as_const(m_seriesEdits))
        if (unread(edits.first().href, edits.first().ifMatch))
            hrefs.insert(edits.first().href);
    // One read for many writes; one that changes meanwhile is asked for again on its own (readStored).
    fetch(sorted(hrefs), [this] { sendNext(); });
}

void SyncEngine::sendNext() {
    while (m_inFlight < parallelRequests && m_sendError.isEmpty()) {
        if (m_nextUpload < m_plan.uploads.size()) {
            const SyncPlan::Upload &upload = m_plan.uploads[m_nextUpload++];
            ++m_inFlight;
            if (!upload.ifMatch.isEmpty()) {
                replaceResource(upload);
                continue;
            }
            m_client->put(resourceAddress(upload.href), upload.data, upload.ifMatch,
                          [this, upload](const DavReply &reply) {
                              if (reply.ok()) {
                                  agreeUpload(upload, reply.etag, upload.data);
                                  ++m_result.sent;
                              }
                              sendDone(reply, upload.href);
                          });
        } else if (m_nextDeletion < m_plan.deletions.size()) {
            const SyncPlan::Deletion &deletion = m_plan.deletions[m_nextDeletion++];
            ++m_inFlight;
            m_client->remove(resourceAddress(deletion.href), deletion.ifMatch,
                             [this, href = deletion.href](const DavReply &reply) {
                                 if (reply.ok() || reply.status == 404) {
                                     // The task, or every day of an event over several days.
                                     m_state.items.removeIf(
                                         [&](const auto &item) { return item->href == href; });
                                     ++m_result.sent;
                                 }
                                 sendDone(reply.status == 404 ? answered(204, reply.url) : reply, href);
                             });
        } else if (!m_seriesEdits.isEmpty()) {
            const auto next = m_seriesEdits.begin();
            const QList<SyncPlan::OccurrenceEdit> edits = next.value();
            m_seriesEdits.erase(next);
            ++m_inFlight;
            editSeries(edits);
        } else {
            break;
        }
    }
    if (m_inFlight == 0)
        finish(m_sendError);
}

void SyncEngine::readStored(const QString &href, const QString &etag,
                            const std::function<void(const QByteArray &, const QUrl &)> &use) {
    const auto fetched = m_fetched.constFind(href);
    if (fetched != m_fetched.cend() && fetched->first == etag) {
        // Later, as an answer would come: the send loop must not end the sync under its own feet.
        QMetaObject::invokeMethod(
            this, [use, bytes = fetched->second, url = resourceAddress(href)] { use(bytes, url); },
            Qt::QueuedConnection);
        return;
    }
    m_client->send("GET", resourceAddress(href), QByteArray(), {}, [this, etag, use](const DavReply &got) {
        // Changed or gone since it was listed: the next sync compares again. (A server that gives no ETag
        // here is held to the one listed by the If-Match of the write.)
        if (got.status == 404 || (got.ok() && !got.etag.isEmpty() && got.etag != etag))
            return sendDone(answered(412, got.url));
        if (!got.ok())
            return sendDone(got);
        use(got.body, got.url);
    });
}

void SyncEngine::agreeUpload(const SyncPlan::Upload &upload, const QString &etag, const QByteArray &written) {
    if (upload.days.isEmpty())
        m_state.items.insert(upload.task.id, SyncItem{upload.href, etag, contentHash(upload.task.task),
                                                      upload.uid, QString()});
    else
        agreeDays(upload.days, upload.href, etag, upload.uid, written);
}

void SyncEngine::agreeDays(const QList<SyncPlan::EventDay> &days, const QString &href, const QString &etag,
                           const QString &uid, const QByteArray &written) {
    // A day here that is not what the event written gives (a day deleted here that came back knew no
    // time of its own) takes the server's version.
    const RemoteResource event = readResource(written, etag);
    SyncPlan settled;
    for (const SyncPlan::EventDay &day : days) {
        const qsizetype index = event.occurrences.indexOf(day.occurrence);
        QByteArray hash = day.hash;
        if (index >= 0 && contentHash(event.tasks[index]) != day.hash) {
            settled.localPuts.append({{day.id, event.tasks[index]}, day.hash});
            hash = contentHash(event.tasks[index]);
        }
        m_state.items.insert(day.id, SyncItem{href, etag, hash, uid, day.occurrence});
    }
    applyRemoteChanges(m_store, settled);
}

void SyncEngine::replaceResource(const SyncPlan::Upload &upload) {
    readStored(upload.href, upload.ifMatch, [this, upload](const QByteArray &stored, const QUrl &url) {
        const RemoteResource was = readResource(stored, upload.ifMatch);
        if (!was.isPlain() && !was.isOneEvent()) // no longer one event or to-do: the next sync compares again
            return sendDone(answered(412, url));
        // A task that went between a day and the list without one (a conflict kept this side's version) is
        // an event where it was a to-do, or the other way round: it is written anew.
        const std::optional<QByteArray> data =
            was.tasks.first().isDated() == upload.task.task.isDated()
                ? patchedResource(stored, upload.task.task, now(), upload.spanIndex)
                : taskResource(upload.task, upload.uid, now());
        if (!data)
            return sendDone(answered(412, url));
        if (*data == stored) { // it already says what the task says
            agreeUpload(upload, upload.ifMatch, stored);
            return sendDone(answered(204, url));
        }
        m_client->put(url, *data, upload.ifMatch, [this, upload, written = *data](const DavReply &reply) {
            if (reply.ok()) {
                agreeUpload(upload, reply.etag, written);
                ++m_result.sent;
            }
            sendDone(reply, upload.href);
        });
    });
}

void SyncEngine::editSeries(const QList<SyncPlan::OccurrenceEdit> &edits) {
    const QString href = edits.first().href;
    const QString etag = edits.first().ifMatch;
    readStored(href, etag, [this, edits, href, etag](const QByteArray &stored, const QUrl &url) {
        const QByteArray data = withOccurrenceEdits(stored, edits, now());
        if (data.isEmpty())
            return sendDone(answered(412, url));
        m_client->put(url, data, etag, [this, edits, href, data](const DavReply &reply) {
            if (reply.ok()) {
                for (SyncItem &item : m_state.items)
                    if (item.href == href)
                        item.etag = reply.etag;
                for (const SyncPlan::OccurrenceEdit &edit : edits) {
                    if (!edit.days.isEmpty() && edit.task)
                        agreeDays(edit.days, href, reply.etag, edit.uid, data);
                    else if (!edit.days.isEmpty())
                        for (const SyncPlan::EventDay &day : edit.days)
                            m_state.items.remove(day.id);
                    else if (edit.task)
                        m_state.items.insert(edit.id, SyncItem{href, reply.etag, contentHash(*edit.task),
                                                               edit.uid, edit.occurrence});
                    else
                        m_state.items.remove(edit.id);
                }
                m_result.sent += int(edits.size());
            }
            sendDone(reply, href);
        });
    });
}

void SyncEngine::sendDone(const DavReply &reply, const QString &href) {
    --m_inFlight;
    // Also one not answered: it may have been written all the same.
    if (!href.isEmpty() && reply.status != 412)
        m_written.insert(href);
    if (!reply.ok()) {
        // Someone changed the resource since it was listed (412): the next sync compares again.
        m_incomplete = true;
        if (reply.status != 412 && m_sendError.isEmpty()) {
            m_sendError = replyProblem(reply);
            m_sendOffline = reply.offline;
        }
    }
    sendNext();
}

void SyncEngine::fail(const DavReply &reply) {
    finish(replyProblem(reply), reply.untrustedCertificate, reply.offline);
}

void SyncEngine::finish(const QString &error, const QString &certificate, bool offline) {
    if (!m_state.calendar.isEmpty()) {
        if (error.isEmpty() && !m_incomplete) {
            if (!m_newToken.isEmpty())
                m_state.syncToken = m_newToken;
            if (!m_newCtag.isEmpty())
                m_state.ctag = m_newCtag;
            // Those read by this sync were read after its list; what it wrote, before the next one.
            m_state.rereadNext.clear();
        } else {
            // The next list starts where this one did: a change it reported that is undone meanwhile
            // (a resource made there and deleted again) would not be in it.
            m_state.rereadNext.unite(m_reported);
        }
        m_state.rereadNext.unite(m_written);
        // A sync that changed nothing leaves the file as it was.
        QString saveError;
        if (!(m_state == m_savedState)) {
            if (m_state.save(m_stateFile, &saveError)) {
                m_savedState = m_state;
                m_stateStamp = stateFileStamp();
            } else if (error.isEmpty()) {
                m_result.error = saveError;
            }
        }
    }
    if (m_result.error.isEmpty())
        m_result.error = error;
    m_result.untrustedCertificate = certificate;
    m_result.offline = offline || m_sendOffline;
    m_result.ok = m_result.error.isEmpty();
    m_result.requests = m_client->requestCount() - m_requestsBefore;
    countWaiting([this](int waiting) {
        m_result.waiting = waiting;
        m_running = false;
        emit finished(m_result);
    });
}

void SyncEngine::countWaiting(std::function<void(int)> then) {
    // Over every task, on a worker as the comparison is.
    auto store = std::make_shared<std::pair<TaskTable, TaskTable>>(m_store.gridStore(), m_store.nonday());
    auto waiting = std::make_shared<int>(0);
    onWorker(
        [store, waiting, items = m_state.items] {
            *waiting = changesWaiting(localTasks(store->first, store->second), items);
        },
        [waiting, then = std::move(then)] { then(*waiting); });
}

void SyncEngine::onWorker(std::function<void()> work, std::function<void()> then) {
    QThread *worker = QThread::create(std::move(work));
    connect(worker, &QThread::finished, this, [worker, then = std::move(then)] {
        worker->deleteLater();
        then();
    });
    worker->start();
}

void SyncEngine::setMultigetBatch(int resources) {
    multigetBatch = resources;
}

QPair<qint64, QDateTime> SyncEngine::stateFileStamp() const {
    const QFileInfo file(m_stateFile);
    return file.exists() ? qMakePair(file.size(), file.lastModified()) : qMakePair(qint64(0), QDateTime());
}

} // namespace corvane
