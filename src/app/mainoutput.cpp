/*
 * Builds the window's printing, export and web-page commands and runs them against the task store,
 * day list and non-date list that the WindowContext points to. The context is read only when a
 * command runs. Printing a selection runs the print selection dialog, fills m_printTable from its
 * choices, prints that table and then resets it. The dated exports fill the same table from the
 * dialog's last choices before handing it to a TableExporter. The web page dialog calls back into
 * daySummary and dayDetails for each day it shows.
 */
#include "app/mainoutput.h"

#include "app/program.h"
#include "app/updatereminder.h"
#include "app/windowactions.h"
#include "app/windowcontext.h"
#include "output/printselectiondialog.h"
#include "output/tableprinter.h"
#include "output/webpagedialog.h"
#include "store/dayview.h"
#include "store/taskstore.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QMainWindow>

namespace corvane {

namespace {

// Widths come from the table's own columns, so the printout keeps the widths the list was last
// fitted to on screen.
QList<int> shownWidths(const TaskGrid &list) {
    QList<int> widths;
    for (int column = 0; column < list.table().columnCount(); ++column)
        widths << list.table().columnWidth(column);
    return widths;
}

} // namespace

// With the window as parent, this object and its actions are deleted with the window.
MainOutput::MainOutput(const WindowContext &context) : QObject(context.window), m_context(context) {
    setUpPrintTable(m_printTable);
    // The object names are the ones tests and earlier versions know the commands by.
    m_actions.print = newMenuAction(this, tr("&Print"), "printAction");
    m_actions.printButton = newToolAction(this, tr("Print"), "tbPrint", QStringLiteral("document-print"),
                                          QStringLiteral("print"));
    m_actions.exportDatedHtml = newMenuAction(this, tr("&HTML Format"), "exportDatedHtmlAction");
    m_actions.exportDatedCommaDelimited =
        newMenuAction(this, tr("&Comma-Delimited Format"), "exportDatedCsvAction");
    m_actions.exportNondayHtml = newMenuAction(this, tr("&HTML Format"), "exportNondayHtmlAction");
    m_actions.exportNondayCommaDelimited =
        newMenuAction(this, tr("&Comma Delimited Format"), "exportNondayCsvAction");
    m_actions.publish = newMenuAction(this, tr("P&ublish Calendar as Web Page"), "publishAction");
    m_actions.publishButton = newToolAction(this, tr("Publish calendar as web page"), "tbPublish",
                                            QStringLiteral("applications-internet"), QStringLiteral("web"));

    // Print and Publish each have a menu item and a tool-bar button that lead to the same command.
    // The actions are connected here but not enabled.
    const std::pair<QAction *, void (MainOutput::*)()> commands[] = {
        {m_actions.print, &MainOutput::printSelection},
        {m_actions.printButton, &MainOutput::printSelection},
        {m_actions.exportDatedHtml, &MainOutput::exportDatedHtml},
        {m_actions.exportDatedCommaDelimited, &MainOutput::exportDatedCommaDelimited},
        {m_actions.exportNondayHtml, &MainOutput::exportNondayHtml},
        {m_actions.exportNondayCommaDelimited, &MainOutput::exportNondayCommaDelimited},
        {m_actions.publish, &MainOutput::publishWebPage},
        {m_actions.publishButton, &MainOutput::publishWebPage},
    };
    // Each pair becomes one connection, so a command runs once per trigger of its action.
    for (const auto &[action, command] : commands)
        connect(action, &QAction::triggered, this, command);
}

void MainOutput::printSelection() {
    PrintSelectionDialog *dialog = forms().printSelection;
    if (!dialog)
        return;
    // The same dialog also serves Clear All, which sets clearMode to true, so it is reset here
    // before each print.
    dialog->clearMode = false;
    if (runModal(*dialog) != QDialog::Accepted)
        return;
    const TaskStore &store = *m_context.store;
    // The print table is filled from the date store and the non-date table, printed, and then
    // reset, all in this order within one command.
    fillPrintTable(dialog->selection(), store.gridStore(), store.nonday(), m_printTable);
    printWithDialog(m_printTable, selectionPrintSettings());
    resetPrintTable(m_printTable);
}

void MainOutput::printDayList() {
    const TaskGrid &list = *m_context.dayList;
    const QDate day = m_context.selectedDay();
    // The title is made at midnight of the selected day and carries the holiday name for that day.
    const QString title = dayTitle(list.table(), QDateTime(day, QTime(0, 0)), m_context.holidayName(day));
    printWithDialog(list.table(), dayListPrintSettings(title, list.font(), shownWidths(list)));
}

void MainOutput::printNondayList() {
    const TaskGrid &list = *m_context.nondayList;
    printWithDialog(list.table(), nondayPrintSettings(list.font(), shownWidths(list)));
}

// Without focus on the day list the non-date list is used, even when the focus is somewhere else
// entirely.
const TaskTable &MainOutput::focusedList() const {
    const TaskGrid &day = *m_context.dayList;
    return day.hasFocus() ? day.table() : m_context.nondayList->table();
}

// Without a print selection dialog, the print table is returned as it stands, holding whatever the
// last fill left in it.
const TaskTable *MainOutput::selectedDateTasks() {
    if (const PrintSelectionDialog *dialog = forms().printSelection) {
        // The choices stay from the dialog's last use, cancelled or not: refused as its OK refuses them.
        const SelectionProblem problem = selectionProblem(dialog->selection());
        if (problem != SelectionProblem::None) {
            prompter().error(selectionMessage(problem));
            return nullptr;
        }
        // Fills m_printTable with the date-oriented rows of the store that the dialog's choices
        // select.
        dialog->TransfertoGridPrint(m_context.store->gridStore(), m_printTable, false);
    }
    return &m_printTable;
}

void MainOutput::exportFocusedListHtml() {
    m_html.exportTable(focusedList());
}

void MainOutput::exportFocusedListCommaDelimited() {
    m_commaDelimited.exportTable(focusedList());
}

void MainOutput::exportDatedHtml() {
    if (const TaskTable *tasks = selectedDateTasks())
        m_html.exportTable(*tasks);
}

void MainOutput::exportDatedCommaDelimited() {
    if (const TaskTable *tasks = selectedDateTasks())
        m_commaDelimited.exportTable(*tasks);
}

void MainOutput::exportNondayHtml() {
    m_html.exportTable(m_context.store->nonday());
}

void MainOutput::exportNondayCommaDelimited() {
    m_commaDelimited.exportTable(m_context.store->nonday());
}

void MainOutput::publishWebPage() {
    WebPageDialog dialog(m_context.window);
    dialog.monthDate = QDateTime(m_context.selectedDay(), QTime(0, 0));
    // The callbacks capture this, and the dialog lives only until runModal returns, so they are
    // never called after this object is gone.
    dialog.daySummary = [this](const QDate &date) { return daySummary(date); };
    dialog.dayDetails = [this](const QDate &date) { return dayDetails(date); };
    dialog.homePage = homePageAddress();
    runModal(dialog);
}

QString MainOutput::daySummary(const QDate &date) const {
    // Both callbacks go through the context's row filter, so the page shows only the tasks the
    // filter lets through.
    return daySummaryHtml(m_context.store->gridStore(), date, m_context.holidayName(date), *m_context.filter);
}

DayFields MainOutput::dayDetails(const QDate &date) const {
    return dayDetailLines(m_context.store->gridStore(), date, *m_context.filter);
}

} // namespace corvane
