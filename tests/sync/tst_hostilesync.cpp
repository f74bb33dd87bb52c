// The sync against a hostile CalDAV server: each attack is one mode of the test server. No crash, memory
// bounded, nothing sent where it should not go, nothing lost here, and the error named.

#include "../interchange/berlinclock.h"
#include "hostileserver.h"
#include "syncpeers.h"

#include "sync/answerbuffer.h"
#include "sync/caldavclient.h"
#include "sync/serverlimits.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>

#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString user = QStringLiteral("anna");
const QString password = QStringLiteral("s3cret");
// (A function: the day numbers' epoch is a static of its own, not yet made while these are.)
int testDay() {
    return dayNumber(QDate(2026, 12, 14));
}

// The paths of the requests that reached a server.
QStringList pathsOf(const HostileServer &server) {
    QStringList paths;
    for (const QJsonObject &request : server.requests())
        paths << request.value(QStringLiteral("method")).toString() + u' ' +
                     request.value(QStringLiteral("path")).toString();
    return paths;
}

} // namespace

class HostileSyncTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void credentialsOnlyAfterTheChallenge_data();
    void credentialsOnlyAfterTheChallenge();
    void hrefsOutsideTheCalendarAreSkipped();
    void redirectsStayOnTheOrigin_data();
    void redirectsStayOnTheOrigin();
    void anEndlessAnswerIsCutOff_data();
    void anEndlessAnswerIsCutOff();
    void anAnswerIsKeptWholeUpToItsBound_data();
    void anAnswerIsKeptWholeUpToItsBound();
    void aTrickledAnswerIsCutOffInTime();
    void aSmallEventDoesNotFloodTheTasks();
    void longTextsAreCut();
    void deepNestingIsNoCrash();
};

void HostileSyncTest::initTestCase() {
    setUpBerlinClock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
}

void HostileSyncTest::credentialsOnlyAfterTheChallenge_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("credentialsSent");
    // Whoever holds the port while the real server is away answers without asking.
    QTest::newRow("server that never asks") << QStringList{"--no-auth"} << false;
    QTest::newRow("server that asks") << QStringList() << true;
}

void HostileSyncTest::credentialsOnlyAfterTheChallenge() {
    QFETCH(QStringList, options);
    QFETCH(bool, credentialsSent);
    HostileServer server(QStringLiteral("calendar"), options);
    QVERIFY2(server.start(), qPrintable(server.error()));
    CorvanePeer peer(server.url(), user, password);
    peer.add(testDay(), "9:00 AM", "Work", "Call the bank");
    const SyncResult result = peer.sync();
    QVERIFY2(result.ok, qPrintable(result.error));

    const QList<QJsonObject> requests = server.requests();
    QVERIFY(requests.size() > 2);
    QVERIFY(requests.first().value("authorization").toString().isEmpty());
    QCOMPARE(server.requestsWithCredentials() > 0, credentialsSent);
    if (credentialsSent) {
        // Asked once; later requests carry the password without being refused first.
        QCOMPARE(server.requestsWithCredentials(), requests.size() - 1);
        QCOMPARE(requests.at(1).value("authorization").toString(),
                 "Basic " + QString::fromLatin1((user + u':' + password).toUtf8().toBase64()));
    }
}

void HostileSyncTest::hrefsOutsideTheCalendarAreSkipped() {
    // Listeners on another loopback host and on another port of this one.
    HostileServer foreignHost(QStringLiteral("record"));
    QVERIFY2(foreignHost.start(QStringLiteral("127.0.0.2")), qPrintable(foreignHost.error()));
    HostileServer otherPort(QStringLiteral("record"));
    QVERIFY2(otherPort.start(), qPrintable(otherPort.error()));
    HostileServer server(QStringLiteral("foreign"), {"--foreign-port", QString::number(foreignHost.port()),
                                                     "--other-port", QString::number(otherPort.port())});
    QVERIFY2(server.start(), qPrintable(server.error()));

    CorvanePeer peer(server.url(), user, password);
    const QString own = peer.add(testDay(), "9:00 AM", "Work", "Relevé de compte\nà vérifier");
    SyncResult result = peer.sync();
    QVERIFY2(result.ok, qPrintable(result.error));
    // Only the calendar's own resource came in; every other href is named and left alone.
    QCOMPARE(peer.tasks().size(), 2);
    QVERIFY(peer.view().join(u'\n').contains("Kept from the server"));
    QVERIFY(!peer.view().join(u'\n').contains("Foreign"));
    QCOMPARE(result.skipped.size(), 7);
    QVERIFY(result.skipped.contains(QStringLiteral("/cal/corvane/../other/victim.ics")));

    // Changes here go only into the calendar.
    peer.remove(own);
    peer.add(testDay() + 1, "10:00 AM", "Home", "Dîner chez Zoë");
    result = peer.sync();
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(foreignHost.requests().size(), 0);
    QCOMPARE(otherPort.requests().size(), 0);
    for (const QString &request : pathsOf(server)) {
        const QString path = request.section(u' ', 1);
        QVERIFY2(path == "/" || path == "/cal/" ||
                     (path.startsWith("/cal/corvane/") && !path.contains("..") &&
                      !path.contains("%2e", Qt::CaseInsensitive)),
                 qPrintable(request));
        if (request.startsWith("PUT") || request.startsWith("DELETE"))
            QVERIFY2(!path.contains("other") && !path.contains("x.ics"), qPrintable(request));
    }
    QVERIFY(peer.view().join(u'\n').contains("Dîner chez Zoë"));
}

