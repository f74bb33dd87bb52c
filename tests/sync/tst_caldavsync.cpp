// Corvane copies and another client on one calendar of a real CalDAV server (Radicale or Xandikos on
// 127.0.0.1).

#include "../interchange/berlinclock.h"
#include "calendarserver.h"
#include "cuttingproxy.h"
#include "syncpeers.h"

#include "sync/syncplan.h"
#include "sync/syncstate.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QTest>
#include <QUndoStack>

using namespace corvane;
using namespace corvane::test;

namespace {

// The one account name every peer, other client and password-guarded server in this file uses, so
// all of them reach the same calendar.
const QString user = QStringLiteral("anna");

// Turns a calendar date into the store's day number. The tests add to the result as to a count of
// days (`+ i`, `t.day += 3`), and the expected lines compare with it, so one day later is one
// more.
int day(int y, int m, int d) {
    return dayNumber(QDate(y, m, d));
}

// The content lines of a resource, unfolded, without the stamps a writer renews.
QStringList contentLines(const QByteArray &resource) {
    // Works on a copy because `resource` is const. Unfolding must come before the split: a folded
    // line is a CRLF followed by a space or tab, and splitting first would cut one property into
    // two lines that match nothing.
    QByteArray unfolded = resource;
    unfolded.replace("\r\n ", "").replace("\r\n\t", "");
    QStringList lines;
    // SkipEmptyParts drops the empty piece after the final CRLF. DTSTAMP and LAST-MODIFIED lines
    // are left out because each write renews them, so two readings of an unchanged resource would
    // otherwise differ.
    for (const QString &line : QString::fromUtf8(unfolded).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (!line.startsWith(QLatin1String("DTSTAMP")) && !line.startsWith(QLatin1String("LAST-MODIFIED")))
            lines << line;
    // The lines keep their order, which lets anotherClientsPropertiesStay check that untouched
    // lines also keep their place.
    return lines;
}

// Events and to-dos as other programs write them, with much Corvane does not show.
const QByteArray dinner =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
    "UID:dinner-7@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
    "LAST-MODIFIED:20261201T080000Z\r\nSEQUENCE:2\r\n"
    "DTSTART;TZID=Europe/Berlin:20261215T190000\r\n"
    "DTEND;TZID=Europe/Berlin:20261215T213000\r\n"
    "SUMMARY;LANGUAGE=fr:Dîner chez Zoë\r\n"
    "DESCRIPTION;LANGUAGE=fr:Apporter le vin\\, les fromages\\nCode d'entrée 4711\\n"
    "Étage 3\r\n"
    "LOCATION:Café Müller\\, Rue de l'Été 12\r\n"
    "ORGANIZER;CN=Zoë Martin:mailto:zoe@example.org\r\n"
    "ATTENDEE;CN=Anna;PARTSTAT=ACCEPTED;ROLE=REQ-PARTICIPANT:mailto:anna@example.org\r\n"
    "URL:https://example.org/dinner\r\nCATEGORIES:Privé\r\nX-OTHER-COLOR:#ff8800\r\n"
    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT2H\r\nEND:VALARM\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";
// An all-day event: DATE values with an exclusive end, so it covers one day. Its X- property has a
// quoted parameter holding a semicolon, which a writer must keep intact.
const QByteArray conference = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                              "UID:conference@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                              "DTSTART;VALUE=DATE:20261218\r\nDTEND;VALUE=DATE:20261219\r\n"
                              "SUMMARY:Konferenz Süd\r\nLOCATION:Halle 3\r\nTRANSP:TRANSPARENT\r\n"
                              "X-OTHER-NOTE;X-KIND=\"a;b\":keep me\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
// A to-do with no due date, so it arrives as a task without a day. Its STATUS and PERCENT-COMPLETE
// are the lines that the "to-do completed" row expects to be replaced.
const QByteArray ladder = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VTODO\r\n"
                          "UID:ladder@example.org\r\nDTSTAMP:20261201T080000Z\r\nSUMMARY:Leiter kaufen\r\n"
                          "DESCRIPTION:Drei Meter\\nAus Aluminium\r\nPRIORITY:2\r\nSTATUS:IN-PROCESS\r\n"
                          "PERCENT-COMPLETE:40\r\nURL:https://example.org/ladder\r\nX-OTHER-LIST:Haus\r\n"
                          "END:VTODO\r\nEND:VCALENDAR\r\n";

} // namespace

// QtTest runs each private slot as a test, once per row of its `_data` slot. It calls init before
// and cleanup after each run, so every run gets a server of its own.
class CalDavSyncTest : public QObject {
    Q_OBJECT
private slots:
    // Pins the clock once for the whole program. Every expected UTC stamp and every wall-clock
    // time below follows from it.
    void initTestCase();
    void cleanupTestCase() { setNow(QDateTime()); }
    // Starts a new calendar server before each test function and each data row.
    void init();
    // Drops the server and restores the en_US formats after each run, so a locale pinned by one
    // row does not change how the next run writes times.
    void cleanup();

