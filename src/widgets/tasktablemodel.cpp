/*
 * Adapts a TaskTable to Qt's item-view model. Table row 0 holds the column titles and becomes the
 * horizontal header, so model row r shows table row r + 1. observe() caches the row and column
 * counts and installs a callback as the table's observer. tableChanged() turns each callback into
 * dataChanged, headerDataChanged or a full model reset. Cell fonts strike out done rows from the
 * done column and the strike-out switch, and titles and Yes/No cells are shown through translation
 * of a fixed set of file texts.
 */
#include "widgets/tasktablemodel.h"

#include "store/tasktable.h"

#include <QCoreApplication>
#include <QFont>

namespace corvane {

namespace {

// The column titles and the Yes/No cells are held in English by the files; only their display is
// translated, and only these texts, never a task's own.
constexpr const char *fileTexts[] = {
    QT_TRANSLATE_NOOP("TaskTable", "Time"),         QT_TRANSLATE_NOOP("TaskTable", "Category"),
    QT_TRANSLATE_NOOP("TaskTable", "What"),         QT_TRANSLATE_NOOP("TaskTable", "Done?"),
    QT_TRANSLATE_NOOP("TaskTable", "Alarm?"),       QT_TRANSLATE_NOOP("TaskTable", "Comp Date"),
    QT_TRANSLATE_NOOP("TaskTable", "Orig Date"),    QT_TRANSLATE_NOOP("TaskTable", "Comp Notes"),
    QT_TRANSLATE_NOOP("TaskTable", "Holiday name"), QT_TRANSLATE_NOOP("TaskTable", "Mo #"),
    QT_TRANSLATE_NOOP("TaskTable", "Month"),        QT_TRANSLATE_NOOP("TaskTable", "Day of month"),
    QT_TRANSLATE_NOOP("TaskTable", "Yes"),          QT_TRANSLATE_NOOP("TaskTable", "No"),
};

// Matches the text exactly against the file texts and translates only a match, in the "TaskTable"
// context: "Done?" can come back translated, while "Done" or a task's "Done?" in another column is
// not reached here at all.
QString translated(const QString &text) {
    for (const char *fileText : fileTexts)
        if (text == QLatin1String(fileText))
            return QCoreApplication::translate("TaskTable", fileText);
    return text;
}

// Goes by the English title stored in table row 0, so it holds whatever language the header is
// shown in.
bool isYesNoColumn(const QString &title) {
    return title == QLatin1String("Done?") || title == QLatin1String("Alarm?");
}

} // namespace

TaskTableModel::TaskTableModel(TaskTable *table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table) {
    // The counts must be cached before any view asks rowCount() or columnCount().
    observe();
}

// Removes the callback so the table no longer calls into a destroyed model.
TaskTableModel::~TaskTableModel() {
    if (m_table)
        m_table->setObserver({});
}

void TaskTableModel::setTable(TaskTable *table) {
    // Showing the same table again is a no-op, which spares the views a reset.
    if (table == m_table)
        return;
    // The reset begins before the swap so views drop their indexes into the old table; the old
    // table's observer is cleared so it stops reporting here.
    beginResetModel();
    if (m_table)
        m_table->setObserver({});
    m_table = table;
    observe();
    endResetModel();
    emit tableReset();
}

void TaskTableModel::observe() {
    // The header row is not a model row: a table with rowCount() 5 gives 4 model rows, and no
    // table gives 0 by 0.
    m_rows = m_table ? m_table->rowCount() - 1 : 0;
    m_columns = m_table ? m_table->columnCount() : 0;
    if (m_table)
        m_table->setObserver([this](int column, int row) { tableChanged(column, row); });
}

// Reads the callback as a cell change when column >= 0 and row >= 1, a title change when row is 0,
// and anything else as a new shape. Example: a change in done column 3 at table row 2 emits
// dataChanged for model row 1, columns 0 to m_columns - 1.
void TaskTableModel::tableChanged(int column, int row) {
    if (column >= 0 && row >= 1) {
        // The done cell decides the look of its whole row.
        const bool wholeRow = column == m_doneColumn;
        emit dataChanged(index(row - 1, wholeRow ? 0 : column),
                         index(row - 1, wholeRow ? m_columns - 1 : column));
        return;
    }
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    // The table has already changed; a reset is the only honest notice for a new shape.
    beginResetModel();
    observe();
    endResetModel();
    emit tableReset();
}

void TaskTableModel::setDoneColumn(int column) {
    m_doneColumn = column;
    // Every row's font may change, so the notice covers all cells but only FontRole.
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1), {Qt::FontRole});
}

void TaskTableModel::setStrikeOut(bool on) {
    if (on == m_strikeOut)
        return;
    m_strikeOut = on;
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1), {Qt::FontRole});
}

bool TaskTableModel::isStruckOut(int tableRow) const {
    // Uses contains(), not equality, so any done cell whose text includes "Yes" strikes out its
    // row; a negative done column or the header row never does.
    return m_strikeOut && m_doneColumn >= 0 && m_table && tableRow >= 1 &&
           m_table->cell(m_doneColumn, tableRow).contains(QLatin1String("Yes"));
}

int TaskTableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TaskTableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant TaskTableModel::data(const QModelIndex &index, int role) const {
    if (!m_table || !index.isValid())
        return {};
    // Model row 0 is table row 1, the first record.
    const int tableRow = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole: {
        const QString text = m_table->cell(index.column(), tableRow);
        // Only cells under a "Done?" or "Alarm?" title are translated, so a task's own "Yes" in
        // another column shows as typed.
        return isYesNoColumn(m_table->cell(index.column(), 0)) ? translated(text) : text;
    }
    case Qt::FontRole:
        if (isStruckOut(tableRow)) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant TaskTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!m_table || role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return translated(m_table->cell(section, 0));
    // Vertical titles count from 1, matching table row numbers.
    return section + 1;
}

Qt::ItemFlags TaskTableModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // An empty row (the one row of an empty list) holds no task: it is never selected or dragged.
    if (!m_table || m_table->rowIsEmpty(index.row() + 1))
        return Qt::ItemIsEnabled;
    // Records never get ItemIsEditable, so a view never starts editing in place.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

} // namespace corvane
