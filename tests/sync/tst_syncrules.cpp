// The sync's small rules: which addresses it talks to, whose account a data folder uses, what the status
// bar says, and how an occurrence goes into a series written in each of the ways a start can be written.

#include "../interchange/berlinclock.h"

#include "settings/settingsstore.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/taskstore.h"
#include "sync/occurrenceedits.h"
#include "sync/remotechanges.h"
#include "sync/serverlimits.h"
#include "sync/syncaccount.h"
#include "sync/syncresult.h"
#include "sync/syncstate.h"
#include "sync/syncstatus.h"
#include "sync/synctask.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace corvane;

// A Qt Test class: QTest runs its private slots in the order declared, calling initTestCase once
// before all and cleanupTestCase once after all. Each slot named with a _data suffix fills a table
// of rows, and the slot of the same name without it then runs once per row.
class SyncRulesTest : public QObject {
    Q_OBJECT
private slots:
    // 13 December 2026 at 9:00 is the same moment that statusTexts and the occurrence edits pass
    // as "now", so the whole run agrees on one present.
    void initTestCase() { setUpBerlinClock(QDateTime(QDate(2026, 12, 13), QTime(9, 0))); }
    // Hands setNow a null QDateTime once every test has run.
    void cleanupTestCase() { setNow(QDateTime()); }
    void addresses_data();
    void addresses();
    void eachFolderHasItsAccount();
    void accountKeptBeforeFoldersHadTheirs_data();
    void accountKeptBeforeFoldersHadTheirs();
    void statusTexts_data();
    void statusTexts();
    void occurrenceEdits_data();
    void occurrenceEdits();
    void remoteChangesAreNoStepAndSpareWhatChangedMeanwhile();
    void undoAndRedoAroundASync_data();
    void undoAndRedoAroundASync();
    void aListEditNotHandedInBeforeASyncIsUndoable_data();
    void aListEditNotHandedInBeforeASyncIsUndoable();
    void hostileResourcesAreBounded();
    void aSeriesIsWrittenBackWithItsLongLinesWhole();
    void exactCopiesStandOnlyForWhatTheyWereWrittenWith_data();
    void exactCopiesStandOnlyForWhatTheyWereWrittenWith();
};

void SyncRulesTest::addresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("refusal"); // the start of it; empty: used
    QTest::newRow("https") << "https://calendar.example.org/dav/"
                           << "";
    QTest::newRow("localhost") << "http://localhost:5232/"
                               << "";
    QTest::newRow("loopback") << "http://127.0.0.1:5232/"
                              << "";
    QTest::newRow("other loopback") << "http://127.1.2.3/"
                                    << "";
    QTest::newRow("loopback v6") << "http://[::1]:5232/"
                                 << "";
    QTest::newRow("http elsewhere") << "http://calendar.example.org/"
                                    << "Plain http is used only with this computer";
    QTest::newRow("looks local, is not") << "http://127.0.0.1.example.org/"
                                         << "Plain http is used only";
    QTest::newRow("lan address") << "http://192.168.1.5/"
                                 << "Plain http is used only";
    QTest::newRow("other scheme") << "ftp://calendar.example.org/"
                                  << "\"ftp://calendar.example.org/\" is not an http";
    // QUrl reads "calendar" as a relative path with neither scheme nor host, which is why the
    // refusal calls it no server address.
    QTest::newRow("no host") << "calendar"
                             << "\"calendar\" is not a server address.";
}

void SyncRulesTest::addresses() {
    QFETCH(QString, address);
    QFETCH(QString, refusal);
    const QString said = addressRefusal(QUrl(address));
    // An accepted address must give an empty refusal. For a refused one only the start of the text
    // is compared, so its wording may go on freely, and the whole text is printed if it fails.
    if (refusal.isEmpty())
        QCOMPARE(said, QString());
    else
        QVERIFY2(said.startsWith(refusal), qPrintable(said));
}

namespace {

// Two data folders and the settings file of one user.
struct TwoFolders {
    // The temporary directory is a member, so it exists before this body runs. Both folders are
    // made in it, and every SettingsStore made afterwards reads and writes Task.conf there.
    TwoFolders() {
        QDir(home.path()).mkdir("a");
        QDir(home.path()).mkdir("b");
        SettingsStore::useFile(home.filePath("Task.conf"));
    }
    // The destructor body runs before the QTemporaryDir member is destroyed, so settings stop
    // pointing at Task.conf before the directory holding it is removed.
    ~TwoFolders() { SettingsStore::useFile(QString()); }
    QString a() const { return home.filePath("a"); }
    QString b() const { return home.filePath("b"); }
    QTemporaryDir home;
};

// Only server, user and interval are filled in; calendarUrl keeps its default, which is what the
// comparisons below expect back.
SyncAccount accountOf(const QString &server, const QString &user) {
    SyncAccount account;
    account.serverUrl = server;
    account.user = user;
    account.intervalMinutes = 15;
    return account;
}

} // namespace