void HostileSyncTest::redirectsStayOnTheOrigin_data() {
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("to another port") << false << "another server";
    QTest::newRow("from https to http") << true << "without https";
}

void HostileSyncTest::redirectsStayOnTheOrigin() {
    QFETCH(bool, tls);
    QFETCH(QString, refusal);
    HostileServer listener(QStringLiteral("record"));
    QVERIFY2(listener.start(), qPrintable(listener.error()));
    HostileServer server(QStringLiteral("redirect"), {"--target", listener.url().toString() + "cal/"});
    if (tls)
        QVERIFY2(server.useOwnCertificate(), qPrintable(server.error()));
    QVERIFY2(server.start(), qPrintable(server.error()));

    CorvanePeer peer(server.url(), user, password);
    peer.account.trustedCertificates = {server.fingerprint()};
    peer.engine = std::make_unique<SyncEngine>(peer.store, peer.account, password, peer.stateFile());
    peer.add(testDay(), "9:00 AM", "Work", "Call the bank");
    const SyncResult result = peer.sync();
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(refusal), qPrintable(result.error));
    QVERIFY2(result.error.contains(listener.url().host()), qPrintable(result.error));
    QCOMPARE(listener.requests().size(), 0);
    QCOMPARE(peer.tasks().size(), 1);
}

void HostileSyncTest::anEndlessAnswerIsCutOff_data() {
    QTest::addColumn<QString>("method");
    QTest::newRow("finding the calendar") << "PROPFIND";
    QTest::newRow("listing the calendar") << "REPORT";
}

void HostileSyncTest::anEndlessAnswerIsCutOff() {
    QFETCH(QString, method);
    // Stops by itself after 1.5 GB, so a client without the bound ends too (and fails the check).
    HostileServer server(QStringLiteral("endless"),
                         {"--limit", QString::number(1536LL << 20), "--endless-method", method});
    QVERIFY2(server.start(), qPrintable(server.error()));
    CorvanePeer peer(server.url(), user, password);
    peer.add(testDay(), "9:00 AM", "Work", "Call the bank");
    peer.addNonday("Home", "Fix the tap");
    const QStringList before = peer.view();
    const MemoryPeak memory;
    const SyncResult result = peer.sync();
    const qint64 peak = memory.growthMb();
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains("larger than 64 MB"), qPrintable(result.error));
    QCOMPARE(peer.view(), before);
    // The bound itself, with the network's buffers and the sanitizers' bookkeeping on top (84-88 MB
    // measured; an answer grown in one buffer took over 300 MB, and without the bound well over a
    // gigabyte).
    QVERIFY2(peak < maxAnswerBytes / (1024 * 1024) + 48, qPrintable(QString::number(peak)));
}

void HostileSyncTest::anAnswerIsKeptWholeUpToItsBound_data() {
    QTest::addColumn<QList<int>>("pieces");
    QTest::addColumn<bool>("kept");
    QTest::newRow("one piece") << QList<int>{100} << true;
    QTest::newRow("pieces up to the bound") << QList<int>{40, 1, 0, 59} << true;
    QTest::newRow("one byte past it") << QList<int>{40, 60, 1} << false;
    QTest::newRow("past it, then more") << QList<int>{101, 2} << false;
}

void HostileSyncTest::anAnswerIsKeptWholeUpToItsBound() {
    QFETCH(QList<int>, pieces);
    QFETCH(bool, kept);
    AnswerBuffer buffer(100);
    QByteArray sent;
    bool taking = true;
    for (int size : pieces) {
        const QByteArray piece(size, char('a' + sent.size() % 26));
        sent += piece;
        QBuffer device;
        device.setData(piece);
        QVERIFY(device.open(QIODevice::ReadOnly));
        taking = buffer.take(device) && taking;
    }
    QCOMPARE(taking, kept);
    QCOMPARE(buffer.overLimit(), !kept);
    QCOMPARE(buffer.takeAll(), kept ? sent : QByteArray());
}

