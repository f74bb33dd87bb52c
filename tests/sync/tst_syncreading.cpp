// Reading a calendar's resources over several connections at once: the requests run side by side, their
// answers are taken in a fixed order whatever order they come in, and one that fails among them fails
// the sync with nothing lost.

#include "../interchange/berlinclock.h"
#include "hostileserver.h"
#include "syncpeers.h"

#include "sync/orderedrequests.h"

#include <QRandomGenerator>

#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString user = QStringLiteral("anna");
const QString password = QStringLiteral("s3cret");
// Resources of the test server's calendar beside its one "good.ics": more than a multiget reads.
constexpr int manyEvents = 3 * defaultMultigetBatch;

int testDay() {
    return dayNumber(QDate(2026, 12, 14));
}

// The times the multigets that reached a server began, in order.
QList<double> multigetTimes(const HostileServer &server) {
    QList<double> times;
    for (const QJsonObject &request : server.requests())
        if (request.value(QStringLiteral("report")).toString() == QLatin1String("calendar-multiget"))
            times << request.value(QStringLiteral("time")).toDouble();
    std::sort(times.begin(), times.end());
    return times;
}

int writesTo(const HostileServer &server) {
    int writes = 0;
    for (const QJsonObject &request : server.requests()) {
        const QString method = request.value(QStringLiteral("method")).toString();
        if (method == QLatin1String("PUT") || method == QLatin1String("DELETE"))
            ++writes;
    }
    return writes;
}

} // namespace

class SyncReadingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void answersAreTakenInTheirOrder_data();
    void answersAreTakenInTheirOrder();
    void multigetsRunSideBySide();
    void aFailedMultigetAmongOthersLosesNothing();
};

void SyncReadingTest::initTestCase() {
    setUpBerlinClock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
}

void SyncReadingTest::answersAreTakenInTheirOrder_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("parallel");
    // The request whose answer is taken as failed; -1: none.
    QTest::addColumn<int>("failing");
    for (quint32 seed = 1; seed <= 20; ++seed) {
        const QByteArray tag = QByteArray::number(seed);
        QTest::newRow("all taken, " + tag) << seed << 25 << 6 << -1;
        QTest::newRow("one at a time, " + tag) << seed << 7 << 1 << -1;
        QTest::newRow("the first fails, " + tag) << seed << 25 << 6 << 0;
        QTest::newRow("one in the middle fails, " + tag) << seed << 25 << 6 << 13;
        QTest::newRow("the last fails, " + tag) << seed << 25 << 4 << 24;
        QTest::newRow("fewer than the window, " + tag) << seed << 3 << 6 << -1;
    }
    QTest::newRow("none") << 1u << 0 << 6 << -1;
}

// Answers come in a random order, some at once as the request is sent (a request refused before it
// leaves), against the plain model: taken in the list's order up to the failing one, never more than the
// window sent and not taken, nothing sent after the failure is seen, and the end comes once, after the
// last answer under way.
void SyncReadingTest::answersAreTakenInTheirOrder() {
    QFETCH(quint32, seed);
    QFETCH(int, count);
    QFETCH(int, parallel);
    QFETCH(int, failing);
    QRandomGenerator random(seed);
    QList<std::pair<int, CalDavClient::Handler>> underWay;
    QList<int> sent;
    QList<int> taken;
    int ends = 0;
    bool complete = false;
    bool failureSeen = false;
    const auto answer = [&](int index, const CalDavClient::Handler &handler) {
        DavReply reply;
        reply.status = 207;
        reply.body = QByteArray::number(index);
        handler(reply);
    };
    OrderedRequests::run(
        count, parallel,
        [&](int index, CalDavClient::Handler handler) {
            QVERIFY2(!failureSeen, "a request was sent after a failed answer was taken");
            sent << index;
            QVERIFY(sent.size() - taken.size() <= parallel);
            if (random.bounded(4) == 0)
                answer(index, handler);
            else
                underWay.append({index, std::move(handler)});
        },
        [&](int index, const DavReply &reply) {
            // The answer given to request `index`, not another's.
            if (reply.body == QByteArray::number(index))
                taken << index;
            failureSeen = index == failing;
            return !failureSeen;
        },
        [&](bool whole) {
            ++ends;
            complete = whole;
        });
    while (!underWay.isEmpty()) {
        QCOMPARE(ends, 0);
        const auto [index, handler] = underWay.takeAt(random.bounded(int(underWay.size())));
        answer(index, handler);
    }
    QCOMPARE(ends, 1);
    QCOMPARE(complete, failing < 0);
    QList<int> expected;
    for (int index = 0; index < (failing < 0 ? count : failing + 1); ++index)
        expected << index;
    QCOMPARE(taken, expected);
    for (int index = 0; index < sent.size(); ++index)
        QCOMPARE(sent[index], index);
}

// Each multiget of the test server takes a second: one after another they would begin a second apart.
void SyncReadingTest::multigetsRunSideBySide() {
    const double delay = 1.0;
    HostileServer server(QStringLiteral("calendar"), {"--events", QString::number(manyEvents),
                                                      "--multiget-delay", QString::number(delay)});
    QVERIFY2(server.start(), qPrintable(server.error()));
    CorvanePeer peer(server.url(), user, password);
    const SyncResult result = peer.sync();
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.received, manyEvents + 1);
    QCOMPARE(peer.tasks().size(), manyEvents + 1);

    const QList<double> began = multigetTimes(server);
    QCOMPARE(began.size(), (manyEvents + 1 + defaultMultigetBatch - 1) / defaultMultigetBatch);
    int together = 0;
    for (const double time : began)
        if (time - began.first() < delay / 2)
            ++together;
    QVERIFY2(together == began.size(), qPrintable(QString::number(together)));
}

// One multiget among those under way is answered with a server error: the sync fails, nothing here
// changed and nothing was written there; the next sync takes everything in and sends what waits.
void SyncReadingTest::aFailedMultigetAmongOthersLosesNothing() {
    HostileServer server(QStringLiteral("calendar"),
                         {"--events", QString::number(manyEvents), "--multiget-delay", "0.3",
                          "--failing-href", "/cal/corvane/many-300.ics"});
    QVERIFY2(server.start(), qPrintable(server.error()));
    CorvanePeer peer(server.url(), user, password);
    peer.add(testDay(), "9:00 AM", "Work", "Call the bank");
    peer.addNonday("Home", "Fix the tap");
    const QStringList before = peer.view();

    const SyncResult failed = peer.sync();
    QVERIFY(!failed.ok);
    QCOMPARE(failed.error, QStringLiteral("The server answered 500 to a request for /cal/corvane/."));
    QCOMPARE(failed.received, 0);
    QCOMPARE(peer.view(), before);
    QCOMPARE(writesTo(server), 0);
    QCOMPARE(failed.waiting, 2);

    const SyncResult next = peer.sync();
    QVERIFY2(next.ok, qPrintable(next.error));
    QCOMPARE(next.received, manyEvents + 1);
    QCOMPARE(next.sent, 2);
    QCOMPARE(next.waiting, 0);
    const QString all = peer.view().join(u'\n');
    for (const QString &line : before)
        QVERIFY2(all.contains(line), qPrintable(line));
    QVERIFY(all.contains(QStringLiteral("Event 300")));
    QCOMPARE(peer.tasks().size(), manyEvents + 1 + 2);
}

QTEST_MAIN(SyncReadingTest)
#include "tst_syncreading.moc"
