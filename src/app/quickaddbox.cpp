/*
 * Turns a typed phrase into a task. Each keystroke parses the phrase against the category choices
 * file and shows the summary beneath, in a dark red when the phrase is refused. Enter reaches
 * addPhrase, the same path a phrase from another copy of the program takes. addPhrase parses
 * again, adds through the store, selects the made task's day through a hook and emits added.
 * Without setWindowHooks the box still works, but neither shows the window nor selects a day.
 */
#include "app/quickaddbox.h"

#include "editing/quickaddparser.h"
#include "editing/quickaddtask.h"
#include "store/categoryfile.h"
#include "store/routines.h"
#include "widgets/contrast.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane {

QuickAddBox::QuickAddBox(TaskStore &store, QWidget *parent)
    : QWidget(parent), m_action(new QAction(tr("&Quick add…"), this)), m_edit(new QLineEdit(this)),
      m_preview(new QLabel(this)), m_store(store) {
    setObjectName(QStringLiteral("quickAdd"));
    m_action->setObjectName(QStringLiteral("quickAddAction"));
    m_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    m_edit->setObjectName(QStringLiteral("quickAddEdit"));
    m_edit->setAccessibleName(tr("Quick add"));
    m_edit->setPlaceholderText(tr("Quick add: Dentist tomorrow 3pm #Health !"));
    m_edit->setClearButtonEnabled(true);
    m_edit->setMaxLength(quickAddMaxLength);
    m_preview->setObjectName(QStringLiteral("quickAddPreview"));
    m_preview->setAccessibleName(tr("What quick add will make"));
    m_preview->setTextFormat(Qt::PlainText);
    m_preview->setWordWrap(true);
    m_preview->setIndent(4);
    m_preview->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(1);
    column->addWidget(m_edit);
    column->addWidget(m_preview);

    connect(m_action, &QAction::triggered, this, &QuickAddBox::focusBox);
    // "/" too, from anywhere in the window but a text field, which takes the character itself.
    auto *slash = new QShortcut(QKeySequence(QStringLiteral("/")), parent, this, &QuickAddBox::focusBox);
    slash->setContext(Qt::WindowShortcut);
    // WidgetShortcut fires only while the edit has focus; clearing it emits textChanged, which
    // hides the preview.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_edit, m_edit, &QLineEdit::clear);
    escape->setContext(Qt::WidgetShortcut);
    connect(m_edit, &QLineEdit::textChanged, this, &QuickAddBox::phraseChanged);
    connect(m_edit, &QLineEdit::returnPressed, this, &QuickAddBox::makeTask);
}

void QuickAddBox::setWindowHooks(std::function<void()> showWindow,
                                 std::function<void(const QDate &)> showDay) {
    m_showWindow = std::move(showWindow);
    m_showDay = std::move(showDay);
}

void QuickAddBox::focusBox() {
    // Only with a hook given and the window hidden, as when it sits in the tray.
    if (m_showWindow && !window()->isVisible())
        m_showWindow();
    m_edit->setFocus(Qt::ShortcutFocusReason);
    // Selecting all lets a new phrase replace the last one as it is typed.
    m_edit->selectAll();
}

void QuickAddBox::phraseChanged() {
    if (isBlank(m_edit->text())) {
        m_preview->hide();
        return;
    }
    // The category file is read at each change, so choices saved meanwhile take effect at once.
    const QuickAdd made = parseQuickAdd(m_edit->text(), readCategoryFile(categoryChoicesFile()));
    m_preview->setText(made.summary());
    // The red is passed through readableOn against the preview's background, so it stays legible
    // on a dark palette.
    const QColor refused =
        readableOn(QColor(0xb0, 0, 0), m_preview->palette().color(m_preview->backgroundRole()));
    m_preview->setStyleSheet(made.refused() ? QStringLiteral("color: %1;").arg(refused.name()) : QString());
    m_preview->show();
}

void QuickAddBox::makeTask() {
    if (isBlank(m_edit->text()))
        return;
    // A refused phrase stays in the box to be corrected; only a made task clears it.
    const QuickAdd made = addPhrase(m_edit->text());
    if (made.refused())
        prompter().error(made.refusal);
    else
        m_edit->clear();
}

QuickAdd QuickAddBox::addPhrase(const QString &phrase) {
    const QuickAdd made = parseQuickAdd(phrase, readCategoryFile(categoryChoicesFile()));
    if (made.refused())
        return made;
    // A store problem does not make the result refused: the day is still selected and added still
    // emitted.
    if (const QString problem = addQuickTask(m_store, made); !problem.isEmpty())
        // Told once this command has ended, so that a request from another copy is answered meanwhile.
        QTimer::singleShot(0, this, [problem] { prompter().error(problem); });
    if (made.day.isValid() && m_showDay)
        m_showDay(made.day);
    emit added(made.summary());
    return made;
}

} // namespace corvane
