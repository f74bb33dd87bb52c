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
    : QWidget(parent), quickAddAction(new QAction(tr("&Quick add…"), this)), edit(new QLineEdit(this)),
      preview(new QLabel(this)), m_store(store) {
    setObjectName(QStringLiteral("quickAdd"));
    quickAddAction->setObjectName(QStringLiteral("quickAddAction"));
    quickAddAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    edit->setObjectName(QStringLiteral("quickAddEdit"));
    edit->setAccessibleName(tr("Quick add"));
    edit->setPlaceholderText(tr("Quick add: Dentist tomorrow 3pm #Health !"));
    edit->setClearButtonEnabled(true);
    edit->setMaxLength(quickAddMaxLength);
    preview->setObjectName(QStringLiteral("quickAddPreview"));
    preview->setAccessibleName(tr("What quick add will make"));
    preview->setTextFormat(Qt::PlainText);
    preview->setWordWrap(true);
    preview->setIndent(4);
    preview->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(1);
    column->addWidget(edit);
    column->addWidget(preview);

    connect(quickAddAction, &QAction::triggered, this, &QuickAddBox::focusBox);
    // "/" too, from anywhere in the window but a text field, which takes the character itself.
    auto *slash = new QShortcut(QKeySequence(QStringLiteral("/")), parent, this, &QuickAddBox::focusBox);
    slash->setContext(Qt::WindowShortcut);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), edit, edit, &QLineEdit::clear);
    escape->setContext(Qt::WidgetShortcut);
    connect(edit, &QLineEdit::textChanged, this, &QuickAddBox::phraseChanged);
    connect(edit, &QLineEdit::returnPressed, this, &QuickAddBox::makeTask);
}

void QuickAddBox::focusBox() {
    if (showWindow && !window()->isVisible())
        showWindow();
    edit->setFocus(Qt::ShortcutFocusReason);
    edit->selectAll();
}

void QuickAddBox::phraseChanged() {
    if (isBlank(edit->text())) {
        preview->hide();
        return;
    }
    const QuickAdd made = parseQuickAdd(edit->text(), readCategoryFile(categoryChoicesFile()));
    preview->setText(made.summary());
    const QColor refused =
        readableOn(QColor(0xb0, 0, 0), preview->palette().color(preview->backgroundRole()));
    preview->setStyleSheet(made.refused() ? QStringLiteral("color: %1;").arg(refused.name()) : QString());
    preview->show();
}

void QuickAddBox::makeTask() {
    if (isBlank(edit->text()))
        return;
    const QuickAdd made = addPhrase(edit->text());
    if (made.refused())
        prompter().error(made.refusal);
    else
        edit->clear();
}

QuickAdd QuickAddBox::addPhrase(const QString &phrase) {
    const QuickAdd made = parseQuickAdd(phrase, readCategoryFile(categoryChoicesFile()));
    if (made.refused())
        return made;
    if (const QString problem = addQuickTask(m_store, made); !problem.isEmpty())
        // Told once this command has ended, so that a request from another copy is answered meanwhile.
        QTimer::singleShot(0, this, [problem] { prompter().error(problem); });
    if (made.day.isValid() && showDay)
        showDay(made.day);
    emit added(made.summary());
    return made;
}

} // namespace corvane
