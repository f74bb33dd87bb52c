/*
 * Sends WebDAV and CalDAV requests for one account through a QNetworkAccessManager and hands each
 * answer, or the reason it failed, to the caller's handler as a DavReply. send() refuses addresses
 * that are empty, refused by addressRefusal, or off the account's origin. issue() builds the
 * request, bounds its reading and its total time, and routes readyRead, the deadline and finished
 * through one shared Incoming record. finished() retries once with the password after a Basic 401
 * challenge and otherwise fills the DavReply. m_challenged is shared across requests: a challenge
 * sets it, a reply without status clears it, and each new Request copies it.
 */
#include "sync/caldavclient.h"

#include "sync/davaddress.h"
#include "sync/davxml.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

namespace corvane {

namespace {

constexpr int transferTimeoutMs = 60'000;
// Not constant and shared by every client in the program: setRequestTimeLimit changes it for every
// request issued afterwards.
int requestTimeLimitMs = defaultRequestTimeLimitMs;
constexpr qint64 readBufferBytes = 1024 * 1024;
// A dynamic property that carries a rejected certificate's fingerprint from the sslErrors handler
// to finished() on the same reply.
const char untrustedProperty[] = "corvaneUntrusted";

// SHA-256 digest as colon-separated hex, the form that trustedCertificates is compared against,
// ignoring case.
QString fingerprint(const QSslCertificate &certificate) {
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':'));
}

} // namespace

// The origin passes through withoutCredentials, as every request URL does in send(), so sameOrigin
// compares addresses of the same form.
CalDavClient::CalDavClient(const SyncAccount &account, const QString &password, QObject *parent)
    : QObject(parent), m_account(account), m_origin(withoutCredentials(QUrl(account.serverUrl))),
      m_network(new QNetworkAccessManager(this)) {
    // With no user name, m_authorization stays empty. No Authorization header is then ever sent,
    // and challengesForPassword never retries.
    if (!account.user.isEmpty())
        m_authorization = "Basic " + (account.user + u':' + password).toUtf8().toBase64();
    // A certificate the system does not trust is taken only when the user accepted exactly this one.
    connect(m_network, &QNetworkAccessManager::sslErrors, this,
            [this](QNetworkReply *reply, const QList<QSslError> &errors) {
                // Without ignoreSslErrors the reply fails with no HTTP status, and finished() then
                // reports the stored fingerprint instead of treating the server as offline.
                const QString seen = fingerprint(reply->sslConfiguration().peerCertificate());
                if (m_account.trustedCertificates.contains(seen, Qt::CaseInsensitive))
                    reply->ignoreSslErrors(errors);
                else
                    reply->setProperty(untrustedProperty, seen);
            });
}

CalDavClient::~CalDavClient() = default;

void CalDavClient::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                        const Headers &headers, Handler handler) {
    QString refusal =
        url.isEmpty()
            ? QCoreApplication::translate(
                  "Sync", "The server named a resource outside the calendar; Corvane leaves it alone.")
            : addressRefusal(url);
    if (refusal.isEmpty() && !sameOrigin(url, m_origin))
        refusal = QCoreApplication::translate(
                      "Sync", "Corvane does not send a request to %1: it is not on the account's server %2.")
                      .arg(withoutCredentials(url).toDisplayString(), m_origin.toDisplayString());
    // A refused request reaches its handler before send() returns, with status 0 and offline
    // false, and it does not count in m_requests.
    if (!refusal.isEmpty()) {
        DavReply reply;
        reply.url = withoutCredentials(url);
        reply.error = refusal;
        handler(reply);
        return;
    }
    // m_challenged is copied now, so a request issued before the server's first challenge goes
    // without the password even if another reply sets the flag meanwhile.
    issue({method, withoutCredentials(url), body, headers, m_challenged}, std::move(handler));
}

void CalDavClient::issue(const Request &request, Handler handler) {
    QNetworkRequest sent(request.url);
    sent.setTransferTimeout(transferTimeoutMs);
    // Redirects are not followed here. The 3xx status and Location come back to the handler, which
    // has to check the target before requesting it.
    sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (request.withCredentials && !m_authorization.isEmpty())
        sent.setRawHeader("Authorization", m_authorization);
    // These come after Authorization, and setRawHeader replaces a header of the same name, so a
    // caller's header wins.
    for (const auto &[name, value] : request.headers)
        sent.setRawHeader(name, value);
    // The retry after a challenge counts as a second request.
    ++m_requests;
    QNetworkReply *reply = m_network->sendCustomRequest(sent, request.method, request.body);
    // Read as it comes, so an answer without end is cut off at its bound instead of filling the memory;
    // the network thread waits while this much is unread. (Set again once the answer begins: the network
    // thread may have taken the request before the first setting reached it.)
    reply->setReadBufferSize(readBufferBytes);
    connect(reply, &QNetworkReply::metaDataChanged, reply,
            [reply] { reply->setReadBufferSize(readBufferBytes); });
    // Shared by the deadline, readyRead and finished lambdas. The timer is a child of the reply,
    // so it goes away with it.
    auto incoming = std::make_shared<Incoming>();
    // The transfer timeout fires only when nothing comes; a server trickling its answer meets this one.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // The body is dropped before the abort, because abort() emits finished, where timedOut then
    // selects the time-limit error.
    connect(deadline, &QTimer::timeout, reply, [reply, incoming] {
        incoming->timedOut = true;
        incoming->body.clear();
        reply->abort();
    });
    deadline->start(requestTimeLimitMs);
    connect(reply, &QNetworkReply::readyRead, this, [reply, incoming] {
        // take() returns false once the limit is passed. overLimit() stays true, so finished()
        // reports the size and not a network error.
        if (!incoming->body.take(*reply))
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, request, incoming, handler = std::move(handler)] {
                finished(reply, request, std::move(*incoming), handler);
            });
}

