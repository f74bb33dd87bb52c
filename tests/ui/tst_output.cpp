/*
 * Drives the program's print, export and web-page output end to end through a running main window,
 * then checks what lands in PDF, HTML and CSV files along with the errors, save proposals and
 * settings left behind. Before every test, init pins the en_US formats and starts a program whose
 * clock reads 10:30 on 2000-03-15. After every test, cleanup fails it if the harness recorded an
 * unexpected modal dialog. Tests that need data call addTasks first. Modal dialogs are answered by
 * handlers queued on running->modal, and file, printer and browser prompts by answers preset on
 * running->prompts, so each test sets these before it triggers an action.
 */
#include "app/calendarpane.h"
#include "app/mainoutput.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "editing/completedtaskswindow.h"
#include "output/printselectiondialog.h"
#include "output/savefolder.h"
#include "output/webpagedialog.h"
#include "runningprogram.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/programfolder.h"
#include "testsupport.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace corvane;

namespace {

// The fixed day the program runs on. Today, tomorrow and the date-box defaults in every
// expectation derive from it; for example, dayNumber(today) + 1 keys tomorrow's task.
const QDate today(2000, 3, 15);

// Precondition: the dialog must really be a PrintSelectionDialog, since static_cast checks
// nothing. Every handler that uses this is queued only before a print selection opens.
PrintSelectionDialog &printDialog(QDialog &dialog) {
    return static_cast<PrintSelectionDialog &>(dialog);
}

// A print dialog handler: OK with everything as it stands.
int pressOK(QDialog &dialog) {
    // Shown first so the click behaves as it would for a user. The value returned is whatever
    // result OK's handling left on the dialog.
    dialog.show();
    printDialog(dialog).btOK->click();
    return dialog.result();
}

} // namespace

// Qt Test fixture. Each private slot below is one test, run between init and cleanup, so every
// test gets a fresh running program and main window.
class OutputFlowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void printDialogRefusesWhatCannotBePrinted();
    void captionsFollowTheMode();
    // Supplies the rows that slashInADateField runs once each, with the fetched columns typed,
    // selectAll and date.
    void slashInADateField_data();
    void slashInADateField();
    void typedRangeIsExported();
    void exportsRefuseChoicesThePrintDialogRefuses();
    void saveDialogsStartInDocumentsThenWhereLastSaved();
    void relativeWebPageNameGoesToTheWebPageFolder();
    void categoryListComesFromTheFileOrTheDefaults();
    void selectionPrintsDateRowsThenNonDateRows();
    void dayListPrintCarriesTheDayTitle();
    void cancelledDialogsPrintNothing();
    void exportsWriteTheChosenTableAndRememberTheName();
    void focusedListIsExported();
    void completedTasksPrintLandscapeAndExportWithoutAsking();
    void webPageIsPublishedAndLaunched();
    void webPageFailures();
    void screenshots();

private:
    // Fills the date store and the non-date list. The table test exports depend on these exact
    // rows and texts.
    void addTasks();
    // findChild returns nullptr when no child has that object name, so a misspelt name crashes at
    // trigger rather than failing cleanly.
    QAction *action(const char *name) const { return main->findChild<QAction *>(name); }

    // Owns the program for one test. main points into it, so main is invalid once cleanup resets
    // this.
    std::unique_ptr<test::RunningProgram> running;
    MainWindow *main = nullptr;
};

void OutputFlowTest::init() {
    // The locale's own short date, as at a real start, before the main window adjusts it.
    test::pinFormats("en_US");
    // The program's clock starts at 10:30 on today, which is why the date boxes default to
    // 2000-03-15.
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    main = running->main;
    // Clicks and grabs in the tests need the window on screen, so init stops here if it never was.
    QVERIFY(running->exposed);
}

void OutputFlowTest::cleanup() {
    // The unexpected entries are joined into the failure message. The program is dropped only
    // after the check.
    QVERIFY2(running->modal.unexpected.isEmpty(), qPrintable(running->modal.unexpected.join(", ")));
    running.reset();
}

