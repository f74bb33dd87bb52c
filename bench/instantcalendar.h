#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace corvane::bench {

// A CalDAV calendar on this computer that answers every request at once: it lists itself empty (by the
// sync-collection report) and takes every write without keeping it. Against it a sync's time is the
// client's own, with no server's work in it.
class InstantCalendar : public QTcpServer {
public:
    bool start();
    QUrl url() const;
    int writes() const { return m_writes; }

private:
    void readFrom(QTcpSocket *socket);
    QByteArray answer(const QByteArray &method);

    QHash<QTcpSocket *, QByteArray> m_pending;
    int m_writes = 0;
};

} // namespace corvane::bench
