// MainWindow: the text search; archiving, restoring and clearing the task tables.
#include "app/mainwindow.h"

#include "app/program.h"
#include "editing/completedtaskswindow.h"
#include "maintenance/archive.h"
#include "maintenance/finddialog.h"
#include "output/printselectiondialog.h"
#include "output/savefolder.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/programfolder.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QFile>
#include <QSplitter>
#include <QSplitterHandle>

namespace corvane {

namespace {

// Shared by the save dialog in Archive1Click and the open dialog in Restore1Click, so both offer
// the same file types.
const QString archiveFilter = QStringLiteral("Archive Backup (*.arb);;All Files (*)");

} // namespace

// The Search and Archive commands each have a menu action and a tool-bar action that lead to one
// handler. Each listed action is enabled as it is connected.
void MainWindow::connectMaintenance() {
    const std::pair<QAction *, void (MainWindow::*)()> commands[] = {
        {Search1, &MainWindow::Search1Click},   {tbSearch, &MainWindow::Search1Click},
        {Archive1, &MainWindow::Archive1Click}, {tbArchive, &MainWindow::Archive1Click},
        {Restore1, &MainWindow::Restore1Click}, {ClearAll1, &MainWindow::ClearAll1Click},
    };
    for (const auto &[action, handler] : commands) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    }
}

// --- Text search ------------------------------------------------------------------------------------------

void MainWindow::Search1Click() {
    // Clears the date and month change flags and restarts textSearch before the dialog is shown.
    inDateChange = false;
    inMonthChange = false;
    textSearch.restart();
    // The dialog is made on first use only, so its three signals are connected exactly once
    // however often Search is chosen.
    if (!FindDialog1) {
        FindDialog1 = new FindDialog(this);
        connect(FindDialog1, &FindDialog::shown, this, &MainWindow::FindDialog1Show);
        connect(FindDialog1, &FindDialog::closed, this, &MainWindow::FindDialog1Close);
        connect(FindDialog1, &FindDialog::findNext, this, &MainWindow::FindDialog1Find);
    }
    // Raising and activating it brings back a dialog that is already open behind the window and
    // gives it keyboard focus.
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
}

// Over the non-date list, where it hides neither the calendars nor the day list.
void MainWindow::FindDialog1Show() {
    // Both positions are global coordinates, because the dialog is a top-level window: x is
    // split1's first bar and y is split2's first bar.
    const int left = split1->handle(1)->mapToGlobal(QPoint(0, 0)).x();
    const int top = split2->handle(1)->mapToGlobal(QPoint(0, 0)).y();
    FindDialog1->move(left, top);
    // Forgets any pending hit, so an old hit is never selected on a later day change.
    searchHitRow = -1;
}

void MainWindow::FindDialog1Close() {
    searchHitRow = -1;
}

void MainWindow::FindDialog1Find() {
    const SearchRequest request = FindDialog1->request();
    // Steps through the date store and then the non-date table under the row filter. foundBefore
    // lets the not-found message tell whether earlier hits existed.
    const SearchHit hit = textSearch.step(gridStore, gridNonday->table(), rowFilter, request);
    if (!hit.found()) {
        prompter().warning(searchNotFoundMessage(request, hit.foundBefore));
        return;
    }
    // A non-date hit needs no day change, so its row is selected at once.
    if (hit.nonday) {
        gridNonday->setFocus();
        gridNonday->setRow(hit.row);
        return;
    }
    // Keeps the row and the direction for when the hit's day is shown. If that day is already
    // shown, the hit is selected at once.
    searchHitRow = hit.row;
    searchHitFromBottom = !request.down;
    // The row's key gives its day number, which is turned into the date the calendar is set to.
    const QDate day = dateOfDay(dayOfKey(gridStore.cell(StoreKey, hit.row)));
    if (day == selectedDate().date())
        selectSearchHit();
    if (currentCalendar)
        currentCalendar->setDate(day);
}

// --- Archive and restore
// -------------------------------------------------------------------------------------