// Two tasks today (one done), one tomorrow, and two non-date tasks.
void OutputFlowTest::addTasks() {
    // Data rows start at 1. Four rows give rows 1 to 3 for the three dated tasks, and the non-date
    // table's three rows give rows 1 and 2.
    TaskTable &store = main->store().gridStore();
    store.setRowCount(4);
    const int day = dayNumber(today);
    // Cells run key, time, category, what, done, alarm. This task's text carries a CRLF, a comma
    // and quotes so that CSV quoting and PDF line splitting get exercised.
    store.setRowCells(
        1, {storeKey(day, 101), "9:00 AM", "Work", "Call the bank\r\nthen write, \"soon\"", "No", "Yes"});
    store.setRowCells(2, {storeKey(day, 102), "1:00 PM", "Home", "Fish & Chips", "Yes", "No"});
    // Keyed on the next day, so a today-only range excludes it and a tomorrow-only range selects
    // it alone.
    store.setRowCells(3, {storeKey(day + 1, 101), "8:00 AM", "Work", "Zoë's report", "No", "No"});
    TaskTable &nonday = main->nondayList()->table();
    nonday.setRowCount(3);
    nonday.setRowCells(1, {"Home", "paint the fence", "No"});
    nonday.setRowCells(2, {"Work", "tidy the desk", "Yes"});
    // Brings the day list up to date with today's two tasks, which the day-list print and CSV
    // export read.
    main->calendarPane().announceSelectedDay();
}

void OutputFlowTest::printDialogRefusesWhatCannotBePrinted() {
    // The printer prompt will be declined, so the one accepted selection leads to a single printer
    // prompt and no output.
    running->prompts.printerAnswer = false;
    running->modal.then([this](QDialog &dialog) {
        PrintSelectionDialog &print = printDialog(dialog);
        dialog.show();
        // With all three kinds cleared, OK must refuse with the first error and keep the dialog
        // open. If it closed, the handler rejects and the error comparison fails.
        for (QCheckBox *box : {print.cbNotDone, print.cbDone, print.cbNonDate})
            box->setChecked(false);
        print.btOK->click();
        if (!print.isVisible())
            return int(QDialog::Rejected);
        print.cbNonDate->setChecked(true);
        print.rbDate->click();
        print.fromDateBox->setDate(today);
        // A To date one day before From is refused with the second error.
        print.toDateBox->setDate(today.addDays(-1));
        print.btOK->click();
        // Equal dates make a one-day range, so this OK closes the dialog and its result goes back
        // to the caller.
        print.toDateBox->setDate(today); // a one-day range is accepted
        print.btOK->click();
        return dialog.result();
    });
    action("printAction")->trigger();
    QCOMPARE(running->prompts.errors,
             (QStringList{"At least one of the DONE, NOT DONE or NON-DATE options must be checked",
                          "The second date must be AFTER the first date!"}));
    QCOMPARE(running->prompts.printDialogs, 1);
    // Even with the printer declined, the print table ends with only two rows, the data row empty.
    QCOMPARE(main->output().printTable().rowCount(), 2); // reset after the print
    QVERIFY(main->output().printTable().rowIsEmpty(1));
}

void OutputFlowTest::captionsFollowTheMode() {
    PrintSelectionDialog &print = *forms().printSelection;
    // In clear mode the window title and radio captions read as clearing, checked once the dialog
    // is shown.
    print.clearMode = true;
    print.show();
    QCOMPARE(print.windowTitle(), QString("Clear tasks"));
    QCOMPARE(print.rbAll->text(), QString("Clear All tasks"));
    QCOMPARE(print.rbDate->text(), QString("Clear tasks within a range of dates"));
    // The date panel stays hidden until the date-range choice is clicked.
    QVERIFY(!print.pnlDate->isVisible());
    print.rbDate->click();
    QVERIFY(print.pnlDate->isVisible());
    // The From box shows today in the pinned en_US short format, month and day unpadded.
    QCOMPARE(print.fromDateBox->text(), today.toString("M/d/yyyy"));
    print.hide();
    // The next print switches back.
    QStringList shown;
    running->modal.then([&](QDialog &dialog) {
        dialog.show();
        shown << dialog.windowTitle() << printDialog(dialog).rbAll->text()
              << printDialog(dialog).lblCompTitle->text();
        return int(QDialog::Rejected);
    });
    // Opening the dialog through the print button must bring back the print captions, even though
    // clear mode was last set on the same shared dialog.
    action("tbPrint")->trigger();
    QCOMPARE(shown, (QStringList{"Print tasks", "Print All tasks", "Print tasks"}));
    // The dialog's heading uses the same shadow depth as the non-date list's title.
    QCOMPARE(print.lblCompTitle->shadowDepth(), main->nondayListTitle()->shadowDepth());
}

