/*
 * Builds the File menu's find, archive, restore and clear actions and runs them against the window
 * context's store and lists. The find dialog is made on first use and kept. Each of its find-next
 * requests steps one TextSearch over the dated store and the non-date list; a non-date hit is
 * selected at once, while a dated hit's store row is kept so that selectPendingHit can pick the
 * matching day-list row once that day is shown. Archive writes three tables to a set of files.
 * Restore checks that every file exists and loads before it replaces all three tables in one store
 * step, and clear removes the chosen tasks in one step.
 */
#include "app/maintenancecommands.h"

#include "app/program.h"
#include "app/windowactions.h"
#include "app/windowcontext.h"
#include "editing/completedtaskswindow.h"
#include "maintenance/archive.h"
#include "maintenance/finddialog.h"
#include "output/printselectiondialog.h"
#include "output/savefolder.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "store/taskstore.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>

namespace corvane {

namespace {

// The save and open dialogs share this filter.
QString archiveFilter() {
    return QCoreApplication::translate("corvane::MaintenanceCommands",
                                       "Archive Backup (*.arb);;All Files (*)");
}

} // namespace

// Parented to the window, so the actions and the command object live as long as the window does.
MaintenanceCommands::MaintenanceCommands(const WindowContext &context)
    : QObject(context.window), m_context(context) {
    m_actions.search =
        newMenuAction(this, tr("&Find"), "searchAction", QKeySequence(QStringLiteral("Ctrl+F")));
    m_actions.searchButton = newToolAction(this, tr("Find text in date oriented task"), "tbSearch",
                                           QStringLiteral("edit-find"), QStringLiteral("find"));
    m_actions.archive = newMenuAction(this, tr("&Archive current data"), "archiveAction");
    m_actions.archiveButton = newToolAction(this, tr("Archive"), "tbArchive",
                                            QStringLiteral("package-x-generic"), QStringLiteral("archive"));
    m_actions.restore = newMenuAction(this, tr("&Restore old data"), "restoreAction");
    m_actions.clearAll = newMenuAction(this, tr("&Clear all data"), "clearAllAction");

    // The menu item and the tool button of find share one handler, and so do those of archive.
    const std::pair<QAction *, void (MaintenanceCommands::*)()> commands[] = {
        {m_actions.search, &MaintenanceCommands::openFindDialog},
        {m_actions.searchButton, &MaintenanceCommands::openFindDialog},
        {m_actions.archive, &MaintenanceCommands::archive},
        {m_actions.archiveButton, &MaintenanceCommands::archive},
        {m_actions.restore, &MaintenanceCommands::restore},
        {m_actions.clearAll, &MaintenanceCommands::clearAll},
    };
    for (const auto &[action, command] : commands)
        connect(action, &QAction::triggered, this, command);
}

// --- Text search ------------------------------------------------------------------------------------------

void MaintenanceCommands::openFindDialog() {
    // Each opening starts the search over, even when the dialog is already visible.
    m_search.restart();
    if (!m_findDialog) {
        m_findDialog = new FindDialog(m_context.window);
        connect(m_findDialog, &FindDialog::shown, this, &MaintenanceCommands::placeFindDialog);
        // Closing drops any pending hit, so a later change of day selects nothing.
        connect(m_findDialog, &FindDialog::closed, this, [this] { m_pendingHitRow = -1; });
        connect(m_findDialog, &FindDialog::findNext, this, &MaintenanceCommands::findNext);
    }
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

// Over the non-date list, where it hides neither the calendars nor the day list.
void MaintenanceCommands::placeFindDialog() {
    // The dialog sits at the day list's left edge and at the top of the non-date list's pane.
    const int left = m_context.dayList->mapToGlobal(QPoint(0, 0)).x();
    const int top = m_context.nondayList->parentWidget()->mapToGlobal(QPoint(0, 0)).y();
    m_findDialog->move(left, top);
    m_pendingHitRow = -1;
}

void MaintenanceCommands::findNext() {
    const TaskTable &store = m_context.store->gridStore();
    TaskGrid &nonday = *m_context.nondayList;
    const SearchRequest request = m_findDialog->request();
    // The search walks the dated store and the non-date table, both under the active row filter.
    const SearchHit hit = m_search.step(store, nonday.table(), *m_context.filter, request);
    if (!hit.found()) {
        // A miss only warns; the pending hit is left as it was.
        prompter().warning(searchNotFoundMessage(request, hit.foundBefore));
        return;
    }
    if (hit.nonday) {
        nonday.setFocus();
        nonday.setRow(hit.row);
        return;
    }
    // A dated hit is only remembered here, because the day list may not yet hold its day.
    m_pendingHitRow = hit.row;
    m_pendingHitFromBottom = !request.down;
    // The hit's store key gives its day number, and the day number gives the date to show.
    const QDate day = dateOfDay(dayOfKey(store.cell(StoreKey, hit.row)));
    // Showing another day selects the hit as the day list is read.
    if (day == m_context.selectedDay())
        selectPendingHit();
    // showDay runs in both cases. For another day, reading that day into the list calls
    // selectPendingHit.
    m_context.showDay(day);
}

void MaintenanceCommands::selectPendingHit() {
    // -1 means there is no hit to select.
    if (m_pendingHitRow < 0)
        return;
    const TaskTable &store = m_context.store->gridStore();
    TaskGrid &list = *m_context.dayList;
    list.setFocus();
    const TaskTable &day = list.table();
    // An upward search takes the last of equal rows, a downward one the first.
    const int rows = day.rowCount();
    // Rows are matched by time, category and text, not identity, so order decides between equal
    // rows. With 5 rows, an upward search tries 4, 3, 2, 1 and a downward one tries 1 to 4.
    for (int i = 1; i < rows; ++i) {
        const int row = m_pendingHitFromBottom ? rows - i : i;
        if (day.cell(DayTime, row) == store.cell(StoreTime, m_pendingHitRow) &&
            day.cell(DayCategory, row) == store.cell(StoreCategory, m_pendingHitRow) &&
            day.cell(DayWhat, row) == store.cell(StoreWhat, m_pendingHitRow)) {
            list.setRow(row);
            return;
        }
    }
}

// --- Archive and restore -----------------------------------------------------------------------------------

void MaintenanceCommands::archive() {
    // The dialog offers the name used last, or backup.arb at first.
    const QString chosen = askSaveFileName(QStringLiteral("Archive"), tr("Save Archive"), archiveFilter(),
                                           m_archiveName, QStringLiteral("arb"));
    if (chosen.isEmpty())
        return;
    const ArchiveSet set = archiveSet(chosen);
    // The name is remembered even when a refusal follows.
    m_archiveName = set.tasks;
    // Refuses a choice that would overwrite the program's own data files.
    if (const QString refusal = archiveOverwriteRefusal(set, programDataFiles()); !refusal.isEmpty()) {
        prompter().error(refusal);
        return;
    }
    // Putting the call before && written makes sure each table is still saved after an earlier
    // failure. Success is reported only if all of them were written.
    bool written = saveTableReporting(m_context.store->gridStore(), set.tasks);
    written = saveTableReporting(m_context.store->nonday(), set.nondate) && written;
    // The completed history is written only when its window exists.
    if (CompletedTasksWindow *complete = forms().completedTasks)
        written = saveTableReporting(complete->history(), set.completed) && written;
    if (written)
        prompter().information(archiveStoredMessage(set));
}

void MaintenanceCommands::restore() {
    // The question comes before the file dialog, so declining touches nothing.
    if (!prompter().confirm(QStringLiteral("Really restore ENTIRE system?  This will overwrite any current "
                                           "information. Note you may want to make an archive first!")))
        return;
    const QString chosen = prompter().openFileName(tr("Restore Archive"), archiveFilter(),
                                                   inSaveFolder(QStringLiteral("Archive"), m_archiveName));
    if (chosen.isEmpty())
        return;
    const ArchiveSet set = archiveSet(chosen);
    m_archiveName = set.tasks;
    // Every file of the set must exist before anything is read.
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
        // Each live data file is checked before loading, so a file kept from overwriting stops the
        // restore with its reason.
        if (isKeptFromOverwriting(file)) {
            prompter().error(tr("Could not restore ... %1: %2").arg(file, keptFromOverwritingReason()));
            return;
        }
    }
    // Nothing changes unless all three load.
    ArchiveTables tables;
    QStringList failures;
    // Each failure is shown in its own error box.
    if (!loadArchive(set, tables, &failures)) {
        for (const QString &failure : failures)
            prompter().error(tr("Could not load up the archive ... must be corrupt\n") + failure);
        return;
    }
    TaskStore &store = *m_context.store;
    {
        // The braces close the step before the message, so the whole replacement is one step.
        TaskStep step(store, tr("Restore old data"));
        store.replaceAll(std::move(tables.store), std::move(tables.nonday), std::move(tables.completed));
    }
    m_context.tell(tr("Restored the tasks of %1. Ctrl+Z undoes it.").arg(chosen));
}

void MaintenanceCommands::clearAll() {
    // The print selection dialog, in clear mode, chooses what is removed. Nothing happens without
    // it or on cancel.
    PrintSelectionDialog *print = forms().printSelection;
    if (!print)
        return;
    print->clearMode = true;
    if (runModal(*print) != QDialog::Accepted)
        return;
    const PrintSelection choice = print->selection();
    TaskStore &store = *m_context.store;
    TaskTable &dated = store.gridStore();
    TaskTable &nonday = store.nonday();
    TaskStep step(store, tr("Clear all data"));
    if (choice.done || choice.notDone) {
        // Only rows with a store key are tested; their date comes from that key.
        store.removeTasksIf([&](int row) {
            const QString &key = dated.cell(StoreKey, row);
            return !key.isEmpty() && okToPrintDateTask(choice, dated, row, dateOfDay(dayOfKey(key)));
        });
    }
    ClearSelection selection;
    selection.nonDateTasks = choice.nonDate;
    // The predicate reads the non-date table live through the reference, by row.
    selection.okNonDateTask = [&](int row) { return okToPrintNonDateTask(choice, nonday, row); };
    clearTasks(dated, nonday, selection);
    // All removals fall under the one "Clear all data" step opened above.
    store.commitNonday();
    m_context.tell(tr("Cleared the selected tasks. Ctrl+Z undoes it."));
}

} // namespace corvane
