/*
 * Builds and runs the task edit dialog. It holds two panels in the same grid cell, the task panel
 * with its button row and the completion panel, and showPanel shows one of them at a time. The
 * opening command sets the controls and the public flags before showing. FormShow then loads the
 * category choices, sets which buttons are visible from the done, date-task and existing flags,
 * and may go straight to the completion panel. OK saves a new category choice and accepts; OK on
 * the completion panel marks the task done and accepts; the caller then reads task(),
 * isCompleted() and completion(). Reschedule accepts only when the day actually changes.
 */
#include "editing/taskeditor.h"

#include "calendar/rescheduledialog.h"
#include "editing/picklisteditor.h"
#include "editing/spellcheckdialog.h"
#include "editing/timebox.h"
#include "editing/timepopup.h"
#include "recurrence/repeatdialog.h"
#include "store/atomicfile.h"
#include "store/categoryfile.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/routines.h"
#include "widgets/editorwidgets.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace corvane {

namespace {

QString notesBlank() {
    return QCoreApplication::translate("corvane::TaskEditor", "The Notes are blank!");
}

ShadowLabel *titleLabel(const QString &text, QWidget *parent) {
    auto *label = new ShadowLabel(text, parent);
    QFont font = label->font();
    font.setPointSize(13);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Tab moves focus out of the notes instead of inserting a tab character.
QPlainTextEdit *wrappingMemo(int maximum, QWidget *parent) {
    auto *memo = new QPlainTextEdit(parent);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setTabChangesFocus(true);
    limitMemo(*memo, maximum);
    return memo;
}

QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QStringList comboItems(const QComboBox &box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// Replaces the box's list; the text typed in it stays.
void setComboItems(QComboBox &box, const QStringList &items) {
    const QString text = box.currentText();
    box.clear();
    box.addItems(items);
    // clear() also empties an editable box's text, so the typed text is saved first and put back
    // afterwards.
    box.setEditText(text);
}

} // namespace

TaskEditor::TaskEditor(const Context &context, QWidget *parent) : QDialog(parent), m_context(context) {
    setWindowTitle(tr("Edit Task"));
    createTaskPanel();
    createCompletionPanel();

    // The task's buttons go away with its panel: the completion panel has buttons of its own.
    pnlButtons = new QWidget(this);
    btOK = new QPushButton(tr("&OK"), pnlButtons);
    btCancel = new QPushButton(tr("Cancel"), pnlButtons);
    btComplete = new QPushButton(tr("&Mark as Complete"), pnlButtons);
    btRepeat = new QPushButton(tr("&Repeat"), pnlButtons);
    btReschedule = new QPushButton(tr("R&eschedule"), pnlButtons);
    // With no button set as auto-default, Enter presses btOK alone and not whichever button has
    // focus.
    for (QPushButton *button :
         {btOK, btCancel, btComplete, btRepeat, btReschedule, completionOkButton, completionCancelButton})
        button->setAutoDefault(false);
    btOK->setDefault(true);

    auto *panels = new QGridLayout;
    panels->addWidget(pnlMain, 0, 0);
    // Both panels share cell (0, 0); showPanel keeps only one of them visible.
    panels->addWidget(pnlComplete, 0, 0);
    auto *buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    buttons->addStretch();
    buttons->addWidget(btComplete);
    buttons->addWidget(btRepeat);
    buttons->addWidget(btReschedule);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panels, 1);
    layout->addWidget(pnlButtons);
    setFixedSize(560, 400);
    layout->activate();

    connect(btOK, &QPushButton::clicked, this, &TaskEditor::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btComplete, &QPushButton::clicked, this, &TaskEditor::btCompleteClick);
    connect(btRepeat, &QPushButton::clicked, this, &TaskEditor::btRepeatClick);
    connect(btReschedule, &QPushButton::clicked, this, &TaskEditor::btRescheduleClick);

    // Creation: a new task has the default category, the current time, no alarm, not done.
    cbCategory->setEditText(context.defaultCategory);
    dtComplete->setDate(now().date());
    dtTime->setTime(now().time());
    copyTitleStyle(*lblTitle, context.titleStyle);
    copyTitleStyle(*completionTitle, context.titleStyle);
    // dtCompleteSetDate is called directly because setting the date above happened before the
    // label existed for it to fill. The starting taskDate is the day selected in the main window.
    taskDate = context.selectedDay;
    dtCompleteSetDate();
    showPanel(false);
}

void TaskEditor::createTaskPanel() {
    pnlMain = new QWidget(this);
    lblTitle = titleLabel(tr("Non-Date Oriented Tasks"), pnlMain);
    lblComplete = new QLabel(pnlMain);
    memMain = wrappingMemo(2048, pnlMain);
    // The filter watches key presses in the notes, which enable the task buttons again.
    memMain->installEventFilter(this);
    cbCategory = new QComboBox(pnlMain);
    cbCategory->setEditable(true);
    cbCategory->setInsertPolicy(QComboBox::NoInsert);
    cbCategory->lineEdit()->setMaxLength(categoryLimit);
    btCategory = new QPushButton(QStringLiteral("..."), pnlMain);
    btCategory->setFixedWidth(28);
    // Named by the window each opens, as "..." says nothing to a screen reader.
    btCategory->setAccessibleName(tr("Edit Category Choices"));
    dtTime = new TimeBox(pnlMain);
    lblTime = buddyLabel(tr("&Time:"), dtTime, pnlMain);
    btTime = new QPushButton(QStringLiteral("..."), pnlMain);
    btTime->setFixedWidth(28);
    btTime->setAccessibleName(tr("Time Entry"));
    cbAlarm = new QCheckBox(tr("&Alarm?"), pnlMain);
    cbDone = new QCheckBox(tr("Is this task completed?"), pnlMain);
    // Always hidden: the caller sets it, completionOkClick ticks it, and task() reads it.
    cbDone->hide();
    notesSpellButton = new QPushButton(tr("&Spell check"), pnlMain);

    auto *fields = new QGridLayout;
    fields->addWidget(buddyLabel(tr("&Category"), cbCategory, pnlMain), 0, 0);
    fields->addWidget(cbCategory, 0, 1);
    fields->addWidget(btCategory, 0, 2);
    fields->addWidget(lblTime, 1, 0);
    fields->addWidget(dtTime, 1, 1);
    fields->addWidget(btTime, 1, 2);
    fields->addWidget(cbAlarm, 1, 3);
    fields->setColumnMinimumWidth(1, 190);
    fields->setColumnStretch(4, 1);
    auto *notesRow = new QHBoxLayout;
    notesRow->addWidget(buddyLabel(tr("&Notes"), memMain, pnlMain));
    notesRow->addStretch();
    notesRow->addWidget(lblComplete);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(fields, 1);
    bottom->addWidget(notesSpellButton, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblTitle);
    layout->addLayout(notesRow);
    layout->addWidget(memMain, 1);
    layout->addLayout(bottom);

    connect(btCategory, &QPushButton::clicked, this, &TaskEditor::btCategoryClick);
    connect(btTime, &QPushButton::clicked, this, &TaskEditor::btTimeClick);
    connect(notesSpellButton, &QPushButton::clicked, this, &TaskEditor::spellCheckNotes);
}

void TaskEditor::createCompletionPanel() {
    pnlComplete = new QWidget(this);
    completionTitle = titleLabel(tr("Task Completion Notes"), pnlComplete);
    memComplete = wrappingMemo(255, pnlComplete);
    dtComplete = new DateBox(pnlComplete);
    // Losing focus also refreshes the date label, alongside the dateChanged connection.
    dtComplete->installEventFilter(this);
    lblDate = new QLabel(pnlComplete);
    completionOkButton = new QPushButton(tr("&OK"), pnlComplete);
    completionCancelButton = new QPushButton(tr("Cancel"), pnlComplete);
    btOrigin = new QPushButton(tr("Goto origin date"), pnlComplete);
    btToday = new QPushButton(tr("Goto today"), pnlComplete);
    completionSpellButton = new QPushButton(tr("&Spell check"), pnlComplete);

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(buddyLabel(tr("&Date of Task Completion"), dtComplete, pnlComplete));
    dateRow->addWidget(dtComplete);
    dateRow->addWidget(lblDate, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btOrigin);
    buttons->addWidget(btToday);
    buttons->addWidget(completionSpellButton);
    buttons->addStretch();
    buttons->addWidget(completionOkButton);
    buttons->addWidget(completionCancelButton);
    auto *layout = new QVBoxLayout(pnlComplete);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(completionTitle);
    layout->addWidget(buddyLabel(tr("&Notes"), memComplete, pnlComplete));
    layout->addWidget(memComplete, 1);
    layout->addLayout(dateRow);
    layout->addLayout(buttons);

    connect(completionOkButton, &QPushButton::clicked, this, &TaskEditor::completionOkClick);
    connect(completionCancelButton, &QPushButton::clicked, this, &TaskEditor::cancelCompletion);
    connect(btOrigin, &QPushButton::clicked, this, &TaskEditor::btOriginClick);
    connect(btToday, &QPushButton::clicked, this, &TaskEditor::btTodayClick);
    connect(completionSpellButton, &QPushButton::clicked, this, &TaskEditor::spellCheckCompletionNotes);
    connect(dtComplete, &DateBox::dateChanged, this, &TaskEditor::dtCompleteSetDate);
}

TaskFields TaskEditor::task() const {
    // taskDate, which Reschedule may have moved, is joined with the time from the time box.
    return {formatDateTime(QStringLiteral("t"), QDateTime(taskDate, dtTime->time())),
            cbCategory->currentText(), memoText(*memMain), cbDone->isChecked(), cbAlarm->isChecked()};
}

void TaskEditor::hideTimeControls() {
    for (QWidget *control : std::initializer_list<QWidget *>{lblTime, dtTime, btTime, cbAlarm})
        control->hide();
}

bool TaskEditor::IsMemoblank() const {
    return memoText(*memMain).isEmpty();
}

void TaskEditor::FillCombo(QComboBox &box, const QString &fileName) {
    // An empty file leaves the box with the items it already has.
    if (isEmptyFile(fileName))
        return;
    QStringList choices = readCategoryFile(fileName);
    sortChoices(choices);
    setComboItems(box, choices);
}

void TaskEditor::UpdateComboBox(QComboBox &box, const QString &fileName) {
    QStringList choices = comboItems(box);
    // When addChoice reports no change, the box and the file are left untouched.
    if (!addChoice(choices, box.currentText()))
        return;
    setComboItems(box, choices);
    SaveCombo(box, fileName);
}

void TaskEditor::SaveCombo(QComboBox &box, const QString &fileName) {
    QString error;
    // A failure is shown to the user together with the file name, and is not returned.
    if (!saveCategoryFile(fileName, comboItems(box), &error))
        prompter().error(saveFailure(fileName, error));
}

void TaskEditor::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only non-spontaneous show events, from show() or exec(), run FormShow. A show event from the
    // window system, such as restoring the window, does not reload the choices.
    if (!event->spontaneous())
        FormShow();
}