void OutputFlowTest::slashInADateField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("selectAll"); // the whole field selected before the last key
    QTest::addColumn<QDate>("date");
    QTest::newRow("US date") << "1/5/2000" << false << QDate(2000, 1, 5);
    QTest::newRow("two-digit parts") << "12/25/1999" << false << QDate(1999, 12, 25);
    // This row and the two after it expect the field to end at today, neither at the preset
    // 7/4/1999 nor at any typed date.
    QTest::newRow("slash first") << "/" << false << today;
    QTest::newRow("slash over the whole field") << "1/5/" << true << today;
    QTest::newRow("slash after the year") << "1/5/1999/" << false << today;
}

// The user clicks the month of the From date (showing 7/4/1999) and types.
void OutputFlowTest::slashInADateField() {
    QFETCH(QString, typed);
    QFETCH(bool, selectAll);
    PrintSelectionDialog &print = *forms().printSelection;
    print.show();
    print.rbDate->click();
    QDateEdit *from = print.fromDateBox;
    // A known starting date, so a key that changes nothing would leave 7/4/1999 and fail every
    // row.
    from->setDate(QDate(1999, 7, 4));
    from->setFocus();
    from->setSelectedSection(QDateTimeEdit::MonthSection);
    // Everything but the last key is typed first so selectAll can act just before the final
    // character. For "1/5/" the keys "1/5" go in, the whole field is selected, then "/" is typed.
    QTest::keyClicks(from, typed.chopped(1));
    if (selectAll)
        from->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(from, typed.right(1));
    // QTEST compares against the row's date column.
    QTEST(from->date(), "date");
    print.hide();
}

