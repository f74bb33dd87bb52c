/*
 * Drives the main window's archive, restore, clear and find commands through their named actions,
 * as a menu or shortcut would, while the test prompter answers every question and file dialog and
 * records each caption and message shown. Each test gets a fresh running program from init, with
 * the clock fixed at 10:30 on the day below, and cleanup destroys it, so no state carries from one
 * test to the next. The helpers insert tasks straight into the grid store and re-sort it. The
 * checks compare the bytes of the in-memory tables with the files written beside the program and
 * with the archive set's member files. One archive name chosen by the user stands for a set of
 * files: the tasks, the non-date tasks and the completed history.
 */
#include "app/calendarpane.h"
#include "editing/completedtaskswindow.h"
#include "maintenance/archive.h"
#include "maintenance/finddialog.h"
#include "output/printselectiondialog.h"
#include "runningprogram.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>

using namespace corvane;

namespace {

// The day every test treats as today: init starts the clock on it, and most tasks are added for
// it, so they appear in the day list without changing the selected day.
const QDate today(2000, 3, 15);

// Copies every row, including row 0, which the whats helper skips, so the history comparison
// covers the whole table and not only its tasks.
QList<QStringList> cellsOf(const TaskTable &table) {
    QList<QStringList> rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows << table.rowCells(row);
    return rows;
}

// Returns the task texts from row 1 onward in the store's own order, which is the sorted key
// order, so an expected list must follow the tasks' dates and times.
QStringList whats(const TaskTable &store) {
    QStringList texts;
    for (int row = 1; row < store.rowCount(); ++row)
        texts << store.cell(StoreWhat, row);
    return texts;
}

// Reads the file of that name from the program's folder, where the running program keeps its own
// task files, so a test can check what was actually saved to disk.
QByteArray gridFile(const QString &name) {
    return test::readFile(besideProgram(name));
}

} // namespace

class MaintenanceTest : public QObject {
    Q_OBJECT
private slots:
    // Pins US English formats so that times such as "9:00 AM" and the date texts in the messages
    // compare equal whatever the machine's locale is.
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup() { running.reset(); }

    void archiveThenRestoreBringsBackTheArchivedTables();
    void restoreWithACorruptMemberChangesNothing();
    void restoreWithAMissingMemberChangesNothing();
    void archiveThatCannotBeWrittenIsReported();
    void aCompanionChosenStandsForItsSet();
    void archiveOverTheProgramsOwnFilesIsRefused();
    void restoreOfATableOfTheWrongShapeChangesNothing();
    void restoreIsRefusedWhenATaskFileIsKeptFromOverwriting();
    void clearOfJanuaryKeepsTheDecemberTaskBefore();
    void clearOfOnlyNondateTasksOrCancelled();
    void findSelectsEachHitsDayAndRow();
    void findOnTheSelectedDayPicksByDirection();
    void findDialogSitsOverTheNondayList();

private:
    void addTask(const QDate &date, const QString &time, const QString &what);
    void findNext(const QString &text, bool down = true);
    // Fires the main window action with this object name, taking the same path as the menu item or
    // shortcut.
    void trigger(const char *action) { main->findChild<QAction *>(action)->trigger(); }
    FindDialog *findDialog() const { return main->findChild<FindDialog *>(); }
    // The completed tasks window is a shared form and not a child of the main window, so it is
    // reached through forms().
    CompletedTasksWindow &complete() const { return *forms().completedTasks; }

    std::unique_ptr<test::RunningProgram> running;
    MainWindow *main = nullptr;
};

// The QVERIFY makes each test fail at once if the window was never shown, instead of failing later
// on widget state.
void MaintenanceTest::init() {
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    main = running->main;
    QVERIFY(running->exposed);
}

// Appends one row and builds its key from the date's day number and 100 plus the row index, so
// keys added on the same day differ. For example, with only row 0 in the store the first task gets
// row 1 and key part 101, and the next gets 102. The other cells are the time, the category
// "Work", the text and two "No" flags.
void MaintenanceTest::addTask(const QDate &date, const QString &time, const QString &what) {
    TaskTable &store = main->store().gridStore();
    const int row = store.rowCount();
    store.insertRows(row, 1);
    store.setRowCells(row, {storeKey(dayNumber(date), 100 + row), time, "Work", what, "No", "No"});
    // The row went in at the end while the store is kept in key order, so it is sorted first and
    // the day list is then told to show the selected day again.
    main->store().SortGridStore();
    main->calendarPane().announceSelectedDay();
}

