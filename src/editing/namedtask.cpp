/*
 * Finds a named task again in a table and words the message shown when it cannot. A task with an
 * id is matched by id and must still hold all its old cells; one without an id is matched by equal
 * cells.
 */
#include "editing/namedtask.h"

#include "store/taskrules.h"

#include <QCoreApplication>
#include <cstdlib>

namespace corvane {

NamedTask::NamedTask(const TaskTable &table, int row)
    : m_id(table.rowId(row)), m_cells(table.rowCells(row)), m_row(row) {}

int NamedTask::rowIn(const TaskTable &table) const {
    if (!m_id.isEmpty()) {
        for (int row = 1; row < table.rowCount(); ++row)
            if (table.rowId(row) == m_id)
                return table.rowCells(row) == m_cells ? row : 0;
        return 0;
    }
    // Told by its texts: of equal records, the one nearest to where it was.
    int found = 0;
    for (int row = 1; row < table.rowCount(); ++row)
        if (table.rowCells(row) == m_cells && (found == 0 || std::abs(row - m_row) < std::abs(found - m_row)))
            found = row;
    return found;
}

QString changedMeanwhileText(const QString &what, const QString &outcome) {
    return QCoreApplication::translate(
               "NamedTask", "\"%1\" was changed or removed meanwhile, by a sync or another program: %2")
        .arg(quotedNotes(what, 50, QStringLiteral(" ...")), outcome);
}

} // namespace corvane