// Retries only a request sent without credentials, when a password exists and the server answers
// 401 with a WWW-Authenticate header that mentions basic. A 401 offering only Digest reaches the
// handler unchanged.
bool CalDavClient::challengesForPassword(QNetworkReply *reply, const Request &request) const {
    return !request.withCredentials && !m_authorization.isEmpty() &&
           reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 401 &&
           reply->rawHeader("WWW-Authenticate").toLower().contains("basic");
}

void CalDavClient::finished(QNetworkReply *reply, const Request &request, Incoming incoming,
                            const Handler &handler) {
    // deleteLater keeps the reply alive until this call returns, including through the retry's
    // issue().
    reply->deleteLater();
    if (challengesForPassword(reply, request)) {
        m_challenged = true;
        Request again = request;
        again.withCredentials = true;
        // The retry keeps the method, body, headers and handler. Because withCredentials is now
        // true, a second 401 goes to the handler.
        return issue(again, handler);
    }
    DavReply answer;
    answer.url = reply->url();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply closed by its timeout or an abort has nothing more to read.
    if (reply->isOpen() && !incoming.timedOut)
        (void)incoming.body.take(*reply);
    // The size limit is checked before the timeout. Status 0 makes ok() false, and replyProblem
    // returns the error text.
    if (incoming.body.overLimit()) {
        answer.status = 0;
        answer.error = QStringLiteral("The answer of %1 to a request for %2 was larger than %3 MB; Corvane "
                                      "stopped reading it and kept nothing of it.")
                           .arg(reply->url().host(), reply->url().path())
                           .arg(maxAnswerBytes / (1024 * 1024));
        return handler(answer);
    }
    if (incoming.timedOut) {
        answer.status = 0;
        answer.error =
            QStringLiteral("The server %1 took more than %2 seconds over a request for %3; Corvane "
                           "stopped waiting and kept nothing of its answer.")
                .arg(reply->url().host())
                .arg(requestTimeLimitMs / 1000.0)
                .arg(reply->url().path());
        return handler(answer);
    }
    answer.body = incoming.body.takeAll();
    answer.etag = QString::fromUtf8(reply->rawHeader("ETag"));
    answer.location = QUrl(QString::fromUtf8(reply->rawHeader("Location")));
    answer.untrustedCertificate = reply->property(untrustedProperty).toString();
    // Status 0 means no HTTP answer came. The reply counts as offline only when no untrusted
    // certificate explains the failure.
    if (answer.status == 0) {
        answer.offline = answer.untrustedCertificate.isEmpty();
        // Whoever answers next on this address has to ask for the password again.
        m_challenged = false;
        answer.error = answer.untrustedCertificate.isEmpty()
                           ? QCoreApplication::translate("Sync", "The server %1 does not answer: %2")
                                 .arg(reply->url().host(), reply->errorString())
                           : QCoreApplication::translate(
                                 "Sync", "The certificate of %1 is not trusted (SHA-256 fingerprint %2).")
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
    // If-None-Match: * asks the server to refuse the PUT when the resource already exists, so a
    // new resource never overwrites one.
    if (ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch.toUtf8()));
    send("PUT", url, data, headers, std::move(handler));
}

void CalDavClient::remove(const QUrl &url, const QString &ifMatch, Handler handler) {
    Headers headers;
    // Without an ETag the DELETE carries no condition.
    if (!ifMatch.isEmpty())
        headers.append(qMakePair(QByteArray("If-Match"), ifMatch.toUtf8()));
    send("DELETE", url, QByteArray(), headers, std::move(handler));
}

void CalDavClient::setRequestTimeLimit(int milliseconds) {
    requestTimeLimitMs = milliseconds;
}

// An explicit error comes first, then the known statuses. A 404 for /cal/x.ics, for example, reads
// "The server has no /cal/x.ics.", and other statuses give the number and path.
QString replyProblem(const DavReply &reply) {
    if (!reply.error.isEmpty())
        return reply.error;
    if (reply.status == 401)
        return QCoreApplication::translate("Sync", "The server refused the user name or password.");
    if (reply.status == 403)
        return QCoreApplication::translate("Sync", "The server does not allow this account to change %1.")
            .arg(reply.url.path());
    if (reply.status == 404)
        return QCoreApplication::translate("Sync", "The server has no %1.").arg(reply.url.path());
    return QCoreApplication::translate("Sync", "The server answered %1 to a request for %2.")
        .arg(reply.status)
        .arg(reply.url.path());
}

} // namespace corvane
