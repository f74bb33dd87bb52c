/*
 * Tests planSync on one task that both sides agreed on at the last sync, varying whether each side
 * left, changed or deleted it. inputFor builds the SyncInput for each case: the agreed record, the
 * local copy, the server listing and any fetched resource. describe turns the resulting SyncPlan
 * into step strings in a fixed order, so whole plans compare as lists. One data-driven test covers
 * all nine combinations, and two more check identical changes and a conflict in detail.
 */
#include "sync/syncplan.h"

#include <QTest>

using namespace corvane;

namespace {

const QString id = QStringLiteral("t1");
const QString href = QStringLiteral("/cal/t1.ics");

enum class Side { Unchanged, Changed, Deleted };

IcalTask agreedTask() {
    return {46000, QStringLiteral("09:00"), QStringLiteral("Work"), QStringLiteral("Call the bank"), false,
            true};
}

IcalTask changedTask(const QString &what) {
    IcalTask task = agreedTask();
    task.what = what;
    return task;
}

// One task agreed on at the last sync, then left, changed or deleted on each side.
SyncInput inputFor(Side local, Side remote, const QString &remoteWhat = QStringLiteral("Changed there")) {
    SyncInput input;
    input.calendarPath = QStringLiteral("/cal/");
    // The agreed hash is that of agreedTask, so the local copy counts as changed only when its
    // content differs from it.
    input.agreed.insert(id, {href, QStringLiteral("e1"), contentHash(agreedTask()), {}, {}});
    if (local != Side::Deleted)
        input.local.insert(id, local == Side::Changed ? changedTask(QStringLiteral("Changed here"))
                                                      : agreedTask());
    // An unchanged server lists the href with the agreed etag e1. A deleted one leaves the href
    // out of the listing. A changed one lists e2 and also supplies the fetched resource.
    if (remote == Side::Unchanged)
        input.listing.insert(href, QStringLiteral("e1"));
    if (remote == Side::Changed) {
        input.listing.insert(href, QStringLiteral("e2"));
        RemoteResource resource;
        resource.etag = QStringLiteral("e2");
        resource.uid = id;
        resource.tasks = {changedTask(remoteWhat)};
        resource.occurrences = {QString()};
        input.fetched.insert(href, resource);
    }
    return input;
}

// The plan in words; a task new to this side is called "other".
QStringList describe(const SyncPlan &plan) {
    // Ids other than t1 are generated by the plan, so they are reduced to "other" to keep the
    // expected strings fixed.
    const auto name = [](const QString &taskId) { return taskId == id ? id : QStringLiteral("other"); };
    QStringList steps;
    for (const SyncPlan::LocalPut &put : plan.localPuts)
        steps << QStringLiteral("put %1: %2").arg(name(put.task.id), put.task.task.what);
    for (const SyncPlan::LocalRemoval &removal : plan.localRemovals)
        steps << QStringLiteral("remove %1").arg(name(removal.id));
    // " if <etag>" is added only when ifMatch is non-empty. In "changed here, deleted there" the
    // upload therefore has no condition, since no resource stands at the href.
    for (const SyncPlan::Upload &upload : plan.uploads)
        steps << QStringLiteral("upload %1: %2%3")
                     .arg(name(upload.task.id), upload.task.task.what,
                          upload.ifMatch.isEmpty() ? QString() : QStringLiteral(" if ") + upload.ifMatch);
    for (const SyncPlan::Deletion &deletion : plan.deletions)
        steps << QStringLiteral("delete %1 if %2").arg(deletion.href, deletion.ifMatch);
    for (const QString &forgotten : plan.forgotten)
        steps << QStringLiteral("forget %1").arg(name(forgotten));
    for (const QString &conflict : plan.conflicts)
        steps << QStringLiteral("conflict: %1").arg(conflict);
    return steps;
}

} // namespace

Q_DECLARE_METATYPE(Side)

class TestSyncPlan : public QObject {
    Q_OBJECT
private slots:
    void eachSideDecides_data();
    void eachSideDecides();
    void bothChangedAlikeIsNoConflict();
    void conflictKeepsBothVersions();
};