// Both accounts go into one settings file, each written under its own folder path. Each is then
// read back by folder.
void SyncRulesTest::eachFolderHasItsAccount() {
    TwoFolders folders;
    const SyncAccount work = accountOf("https://dav.example.org/", "anna");
    const SyncAccount home = accountOf("http://localhost:5232/", "anna.home");
    {
        // The writing store lives only in this block and sync() must succeed, so the file is
        // complete before the fresh stores below read it.
        SettingsStore settings;
        work.write(settings, folders.a());
        home.write(settings, folders.b());
        QVERIFY(settings.sync());
    }
    QCOMPARE(SyncAccount::read(SettingsStore(), folders.a()), work);
    QCOMPARE(SyncAccount::read(SettingsStore(), folders.b()), home);
    // The same folder by another path to it.
    QCOMPARE(SyncAccount::read(SettingsStore(), folders.a() + "/../a/"), work);
    // The parent of both folders holds neither account, so an account does not pass upward from
    // the folders inside a directory.
    QVERIFY(!SyncAccount::read(SettingsStore(), folders.home.path()).isSet());
}

// An account written under the folder-less [Sync] keys is handed to at most one folder. Folder b's
// saved sync state decides whether b is the folder that used it. Folder a is asked first in every
// row.
void SyncRulesTest::accountKeptBeforeFoldersHadTheirs_data() {
    QTest::addColumn<QString>("calendar"); // of the account kept in [Sync]
    QTest::addColumn<QString>("stateOfB"); // the calendar of folder b's sync state; empty: none
    QTest::addColumn<bool>("aHasIt");
    QTest::addColumn<bool>("bHasIt");
    const QString calendar = "http://localhost:5232/anna/corvane/";
    // b's state names the same calendar, so b takes the account and a does not, even though a asks
    // first. When b's state names another calendar, neither folder claims it.
    QTest::newRow("synced by b") << calendar << calendar << false << true;
    QTest::newRow("b synced another calendar")
        << calendar << "http://localhost:5232/anna/other/" << false << false;
    // Set up but never synced: the first folder to ask (a) keeps it.
    QTest::newRow("never synced") << ""
                                  << "" << true << false;
}

void SyncRulesTest::accountKeptBeforeFoldersHadTheirs() {
    QFETCH(QString, calendar);
    QFETCH(QString, stateOfB);
    QFETCH(bool, aHasIt);
    QFETCH(bool, bHasIt);
    TwoFolders folders;
    {
        SettingsStore settings;
        // Writes the folder-less keys under [Sync], as they stood before each folder had its own
        // account.
        settings.writeText("Sync", "Server", "http://localhost:5232/");
        settings.writeText("Sync", "User", "anna");
        settings.writeText("Sync", "Calendar", calendar);
        QVERIFY(settings.sync());
    }
    // Only folder b gets a sync state file, and only in rows that name a calendar; in "never
    // synced" no folder has one.
    if (!stateOfB.isEmpty()) {
        SyncState state;
        state.useCalendar(stateOfB);
        QString error;
        QVERIFY(state.save(joinPath(folders.b(), syncStateFileName), &error));
    }
    // The order matters: in "never synced" a asks first and takes the account, so b, asked after
    // it, finds it gone.
    QCOMPARE(SyncAccount::read(SettingsStore(), folders.a()).isSet(), aHasIt);
    QCOMPARE(SyncAccount::read(SettingsStore(), folders.b()).isSet(), bHasIt);
    // Once taken, it stays with its folder.
    QCOMPARE(SyncAccount::read(SettingsStore(), folders.a()).isSet(), aHasIt);
    // The kept account carries the user and calendar from the old [Sync] keys.
    if (bHasIt) {
        const SyncAccount kept = SyncAccount::read(SettingsStore(), folders.b());
        QCOMPARE(kept.user, QString("anna"));
        QCOMPARE(kept.calendarUrl, calendar);
    }
}

