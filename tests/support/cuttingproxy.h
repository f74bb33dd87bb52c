#pragma once

// Stands between a client and a server on this machine and passes everything through, until it is told to
// cut after so many PUT requests: then the next PUT never reaches the server, every connection is cut and
// new ones are closed at once, as when the server goes away in the middle of a send.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace corvane::test {

class CuttingProxy : public QObject {
    Q_OBJECT
public:
    explicit CuttingProxy(quint16 serverPort);
    ~CuttingProxy() override;

    bool listen();
    QUrl url() const;

    // From now on, lets `count` PUT requests through and cuts at the next.
    void cutAfterPuts(int count);
    // Passes everything again.
    void mend();
    bool hasCut() const { return m_cut; }

private:
    // One client connection and the proxy's connection to the server for it.
    struct Link {
        QTcpSocket *client = nullptr;
        QTcpSocket *server = nullptr;
        QByteArray head;     // the start of a request whose header has not all come
        qint64 bodyLeft = 0; // bytes of the current request's body still to pass
    };

    void connection();
    void fromClient(Link *link);
    void drop(Link *link);
    void cut();
    void close(Link *link, bool abort);

    QTcpServer m_listener;
    quint16 m_serverPort;
    QList<Link *> m_links;
    int m_putsLeft = -1; // no limit
    bool m_cut = false;
};

} // namespace corvane::test
