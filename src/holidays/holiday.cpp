/*
 * A dialog for editing the holiday rules kept in a TaskGrid over the m_rules table, loaded from
 * the holiday file at construction. Add and Edit run TfrmEditHoliday modally and write the
 * editor's cells into the table, and Delete removes the current row after an optional
 * confirmation. Rows dragged within this grid are moved with moveHolidayRule. International saves,
 * runs the import dialog and reloads. Close and Esc save, and close only when the save succeeds or
 * the file is kept from being overwritten.
 */
#include "holidays/holiday.h"

#include "holidays/edholiday.h"
#include "holidays/holidaylist.h"
#include "holidays/holidayrules.h"
#include "holidays/import.h"
#include "output/tableprinter.h"
#include "settings/options.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/taskgrid.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

// The rule the editor's controls describe.
QStringList editorRule(const TfrmEditHoliday &editor) {
    // Builds the table cells from the name text, the month shown in the combo box and the chosen
    // day.
    return holidayRuleCells(editor.edName->text(), editor.cbMonth->currentText(), editor.chosenDay());
}

} // namespace

TfrmHoliday::TfrmHoliday(QWidget *parent) : QDialog(parent), m_rules(newHolidayTable()) {
    setWindowTitle(QStringLiteral("Holidays"));
    setSizeGripEnabled(true);

    grid = new TaskGrid(this);
    // The object name identifies this grid's drags in isOwnRow.
    grid->setObjectName(QStringLiteral("grid"));
    grid->setShowGrid(true);
    grid->setRowHeight(20);
    // Loaded before setTable so that the grid starts with the loaded rows.
    loadRules();
    grid->setTable(&m_rules);
    grid->setRowDragEnabled(true);
    // The only list of the dialog: its current row is always the one Edit and Delete act on.
    grid->setSelectionActive(true);

    btAdd = new QPushButton(QStringLiteral("&Add"), this);
    btEdit = new QPushButton(QStringLiteral("&Edit"), this);
    btDelete = new QPushButton(QStringLiteral("&Delete"), this);
    btInternational = new QPushButton(QStringLiteral("&International"), this);
    btInternational->setToolTip(QStringLiteral("Import International holidays"));
    btPrint = new QPushButton(QStringLiteral("&Print"), this);
    btClose = new QPushButton(QStringLiteral("Close"), this);
    // With auto-default off, no button becomes the Enter default by taking focus.
    for (QPushButton *button : {btAdd, btEdit, btDelete, btInternational, btPrint, btClose})
        button->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btAdd, btEdit, btDelete})
        buttons->addWidget(button);
    buttons->addSpacing(16);
    buttons->addWidget(btInternational);
    buttons->addWidget(btPrint);
    buttons->addStretch(1);
    buttons->addWidget(btClose);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    // Room for every column plus the frame on both sides and a vertical scroll bar, so all columns
    // fit without horizontal scrolling; the dialog adds 140 px for the button column.
    int gridWidth = 2 * grid->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < m_rules.columnCount(); ++column)
        gridWidth += m_rules.columnWidth(column);
    grid->setMinimumWidth(gridWidth);
    resize(gridWidth + 140, 380);

    connect(btAdd, &QPushButton::clicked, this, &TfrmHoliday::btAddClick);
    connect(btEdit, &QPushButton::clicked, this, &TfrmHoliday::btEditClick);
    connect(grid, &TaskGrid::rowDoubleClicked, this, &TfrmHoliday::btEditClick);
    // Only drags from this grid, onto a row where canDropHolidayRule allows a drop, are accepted.
    connect(grid, &TaskGrid::rowDragOver, this, [this](const QMimeData *data, int row, bool *accept) {
        *accept = isOwnRow(data) && gridDragOver(row);
    });
    connect(grid, &TaskGrid::rowDropped, this, [this](const QMimeData *data, int row) {
        if (isOwnRow(data))
            gridDragDrop(row);
    });
    connect(btDelete, &QPushButton::clicked, this, &TfrmHoliday::btDeleteClick);
    connect(btPrint, &QPushButton::clicked, this, &TfrmHoliday::btPrintClick);
    connect(btInternational, &QPushButton::clicked, this, &TfrmHoliday::btInternationalClick);
    connect(btClose, &QPushButton::clicked, this, &TfrmHoliday::btCloseClick);
}

void TfrmHoliday::loadRules() {
    // With no file, the table stays as newHolidayTable made it.
    if (!QFileInfo::exists(holidayFileName()))
        return;
    QString error;
    // A load error is reported, and the row count is still fixed below.
    if (!loadHolidays(m_rules, holidayFileName(), &error))
        prompter().error(error);
    // The list always keeps one rule row to add to.
    if (m_rules.rowCount() < 2)
        m_rules.setRowCount(2);
}

bool TfrmHoliday::saveRules() {
    return saveTableReporting(m_rules, holidayFileName());
}

void TfrmHoliday::btAddClick() {
    TfrmEditHoliday editor(this);
    if (runModal(editor) != QDialog::Accepted)
        return;
    // Nothing changes when the editor is cancelled; otherwise the rule is added at the grid's
    // current row.
    addHolidayRule(m_rules, grid->row(), editorRule(editor));
}

void TfrmHoliday::btEditClick() {
    const int row = grid->row();
    // An empty name means the row holds no rule, such as the spare row kept for adding.
    if (m_rules.cell(HolidayName, row).isEmpty()) {
        prompter().error(QStringLiteral("Nothing to edit"));
        return;
    }
    TfrmEditHoliday editor(this);
    editor.editRule(m_rules.cell(HolidayName, row), m_rules.cell(HolidayMonth, row),
                    splitHolidayDay(m_rules.cell(HolidayDay, row)));
    if (runModal(editor) != QDialog::Accepted)
        return;
    m_rules.setRowCells(row, editorRule(editor));
}

void TfrmHoliday::btDeleteClick() {
    const int row = grid->row();
    const QString question = QStringLiteral("Really delete \"%1\"?").arg(m_rules.cell(HolidayName, row));
    // The question is asked only when the confirmDeleting option is on.
    if (confirmDeleting() && !prompter().confirm(question))
        return;
    deleteHolidayRule(m_rules, row);
}

void TfrmHoliday::btPrintClick() {
    printWithDialog(m_rules, holidayPrintSettings());
}

void TfrmHoliday::btInternationalClick() {
    // Importing starts from the file, so what was changed here must be in it first.
    if (!saveRules())
        return;
    TfrmImport import(this);
    runModal(import);
    // Reloads so that the list shows the imported rules, whatever the import dialog's result.
    loadRules();
}

void TfrmHoliday::btCloseClick() {
    // A failed save is reported and keeps the list open, so the changes are not lost with it; a file that
    // is never overwritten this run cannot be saved however long the list stays open.
    if (saveRules() || isKeptFromOverwriting(holidayFileName()))
        accept();
}

bool TfrmHoliday::gridDragOver(int row) const {
    return canDropHolidayRule(m_rules, row);
}

void TfrmHoliday::gridDragDrop(int row) {
    // The grid's current row is the dragged row; the selection follows it only when the move
    // succeeds.
    if (moveHolidayRule(m_rules, grid->row(), row))
        grid->setRow(row);
}

bool TfrmHoliday::isOwnRow(const QMimeData *data) const {
    return TaskGrid::draggedListName(data) == grid->objectName();
}

void TfrmHoliday::keyPressEvent(QKeyEvent *event) {
    // Esc is Close, which saves; only the title-bar close box leaves without saving.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btCloseClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace corvane