// One search step per call: it sets the text and the direction, then clicks Find Next, so the
// search goes on from wherever the previous call left off.
void MaintenanceTest::findNext(const QString &text, bool down) {
    findDialog()->edFind->setText(text);
    (down ? findDialog()->rbDown : findDialog()->rbUp)->setChecked(true);
    findDialog()->btFindNext->click();
}

void MaintenanceTest::archiveThenRestoreBringsBackTheArchivedTables() {
    // The text holds quotes, a comma, a CR LF line break and a non-ASCII letter, so the archive
    // and restore must round-trip the grid file's quoting exactly.
    addTask(today, "9:00 AM", "Ring Zoë, then \"the bank\"\r\nsecond line");
    addTask(QDate(2000, 4, 2), "1:00 PM", "dentist");
    main->nondayList()->table().setRowCells(1, {"Home", "paint, the fence", "No"});
    // Pushes the edited non-date table into the store, so the archive includes it.
    main->store().commitNonday();
    addCompletion(complete().history(), {now(), now(), "Work", "Wed 03/15/2000", "filed", "on time"});
    // These snapshots are taken before the archive, and the restore must reproduce them byte for
    // byte.
    const QByteArray store = main->store().gridStore().toGridBytes();
    const QByteArray nonday = main->nondayList()->table().toGridBytes();
    const QList<QStringList> history = cellsOf(complete().history());

    const QString chosen = running->sandbox.path("may.arb");
    running->prompts.fileAnswers = {chosen};
    trigger("archiveAction");
    QCOMPARE(running->prompts.fileCaptions, QStringList{"Save Archive"});
    // Derives the companion file names from the chosen name; the information message lists the
    // chosen file first and then the two companions.
    const ArchiveSet set = archiveSet(chosen);
    QCOMPARE(running->prompts.informations, QStringList{"Archive stored in the files - " + chosen + ", " +
                                                        set.nondate + " and " + set.completed});
    QCOMPARE(test::readFile(set.nondate), nonday);

    // Changes after the archive.
    main->dayList()->setRow(1);
    test::changeDayList(main->store(), *main->dayList(), dayNumber(today),
                        [](TaskTable &day) { removeListRow(day, 1); });
    addTask(today, "11:00 AM", "new since");
    main->nondayList()->table().setRowCells(1, {"", "", ""});
    clearCompleted(complete().history());

    // The same name answers the restore's file dialog, but only after the overwrite question has
    // been asked and recorded.
    running->prompts.fileAnswers = {chosen};
    trigger("restoreAction");
    QCOMPARE(
        running->prompts.questions,
        QStringList{"Really restore ENTIRE system?  This will overwrite any current information. Note you "
                    "may want to make an archive first!"});
    QVERIFY(running->prompts.errors.isEmpty());
    QCOMPARE(main->store().gridStore().toGridBytes(), store);
    QCOMPARE(main->nondayList()->table().toGridBytes(), nonday);
    // The history's widths are fitted to its window again; its records are the archived ones.
    QCOMPARE(cellsOf(complete().history()), history);
    // Saved at once, and shown.
    QCOMPARE(gridFile("grid.grd"), store);
    QCOMPARE(gridFile("gridNon.grd"), nonday);
    QCOMPARE(gridFile("gridComp.grd"), test::readFile(set.completed));
    // The day list shows the restored task with its embedded line break intact.
    QCOMPARE(main->dayList()->table().cell(DayWhat, 1),
             QString("Ring Zoë, then \"the bank\"\r\nsecond line"));
    QCOMPARE(main->nondayListTitle()->text(), QString("Non-Date Oriented Tasks"));
    QCOMPARE(complete().historyList->model()->rowCount(), 1);
}