// Ctrl+A over each date field and a whole date typed, its "/" separators and all: only tomorrow's task
// is exported.
void OutputFlowTest::typedRangeIsExported() {
    addTasks();
    PrintSelectionDialog &print = *forms().printSelection;
    print.show();
    print.rbDate->click();
    for (QDateEdit *field : {print.fromDateBox, print.toDateBox}) {
        // Ctrl+A selects the whole field so the typed text replaces every section. The To field
        // gets a two-digit year that must still land on 2000.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, field == print.fromDateBox ? "3/16/2000" : "3/16/00");
        // Tab leaves the field so its typed text is committed before the dates are read.
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Both boxes hold 3/16/2000, today plus one, which selects only tomorrow's task.
    QCOMPARE(print.fromDateBox->date(), today.addDays(1));
    QCOMPARE(print.toDateBox->date(), today.addDays(1));
    print.hide();
    // The only file answer, taken by the CSV export's save prompt.
    running->prompts.fileAnswers = {running->sandbox.path("tomorrow.txt")};
    action("exportDatedCsvAction")->trigger();
    const QByteArray exported = test::readFile(running->sandbox.path("tomorrow.txt"));
    QVERIFY(exported.contains("Zoë's report"));
    QVERIFY(!exported.contains("Fish & Chips"));
}

void OutputFlowTest::exportsRefuseChoicesThePrintDialogRefuses() {
    addTasks();
    PrintSelectionDialog &print = *forms().printSelection;
    // A category wanted but none to choose: what the dialog's OK refuses, the export refuses too.
    print.cbCat->setChecked(true);
    // The category box is checked while nothing is selected in the list (index -1).
    QCOMPARE(print.cbCategory->currentIndex(), -1);
    // The export applies the dialog's checks without the dialog being shown. The refusal adds the
    // first error and never reaches a save prompt.
    action("exportDatedHtmlAction")->trigger();
    print.cbCat->setChecked(false);
    print.rbDate->setChecked(true);
    print.fromDateBox->setDate(today);
    print.toDateBox->setDate(today.addDays(-1));
    action("exportDatedCsvAction")->trigger();
    QCOMPARE(running->prompts.errors,
             (QStringList{"Please choose a category, or uncheck \"Selected categories?\"",
                          "The second date must be AFTER the first date!"}));
    // Neither refused export asked for a file.
    QVERIFY(running->prompts.fileCaptions.isEmpty()); // no file asked for, none written
    // Choices the dialog takes are exported.
    print.toDateBox->setDate(today);
    running->prompts.fileAnswers = {running->sandbox.path("today.txt")};
    action("exportDatedCsvAction")->trigger();
    QVERIFY(test::readFile(running->sandbox.path("today.txt")).contains("Fish & Chips"));
    // Still two errors, so the accepted export added none.
    QCOMPARE(running->prompts.errors.size(), 2);
}

void OutputFlowTest::saveDialogsStartInDocumentsThenWhereLastSaved() {
    // A user whose documents folder exists; the program runs in another folder.
    const QByteArray home = qgetenv("HOME");
    const QString documents = running->sandbox.path("home/Documents");
    QVERIFY(QDir().mkpath(documents));
    QVERIFY(QDir().mkpath(running->sandbox.path("reports")));
    // HOME now points into the sandbox, so the documents folder resolves to home/Documents there.
    qputenv("HOME", running->sandbox.path("home").toUtf8());
    // The guard restores HOME when the test returns, including an early return from a failed
    // QVERIFY.
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", home); });
    addTasks();
    // Only the first prompt gets a path. The four empty answers cancel the rest, each of which
    // still records its proposal.
    running->prompts.fileAnswers = {running->sandbox.path("reports/day.htm"), QString(), QString(), QString(),
                                    QString()};
    action("exportNondayHtmlAction")->trigger();
    // Called directly rather than through an action, with no list given focus.
    main->output().exportFocusedListCommaDelimited();
    action("exportICalendarAction")->trigger();
    action("archiveAction")->trigger();
    // Another window's export of the same kind starts where the last HTML file went.
    forms().completedTasks->htmlAction->trigger();
    QStringList proposed;
    // Each proposal reads "filter | path | extension | mode", and section 1 is the proposed path.
    for (const QString &proposal : running->prompts.saveProposals)
        proposed << proposal.section(" | ", 1, 1);
    // The first four start in documents with default names. The completed-tasks HTML export starts
    // in reports, the folder the first HTML file was saved to, which is also stored under
    // Folders/HTML.
    QCOMPARE(proposed,
             (QStringList{documents + "/tasks.htm", documents + "/tasks.txt", documents + "/tasks.ics",
                          documents + "/backup.arb", running->sandbox.path("reports/output.htm")}));
    QCOMPARE(SettingsStore().readText("Folders", "HTML", QString()), running->sandbox.path("reports"));
}

void OutputFlowTest::relativeWebPageNameGoesToTheWebPageFolder() {
    addTasks();
    QVERIFY(QDir().mkpath(running->sandbox.path("site")));
    running->prompts.fileAnswers = {running->sandbox.path("site/march.htm")};
    running->modal.then([](QDialog &dialog) {
        auto &web = static_cast<WebPageDialog &>(dialog);
        web.btBrowse->click(); // the folder of web pages is now site/
        // A bare name must be placed in the browsed folder, not the working directory.
        web.edFile->setText("april.htm");
        web.btPublish->click();
        return dialog.result();
    });
    main->output().publishWebPage();
    const QString written = running->sandbox.path("site/april.htm");
    QVERIFY(QFile::exists(written));
    QVERIFY(!QFile::exists(QDir::current().filePath("april.htm")));
    // The message quotes the full resolved path.
    QCOMPARE(running->prompts.informations, QStringList{"The web page was written to \"" + written + "\""});
    QCOMPARE(SettingsStore().readText("WebCal", "LastFile", QString()), written);
    QVERIFY(running->prompts.errors.isEmpty());
}

void OutputFlowTest::categoryListComesFromTheFileOrTheDefaults() {
    {
        // With no category file beside the program, the dialog offers four default categories,
        // selects none and hides the list until the category box is clicked.
        PrintSelectionDialog print;
        QCOMPARE(print.cbCategory->count(), 4);
        QCOMPARE(print.cbCategory->itemText(3), QString("4 - Don't Care"));
        QCOMPARE(print.cbCategory->currentIndex(), -1);
        QVERIFY(!print.cbCategory->isVisibleTo(&print));
        print.cbCat->click();
        QVERIFY(print.cbCategory->isVisibleTo(&print));
        // OK with the category box checked and none chosen gives the category error.
        print.btOKClick();
        QCOMPARE(running->prompts.errors,
                 QStringList{"Please choose a category, or uncheck \"Selected categories?\""});
        QCOMPARE(print.result(), int(QDialog::Accepted)); // as set first, while the dialog stays open
    }
    // The file is written before a second dialog is built, so its three lines replace the defaults
    // at construction.
    test::writeFile(besideProgram("category.xxx"), "Work\r\nHome\r\nErrands\r\n");
    PrintSelectionDialog print;
    QCOMPARE(print.cbCategory->count(), 3);
    QCOMPARE(print.cbCategory->currentText(), QString("Home"));
    // The From date again defaults to today.
    QCOMPARE(print.fromDateBox->date(), today);
}

void OutputFlowTest::selectionPrintsDateRowsThenNonDateRows() {
    addTasks();
    running->prompts.printFile = running->sandbox.path("selection.pdf");
    running->modal.then([](QDialog &dialog) {
        PrintSelectionDialog &print = printDialog(dialog);
        // setChecked changes the choice without a click, and OK still uses it.
        print.rbDate->setChecked(true);
        print.fromDateBox->setDate(today);
        print.toDateBox->setDate(today);
        return pressOK(dialog);
    });
    main->output().printSelection();
    QVERIFY(running->prompts.errors.isEmpty());
    const QString text = test::pdfText(running->prompts.printFile);
    // The heading reads ALL dates even though a range was chosen; QVERIFY2 prints the extracted
    // text on failure.
    QVERIFY2(text.contains("Tasks for ALL dates"), qPrintable(text));
    QVERIFY(text.contains("3/15/2000")); // the date of printing
    QVERIFY(text.contains(QRegularExpression("Date\\s+Time\\s+Category\\s+What\\s+Completed\\s+Alarm")));
    const QStringList order = {"Call the bank", "then write, \"soon\"", "Fish & Chips", "paint the fence",
                               "tidy the desk"};
    // Each part must be found after the position where the previous one was found, so today's rows
    // print in order and before the non-date rows. The bank task's two note lines appear as two
    // pieces, the first before the second.
    qsizetype at = 0;
    for (const QString &part : order) {
        const qsizetype found = text.indexOf(part, at);
        QVERIFY2(found > at, qPrintable(part));
        at = found;
    }
    // Tomorrow's task lies outside the one-day range.
    QVERIFY(!text.contains("Zoë's report")); // outside the range
    // Non-date rows carry a "Non-date" label ahead of category and text.
    QVERIFY(text.contains(QRegularExpression("Non-date\\s+Home\\s+paint the fence")));
}

void OutputFlowTest::dayListPrintCarriesTheDayTitle() {
    addTasks();
    running->prompts.printFile = running->sandbox.path("day.pdf");
    main->findChild<QAction *>("printDayListButton")->trigger();
    const QString text = test::pdfText(running->prompts.printFile);
    // Whitespace is collapsed on both sides so that line breaks from the PDF text extraction do
    // not matter.
    QVERIFY2(text.simplified().contains(main->dayListTitle()->text().simplified()), qPrintable(text));
    QVERIFY(text.contains(QRegularExpression("9:00 AM\\s+Work\\s+Call the bank")));
    // The day-list print holds only dated tasks.
    QVERIFY(!text.contains("paint the fence"));
    running->prompts.printFile = running->sandbox.path("nonday.pdf");
    main->findChild<QAction *>("printNondayListAction")->trigger();
    // The non-date print carries its own title before its tasks.
    QVERIFY(test::pdfText(running->prompts.printFile)
                .contains(QRegularExpression("Non Date Oriented Tasks[\\s\\S]*paint the fence")));
}

void OutputFlowTest::cancelledDialogsPrintNothing() {
    addTasks();
    running->prompts.printFile = running->sandbox.path("never.pdf");
    // The rejected selection dialog means no printer prompt is counted.
    running->modal.then([](QDialog &) { return int(QDialog::Rejected); });
    main->output().printSelection();
    QCOMPARE(running->prompts.printDialogs, 0);
    // The day-list and non-date prints skip the selection dialog and go straight to the printer
    // prompt, which is declined twice.
    running->prompts.printerAnswer = false;
    main->output().printDayList();
    main->output().printNondayList();
    QCOMPARE(running->prompts.printDialogs, 2);
    // No PDF was written, and nothing was reported to the user.
    QVERIFY(!QFile::exists(running->prompts.printFile));
    QVERIFY(running->prompts.errors.isEmpty() && running->prompts.messages.isEmpty());
}

void OutputFlowTest::exportsWriteTheChosenTableAndRememberTheName() {
    addTasks();
    // The folder proposed for HTML files before anything has been saved.
    const QString documents = saveFolder("HTML");
    // The print dialog's choices select the date-oriented tasks: done ones only.
    forms().printSelection->cbNotDone->setChecked(false);
    const QString html = running->sandbox.path("done.htm");
    // Four answers for four save prompts: write HTML, cancel, write CSV, cancel.
    running->prompts.fileAnswers = {html, QString(), running->sandbox.path("nonday.txt"), QString()};
    action("exportDatedHtmlAction")->trigger();
    const QByteArray page = test::readFile(html);
    // The page opens with a charset line and a bordered table. Below, the ampersand is escaped in
    // the cell.
    QVERIFY(page.startsWith("<meta charset=\"utf-8\">\r\n<table border=1>\r\n"));
    QVERIFY(page.contains("<td nowrap>Fish &amp; Chips</td>"));
    QVERIFY(!page.contains("Call the bank"));
    QCOMPARE(main->output().printTable().rowCount(), 2); // stays filled until the next print or export
    // The empty answer cancels, yet its proposal below already names the file just written.
    action("exportNondayHtmlAction")->trigger();         // cancelled
    action("exportNondayCsvAction")->trigger();
    QCOMPARE(test::readFile(running->sandbox.path("nonday.txt")),
             QByteArray("Category,What,Done?\r\nHome,paint the fence,No\r\nWork,tidy the desk,Yes\r\n"));
    action("exportDatedCsvAction")->trigger(); // cancelled
    // The two HTML and two CSV exports each asked once with their caption, cancelled ones
    // included.
    QCOMPARE(running->prompts.fileCaptions,
             (QStringList{"Save as an HTML file", "Save as an HTML file", "Save as comma-delimited",
                          "Save as comma-delimited"}));
    // The second proposal of each kind repeats the last file saved of that kind, while the first
    // CSV proposal stays in documents, so HTML and CSV names are remembered apart.
    QCOMPARE(running->prompts.saveProposals,
             (QStringList{"HTM files (*.htm);;All files (*.*) | " + documents + "/tasks.htm | htm | ask",
                          "HTM files (*.htm);;All files (*.*) | " + html + " | htm | ask",
                          "Text files (*.txt);;Comma Separated (*.csv);;All files (*.*) | " + documents +
                              "/tasks.txt | txt | ask",
                          "Text files (*.txt);;Comma Separated (*.csv);;All files (*.*) | " +
                              running->sandbox.path("nonday.txt") + " | txt | ask"}));
    QVERIFY(running->prompts.errors.isEmpty());
}

void OutputFlowTest::focusedListIsExported() {
    addTasks();
    // Answers in order: the day list's CSV, the non-date list's CSV, then an unwritable HTML path.
    running->prompts.fileAnswers = {running->sandbox.path("day.txt"), running->sandbox.path("other.txt"),
                                    "/nonexistent-folder/x.htm"};
    main->dayList()->setFocus();
    main->findChild<QAction *>("dayListCsvAction")->trigger();
    // The field holding CRLF, a comma and quotes is wrapped in quotes with its quotes doubled. The
    // other fields, "&" included, are written bare, and each row ends in CRLF.
    QCOMPARE(test::readFile(running->sandbox.path("day.txt")),
             QByteArray("Time,Category,What,Done?,Alarm?\r\n9:00 AM,Work,\"Call the bank\r\nthen write, "
                        "\"\"soon\"\"\",No,"
                        "Yes\r\n1:00 PM,Home,Fish & Chips,Yes,No\r\n"));
    main->nondayList()->setFocus();
    // The menu item follows focus, so with the non-date list focused it exports that list's
    // columns.
    main->findChild<QAction *>("dayListCsvAction")
        ->trigger(); // the day list's menu item, the non-date list focused
    QVERIFY(test::readFile(running->sandbox.path("other.txt")).startsWith("Category,What,Done?\r\n"));
    main->findChild<QAction *>("nondayListHtmlAction")->trigger();
    QCOMPARE(running->prompts.errors.size(), 1);
    // A failed write reports the path and then the reason.
    QVERIFY(running->prompts.errors[0].startsWith("Could not write /nonexistent-folder/x.htm: "));
}

void OutputFlowTest::completedTasksPrintLandscapeAndExportWithoutAsking() {
    CompletedTasksWindow &complete = *forms().completedTasks;
    // Six fields in the order of the CSV header checked below: completion date, time, category,
    // original date, what, notes.
    complete.AddToCompleteGrid({now(), now(), "Work", "Wed 3/15/2000", "report", "went well"});
    running->prompts.printFile = running->sandbox.path("completed.pdf");
    complete.printAction->trigger();
    QVERIFY(test::pdfText(running->prompts.printFile)
                .contains(QRegularExpression("Completed Tasks[\\s\\S]*report\\s+went well")));
    // The page size comes from the external pdfinfo tool, which must be installed. Width greater
    // than height means landscape.
    QProcess info;
    info.start("pdfinfo", {running->prompts.printFile});
    info.waitForFinished();
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)")
                                             .match(QString::fromUtf8(info.readAllStandardOutput()));
    QVERIFY(size.hasMatch());
    QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble()); // landscape
    // These exports propose output.htm and output.txt in each kind's save folder with mode
    // "replace", unlike the main window's "ask".
    const QStringList proposals = {"HTM files (*.htm);;All files (*.*) | " + saveFolder("HTML") +
                                       "/output.htm | htm | replace",
                                   "Text files (*.txt);;Comma Separated (*.csv);;All files (*.*) | " +
                                       saveFolder("CSV") + "/output.txt | txt | replace"};
    running->prompts.fileAnswers = {running->sandbox.path("output.htm"), running->sandbox.path("output.txt")};
    complete.htmlAction->trigger();
    complete.commaDelimitedAction->trigger();
    QVERIFY(test::readFile(running->sandbox.path("output.htm")).contains("<td nowrap>went well</td>"));
    QVERIFY(test::readFile(running->sandbox.path("output.txt"))
                .startsWith("Comp Date,Time,Category,Orig Date,What,Comp Notes\r\n"));
    QCOMPARE(running->prompts.saveProposals, proposals);
}