// The columns are the SyncResult fields and the minutes since the last sync, together with the
// exact status text. "never" passes no result at all and expects an empty text. "running" wins
// over a finished result. 130 minutes must read as 2 hours and 3000 minutes (50 hours) as 2 days,
// so partial units are not shown.
void SyncRulesTest::statusTexts_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("ran");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("minutesAgo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("unreadable");
    QTest::newRow("never") << false << false << false << false << 0 << 0 << "" << QStringList();
    QTest::newRow("running") << true << true << true << false << 0 << 0 << "Syncing…" << QStringList();
    QTest::newRow("just now") << false << true << true << false << 0 << 0 << "Synced just now"
                              << QStringList();
    QTest::newRow("a minute") << false << true << true << false << 0 << 1 << "Synced 1 minute ago"
                              << QStringList();
    QTest::newRow("minutes") << false << true << true << false << 0 << 2 << "Synced 2 minutes ago"
                             << QStringList();
    QTest::newRow("hours") << false << true << true << false << 0 << 130 << "Synced 2 hours ago"
                           << QStringList();
    QTest::newRow("days") << false << true << true << false << 0 << 3000 << "Synced 2 days ago"
                          << QStringList();
    QTest::newRow("synced, changes made since") << false << true << true << false << 2 << 5
                                                << "Synced 5 minutes ago, 2 changes waiting" << QStringList();
    // When offline, the result's error text is replaced by "Offline", and the waiting count is
    // shown with singular and plural. With none waiting, only "Offline" remains.
    QTest::newRow("offline, waiting")
        << false << true << false << true << 3 << 0 << "Offline: 3 changes waiting" << QStringList();
    QTest::newRow("offline, one") << false << true << false << true << 1 << 0 << "Offline: 1 change waiting"
                                  << QStringList();
    QTest::newRow("offline, none") << false << true << false << true << 0 << 0 << "Offline" << QStringList();
    // A refused login shows the server's error and leaves out the two waiting changes.
    QTest::newRow("refused") << false << true << false << false << 2 << 0
                             << "Sync failed: The server refused the user name or password." << QStringList();
    // Only the number of unreadable items reaches the status text, never the paths or reasons in
    // the list.
    QTest::newRow("an item unreadable")
        << false << true << true << false << 0 << 0 << "Synced just now, 1 item on the server unreadable"
        << QStringList{"/anna/corvane/a.ics: The text is cut off before its end."};
    QTest::newRow("waiting, items unreadable")
        << false << true << true << false << 1 << 0
        << "Synced just now, 1 change waiting, 2 items on the server unreadable"
        << QStringList{"/anna/corvane/a.ics: The text is cut off before its end.",
                       "/anna/corvane/b.ics: The text holds no iCalendar data."};
}

void SyncRulesTest::statusTexts() {
    QFETCH(bool, running);
    QFETCH(bool, ran);
    QFETCH(bool, ok);
    QFETCH(bool, offline);
    QFETCH(int, waiting);
    QFETCH(int, minutesAgo);
    QFETCH(QString, text);
    QFETCH(QStringList, unreadable);
    SyncResult last;
    last.unreadable = unreadable;
    last.ok = ok;
    last.offline = offline;
    last.waiting = waiting;
    // Only a failed result has an error. The offline one is a non-answer that the expected text
    // never shows; the refused one is shown after "Sync failed: ".
    if (!ok)
        last.error = offline ? "The server 127.0.0.1 does not answer"
                             : "The server refused the user name or password.";
    const QDateTime now(QDate(2026, 12, 13), QTime(9, 0));
    // When ran is false no result is passed. The last sync lies minutesAgo before now: for 130
    // that is 7800 seconds, or 6:50.
    QCOMPARE(syncStatusText(running, ran ? &last : nullptr, now.addSecs(-60 * minutesAgo), now), text);
}

// The series in each row starts on 16 December, written one way per row, and the moved occurrence
// is the one at 18:00 local time on 23 December. RECURRENCE-ID and EXDATE must come out in the
// form of that start. The rows hold only if local time is UTC+1 in December: both 17:00Z and 12:00
// in New York (UTC−5) are then 18:00.
void SyncRulesTest::occurrenceEdits_data() {
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("occurrence"); // local time
    QTest::addColumn<QByteArray>("recurrenceId");
    QTest::addColumn<QByteArray>("exdate");
    QTest::newRow("zone") << QByteArray("DTSTART;TZID=America/New_York:20261216T120000") << "20261223T180000"
                          << QByteArray("RECURRENCE-ID;TZID=America/New_York:20261223T120000")
                          << QByteArray("EXDATE;TZID=America/New_York:20261223T120000");
    QTest::newRow("utc") << QByteArray("DTSTART:20261216T170000Z") << "20261223T180000"
                         << QByteArray("RECURRENCE-ID:20261223T170000Z")
                         << QByteArray("EXDATE:20261223T170000Z");
    QTest::newRow("floating") << QByteArray("DTSTART:20261216T180000") << "20261223T180000"
                              << QByteArray("RECURRENCE-ID:20261223T180000")
                              << QByteArray("EXDATE:20261223T180000");
    // For an all-day series the occurrence is given as local midnight, and both the ID and the
    // EXDATE are written as a bare date.
    QTest::newRow("all day") << QByteArray("DTSTART;VALUE=DATE:20261216") << "20261223T000000"
                             << QByteArray("RECURRENCE-ID;VALUE=DATE:20261223")
                             << QByteArray("EXDATE;VALUE=DATE:20261223");
}

