// Random work on three clients of one calendar (two Corvane copies and another client), synced in random
// order: after a last round every change made anywhere is still there (a task changed on two sides as its
// two versions), and all three see the same tasks. Corvane's texts, times and categories are often ones
// that travel with exact copies beside the standard properties, which the other client edits; where the
// server serves what it cannot read, the other client now and then breaks a resource and later mends it.
// The Corvane copies now and then undo or redo their own steps: a step is taken while its task stands as
// the step left it, and refused (the step leaving the history) once a sync changed it; the model says which.
// The copies read the calendar as they do at every size, and also two resources to a multiget, so that
// this small calendar takes several multigets at once, or one query for most of it.
// Fixed seeds; CORVANE_SYNC_SEEDS=<n> runs more.

#include "../interchange/berlinclock.h"
#include "calendarserver.h"
#include "syncpeers.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString user = QStringLiteral("anna");

// Every change writes a text no other change writes: the version. "Conflict: " copies carry the version
// they keep; the days of an event over several days carry it with the mark of their day, "(2/3)".
QString withoutDayMark(QString what) {
    static const QRegularExpression dayMark(QStringLiteral(" \\(\\d+/\\d+\\)$"));
    return what.remove(dayMark);
}

QString versionOf(QString what) {
    while (what.startsWith(QLatin1String("Conflict: ")))
        what = what.mid(10);
    return withoutDayMark(what).trimmed();
}

class World {
public:
    World(CalendarServer &server, quint32 seed)
        : m_server(server), m_random(seed), a(server.url(), user), b(server.url(), user) {}

    bool setUp() {
        const SyncResult first = a.sync();
        if (!first.ok)
            return false;
        other = std::make_unique<OtherClient>(first.calendar, user);
        m_calendar = first.calendar;
        return true;
    }

    void step() {
        const int what = int(m_random.bounded(12));
        if (what < 3)
            sync(m_random.bounded(2) ? a : b);
        else if (what < 7)
            corvaneChange(m_random.bounded(2) ? a : b);
        else if (what < 9)
            otherChange();
        else if (what < 10)
            breakOrMend();
        else
            undoOrRedo(m_random.bounded(2) ? a : b);
    }

    // Puts the broken resource back as it was.
    void mend() {
        if (m_broken.isEmpty())
            return;
        QVERIFY(m_server.replaceInStorage(m_calendar, m_broken, m_whole));
        m_broken.clear();
    }

    void sync(CorvanePeer &peer) {
        const SyncResult result = peer.sync();
        QVERIFY2(result.ok, qPrintable(result.error));
    }

    // The versions made and not yet replaced or deleted by a client that saw them.
    QSet<QString> alive() const {
        QSet<QString> alive;
        for (const QString &version : m_made)
            if (!m_replaced.contains(version))
                alive.insert(version);
        return alive;
    }
    QStringList otherView() { return other->view(); }

    std::unique_ptr<OtherClient> other;

private:
    // A user's step of a copy, as the model has it: its task before and after.
    struct Step {
        QString id;
        std::optional<IcalTask> before, after;
    };
    struct History {
        QList<Step> steps;
        int index = 0;
    };
    History &historyOf(const CorvanePeer &peer) { return &peer == &a ? m_historyA : m_historyB; }
    static std::optional<IcalTask> taskOf(const CorvanePeer &peer, const QString &id) {
        const QHash<QString, IcalTask> tasks = peer.tasks();
        return tasks.contains(id) ? std::optional(tasks[id]) : std::nullopt;
    }
    void recordStep(CorvanePeer &peer, const QString &id, const std::optional<IcalTask> &before) {
        History &history = historyOf(peer);
        history.steps.resize(history.index);
        history.steps.append({id, before, taskOf(peer, id)});
        history.index = int(history.steps.size());
        QCOMPARE(peer.store.undoStack()->index(), history.index);
    }