void TestSyncPlan::eachSideDecides_data() {
    QTest::addColumn<Side>("local");
    QTest::addColumn<Side>("remote");
    QTest::addColumn<QStringList>("steps");
    // Short local names let each row read like a line of a table.
    const Side unchanged = Side::Unchanged, changed = Side::Changed, deleted = Side::Deleted;
    QTest::newRow("unchanged, unchanged") << unchanged << unchanged << QStringList();
    QTest::newRow("changed here") << changed << unchanged << QStringList{"upload t1: Changed here if e1"};
    QTest::newRow("deleted here") << deleted << unchanged << QStringList{"delete /cal/t1.ics if e1"};
    QTest::newRow("changed there") << unchanged << changed << QStringList{"put t1: Changed there"};
    // The server's text is saved here and uploaded under a new id with the "Conflict: " prefix.
    // This side's text goes over the server's, guarded by the new etag e2, and the conflict is
    // reported by this side's text.
    QTest::newRow("changed on both sides")
        << changed << changed
        << QStringList{"put other: Conflict: Changed there", "upload other: Conflict: Changed there",
                       "upload t1: Changed here if e2", "conflict: Changed here"};
    // A deletion never wins over a change: the task comes back with it.
    QTest::newRow("deleted here, changed there")
        << deleted << changed << QStringList{"put t1: Changed there"};
    QTest::newRow("deleted there") << unchanged << deleted << QStringList{"remove t1"};
    QTest::newRow("changed here, deleted there")
        << changed << deleted << QStringList{"upload t1: Changed here"};
    QTest::newRow("deleted on both sides") << deleted << deleted << QStringList{"forget t1"};
}

void TestSyncPlan::eachSideDecides() {
    QFETCH(Side, local);
    QFETCH(Side, remote);
    QFETCH(QStringList, steps);
    // Each row is compared as a whole list, so any extra step, missing step or step out of order
    // fails.
    QCOMPARE(describe(planSync(inputFor(local, remote))), steps);
}

void TestSyncPlan::bothChangedAlikeIsNoConflict() {
    // Both sides change the task to the same text, so the plan has no steps. The agreed record
    // still moves forward to e2 and to the shared hash.
    const SyncPlan plan = planSync(inputFor(Side::Changed, Side::Changed, QStringLiteral("Changed here")));
    QCOMPARE(describe(plan), QStringList());
    QCOMPARE(plan.agreed.value(id).etag, QStringLiteral("e2"));
    QCOMPARE(plan.agreed.value(id).hash, contentHash(changedTask(QStringLiteral("Changed here"))));
}

void TestSyncPlan::conflictKeepsBothVersions() {
    const SyncInput input = inputFor(Side::Changed, Side::Changed);
    const SyncPlan plan = planSync(input);
    // This side's version stays under its identity and goes over the server's; the server's comes back
    // beside it under a new identity, and goes out as a resource of its own.
    QCOMPARE(plan.localPuts.size(), 1);
    // localPuts has exactly one entry here, and it is the server's version stored under its new
    // identity.
    const SyncTask &other = plan.localPuts.first().task;
    QVERIFY(other.id != id);
    QVERIFY(!input.local.contains(other.id));
    QCOMPARE(other.task, changedTask(QStringLiteral("Conflict: Changed there")));
    QCOMPARE(plan.uploads.size(), 2);
    // The conflict copy is uploaded first, to a new href built from its id. This side's version
    // follows at the original href.
    QCOMPARE(plan.uploads[0].href, QStringLiteral("/cal/%1.ics").arg(other.id));
    QCOMPARE(plan.uploads[1].task.task, input.local.value(id));
    QCOMPARE(plan.uploads[1].href, href);
    QVERIFY(plan.localRemovals.isEmpty());
    QVERIFY(plan.deletions.isEmpty());
    // The server's version counts as seen, so a failed upload is not taken for another conflict later.
    QCOMPARE(plan.agreed.value(id).hash, contentHash(changedTask(QStringLiteral("Changed there"))));
}

QTEST_GUILESS_MAIN(TestSyncPlan)
#include "tst_syncplan.moc"