void SyncRulesTest::occurrenceEdits() {
    QFETCH(QByteArray, start);
    QFETCH(QString, occurrence);
    QFETCH(QByteArray, recurrenceId);
    QFETCH(QByteArray, exdate);
    // A weekly series of four occurrences (16, 23 and 30 December, 6 January). It carries a
    // location and an unknown X- property, neither of which the task holds.
    const QByteArray series =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
        "UID:weekly@example.org\r\nDTSTAMP:20261201T080000Z\r\n" +
        start +
        "\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Choir\r\nLOCATION:Aula\r\nX-OTHER-ROOM:3\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    // The edit moves the occurrence to 24 December at 7:00 PM. Its task member is optional, and
    // clearing it further down turns the same edit into a deletion.
    SyncPlan::OccurrenceEdit moved{
        "0123456789abcdef",
        "/anna/c/w.ics",
        "\"e\"",
        "weekly@example.org",
        occurrence,
        IcalTask{dayNumber(QDate(2026, 12, 24)), "7:00 PM", "", "Choir", false, false},
        1,
        {}};
    const QByteArray once = withOccurrenceEdits(series, {moved}, QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    QVERIFY2(once.contains(recurrenceId), once.constData());
    QVERIFY(once.contains("UID:weekly@example.org\r\n"));
    // After one edit there are two events: the series and one exception. Only the series keeps the
    // RRULE, while the location and the unknown property are copied into the exception.
    QCOMPARE(once.count("BEGIN:VEVENT"), 2);
    // The exception is the series at that time: what Corvane does not show goes with it.
    QCOMPARE(once.count("LOCATION:Aula\r\n"), 2);
    QCOMPARE(once.count("X-OTHER-ROOM:3\r\n"), 2);
    QCOMPARE(once.count("RRULE:"), 1);
    // Changed again, the occurrence keeps one exception; deleted, it is an EXDATE and no exception.
    moved.task->time = "8:00 PM";
    // The second edit runs on the output of the first, which already holds the exception, so it
    // must replace that exception rather than add another.
    const QByteArray twice = withOccurrenceEdits(once, {moved}, QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    QCOMPARE(twice.count("BEGIN:VEVENT"), 2);
    moved.task.reset();
    // With no task the exception is dropped and the occurrence is excluded by an EXDATE. The rule
    // itself, COUNT included, is left as it was.
    const QByteArray gone = withOccurrenceEdits(twice, {moved}, QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    QCOMPARE(gone.count("BEGIN:VEVENT"), 1);
    QVERIFY2(gone.contains(exdate), gone.constData());
    QVERIFY(gone.contains("RRULE:FREQ=WEEKLY;COUNT=4"));
}

void SyncRulesTest::remoteChangesAreNoStepAndSpareWhatChangedMeanwhile() {
    TaskStore store;
    // The save function given here reports success without writing anything.
    store.setSaveReport({[](const QString &) { return true; }, {}}); // in memory only
    const int day = dayNumber(QDate(2026, 12, 14));
    // Four dated tasks on 14 December, each row holding key, time, category, text, done, alarm and
    // id.
    store.insertTasks(
        {{storeKey(day, 100), "9:00 AM", "Work", "Call the bank", "No", "No", "00000000000000a1"},
         {storeKey(day, 100), "10:00 AM", "Work", "Inventory", "No", "No", "00000000000000a2"},
         {storeKey(day, 100), "11:00 AM", "Work", "Old meeting", "No", "No", "00000000000000a3"},
         {storeKey(day, 100), "12:00 PM", "Home", "Lunch with Zoë", "No", "No", "00000000000000a4"}});
    const int stepsBefore = store.undoStack()->count();
    const QHash<QString, IcalTask> before = localTasks(store.gridStore(), store.nonday());
    IcalTask planned = before["00000000000000a1"];
    planned.what = "Call the bank at 10";

    SyncPlan plan;
    // The first task as the plan saw it; the second was edited after the plan was made.
    plan.localPuts.append({{"00000000000000a1", planned}, contentHash(before["00000000000000a1"])});
    IcalTask stale = before["00000000000000a2"];
    stale.what = "Inventory (old)";
    plan.localPuts.append(
        {{"00000000000000a2", IcalTask{0, "", "Home", "Inventory, moved to the list"}}, contentHash(stale)});
    // A new task that goes to the non-date list.
    plan.localPuts.append({{"00000000000000b1", IcalTask{0, "", "Home", "Buy a ladder"}}, QByteArray()});
    // Deleted on the server: the third as the plan saw it; the fourth was edited here meanwhile, and the
    // edit stays.
    plan.localRemovals.append({"00000000000000a3", contentHash(before["00000000000000a3"])});
    IcalTask lunch = before["00000000000000a4"];
    lunch.what = "Lunch";
    plan.localRemovals.append({"00000000000000a4", contentHash(lunch)});

    // The result holds the ids whose change went in, which here are three of the five.
    const QSet<QString> applied = applyRemoteChanges(store, plan);
    QCOMPARE(applied, (QSet<QString>{"00000000000000a1", "00000000000000b1", "00000000000000a3"}));
    const QHash<QString, IcalTask> after = localTasks(store.gridStore(), store.nonday());
    QCOMPARE(after["00000000000000a1"].what, QStringLiteral("Call the bank at 10"));
    QCOMPARE(after["00000000000000a2"], before["00000000000000a2"]);
    QVERIFY(!after.contains("00000000000000a3"));
    QCOMPARE(after["00000000000000a4"], before["00000000000000a4"]);
    QCOMPARE(after["00000000000000b1"].what, QStringLiteral("Buy a ladder"));
    // The undated new task ends up in the non-day list, not on a day.
    QVERIFY(!after["00000000000000b1"].isDated());
    // No step of the undo history: undo would delete here, then on the server, what another device made.
    QCOMPARE(store.undoStack()->count(), stepsBefore);
}

namespace {

using Tasks = QHash<QString, IcalTask>;
// Tasks a change puts in (or, with none, takes out), by identity.
using Delta = QHash<QString, std::optional<IcalTask>>;

// Applies a delta to a plain hash so each test can build the state it expects: a value inserts or
// replaces its id, and an empty optional removes it.
void applyTo(Tasks &tasks, const Delta &delta) {
    for (auto it = delta.cbegin(); it != delta.cend(); ++it)
        if (*it)
            tasks.insert(it.key(), **it);
        else
            tasks.remove(it.key());
}

// Makes the change in the store as one user step, as the window's commands would.
void changeHere(TaskStore &store, const Delta &delta) {
    // The step object lives to the end of the function, so every id of the delta falls into the
    // same single step.
    TaskStep step(store, QStringLiteral("Edit task"));
    for (auto it = delta.cbegin(); it != delta.cend(); ++it) {
        const QString &id = it.key();
        // The id is first removed from both the dated grid and the non-day table. A change that
        // moves a task between them therefore leaves no old copy behind, and an empty optional
        // leaves only the removal.
        store.removeTasksIf([&](int row) { return store.gridStore().rowId(row) == id; });
        TaskTable &nonday = store.nonday();
        nonday.removeDataRowsIf([&](int row) { return nonday.rowId(row) == id; });
        if (*it && (*it)->isDated()) {
            const IcalTask &t = **it;
            store.insertTasks({{storeKey(t.day, 100), t.time, t.category, t.what, t.done ? "Yes" : "No",
                                t.alarm ? "Yes" : "No", id}});
        } else if (*it) {
            const int row = nonday.rowCount();
            nonday.setRowCount(row + 1);
            nonday.setRowCells(row, {(*it)->category, (*it)->what, (*it)->done ? "Yes" : "No"});
            nonday.setRowId(row, id);
        }
        if (nonday.rowCount() < 2)
            nonday.setRowCount(2);
        // The list change is handed in after each id, while the step is still open.
        store.commitNonday();
    }
}

// Brings the change in as a sync does.
void changeBySync(TaskStore &store, const Delta &delta) {
    // The expected hash is taken from the task as it is now, or left empty for an id not present.
    // Every change therefore matches, and the check below requires all of them to be applied.
    const Tasks now = localTasks(store.gridStore(), store.nonday());
    SyncPlan plan;
    for (auto it = delta.cbegin(); it != delta.cend(); ++it) {
        const QByteArray expected = now.contains(it.key()) ? contentHash(now[it.key()]) : QByteArray();
        if (*it)
            plan.localPuts.append({{it.key(), **it}, expected});
        else
            plan.localRemovals.append({it.key(), expected});
    }
    QCOMPARE(applyRemoteChanges(store, plan).size(), delta.size());
}

} // namespace

// Registers Delta with Qt's meta-type system, which QTest needs before it can hold Delta in a data
// column.
Q_DECLARE_METATYPE(Delta)

void SyncRulesTest::undoAndRedoAroundASync_data() {
    QTest::addColumn<Delta>("step");
    QTest::addColumn<Delta>("sync");
    // Whether the sync comes between the undo and the redo, rather than before the undo.
    QTest::addColumn<bool>("betweenUndoAndRedo");
    QTest::addColumn<bool>("refused");
    const int day = dayNumber(QDate(2026, 12, 14));
    const IcalTask bankAt10{day, "10:00 AM", "Work", "Call the bank"};
    const IcalTask ladder{0, "", "Home", "Buy a ladder"};
    const IcalTask dentist{day + 1, "4:00 PM", "Work", "Dentist"};
    const IcalTask paint{0, "", "Home", "Paint the fence"};
    const Delta editBank{{"00000000000000a1", bankAt10}};
    const Delta editLadder{{"00000000000000n1", IcalTask{0, "", "Home", "Buy a long ladder"}}};
    const Delta others{{"00000000000000a2", std::nullopt},
                       {"00000000000000s1", dentist},
                       {"00000000000000s2", paint},
                       {"00000000000000n2", IcalTask{0, "", "Home", "Mend the gate (urgent)"}}};
    for (const bool between : {false, true}) {
        const QByteArray when = between ? " between undo and redo" : "";
        QTest::newRow("dated edit, others synced" + when) << editBank << others << between << false;
        QTest::newRow("list edit, others synced" + when) << editLadder << others << between << false;
        QTest::newRow("dated add, others synced" + when)
            << Delta{{"00000000000000u1", IcalTask{day, "8:00 AM", "Home", "Run"}}} << others << between
            << false;
        QTest::newRow("dated delete, others synced" + when)
            << Delta{{"00000000000000a1", std::nullopt}} << others << between << false;
        QTest::newRow("list delete, others synced" + when)
            << Delta{{"00000000000000n1", std::nullopt}} << others << between << false;
        QTest::newRow("dated edit, changed by the sync" + when)
            << editBank << Delta{{"00000000000000a1", IcalTask{day, "11:00 AM", "Work", "Call the bank"}}}
            << between << true;
        QTest::newRow("dated edit, moved to the list by the sync" + when)
            << editBank << Delta{{"00000000000000a1", ladder}} << between << true;
        QTest::newRow("dated edit, deleted by the sync" + when)
            << editBank << Delta{{"00000000000000a1", std::nullopt}} << between << true;
        QTest::newRow("list edit, changed by the sync" + when)
            << editLadder << Delta{{"00000000000000n1", IcalTask{0, "", "Work", "Buy a ladder"}}} << between
            << true;
        QTest::newRow("list edit, deleted by the sync" + when)
            << editLadder << Delta{{"00000000000000n1", std::nullopt}} << between << true;
    }
    // A task deleted here and put back: only when the sync left it deleted.
    QTest::newRow("dated delete, brought back by the sync")
        << Delta{{"00000000000000a1", std::nullopt}}
        << Delta{{"00000000000000a1", IcalTask{day, "9:00 AM", "Work", "Call the bank (theirs)"}}} << false
        << true;
}

// The user's steps stay undoable across a sync where it left their tasks alone; a step whose task it changed
// or removed is neither undone nor redone (it would overwrite the sync's change or bring back a task deleted
// elsewhere), says so, and leaves the history.
void SyncRulesTest::undoAndRedoAroundASync() {
    QFETCH(Delta, step);
    QFETCH(Delta, sync);
    QFETCH(bool, betweenUndoAndRedo);
    QFETCH(bool, refused);
    TaskStore store;
    store.setSaveReport({[](const QString &) { return true; }, {}}); // in memory only
    const int day = dayNumber(QDate(2026, 12, 14));
    // The base tasks are made as one step of their own, so the step under test sits above it in
    // the history.
    changeHere(store, {{"00000000000000a1", IcalTask{day, "9:00 AM", "Work", "Call the bank"}},
                       {"00000000000000a2", IcalTask{day, "9:00 AM", "Work", "Inventory"}},
                       {"00000000000000n1", IcalTask{0, "", "Home", "Buy a ladder"}},
                       {"00000000000000n2", IcalTask{0, "", "Home", "Mend the gate"}}});
    QSignalSpy told(&store, &TaskStore::stepRefused);
    Tasks expected = localTasks(store.gridStore(), store.nonday());
    const Tasks start = expected;
    changeHere(store, step);
    applyTo(expected, step);
    // This is the history count with the step in place. A sync must never change it.
    const int steps = store.undoStack()->count();

    // In the "between" rows the step is undone before the sync, so the sync meets the starting
    // tasks and the redo comes afterwards.
    if (betweenUndoAndRedo) {
        store.undoStack()->undo();
        QCOMPARE(localTasks(store.gridStore(), store.nonday()), start);
        expected = start;
    }
    changeBySync(store, sync);
    applyTo(expected, sync);
    QCOMPARE(store.undoStack()->count(), steps);
    QCOMPARE(localTasks(store.gridStore(), store.nonday()), expected);
    // Undo after the sync. When it is allowed, the result is the starting tasks with the sync
    // applied on top; for example, a1 goes back to 9:00 while the sync's s1 and s2 stay. When it
    // is refused, nothing changes.
    if (!betweenUndoAndRedo) {
        store.undoStack()->undo();
        if (!refused) {
            expected = start;
            applyTo(expected, sync);
        }
        QCOMPARE(localTasks(store.gridStore(), store.nonday()), expected);
    }
    // Redo re-applies the step when allowed. After a refused undo the step has already left the
    // history, so there is nothing to redo and the tasks stay as they are.
    store.undoStack()->redo();
    if (!refused)
        applyTo(expected, step);
    QCOMPARE(localTasks(store.gridStore(), store.nonday()), expected);
    // The refusal is signalled once, and its text names undo or redo according to which one met
    // the sync's change.
    QCOMPARE(told.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(told.first().first().toString(),
                 (betweenUndoAndRedo
                      ? QStringLiteral("Cannot redo \"Edit task\": a sync has changed its task since.")
                      : QStringLiteral("Cannot undo \"Edit task\": a sync has changed its task since.")));
        // The step left the history; the one before it stays.
        QCOMPARE(store.undoStack()->count(), steps - 1);
        // The index equals the count, so the remaining base step is the current one and nothing is
        // left to redo.
        QCOMPARE(store.undoStack()->index(), steps - 1);
    }
}

// Whether the user's own step is already open when the list cell is edited and the sync lands.
void SyncRulesTest::aListEditNotHandedInBeforeASyncIsUndoable_data() {
    QTest::addColumn<bool>("stepOpen");
    QTest::newRow("no step open") << false;
    QTest::newRow("within the user's open step") << true;
}

// The non-date list was changed in place, and the change not yet handed in, when a sync lands: the edit
// is still the user's own step, the sync's change none.
void SyncRulesTest::aListEditNotHandedInBeforeASyncIsUndoable() {
    QFETCH(bool, stepOpen);
    TaskStore store;
    store.setSaveReport({[](const QString &) { return true; }, {}}); // in memory only
    changeHere(store, {{"00000000000000n1", IcalTask{0, "", "Home", "Buy a ladder"}},
                       {"00000000000000n2", IcalTask{0, "", "Home", "Mend the gate"}}});
    const Tasks start = localTasks(store.gridStore(), store.nonday());
    const int steps = store.undoStack()->count();
    // The step is held in an optional so that a row can open it or not, and reset() below closes
    // it at a chosen point.
    std::optional<TaskStep> step;
    if (stepOpen)
        step.emplace(store, QStringLiteral("Edit task"));
    TaskTable &nonday = store.nonday();
    // The cell is changed directly in the table and never committed, so the edit is not handed in
    // when the sync runs. The text holds a CRLF and non-ASCII letters. The scan for the row starts
    // at row 1.
    for (int row = 1; row < nonday.rowCount(); ++row)
        if (nonday.rowId(row) == "00000000000000n1")
            nonday.setCell(NondayWhat, row,
                           QStringLiteral("Buy a long ladder\r\nfrom the shop in Müllerstraße"));
    // The sync changes n2 and adds s1 but leaves n1, the task being edited, alone.
    const Delta sync{{"00000000000000n2", IcalTask{0, "", "Home", "Mend the gate (urgent)"}},
                     {"00000000000000s1", IcalTask{0, "", "Work", "Order paper"}}};
    changeBySync(store, sync);
    step.reset();

    Tasks expected = start;
    expected["00000000000000n1"].what = "Buy a long ladder\r\nfrom the shop in Müllerstraße";
    applyTo(expected, sync);
    QCOMPARE(localTasks(store.gridStore(), store.nonday()), expected);
    // In both rows exactly one new step appears, the user's list edit; the sync's changes add
    // none.
    QCOMPARE(store.undoStack()->count(), steps + 1);
    // Undo restores only n1's old text, while the sync's n2 change and the new s1 remain.
    store.undoStack()->undo();
    expected["00000000000000n1"].what = "Buy a ladder";
    QCOMPARE(localTasks(store.gridStore(), store.nonday()), expected);
}

// Each row is the event's lines: a standard property and an X-CORVANE- copy holding its value
// base64-encoded as UTF-8. The copy wins while the standard value still matches what it was
// written with. In "trimmed by a server" it still counts as matching, so the trailing space comes
// back. When the property was changed elsewhere, its own value is used, formatted as the app shows
// it: 16:00 becomes "4:00 PM".
void SyncRulesTest::exactCopiesStandOnlyForWhatTheyWereWrittenWith_data() {
    QTest::addColumn<QByteArray>("lines"); // of the event, beside its UID
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    const auto copy = [](const char *name, const QString &value) {
        return QByteArray(name) + ':' + value.toUtf8().toBase64() + "\r\n";
    };
    const QByteArray nine = "DTSTART:20261215T090000\r\n";
    QTest::newRow("text as written") << nine + "SUMMARY:Call the bank \r\n" +
                                            copy("X-CORVANE-TEXT", "Call the bank ")
                                     << "text"
                                     << "Call the bank ";
    QTest::newRow("text trimmed by a server")
        << nine + "SUMMARY:Call the bank\r\n" + copy("X-CORVANE-TEXT", "Call the bank ") << "text"
        << "Call the bank ";
    QTest::newRow("text renamed elsewhere")
        << nine + "SUMMARY:Call the bank at 10\r\n" + copy("X-CORVANE-TEXT", "Call the bank ") << "text"
        << "Call the bank at 10";
    QTest::newRow("time as written") << "DTSTART:20261215T140000\r\nSUMMARY:Call\r\n" +
                                            copy("X-CORVANE-TIME", "14:00")
                                     << "time"
                                     << "14:00";
    QTest::newRow("time moved elsewhere")
        << "DTSTART:20261215T160000\r\nSUMMARY:Call\r\n" + copy("X-CORVANE-TIME", "14:00") << "time"
        << "4:00 PM";
    // A word such as "Morning" survives while DTSTART is still a bare date. Once another client
    // gives the event a time, that time replaces it.
    QTest::newRow("no time, still a date")
        << "DTSTART;VALUE=DATE:20261215\r\nSUMMARY:Call\r\n" + copy("X-CORVANE-TIME", "Morning") << "time"
        << "Morning";
    QTest::newRow("no time, given one elsewhere")
        << "DTSTART:20261215T090000\r\nSUMMARY:Call\r\n" + copy("X-CORVANE-TIME", "Morning") << "time"
        << "9:00 AM";
    // In iCalendar a backslash-escaped comma stays inside one category, so "Home\, Garden" matches
    // the copy "Home, Garden".
    QTest::newRow("category as written")
        << nine + "SUMMARY:Call\r\nCATEGORIES:Home\\, Garden\r\n" + copy("X-CORVANE-CATEGORY", "Home, Garden")
        << "category"
        << "Home, Garden";
    QTest::newRow("category changed elsewhere")
        << nine + "SUMMARY:Call\r\nCATEGORIES:Finance\r\n" + copy("X-CORVANE-CATEGORY", "Home, Garden")
        << "category"
        << "Finance";
}

void SyncRulesTest::exactCopiesStandOnlyForWhatTheyWereWrittenWith() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    const QByteArray resource = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                                "UID:call@example.org\r\nDTSTAMP:20261201T080000Z\r\n" +
                                lines + "END:VEVENT\r\nEND:VCALENDAR\r\n";
    // The resource is read with an empty second argument.
    const RemoteResource read = readResource(resource, QString());
    QVERIFY(read.isPlain());
    const IcalTask &task = read.tasks.first();
    // Picks the task field named by the row's field column.
    QCOMPARE(field == "text" ? task.what : field == "time" ? task.time : task.category, expected);
}

// A server's resource nested a million deep crashed the reading of its UID (the library frees its tree by
// recursion), and a line of 20 MB took a minute: both are bounded before the library parses them.
void SyncRulesTest::hostileResourcesAreBounded() {
    // One event with one million nested X-A components inside it.
    const QByteArray event = "BEGIN:VEVENT\r\nUID:deep\r\nDTSTART:20261215T090000\r\nSUMMARY:Inside\r\n";
    const QByteArray deep = "BEGIN:VCALENDAR\r\n" + event + QByteArray("BEGIN:X-A\r\n").repeated(1'000'000) +
                            QByteArray("END:X-A\r\n").repeated(1'000'000) + "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const RemoteResource nested = readResource(deep, QStringLiteral("\"1\""));
    // Past the bound, neither the UID nor any task is read from the resource.
    QVERIFY(nested.uid.isEmpty());
    QVERIFY(nested.tasks.isEmpty());

    // The 20 MB SUMMARY line must be read within 10 seconds, and the event must still come back
    // with its UID and one task.
    QElapsedTimer clock;
    clock.start();
    const RemoteResource long_ =
        readResource("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:long\r\nDTSTART:20261215T090000\r\nSUMMARY:" +
                         QByteArray(20'000'000, 'a') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
                     QStringLiteral("\"2\""));
    QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(long_.uid, QStringLiteral("long"));
    QCOMPARE(long_.tasks.size(), 1);
    // The line is cut before parsing, and a server's text then at its length for tasks.
    QCOMPARE(long_.tasks[0].what, QString(serverMaxTextLength, u'a') + cutTextNote(1'000'000 - 8));
}