// A member that is not a grid file at all must stop the whole restore before anything in memory or
// on disk changes.
void MaintenanceTest::restoreWithACorruptMemberChangesNothing() {
    addTask(today, "9:00 AM", "keep me");
    const QString chosen = running->sandbox.path("set.arb");
    running->prompts.fileAnswers = {chosen};
    trigger("archiveAction");
    const ArchiveSet set = archiveSet(chosen);
    // Overwrites the non-date member after the archive, so the set on disk is damaged while the
    // tasks member is still valid.
    test::writeFile(set.nondate, "not a grid file");
    addTask(today, "10:00 AM", "after the archive");
    const QByteArray store = main->store().gridStore().toGridBytes();
    const QByteArray onDisk = gridFile("grid.grd");

    running->prompts.fileAnswers = {chosen};
    trigger("restoreAction");
    QCOMPARE(running->prompts.errors,
             QStringList{
                 "Could not load up the archive ... must be corrupt\nFile contains no data or corrupt file " +
                 set.nondate});
    QCOMPARE(main->store().gridStore().toGridBytes(), store);
    QCOMPARE(gridFile("grid.grd"), onDisk);
    // Three rows are row 0 plus the two tasks of today, so the task added after the archive is
    // still listed.
    QCOMPARE(main->dayList()->table().rowCount(), 3);
}

void MaintenanceTest::restoreWithAMissingMemberChangesNothing() {
    addTask(today, "9:00 AM", "keep me");
    const QString chosen = running->sandbox.path("set.arb");
    running->prompts.fileAnswers = {chosen};
    trigger("archiveAction");
    // Deletes the completed member, so the set is missing one of its three files.
    QVERIFY(QFile::remove(archiveSet(chosen).completed));
    addTask(today, "10:00 AM", "after the archive");
    const QByteArray store = main->store().gridStore().toGridBytes();

    // No to the question: not even the file dialog.
    running->prompts.confirmAnswers = {false};
    trigger("restoreAction");
    QCOMPARE(running->prompts.fileCaptions, QStringList{"Save Archive"});

    running->prompts.fileAnswers = {chosen};
    trigger("restoreAction");
    // Without a queued No, the question passes and the restore's own file dialog is opened.
    QCOMPARE(running->prompts.fileCaptions, (QStringList{"Save Archive", "Restore Archive"}));
    QCOMPARE(running->prompts.errors, QStringList{"Could not restore ... there seems to be a missing file. "
                                                  "Looking for ARB, AR2 and AR3 file extensions"});
    QCOMPARE(main->store().gridStore().toGridBytes(), store);
}

// The chosen folder does not exist, so none of the three members can be written.
void MaintenanceTest::archiveThatCannotBeWrittenIsReported() {
    const QString chosen = running->sandbox.path("no such folder/may.arb");
    running->prompts.fileAnswers = {chosen};
    trigger("archiveAction");
    // One error per member: the first names the chosen file and the third names the completed
    // companion, and no success message follows.
    QCOMPARE(running->prompts.errors.size(), 3);
    QVERIFY(running->prompts.errors[0].startsWith("Could not save " + chosen));
    QVERIFY(running->prompts.errors[2].startsWith("Could not save " + archiveSet(chosen).completed));
    QVERIFY(running->prompts.informations.isEmpty());
    // The name chosen is offered again.
    running->prompts.fileAnswers = {QString()};
    trigger("archiveAction");
    // The failed name is proposed again, found between the " | " separators of the recorded
    // proposal.
    QVERIFY(running->prompts.saveProposals.last().contains(" | " + chosen + " | "));
}

// "may.AR2" typed with "All Files": the set of may.arb, each table in its own file, both ways.
void MaintenanceTest::aCompanionChosenStandsForItsSet() {
    addTask(today, "9:00 AM", "Café at nine");
    main->nondayList()->table().setRowCells(1, {"Home", "paint", "No"});
    const QByteArray store = main->store().gridStore().toGridBytes();
    const QByteArray nonday = main->nondayList()->table().toGridBytes();
    const ArchiveSet set = archiveSet(running->sandbox.path("may.arb"));
    running->prompts.fileAnswers = {set.nondate};
    trigger("archiveAction");
    QCOMPARE(running->prompts.informations, QStringList{archiveStoredMessage(set)});
    QCOMPARE(test::readFile(set.tasks), store);
    QCOMPARE(test::readFile(set.nondate), nonday);
    running->prompts.fileAnswers = {QString()};
    trigger("archiveAction");
    // After archiving under a companion name, the next archive dialog proposes the set's main file
    // rather than the companion.
    QVERIFY(running->prompts.saveProposals.last().contains(" | " + set.tasks + " | "));

    addTask(today, "10:00 AM", "after the archive");
    // Choosing the completed companion for a restore also restores the whole set, and the store
    // and grid.grd come back as archived.
    running->prompts.fileAnswers = {set.completed};
    trigger("restoreAction");
    QVERIFY(running->prompts.errors.isEmpty());
    QCOMPARE(main->store().gridStore().toGridBytes(), store);
    QCOMPARE(gridFile("grid.grd"), store);
}

