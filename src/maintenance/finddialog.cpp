/*
 * Builds the non-modal find dialog and turns its widgets into a search request. The constructor
 * lays out the text field, the two option boxes, the direction group and the buttons, and forwards
 * each Find Next click as the findNext signal, so the owner runs the search and reads request() at
 * that moment. Find Next is disabled while the text is empty. Showing the dialog focuses and
 * selects the text, then raises shown; hiding it raises closed.
 */
#include "maintenance/finddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane {

FindDialog::FindDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("findDialog"));
    setWindowTitle(tr("Find"));
    setModal(false);

    auto *findLabel = new QLabel(tr("Fi&nd what:"), this);
    edFind = new QLineEdit(this);
    findLabel->setBuddy(edFind);
    cbWholeWord = new QCheckBox(tr("Match &whole word only"), this);
    cbMatchCase = new QCheckBox(tr("Match &case"), this);
    auto *direction = new QGroupBox(tr("Direction"), this);
    rbUp = new QRadioButton(tr("&Up"), direction);
    rbDown = new QRadioButton(tr("&Down"), direction);
    rbDown->setChecked(true);
    auto *directionRow = new QHBoxLayout(direction);
    directionRow->addWidget(rbUp);
    directionRow->addWidget(rbDown);
    btFindNext = new QPushButton(tr("&Find Next"), this);
    btClose = new QPushButton(tr("Close"), this);
    btFindNext->setDefault(true);
    // The field starts empty and only the textChanged handler enables this button, so a search on
    // no text cannot be started.
    btFindNext->setEnabled(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(edFind, 0, 1, 1, 2);
    auto *options = new QVBoxLayout;
    options->addWidget(cbWholeWord);
    options->addWidget(cbMatchCase);
    options->addStretch();
    grid->addLayout(options, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btFindNext);
    buttons->addWidget(btClose);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 2, 1);
    grid->setColumnStretch(1, 1);

    // The dialog takes the size its layout needs and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(edFind, &QLineEdit::textChanged, this,
            [this](const QString &text) { btFindNext->setEnabled(!text.isEmpty()); });
    connect(btFindNext, &QPushButton::clicked, this, &FindDialog::findNext);
    // Close hides the dialog through reject, which reaches hideEvent and so raises closed.
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
}

SearchRequest FindDialog::request() const {
    return {edFind->text(), cbMatchCase->isChecked(), cbWholeWord->isChecked(), rbDown->isChecked()};
}

void FindDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    edFind->setFocus();
    // Selected so that typing at once replaces the previous search text.
    edFind->selectAll();
    emit shown();
}

void FindDialog::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    emit closed();
}

} // namespace corvane