void TaskEditor::FormShow() {
    FillCombo(*cbCategory, categoryChoicesFile());
    showPanel(false);
    const bool done = cbDone->isChecked();
    lblComplete->setText(done ? tr("Completed Task") : tr("Task is not yet completed"));
    // Example: a done task shows none of Complete, Repeat or Reschedule; an unfinished non-date
    // task shows only Complete; Reschedule also needs the task to exist already.
    btComplete->setVisible(!done);
    btRepeat->setVisible(!done && isDateTask);
    btReschedule->setVisible(!done && isDateTask && isExisting);
    // In complete mode the editor opens on the completion panel. If the notes are blank,
    // btCompleteClick reports it and the task panel stays.
    if (completeMode)
        btCompleteClick();
    // Reset on every showing, so a day picked by Reschedule during an earlier showing does not
    // carry over.
    taskDate = m_context.selectedDay;
    if (!completeMode) {
        memMain->moveCursor(QTextCursor::End);
        memMain->setFocus();
    }
}

void TaskEditor::showPanel(bool completion) {
    pnlMain->setVisible(!completion);
    pnlComplete->setVisible(completion);
    pnlButtons->setVisible(!completion);
    // btOK can only lose its enabled state here, never regain it. cancelCompletion and
    // memMainKeyPress are what enable it again.
    btOK->setEnabled(!completion && btOK->isEnabled());
    completionOkButton->setEnabled(completion);
}