// A byte every half second never lets the transfer timeout fire; the time limit of the whole request does.
void HostileSyncTest::aTrickledAnswerIsCutOffInTime() {
    // Stops by itself after 30 bytes (15 s), an answer cut short, so a client without the limit ends too.
    HostileServer server(QStringLiteral("trickle"), {"--delay", "0.5", "--limit", "30"});
    QVERIFY2(server.start(), qPrintable(server.error()));
    CalDavClient::setRequestTimeLimit(3000);
    const auto restore = qScopeGuard([] { CalDavClient::setRequestTimeLimit(defaultRequestTimeLimitMs); });
    CorvanePeer peer(server.url(), user, password);
    peer.add(testDay(), "9:00 AM", "Work", "Call the bank");
    const QStringList before = peer.view();
    QElapsedTimer clock;
    clock.start();
    const SyncResult result = peer.sync();
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains("took more than 3 seconds"), qPrintable(result.error));
    QVERIFY2(clock.elapsed() < 12'000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(peer.view(), before);
}

void HostileSyncTest::aSmallEventDoesNotFloodTheTasks() {
    // An all-day event twenty years long, every day: 210 bytes.
    HostileServer server(QStringLiteral("amplification"));
    QVERIFY2(server.start(), qPrintable(server.error()));
    CorvanePeer peer(server.url(), user, password);
    peer.add(testDay(), "9:00 AM", "Work", "Call the bank");
    const QStringList before = peer.view();
    const MemoryPeak memory;
    const SyncResult result = peer.sync();
    const qint64 peak = memory.growthMb();
    QVERIFY(!result.ok);
    QVERIFY2(result.tooManyNewTasks > syncMaxNewTasks, qPrintable(QString::number(result.tooManyNewTasks)));
    QVERIFY2(result.error.contains(QStringLiteral("would add %1 tasks").arg(result.tooManyNewTasks)),
             qPrintable(result.error));
    QCOMPARE(peer.view(), before);
    QVERIFY(QFileInfo(peer.stateFile()).size() < 10'000);
    QVERIFY2(peak < 350, qPrintable(QString::number(peak)));

    // Allowed, the occurrences stay within the window: nothing after three years from today.
    peer.engine->start(true);
    QSignalSpy done(peer.engine.get(), &SyncEngine::finished);
    QVERIFY(done.wait(120'000));
    const int lastDay = dayNumber(QDate(2026, 12, 13)) + serverDaysAhead;
    const QHash<QString, IcalTask> tasks = peer.tasks();
    // One resource brings no more than a sync may add, and one more (so that it alone asks).
    QVERIFY2(tasks.size() > 2 && tasks.size() <= 2 + syncMaxNewTasks + 1,
             qPrintable(QString::number(tasks.size())));
    for (const IcalTask &task : tasks)
        QVERIFY2(task.day <= lastDay, qPrintable(taskLine(task)));
}

void HostileSyncTest::longTextsAreCut() {
    HostileServer server(QStringLiteral("longtext"), {"--limit", "100000"});
    QVERIFY2(server.start(), qPrintable(server.error()));
    CorvanePeer peer(server.url(), user, password);
    const SyncResult result = peer.sync();
    QVERIFY2(result.ok, qPrintable(result.error));
    int cut = 0;
    for (const IcalTask &task : peer.tasks()) {
        QVERIFY(task.what.size() <= serverMaxTextLength + cutTextNote(100'000).size());
        if (task.what.endsWith(cutTextNote(100'000)))
            ++cut;
    }
    QCOMPARE(cut, 400);
}

void HostileSyncTest::deepNestingIsNoCrash() {
    HostileServer server(QStringLiteral("nesting"));
    QVERIFY2(server.start(), qPrintable(server.error()));
    CorvanePeer peer(server.url(), user, password);
    peer.add(testDay(), "9:00 AM", "Work", "Call the bank");
    const SyncResult result = peer.sync();
    QVERIFY2(result.ok, qPrintable(result.error));
    // The readable resource came in, the deep one brought nothing, and nothing here was lost.
    QCOMPARE(peer.tasks().size(), 2);
    QVERIFY(peer.view().join(u'\n').contains("Kept from the server"));
    QVERIFY(peer.view().join(u'\n').contains("Call the bank"));
}

QTEST_MAIN(HostileSyncTest)
#include "tst_hostilesync.moc"