void OutputFlowTest::webPageIsPublishedAndLaunched() {
    addTasks();
    const QString file = running->sandbox.path("calendar.htm");
    running->prompts.fileAnswers = {file};
    running->modal.then([](QDialog &dialog) {
        auto &web = static_cast<WebPageDialog &>(dialog);
        dialog.show();
        // Guards that the dialog shows March 2000 and the grid cell "1". Otherwise it rejects, and
        // the missing file fails the test.
        if (web.lblTitle->text() != "Publish March 2000 as a web page" || web.grid->item(1, 4)->text() != "1")
            return int(QDialog::Rejected);
        // Browse takes the only file answer, setting the page's path.
        web.btBrowse->click();
        web.cbDetails->setChecked(false);
        // Launch writes the page and opens it, recorded as one opened URL.
        web.btLaunch->click();
        return dialog.result();
    });
    action("tbPublish")->trigger();
    QVERIFY(running->prompts.errors.isEmpty());
    QCOMPARE(running->prompts.openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
    const QString page = QString::fromUtf8(test::readFile(file));
    // With details off, the page carries the month title and each day's time and category, times
    // in lower case.
    QVERIFY(page.contains("<td align=\"center\" class=\"calmonth\">Corvane - March 2000</td>\r\n"));
    QVERIFY(page.contains(">9:00 am Work<br>1:00 pm Home<br></td>\r\n"));
    QVERIFY(!page.contains("Details"));
    QVERIFY(page.endsWith("</body></html>\r\n"));
    const SettingsStore store;
    QCOMPARE(store.readText("WebCal", "LastFile", QString()), file);
    // Both the file name and the unchecked details are saved under WebCal.
    QCOMPARE(store.readBool("WebCal", "Details", true), false);

    // Cancel closes without publishing; the details come back from the settings.
    QFile::remove(file);
    running->modal.then([](QDialog &dialog) {
        auto &web = static_cast<WebPageDialog &>(dialog);
        // If the saved name or the unchecked details were not restored, the handler returns
        // Accepted instead of closing.
        if (web.edFile->text().isEmpty() || web.cbDetails->isChecked())
            return int(QDialog::Accepted);
        web.cbDetails->setChecked(true);
        // Details are rechecked before Close, and the setting is still saved although nothing is
        // published.
        web.btClose->click();
        return dialog.result();
    });
    action("publishAction")->trigger();
    // The modal log records the dialog's title.
    QCOMPARE(running->modal.shown.last(), QString("Publish Monthly Calendar as Web Page"));
    QVERIFY(!QFile::exists(file));
    QCOMPARE(SettingsStore().readBool("WebCal", "Details", false), true);
}

void OutputFlowTest::webPageFailures() {
    // Every browser launch will fail, so a launch that writes the page still reports an error.
    running->prompts.openUrlAnswer = false;
    // Queues a handler that fills the name and clicks Launch or Publish, then opens the dialog,
    // once per call.
    const auto publish = [this](const QString &file, bool launch) {
        running->modal.then([=](QDialog &dialog) {
            auto &web = static_cast<WebPageDialog &>(dialog);
            web.edFile->setText(file);
            (launch ? web.btLaunch : web.btPublish)->click();
            return dialog.result();
        });
        main->output().publishWebPage();
    };
    // In turn: an empty name, an unwritable folder, and a good path whose browser launch fails.
    publish(QString(), true);
    publish("/nonexistent-folder/calendar.htm", true);
    publish(running->sandbox.path("calendar.htm"), true);
    QCOMPARE(running->prompts.errors.size(), 3);
    QCOMPARE(running->prompts.errors[0], QString("An HTML file has not been specified"));
    QVERIFY(running->prompts.errors[1].startsWith("Could not write /nonexistent-folder/calendar.htm: "));
    QCOMPARE(running->prompts.errors[2],
             "Couldn't open web browser for \"" + running->sandbox.path("calendar.htm") + "\"");
    // Only the page that was written reached the browser, and its launch failed.
    QCOMPARE(running->prompts.openedUrls.size(), 1); // the page that failed to write was not launched
    QVERIFY(QFile::exists(running->sandbox.path("calendar.htm")));
    // The name last published to is kept for the next time.
    QCOMPARE(SettingsStore().readText("WebCal", "LastFile", "none"), running->sandbox.path("calendar.htm"));
}

void OutputFlowTest::screenshots() {
    const QString target = qEnvironmentVariable("CORVANE_SHOTS");
    // Skipped unless the environment names a folder to save pictures into.
    if (target.isEmpty())
        QSKIP("screenshots only when CORVANE_SHOTS names a folder");
    addTasks();
    // The README's picture: a few days of tasks, one of them under a TAB-separated category and with
    // notes of several lines, as the web page's details show them too.
    TaskTable &store = main->store().gridStore();
    const int day = dayNumber(today);
    const QList<QStringList> more = {
        {storeKey(day + 2, 101), "7:30 PM", "Home\tGarden", "Water the roses\r\nand cut the lavender", "No",
         "No"},
        {storeKey(day + 6, 101), "11:00 AM", "Work", "Quarterly report to Zoë", "No", "Yes"},
        {storeKey(day - 3, 101), "4:00 PM", "Errands", "Pick up the dry cleaning", "Yes", "No"}};
    // Rows are appended after the existing tasks, then sorted into place by the store.
    for (const QStringList &row : more) {
        store.setRowCount(store.rowCount() + 1);
        store.setRowCells(store.rowCount() - 1, row);
    }
    main->store().SortGridStore();
    main->calendarPane().repaintCalendars();
    main->resize(960, 640);
    // Waits give the window time to paint before it is grabbed.
    QTest::qWait(300);
    main->grab().save(target + "/main-window.png");
    PrintSelectionDialog &print = *forms().printSelection;
    print.rbDate->click();
    print.cbCat->click();
    print.show();
    QTest::qWait(200);
    print.grab().save(target + "/print-selection.png");
    // Clear mode is set, then hidden and shown again so the captions change before the second
    // grab.
    print.clearMode = true;
    print.hide();
    print.show();
    QTest::qWait(200);
    print.grab().save(target + "/clear-selection.png");
    print.hide();
    // Print mode, all dates and no category are restored before printing the selection.
    print.clearMode = false;
    print.rbAll->click();
    print.cbCat->click();
    running->modal.then([&](QDialog &dialog) {
        auto &web = static_cast<WebPageDialog &>(dialog);
        web.edFile->setText(target + "/calendar.htm");
        web.cbDetails->setChecked(true);
        dialog.show();
        QTest::qWait(200);
        dialog.grab().save(target + "/webcal.png");
        web.btPublish->click();
        return dialog.result();
    });
    main->output().publishWebPage();
    running->prompts.printFile = target + "/selection.pdf";
    // pressOK accepts the print dialog with the choices as they stand.
    running->modal.then(pressOK);
    main->output().printSelection();
    // A selection of several pages, one task's notes longer than a page, one holding a long address.
    QStringList minutes;
    // 70 lines of notes, enough that one task runs longer than a page.
    for (int line = 1; line <= 70; ++line)
        minutes
            << QString("Minutes, point %1: agreed to plant the new hedge along the north fence").arg(line);
    // 40 more tasks from ten days ahead. Task 5 carries the long notes, and task 8 a single
    // 80-digit word that cannot wrap at spaces.
    for (int n = 0; n < 40; ++n) {
        store.setRowCount(store.rowCount() + 1);
        const QString what = n == 5   ? minutes.join("\r\n")
                             : n == 8 ? "See https://www.example.org/garden-club/minutes?id=" +
                                            QString("0123456789").repeated(8)
                                      : QString("Garden club task %1").arg(n);
        store.setRowCells(store.rowCount() - 1,
                          {storeKey(day + 10 + n, 101), "6:00 PM", "Garden", what, "No", "No"});
    }
    main->store().SortGridStore();
    running->prompts.printFile = target + "/selection-long.pdf";
    running->modal.then(pressOK);
    main->output().printSelection();
    running->prompts.printFile = target + "/completed.pdf";
    forms().completedTasks->AddToCompleteGrid({now(), now(), "Work", "Wed 3/15/2000", "report", "went well"});
    // Prints the completed-tasks history straight to the set PDF file, with no dialog.
    forms().completedTasks->printHistory();
}

QTEST_MAIN(OutputFlowTest)
#include "tst_output.moc"
