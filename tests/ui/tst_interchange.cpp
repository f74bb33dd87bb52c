/*
 * Drives the main window's iCalendar export and import commands end to end against a sandboxed
 * program whose clock is pinned to a fixed morning. Each test builds a Running, then queues the
 * answers its fake prompter gives to file, confirm and error prompts. It also queues handlers on
 * the modal script that take the import summary, progress bars and other dialogs in the order they
 * open, and only then triggers the action, which returns once those dialogs are done. Results are
 * read back from the task grids, the grid.grd and gridNon.grd files, the undo stack and the
 * recorded prompts.
 */
#include "app/mainwindow.h"
#include "app/program.h"
#include "interchange/icalimportdialog.h"
#include "interchange/icalreader.h"
#include "output/printselectiondialog.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/taskstore.h"
#include "sync/serverlimits.h"
#include "testsupport.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

using namespace corvane;

namespace {

// The pinned date: init sets the clock to nine o'clock on it, so tasks keyed with dayNumber(today)
// count as today's, and the file from writeManyDailyTasks starts the next day.
const QDate today(2024, 3, 20);

QAction *action(const MainWindow &main, const char *name) {
    return main.findChild<QAction *>(name);
}

QString sample(const char *name) {
    return test::sourceFile(QStringLiteral("interchange/data/") + QLatin1String(name));
}

// Presses a button of the import summary after keeping what it said.
test::ModalScript::Handler press(const char *button, QString *summary = nullptr) {
    // Any button name other than "OK" presses Cancel; the dialog's result after the click is
    // returned, as exec() would have returned it.
    return [button, summary](QDialog &dialog) {
        auto &frm = dynamic_cast<IcalImportDialog &>(dialog);
        if (summary)
            *summary = frm.lblSummary->text();
        (QLatin1String(button) == QLatin1String("OK") ? frm.btOK : frm.btCancel)->click();
        return dialog.result();
    };
}

// Writes a small file of daily series that makes more tasks than a sync adds without asking (each
// series as long as one repeating item may run); answers how many.
int writeManyDailyTasks(const QString &fileName) {
    // Integer division plus one makes series times repeatMaxOccurrences exceed syncMaxNewTasks:
    // were the limit 1000 and a series 365 long, 1000/365 is 2, so 3 series give 1095 tasks, just
    // past the limit.
    const int series = syncMaxNewTasks / repeatMaxOccurrences + 1;
    QByteArray daily = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
    // Each event gets its own UID and starts the day after today; lines end in CRLF, as iCalendar
    // requires.
    for (int i = 0; i < series; ++i)
        daily += "BEGIN:VEVENT\r\nUID:daily" + QByteArray::number(i) +
                 "\r\nDTSTART:20240321T080000\r\nRRULE:FREQ=DAILY;COUNT=" +
                 QByteArray::number(repeatMaxOccurrences) + "\r\nSUMMARY:Stretch\r\nEND:VEVENT\r\n";
    test::writeFile(fileName, daily + "END:VCALENDAR\r\n");
    return series * repeatMaxOccurrences;
}

// A running program with scripted prompts and dialogs, holding one task of today.
struct Running {
    // With no task the program starts as it is; otherwise the grid gets two rows, row 1 holds
    // today's key followed by the given cells, and the sort puts it in store order.
    explicit Running(const QStringList &task = {}) {
        program.start();
        if (task.isEmpty())
            return;
        main.store().gridStore().setRowCount(2);
        main.store().gridStore().setRowCells(1, QStringList{storeKey(dayNumber(today), 101)} + task);
        main.store().SortGridStore();
    }

    // Members are built in declaration order, so the sandbox, prompter and modal script exist
    // before Program is constructed, and main binds only after program; destruction runs the other
    // way.
    test::Sandbox sandbox;
    test::FakePrompter prompts;
    test::ModalScript modal;
    Program program;
    MainWindow &main = program.main();
};

} // namespace

