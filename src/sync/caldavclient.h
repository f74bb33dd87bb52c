#pragma once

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

// Talks HTTP/WebDAV to one CalDAV account. Requests run asynchronously on the caller's event loop; each
// answer comes to its handler. https is checked against the system's certificates, or a certificate the
// user accepted by its fingerprint; plain http goes only to this computer.
class CalDavClient : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const DavReply &)>;
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    CalDavClient(const SyncAccount &account, const QString &password, QObject *parent = nullptr);
    ~CalDavClient() override;

    // Hrefs of answers are paths on the server; this makes them whole addresses.
    QUrl resolve(const QString &href) const;

    void send(const QByteArray &method, const QUrl &url, const QByteArray &body, const Headers &headers,
              Handler handler);
    void propfind(const QUrl &url, int depth, const QStringList &properties, Handler handler);
    void report(const QUrl &url, int depth, const QByteArray &body, Handler handler);
    // A resource is written over the one with ETag `ifMatch`, or made new when `ifMatch` is empty.
    void put(const QUrl &url, const QByteArray &data, const QString &ifMatch, Handler handler);
    void remove(const QUrl &url, const QString &ifMatch, Handler handler);

    // How many requests went to the server so far.
    int requestCount() const { return m_requests; }

private:
    void finished(QNetworkReply *reply, const Handler &handler);

    SyncAccount m_account;
    QByteArray m_authorization;
    QNetworkAccessManager *m_network;
    int m_requests = 0;
};

// The reason a request failed, in words for the status bar: no answer, a refused password, or the
// server's status.
QString replyProblem(const DavReply &reply);

} // namespace corvane