// Choosing the program's own non-date file as the archive target must be refused before anything
// is written.
void MaintenanceTest::archiveOverTheProgramsOwnFilesIsRefused() {
    addTask(today, "9:00 AM", "keep me");
    main->nondayList()->table().setRowCells(1, {"Home", "paint", "No"});
    // The sort is done before the snapshot, so grid.grd is compared against what it held before
    // the refused archive.
    main->store().SortGridStore();
    const QByteArray store = gridFile("grid.grd");
    const QString nondayFile = besideProgram("gridNon.grd");
    running->prompts.fileAnswers = {nondayFile};
    trigger("archiveAction");
    QCOMPARE(running->prompts.errors,
             QStringList{"Could not archive ... " + nondayFile + " would overwrite " + nondayFile});
    QVERIFY(running->prompts.informations.isEmpty());
    // Neither the target nor its companion is created, so the refusal happens before any member is
    // saved.
    QVERIFY(!QFile::exists(nondayFile));
    QVERIFY(!QFile::exists(besideProgram("gridNon.AR2")));
    QCOMPARE(gridFile("grid.grd"), store);
}

// The non-date tasks' file chosen as the whole set's .arb would put its columns into the store.
void MaintenanceTest::restoreOfATableOfTheWrongShapeChangesNothing() {
    addTask(today, "9:00 AM", "keep me");
    main->nondayList()->table().setRowCells(1, {"Home", "paint", "No"});
    const ArchiveSet set = archiveSet(running->sandbox.path("backup.arb"));
    running->prompts.fileAnswers = {set.tasks};
    trigger("archiveAction");
    QVERIFY(QFile::remove(set.tasks));
    // The non-date file has four columns against the six of a store row, which is the 4 and 6 the
    // error message reports.
    QVERIFY(QFile::copy(set.nondate, set.tasks));
    const QByteArray store = main->store().gridStore().toGridBytes();
    const QByteArray onDisk = gridFile("grid.grd");

    running->prompts.fileAnswers = {set.tasks};
    trigger("restoreAction");
    QCOMPARE(running->prompts.errors,
             QStringList{"Could not load up the archive ... must be corrupt\n" + set.tasks +
                         " is no member of an archive: the wrong number of columns (4, not 6)"});
    QCOMPARE(main->store().gridStore().toGridBytes(), store);
    QCOMPARE(gridFile("grid.grd"), onDisk);
    QCOMPARE(main->dayList()->table().cell(DayWhat, 1), QString("keep me"));
}

// gridNon.grd failed to load and no copy of it could be kept: a restore could not reach the disk, so it
// says why and changes nothing.
void MaintenanceTest::restoreIsRefusedWhenATaskFileIsKeptFromOverwriting() {
    addTask(today, "9:00 AM", "keep me");
    const ArchiveSet set = archiveSet(running->sandbox.path("backup.arb"));
    running->prompts.fileAnswers = {set.tasks};
    trigger("archiveAction");
    const QString nondayFile = besideProgram("gridNon.grd");
    // A short header followed by 8192 bytes of filler, so the file is larger than the 4096-byte
    // limit set around the load below.
    const QByteArray bad = "0,5\r\n" + QByteArray(8192, 'x');
    test::writeFile(nondayFile, bad);
    {
        // The limit only lasts for this block, so the restore later runs without it, and the
        // failed load is what marks the file.
        const test::FileSizeLimit limit(4096);
        TaskTable unread;
        loadTableReporting(unread, nondayFile);
    }
    addTask(today, "10:00 AM", "after the archive");
    const QByteArray store = main->store().gridStore().toGridBytes();
    // The failed load reported its own error, which is cleared so that the check below sees only
    // the restore's message.
    running->prompts.errors.clear();

    running->prompts.fileAnswers = {set.tasks};
    trigger("restoreAction");
    QCOMPARE(
        running->prompts.errors,
        QStringList{"Could not restore ... " + nondayFile +
                    ": it could not be read and no copy of it could be kept, so it is not overwritten until "
                    "the program starts again."});
    QCOMPARE(main->store().gridStore().toGridBytes(), store);
    // The unreadable file still holds its bytes, so the restore did not overwrite it.
    QCOMPARE(test::readFile(nondayFile), bad);
}

