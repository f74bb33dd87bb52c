// The window's sync against a server whose calendar would flood the tasks: it asks first.

#include "app/mainsync.h"
#include "app/mainwindow.h"
#include "hostileserver.h"
#include "runningprogram.h"
#include "settings/settingsstore.h"
#include "store/daynumber.h"
#include "sync/serverlimits.h"
#include "sync/syncaccount.h"
#include "sync/syncservice.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace corvane;
using namespace corvane::test;

class HostileSyncWindowTest : public QObject {
    Q_OBJECT
private slots:
    void manyNewTasksAreAddedOnlyWhenTheUserSaysSo();
};

void HostileSyncWindowTest::manyNewTasksAreAddedOnlyWhenTheUserSaysSo() {
    // An all-day event twenty years long, every day.
    HostileServer server(QStringLiteral("amplification"), {"--no-auth"});
    QVERIFY2(server.start(), qPrintable(server.error()));
    RunningProgram running(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    MainWindow &main = *running.main;
    // One task on the day after the pinned moment, so the grid counts two rows, the count the
    // refused sync must leave.
    main.store().insertTasks({{storeKey(dayNumber(QDate(2026, 12, 14)), 100), "9:00 AM", "Work",
                               "Call the bank", "No", "No", QString()}});
    SyncAccount account;
    account.serverUrl = server.url().toString();
    SettingsStore settings;
    account.write(settings);
    // The written account must turn sync on in the settings before the sync action can run.
    QVERIFY(settings.sync());
    SyncService &service = main.sync().service();
    QSignalSpy finished(&service, &SyncService::finished);

    // The fake prompter answers the next confirmation with No.
    running.prompts.confirmAnswers = {false};
    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(120'000));
    // Exactly one question was asked, and its number of tasks sits between the fixed start and
    // end.
    QCOMPARE(running.prompts.questions.size(), 1);
    QVERIFY2(running.prompts.questions.first().startsWith("The calendar would add "),
             qPrintable(running.prompts.questions.first()));
    QVERIFY2(running.prompts.questions.first().endsWith(" tasks here in one sync. Add them all?"),
             qPrintable(running.prompts.questions.first()));
    // After No, the grid still counts its two rows, and the status tool tip says nothing was
    // changed.
    QCOMPARE(main.store().gridStore().rowCount(), 2);
    QVERIFY2(main.findChild<QLabel *>("syncStatus")->toolTip().contains("nothing was changed"),
             qPrintable(main.findChild<QLabel *>("syncStatus")->toolTip()));

    running.prompts.confirmAnswers = {true};
    main.sync().syncNowAction()->trigger();
    QVERIFY(finished.wait(120'000));
    // After Yes, the service must have finished three times in all, once for the refused sync and
    // twice since; the second wait, up to five minutes, covers a third signal not yet in.
    QVERIFY(finished.size() == 3 || finished.wait(300'000));
    const SyncResult result = finished.last().first().value<SyncResult>();
    QVERIFY2(result.ok, qPrintable(result.error));
    // More rows than syncMaxNewTasks shows the whole flood went in, past the limit that raised the
    // question.
    QVERIFY(main.store().gridStore().rowCount() > syncMaxNewTasks);
}

QTEST_MAIN(HostileSyncWindowTest)
#include "tst_hostilesyncwindow.moc"