// The iCalendar commands of the main window.
class TestInterchange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Berlin time and US formats fix how times such as 2:30 PM are read and written, and how
        // counts are grouped in the texts compared below.
        qputenv("TZ", "Europe/Berlin");
        test::pinFormats("en_US");
    }
    void init() { setNow(QDateTime(today, QTime(9, 0))); }
    void cleanup() { setNow(QDateTime()); }

    void commandsSitInTheFileMenu() {
        test::Sandbox sandbox;
        Program program;
        MainWindow &main = program.main();
        // The first menu of the bar is File; submenus are listed by their title, so the Export
        // submenu shows as "&Export".
        QMenu *file = main.menuBar()->actions().first()->menu();
        QStringList items;
        for (QAction *action : file->actions())
            items << (action->menu() ? action->menu()->title() : action->text());
        const qsizetype print = items.indexOf("&Print");
        QCOMPARE(items.mid(print, 5), (QStringList{"&Print", "&Find", "&Export", "&Import iCalendar…",
                                                   "P&ublish Calendar as Web Page"}));
        // Export sits two items after Print, and the iCalendar action is the last entry of its
        // submenu.
        QCOMPARE(file->actions()[print + 2]->menu()->actions().last(), action(main, "exportICalendarAction"));
        QCOMPARE(action(main, "exportICalendarAction")->text(), QStringLiteral("&iCalendar Format…"));
        QVERIFY(action(main, "exportICalendarAction")->isEnabled());
        QVERIFY(action(main, "importICalendarAction")->isEnabled());
    }

    void exportWritesTheDateTasks() {
        Running run({"2:30 PM", "Work", "Dentist, \"Dr. Zoë\"", "No", "Yes"});
        auto &[sandbox, prompts, modal, program, main] = run;
        prompts.fileAnswers = {sandbox.path("tasks.ics")};
        action(main, "exportICalendarAction")->trigger();
        QCOMPARE(prompts.fileCaptions, QStringList{"Save as an iCalendar file"});
        const QByteArray ics = test::readFile(sandbox.path("tasks.ics"));
        // Today's 2:30 PM task becomes a local DTSTART; in the summary the comma is escaped with a
        // backslash while the quotes and Zoë stay as they are, and the task's last Yes brings an
        // alarm.
        QVERIFY(ics.contains("DTSTART:20240320T143000\r\n"));
        QVERIFY(ics.contains("SUMMARY:Dentist\\, \"Dr. Zoë\"\r\n"));
        QVERIFY(ics.contains("BEGIN:VALARM"));
        QVERIFY(prompts.errors.isEmpty());

        // A path inside a folder that does not exist makes the export report one error naming that
        // path.
        prompts.fileAnswers = {sandbox.path("no/such/folder/tasks.ics")};
        action(main, "exportICalendarAction")->trigger();
        QCOMPARE(prompts.errors.size(), 1);
        QVERIFY(prompts.errors[0].startsWith("Could not save " + sandbox.path("no/such/folder/tasks.ics")));
    }

    void exportFollowsThePrintSelection() {
        Running run({"2:30 PM", "Work", "Today's task", "No", "No"});
        // A second date task, for tomorrow, goes after today's, and the non-date list gets one
        // task, so all three summaries can be looked for in the file.
        run.main.store().gridStore().insertRows(2, 1);
        run.main.store().gridStore().setRowCells(
            2, {storeKey(dayNumber(today) + 1, 101), "9:00 AM", "Home", "Tomorrow's task", "Yes", "No"});
        run.main.nondayList()->table().setRowCells(1, {"Home", "Paint the fence", "No"});
        PrintSelectionDialog &print = *forms().printSelection;
        // Exports to the same file each time and answers which of the three summaries it now
        // holds, in a fixed order.
        const auto exported = [&run] {
            run.prompts.fileAnswers = {run.sandbox.path("tasks.ics")};
            action(run.main, "exportICalendarAction")->trigger();
            const QByteArray ics = test::readFile(run.sandbox.path("tasks.ics"));
            QStringList tasks;
            for (const char *what : {"Today's task", "Tomorrow's task", "Paint the fence"})
                if (ics.contains(what))
                    tasks << what;
            return tasks;
        };
        QCOMPARE(exported(), (QStringList{"Today's task", "Tomorrow's task", "Paint the fence"}));
        // A date range of tomorrow alone drops today's task; the non-date task stays, as its own
        // box is still checked.
        print.rbDate->setChecked(true);
        print.fromDateBox->setDate(today.addDays(1));
        print.toDateBox->setDate(today.addDays(1));
        QCOMPARE(exported(), (QStringList{"Tomorrow's task", "Paint the fence"}));
        print.rbAll->setChecked(true);
        // Back to all dates, but with done and non-date tasks left out: only today's task remains,
        // so unchecking cbDone dropped tomorrow's, the only task with Yes in its fourth field.
        print.cbDone->setChecked(false);
        print.cbNonDate->setChecked(false);
        QCOMPARE(exported(), QStringList{"Today's task"});
    }

    void importShowsTheSummaryFirst() {
        Running run({"9:00 AM", "Work,Phone", "Call with Tokyo", "No", "No"});
        auto &[sandbox, prompts, modal, program, main] = run;
        // Snapshot of the stored file, to show that Cancel writes nothing.
        const QByteArray before = test::readFile(sandbox.path("grid.grd"));

        // Cancel changes nothing.
        QString summary;
        prompts.fileAnswers = {sample("desktopsuite.ics")};
        modal.then(press("Cancel", &summary));
        action(main, "importICalendarAction")->trigger();
        QCOMPARE(prompts.fileCaptions, QStringList{"Import iCalendar"});
        // The 26 added are 25 date tasks and 1 non-date task; with the one equal task skipped, the
        // file holds 27.
        QCOMPARE(summary, QStringLiteral("26 tasks will be added: 25 date oriented, 1 non-date oriented.\n"
                                         "1 task is skipped because an equal task already exists.\n"
                                         "1 repeating item was cut, as listed below."));
        QCOMPARE(main.store().gridStore().rowCount(), 2);
        QCOMPARE(test::readFile(sandbox.path("grid.grd")), before);

        // OK adds them, stores both files and shows them.
        prompts.fileAnswers = {sample("desktopsuite.ics")};
        modal.then(press("OK"));
        action(main, "importICalendarAction")->trigger();
        // OK puts the 25 date tasks beside the grid's two rows, 27 in all; the day list still
        // shows Call with Tokyo in row 2, and the non-date list shows the imported task in row 1.
        QCOMPARE(main.store().gridStore().rowCount(), 27);
        QCOMPARE(main.dayList()->table().cell(2, 1), QStringLiteral("Call with Tokyo"));
        QCOMPARE(main.nondayList()->table().cell(1, 1), QStringLiteral("Paint the fence"));
        QVERIFY(test::readFile(sandbox.path("grid.grd")).contains("Evening course"));
        QVERIFY(test::readFile(sandbox.path("gridNon.grd")).contains("Paint the fence"));

        // A second import finds everything there.
        prompts.fileAnswers = {sample("desktopsuite.ics")};
        modal.then(press("OK", &summary));
        action(main, "importICalendarAction")->trigger();
        // Run again, all 27 tasks of the file are skipped (the 26 now present and the one that was
        // equal before), and the row count stays.
        QVERIFY(summary.startsWith("No task will be added.\n27 tasks are skipped"));
        QCOMPARE(main.store().gridStore().rowCount(), 27);
        QVERIFY(modal.unexpected.isEmpty());
        QVERIFY(prompts.errors.isEmpty());
    }

    void summaryListsWhatItDidNotUnderstand() {
        Running run;
        QStringList items;
        // Reads the list of parts the import left out, then rejects the summary, so nothing is
        // added.
        run.modal.then([&items](QDialog &dialog) {
            auto &frm = dynamic_cast<IcalImportDialog &>(dialog);
            for (int i = 0; i < frm.lbNotUnderstood->count(); ++i)
                items << frm.lbNotUnderstood->item(i)->text();
            return int(QDialog::Rejected);
        });
        run.prompts.fileAnswers = {sample("desktopcalendar.ics")};
        action(run.main, "importICalendarAction")->trigger();
        QCOMPARE(items, (QStringList{"VJOURNAL \"Notes of the week\"",
                                     "VEVENT \"Broken start\": no readable date"}));
    }

    // The reading runs beside the window, which keeps painting; its bar's Cancel ends it at once and
    // leaves the tasks as they were.
    void aLongReadingCanBeCancelled() {
        Running run({"9:00 AM", "Work", "Call with Tokyo", "No", "No"});
        auto &[sandbox, prompts, modal, program, main] = run;
        const QByteArray before = test::readFile(sandbox.path("grid.grd"));
        // Each of these rules spends the two seconds a repeating item may take.
        QByteArray slow = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
        // Five events at two seconds each would take about ten seconds if the reading ran to its
        // end.
        for (int i = 0; i < 5; ++i)
            slow += "BEGIN:VEVENT\r\nUID:" + QByteArray::number(i) +
                    "\r\nDTSTART:19700101T000000Z\r\nRRULE:FREQ=SECONDLY;COUNT=2000000000\r\n"
                    "SUMMARY:Ticker\r\nEND:VEVENT\r\n";
        test::writeFile(sandbox.path("slow.ics"), slow + "END:VCALENDAR\r\n");

        QString shown;
        // Armed before the trigger, since the trigger returns only when the reading ends. At 1.5 s
        // the bar must be up, and its push button is clicked to cancel; if no visible bar is
        // found, shown stays empty and the comparison below fails.
        QTimer::singleShot(1500, &main, [&main, &shown] {
            auto *bar = main.findChild<QProgressDialog *>();
            if (!bar || !bar->isVisible())
                return;
            shown = bar->labelText();
            bar->findChild<QPushButton *>()->click();
        });
        prompts.fileAnswers = {sandbox.path("slow.ics")};
        QElapsedTimer clock;
        clock.start();
        action(main, "importICalendarAction")->trigger();
        QCOMPARE(shown, QStringLiteral("Reading slow.ics"));
        // Under four seconds means the cancel stopped the reading long before the ten seconds it
        // would need.
        QVERIFY2(clock.elapsed() < 4'000, qPrintable(QString::number(clock.elapsed())));
        // No summary opened and no error came; the tasks and the file are untouched, and the bar
        // itself is gone.
        QVERIFY(modal.shown.isEmpty());
        QVERIFY(prompts.errors.isEmpty());
        QCOMPARE(main.store().gridStore().rowCount(), 2);
        QCOMPARE(test::readFile(sandbox.path("grid.grd")), before);
        QVERIFY(!main.findChild<QProgressDialog *>());
    }

    // A small file that makes more tasks than a sync adds without asking: the user is asked with the
    // number, and No leaves the tasks as they were. Yes adds them all beside the window, under a bar, as
    // one step.
    void aLargeImportAsksFirst() {
        Running run({"9:00 AM", "Work", "Call with Tokyo", "No", "No"});
        auto &[sandbox, prompts, modal, program, main] = run;
        const QByteArray before = test::readFile(sandbox.path("grid.grd"));
        const int count = writeManyDailyTasks(sandbox.path("daily.ics"));
        // The count is written with the locale's digit grouping, as the question shows it.
        const QString question =
            QStringLiteral("The file would add %1 tasks here in one import. Add them all?")
                .arg(QLocale().toString(count));

        prompts.fileAnswers = {sandbox.path("daily.ics")};
        // No to the question, given after OK on the summary: nothing is added, and grid.grd keeps
        // its bytes.
        prompts.confirmAnswers = {false};
        modal.then(press("OK"));
        action(main, "importICalendarAction")->trigger();
        QCOMPARE(prompts.questions, QStringList{question});
        QCOMPARE(main.store().gridStore().rowCount(), 2);
        QCOMPARE(test::readFile(sandbox.path("grid.grd")), before);

        prompts.fileAnswers = {sandbox.path("daily.ics")};
        prompts.confirmAnswers = {true};
        modal.then(press("OK"));
        QList<int> shown;
        // The second dialog of this import is the progress bar, opened modally.
        modal.then([&shown](QDialog &dialog) {
            auto &bar = dynamic_cast<QProgressDialog &>(dialog);
            // As exec() would: the window goes on while the tasks are put in place, and the bar moves.
            // (A bar that never finishes fails below: the tasks are not added.)
            (void)QTest::qWaitFor(
                [&] {
                    // Values are sampled while waiting up to two minutes for the bar to accept
                    // itself; the waiting keeps the event loop running.
                    shown << bar.value();
                    return bar.result() == QDialog::Accepted;
                },
                120'000);
            return bar.result();
        });
        // The undo depth before the adding, to show that the whole import becomes one step.
        const int steps = main.store().undoStack()->count();
        action(main, "importICalendarAction")->trigger();
        // The prompter keeps every question, so the second import adds the same text again.
        QCOMPARE(prompts.questions, (QStringList{question, question}));
        QCOMPARE(main.store().gridStore().rowCount(), 2 + count);
        // At least one sample strictly between 0 and 100 shows that the bar moved while the tasks
        // were added; on failure, the number of samples is printed.
        QVERIFY2(
            std::any_of(shown.cbegin(), shown.cend(), [](int value) { return value > 0 && value < 100; }),
            qPrintable(QString::number(shown.size())));
        QCOMPARE(main.store().undoStack()->count(), steps + 1);
        QCOMPARE(main.store().undoStack()->undoText(), QStringLiteral("Import iCalendar"));
        QVERIFY(modal.unexpected.isEmpty());
        QVERIFY(prompts.errors.isEmpty());

        // A single undo removes every imported task.
        main.store().undoStack()->undo();
        QCOMPARE(main.store().gridStore().rowCount(), 2);
    }

    // Cancel on the bar of a large adding leaves the tasks, their files and the undo history as they were.
    void aLargeAddingCanBeCancelled() {
        Running run({"9:00 AM", "Work", "Call with Tokyo", "No", "No"});
        auto &[sandbox, prompts, modal, program, main] = run;
        const QString attic = QStringLiteral("Räume den Dachboden auf, bevor es schneit: Kisten für Zoë");
        // A non-date task with a long accented text is committed, so gridNon.grd holds it before
        // the snapshots are taken.
        main.nondayList()->table().setRowCells(1, {"Home", attic, "No"});
        main.store().commitNonday();
        const QByteArray store = test::readFile(sandbox.path("grid.grd"));
        const QByteArray nonday = test::readFile(sandbox.path("gridNon.grd"));
        const int steps = main.store().undoStack()->count();
        writeManyDailyTasks(sandbox.path("daily.ics"));

        prompts.fileAnswers = {sandbox.path("daily.ics")};
        prompts.confirmAnswers = {true};
        modal.then(press("OK"));
        QString label;
        modal.then([&label](QDialog &dialog) {
            auto &bar = dynamic_cast<QProgressDialog &>(dialog);
            label = bar.labelText();
            // The bar's label is kept, and its push button is clicked at once, which cancels the
            // adding.
            bar.findChild<QPushButton *>()->click();
            return bar.result();
        });
        action(main, "importICalendarAction")->trigger();
        QCOMPARE(label, QStringLiteral("Adding the tasks"));
        QCOMPARE(main.store().gridStore().rowCount(), 2);
        QCOMPARE(main.nondayList()->table().cell(1, 1), attic);
        QCOMPARE(main.store().undoStack()->count(), steps);
        // Pending writes are waited for before the files are compared, so a late write would show
        // as a difference.
        QVERIFY(main.store().waitForWrites(10'000));
        QCOMPARE(test::readFile(sandbox.path("grid.grd")), store);
        QCOMPARE(test::readFile(sandbox.path("gridNon.grd")), nonday);
        // Both the summary and the bar carry the title Import iCalendar.
        QCOMPARE(modal.shown, (QStringList{"Import iCalendar", "Import iCalendar"}));
        QVERIFY(modal.unexpected.isEmpty());
        QVERIFY(prompts.errors.isEmpty());
    }

    // A sync that brings a task while the bar is up: the task stays, and the import is added to it.
    void aSyncDuringALargeAddingIsKept() {
        Running run({"9:00 AM", "Work", "Call with Tokyo", "No", "No"});
        auto &[sandbox, prompts, modal, program, main] = run;
        const int count = writeManyDailyTasks(sandbox.path("daily.ics"));
        prompts.fileAnswers = {sandbox.path("daily.ics")};
        prompts.confirmAnswers = {true};
        modal.then(press("OK"));
        // While the bar is up, a task for today is inserted under an OutsideHistory object on the
        // store; the inner block ends that object before the handler waits for the bar to accept.
        modal.then([&main](QDialog &bar) {
            {
                OutsideHistory sync(main.store());
                main.store().insertTasks(
                    {{storeKey(dayNumber(today), 102), "10:00 AM", "Work", "Relevé à signer", "No", "No"}});
            }
            (void)QTest::qWaitFor([&bar] { return bar.result() == QDialog::Accepted; }, 120'000);
            return bar.result();
        });
        action(main, "importICalendarAction")->trigger();
        // 3 + count is the two starting rows, the inserted task and every imported one; row 2 of
        // the day list shows the 10:00 AM task, and the top undo step is still the import.
        QCOMPARE(main.store().gridStore().rowCount(), 3 + count);
        QCOMPARE(main.dayList()->table().cell(2, 2), QStringLiteral("Relevé à signer"));
        QCOMPARE(main.store().undoStack()->undoText(), QStringLiteral("Import iCalendar"));
    }

    void aFileThatIsNoCalendarIsReported() {
        Running run;
        const QString letter = run.sandbox.path("letter.txt");
        test::writeFile(letter, "Dear Anna,\nsee you at nine.\n");
        run.prompts.fileAnswers = {letter};
        action(run.main, "importICalendarAction")->trigger();
        // A plain text file yields one error naming the file, and no dialog opens.
        QCOMPARE(run.prompts.errors, QStringList{"The file " + letter + " holds no iCalendar data."});
        QVERIFY(run.modal.shown.isEmpty());
    }
};

QTEST_MAIN(TestInterchange)
#include "tst_interchange.moc"