bool TaskEditor::eventFilter(QObject *watched, QEvent *event) {
    if (watched == memMain && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent *>(event)->text().isEmpty())
        memMainKeyPress();
    if (watched == dtComplete && event->type() == QEvent::FocusOut)
        dtCompleteSetDate();
    // Passes the base result on, so the watched widgets still get every event.
    return QDialog::eventFilter(watched, event);
}

void TaskEditor::memMainKeyPress() {
    btComplete->setEnabled(true);
    btRepeat->setEnabled(true);
    btOK->setEnabled(true);
}

void TaskEditor::btOKClick() {
    if (IsMemoblank()) {
        prompter().error(notesBlank());
        memMain->setFocus();
        return;
    }
    UpdateComboBox(*cbCategory, categoryChoicesFile());
    accept();
}

void TaskEditor::btCompleteClick() {
    if (IsMemoblank()) {
        prompter().error(notesBlank());
        return;
    }
    showPanel(true);
    btOK->setEnabled(false);
    memComplete->setFocus();
}

void TaskEditor::completionOkClick() {
    // A completed task keeps no alarm.
    cbAlarm->setChecked(false);
    cbDone->setChecked(true);
    m_completed = true;
    accept();
}

void TaskEditor::cancelCompletion() {
    btOK->setEnabled(true);
    showPanel(false);
}