void MainWindow::Archive1Click() {
    const QString chosen = askSaveFileName(QStringLiteral("Archive"), QStringLiteral("Save Archive"),
                                           archiveFilter, archiveName, QStringLiteral("arb"));
    if (chosen.isEmpty())
        return;
    // archiveSet derives every file name of the set from the chosen one. archiveName keeps the
    // tasks file as the next suggestion, even when the save is refused.
    const ArchiveSet set = archiveSet(chosen);
    archiveName = set.tasks;
    // Refuses before anything is written when the set would overwrite the program's own data
    // files.
    if (const QString refusal = archiveOverwriteRefusal(set, programDataFiles()); !refusal.isEmpty()) {
        prompter().error(refusal);
        return;
    }
    // Each save call is written before "&& written", so every table is still saved after an
    // earlier one fails.
    bool written = saveTableReporting(gridStore, set.tasks);
    written = saveTableReporting(gridNonday->table(), set.nondate) && written;
    // The completed history is archived only while its window exists.
    if (CompletedTasksWindow *complete = forms().completedTasks)
        written = saveTableReporting(complete->history(), set.completed) && written;
    // The success message appears only when every attempted save worked.
    if (written)
        prompter().information(archiveStoredMessage(set));
}

void MainWindow::Restore1Click() {
    if (!prompter().confirm(QStringLiteral("Really restore ENTIRE system?  This will overwrite any current "
                                           "information. Note you may want to make an archive first!")))
        return;
    const QString chosen = prompter().openFileName(QStringLiteral("Restore Archive"), archiveFilter,
                                                   inSaveFolder(QStringLiteral("Archive"), archiveName));
    if (chosen.isEmpty())
        return;
    const ArchiveSet set = archiveSet(chosen);
    archiveName = set.tasks;
    // Every file of the set must exist before anything is loaded.
    for (const QString &file : set.files()) {
        if (!QFile::exists(file)) {
            prompter().error(QStringLiteral("Could not restore ... there seems to be a missing file. Looking "
                                            "for ARB, AR2 and AR3 file extensions"));
            return;
        }
    }
    // A restore that could not reach the disk would only look done.
    for (const QString &file : {besideProgram(QStringLiteral("grid.grd")),
                                besideProgram(QStringLiteral("gridNon.grd")), completedFileName()}) {
        // Checks the program's own data files before loading, so a blocked file stops the restore
        // with nothing changed.
        if (isKeptFromOverwriting(file)) {
            prompter().error(
                QStringLiteral("Could not restore ... %1: %2").arg(file, keptFromOverwritingReason()));
            return;
        }
    }
    // Nothing changes unless all three load.
    ArchiveTables tables;
    QStringList failures;
    // Each file that failed to load is reported in an error box of its own.
    if (!loadArchive(set, tables, &failures)) {
        for (const QString &failure : failures)
            prompter().error(QStringLiteral("Could not load up the archive ... must be corrupt\n") + failure);
        return;
    }
    {
        // The step lives only within these braces, so the single undo step covers replaceAll and
        // nothing after it.
        TaskStep step(taskStore, QStringLiteral("Restore old data"));
        taskStore.replaceAll(std::move(tables.store), std::move(tables.nonday), std::move(tables.completed));
    }
    tellInStatusBar(QStringLiteral("Restored the tasks of %1. Ctrl+Z undoes it.").arg(chosen));
}

void MainWindow::ClearAll1Click() {
    // Clear All reuses the print selection dialog, and does nothing when that dialog does not
    // exist.
    PrintSelectionDialog *print = forms().printSelection;
    if (!print)
        return;
    print->clearMode = true;
    if (runModal(*print) != QDialog::Accepted)
        return;
    const PrintSelection choice = print->selection();
    TaskTable &nonday = taskStore.nonday();
    // One step covers the removals, the non-date clearing and the commit, so a single Ctrl+Z
    // undoes all of them.
    TaskStep step(taskStore, QStringLiteral("Clear all data"));
    // Date tasks are removed only when Done or Not Done was chosen. Rows with an empty key are
    // never removed.
    if (choice.done || choice.notDone) {
        taskStore.removeTasksIf([&](int row) {
            const QString &key = gridStore.cell(StoreKey, row);
            return !key.isEmpty() && okToPrintDateTask(choice, gridStore, row, dateOfDay(dayOfKey(key)));
        });
    }
    ClearSelection selection;
    selection.nonDateTasks = choice.nonDate;
    selection.okNonDateTask = [&](int row) { return okToPrintNonDateTask(choice, nonday, row); };
    clearTasks(gridStore, nonday, selection);
    // clearTasks changed the non-date table in place through the reference, and this commits that
    // change to the store.
    taskStore.commitNonday();
    tellInStatusBar(QStringLiteral("Cleared the selected tasks. Ctrl+Z undoes it."));
}

} // namespace corvane