    void serverStartsWithAndWithoutPasswords();
    void firstSyncMakesTheCalendarAndSendsEveryTask();
    // The `_data` slots fill rows that their namesakes read with QFETCH.
    void changesReachTheOtherCopies_data();
    void changesReachTheOtherCopies();
    void changesOfAnotherClientComeIn();
    void anotherClientsPropertiesStay_data();
    void anotherClientsPropertiesStay();
    void aResourceThatSaysTheSameIsNotWritten();
    void aSyncWithNothingToDoIsOneRequest();
    void aRewriteOfStampsAndOrderIsNoChange();
    void conflictsKeepBothVersions_data();
    void conflictsKeepBothVersions();
    void aConflictOverADayGivenToATaskWithoutOne();
    void changesWaitWhileTheServerIsDown();
    void aSendCutInTheMiddleLosesNothing();
    void plainHttpToAnotherMachineIsRefused();
    void oneOccurrenceOfASeriesChangesAlone();
    void aDayOfAnEventOverSeveralDaysChangesTheEvent_data();
    void aDayOfAnEventOverSeveralDaysChangesTheEvent();
    void twoDaysOfAnEventChangedApartKeepBoth();
    void aDayDeletedHereOfAnEventChangedThereComesBack();
    void theDaysOfAnEventAfterACutSend();
    void tasksThatCannotBeToldApartStayHere();
    void anOccurrenceBothCopiesChangedOutlivesItsSeriesTwice();
    void aSelfSignedCertificateOnlyWhenAccepted();
    void withoutTheChangeReportTheCtagIsAsked();
    void anUnreadableResourceIsNoDeletion_data();
    void anUnreadableResourceIsNoDeletion();
    void anotherProgramsEditWinsOverAStaleExactCopy_data();
    void anotherProgramsEditWinsOverAStaleExactCopy();
    void eventsMadeHereCarryTheirMoment();

private:
    // Held by pointer so that init can make a new server and cleanup can drop it between runs.
    std::unique_ptr<CalendarServer> m_server;
    // The calendar the first sync made.
    QUrl m_calendar;
    // Syncs the peers in the given order, so a later peer receives what an earlier one sent in the
    // same call.
    void syncAll(std::initializer_list<CorvanePeer *> peers);
    // The other client stores a new resource, then the copies sync.
    void putThenSync(OtherClient &other, const QString &name, const QByteArray &ics,
                     std::initializer_list<CorvanePeer *> peers);
};

// 9:00 on the pinned Berlin clock is 08:00 UTC in winter. That is why the completed to-do expects
// a COMPLETED stamp at 08:00 UTC, and why aRewriteOfStampsAndOrderIsNoChange finds a DTSTAMP at
// 08:00 UTC.
void CalDavSyncTest::initTestCase() {
    setUpBerlinClock(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
}

// QVERIFY2 ends the run with the server's own error text when the server does not start.
void CalDavSyncTest::init() {
    m_server = std::make_unique<CalendarServer>();
    QVERIFY2(m_server->start(), qPrintable(m_server->error()));
}

// Resetting first stops this run's server before the next init starts another. pinFormats undoes
// the de_DE pin of the locale row.
void CalDavSyncTest::cleanup() {
    m_server.reset();
    pinFormats("en_US");
}

// A failed QVERIFY2 here returns from syncAll only; QtTest still marks the run as failed, and the
// caller's later checks run on whatever state is left.
void CalDavSyncTest::syncAll(std::initializer_list<CorvanePeer *> peers) {
    for (CorvanePeer *peer : peers) {
        const SyncResult result = peer->sync();
        QVERIFY2(result.ok, qPrintable(result.error));
        // Each peer overwrites the address, which only works because all copies find the same
        // calendar (firstSyncMakesTheCalendarAndSendsEveryTask checks this). Tests build an
        // OtherClient only after a syncAll has set it.
        m_calendar = result.calendar;
    }
}

void CalDavSyncTest::putThenSync(OtherClient &other, const QString &name, const QByteArray &ics,
                                 std::initializer_list<CorvanePeer *> peers) {
    // Expects 201 Created, so `name` must be new on the calendar. Tests that overwrite an existing
    // resource check `status < 300` instead, since a replace answers with another 2xx code.
    QCOMPARE(other.put(name, ics).status, 201);
    syncAll(peers);
}

// Checks that a server asking for a password lets the right one through and refuses a wrong one,
// with nothing taken from it.
void CalDavSyncTest::serverStartsWithAndWithoutPasswords() {
    // Only one of the two server kinds checks passwords; with the other, a wrong password would
    // pass, so the test is skipped there.
    if (m_server->kind() != CalendarServer::Kind::Radicale)
        QSKIP("Passwords are Radicale's: Xandikos asks for none.");
    // A second server of its own, apart from `m_server`, started so that it asks for this user and
    // password.
    CalendarServer guarded(user, QStringLiteral("s3cret"));
    QVERIFY2(guarded.start(), qPrintable(guarded.error()));
    CorvanePeer right(guarded.url(), user, QStringLiteral("s3cret"));
    right.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank");
    const SyncResult ok = right.sync();
    QVERIFY2(ok.ok, qPrintable(ok.error));
    // One task added, so exactly one resource is sent.
    QCOMPARE(ok.sent, 1);

    // Same user, wrong password, and no tasks of its own: the only thing that could fill its store
    // is the server.
    CorvanePeer wrong(guarded.url(), user, QStringLiteral("guess"));
    const SyncResult refused = wrong.sync();
    QVERIFY(!refused.ok);
    // The exact text the user would see for a refused login.
    QCOMPARE(refused.error, QStringLiteral("The server refused the user name or password."));
    // A refused sync must not have brought anything in.
    QVERIFY(wrong.tasks().isEmpty());
}

// Checks that a copy's first sync creates the calendar, that every task becomes one resource named
// by its identity, and that a second copy receives them all with the same identities.
void CalDavSyncTest::firstSyncMakesTheCalendarAndSendsEveryTask() {
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    // The text holds a CRLF and the task has an alarm, so the round trip covers multi-line text
    // and the alarm flag.
    const QString call = a.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank\r\nabout the loan", true);
    a.add(day(2026, 12, 24), "6:30 PM", "Home", "Dîner chez Zoë");
    const QString list = a.addNonday("Home", "Buy a ladder");
    const SyncResult first = a.sync();
    QVERIFY2(first.ok, qPrintable(first.error));
    // Three: two dated tasks and one task without a day.
    QCOMPARE(first.sent, 3);
    QCOMPARE(first.waiting, 0);
    // The calendar was created under the collection name the engine uses, which the second copy
    // must then find by itself.
    QVERIFY(first.calendar.path().endsWith("/corvane/"));

    // One resource per task, named and identified by the task's identity: events and a to-do.
    OtherClient other(first.calendar, user);
    QCOMPARE(other.names().size(), 3);
    // A resource is found at the task's identity plus ".ics", and its UID is that same identity.
    const QByteArray event = other.get(call + ".ics").body;
    QVERIFY(event.contains("BEGIN:VEVENT"));
    QVERIFY(event.contains("UID:" + call.toUtf8()));
    // A task without a day is written as a VTODO rather than a VEVENT.
    QVERIFY(other.get(list + ".ics").body.contains("BEGIN:VTODO"));
    // Both views are sorted lines, so the order in which the server lists resources does not
    // matter.
    QCOMPARE(other.view(), a.view());

    // The second copy finds the same calendar and gets the same tasks with the same identities.
    const SyncResult second = b.sync();
    QVERIFY2(second.ok, qPrintable(second.error));
    QCOMPARE(second.calendar, first.calendar);
    // Everything the first copy sent comes in on the second copy's first sync.
    QCOMPARE(second.received, 3);
    QCOMPARE(b.view(), a.view());
    // Three identities, two of them checked by name: the second copy keeps the identities the
    // first one gave, rather than making new ones.
    QCOMPARE(b.tasks().keys().size(), 3);
    QVERIFY(b.tasks().contains(call));
    QVERIFY(b.tasks().contains(list));
}

// Each row names one kind of change, made first on one copy and then on the other.
void CalDavSyncTest::changesReachTheOtherCopies_data() {
    QTest::addColumn<QString>("change");
    for (const char *change : {"edit", "move", "complete", "delete", "edit list task", "delete list task",
                               "alarm off", "to another time"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// For each row, the change must reach the other copy and the server, in both directions.
void CalDavSyncTest::changesReachTheOtherCopies() {
    QFETCH(QString, change);
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    const QString dated = a.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank", true);
    const QString listed = a.addNonday("Home", "Buy a ladder");
    syncAll({&a, &b});
    QCOMPARE(b.view(), a.view());

    // Made on one copy, the change reaches the other, and back the other way.
    for (CorvanePeer *from : {&a, &b}) {
        // The toggling edits (done, alarm, time) undo themselves on the second pass, so that pass
        // is again a real change. After a delete has come in, the second pass finds the task gone
        // and changes nothing, and the views must still agree.
        if (change == "edit")
            from->change(dated, [](IcalTask &t) { t.what += " — then the notary"; });
        else if (change == "move")
            from->change(dated, [](IcalTask &t) { t.day += 3; });
        else if (change == "complete")
            from->change(dated, [](IcalTask &t) { t.done = !t.done; });
        else if (change == "alarm off")
            from->change(dated, [](IcalTask &t) { t.alarm = !t.alarm; });
        else if (change == "to another time")
            from->change(dated, [](IcalTask &t) { t.time = t.time == "9:00 AM" ? "4:15 PM" : "9:00 AM"; });
        else if (change == "edit list task")
            from->change(listed, [](IcalTask &t) { t.what += "!"; });
        else if (change == "delete")
            from->tasks().contains(dated) ? from->remove(dated) : void();
        else if (change == "delete list task")
            from->tasks().contains(listed) ? from->remove(listed) : void();
        // The copy that did not make the change.
        CorvanePeer *to = from == &a ? &b : &a;
        // The changing copy syncs first so that its change is on the server when the other copy
        // syncs.
        syncAll({from, to});
        QCOMPARE(to->view(), from->view());
        // A fresh plain client reads the server directly, so the check does not rest on either
        // copy's state.
        QCOMPARE(OtherClient(m_calendar, user).view(), from->view());
    }
}

// Checks that another client's new, changed and deleted resources come into a copy, and that the
// copy's own edit goes back into that client's resource.
void CalDavSyncTest::changesOfAnotherClientComeIn() {
    CorvanePeer a(m_server->url(), user);
    // An empty copy syncs only to create the calendar and set `m_calendar`.
    syncAll({&a});
    OtherClient other(m_calendar, user);
    // A floating DTSTART, with neither TZID nor Z, is read as 10:00 on the local clock, which the
    // next check expects.
    const QByteArray made = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                            "UID:meeting-42@example.org\r\nDTSTAMP:20261213T080000Z\r\n"
                            "DTSTART:20261215T100000\r\nSUMMARY:Team meeting\r\nCATEGORIES:Work\r\n"
                            "END:VEVENT\r\nEND:VCALENDAR\r\n";
    putThenSync(other, "meeting.ics", made, {&a});
    QCOMPARE(a.view(), QStringList{taskLine({day(2026, 12, 15), "10:00 AM", "Work", "Team meeting"})});

    // The same UID under the same name, with only the title changed.
    QByteArray changed = made;
    changed.replace("Team meeting", "Team meeting (room 4)");
    QVERIFY(other.put("meeting.ics", changed).status < 300);
    syncAll({&a});
    QCOMPARE(a.view(),
             QStringList{taskLine({day(2026, 12, 15), "10:00 AM", "Work", "Team meeting (room 4)"})});

    // Changed in Corvane, it goes back to the other client's resource.
    a.change(a.tasks().keys().first(), [](IcalTask &t) { t.done = true; });
    syncAll({&a});
    // Still one resource under the other client's name: the edit rewrote it and did not add a
    // resource named by the task's identity.
    QCOMPARE(other.names(), QStringList{"meeting.ics"});
    QCOMPARE(other.view(), a.view());

    QVERIFY(other.remove("meeting.ics").status < 300);
    syncAll({&a});
    // Deleting the resource on the server deletes the task here.
    QVERIFY(a.tasks().isEmpty());
}

// Each row gives a resource another program wrote, the edit made on this side, and the exact lines
// the edit may change.
void CalDavSyncTest::anotherClientsPropertiesStay_data() {
    QTest::addColumn<QByteArray>("resource");
    QTest::addColumn<QString>("change");
    // The lines the change takes away and the lines it adds; every other line stays, in its place.
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("a line of the text") << dinner << "text"
                                        << QStringList{"DESCRIPTION;LANGUAGE=fr:Apporter le vin\\, les "
                                                       "fromages\\nCode d'entrée 4711\\nÉtage 3"}
                                        << QStringList{"DESCRIPTION;LANGUAGE=fr:Apporter le vin\\, les "
                                                       "fromages\\nCode d'entrée 4711\\nÉtage 4"};
    QTest::newRow("the title") << dinner << "title" << QStringList{"SUMMARY;LANGUAGE=fr:Dîner chez Zoë"}
                               << QStringList{"SUMMARY;LANGUAGE=fr:Dîner chez Zoë et Hugo"};
    // Moving two days shifts both start and end by two days and keeps the times.
    QTest::newRow("another day") << dinner << "move"
                                 << QStringList{"DTSTART;TZID=Europe/Berlin:20261215T190000",
                                                "DTEND;TZID=Europe/Berlin:20261215T213000"}
                                 << QStringList{"DTSTART;TZID=Europe/Berlin:20261217T190000",
                                                "DTEND;TZID=Europe/Berlin:20261217T213000"};
    // The new start is 20:15. The end moves by the same 1:15 to 22:45, which keeps the length of
    // 2:30.
    QTest::newRow("another time") << dinner << "time"
                                  << QStringList{"DTSTART;TZID=Europe/Berlin:20261215T190000",
                                                 "DTEND;TZID=Europe/Berlin:20261215T213000"}
                                  << QStringList{"DTSTART;TZID=Europe/Berlin:20261215T201500",
                                                 "DTEND;TZID=Europe/Berlin:20261215T224500"};
    // An event has no standard property for done, so completing it only adds a line and removes
    // none.
    QTest::newRow("completed") << dinner << "complete" << QStringList{} << QStringList{"X-CORVANE-DONE:Yes"};
    QTest::newRow("another category")
        << dinner << "category" << QStringList{"CATEGORIES:Privé"} << QStringList{"CATEGORIES:Famille"};
    // Switching the alarm off drops the whole VALARM block, all four of its lines.
    QTest::newRow("alarm off") << dinner << "alarm"
                               << QStringList{"BEGIN:VALARM", "ACTION:AUDIO", "TRIGGER:-PT2H", "END:VALARM"}
                               << QStringList{};
    // Both DATE values move, so the exclusive end stays one day after the start.
    QTest::newRow("all-day event on another day")
        << conference << "move" << QStringList{"DTSTART;VALUE=DATE:20261218", "DTEND;VALUE=DATE:20261219"}
        << QStringList{"DTSTART;VALUE=DATE:20261220", "DTEND;VALUE=DATE:20261221"};
    // For a to-do, done replaces the status and percent lines and adds a COMPLETED stamp at the
    // pinned moment.
    QTest::newRow("to-do completed") << ladder << "complete"
                                     << QStringList{"STATUS:IN-PROCESS", "PERCENT-COMPLETE:40"}
                                     << QStringList{"STATUS:COMPLETED", "PERCENT-COMPLETE:100",
                                                    "COMPLETED:20261213T080000Z"};
}

// Checks that an edit made here rewrites only the lines it is about and leaves every other line of
// another program's resource where it was.
void CalDavSyncTest::anotherClientsPropertiesStay() {
    QFETCH(QByteArray, resource);
    QFETCH(QString, change);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, added);
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    // Only `a` syncs first, to create the calendar; `b` then receives the resource along with `a`.
    syncAll({&a});
    OtherClient other(m_calendar, user);
    putThenSync(other, "theirs.ics", resource, {&a, &b});
    QCOMPARE(a.tasks().size(), 1);
    // The snapshot is taken after the copies have synced, so it is the resource as the server
    // stores it before the edit.
    const QByteArray before = other.get("theirs.ics").body;

    // The task's text carries both the title and the description lines, which is why replacing a
    // word of the description changes only the DESCRIPTION line.
    a.change(a.tasks().keys().first(), [&change](IcalTask &t) {
        if (change == "text")
            t.what.replace("Étage 3", "Étage 4");
        else if (change == "title")
            t.what.replace("Dîner chez Zoë", "Dîner chez Zoë et Hugo");
        else if (change == "move")
            t.day += 2;
        else if (change == "time")
            t.time = "8:15 PM";
        else if (change == "complete")
            t.done = true;
        else if (change == "category")
            t.category = "Famille";
        else if (change == "alarm")
            t.alarm = false;
    });
    const SyncResult sent = a.sync();
    QVERIFY2(sent.ok, qPrintable(sent.error));
    // Only the one edited resource goes out.
    QCOMPARE(sent.sent, 1);

    // The other client finds its resource as it wrote it, but for the lines the change is about.
    QCOMPARE(other.names(), QStringList{"theirs.ics"});
    // Each removed line must be in the before list (removeOne fails otherwise) and each added line
    // in the after list. Whatever remains of the two lists must then be equal in content and
    // order.
    const QStringList after = contentLines(other.get("theirs.ics").body);
    QStringList kept = contentLines(before);
    for (const QString &line : removed)
        QVERIFY2(kept.removeOne(line), qPrintable(line));
    QStringList rest = after;
    for (const QString &line : added)
        QVERIFY2(rest.removeOne(line), qPrintable(after.join('\n')));
    QCOMPARE(rest, kept);

    // It reads as the task does here, and the second copy gets the change; nothing goes back and forth.
    QCOMPARE(other.view(), a.view());
    syncAll({&b});
    QCOMPARE(b.view(), a.view());
    // Neither copy receives its own write back or sends it again.
    for (CorvanePeer *peer : {&a, &b}) {
        const SyncResult quiet = peer->sync();
        QCOMPARE(quiet.sent, 0);
        QCOMPARE(quiet.received, 0);
        QCOMPARE(quiet.waiting, 0);
    }
}

// Checks that a task which only looks changed, because the stored agreement was lost, is not
// written when it says exactly what the server holds.
void CalDavSyncTest::aResourceThatSaysTheSameIsNotWritten() {
    CorvanePeer a(m_server->url(), user);
    syncAll({&a});
    OtherClient other(m_calendar, user);
    putThenSync(other, "theirs.ics", dinner, {&a});
    // The etag before the sync; an unchanged etag afterwards shows that no write happened.
    const QString etag = other.get("theirs.ics").etag;
    // What was agreed on is lost (an older state file, say): the task looks changed here, but it says what
    // the server holds.
    SyncState state;
    QString error;
    QVERIFY(state.load(a.stateFile(), &error));
    QCOMPARE(state.items.size(), 1);
    state.items.begin()->hash = "0";
    QVERIFY(state.save(a.stateFile(), &error));

    // Nothing sent and nothing left waiting, although the task looked changed.
    const SyncResult result = a.sync();
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.sent, 0);
    QCOMPARE(result.waiting, 0);
    QCOMPARE(other.get("theirs.ics").etag, etag);
    // That sync also repaired the agreement: the next one needs a single request.
    const SyncResult quiet = a.sync();
    QCOMPARE(quiet.requests, 1);
    QCOMPARE(quiet.sent, 0);
}

// Checks how many requests a sync takes when it has nothing to do, and when ten tasks have
// changed.
void CalDavSyncTest::aSyncWithNothingToDoIsOneRequest() {
    CorvanePeer a(m_server->url(), user);
    // Twenty tasks on twenty consecutive days, so twenty resources.
    for (int i = 0; i < 20; ++i)
        a.add(day(2026, 12, 14) + i, "9:00 AM", "Work", QStringLiteral("Task %1").arg(i));
    syncAll({&a});
    // A third sync is the first idle one, because the server's change report lists this copy's own
    // writes once more.
    syncAll({&a}); // the server reports this copy's own writes once
    // The bytes and the modification time are both kept, so the test can tell that the idle sync
    // did not rewrite the file, even with the same content.
    const QByteArray state = readFile(a.stateFile());
    const QDateTime written = QFileInfo(a.stateFile()).lastModified();
    // The one request asks the server whether anything changed.
    const SyncResult idle = a.sync();
    QVERIFY(idle.ok);
    QCOMPARE(idle.requests, 1);
    QCOMPARE(idle.received, 0);
    QCOMPARE(idle.sent, 0);
    // Nothing to remember either: the state file is left as it was.
    QCOMPARE(readFile(a.stateFile()), state);
    QCOMPARE(QFileInfo(a.stateFile()).lastModified(), written);

    // Changes of ten of them: the resources they go into are read with one request, then written.
    int changed = 0;
    // Hash order makes these any ten of the tasks; which ten does not matter.
    for (const QString &id : a.tasks().keys().mid(0, 10)) {
        a.change(id, [](IcalTask &t) { t.what += " (moved)"; });
        ++changed;
    }
    const SyncResult sending = a.sync();
    QVERIFY2(sending.ok, qPrintable(sending.error));
    QCOMPARE(sending.sent, changed);
    // 1 + 1 + 10 = 12: one request for the change list, one that reads all ten resources together,
    // and one write per changed task.
    QCOMPARE(sending.requests, 1 + 1 + changed);
    // The resources written are read once more, with one request: another client may have put back what
    // they held when the change list was read, which that list would not show.
    QCOMPARE(a.sync().requests, 2);
    // After that re-read, the copy is back to one request per sync.
    QCOMPARE(a.sync().requests, 1);
}

// Checks that another program rewriting a task with new stamps, a sequence number and a moved line
// does not count as a change on any copy.
void CalDavSyncTest::aRewriteOfStampsAndOrderIsNoChange() {
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    const QString id = a.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank", true);
    syncAll({&a, &b});
    OtherClient other(m_calendar, user);
    // Another program writes the same task again: new stamps, a sequence, properties in another order.
    QByteArray again = other.get(id + ".ics").body;
    // The search works only because the engine stamped the pinned moment; the check on SEQUENCE:7
    // confirms that the replace found it.
    again.replace("DTSTAMP:20261213T080000Z", "DTSTAMP:20270101T120000Z\r\nLAST-MODIFIED:20270101T120000Z\r\n"
                                              "SEQUENCE:7");
    // The SUMMARY line's length includes its CRLF. For a line starting at 200 whose CRLF starts at
    // 225, the length is 225 + 2 - 200 = 27. It is cut out and put back just before END:VEVENT.
    const qsizetype summary = again.indexOf("SUMMARY:");
    const QByteArray summaryLine = again.mid(summary, again.indexOf("\r\n", summary) + 2 - summary);
    again.remove(summary, summaryLine.size());
    again.replace("END:VEVENT", summaryLine + "END:VEVENT");
    QVERIFY(again.contains("SEQUENCE:7"));
    QVERIFY(other.put(id + ".ics", again).status < 300);

    // Neither the copy that wrote the task nor the other copy takes the rewrite in.
    for (CorvanePeer *peer : {&a, &b}) {
        const SyncResult result = peer->sync();
        QVERIFY(result.ok);
        QCOMPARE(result.received, 0);
        QCOMPARE(result.sent, 0);
    }
    // Only the add is on the undo stack; a received change would have pushed a "Sync" step.
    QCOMPARE(a.store.undoStack()->count(), 1); // the add; no "Sync" step
}

void CalDavSyncTest::conflictsKeepBothVersions_data() {
    QTest::addColumn<QString>("here");
    QTest::addColumn<QString>("there");
    QTest::addColumn<QStringList>("expected");
    const QString base = QStringLiteral("Call the bank");
    // B reaches the server first. An edit on both sides keeps A's version and adds B's as a copy
    // marked "Conflict: ". The same edit on both sides leaves one task. An edit wins over a
    // delete, whichever side made it. A delete on both sides leaves nothing.
    QTest::newRow("changed on both sides")
        << "edit"
        << "edit" << QStringList{"Call the bank — A", "Conflict: Call the bank — B"};
    QTest::newRow("changed the same way on both") << "same"
                                                  << "same" << QStringList{"Call the bank (same)"};
    QTest::newRow("deleted here, changed there") << "delete"
                                                 << "edit" << QStringList{"Call the bank — B"};
    QTest::newRow("changed here, deleted there") << "edit"
                                                 << "delete" << QStringList{"Call the bank — A"};
    QTest::newRow("deleted on both sides") << "delete"
                                           << "delete" << QStringList{};
}

// Runs each row's pair of actions on two copies and compares the texts the copies end up with.
void CalDavSyncTest::conflictsKeepBothVersions() {
    QFETCH(QString, here);
    QFETCH(QString, there);
    QFETCH(QStringList, expected);
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    const QString id = a.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank");
    syncAll({&a, &b});
    // `mark` tells the two edits apart; "same" makes both sides produce identical text.
    const auto act = [&id](CorvanePeer &peer, const QString &what, const QString &mark) {
        if (what == "delete")
            peer.remove(id);
        else if (what == "same")
            peer.change(id, [](IcalTask &t) { t.what += " (same)"; });
        else
            peer.change(id, [&mark](IcalTask &t) { t.what += " — " + mark; });
    };
    // B's change reaches the server first; A finds it when it syncs with its own.
    act(b, there, "B");
    // B syncs alone, so the server holds B's version before A changes anything.
    syncAll({&b});
    // A changes the task after B has synced and before A syncs, so both sides have changed it.
    act(a, here, "A");
    const SyncResult met = a.sync();
    QVERIFY2(met.ok, qPrintable(met.error));
    // Only the edit-and-edit row reports a conflict; the other rows are resolved without one.
    QCOMPARE(met.conflicts.size(), here == "edit" && there == "edit" ? 1 : 0);
    // B syncs before A so that B takes in what A's sync put on the server, and A then sees
    // whatever B's sync produced.
    syncAll({&b, &a});

    QStringList texts;
    for (const IcalTask &t : a.tasks())
        texts << t.what;
    // Sorted because the hash returns tasks in no set order.
    texts.sort();
    QCOMPARE(texts, expected);
    QCOMPARE(b.view(), a.view());
    QCOMPARE(OtherClient(m_calendar, user).view(), a.view());
    // Said once: the syncs after it find nothing more.
    const SyncResult after = a.sync();
    QVERIFY(after.conflicts.isEmpty());
    QCOMPARE(after.received, 0);
    // The conflict copy is on the same day as the task.
    for (const IcalTask &t : a.tasks())
        QCOMPARE(t.day, day(2026, 12, 14));
}

// Checks a conflict in which the other program gives a to-do a day while this side edits its text.
void CalDavSyncTest::aConflictOverADayGivenToATaskWithoutOne() {
    CorvanePeer a(m_server->url(), user);
    const QString id = a.addNonday("Home", "Buy a ladder");
    syncAll({&a});
    // Another program gives the to-do a day while its text changes here.
    OtherClient other(m_calendar, user);
    // A DUE date added just before END:VTODO turns the to-do into a task with a day on the
    // server's side.
    QByteArray dated = other.get(id + ".ics").body;
    dated.replace("END:VTODO", "DUE;VALUE=DATE:20261220\r\nEND:VTODO");
    QVERIFY(other.put(id + ".ics", dated).status < 300);
    // Edited here before syncing, so both sides have changed the task.
    a.change(id, [](IcalTask &t) { t.what = "Buy a ladder, three metres"; });

    // This side's version stays a to-do without a day; the other comes back beside it.
    const SyncResult met = a.sync();
    QVERIFY2(met.ok, qPrintable(met.error));
    // One conflict, and nothing left waiting for a later sync.
    QCOMPARE(met.conflicts.size(), 1);
    QCOMPARE(met.waiting, 0);
    // Two tasks: this side's version, and the server's version beside it.
    QCOMPARE(a.tasks().size(), 2);
    // The identity stays with this side's version, which keeps its new text and stays without a
    // day.
    QCOMPARE(a.tasks().value(id).what, QStringLiteral("Buy a ladder, three metres"));
    QVERIFY(!a.tasks().value(id).isDated());
    QCOMPARE(other.view(), a.view());
    // Having settled the conflict, the copy has nothing more to send.
    QCOMPARE(a.sync().sent, 0);
}

// Checks that changes made while the server is down stay here and go out once it is back.
void CalDavSyncTest::changesWaitWhileTheServerIsDown() {
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    const QString id = a.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank");
    syncAll({&a, &b});

    // The server stops after both copies agree, so only the changes that follow are pending.
    m_server->stop();
    a.change(id, [](IcalTask &t) { t.what = "Call the bank at 10"; });
    a.add(day(2026, 12, 15), "8:00 AM", "Home", "Pick up the parcel");
    a.addNonday("Home", "Buy a ladder");
    // The changes: an edit, a new task with a day, and a new task without a day.
    const SyncResult offline = a.sync();
    QVERIFY(!offline.ok);
    // The message starts with the host the account points at.
    QVERIFY2(offline.error.startsWith("The server 127.0.0.1 does not answer"), qPrintable(offline.error));
    // Three waiting, one per change.
    QCOMPARE(offline.waiting, 3);
    // Nothing is lost here: the original task and the two new ones.
    QCOMPARE(a.tasks().size(), 3);

    // The server restarts with the calendar it had, so `b` can compare with it.
    QVERIFY(m_server->start());
    syncAll({&a, &b});
    // Everything that waited has gone out.
    QCOMPARE(a.sync().waiting, 0);
    QCOMPARE(b.view(), a.view());
    QCOMPARE(OtherClient(m_calendar, user).view(), a.view());
}

// Checks that a connection cut partway through a send of many resources leaves no task lost or
// doubled.
void CalDavSyncTest::aSendCutInTheMiddleLosesNothing() {
    // Copy A reaches the server through a connection that breaks after the twentieth resource it sends.
    CuttingProxy proxy(m_server->port());
    QVERIFY(proxy.listen());
    // `a` goes through the proxy, `b` straight to the server.
    CorvanePeer a(proxy.url(), user), b(m_server->url(), user);
    a.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank");
    syncAll({&a});
    // `m_calendar` points at the proxy because `a` made the calendar through it. Its path is
    // resolved against the server's own address, so the other client is unaffected by the cut.
    OtherClient other(m_server->url().resolved(QUrl(m_calendar.path())), user);
    // Sixty new tasks spread over five days, each named by its number.
    const int many = 60;
    for (int i = 0; i < many; ++i)
        a.add(day(2026, 12, 16) + i % 5, "9:00 AM", "Work", QStringLiteral("Aufgabe %1 für Zoë").arg(i));
    // The connection breaks after twenty writes.
    proxy.cutAfterPuts(20);
    const SyncResult broken = a.sync();
    QVERIFY(proxy.hasCut());
    QVERIFY(!broken.ok);

    // Some resources went, some did not; some of those that went may not have been answered. Those that
    // did not go wait, and nothing is lost here. (The server may still be storing the last one that
    // reached it: it is counted once the calendar stands still.)
    int arrived = -1;
    for (int now = int(other.names().size()) - 1; now != arrived; now = int(other.names().size()) - 1) {
        arrived = now;
        QTest::qWait(500);
    }
    // Between 1 and 20 arrived, because the cut comes after twenty writes.
    QVERIFY2(arrived > 0 && arrived <= 20, qPrintable(QString::number(arrived)));
    // At least the ones that never arrived wait, for example 40 when 20 arrived. Arrived but
    // unanswered writes may be counted as waiting too, hence `>=`.
    QVERIFY(broken.waiting >= many - arrived);
    // All 61 tasks are still here, the first one included.
    QCOMPARE(a.tasks().size(), many + 1);

    // The next sync sends the rest, and takes the ones that went unanswered as they are: each task once.
    proxy.mend();
    // The mended sync sends the rest.
    const SyncResult mended = a.sync();
    QVERIFY2(mended.ok, qPrintable(mended.error));
    QCOMPARE(mended.waiting, 0);
    // Resources that arrived without an answer are matched to the tasks that sent them and not
    // received as new tasks.
    QCOMPARE(mended.received, 0);
    // 61 resources: each task exactly once.
    QCOMPARE(other.names().size(), many + 1);
    QCOMPARE(other.view(), a.view());
    syncAll({&b});
    QCOMPARE(b.view(), a.view());
}

// Checks that plain http to a host other than this computer is refused before any request is made.
void CalDavSyncTest::plainHttpToAnotherMachineIsRefused() {
    CorvanePeer a(QUrl("http://calendar.example.org/dav/"), user);
    a.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank");
    const SyncResult result = a.sync();
    QVERIFY(!result.ok);
    QCOMPARE(result.error,
             QStringLiteral("Plain http is used only with this computer (localhost); the password "
                            "and the tasks would travel readable. Use an https address for "
                            "calendar.example.org."));
    // No request went out, so nothing was sent in the clear.
    QCOMPARE(result.requests, 0);
    // The task waits for a sync that is allowed to run.
    QCOMPARE(result.waiting, 1);
}

// Checks that changing or dropping single occurrences of a repeating event keeps it one resource,
// with an exception and an EXDATE.
void CalDavSyncTest::oneOccurrenceOfASeriesChangesAlone() {
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    syncAll({&a});
    OtherClient other(m_calendar, user);
    // A weekly series of five one-hour evenings at 18:30 on the Berlin clock.
    const QByteArray series = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                              "UID:yoga@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                              "DTSTART;TZID=Europe/Berlin:20261216T183000\r\nDURATION:PT1H\r\n"
                              "RRULE:FREQ=WEEKLY;COUNT=5\r\nSUMMARY:Yoga\r\nLOCATION:Studio 2\r\n"
                              "END:VEVENT\r\nEND:VCALENDAR\r\n";
    putThenSync(other, "yoga.ics", series, {&a, &b});
    // Each of the five occurrences becomes a task.
    QCOMPARE(a.tasks().size(), 5);
    QCOMPARE(other.view(), a.view());

    // The third Wednesday moves to Thursday at seven; the fourth is dropped.
    const QString third = a.idOn(day(2026, 12, 30)), fourth = a.idOn(day(2027, 1, 6));
    QVERIFY(!third.isEmpty() && !fourth.isEmpty());
    // The third moves one day later and to 7:00 PM.
    a.change(third, [](IcalTask &t) {
        t.day += 1;
        t.time = "7:00 PM";
    });
    a.remove(fourth);
    const SyncResult sent = a.sync();
    QVERIFY2(sent.ok, qPrintable(sent.error));
    // Two, one per changed task, although both changes go into the same resource.
    QCOMPARE(sent.sent, 2);

    // The series is still one resource: the moved occurrence an exception, the dropped one an EXDATE, and
    // everything else as the other client wrote it.
    QCOMPARE(other.names(), QStringList{"yoga.ics"});
    const QByteArray now = other.get("yoga.ics").body;
    // The rule stays as it was. RECURRENCE-ID names the moved occurrence by its original start;
    // EXDATE names the dropped one.
    QVERIFY(now.contains("RRULE:FREQ=WEEKLY;COUNT=5"));
    QVERIFY(now.contains("RECURRENCE-ID;TZID=Europe/Berlin:20261230T183000"));
    QVERIFY(now.contains("EXDATE;TZID=Europe/Berlin:20270106T183000"));
    // The moved one is the series at that time, the place included.
    QCOMPARE(now.count("LOCATION:Studio 2"), 2);
    // Four remain. The empty category comes from the event having no CATEGORIES line.
    const QStringList expected{taskLine({day(2026, 12, 16), "6:30 PM", "", "Yoga"}),
                               taskLine({day(2026, 12, 23), "6:30 PM", "", "Yoga"}),
                               taskLine({day(2026, 12, 31), "7:00 PM", "", "Yoga"}),
                               taskLine({day(2027, 1, 13), "6:30 PM", "", "Yoga"})};
    QCOMPARE(other.view(), expected);
    QCOMPARE(a.view(), expected);
    syncAll({&b});
    QCOMPARE(b.view(), expected);
    // Both copies agree; nothing goes back and forth.
    for (CorvanePeer *peer : {&a, &b, &a}) {
        const SyncResult quiet = peer->sync();
        QCOMPARE(quiet.sent, 0);
        QCOMPARE(quiet.received, 0);
    }
}

// Rows give an event covering several days, the number of tasks it makes, and whether the state is
// first rewritten to know days by their position.
void CalDavSyncTest::aDayOfAnEventOverSeveralDaysChangesTheEvent_data() {
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<int>("days");
    // When true, each stored occurrence key is replaced by '#' and its index before the edit.
    QTest::addColumn<bool>("fromPlaces"); // the state as kept before days had keys of their own
    // An all-day event covering two days (the end date is exclusive), repeated weekly three times:
    // six tasks.
    const QByteArray weekends = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                                "UID:weekend@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                                "DTSTART;VALUE=DATE:20261219\r\nDTEND;VALUE=DATE:20261221\r\n"
                                "RRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Hütte\r\nLOCATION:Alm\r\n"
                                "END:VEVENT\r\nEND:VCALENDAR\r\n";
    // A single event from 08:00 on one day to 18:00 the next: two tasks.
    const QByteArray trip = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                            "UID:trip@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                            "DTSTART;TZID=Europe/Berlin:20261219T080000\r\n"
                            "DTEND;TZID=Europe/Berlin:20261220T180000\r\n"
                            "SUMMARY:Hütte\r\nLOCATION:Alm\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    QTest::newRow("weekly weekends") << weekends << 6 << false;
    QTest::newRow("weekly weekends, state kept by places") << weekends << 6 << true;
    QTest::newRow("one trip") << trip << 2 << false;
    QTest::newRow("one trip, state kept by places") << trip << 2 << true;
}

// Checks that changing or deleting one day of an event that covers several days acts on the whole
// event, with the state in either form.
void CalDavSyncTest::aDayOfAnEventOverSeveralDaysChangesTheEvent() {
    QFETCH(QByteArray, event);
    QFETCH(int, days);
    QFETCH(bool, fromPlaces);
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    syncAll({&a});
    OtherClient other(m_calendar, user);
    putThenSync(other, "weekend.ics", event, {&a, &b});
    QCOMPARE(a.tasks().size(), days);
    // The rewrite looks up each item's key in the occurrence list that readResource gives. For
    // example, the third key becomes "#2". Every key must be found first.
    if (fromPlaces) {
        // Each day known by its place among the tasks the resource gives.
        SyncState state;
        QString error;
        QVERIFY2(state.load(a.stateFile(), &error), qPrintable(error));
        const QStringList keys = readResource(other.get("weekend.ics").body, QString()).occurrences;
        for (SyncItem &item : state.items) {
            QVERIFY(keys.contains(item.occurrence));
            item.occurrence = QLatin1Char('#') + QString::number(keys.indexOf(item.occurrence));
        }
        QVERIFY2(state.save(a.stateFile(), &error), qPrintable(error));
        // The peer gets a new engine on the rewritten state file, and the quiet sync after it
        // shows that the position form is understood with no traffic.
        a.engine = std::make_unique<SyncEngine>(a.store, a.account, QString(), a.stateFile());
        const SyncResult quiet = a.sync();
        QCOMPARE(quiet.sent, 0);
        QCOMPARE(quiet.received, 0);
    }
    const auto idOn = [&a](const QDate &date) { return a.idOn(dayNumber(date)); };

    // The Sunday of the first weekend gets a note and moves three days on: the event, both days, goes with
    // it.
    a.change(idOn(QDate(2026, 12, 20)), [](IcalTask &t) {
        t.what = "Hütte (2/2)\r\nHolz hacken\r\n";
        t.category = "Familie";
        t.day += 3;
    });
    const SyncResult changed = a.sync();
    QVERIFY2(changed.ok, qPrintable(changed.error));
    // One task was edited, so one is sent.
    QCOMPARE(changed.sent, 1);
    QCOMPARE(changed.waiting, 0);
    QCOMPARE(other.names(), QStringList{"weekend.ics"});
    const QByteArray written = other.get("weekend.ics").body;
    QVERIFY(written.contains("LOCATION:Alm"));
    QCOMPARE(a.view(), other.view());
    // The whole event moved three days: its first day carries the same note and category, with
    // "(1/2)" in place of "(2/2)".
    QCOMPARE(a.tasks().value(idOn(QDate(2026, 12, 22))).what, "Hütte (1/2)\r\nHolz hacken\r\n");
    QCOMPARE(a.tasks().value(idOn(QDate(2026, 12, 22))).category, "Familie");
    QCOMPARE(a.tasks().value(idOn(QDate(2026, 12, 23))).what, "Hütte (2/2)\r\nHolz hacken\r\n");
    // Nothing is left on the event's old first day.
    QVERIFY(idOn(QDate(2026, 12, 19)).isEmpty());
    syncAll({&b});
    QCOMPARE(b.view(), other.view());

    // A day of the event is deleted: the event goes with its other day.
    a.remove(idOn(QDate(2026, 12, 23)));
    const SyncResult deleted = a.sync();
    QVERIFY2(deleted.ok, qPrintable(deleted.error));
    QCOMPARE(deleted.sent, 1);
    // Two fewer: 6 become 4 for the weekly weekends, and 2 become 0 for the trip.
    QCOMPARE(a.tasks().size(), days - 2);
    QVERIFY(idOn(QDate(2026, 12, 22)).isEmpty());
    QCOMPARE(a.view(), other.view());
    syncAll({&b});
    QCOMPARE(b.view(), other.view());
    // Every copy agrees: nothing goes back and forth, nothing waits.
    for (CorvanePeer *peer : {&a, &b, &a}) {
        const SyncResult quiet = peer->sync();
        QCOMPARE(quiet.sent, 0);
        QCOMPARE(quiet.received, 0);
        QCOMPARE(quiet.waiting, 0);
    }
    // With every copy agreed, a sync needs only the change list.
    QCOMPARE(a.sync().requests, 1);
}

// Checks the case where a three-day event has its first and last days changed in different ways
// and its middle day deleted.
void CalDavSyncTest::twoDaysOfAnEventChangedApartKeepBoth() {
    CorvanePeer a(m_server->url(), user);
    syncAll({&a});
    OtherClient other(m_calendar, user);
    // All-day with an exclusive end: three days.
    const QByteArray trip = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                            "UID:trip@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                            "DTSTART;VALUE=DATE:20261219\r\nDTEND;VALUE=DATE:20261222\r\n"
                            "SUMMARY:Hütte\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    putThenSync(other, "trip.ics", trip, {&a});
    // A QMap sorted by day number, so `first()` and `last()` are the first and last days.
    QMap<int, QString> ids;
    const QHash<QString, IcalTask> all = a.tasks();
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        ids.insert(it->day, it.key());
    QCOMPARE(ids.size(), 3);
    // The first and the last day are changed, each its own way; the middle one is deleted.
    a.change(ids.first(), [](IcalTask &t) { t.what = "Skihütte (1/3)"; });
    a.change(ids.last(), [](IcalTask &t) { t.what = "Heimfahrt um 9"; });
    a.remove(ids.value(day(2026, 12, 20)));
    // All three changes go out in one sync.
    const SyncResult result = a.sync();
    QVERIFY2(result.ok, qPrintable(result.error));
    // The event follows its first day changed, the middle day with it; the last day's text is kept as a
    // task of its own.
    const QStringList expected{taskLine({day(2026, 12, 19), "12:00 AM", "", "Skihütte (1/3)"}),
                               taskLine({day(2026, 12, 20), "12:00 AM", "", "Skihütte (2/3)"}),
                               taskLine({day(2026, 12, 21), "12:00 AM", "", "Heimfahrt um 9"}),
                               taskLine({day(2026, 12, 21), "12:00 AM", "", "Skihütte (3/3)"})};
    QCOMPARE(a.view(), expected);
    QCOMPARE(other.view(), expected);
    const SyncResult quiet = a.sync();
    // The sum is zero only if nothing was sent, received or left waiting.
    QCOMPARE(quiet.sent + quiet.received + quiet.waiting, 0);
}

// Checks that a day deleted here comes back when the other program has changed the event
// meanwhile.
void CalDavSyncTest::aDayDeletedHereOfAnEventChangedThereComesBack() {
    CorvanePeer a(m_server->url(), user);
    syncAll({&a});
    OtherClient other(m_calendar, user);
    // Floating times from 08:00 on the first day to 18:00 on the third: three days.
    const QByteArray trip = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                            "UID:trip@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                            "DTSTART:20261219T080000\r\nDTEND:20261221T180000\r\n"
                            "SUMMARY:Hütte\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    putThenSync(other, "trip.ics", trip, {&a});
    // Here the second day goes; there the event starts two hours later, which changes only its first day.
    a.remove(a.idOn(day(2026, 12, 20)));
    QByteArray later = trip;
    // The server's event now starts two hours later, which changes only the first day's time.
    later.replace("DTSTART:20261219T080000", "DTSTART:20261219T100000");
    QVERIFY(other.put("trip.ics", later).status < 300);
    syncAll({&a});
    // The server's change wins. The deleted middle day is back, and the days after the first start
    // at midnight.
    const QStringList expected{taskLine({day(2026, 12, 19), "10:00 AM", "", "Hütte (1/3)"}),
                               taskLine({day(2026, 12, 20), "12:00 AM", "", "Hütte (2/3)"}),
                               taskLine({day(2026, 12, 21), "12:00 AM", "", "Hütte (3/3)"})};
    QCOMPARE(other.view(), expected);
    QCOMPARE(a.view(), expected);
    const SyncResult quiet = a.sync();
    QCOMPARE(quiet.sent + quiet.received + quiet.waiting, 0);
}

// Checks that moving one day of a two-day event, with the send cut off, leaves the event moved
// whole and no extra task.
void CalDavSyncTest::theDaysOfAnEventAfterACutSend() {
    CuttingProxy proxy(m_server->port());
    QVERIFY(proxy.listen());
    CorvanePeer a(proxy.url(), user);
    syncAll({&a});
    // Reads straight from the server, past the proxy.
    OtherClient other(m_server->url().resolved(QUrl(m_calendar.path())), user);
    const QByteArray trip = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                            "UID:trip@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                            "DTSTART;VALUE=DATE:20261219\r\nDTEND;VALUE=DATE:20261221\r\n"
                            "SUMMARY:Hütte\r\nLOCATION:Alm\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    putThenSync(other, "trip.ics", trip, {&a});
    const QString first = a.idOn(day(2026, 12, 19)), second = a.idOn(day(2026, 12, 20));
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    // The second day moves three days on while the connection breaks in the middle of the send.
    a.change(second, [](IcalTask &t) { t.day += 3; });
    // Zero: the first write already breaks the connection.
    proxy.cutAfterPuts(0);
    QVERIFY(!a.sync().ok);
    QVERIFY(proxy.hasCut());
    // Here the first day follows at once, with its own mark.
    const QStringList moved{taskLine({day(2026, 12, 22), "12:00 AM", "", "Hütte (1/2)"}),
                            taskLine({day(2026, 12, 23), "12:00 AM", "", "Hütte (2/2)"})};
    QCOMPARE(a.view(), moved);

    // The next sync that gets through sends the right dates, and no third task comes of it.
    proxy.mend();
    const SyncResult sent = a.sync();
    QVERIFY2(sent.ok, qPrintable(sent.error));
    QCOMPARE(sent.waiting, 0);
    QCOMPARE(other.names(), QStringList{"trip.ics"});
    // The event's new start is the first day's date, three days later.
    QVERIFY(other.get("trip.ics").body.contains("DTSTART;VALUE=DATE:20261222\r\n"));
    // Two tasks on the server, the same as here.
    QCOMPARE(other.view(), moved);
    QCOMPARE(a.view(), moved);
    const SyncResult quiet = a.sync();
    QCOMPARE(quiet.sent + quiet.received + quiet.waiting, 0);
}

// Checks tasks whose resource gives no way to tell which task is which: the edit stays here and is
// not sent.
void CalDavSyncTest::tasksThatCannotBeToldApartStayHere() {
    CorvanePeer a(m_server->url(), user);
    syncAll({&a});
    OtherClient other(m_calendar, user);
    // An event that does not repeat, with an exception of an occurrence it once had: its own task has no
    // occurrence to be known by.
    const QByteArray twins = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                             "UID:twins@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                             "DTSTART:20261216T100000\r\nSUMMARY:Zahnarzt\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\n"
                             "UID:twins@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                             "RECURRENCE-ID:20261223T100000\r\n"
                             "DTSTART:20261224T100000\r\nSUMMARY:Optiker\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    putThenSync(other, "twins.ics", twins, {&a});
    QCOMPARE(a.tasks().size(), 2);
    const QString etag = other.get("twins.ics").etag;
    const QStringList server = other.view();
    // Hash order makes this either task; either one has the same problem.
    const QString first = a.tasks().keys().first();
    a.change(first, [](IcalTask &t) { t.what += " mit Karte"; });
    // The change stays here, not said to be waiting; the resource is not read again at each sync.
    for (int round = 0; round < 2; ++round) {
        const SyncResult result = a.sync();
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.sent, 0);
        QCOMPARE(result.waiting, 0);
        QCOMPARE(result.requests, 1);
    }
    // The resource was never rewritten.
    QCOMPARE(other.get("twins.ics").etag, etag);
    QCOMPARE(other.view(), server);
}

// Checks that an occurrence changed on both copies survives the deletion of its series on the
// server, with both versions kept.
void CalDavSyncTest::anOccurrenceBothCopiesChangedOutlivesItsSeriesTwice() {
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    syncAll({&a});
    OtherClient other(m_calendar, user);
    // A weekly series of two evenings.
    const QByteArray series = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                              "UID:choir@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                              "DTSTART:20261216T190000\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\nSUMMARY:Chor\r\n"
                              "END:VEVENT\r\nEND:VCALENDAR\r\n";
    putThenSync(other, "choir.ics", series, {&a, &b});
    // Both copies know the first evening by the same identity, and both change it; then the series goes.
    const QString evening = a.idOn(day(2026, 12, 16));
    QVERIFY(!evening.isEmpty() && b.tasks().contains(evening));
    a.change(evening, [](IcalTask &t) { t.what = "Chor: Noten mitbringen"; });
    b.change(evening, [](IcalTask &t) { t.what = "Chor fällt aus?"; });
    QVERIFY(other.remove("choir.ics").status < 300);
    // A second sync of `a`, after `b`'s, brings `b`'s version to `a`.
    syncAll({&a, &b, &a});
    // Both edited versions of the first evening stay. The second evening, which nobody changed,
    // goes with the series.
    const QStringList expected{taskLine({day(2026, 12, 16), "7:00 PM", "", "Chor fällt aus?"}),
                               taskLine({day(2026, 12, 16), "7:00 PM", "", "Chor: Noten mitbringen"})};
    QCOMPARE(a.view(), expected);
    QCOMPARE(b.view(), expected);
    QCOMPARE(other.view(), expected);
    QCOMPARE(a.sync().waiting, 0);
}

// Checks that a self-signed certificate is refused with its fingerprint, and accepted only when
// exactly that fingerprint is trusted.
void CalDavSyncTest::aSelfSignedCertificateOnlyWhenAccepted() {
    if (m_server->kind() != CalendarServer::Kind::Radicale)
        QSKIP("https is Radicale's: Xandikos serves plain http.");
    // A server of its own, started with its own certificate.
    CalendarServer own;
    QVERIFY2(own.useOwnCertificate() && own.start(), qPrintable(own.error()));
    QFile pem(own.certificateFile());
    QVERIFY(pem.open(QIODevice::ReadOnly));
    // The SHA-256 digest of the certificate, in hex bytes separated by colons, the form the error
    // message and the trusted list use.
    const QString fingerprint =
        QString::fromLatin1(QSslCertificate(&pem).digest(QCryptographicHash::Sha256).toHex(':'));

    CorvanePeer refused(own.url(), user);
    refused.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank");
    const SyncResult first = refused.sync();
    QVERIFY(!first.ok);
    // The refused sync reports the fingerprint, so the user can be asked to accept it.
    QCOMPARE(first.untrustedCertificate, fingerprint);
    QCOMPARE(first.error,
             QStringLiteral("The certificate of 127.0.0.1 is not trusted (SHA-256 fingerprint %1).")
                 .arg(fingerprint));
    // The task waits for a sync that can go through.
    QCOMPARE(first.waiting, 1);

    // Another certificate accepted is no reason to take this one.
    CorvanePeer other(own.url(), user);
    // The first byte is changed to "00", or to "11" when it already is "00", so the trusted
    // fingerprint always differs from the real one.
    other.account.trustedCertificates = {
        QString(fingerprint).replace(0, 2, fingerprint.startsWith("00") ? "11" : "00")};
    // A new engine is made after the trusted list is set.
    other.engine = std::make_unique<SyncEngine>(other.store, other.account, QString(), other.stateFile());
    QVERIFY(!other.sync().ok);

    CorvanePeer accepted(own.url(), user);
    // The exact fingerprint is trusted, so the sync goes through.
    accepted.account.trustedCertificates = {fingerprint};
    accepted.engine =
        std::make_unique<SyncEngine>(accepted.store, accepted.account, QString(), accepted.stateFile());
    accepted.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank");
    const SyncResult trusted = accepted.sync();
    QVERIFY2(trusted.ok, qPrintable(trusted.error));
    QCOMPARE(trusted.sent, 1);
}

// Checks the fallback for servers without the change report: the collection's ctag decides whether
// to list the resources.
void CalDavSyncTest::withoutTheChangeReportTheCtagIsAsked() {
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    const QString id = a.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank");
    a.add(day(2026, 12, 15), "8:00 AM", "Home", "Pick up the parcel");
    syncAll({&a, &b});
    // A state left by a server that did not offer the sync-collection report: no token, a ctag.
    SyncState state;
    QString error;
    QVERIFY(state.load(a.stateFile(), &error));
    // No sync token, and a stored ctag that matches nothing the server gives, so the next sync
    // must list the calendar.
    state.syncToken.clear();
    state.ctag = QStringLiteral("-");
    QVERIFY(state.save(a.stateFile(), &error));

    b.change(id, [](IcalTask &t) { t.what = "Call the bank at 10"; });
    syncAll({&b});
    // The listing finds `b`'s edit and brings it in.
    const SyncResult listed = a.sync();
    QVERIFY2(listed.ok, qPrintable(listed.error));
    QCOMPARE(listed.received, 1);
    QCOMPARE(a.view(), b.view());
    // The collection's ctag is as it was: nothing more to ask.
    const SyncResult idle = a.sync();
    QVERIFY(idle.ok);
    QCOMPARE(idle.requests, 1);
    QCOMPARE(idle.received, 0);
}

// Three ways a stored resource can become unreadable.
void CalDavSyncTest::anUnreadableResourceIsNoDeletion_data() {
    QTest::addColumn<QString>("shape");
    for (const char *shape : {"cut off mid-line", "html instead of icalendar", "first half only"})
        QTest::newRow(shape) << QString::fromLatin1(shape);
}

// Checks that a resource which cannot be read is not taken as deleted or written over, and that
// the sync says which one it is.
void CalDavSyncTest::anUnreadableResourceIsNoDeletion() {
    QFETCH(QString, shape);
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    // Text with CRLFs and a trailing line end, so the later comparison covers multi-line text.
    const QString call =
        a.add(day(2026, 12, 14), "9:00 AM", "Work", "Rückruf bei Zoë\r\nwegen des Kredits\r\n");
    const QString parcel = a.add(day(2026, 12, 15), "8:00 AM", "Home", "Pick up the parcel");
    syncAll({&a, &b});
    OtherClient other(m_calendar, user);
    const QByteArray good = other.get(call + ".ics").body;
    // An error page, the first half of the bytes, or the text cut 12 bytes into the SUMMARY line.
    // "SUMMARY:" is 8 bytes long, so 4 bytes of the title remain.
    const QByteArray broken = shape == "html instead of icalendar"
                                  ? QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>\n")
                              : shape == "first half only" ? good.left(good.size() / 2)
                                                           : good.left(good.indexOf("SUMMARY:") + 12);
    // The stored file is replaced behind the server. A server that then fails every request on the
    // calendar makes the test meaningless, so it is skipped.
    if (!m_server->replaceInStorage(m_calendar, call + ".ics", broken))
        QSKIP("This server fails every request on a calendar holding a resource it cannot read.");
    // Meanwhile the task is edited here.
    a.change(call, [](IcalTask &t) { t.what = "Rückruf bei Zoë\r\nwegen des Kredits, bis Freitag\r\n"; });
    const QStringList before = a.view(), beforeB = b.view();

    // Neither copy takes it for deleted or writes over it: the tasks stay, the resource stays as it is,
    // and the sync says which resource it could not read, and why.
    for (CorvanePeer *peer : {&a, &b, &a}) {
        const SyncResult result = peer->sync();
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.received, 0);
        QCOMPARE(result.unreadable.size(), 1);
        // The report names the resource, then the reason.
        QVERIFY2(result.unreadable.first().contains(call + ".ics: The text "),
                 qPrintable(result.unreadable.first()));
        // Only `a` has a change, its edit, which waits for the resource to read again.
        QCOMPARE(result.waiting, peer == &a ? 1 : 0);
    }
    QCOMPARE(a.view(), before);
    QCOMPARE(b.view(), beforeB);
    // No copy wrote over the broken resource.
    QCOMPARE(other.get(call + ".ics").body, broken);

    // Once it reads again, the edit made here goes out and every copy agrees; nothing is said any more.
    QVERIFY(m_server->replaceInStorage(m_calendar, call + ".ics", good));
    syncAll({&a, &b});
    const SyncResult mended = a.sync();
    QVERIFY2(mended.unreadable.isEmpty(), qPrintable(mended.unreadable.join(u'\n')));
    QCOMPARE(mended.waiting, 0);
    QCOMPARE(b.view(), a.view());
    QCOMPARE(other.view(), a.view());
    // The edit made while the resource was unreadable is what every copy ends with.
    QCOMPARE(a.tasks().value(call).what,
             QStringLiteral("Rückruf bei Zoë\r\nwegen des Kredits, bis Freitag\r\n"));
    QVERIFY(a.tasks().contains(parcel));
}

// Rows give the field edited, the value typed here, whether an exact copy is expected beside the
// standard property, and what the other program's edit should turn the field into.
void CalDavSyncTest::anotherProgramsEditWinsOverAStaleExactCopy_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");  // as typed here
    QTest::addColumn<bool>("exactCopy"); // written beside the standard property
    QTest::addColumn<QString>("expected");
    // A trailing space, "14:00" under the 12-hour en_US formats, and a comma in the category are
    // the rows that expect an exact copy; the plain values expect none.
    QTest::newRow("text, with its copy") << "text"
                                         << "Call the bank " << true << "Call the bank at 10";
    QTest::newRow("text, without") << "text"
                                   << "Call the bank" << false << "Call the bank at 10";
    QTest::newRow("time, with its copy") << "time"
                                         << "14:00" << true << "4:00 PM";
    QTest::newRow("time, without") << "time"
                                   << "2:00 PM" << false << "4:00 PM";
    // Typed under de_DE, where "14:00" is how that locale writes the time, so no copy is written
    // at first.
    QTest::newRow("time typed under another locale") << "locale"
                                                     << "14:00" << true << "4:00 PM";
    QTest::newRow("category, with its copy") << "category"
                                             << "Home, Garden" << true << "Finance";
    QTest::newRow("category, without") << "category"
                                       << "Home" << false << "Finance";
}