Completion TaskEditor::completion() const {
    // The first time is the completion date at midnight, and the second is that date at the task's
    // time.
    return {QDateTime(dtComplete->date(), QTime(0, 0)),
            QDateTime(dtComplete->date(), dtTime->time()),
            cbCategory->currentText(),
            originText,
            memoText(*memMain),
            memoText(*memComplete)};
}

// The copies go into the store from the repeat dialog; the editor's own changes are then dropped.
void TaskEditor::btRepeatClick() {
    if (IsMemoblank()) {
        prompter().error(notesBlank());
        return;
    }
    // Without a store to take the copies, Repeat does nothing.
    if (!m_context.store)
        return;
    RepeatDialog dialog(*m_context.store, m_context.SortGridStore, this);
    dialog.init(formatDateTime(QStringLiteral("tt"), QDateTime(taskDate, dtTime->time())),
                cbCategory->currentText(), memoText(*memMain), yesNo(cbAlarm->isChecked()));
    // Repeats start on the day after the selected day.
    dialog.startDate = m_context.selectedDay.addDays(1);
    if (runModal(dialog) == QDialog::Accepted)
        reject();
}

void TaskEditor::btRescheduleClick() {
    RescheduleDialog dialog(m_context.titleStyle, this);
    dialog.dateBox->setDate(m_context.selectedDay);
    if (runModal(dialog) == QDialog::Accepted)
        taskDate = dialog.dateBox->date();
    // Keeps the editor open when the dialog was cancelled or the same day was picked.
    if (taskDate != m_context.selectedDay)
        accept();
}

void TaskEditor::btTimeClick() {
    TimePopup picker(this);
    picker.settime(dtTime->time());
    if (runModal(picker) != QDialog::Accepted)
        return;
    dtTime->setTime(picker.time());
    dtTime->setFocus();
}

void TaskEditor::btOriginClick() {
    dtComplete->setDate(m_context.selectedDay);
}

void TaskEditor::btTodayClick() {
    dtComplete->setDate(now().date());
}

void TaskEditor::dtCompleteSetDate() {
    const QDateTime moment(dtComplete->date(), QTime(0, 0));
    // Example: a weekday name, then " : ", then the date's relative text.
    lblDate->setText(formatDateTime(QStringLiteral("dddd"), moment) + QStringLiteral(" : ") +
                     relativeDate(moment));
}

void TaskEditor::spellCheckNotes() {
    SpellCheckDialog::checkMemo(*memMain, this);
}

void TaskEditor::spellCheckCompletionNotes() {
    SpellCheckDialog::checkMemo(*memComplete, this);
}

void TaskEditor::btCategoryClick() {
    PickListEditor editor(this);
    editor.setWindowTitle(tr("Edit Category Choices"));
    editor.setItems(comboItems(*cbCategory));
    // The pick list starts with the box's items and the current category selected.
    editor.selectText(cbCategory->currentText());
    if (runModal(editor) == QDialog::Accepted) {
        const QString current = editor.currentText();
        setComboItems(*cbCategory, editor.items());
        // If the pick list has no current text, the typed category stays.
        if (!current.isEmpty())
            cbCategory->setEditText(current);
    }
    // The choices are saved even when the pick list was cancelled, rewriting the file from the
    // box's items.
    SaveCombo(*cbCategory, categoryChoicesFile());
}

} // namespace corvane