// Search order: the days in date order, then the non-date list after the last day, then a reset to
// the first task date with a warning.
void MaintenanceTest::findSelectsEachHitsDayAndRow() {
    addTask(QDate(2000, 2, 1), "8:00 AM", "Recall dentist");
    addTask(QDate(2000, 5, 20), "8:00 AM", "lunch");
    addTask(QDate(2000, 5, 20), "9:00 AM", "Call-back: dentist");
    main->nondayList()->table().setRowCells(1, {"Home", "Return library books", "No"});
    main->nondayList()->table().insertRows(2, 1);
    main->nondayList()->table().setRowCells(2, {"", "Call the plumber", "No"});
    main->store().commitNonday();
    trigger("searchAction");
    QVERIFY(findDialog() && findDialog()->isVisible());

    // The first hit is "Recall dentist", because the match is not case-sensitive and is found
    // inside a word.
    findNext("call");
    QCOMPARE(main->calendarPane().currentCalendar()->date(), QDate(2000, 2, 1));
    QCOMPARE(main->dayList()->row(), 1);
    // The later day also holds "lunch", so the hit is checked by its text and not by a row number.
    findNext("call");
    QCOMPARE(main->calendarPane().currentCalendar()->date(), QDate(2000, 5, 20));
    QCOMPARE(main->dayList()->table().cell(DayWhat, main->dayList()->row()), QString("Call-back: dentist"));
    QVERIFY(main->dayList()->hasFocus());
    // The task of no day comes after the last day, selected in its list.
    findNext("call");
    QCOMPARE(main->nondayList()->row(), 2);
    QVERIFY(main->nondayList()->hasFocus());
    QCOMPARE(main->calendarPane().currentCalendar()->date(), QDate(2000, 5, 20));
    // A fourth step finds nothing more and warns once; the next search for a word that is absent
    // everywhere gives the other warning.
    findNext("call");
    QCOMPARE(running->prompts.warnings,
             QStringList{"No more tasks contain \"call\". Search reset to first task date"});
    findNext("roofer");
    QCOMPARE(running->prompts.warnings.last(),
             QString("Could not find \"roofer\" in any calendar task. Search reset to first task date"));

    // With whole words only, "Recall" no longer matches but "Call-back" does, so the search
    // started again from the first date lands on the later day.
    findDialog()->cbWholeWord->setChecked(true);
    findNext("call");
    QCOMPARE(main->calendarPane().currentCalendar()->date(), QDate(2000, 5, 20));
    findDialog()->btClose->click();
    // The hit is forgotten: the day shown again keeps the row the user chose.
    main->dayList()->setRow(1);
    main->calendarPane().announceSelectedDay();
    QCOMPARE(main->dayList()->row(), 1);
    QVERIFY(!findDialog()->isVisible());
}

// The three tasks share a time and sort by key part 101, 102 and 103, so "same" sits in rows 1 and
// 3.
void MaintenanceTest::findOnTheSelectedDayPicksByDirection() {
    addTask(today, "9:00 AM", "same");
    addTask(today, "9:00 AM", "other");
    addTask(today, "9:00 AM", "same");
    trigger("searchAction");
    findNext("same");
    QCOMPARE(main->calendarPane().currentCalendar()->date(), today);
    QCOMPARE(main->dayList()->row(), 1);
    // Upwards from the last row, where a search that found nothing more downwards goes on: the day list
    // is scanned from its bottom.
    findNext("same");
    findNext("same");
    main->dayList()->setRow(1);
    // Although row 1 is selected, the upward search starts from the bottom of the list, so its
    // first hit is row 3.
    findNext("same", false);
    QCOMPARE(main->dayList()->row(), 3);
}

void MaintenanceTest::findDialogSitsOverTheNondayList() {
    trigger("searchAction");
    // Lets the dialog's placement and geometry events run before its frame is measured.
    QApplication::processEvents();
    const QPoint corner = main->nondayList()->mapToGlobal(QPoint(0, 0));
    // The dialog's top lies within 40 pixels of the non-date list's top, and its left edge is not
    // over the calendars pane.
    QVERIFY(std::abs(findDialog()->frameGeometry().top() - corner.y()) < 40);
    QVERIFY(findDialog()->frameGeometry().left() >=
            main->findChild<QSplitter *>("calendarsSplitter")->sizes().value(0));
    // With no text entered, Find Next starts disabled, and Down is the default direction.
    QVERIFY(!findDialog()->btFindNext->isEnabled());
    QVERIFY(findDialog()->rbDown->isChecked());
}

