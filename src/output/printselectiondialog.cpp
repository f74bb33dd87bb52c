/*
 * The dialog where the user chooses which tasks to print or, with clearMode set, to clear. It also
 * links its widgets to the selection functions. The constructor builds and connects the widgets,
 * FormCreate fills in the dates and category choices, and FormShow, run on each show, words the
 * title and the radio buttons for the mode. selection() reads the widgets afresh on each call, so
 * the okToPrint and transfer wrappers judge by the current choices. An event filter on the two
 * date boxes makes a typed slash enter today's date, unless it separates the parts of a date being
 * typed.
 */
#include "output/printselectiondialog.h"

#include "store/categoryfile.h"
#include "store/clock.h"
#include "widgets/editorwidgets.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace corvane {

PrintSelectionDialog::PrintSelectionDialog(const ShadowLabel *titleStyle, QWidget *parent)
    : QDialog(parent), m_titleStyle(titleStyle) {
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(tr("Print tasks"));

    lblCompTitle = new ShadowLabel(tr("Print tasks"), this);
    QFont titleFont = lblCompTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblCompTitle->setFont(titleFont);
    lblCompTitle->setAlignment(Qt::AlignCenter);

    rbAll = new QRadioButton(this);
    rbDate = new QRadioButton(this);
    // All tasks is the starting choice, so the date panel starts hidden once FormCreate calls
    // rbDateClick.
    rbAll->setChecked(true);

    pnlDate = new QWidget(this);
    fromDateBox = new DateBox(pnlDate);
    toDateBox = new DateBox(pnlDate);
    auto *dates = new QFormLayout(pnlDate);
    dates->setContentsMargins(24, 0, 0, 0);
    dates->addRow(tr("From this date (inclusive)"), fromDateBox);
    dates->addRow(tr("Through date (inclusive)"), toDateBox);

    cbNotDone = new QCheckBox(tr("Not Done tasks?"), this);
    cbDone = new QCheckBox(tr("Done tasks?"), this);
    cbNonDate = new QCheckBox(tr("Non-Date tasks?"), this);
    cbCat = new QCheckBox(tr("Selected categories?"), this);
    // All three kinds start checked, so a first OK passes the NoKind check.
    for (QCheckBox *box : {cbNotDone, cbDone, cbNonDate})
        box->setChecked(true);
    cbCategory = new QComboBox(this);
    cbCategory->setEditable(false);
    cbCategory->setMinimumContentsLength(16);

    btOK = new QPushButton(tr("OK"), this);
    btOK->setDefault(true);
    btCancel = new QPushButton(tr("Cancel"), this);

    auto *category = new QHBoxLayout;
    category->addWidget(cbCat);
    category->addWidget(cbCategory, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblCompTitle);
    layout->addWidget(rbAll);
    layout->addWidget(rbDate);
    layout->addWidget(pnlDate);
    layout->addSpacing(6);
    layout->addWidget(cbNotDone);
    layout->addWidget(cbDone);
    layout->addWidget(cbNonDate);
    layout->addLayout(category);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // Both radio buttons call the same slot, which reads rbDate's state rather than asking which
    // button was clicked.
    connect(rbAll, &QRadioButton::clicked, this, &PrintSelectionDialog::rbDateClick);
    connect(rbDate, &QRadioButton::clicked, this, &PrintSelectionDialog::rbDateClick);
    connect(cbCat, &QCheckBox::clicked, this, &PrintSelectionDialog::cbCatClick);
    connect(btOK, &QPushButton::clicked, this, &PrintSelectionDialog::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called last, after every widget exists and the signals are connected.
    FormCreate();
}

void PrintSelectionDialog::FormCreate() {
    for (DateBox *edit : {fromDateBox, toDateBox}) {
        edit->setDate(now().date());
        // The filter lets eventFilter see the keys typed in each date box.
        edit->installEventFilter(this);
    }
    const QStringList choices = readCategoryFile(categoryChoicesFile());
    if (choices.isEmpty()) {
        // This default list is used when the choices file gives nothing. No item is selected, so
        // checking Selected categories without choosing one is refused as NoCategory.
        cbCategory->addItems({tr("1 - High"), tr("2 - Medium"), tr("3 - Low"), tr("4 - Don't Care")});
        cbCategory->setCurrentIndex(-1);
    } else {
        cbCategory->addItems(choices);
        // With two or more choices the second one is preselected; with exactly one, none is.
        cbCategory->setCurrentIndex(choices.size() > 1 ? 1 : -1);
    }
    // No click has happened yet, so calling the slots directly brings the panel and the combo box
    // in line with the starting checks.
    rbDateClick();
    cbCatClick();
}

void PrintSelectionDialog::FormShow() {
    // A null title style leaves the title label with its own look.
    if (m_titleStyle)
        copyTitleStyle(*lblCompTitle, m_titleStyle);
    // The verb is read at each show, so the wording follows whatever clearMode holds when the
    // dialog is shown.
    const QString verb = clearMode ? tr("Clear") : tr("Print");
    setWindowTitle(verb + tr(" tasks"));
    rbAll->setText(verb + tr(" All tasks"));
    rbDate->setText(verb + tr(" tasks within a range of dates"));
    lblCompTitle->setText(windowTitle());
}

void PrintSelectionDialog::showEvent(QShowEvent *event) {
    FormShow();
    QDialog::showEvent(event);
}

PrintSelection PrintSelectionDialog::selection() const {
    PrintSelection chosen;
    chosen.dateRange = rbDate->isChecked();
    chosen.from = fromDateBox->date();
    chosen.to = toDateBox->date();
    chosen.notDone = cbNotDone->isChecked();
    chosen.done = cbDone->isChecked();
    chosen.nonDate = cbNonDate->isChecked();
    chosen.byCategory = cbCat->isChecked();
    // With no current item the category is empty, and selectionProblem reports that when
    // categories are selected.
    chosen.category = cbCategory->currentIndex() < 0 ? QString() : cbCategory->currentText();
    return chosen;
}

bool PrintSelectionDialog::okToPrintDateTask(const TaskTable &store, int row, const QDate &day) const {
    return corvane::okToPrintDateTask(selection(), store, row, day);
}

bool PrintSelectionDialog::okToPrintNonDateTask(const TaskTable &nonday, int row) const {
    return corvane::okToPrintNonDateTask(selection(), nonday, row);
}

void PrintSelectionDialog::TransfertoGridPrint(const TaskTable &store, TaskTable &print, bool all) const {
    transferToGridPrint(selection(), store, print, all);
}

void PrintSelectionDialog::btOKClick() {
    setResult(QDialog::Accepted);
    const SelectionProblem problem = selectionProblem(selection());
    if (problem == SelectionProblem::None) {
        accept();
        return;
    }
    // After a fault the dialog stays open, and the focus moves to the widget that needs
    // correcting.
    prompter().error(selectionMessage(problem));
    if (problem == SelectionProblem::NoKind)
        cbNotDone->setFocus();
    else if (problem == SelectionProblem::RangeReversed)
        toDateBox->setFocus();
    else
        cbCategory->setFocus();
}

void PrintSelectionDialog::rbDateClick() {
    pnlDate->setVisible(rbDate->isChecked());
}

void PrintSelectionDialog::cbCatClick() {
    cbCategory->setVisible(cbCat->isChecked());
}

namespace {

// What a "/" typed into a date field means while a date is being typed there ("1/5/2000" in the format
// M/d/yyyy): the separator after the part being typed, or after the part the field just moved on from by
// itself (the "5" of the day is complete); otherwise, and with the whole field selected, today's date.
enum class Slash { Today, NextPart, PartDone };

Slash slashMeaning(const QDateEdit &edit) {
    const auto *line = edit.findChild<QLineEdit *>();
    // When no line edit is found, or the whole text is selected, the slash means today.
    if (!line || line->selectedText() == line->text())
        return Slash::Today;
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    // Text before the caret ending in a slash means the field moved on to the next part by itself,
    // as after the 5 of 1/5, so the typed slash is swallowed.
    if (line->text().left(start).endsWith(u'/'))
        return Slash::PartDone;
    // Splitting the display format on its runs of d, M and y leaves the separators. M/d/yyyy gives
    // empty, "/", "/", empty, and the entry at section+1 is the separator after the current
    // section.
    const QStringList separators = edit.displayFormat().split(QRegularExpression(QStringLiteral("[dMy]+")));
    const int section = edit.currentSectionIndex();
    // In the year section of M/d/yyyy there is no next part, so a slash typed there means today.
    if (section + 1 < edit.sectionCount() && separators.value(section + 1).contains(u'/'))
        return Slash::NextPart;
    return Slash::Today;
}

} // namespace

// Typing "/" in a date field enters today's date, unless it separates the parts of a date being typed.
bool PrintSelectionDialog::eventFilter(QObject *watched, QEvent *event) {
    auto *edit = qobject_cast<DateBox *>(watched);
    // A date typed over the whole field takes its separators as typed.
    if (edit && edit->isTyping())
        return QDialog::eventFilter(watched, event);
    // Focus arriving clears the typing state, so a slash typed as the first key enters today's
    // date.
    if (edit && event->type() == QEvent::FocusIn)
        m_typingDate = false;
    if (edit && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text == QLatin1String("/")) {
            // slashMeaning is consulted only when a single digit was the last key typed.
            const Slash meaning = m_typingDate ? slashMeaning(*edit) : Slash::Today;
            if (meaning == Slash::Today) {
                edit->setDate(now().date());
                m_typingDate = false;
            }
            // A NextPart slash passes on to the date box, which takes it as a separator; Today and
            // PartDone slashes are swallowed.
            if (meaning != Slash::NextPart)
                return true;
        } else {
            // Any key other than a single digit ends the typing state, including keys that produce
            // no text.
            m_typingDate = text.size() == 1 && text[0].isDigit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
