#include "holidays/holidaylistdialog.h"

#include "holidays/holidayimportdialog.h"
#include "holidays/holidaylist.h"
#include "holidays/holidayruleeditor.h"
#include "holidays/holidayrules.h"
#include "output/tableprinter.h"
#include "settings/options.h"
#include "settings/settingsstore.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The rule the editor's controls describe.
QStringList editorRule(const HolidayRuleEditor &editor) {
    return holidayRuleCells(editor.edName->text(), editor.cbMonth->currentText(), editor.chosenDay());
}

// Same rules in the same order; the column widths, which follow the view, do not count.
bool sameRules(const TaskTable &a, const TaskTable &b) {
    if (a.rowCount() != b.rowCount())
        return false;
    for (int row = 1; row < a.rowCount(); ++row)
        if (a.rowCells(row) != b.rowCells(row))
            return false;
    return true;
}

} // namespace

// One change of the list: the rules before and after it. It is made after the change, so its first redo
// (which QUndoStack::push makes) has nothing to do.
class HolidayStep : public QUndoCommand {
public:
    HolidayStep(HolidayListDialog &list, const QString &name, const TaskTable &before, const TaskTable &after)
        : QUndoCommand(name), m_list(list), m_before(before), m_after(after) {}
    void undo() override { m_list.showRules(m_before); }
    void redo() override {
        if (!std::exchange(m_first, false))
            m_list.showRules(m_after);
    }

private:
    HolidayListDialog &m_list;
    const TaskTable m_before, m_after;
    bool m_first = true;
};

HolidayListDialog::HolidayListDialog(QWidget *parent)
    : QDialog(parent), m_rules(newHolidayTable()), m_undo(new QUndoStack(this)),
      m_confirmDelete(readOptions(SettingsStore()).confirmDelete) {
    setWindowTitle(tr("Holidays"));
    setSizeGripEnabled(true);

    grid = new TaskGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setShowGrid(true);
    grid->setRowHeight(20);
    loadRules();
    m_recorded = m_rules;
    grid->setTable(&m_rules);
    grid->setRowDragEnabled(true);
    // The only list of the dialog: its current row is always the one Edit and Delete act on.
    grid->setSelectionActive(true);

    btAdd = new QPushButton(tr("&Add"), this);
    btEdit = new QPushButton(tr("&Edit"), this);
    btDelete = new QPushButton(tr("&Delete"), this);
    btUndo = new QPushButton(tr("&Undo"), this);
    btRedo = new QPushButton(tr("&Redo"), this);
    btInternational = new QPushButton(tr("&International"), this);
    btInternational->setToolTip(tr("Import International holidays"));
    btPrint = new QPushButton(tr("&Print"), this);
    btClose = new QPushButton(tr("Close"), this);
    for (QPushButton *button : {btAdd, btEdit, btDelete, btUndo, btRedo, btInternational, btPrint, btClose})
        button->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btAdd, btEdit, btDelete})
        buttons->addWidget(button);
    buttons->addSpacing(16);
    buttons->addWidget(btUndo);
    buttons->addWidget(btRedo);
    buttons->addSpacing(16);
    buttons->addWidget(btInternational);
    buttons->addWidget(btPrint);
    buttons->addStretch(1);
    buttons->addWidget(btClose);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    int gridWidth = 2 * grid->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < m_rules.columnCount(); ++column)
        gridWidth += m_rules.columnWidth(column);
    grid->setMinimumWidth(gridWidth);
    resize(gridWidth + 140, 380);

    connect(btAdd, &QPushButton::clicked, this, &HolidayListDialog::btAddClick);
    connect(btEdit, &QPushButton::clicked, this, &HolidayListDialog::btEditClick);
    connect(grid, &TaskGrid::rowDoubleClicked, this, &HolidayListDialog::btEditClick);
    connect(grid, &TaskGrid::rowDragOver, this, [this](const QMimeData *data, int row, bool *accept) {
        *accept = isOwnRow(data) && gridDragOver(row);
    });
    connect(grid, &TaskGrid::rowDropped, this, [this](const QMimeData *data, int row) {
        if (isOwnRow(data))
            gridDragDrop(row);
    });
    connect(btDelete, &QPushButton::clicked, this, &HolidayListDialog::btDeleteClick);
    connect(btPrint, &QPushButton::clicked, this, &HolidayListDialog::btPrintClick);
    connect(btInternational, &QPushButton::clicked, this, &HolidayListDialog::btInternationalClick);
    connect(btClose, &QPushButton::clicked, this, &HolidayListDialog::btCloseClick);
    connect(grid, &TaskGrid::sorted, this, [this] { recordStep(tr("Sort holidays")); });
    createUndo();
}