    void undoOrRedo(CorvanePeer &peer) {
        History &history = historyOf(peer);
        const bool canRedo = history.index < history.steps.size();
        if (history.index == 0 && !canRedo)
            return;
        const bool undo = history.index > 0 && (!canRedo || m_random.bounded(2) == 0);
        const int at = undo ? history.index - 1 : history.index;
        const Step step = history.steps[at];
        const std::optional<IcalTask> now = taskOf(peer, step.id);
        const bool stands = now == (undo ? step.after : step.before);
        QSignalSpy refused(&peer.store, &TaskStore::stepRefused);
        QUndoStack &stack = *peer.store.undoStack();
        undo ? stack.undo() : stack.redo();
        QCOMPARE(refused.size(), stands ? 0 : 1);
        if (!stands) {
            // Neither the sync's change is overwritten nor a task it deleted brought back.
            QVERIFY(taskOf(peer, step.id) == now);
            history.steps.removeAt(at);
            history.index -= undo ? 1 : 0;
            QCOMPARE(stack.index(), history.index);
            return;
        }
        const std::optional<IcalTask> &gone = undo ? step.after : step.before;
        const std::optional<IcalTask> &back = undo ? step.before : step.after;
        QVERIFY(taskOf(peer, step.id) == back);
        if (gone)
            ++m_replaced[versionOf(gone->what)];
        if (back)
            revive(versionOf(back->what));
        history.index += undo ? -1 : 1;
    }

    void revive(const QString &version) {
        if (--m_replaced[version] <= 0)
            m_replaced.remove(version);
    }

    QString newVersion() { return QStringLiteral("task %1").arg(++m_versions); }
    // A task's text: now and then with a blank at its end, which travels in an exact copy.
    QString textOf(const QString &version) { return m_random.bounded(3) == 0 ? version + u' ' : version; }

    // One resource at a time is cut in half behind the server's back, and later put back as it was.
    void breakOrMend() {
        if (!m_broken.isEmpty())
            return mend();
        const QStringList names = other->names();
        if (names.isEmpty())
            return;
        const QString name = names[int(m_random.bounded(int(names.size())))];
        const QByteArray whole = other->get(name).body;
        if (!m_server.replaceInStorage(m_calendar, name, whole.left(whole.size() / 2)))
            return; // a server that would fail every request instead
        m_broken = name;
        m_whole = whole;
    }

    void corvaneChange(CorvanePeer &peer) {
        const QHash<QString, IcalTask> tasks = peer.tasks();
        const int kind = int(m_random.bounded(tasks.isEmpty() ? 1 : 5));
        if (kind == 0) {
            const QString version = newVersion();
            m_made.insert(version);
            // Categories with a comma and times the 12-hour format does not write travel as exact copies.
            const QString category = m_random.bounded(3) == 0 ? QStringLiteral("Home, Garden") : "Work";
            const QString id =
                m_random.bounded(4) == 0
                    ? peer.addNonday(category, textOf(version))
                    : peer.add(46370 + int(m_random.bounded(20)),
                               m_random.bounded(3) == 0 ? "14:00" : "9:00 AM", category, textOf(version));
            return recordStep(peer, id, std::nullopt);
        }
        const QList<QString> ids = tasks.keys();
        const QString id = ids[int(m_random.bounded(int(ids.size())))];
        ++m_replaced[versionOf(tasks[id].what)];
        if (kind == 1) {
            peer.remove(id);
            return recordStep(peer, id, tasks[id]);
        }
        const QString version = newVersion();
        m_made.insert(version);
        peer.change(id, [&](IcalTask &t) {
            t.what = textOf(version);
            if (kind == 2 && t.isDated())
                t.day += 1 + int(m_random.bounded(5)); // moved
            if (kind == 3)
                t.done = !t.done; // completed, or opened again
        });
        recordStep(peer, id, tasks[id]);
    }

