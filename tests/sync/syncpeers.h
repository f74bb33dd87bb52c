#pragma once

// The clients of the sync tests: a Corvane copy (a task store of its own with its sync engine and state
// file) and a third client that is not Corvane, talking plain HTTP to the calendar.

#include "interchange/icalreader.h"
#include "interchange/icaltask.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/taskstore.h"
#include "sync/syncengine.h"
#include "sync/synctask.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace corvane::test {

inline QString taskLine(const IcalTask &t) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(t.day)
        .arg(t.time, t.category, t.what)
        .arg(t.done ? "done" : "open", t.alarm ? "alarm" : "-");
}

// The tasks as sorted lines, for comparing views.
inline QStringList taskLines(const QList<IcalTask> &tasks) {
    QStringList lines;
    for (const IcalTask &t : tasks)
        lines << taskLine(t);
    lines.sort();
    return lines;
}

// A copy of Corvane on its own data folder, syncing with the calendar of `server` as `user`.
class CorvanePeer {
public:
    CorvanePeer(const QUrl &server, const QString &user, const QString &password = QString()) {
        // The tables stay in memory (every write refused, silently): several copies live in one test
        // program.
        store.setSaveReport({[](const QString &) { return true; }, {}});
        account.serverUrl = server.toString();
        account.user = user;
        this->password = password;
        engine = std::make_unique<SyncEngine>(store, account, password, stateFile());
    }

    QString stateFile() const { return folder.filePath(QStringLiteral("sync.state")); }

    SyncResult sync(int timeoutMs = 120'000) {
        QSignalSpy done(engine.get(), &SyncEngine::finished);
        engine->start();
        // A sync refused at once has ended before the wait.
        if (done.isEmpty() && !done.wait(timeoutMs)) {
            SyncResult unended;
            unended.error = QStringLiteral("the sync did not end");
            return unended;
        }
        return done.first().first().value<SyncResult>();
    }

    QString add(int day, const QString &time, const QString &category, const QString &what,
                bool alarm = false) {
        const QString id = newTaskId();
        store.insertTasks({{storeKey(day, 100), time, category, what, "No", alarm ? "Yes" : "No", id}});
        return id;
    }
    QString addNonday(const QString &category, const QString &what) {
        TaskTable &nonday = store.nonday();
        const int row = nonday.rowCount();
        nonday.setRowCount(row + 1);
        nonday.setRowCells(row, {category, what, "No"});
        const QString id = newTaskId();
        nonday.setRowId(row, id);
        store.commitNonday();
        return id;
    }
    // Changes the task in place (dated or not), as an edit in the window would.
    void change(const QString &id, const std::function<void(IcalTask &)> &edit) {
        const TaskPlace place = store.findTask(id);
        QVERIFY(place);
        IcalTask task = tasks().value(id);
        edit(task);
        if (place.list == TaskPlace::List::Nonday) {
            store.nonday().setRowCells(place.row, {task.category, task.what, task.done ? "Yes" : "No"});
            store.commitNonday();
            return;
        }
        TaskStep step(store, QStringLiteral("Edit task"));
        store.removeTasksIf([&](int row) { return store.gridStore().rowId(row) == id; });
        store.insertTasks({{storeKey(task.day, 100), task.time, task.category, task.what,
                            task.done ? "Yes" : "No", task.alarm ? "Yes" : "No", id}});
    }
    void remove(const QString &id) {
        const TaskPlace place = store.findTask(id);
        QVERIFY(place);
        if (place.list == TaskPlace::List::Nonday) {
            store.nonday().removeRows(place.row, 1);
            if (store.nonday().rowCount() < 2)
                store.nonday().setRowCount(2);
            store.commitNonday();
            return;
        }
        store.removeTasksIf([&](int row) { return store.gridStore().rowId(row) == id; });
    }

    QHash<QString, IcalTask> tasks() const { return localTasks(store.gridStore(), store.nonday()); }
    QStringList view() const { return taskLines(tasks().values()); }
    // The identity of a task on `day` (one of them when there are several), or nothing.
    QString idOn(int day) const {
        const QHash<QString, IcalTask> all = tasks();
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it->day == day)
                return it.key();
        return QString();
    }

    QTemporaryDir folder;
    TaskStore store;
    SyncAccount account;
    QString password;
    std::unique_ptr<SyncEngine> engine;
};

// A calendar client that is not Corvane: plain HTTP requests, one at a time.
class OtherClient {
public:
    OtherClient(const QUrl &calendar, const QString &user) : m_calendar(calendar) {
        m_authorization = "Basic " + (user + u':').toUtf8().toBase64();
    }

    struct Answer {
        int status = 0;
        QByteArray body;
        QString etag;
    };

    Answer request(const QByteArray &method, const QString &name, const QByteArray &body = QByteArray(),
                   const QList<QPair<QByteArray, QByteArray>> &headers = {}) {
        QNetworkRequest request(m_calendar.resolved(QUrl(name)));
        request.setRawHeader("Authorization", m_authorization);
        for (const auto &[key, value] : headers)
            request.setRawHeader(key, value);
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                      QString::fromUtf8(reply->rawHeader("ETag"))};
        reply->deleteLater();
        return answer;
    }
    Answer put(const QString &name, const QByteArray &ics) {
        return request("PUT", name, ics, {{"Content-Type", "text/calendar; charset=utf-8"}});
    }
    Answer get(const QString &name) { return request("GET", name); }
    Answer remove(const QString &name) { return request("DELETE", name); }

    // The names of the calendar's resources.
    QStringList names() {
        const Answer answer =
            request("PROPFIND", QString(),
                    "<?xml version=\"1.0\"?><d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/>"
                    "</d:prop></d:propfind>",
                    {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}});
        QStringList names;
        const QString body = QString::fromUtf8(answer.body);
        static const QRegularExpression href(QStringLiteral("<[^>]*href>([^<]*\\.ics)</"));
        for (auto it = href.globalMatch(body); it.hasNext();)
            names << QUrl(it.next().captured(1)).fileName();
        names.sort();
        return names;
    }
    // Every task the calendar holds, as the import reads them.
    QList<IcalTask> tasks() {
        QList<IcalTask> all;
        for (const QString &name : names())
            all += readResource(get(name).body, QString()).tasks;
        return all;
    }
    QStringList view() { return taskLines(tasks()); }

private:
    QUrl m_calendar;
    QByteArray m_authorization;
    QNetworkAccessManager m_network;
};

} // namespace corvane::test