// Checks that another program's edit of a standard property wins over an exact copy written
// earlier.
void CalDavSyncTest::anotherProgramsEditWinsOverAStaleExactCopy() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, exactCopy);
    QFETCH(QString, expected);
    CorvanePeer a(m_server->url(), user), b(m_server->url(), user);
    IcalTask task{day(2026, 12, 15), "2:00 PM", "Work", "Call the bank"};
    if (field == "text")
        task.what = value;
    else if (field == "category")
        task.category = value;
    else
        task.time = value;
    // Pinned before the add, so the time is typed under the 24-hour locale.
    if (field == "locale")
        pinFormats("de_DE"); // a 24-hour clock writes "14:00" as it is: no copy yet
    const QString id = a.add(task.day, task.time, task.category, task.what);
    syncAll({&a, &b});
    OtherClient other(m_calendar, user);
    // Back on the 12-hour clock, an edit of the text rewrites the resource, and this is the write
    // that adds the time's copy.
    if (field == "locale") {
        // Under a 12-hour clock, an edit of the text here writes the copy of the time beside the start.
        pinFormats("en_US");
        a.change(id, [](IcalTask &t) { t.what += " today"; });
        syncAll({&a, &b});
        task.what += " today";
    }
    QByteArray resource = other.get(id + ".ics").body;
    const char *copies[] = {"X-CORVANE-TEXT", "X-CORVANE-TIME", "X-CORVANE-CATEGORY"};
    // The index of the copy property: 0 for text, 2 for category, 1 for time and locale.
    const int copy = field == "text" ? 0 : field == "category" ? 2 : 1;
    QCOMPARE(resource.contains(copies[copy]), exactCopy);

    // Another program changes the standard property only, keeping every X- property as RFC 5545 asks.
    const auto replaceLine = [&resource](const QByteArray &name, const QByteArray &line) {
        QByteArrayList lines = resource.split('\n');
        lines.removeIf(
            [&name](const QByteArray &l) { return l.startsWith(name + ':') || l.startsWith(name + ';'); });
        resource = lines.join('\n').replace("END:VEVENT", line + "\r\nEND:VEVENT");
    };
    if (field == "text")
        replaceLine("SUMMARY", "SUMMARY:Call the bank at 10");
    else if (field == "category")
        replaceLine("CATEGORIES", "CATEGORIES:Finance");
    else
        replaceLine("DTSTART", "DTSTART:20261215T150000Z"); // 16:00 in Berlin
    QVERIFY(other.put(id + ".ics", resource).status < 300);

    for (CorvanePeer *peer : {&a, &b}) {
        const SyncResult result = peer->sync();
        QVERIFY2(result.ok, qPrintable(result.error));
        // Each copy receives the edit once, including `a`, whose copy property the other program
        // left as it was.
        QCOMPARE(result.received, 1);
        const IcalTask now = peer->tasks().value(id);
        // Compares only the member that the row's field names.
        QCOMPARE(field == "text" ? now.what : field == "category" ? now.category : now.time, expected);
    }
    QCOMPARE(other.view(), a.view());
    QCOMPARE(b.view(), a.view());
    const SyncResult quiet = a.sync();
    // Once the other program's value is taken, neither side writes the field back.
    QCOMPARE(quiet.sent + quiet.received + quiet.waiting, 0);
}

