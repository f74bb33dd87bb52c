/*
 * Runs one export command. It asks for a file name through the save dialog of the format's kind,
 * using the "HTML" or "CSV" folder, then writes the table in that format. A write failure is shown
 * in the error box. The chosen name is stored in m_lastName, so the next export through this
 * exporter proposes that name.
 */
#include "output/tableexporter.h"

#include <QCoreApplication>

#include "output/savefolder.h"
#include "output/tableexport.h"
#include "widgets/prompter.h"

namespace corvane {

TableExporter::TableExporter(ExportFormat format, const QString &defaultName, bool confirmOverwrite)
    : m_format(format), m_lastName(defaultName), m_confirmOverwrite(confirmOverwrite) {}

void TableExporter::exportTable(const TaskTable &table) {
    const bool html = m_format == ExportFormat::Html;
    const QString fileName =
        html ? askSaveFileName(
                   QStringLiteral("HTML"), QCoreApplication::translate("TableExport", "Save as an HTML file"),
                   QCoreApplication::translate("TableExport", "HTM files (*.htm);;All files (*.*)"),
                   m_lastName, QStringLiteral("htm"), m_confirmOverwrite)
             : askSaveFileName(
                   QStringLiteral("CSV"),
                   QCoreApplication::translate("TableExport", "Save as comma-delimited"),
                   QCoreApplication::translate(
                       "TableExport", "Text files (*.txt);;Comma Separated (*.csv);;All files (*.*)"),
                   m_lastName, QStringLiteral("txt"), m_confirmOverwrite);
    // Cancelled: nothing is written and the name proposed next time stays the same.
    if (fileName.isEmpty())
        return;
    // The name is kept before writing, so it is proposed again even if this write fails.
    m_lastName = fileName;
    QString error;
    if (!(html ? exportHtml(table, fileName, &error) : exportCommaDelimited(table, fileName, &error)))
        prompter().error(error);
}

} // namespace corvane
