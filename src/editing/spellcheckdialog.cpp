/*
 * Runs a spelling check over a plain-text edit, one misspelt word at a time. checkMemo makes a
 * Speller, finds the first misspelt word before anything is shown, and opens the dialog modally
 * only if such a word exists. findNext scans from m_start, selects the word in the memo and fills
 * the suggestion list. Change, Ignore and Add each act on that word and then call nextOrFinish,
 * which either moves to the next word or reports completion and accepts. m_start and m_word carry
 * the current word between these steps, so a successful findNext must come before any button acts.
 */
#include "editing/spellcheckdialog.h"

#include "editing/speller.h"
#include "store/atomicfile.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace corvane {

namespace {
QString checkComplete() {
    return QCoreApplication::translate("corvane::SpellCheckDialog", "The spelling check is complete.");
}
} // namespace

SpellCheckDialog::SpellCheckDialog(QPlainTextEdit &memo, Speller &speller, QWidget *parent)
    : QDialog(parent), m_memo(memo), m_speller(speller) {
    setWindowTitle(tr("Spell Check"));
    lblWord = new QLabel(this);
    lblWord->setTextFormat(Qt::PlainText);
    QFont bold = lblWord->font();
    bold.setBold(true);
    lblWord->setFont(bold);
    edChange = new QLineEdit(this);
    lbSuggestions = new QListWidget(this);
    btChange = new QPushButton(tr("&Change"), this);
    btIgnore = new QPushButton(tr("&Ignore"), this);
    btAdd = new QPushButton(tr("&Add to dictionary"), this);
    btClose = new QPushButton(tr("Close"), this);
    btChange->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Not in dictionary:"), this), 0, 0);
    layout->addWidget(lblWord, 0, 1);
    auto *changeLabel = new QLabel(tr("Change &to:"), this);
    changeLabel->setBuddy(edChange);
    layout->addWidget(changeLabel, 1, 0);
    layout->addWidget(edChange, 1, 1);
    auto *suggestionsLabel = new QLabel(tr("&Suggestions:"), this);
    suggestionsLabel->setBuddy(lbSuggestions);
    layout->addWidget(suggestionsLabel, 2, 0, Qt::AlignTop);
    layout->addWidget(lbSuggestions, 2, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {btChange, btIgnore, btAdd})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btClose);
    layout->addLayout(buttons, 0, 2, 3, 1);
    setFixedSize(420, 250);

    // Picking a suggestion copies its text into the change box, so Change uses whichever text the
    // user last picked or typed.
    connect(lbSuggestions, &QListWidget::currentTextChanged, edChange, &QLineEdit::setText);
    // Double-clicking a suggestion applies it straight away, as Change does.
    connect(lbSuggestions, &QListWidget::itemDoubleClicked, this, &SpellCheckDialog::btChangeClick);
    connect(btChange, &QPushButton::clicked, this, &SpellCheckDialog::btChangeClick);
    connect(btIgnore, &QPushButton::clicked, this, &SpellCheckDialog::btIgnoreClick);
    connect(btAdd, &QPushButton::clicked, this, &SpellCheckDialog::btAddClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
}

void SpellCheckDialog::checkMemo(QPlainTextEdit &memo, QWidget *parent) {
    Speller speller;
    // Without a loaded dictionary the check ends here with an error, and no dialog is built.
    if (!speller.isReady()) {
        prompter().error(tr("No English spelling dictionary is installed."));
        return;
    }
    SpellCheckDialog dialog(memo, speller, parent);
    // If the memo has no misspelt word, the user gets only the completion message and never sees
    // the dialog.
    if (!dialog.findNext()) {
        prompter().information(checkComplete());
        return;
    }
    runModal(dialog);
}

bool SpellCheckDialog::findNext() {
    // Each scan reads the memo's current text, so it sees text that Change has already replaced.
    const auto found = m_speller.nextMisspelt(m_memo.toPlainText(), m_start);
    if (!found)
        return false;
    // m_start holds the start of the word, not its end. After Ignore or a successful Add, the next
    // scan begins on the same word again and moves past it only because the speller now accepts
    // it.
    m_start = found->start;
    m_word = m_memo.toPlainText().mid(found->start, found->length);
    QTextCursor cursor = m_memo.textCursor();
    cursor.setPosition(found->start);
    cursor.setPosition(found->start + found->length, QTextCursor::KeepAnchor);
    m_memo.setTextCursor(cursor);
    lblWord->setText(m_word);
    lbSuggestions->clear();
    lbSuggestions->addItems(m_speller.suggestions(m_word));
    // With suggestions, selecting row 0 fills edChange through the currentTextChanged connection.
    // Without any, the box gets the word itself, so Change leaves the text as it is unless the
    // user edits it.
    if (lbSuggestions->count() > 0)
        lbSuggestions->setCurrentRow(0);
    else
        edChange->setText(m_word);
    return true;
}

void SpellCheckDialog::nextOrFinish() {
    if (findNext())
        return;
    prompter().information(checkComplete());
    accept();
}

void SpellCheckDialog::btChangeClick() {
    const QString replacement = edChange->text();
    QTextCursor cursor = m_memo.textCursor();
    // Replaces exactly the span that was found, from m_start for m_word's length, and not the
    // memo's selection, which the user may have moved.
    cursor.setPosition(m_start);
    cursor.setPosition(m_start + m_word.size(), QTextCursor::KeepAnchor);
    cursor.insertText(replacement);
    // A replacement still misspelt is not offered again at once.
    m_start += replacement.isEmpty() ? 0 : replacement.size();
    // Example: replacing "teh" at position 10 with "the" moves m_start to 13, just past the new
    // word. An empty replacement leaves m_start at 10, where the following text now begins.
    nextOrFinish();
}

void SpellCheckDialog::btIgnoreClick() {
    // The ignore list belongs to the Speller, which lives only as long as one checkMemo call.
    m_speller.ignore(m_word);
    nextOrFinish();
}

void SpellCheckDialog::btAddClick() {
    // Declining the confirmation keeps the dialog on the same word.
    if (!prompter().confirm(tr("Add \"%1\" to the dictionary?").arg(m_word)))
        return;
    QString error;
    if (!m_speller.addToDictionary(m_word, &error))
        prompter().error(saveFailure(Speller::userDictionaryFile(), error));
    nextOrFinish();
}

} // namespace corvane
