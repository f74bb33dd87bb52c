#include "app/quickaddbox.h"

#include "editing/categoryfile.h"
#include "editing/quickaddparser.h"
#include "store/daynumber.h"
#include "store/routines.h"
#include "store/taskstore.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace corvane {

QuickAddBox::QuickAddBox(TaskStore &store, QWidget *parent)
    : QWidget(parent), quickAddAction(new QAction(QStringLiteral("Quick add…"), this)),
      edit(new QLineEdit(this)), preview(new QLabel(this)), m_store(store) {
    setObjectName(QStringLiteral("quickAdd"));
    quickAddAction->setObjectName(QStringLiteral("quickAddAction"));
    quickAddAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    edit->setObjectName(QStringLiteral("quickAddEdit"));
    edit->setAccessibleName(QStringLiteral("Quick add"));
    edit->setPlaceholderText(QStringLiteral("Quick add: Dentist tomorrow 3pm #Health !"));
    edit->setClearButtonEnabled(true);
    edit->setMaxLength(quickAddMaxLength);
    preview->setObjectName(QStringLiteral("quickAddPreview"));
    preview->setAccessibleName(QStringLiteral("What quick add will make"));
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

QuickAdd QuickAddBox::parse() const {
    return parseQuickAdd(edit->text(), readCategoryFile(categoryChoicesFile()));
}

void QuickAddBox::phraseChanged() {
    if (isBlank(edit->text())) {
        preview->hide();
        return;
    }
    const QuickAdd made = parse();
    preview->setText(made.summary());
    preview->setStyleSheet(made.refused() ? QStringLiteral("color: #b00000;") : QString());
    preview->show();
}

void QuickAddBox::makeTask() {
    if (isBlank(edit->text()))
        return;
    const QuickAdd made = parse();
    if (made.refused()) {
        prompter().error(made.refusal);
        return;
    }
    if (made.newCategory) {
        QStringList choices = readCategoryFile(categoryChoicesFile());
        QString error;
        if (addChoice(choices, made.category) && !saveCategoryFile(categoryChoicesFile(), choices, &error))
            prompter().error(QStringLiteral("Could not save %1: %2").arg(categoryChoicesFile(), error));
    }
    const TaskFields task = made.task();
    {
        TaskStep step(m_store, QStringLiteral("Quick add"));
        if (made.day.isValid()) {
            QList<QStringList> rows;
            for (const QDate &date : made.dates())
                rows << storeRow(dayNumber(date), task);
            m_store.insertTasks(rows);
        } else {
            TaskTable &nonday = m_store.nonday();
            writeTask(nonday, TaskList::Nonday, freeRow(nonday, emptyRowTest(TaskList::Nonday)), task);
            nonday.sort();
            m_store.commitNonday();
        }
    }
    edit->clear();
    if (made.day.isValid() && showDay)
        showDay(made.day);
    emit added(made.summary());
}

} // namespace corvane
