/*
 * Shows a FilterState as a list of checkable categories, two done and not-done check boxes with
 * colour panels, and a title saying whether the filter is on. Control handlers write straight into
 * m_state, and showState pushes the state back into the controls with the list's signals blocked.
 * The entries are rebuilt from the category files at construction and on every show. OK saves the
 * category selection, and done saves the two switches however the dialog closes.
 */
#include "filters/filterdialog.h"

#include "settings/colorpanel.h"
#include "settings/settingsstore.h"
#include "store/atomicfile.h"
#include "store/categoryfile.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace corvane {

FilterDialog::FilterDialog(QWidget *parent)
    : QDialog(parent), lblTitle(new ShadowLabel(tr("Task Filters : Off"), this)),
      cbWhat(new QListWidget(this)), btAll(new QPushButton(tr("&All"), this)),
      btNone(new QPushButton(tr("&None"), this)), cbDone(new QCheckBox(tr("&Done items"), this)),
      cbNotDone(new QCheckBox(tr("   &Not done items"), this)),
      pnlDone(new ColorPanel(tr("&Done Items"), this)),
      pnlNotDone(new ColorPanel(tr("&Not Done Items"), this)), btOK(new QPushButton(tr("OK"), this)) {
    setWindowTitle(tr("Task Filters"));

    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setShadowDepth(4);
    lblTitle->setReadableTextColor(Qt::blue);

    auto *lblCategories = new QLabel(tr("&Categories"), this);
    lblCategories->setBuddy(cbWhat);
    btAll->setToolTip(tr("Select all categories"));
    btNone->setToolTip(tr("Clear all categories"));
    btOK->setDefault(true);
    pnlDone->setBuddy(cbDone);
    pnlNotDone->setBuddy(cbNotDone);
    pnlDone->setMinimumWidth(120);
    pnlNotDone->setMinimumWidth(120);

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblTitle, 0, 0, 1, 2);
    layout->addWidget(lblCategories, 1, 0);
    layout->addWidget(cbWhat, 2, 0, 3, 1);
    layout->addWidget(btAll, 2, 1);
    layout->addWidget(btNone, 3, 1);
    layout->setRowStretch(4, 1);
    layout->addWidget(cbDone, 5, 0);
    layout->addWidget(pnlDone, 5, 1);
    layout->addWidget(cbNotDone, 6, 0);
    layout->addWidget(pnlNotDone, 6, 1);
    layout->addWidget(btOK, 7, 1);

    connect(cbWhat, &QListWidget::itemChanged, this, &FilterDialog::cbWhatItemChanged);
    connect(btAll, &QPushButton::clicked, this, &FilterDialog::btAllClick);
    connect(btNone, &QPushButton::clicked, this, &FilterDialog::btAllClick);
    connect(cbDone, &QCheckBox::clicked, this, &FilterDialog::cbDoneClick);
    connect(cbNotDone, &QCheckBox::clicked, this, &FilterDialog::cbDoneClick);
    connect(pnlDone, &ColorPanel::clicked, this, &FilterDialog::pnlDoneClick);
    connect(pnlNotDone, &ColorPanel::clicked, this, &FilterDialog::pnlDoneClick);
    connect(btOK, &QPushButton::clicked, this, &FilterDialog::btOKClick);

    // The switches are read before loadEntries so that its showState displays them.
    m_state.readSwitches(SettingsStore());
    loadEntries();
}

void FilterDialog::setPanelColors(int doneText, int doneBack, int notDoneText, int notDoneBack) {
    pnlDone->setColors(doneText, doneBack);
    pnlNotDone->setColors(notDoneText, notDoneBack);
}

void FilterDialog::showEvent(QShowEvent *event) {
    FormShow();
    QDialog::showEvent(event);
}

void FilterDialog::FormShow() {
    loadEntries();
}

// The categories as the choices file has them now, ticked as saved; categories added since show ticked.
void FilterDialog::loadEntries() {
    // Ticks of names still listed are kept, and tickSaved only adds ticks. An entry ticked since
    // the last save stays ticked, while one unticked but still named in the saved file is ticked
    // again.
    m_state.loadEntries(categoryChoicesFile());
    m_state.tickSaved(categorySelectionFile());
    // The blocker keeps rebuilding the list from firing cbWhatItemChanged; showState sets the real
    // check states afterwards.
    const QSignalBlocker blocker(cbWhat);
    cbWhat->clear();
    for (const FilterState::Entry &entry : m_state.entries()) {
        auto *item = new QListWidgetItem(entry.name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Setting a check state makes the item show its check box.
        item->setCheckState(Qt::Unchecked);
        cbWhat->addItem(item);
    }
    showState();
}

void FilterDialog::cbWhatItemChanged(QListWidgetItem *item) {
    // The row equals the entry index because the items are built in entry order.
    m_state.setTicked(cbWhat->row(item), item->checkState() == Qt::Checked);
    updateTitle();
}

void FilterDialog::btAllClick() {
    // Both buttons share this slot: btAll ticks every entry and btNone unticks them.
    m_state.tickAll(sender() == btAll);
    showState();
}

void FilterDialog::cbDoneClick() {
    m_state.setShowDone(cbDone->isChecked());
    m_state.setShowNotDone(cbNotDone->isChecked());
    updateTitle();
}

void FilterDialog::pnlDoneClick() {
    (sender() == pnlDone ? cbDone : cbNotDone)->click();
}

void FilterDialog::btOKClick() {
    QString reason;
    // A failed save is reported but the dialog still closes; the ticks stay in effect in memory.
    if (!m_state.saveSelection(categorySelectionFile(), &reason))
        prompter().error(saveFailure(categorySelectionFile(), reason));
    accept();
}

void FilterDialog::done(int result) {
    // Runs for accept, reject and closing the window alike.
    SettingsStore store;
    m_state.writeSwitches(store);
    QString reason;
    if (!store.sync(&reason))
        prompter().error(tr("Could not save the filter settings: %1").arg(reason));
    QDialog::done(result);
}

// Puts the state into the controls without their change handlers running.
void FilterDialog::showState() {
    const QSignalBlocker blocker(cbWhat);
    for (int row = 0; row < cbWhat->count(); ++row)
        cbWhat->item(row)->setCheckState(m_state.entries().at(row).ticked ? Qt::Checked : Qt::Unchecked);
    cbDone->setChecked(m_state.showDone());
    cbNotDone->setChecked(m_state.showNotDone());
    updateTitle();
}

void FilterDialog::updateTitle() {
    lblTitle->setText(m_state.isOn() ? tr("Task Filters : On") : tr("Task Filters : Off"));
}

} // namespace corvane
