#pragma once

#include "sync/answerbuffer.h"
#include "sync/syncaccount.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace corvane {

// The answer to one request: the HTTP status (0 when the server gave none), the body, the ETag header,
// and, when it failed, the reason in words.
struct DavReply {
    int status = 0;
    QByteArray body;
    QString etag;
    QUrl url;
    // Where a redirection points.
    QUrl location;
    QString error;
    // No answer came: the server or the network is away.
    bool offline = false;
    // The SHA-256 fingerprint of a server certificate that is not trusted, for the user to confirm.
    QString untrustedCertificate;

    bool ok() const { return status >= 200 && status < 300; }
};

// The most one answer may bring; a larger one is cut off and nothing of it is kept.
inline constexpr qint64 maxAnswerBytes = 64LL * 1024 * 1024;

// Talks HTTP/WebDAV to one CalDAV account. Requests run asynchronously on the caller's event loop; each
// answer comes to its handler. https is checked against the system's certificates, or a certificate the
// user accepted by its fingerprint; plain http goes only to this computer. Requests go only to the
// account's origin, and the password only after that server asked for it (a 401 challenge): whoever
// holds the port while the server is away learns nothing from the first request. No answer is read past
// maxAnswerBytes, and no request lasts longer than its time limit, however slowly its answer trickles.
class CalDavClient : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const DavReply &)>;
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    CalDavClient(const SyncAccount &account, const QString &password, QObject *parent = nullptr);
    ~CalDavClient() override;

    void send(const QByteArray &method, const QUrl &url, const QByteArray &body, const Headers &headers,
              Handler handler);
    void propfind(const QUrl &url, int depth, const QStringList &properties, Handler handler);
    void report(const QUrl &url, int depth, const QByteArray &body, Handler handler);
    // A resource is written over the one with ETag `ifMatch`, or made new when `ifMatch` is empty.
    void put(const QUrl &url, const QByteArray &data, const QString &ifMatch, Handler handler);
    void remove(const QUrl &url, const QString &ifMatch, Handler handler);

    // How many requests went to the server so far.
    int requestCount() const { return m_requests; }

    // The longest a request may take with its whole answer (tests shorten it); past it the request is
    // cut off and fails.
    static void setRequestTimeLimit(int milliseconds);

private:
    struct Request {
        QByteArray method;
        QUrl url;
        QByteArray body;
        Headers headers;
        bool withCredentials = false;
    };
    // What came of an answer so far.
    struct Incoming {
        AnswerBuffer body{maxAnswerBytes};
        bool timedOut = false;
    };
    void issue(const Request &request, Handler handler);
    void finished(QNetworkReply *reply, const Request &request, Incoming incoming, const Handler &handler);
    bool challengesForPassword(QNetworkReply *reply, const Request &request) const;

    SyncAccount m_account;
    QUrl m_origin;
    QByteArray m_authorization;
    QNetworkAccessManager *m_network;
    // The account's server asked for the password, so later requests carry it.
    bool m_challenged = false;
    int m_requests = 0;
};

// The longest one request may take, its answer included: enough for the largest answer over a slow line.
inline constexpr int defaultRequestTimeLimitMs = 10 * 60'000;

// The reason a request failed, in words for the status bar: no answer, a refused password, or the
// server's status.
QString replyProblem(const DavReply &reply);

} // namespace corvane
