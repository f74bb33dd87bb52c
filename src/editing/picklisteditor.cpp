/*
 * Edits a list of choices held only in a QListWidget: setItems writes it sorted by sortChoices and
 * items() reads it back in shown order. Add asks for a text through the prompter and merges it
 * with addChoice, Delete removes the selected rows, and Clear empties the list after a question.
 * OK, a double click and Cancel only end the dialog, leaving the caller to read items() and
 * currentText().
 */
#include "editing/picklisteditor.h"

#include "store/categoryfile.h"
#include "widgets/prompter.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

PickListEditor::PickListEditor(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Edit Combo Box"));
    choicesList = new QListWidget(this);
    choicesList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btAdd = new QPushButton(tr("&Add"), this);
    btDel = new QPushButton(tr("&Delete"), this);
    btClear = new QPushButton(tr("&Clear"), this);
    btOK = new QPushButton(tr("OK"), this);
    btCancel = new QPushButton(tr("Cancel"), this);
    // No button is auto-default and OK alone is default, so Enter accepts the dialog whichever
    // button has the focus.
    for (QPushButton *button : {btAdd, btDel, btClear, btOK, btCancel})
        button->setAutoDefault(false);
    btOK->setDefault(true);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btAdd);
    buttons->addWidget(btDel);
    buttons->addWidget(btClear);
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(choicesList, 1);
    layout->addLayout(buttons);
    setFixedSize(330, 260);

    connect(btAdd, &QPushButton::clicked, this, &PickListEditor::btAddClick);
    connect(btDel, &QPushButton::clicked, this, &PickListEditor::btDelClick);
    connect(btClear, &QPushButton::clicked, this, &PickListEditor::btClearClick);
    connect(btOK, &QPushButton::clicked, this, &PickListEditor::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &PickListEditor::btCancelClick);
    connect(choicesList, &QListWidget::itemDoubleClicked, this, &PickListEditor::btOKClick);
}

void PickListEditor::setItems(const QStringList &items) {
    QStringList sorted = items;
    sortChoices(sorted);
    choicesList->clear();
    choicesList->addItems(sorted);
    // The first choice becomes current without being selected (NoUpdate), so Delete pressed right
    // away still asks for a selection.
    if (choicesList->count() > 0)
        choicesList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

QStringList PickListEditor::items() const {
    QStringList result;
    for (int i = 0; i < choicesList->count(); ++i)
        result << choicesList->item(i)->text();
    return result;
}

void PickListEditor::selectText(const QString &text) {
    // The index is looked up in the list as shown. The selection is cleared first, so when no
    // choice matches nothing is selected and the first is only current.
    const int index = indexOfChoice(items(), text);
    choicesList->clearSelection();
    if (index >= 0)
        choicesList->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else if (choicesList->count() > 0)
        choicesList->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

QString PickListEditor::currentText() const {
    const QListWidgetItem *item = choicesList->currentItem();
    return item ? item->text() : QString();
}

void PickListEditor::btAddClick() {
    // A cancelled prompt gives an empty string, which goes to addChoice like any answer; when
    // addChoice returns false the list is left as it was.
    const QString answer =
        prompter().input(tr("Quick Pick"), tr("New Quick Pick"), QString()).value_or(QString());
    QStringList choices = items();
    if (!addChoice(choices, answer))
        return;
    // The list is rebuilt sorted, so the new choice's row is looked up again after it.
    setItems(choices);
    // Focus first: the list taking the focus may move its current row, and the new choice must stay current.
    choicesList->setFocus();
    choicesList->setCurrentRow(indexOfChoice(items(), answer), QItemSelectionModel::ClearAndSelect);
}

void PickListEditor::btDelClick() {
    QList<int> rows;
    for (const QListWidgetItem *item : choicesList->selectedItems())
        rows << choicesList->row(item);
    if (rows.isEmpty()) {
        prompter().error(tr("Select one or more items"));
        return;
    }
    // Rows are taken highest first, so each removal leaves the rows still to go where they were:
    // with rows 1 and 3 selected, taking 1 first would move the other to row 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        delete choicesList->takeItem(row);
    choicesList->setFocus();
}

void PickListEditor::btClearClick() {
    if (prompter().confirm(tr("Really clear out list?")))
        choicesList->clear();
}

void PickListEditor::btOKClick() {
    accept();
}

void PickListEditor::btCancelClick() {
    reject();
}

} // namespace corvane
