/*
 * Shows what importing an iCalendar file will do before it is done: the file's name, the plan's
 * summary, and the plan's notes in a list. OK accepts the dialog and Cancel rejects it. The notes
 * list takes no selection or focus. It is hidden, and the dialog made shorter, when the plan has
 * no notes.
 */
#include "interchange/icalimportdialog.h"

#include "interchange/importplan.h"
#include "widgets/plaintext.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

IcalImportDialog::IcalImportDialog(const QString &fileName, const ImportPlan &plan, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmIcalImport"));
    setWindowTitle(tr("Import iCalendar"));
    auto *column = new QVBoxLayout(this);

    // The file's name and the items' texts are the file's own: shown as written.
    lblFile = new QLabel(QFileInfo(fileName).fileName(), this);
    // Plain text, so a name that looks like markup shows as written.
    lblFile->setTextFormat(Qt::PlainText);
    lblFile->setToolTip(shownAsWritten(fileName));
    QFont bold = lblFile->font();
    bold.setBold(true);
    lblFile->setFont(bold);
    column->addWidget(lblFile);

    lblSummary = new QLabel(importSummary(plan), this);
    lblSummary->setTextFormat(Qt::PlainText);
    lblSummary->setWordWrap(true);
    column->addWidget(lblSummary);

    lbNotUnderstood = new QListWidget(this);
    const QStringList notes = plan.notes();
    lbNotUnderstood->addItems(notes);
    lbNotUnderstood->setSelectionMode(QAbstractItemView::NoSelection);
    lbNotUnderstood->setFocusPolicy(Qt::NoFocus);
    // The list still gets its place in the layout, but with no notes it is hidden.
    lbNotUnderstood->setVisible(!notes.isEmpty());
    column->addWidget(lbNotUnderstood, 1);

    auto *buttons = new QDialogButtonBox(this);
    btOK = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    btCancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    btOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Without notes there is only the name, the summary and the buttons, so half the height is
    // enough.
    resize(420, notes.isEmpty() ? 150 : 300);
}

} // namespace corvane
