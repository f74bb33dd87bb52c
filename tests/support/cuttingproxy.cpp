/*
 * Relays each TCP connection accepted on a loopback port to the server's port, splitting the
 * client's byte stream into requests by the blank line that ends a head and by Content-Length, so
 * that PUTs can be counted. connection() pairs every accepted client socket with a new server
 * socket in a Link, and starts reading the client only once the server side has connected.
 * fromClient() forwards whole heads and bodies, while the server's bytes go back to the client
 * unchanged. When the PUT allowance runs out, cut() aborts every link and sets a flag that aborts
 * later connections on arrival, until mend() clears it.
 */
#include "cuttingproxy.h"

#include <QTcpSocket>

#include <algorithm>
#include <utility>

namespace corvane::test {

namespace {

// Returns the Content-Length of a request head, matching the name in any case; with no such
// header, or a value that does not parse, it gives 0, so the request counts as having no body.
qint64 contentLength(const QByteArray &head) {
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

CuttingProxy::CuttingProxy(quint16 serverPort) : m_serverPort(serverPort) {
    connect(&m_listener, &QTcpServer::newConnection, this, &CuttingProxy::connection);
}

CuttingProxy::~CuttingProxy() {
    cut();
}

bool CuttingProxy::listen() {
    return m_listener.listen(QHostAddress::LocalHost, 0);
}

QUrl CuttingProxy::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_listener.serverPort()));
}

// A negative count means no limit, because fromClient() only counts while m_putsLeft is at least
// 0; 0 cuts at the very next PUT.
void CuttingProxy::cutAfterPuts(int count) {
    m_putsLeft = count;
}

void CuttingProxy::mend() {
    m_putsLeft = -1;
    m_cut = false;
}

void CuttingProxy::connection() {
    // Takes every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket *client = m_listener.nextPendingConnection()) {
        if (m_cut) {
            client->abort();
            client->deleteLater();
            continue;
        }
        auto *link = new Link{client, new QTcpSocket(this), {}, 0};
        m_links << link;
        // Bytes the client sends before the server side connects wait in the client socket; the
        // immediate fromClient() call reads them.
        connect(link->server, &QTcpSocket::connected, this, [this, link] {
            connect(link->client, &QTcpSocket::readyRead, this, [this, link] { fromClient(link); });
            fromClient(link);
        });
        connect(link->server, &QTcpSocket::readyRead, this,
                [link] { link->client->write(link->server->readAll()); });
        connect(link->client, &QTcpSocket::disconnected, this, [this, link] { drop(link); });
        connect(link->server, &QTcpSocket::disconnected, this, [this, link] { drop(link); });
        // A failed connection to the server drops the link like a disconnect does.
        connect(link->server, &QTcpSocket::errorOccurred, this, [this, link] { drop(link); });
        link->server->connectToHost(QHostAddress::LocalHost, m_serverPort);
    }
}

// Passes the client's bytes on, request by request, counting the PUTs.
void CuttingProxy::fromClient(Link *link) {
    QByteArray data = link->client->readAll();
    QByteArray pass;
    while (!data.isEmpty()) {
        // The rest of a body passes uncounted and unparsed, so body bytes that happen to begin
        // with "PUT " are never taken for a request.
        if (link->bodyLeft > 0) {
            const qint64 take = std::min<qint64>(link->bodyLeft, data.size());
            pass += data.left(take);
            data.remove(0, take);
            link->bodyLeft -= take;
            continue;
        }
        // A head that is still incomplete stays in link->head until a later read brings its blank
        // line.
        link->head += data;
        data.clear();
        const qsizetype end = link->head.indexOf("\r\n\r\n");
        if (end < 0)
            break;
        const QByteArray head = link->head.left(end + 4);
        data = link->head.mid(end + 4);
        link->head.clear();
        // Post-decrement: with m_putsLeft at 2, the first PUT takes it to 1, the second to 0, and
        // the third sees 0 and cuts. Nothing gathered in this call is written to the server.
        if (head.startsWith("PUT ") && m_putsLeft >= 0 && m_putsLeft-- == 0)
            return cut();
        link->bodyLeft = contentLength(head);
        pass += head;
    }
    link->server->write(pass);
}

void CuttingProxy::drop(Link *link) {
    // A link missing from the list has already been closed, for example by cut() or by an earlier
    // signal for the same link, so it is not closed twice.
    if (!m_links.removeOne(link))
        return;
    // Hands any reply bytes still waiting from the server to the client before the graceful close.
    link->client->write(link->server->readAll());
    close(link, false);
}

void CuttingProxy::cut() {
    m_cut = true;
    // m_links is emptied before any link is closed, so drop() calls reached while closing find
    // nothing to remove.
    for (Link *link : std::exchange(m_links, {}))
        close(link, true);
}

void CuttingProxy::close(Link *link, bool abort) {
    for (QTcpSocket *socket : {link->client, link->server}) {
        // Removing the proxy's connections keeps any lambda from touching the link after it is
        // deleted; deleteLater is used because this can run inside the socket's own signal.
        socket->disconnect(this);
        if (abort)
            socket->abort();
        else
            socket->disconnectFromHost();
        socket->deleteLater();
    }
    delete link;
}

} // namespace corvane::test