void SyncRulesTest::aSeriesIsWrittenBackWithItsLongLinesWhole() {
    // Another client's series with a file of 6 MB attached inline, its base64 on one line of 8 MB. Moving
    // one occurrence writes the series back: the line stays whole, in the series and in the exception made
    // of it, and is not read at the library's quadratic pace.
    const QByteArray file = QByteArray(6'000'000, '\x5a').toBase64();
    const QByteArray attachment = "ATTACH;FMTTYPE=application/pdf;ENCODING=BASE64;VALUE=BINARY:" + file;
    const QByteArray series =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
        "UID:long@example.org\r\nDTSTAMP:20261201T080000Z\r\nDTSTART:20261216T180000\r\n"
        "RRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Choir\r\n" +
        attachment + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // Moves the second occurrence, 23 December at 18:00, to 24 December at 7:00 PM.
    const SyncPlan::OccurrenceEdit moved{
        "0123456789abcdef",
        "/anna/c/long.ics",
        "\"e\"",
        "long@example.org",
        "20261223T180000",
        IcalTask{dayNumber(QDate(2026, 12, 24)), "7:00 PM", "", "Choir", false, false},
        1,
        {}};
    QElapsedTimer clock;
    clock.start();
    QByteArray written = withOccurrenceEdits(series, {moved}, QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(written.contains("RECURRENCE-ID:20261223T180000"));
    // Removes iCalendar line folding (CRLF followed by a space), so the count sees each logical
    // line whether or not the writer folded it.
    written.replace("\r\n ", "");
    // The full attachment line appears exactly twice: once in the series and once in the exception
    // copied from it.
    QCOMPARE(written.count(":" + file + "\r\n"), 2);
}

// Generates main(), which creates an application object and runs every slot of SyncRulesTest.
QTEST_MAIN(SyncRulesTest)
#include "tst_syncrules.moc"
