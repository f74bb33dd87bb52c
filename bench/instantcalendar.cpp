/*
 * Serves a throwaway HTTP endpoint on localhost that answers each CalDAV request at once and
 * stores nothing. start wires each new connection to readFrom, which gathers the socket's bytes in
 * m_pending until a whole request is there, then writes the reply that answer builds from the
 * request's method. A REPORT gets an empty multistatus with a sync token, a PUT gets 201 with a
 * new ETag counted in m_writes, and any other method gets 204. A socket's buffer is dropped when
 * it disconnects.
 */
#include "instantcalendar.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace corvane::bench {

bool InstantCalendar::start() {
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
    return listen(QHostAddress::LocalHost);
}

QUrl InstantCalendar::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/anna/corvane/").arg(serverPort()));
}

void InstantCalendar::readFrom(QTcpSocket *socket) {
    // The buffer outlives this call because one request can arrive over several readyRead signals,
    // and one read can also hold several requests, which the loop answers in order.
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    // Every whole request in the buffer: its head, then as many bytes as its Content-Length says.
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = buffer.left(headEnd);
        qsizetype length = 0;
        // Header names match in any case, and 15 is the length of "content-length:". Without that
        // header the body counts as empty. For example, with headEnd 100 and "Content-Length: 42",
        // the request is whole once the buffer holds 146 bytes.
        for (const QByteArray &line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return;
        buffer.remove(0, headEnd + 4 + length);
        // The method is the head up to its first space, so "PUT /anna/corvane/x.ics HTTP/1.1"
        // gives "PUT".
        socket->write(answer(head.left(head.indexOf(' '))));
    }
}

QByteArray InstantCalendar::answer(const QByteArray &method) {
    QByteArray status = "204 No Content", headers, body;
    if (method == "REPORT") {
        status = "207 Multi-Status";
        headers = "Content-Type: application/xml; charset=utf-8\r\n";
        body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<multistatus xmlns=\"DAV:\"><sync-token>http://127.0.0.1/sync/1</sync-token></multistatus>";
    } else if (method == "PUT") {
        status = "201 Created";
        // ETags count PUTs from "1" up, so each write gets a different one.
        headers = "ETag: \"" + QByteArray::number(++m_writes) + "\"\r\n";
    }
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

} // namespace corvane::bench