void HolidayListDialog::createUndo() {
    QAction *undo = m_undo->createUndoAction(this, tr("Undo"));
    undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    QAction *redo = m_undo->createRedoAction(this, tr("Redo"));
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    addActions({undo, redo});
    // The buttons name the step they take back or do again.
    const auto follow = [](QPushButton *button, QAction *action) {
        const auto update = [button, action] {
            button->setEnabled(action->isEnabled());
            button->setToolTip(action->text());
        };
        connect(action, &QAction::changed, button, update);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        update();
    };
    follow(btUndo, undo);
    follow(btRedo, redo);
}

void HolidayListDialog::recordStep(const QString &name) {
    if (sameRules(m_rules, m_recorded))
        return;
    m_undo->push(new HolidayStep(*this, name, m_recorded, m_rules));
    m_recorded = m_rules;
}

void HolidayListDialog::showRules(const TaskTable &rules) {
    QList<int> widths;
    for (int column = 0; column < m_rules.columnCount(); ++column)
        widths << m_rules.columnWidth(column);
    m_rules.takeContents(TaskTable(rules));
    for (int column = 0; column < widths.size(); ++column)
        m_rules.setColumnWidth(column, widths[column]);
    m_recorded = m_rules;
}

void HolidayListDialog::loadRules() {
    if (!QFileInfo::exists(holidayFileName()))
        return;
    QString error;
    if (!loadHolidays(m_rules, holidayFileName(), &error))
        prompter().error(error);
    // The list always keeps one rule row to add to.
    if (m_rules.rowCount() < 2)
        m_rules.setRowCount(2);
}

bool HolidayListDialog::saveRules() {
    return saveTableReporting(m_rules, holidayFileName());
}

void HolidayListDialog::btAddClick() {
    HolidayRuleEditor editor(this);
    if (runModal(editor) != QDialog::Accepted)
        return;
    const int row = grid->row();
    addHolidayRule(m_rules, row, editorRule(editor));
    recordStep(tr("Add holiday"));
    // The new rule is the current one, so the next goes in above it.
    grid->setRow(row);
}

void HolidayListDialog::btEditClick() {
    const int row = grid->row();
    if (m_rules.cell(HolidayName, row).isEmpty()) {
        prompter().error(tr("Nothing to edit"));
        return;
    }
    HolidayRuleEditor editor(this);
    editor.editRule(m_rules.cell(HolidayName, row), m_rules.cell(HolidayMonth, row),
                    splitHolidayDay(m_rules.cell(HolidayDay, row)));
    if (runModal(editor) != QDialog::Accepted)
        return;
    m_rules.setRowCells(row, editorRule(editor));
    recordStep(tr("Edit holiday"));
}

void HolidayListDialog::btDeleteClick() {
    const int row = grid->row();
    const QString question = tr("Really delete \"%1\"?").arg(m_rules.cell(HolidayName, row));
    if (m_confirmDelete && !prompter().confirm(question))
        return;
    deleteHolidayRule(m_rules, row);
    recordStep(tr("Delete holiday"));
}

void HolidayListDialog::btPrintClick() {
    printWithDialog(m_rules, holidayPrintSettings());
}

void HolidayListDialog::btInternationalClick() {
    // Importing starts from the file, so what was changed here must be in it first.
    if (!saveRules())
        return;
    HolidayImportDialog import(this);
    runModal(import);
    loadRules();
    recordStep(tr("Import holidays"));
}

void HolidayListDialog::btCloseClick() {
    // A failed save is reported and keeps the list open, so the changes are not lost with it; a file that
    // is never overwritten this run cannot be saved however long the list stays open.
    if (saveRules() || isKeptFromOverwriting(holidayFileName()))
        accept();
}

bool HolidayListDialog::gridDragOver(int row) const {
    return canDropHolidayRule(m_rules, row);
}

void HolidayListDialog::gridDragDrop(int row) {
    if (moveHolidayRule(m_rules, grid->row(), row))
        grid->setRow(row);
    recordStep(tr("Move holiday"));
}

bool HolidayListDialog::isOwnRow(const QMimeData *data) const {
    return TaskGrid::draggedListName(data) == grid->objectName();
}

void HolidayListDialog::keyPressEvent(QKeyEvent *event) {
    // Esc is Close, which saves; only the title-bar close box leaves without saving.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btCloseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace corvane