// Checks that a timed event made here is written as a UTC moment, and that an event from elsewhere
// keeps its UTC moment when it is written again.
void CalDavSyncTest::eventsMadeHereCarryTheirMoment() {
    CorvanePeer a(m_server->url(), user);
    const QString call = a.add(day(2026, 12, 14), "9:00 AM", "Work", "Call the bank");
    const QString holiday = a.add(day(2026, 12, 24), "", "Home", "Heiligabend");
    syncAll({&a});
    OtherClient other(m_calendar, user);
    // 9:00 on Berlin's clock is 8:00 UTC; a task without a time stays a date.
    QVERIFY(other.get(call + ".ics").body.contains("DTSTART:20261214T080000Z\r\n"));
    QVERIFY(other.get(holiday + ".ics").body.contains("DTSTART;VALUE=DATE:20261224\r\n"));

    // A flight made elsewhere at 06:15 UTC, changed here while the other program deletes it: kept with the
    // change, it goes out again at the same moment, not at 07:15 on every clock.
    const QByteArray flight = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
                              "UID:flight@example.org\r\nDTSTAMP:20261201T080000Z\r\n"
                              "DTSTART:20270108T061500Z\r\nSUMMARY:Flug nach Lissabon\r\nEND:VEVENT\r\n"
                              "END:VCALENDAR\r\n";
    putThenSync(other, "flight.ics", flight, {&a});
    const QString id = a.idOn(day(2027, 1, 8));
    QCOMPARE(a.tasks().value(id).time, QStringLiteral("7:15 AM"));
    // Changed here while the other program deletes it, so the sync keeps the task and writes it
    // out again.
    a.change(id, [](IcalTask &t) { t.what += ", Gate B"; });
    QVERIFY(other.remove("flight.ics").status < 300);
    syncAll({&a});
    // The kept resource may be under a new name, so it is found by its text.
    QString kept;
    for (const QString &name : other.names())
        if (other.get(name).body.contains("Gate B"))
            kept = name;
    QVERIFY(!kept.isEmpty());
    // The same UTC moment as the original, not the local 7:15 written as if it were UTC.
    QVERIFY(other.get(kept).body.contains("DTSTART:20270108T061500Z\r\n"));
}

// Makes the application object the network requests and event loops need, then runs every test
// slot.
QTEST_MAIN(CalDavSyncTest)
#include "tst_caldavsync.moc"
