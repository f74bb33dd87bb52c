/*
 * Prints a table after the user picks a printer, using one printer object kept for the whole run
 * so the last choice and its settings carry over between prints.
 */
#include "output/tableprinter.h"

#include "store/clock.h"
#include "widgets/prompter.h"

#include <QCoreApplication>
#include <QPrinter>

namespace corvane {

QPrinter &chosenPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool printWithDialog(const TaskTable &table, const PrintSettings &settings) {
    QPrinter &printer = chosenPrinter();
    printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!prompter().choosePrinter(printer))
        return false;
    if (printTable(printer, table, settings, now()))
        return true;
    // A print to a file names that file in the error message; otherwise the message names the
    // printer.
    const QString where =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    prompter().error(QCoreApplication::translate("TablePrint", "Could not print to %1").arg(where));
    return false;
}

} // namespace corvane