void MaintenanceTest::clearOfJanuaryKeepsTheDecemberTaskBefore() {
    addTask(QDate(1999, 12, 31), "11:00 PM", "old year");
    addTask(QDate(2000, 1, 1), "9:00 AM", "new year");
    addTask(QDate(2000, 1, 31), "9:00 AM", "end of January");
    addTask(QDate(2000, 2, 1), "9:00 AM", "February");
    main->nondayList()->table().setRowCount(3);
    main->nondayList()->table().setRowCells(1, {"Home", "paint", "No"});
    main->nondayList()->table().setRowCells(2, {"", "no category", "No"});
    // The handler checks the title and option texts, so it acts only on the Clear variant of the
    // print selection dialog. Any other dialog is rejected, which clears nothing and makes the
    // checks below fail.
    running->modal.then([](QDialog &dialog) {
        auto &print = static_cast<PrintSelectionDialog &>(dialog);
        print.show();
        if (print.windowTitle() != "Clear tasks" || print.rbAll->text() != "Clear All tasks" ||
            print.rbDate->text() != "Clear tasks within a range of dates")
            return int(QDialog::Rejected);
        print.rbDate->setChecked(true);
        print.fromDateBox->setDate(QDate(2000, 1, 1));
        print.toDateBox->setDate(QDate(2000, 1, 31));
        print.btOK->click();
        return print.result();
    });
    trigger("clearAllAction");
    // The range covers the whole month, so the task of the previous evening and the February task
    // stay, and they stay in date order.
    QCOMPARE(whats(main->store().gridStore()), (QStringList{"old year", "February"}));
    // Two rows are row 0 plus one empty row, so both non-date tasks were cleared by this command.
    QCOMPARE(main->nondayList()->table().rowCount(), 2);
    QVERIFY(main->nondayList()->table().rowIsEmpty(1));
    QCOMPARE(gridFile("grid.grd"), main->store().gridStore().toGridBytes());
    QCOMPARE(gridFile("gridNon.grd"), main->nondayList()->table().toGridBytes());
    QCOMPARE(main->nondayListTitle()->text(), QString("Non-Date Oriented Tasks"));
}

void MaintenanceTest::clearOfOnlyNondateTasksOrCancelled() {
    addTask(today, "9:00 AM", "stays");
    main->nondayList()->table().setRowCells(1, {"Home", "paint", "No"});
    main->store().commitNonday();
    const QByteArray store = main->store().gridStore().toGridBytes();
    // A rejected dialog must leave every list as it was.
    running->modal.then([](QDialog &) { return int(QDialog::Rejected); });
    trigger("clearAllAction");
    QCOMPARE(main->nondayList()->table().cell(NondayWhat, 1), QString("paint"));

    running->modal.then([](QDialog &dialog) {
        auto &print = static_cast<PrintSelectionDialog &>(dialog);
        // Clear All with both the done and not-done boxes unchecked but non-date checked clears
        // only the non-date tasks, so the store's bytes do not change.
        print.rbAll->setChecked(true);
        print.cbDone->setChecked(false);
        print.cbNotDone->setChecked(false);
        print.cbNonDate->setChecked(true);
        print.btOK->click();
        return print.result();
    });
    trigger("clearAllAction");
    QCOMPARE(main->store().gridStore().toGridBytes(), store);
    QVERIFY(main->nondayList()->table().rowIsEmpty(1));
    QCOMPARE(main->dayList()->table().cell(DayWhat, 1), QString("stays"));

    // A clear asks nothing beyond its dialog, so it says how it is taken back.
    QCOMPARE(main->statusBar()->currentMessage(), QString("Cleared the selected tasks. Ctrl+Z undoes it."));
    QCOMPARE(main->findChild<QAction *>("undoAction")->text(), QString("&Undo Clear all data"));
    // Undo brings back the non-date task and saves the file again, so memory and disk agree.
    main->findChild<QAction *>("undoAction")->trigger();
    QCOMPARE(main->nondayList()->table().cell(NondayWhat, 1), QString("paint"));
    QCOMPARE(gridFile("gridNon.grd"), main->nondayList()->table().toGridBytes());
}

QTEST_MAIN(MaintenanceTest)
#include "tst_maintenance.moc"
