// The sync through the window: the account dialog, "Sync now", and what the status bar says.

#include "app/main.h"
#include "app/mainsync.h"
#include "radicaleserver.h"
#include "runningprogram.h"
#include "settings/settingsstore.h"
#include "store/daynumber.h"
#include "sync/sync.h"
#include "sync/syncservice.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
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

} // namespace

class SyncFlowTest : public QObject {
    Q_OBJECT
private slots:
    void theAccountDialogFindsTheCalendarAndSyncs();
};

void SyncFlowTest::theAccountDialogFindsTheCalendarAndSyncs() {
    RadicaleServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    RunningProgram running(moment);
    TfrmMain &main = *running.main;
    main.taskStore.insertTasks({{storeKey(dayNumber(QDate(2026, 12, 14)), 100), "9:00 AM", "Work",
                                 "Call the bank", "No", "No", QString()}});
    SyncService &service = main.sync->service();
    QSignalSpy finished(&service, &SyncService::finished);

    QStringList calendars;
    QString result;
    running.modal.then([&](QDialog &dialog) {
        auto &sync = static_cast<TfrmSync &>(dialog);
        dialog.show();
        sync.edServer->setText(server.url().toString());
        sync.edUser->setText("anna");
        sync.edPassword->setText("secret");
        QSignalSpy tested(&sync, &TfrmSync::tested);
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
    main.sync->Sync1->trigger();
    QVERIFY2(result.startsWith("Connected: "), qPrintable(result));
    QCOMPARE(calendars.last(), QStringLiteral("New calendar \"Corvane\""));
    QVERIFY(finished.wait(60'000) || finished.size() == 1);
    QCOMPARE(main.sync->lblSync->text(), QStringLiteral("Synced just now"));
    screenshot(main, "sync-synced");
    // The account is kept without the password, with the calendar the sync made.
    const SyncAccount kept = SyncAccount::read(SettingsStore());
    QCOMPARE(kept.user, QStringLiteral("anna"));
    QCOMPARE(kept.intervalMinutes, 15);
    QVERIFY(kept.calendarUrl.endsWith("/anna/corvane/"));
    QVERIFY(!readFile(SettingsStore::fileName()).contains("secret"));

    // The server goes away: F5 says so in the status bar, with the changes that wait; no message box.
    server.stop();
    main.taskStore.insertTasks({{storeKey(dayNumber(QDate(2026, 12, 15)), 100), "8:00 AM", "Home",
                                 "Pick up the parcel", "No", "No", QString()}});
    main.sync->SyncNow1->trigger();
    QVERIFY(finished.wait(60'000));
    QCOMPARE(main.sync->lblSync->text(), QStringLiteral("Offline: 1 change waiting"));
    screenshot(main, "sync-offline");
    QVERIFY(running.prompts.errors.isEmpty());
    QCOMPARE(main.sync->SyncNow1->shortcut(), QKeySequence(Qt::Key_F5));
}

QTEST_MAIN(SyncFlowTest)
#include "tst_sync.moc"