    void otherChange() {
        const QStringList names = other->names();
        const int kind = int(m_random.bounded(names.isEmpty() ? 1 : 3));
        if (kind == 0) {
            const QString version = newVersion();
            m_made.insert(version);
            const QString uid = QStringLiteral("other-%1@example.org").arg(m_versions);
            const int start = 15 + int(m_random.bounded(10));
            // Some last several days: until noon of a later day.
            const int days = m_random.bounded(3) == 0 ? 2 + int(m_random.bounded(2)) : 1;
            const QByteArray end = days > 1
                                       ? "DTEND:202612" + QByteArray::number(start + days - 1) + "T120000\r\n"
                                       : QByteArray();
            const QByteArray ics =
                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\nUID:" +
                uid.toUtf8() + "\r\nDTSTAMP:20261213T080000Z\r\nDTSTART:202612" + QByteArray::number(start) +
                "T100000\r\n" + end + "SUMMARY:" + version.toUtf8() + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
            QVERIFY(other->put(uid + ".ics", ics).status < 300);
            return;
        }
        const QString name = names[int(m_random.bounded(int(names.size())))];
        const OtherClient::Answer current = other->get(name);
        const RemoteResource resource = readResource(current.body, QString());
        if (!resource.isPlain() && !resource.isOneEvent())
            return;
        const QString summary = withoutDayMark(resource.tasks.first().what);
        ++m_replaced[versionOf(summary)];
        if (kind == 1) {
            QVERIFY(other->request("DELETE", name, {}, {{"If-Match", current.etag.toUtf8()}}).status < 300);
            return;
        }
        const QString version = newVersion();
        m_made.insert(version);
        // Another program's edit: the summary (and now and then the categories) change, the stamp and
        // sequence move on, nothing else; Corvane's X- properties stay as they were.
        static const QRegularExpression summaryLine(QStringLiteral("\r\nSUMMARY[^\r\n]*"));
        static const QRegularExpression categoriesLine(QStringLiteral("\r\nCATEGORIES[^\r\n]*"));
        QString edited = QString::fromUtf8(current.body);
        edited.replace(summaryLine, QStringLiteral("\r\nSUMMARY:") + version);
        if (m_random.bounded(2) == 0)
            edited.replace(categoriesLine, QStringLiteral("\r\nCATEGORIES:Finance"));
        QByteArray changed = edited.toUtf8();
        static const QRegularExpression sequence(QStringLiteral("SEQUENCE:\\d+\r\n"));
        changed = QString::fromUtf8(changed).remove(sequence).toUtf8();
        changed.replace("END:VEVENT", "SEQUENCE:3\r\nEND:VEVENT");
        changed.replace("END:VTODO", "SEQUENCE:3\r\nEND:VTODO");
        QVERIFY(other
                    ->request("PUT", name, changed,
                              {{"If-Match", current.etag.toUtf8()}, {"Content-Type", "text/calendar"}})
                    .status < 300);
    }

    CalendarServer &m_server;
    QUrl m_calendar;
    QRandomGenerator m_random;
    int m_versions = 0;
    // The resource broken now (its name), and what it held.
    QString m_broken;
    QByteArray m_whole;
    QSet<QString> m_made;
    // Per version, how many changes replaced or deleted it: a step undone gives back only its own, since
    // another client may have replaced the version too.
    QHash<QString, int> m_replaced;
    History m_historyA, m_historyB;

public:
    CorvanePeer a, b;
};

QSet<QString> versionsIn(const QHash<QString, IcalTask> &tasks) {
    QSet<QString> versions;
    for (const IcalTask &t : tasks)
        versions.insert(versionOf(t.what));
    return versions;
}

} // namespace

class SyncPropertyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setUpBerlinClock(QDateTime(QDate(2026, 12, 13), QTime(9, 0))); }
    void cleanupTestCase() { setNow(QDateTime()); }
    void noChangeIsLostAndAllAgree_data();
    void noChangeIsLostAndAllAgree();
};

void SyncPropertyTest::noChangeIsLostAndAllAgree_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("multigetBatch");
    const int seeds = qEnvironmentVariableIsSet("CORVANE_SYNC_SEEDS")
                          ? qEnvironmentVariableIntValue("CORVANE_SYNC_SEEDS")
                          : 4;
    for (int seed = 1; seed <= seeds; ++seed)
        QTest::addRow("seed %d", seed) << quint32(seed) << defaultMultigetBatch;
    for (int seed = 1; seed <= (seeds + 1) / 2; ++seed)
        QTest::addRow("seed %d, two resources a multiget", seed) << quint32(seed) << 2;
}

void SyncPropertyTest::noChangeIsLostAndAllAgree() {
    QFETCH(quint32, seed);
    QFETCH(int, multigetBatch);
    SyncEngine::setMultigetBatch(multigetBatch);
    const auto restore = qScopeGuard([] { SyncEngine::setMultigetBatch(defaultMultigetBatch); });
    CalendarServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    World world(server, seed);
    QVERIFY(world.setUp());
    for (int i = 0; i < 40; ++i) {
        world.step();
        if (QTest::currentTestFailed())
            return;
    }
    world.mend();
    // The last round: each copy syncs, and the first once more for what the second sent.
    for (CorvanePeer *peer : {&world.a, &world.b, &world.a}) {
        world.sync(*peer);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(world.b.view(), world.a.view());
    QCOMPARE(world.otherView(), world.a.view());
    const QSet<QString> present = versionsIn(world.a.tasks());
    for (const QString &version : world.alive())
        QVERIFY2(present.contains(version), qPrintable(version + " was lost"));
    // Settled: nothing more goes either way.
    for (CorvanePeer *peer : {&world.a, &world.b}) {
        const SyncResult quiet = peer->sync();
        QCOMPARE(quiet.sent, 0);
        QCOMPARE(quiet.received, 0);
    }
}

QTEST_MAIN(SyncPropertyTest)
#include "tst_syncproperty.moc"
