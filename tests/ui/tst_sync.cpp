// The sync through the window: the account dialog, "Sync now", and what the status bar says.

#include "../sync/syncpeers.h"
#include "app/mainsync.h"
#include "app/mainwindow.h"
#include "calendarserver.h"
#include "runningprogram.h"
#include "settings/settingsstore.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "sync/passwordstore.h"
#include "sync/syncaccountdialog.h"
#include "sync/syncservice.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

namespace {

const QDateTime moment(QDate(2026, 12, 13), QTime(9, 0));

// Saves a picture of the widget when CORVANE_SCREENSHOTS names a folder, to look at.
void screenshot(QWidget &widget, const QString &name) {
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOTS");
    if (!folder.isEmpty())
        widget.grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// Keeps an account for the server as anna, as File > Sync… does.
SyncAccount keepAccount(const CalendarServer &server) {
    SyncAccount account;
    account.serverUrl = server.url().toString();
    account.user = "anna";
    SettingsStore settings;
    account.write(settings);
    settings.sync();
    return account;
}

} // namespace

class SyncFlowTest : public QObject {
    Q_OBJECT
private slots:
    void theAccountDialogFindsTheCalendarAndSyncs();
    void aConflictShowsBothVersionsInTheDayList();
    void undoReachesTheUsersStepsAcrossASync();
    void theDialogOffersTheCalendarsFound();
};

void SyncFlowTest::theAccountDialogFindsTheCalendarAndSyncs() {
    CalendarServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    RunningProgram running(moment);
    MainWindow &main = *running.main;
    main.store().insertTasks({{storeKey(dayNumber(QDate(2026, 12, 14)), 100), "9:00 AM", "Work",
                               "Call the bank", "No", "No", QString()}});
    SyncService &service = main.sync().service();
    QSignalSpy finished(&service, &SyncService::finished);

    QStringList calendars;
    QString result;
    running.modal.then([&](QDialog &dialog) {
        auto &sync = static_cast<SyncAccountDialog &>(dialog);
        dialog.show();
        sync.edServer->setText(server.url().toString());
        sync.edUser->setText("anna");
        sync.edPassword->setText("secret");
        QSignalSpy tested(&sync, &SyncAccountDialog::tested);
        sync.btTest->click();
        if (!tested.wait(30'000))
            return int(QDialog::Rejected);
        result = sync.lblResult->text();
        for (int i = 0; i < sync.cbCalendar->count(); ++i)
            calendars << sync.cbCalendar->itemText(i);
        sync.cbInterval->setCurrentIndex(2);
        screenshot(dialog, "sync-dialog");
        sync.btSyncNow->click();
        return dialog.result();
    });
    main.sync().syncAction()->trigger();
    QVERIFY2(result.startsWith("Connected: "), qPrintable(result));
    // There is no keyring here: the password is kept for this run, and the status bar says so, and why.
    QTRY_VERIFY2(main.statusBar()->currentMessage().endsWith("it will be asked again at the next start."),
                 qPrintable(main.statusBar()->currentMessage()));
    QCOMPARE(calendars.last(), QStringLiteral("New calendar"));
    QVERIFY(finished.wait(60'000) || finished.size() == 1);
    QCOMPARE(main.findChild<QLabel *>("syncStatus")->text(), QStringLiteral("Synced just now"));
    screenshot(main, "sync-synced");
    // The account is kept without the password, with the calendar the sync made.
    const SyncAccount kept = SyncAccount::read(SettingsStore());
    QCOMPARE(kept.user, QStringLiteral("anna"));
    QCOMPARE(kept.intervalMinutes, 15);
    QVERIFY(kept.calendarUrl.endsWith("/anna/corvane/"));
    QVERIFY(!readFile(SettingsStore::fileName()).contains("secret"));

    // A change here that has not gone out is said at once, without a sync.
    main.store().insertTasks({{storeKey(dayNumber(QDate(2026, 12, 15)), 100), "8:00 AM", "Home",
                               "Pick up the parcel", "No", "No", QString()}});
    QTRY_COMPARE(main.findChild<QLabel *>("syncStatus")->text(),
                 QStringLiteral("Synced just now, 1 change waiting"));
    // The server goes away: F5 says so in the status bar, with the changes that wait; no message box.
    server.stop();
    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(60'000));
    QCOMPARE(main.findChild<QLabel *>("syncStatus")->text(), QStringLiteral("Offline: 1 change waiting"));
    screenshot(main, "sync-offline");
    QVERIFY(running.prompts.errors.isEmpty());
    QCOMPARE(main.sync().syncNowAction()->shortcut(), QKeySequence(Qt::Key_F5));
}

void SyncFlowTest::aConflictShowsBothVersionsInTheDayList() {
    CalendarServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    RunningProgram running(moment);
    MainWindow &main = *running.main;
    const SyncAccount account = keepAccount(server);
    const QString id = newTaskId();
    main.store().insertTasks({{storeKey(dayNumber(moment.date()), 100), "9:00 AM", "Work",
                               "Call the bank\r\nabout the loan", "No", "No", id}});
    // Without a keyring, the password typed once is kept for the run.
    PasswordStore::write(account, "secret", [](const QString &) {});
    SyncService &service = main.sync().service();
    QSignalSpy finished(&service, &SyncService::finished);
    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(60'000));

    // The same task, changed on another machine and here.
    CorvanePeer other(server.url(), "anna");
    QVERIFY(other.sync().ok);
    other.change(id, [](IcalTask &t) { t.what = "Call the bank at 11\r\nabout the loan"; });
    QVERIFY(other.sync().ok);
    {
        TaskStep step(main.store(), "Edit task");
        main.store().removeTasksIf([&](int row) { return main.store().gridStore().rowId(row) == id; });
        main.store().insertTasks({{storeKey(dayNumber(moment.date()), 100), "9:00 AM", "Work",
                                   "Call the bank at 10\r\nabout the loan", "No", "No", id}});
    }

    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(60'000));
    QCOMPARE(service.lastResult().conflicts.size(), 1);
    QStringList day;
    for (int row = 1; row < main.dayList()->table().rowCount(); ++row)
        day << main.dayList()->table().cell(DayWhat, row);
    day.sort();
    QCOMPARE(day, (QStringList{"Call the bank at 10\r\nabout the loan",
                               "Conflict: Call the bank at 11\r\nabout the loan"}));
    QCOMPARE(main.statusBar()->currentMessage(),
             QStringLiteral("A task was changed here and on the server: both versions are kept."));
    screenshot(main, "sync-conflict");
}

// A sync is not a step of the undo history: Ctrl+Z takes back the user's own step, whose task the sync left
// alone, and never what another device made; a step whose task the sync changed says so and stays undone
// no further.
void SyncFlowTest::undoReachesTheUsersStepsAcrossASync() {
    CalendarServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    RunningProgram running(moment);
    MainWindow &main = *running.main;
    PasswordStore::write(keepAccount(server), "secret", [](const QString &) {});
    const int day = dayNumber(moment.date());
    const QString shared = newTaskId();
    main.store().insertTasks({{storeKey(day, 100), "9:00 AM", "Work", "Call the bank", "No", "No", shared}});
    SyncService &service = main.sync().service();
    QSignalSpy finished(&service, &SyncService::finished);
    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(60'000));

    const auto edit = [&](const QString &id, const QString &what) {
        TaskStep step(main.store(), "Edit task");
        main.store().removeTasksIf([&](int row) { return main.store().gridStore().rowId(row) == id; });
        main.store().insertTasks({{storeKey(day, 100), "9:00 AM", "Work", what, "No", "No", id}});
    };
    const auto whats = [&] {
        QStringList tasks;
        for (int row = 1; row < main.store().gridStore().rowCount(); ++row)
            tasks << main.store().gridStore().cell(StoreWhat, row);
        tasks.sort();
        return tasks;
    };
    // A step here, then an event made on the phone comes in.
    const QString mine = newTaskId();
    main.store().insertTasks({{storeKey(day, 100), "2:00 PM", "Home", "Water the plants", "No", "No", mine}});
    CorvanePeer phone(server.url(), "anna");
    QVERIFY(phone.sync().ok);
    phone.add(day, "4:00 PM", "Work", "Dentist");
    QVERIFY(phone.sync().ok);
    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(60'000));
    QCOMPARE(whats(), (QStringList{"Call the bank", "Dentist", "Water the plants"}));
    QCOMPARE(main.findChild<QAction *>("undoAction")->text(), QStringLiteral("&Undo Change tasks"));
    main.findChild<QAction *>("undoAction")->trigger();
    QCOMPARE(whats(), (QStringList{"Call the bank", "Dentist"}));
    main.findChild<QAction *>("redoAction")->trigger();
    QCOMPARE(whats(), (QStringList{"Call the bank", "Dentist", "Water the plants"}));

    // An edit here, then the phone changes that task: undoing the edit would overwrite the phone's.
    edit(shared, "Call the bank at 10");
    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(60'000));
    QVERIFY(phone.sync().ok);
    phone.change(shared, [](IcalTask &t) { t.what = "Call the bank at 11"; });
    QVERIFY(phone.sync().ok);
    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(60'000));
    QCOMPARE(main.findChild<QAction *>("undoAction")->text(), QStringLiteral("&Undo Edit task"));
    main.findChild<QAction *>("undoAction")->trigger();
    QCOMPARE(running.prompts.messages,
             QStringList{"Cannot undo \"Edit task\": a sync has changed its task since."});
    QCOMPARE(whats(), (QStringList{"Call the bank at 11", "Dentist", "Water the plants"}));
    // The step is gone; the one before it, whose task stands, is undone next.
    QCOMPARE(main.findChild<QAction *>("undoAction")->text(), QStringLiteral("&Undo Change tasks"));
    main.findChild<QAction *>("undoAction")->trigger();
    QCOMPARE(whats(), (QStringList{"Call the bank at 11", "Dentist"}));

    // Nothing of this reaches the server as a deletion of the phone's event.
    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(60'000));
    QVERIFY(phone.sync().ok);
    QVERIFY(phone.view().join(u'\n').contains("Dentist"));
    QVERIFY(phone.view().join(u'\n').contains("Call the bank at 11"));
}

// The account dialog, driven as it stands (no modal loop), against a real server with calendars of the
// user: "Test connection" lists them and "New calendar", and the sync uses the one chosen, or makes the
// new one under the name typed. Every wait has its limit.
void SyncFlowTest::theDialogOffersTheCalendarsFound() {
    CalendarServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    // A first sync makes the user's home and the calendar "Corvane".
    QVERIFY(CorvanePeer(server.url(), "anna").sync().ok);
    QVERIFY(server.makeCalendar("/anna/personal/", "Personal", "anna"));
    QVERIFY(server.makeCalendar("/anna/work/", "Work & more", "anna"));
    RunningProgram running(moment);

    SyncAccountDialog dialog;
    SyncAccount typed;
    typed.serverUrl = server.url().toString();
    typed.user = "anna";
    dialog.showAccount(typed, "secret");
    dialog.show();
    const auto test = [&] {
        QSignalSpy tested(&dialog, &SyncAccountDialog::tested);
        dialog.btTest->click();
        return tested.wait(30'000);
    };
    const auto offered = [&] {
        QStringList names;
        for (int i = 0; i < dialog.cbCalendar->count(); ++i)
            names << dialog.cbCalendar->itemText(i);
        return names;
    };
    QVERIFY(test());
    QVERIFY2(dialog.lblResult->text().startsWith("Connected: "), qPrintable(dialog.lblResult->text()));
    QStringList names = offered();
    QCOMPARE(names.takeLast(), QStringLiteral("New calendar"));
    names.sort();
    QCOMPARE(names, (QStringList{"Corvane", "Personal", "Work & more"}));
    // The one the sync would find by its name is chosen; a calendar found needs no name typed.
    QCOMPARE(dialog.cbCalendar->currentText(), QStringLiteral("Corvane"));
    QVERIFY(!dialog.edCalendarName->isVisibleTo(&dialog));

    dialog.cbCalendar->setCurrentIndex(dialog.cbCalendar->findText("Work & more"));
    screenshot(dialog, "sync-dialog-calendars");
    // A second test keeps the choice.
    QVERIFY(test());
    QCOMPARE(dialog.cbCalendar->currentText(), QStringLiteral("Work & more"));
    const SyncAccount work = dialog.account();
    QVERIFY2(work.calendarUrl.endsWith("/anna/work/"), qPrintable(work.calendarUrl));

    dialog.cbCalendar->setCurrentIndex(dialog.cbCalendar->findText("New calendar"));
    QVERIFY(dialog.edCalendarName->isVisibleTo(&dialog));
    dialog.edCalendarName->setText("Garden");
    const SyncAccount garden = dialog.account();
    QVERIFY(garden.calendarUrl.isEmpty());
    QCOMPARE(garden.calendarName, QStringLiteral("Garden"));

    // The sync uses the calendar chosen, and makes the new one.
    for (const SyncAccount &account : {work, garden}) {
        TaskStore store;
        store.setSaveReport({[](const QString &) { return true; }, {}});
        QTemporaryDir folder;
        SyncEngine engine(store, account, "secret", folder.filePath("sync.state"));
        QSignalSpy finished(&engine, &SyncEngine::finished);
        engine.start();
        QVERIFY(finished.wait(60'000));
        const SyncResult result = finished.first().first().value<SyncResult>();
        QVERIFY2(result.ok, qPrintable(result.error));
        const QStringList found = {"/anna/corvane/", "/anna/personal/", "/anna/work/"};
        if (account.calendarUrl.isEmpty())
            QVERIFY2(!found.contains(result.calendar.path()), qPrintable(result.calendar.toString()));
        else
            QCOMPARE(result.calendar.toString(), account.calendarUrl);
    }
    // The new calendar is found by its name at the next test.
    QVERIFY(test());
    QVERIFY2(offered().contains("Garden"), qPrintable(offered().join(", ")));
}

QTEST_MAIN(SyncFlowTest)
#include "tst_sync.moc"
