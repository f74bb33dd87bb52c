#pragma once

#include "store/tasktable.h"

#include <QString>
#include <QStringList>

namespace corvane {

// The task a command names when it starts (the one selected, the one a question is about), found again
// when the command ends. In between a dialog may be open, and a sync or another program may have added,
// changed or removed tasks, so the row it was at may hold another task by then. A task is told by its
// identity, or, in a table that keeps none (the completed history), by its texts.
class NamedTask {
public:
    NamedTask() = default;
    NamedTask(const TaskTable &table, int row);

    const QString &id() const { return m_id; }
    // A text it had when it was named.
    QString cell(int column) const { return m_cells.value(column); }

    // The row that holds the task now, just as it was named; 0 when it is gone or was changed.
    int rowIn(const TaskTable &table) const;

private:
    QString m_id;
    QStringList m_cells;
    int m_row = 0;
};

// What a command says when its task was changed or removed while it waited, and what it did about it
// (`outcome`, such as "it was not deleted.").
QString changedMeanwhileText(const QString &what, const QString &outcome);

} // namespace corvane
