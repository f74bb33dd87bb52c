#include "sync/caldavclient.h"

#include "sync/davxml.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace corvane {

namespace {

constexpr int transferTimeoutMs = 60'000;
const char untrustedProperty[] = "corvaneUntrusted";

QString fingerprint(const QSslCertificate &certificate) {
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':'));
}

} // namespace

CalDavClient::CalDavClient(const SyncAccount &account, const QString &password, QObject *parent)
    : QObject(parent), m_account(account), m_network(new QNetworkAccessManager(this)) {
    if (!account.user.isEmpty())
        m_authorization = "Basic " + (account.user + u':' + password).toUtf8().toBase64();
    // A certificate the system does not trust is taken only when the user accepted exactly this one.
    connect(m_network, &QNetworkAccessManager::sslErrors, this,
            [this](QNetworkReply *reply, const QList<QSslError> &errors) {
                const QString seen = fingerprint(reply->sslConfiguration().peerCertificate());
                if (m_account.trustedCertificates.contains(seen, Qt::CaseInsensitive))
                    reply->ignoreSslErrors(errors);
                else
                    reply->setProperty(untrustedProperty, seen);
            });
}

CalDavClient::~CalDavClient() = default;

QUrl CalDavClient::resolve(const QString &href) const {
    return QUrl(m_account.serverUrl).resolved(QUrl(href));
}

void CalDavClient::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                        const Headers &headers, Handler handler) {
    if (const QString refusal = addressRefusal(url); !refusal.isEmpty()) {
        DavReply reply;
        reply.url = url;
        reply.error = refusal;
        handler(reply);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!m_authorization.isEmpty())
        request.setRawHeader("Authorization", m_authorization);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    ++m_requests;
    QNetworkReply *reply = m_network->sendCustomRequest(request, method, body);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, handler = std::move(handler)] { finished(reply, handler); });
}

void CalDavClient::finished(QNetworkReply *reply, const Handler &handler) {
    reply->deleteLater();
    DavReply answer;
    answer.url = reply->url();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.etag = QString::fromUtf8(reply->rawHeader("ETag"));
    answer.location = QUrl(QString::fromUtf8(reply->rawHeader("Location")));
    answer.untrustedCertificate = reply->property(untrustedProperty).toString();
    if (answer.status == 0) {
        answer.offline = answer.untrustedCertificate.isEmpty();
        answer.error = answer.untrustedCertificate.isEmpty()
                           ? QStringLiteral("The server %1 does not answer: %2")
                                 .arg(reply->url().host(), reply->errorString())
                           : QStringLiteral("The certificate of %1 is not trusted (SHA-256 fingerprint %2).")
                                 .arg(reply->url().host(), answer.untrustedCertificate);
    }
    handler(answer);
}

void CalDavClient::propfind(const QUrl &url, int depth, const QStringList &properties, Handler handler) {
    send("PROPFIND", url, propfindBody(properties),
         {{"Depth", QByteArray::number(depth)}, {"Content-Type", "application/xml; charset=utf-8"}},
         std::move(handler));
}

void CalDavClient::report(const QUrl &url, int depth, const QByteArray &body, Handler handler) {
    send("REPORT", url, body,
         {{"Depth", QByteArray::number(depth)}, {"Content-Type", "application/xml; charset=utf-8"}},
         std::move(handler));
}

void CalDavClient::put(const QUrl &url, const QByteArray &data, const QString &ifMatch, Handler handler) {
    Headers headers{{"Content-Type", "text/calendar; charset=utf-8"}};
    if (ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch.toUtf8()));
    send("PUT", url, data, headers, std::move(handler));
}

void CalDavClient::remove(const QUrl &url, const QString &ifMatch, Handler handler) {
    Headers headers;
    if (!ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch.toUtf8()));
    send("DELETE", url, QByteArray(), headers, std::move(handler));
}

QString replyProblem(const DavReply &reply) {
    if (!reply.error.isEmpty())
        return reply.error;
    if (reply.status == 401)
        return QStringLiteral("The server refused the user name or password.");
    if (reply.status == 403)
        return QStringLiteral("The server does not allow this account to change %1.").arg(reply.url.path());
    if (reply.status == 404)
        return QStringLiteral("The server has no %1.").arg(reply.url.path());
    return QStringLiteral("The server answered %1 to a request for %2.")
        .arg(reply.status)
        .arg(reply.url.path());
}

} // namespace corvane
