#include "widgets/typeoveredit.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QToolTip>

namespace corvane {

namespace {

bool typesText(const QKeyEvent &key) {
    return !key.text().isEmpty() && key.text().at(0).isPrint() &&
           !(key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

bool endsTyping(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

template <class Edit> TypeOverEdit<Edit>::TypeOverEdit(QWidget *parent) : Edit(parent) {}

template <class Edit> QValidator::State TypeOverEdit<Edit>::validate(QString &input, int &pos) const {
    // While the text is typed over, any text may stand in the box until it is read.
    return m_typing ? QValidator::Intermediate : Edit::validate(input, pos);
}

template <class Edit> void TypeOverEdit<Edit>::fixup(QString &input) const {
    if (!m_typing)
        Edit::fixup(input);
}

template <class Edit> bool TypeOverEdit<Edit>::event(QEvent *event) {
    // A button's Alt shortcut (OK) takes the typed value first, or is kept from acting on the old one.
    if (m_typing && event->type() == QEvent::ShortcutOverride &&
        (static_cast<QKeyEvent *>(event)->modifiers() & Qt::AltModifier) && !finishTyping(true)) {
        event->accept();
        return true;
    }
    return Edit::event(event);
}

template <class Edit> void TypeOverEdit<Edit>::keyPressEvent(QKeyEvent *event) {
    QLineEdit *edit = this->lineEdit();
    if (!m_typing && typesText(*event)) {
        if (edit->hasSelectedText() && edit->selectedText() == edit->text())
            m_typing = true;
        else if (!edit->hasSelectedText() && edit->cursorPosition() == 0)
            this->setSelectedSection(this->sectionAt(0));
    }
    if (!m_typing) {
        Edit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        stopTyping(this->dateTime());
        return;
    }
    if (endsTyping(event->key())) {
        if (finishTyping(true))
            Edit::keyPressEvent(event);
        return;
    }
    editTyped(*event);
}

template <class Edit> void TypeOverEdit<Edit>::editTyped(const QKeyEvent &key) {
    // The keys edit the text as in a plain line edit. The edit is not told: it would put its own text
    // back at once.
    QLineEdit *edit = this->lineEdit();
    const QSignalBlocker quiet(edit);
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    if (key.matches(QKeySequence::SelectAll))
        edit->selectAll();
    else if (key.key() == Qt::Key_Backspace)
        edit->backspace();
    else if (key.key() == Qt::Key_Delete)
        edit->del();
    else if (key.key() == Qt::Key_Left)
        edit->cursorBackward(shift);
    else if (key.key() == Qt::Key_Right)
        edit->cursorForward(shift);
    else if (key.key() == Qt::Key_Home)
        edit->home(shift);
    else if (key.key() == Qt::Key_End)
        edit->end(shift);
    else if (typesText(key))
        edit->insert(key.text());
    edit->update();
}

template <class Edit> void TypeOverEdit<Edit>::focusOutEvent(QFocusEvent *event) {
    // Leaving with the mouse cannot be held back: a refused text gives way to the value it replaced.
    if (m_typing)
        finishTyping(false);
    Edit::focusOutEvent(event);
}

template <class Edit> bool TypeOverEdit<Edit>::focusNextPrevChild(bool next) {
    if (!m_typing)
        return Edit::focusNextPrevChild(next);
    // Tab after a typed value leaves the box, as it would from a line edit.
    if (!finishTyping(true))
        return true;
    return QWidget::focusNextPrevChild(next);
}

template <class Edit> bool TypeOverEdit<Edit>::finishTyping(bool keepRefused) {
    const QString typed = this->lineEdit()->text();
    const std::optional<QDateTime> read = typedValue(typed);
    if (read || !keepRefused)
        stopTyping(read.value_or(this->dateTime()));
    if (!read) {
        QToolTip::showText(this->mapToGlobal(QPoint(0, this->height())), refusalText(typed), this);
        if (keepRefused)
            this->lineEdit()->selectAll();
    }
    return read.has_value();
}

template <class Edit> void TypeOverEdit<Edit>::stopTyping(const QDateTime &value) {
    m_typing = false;
    QToolTip::hideText();
    this->setDateTime(value);
    // The same value as before is not rewritten by setDateTime(): show it again in the box's own format.
    this->lineEdit()->setText(this->textFromDateTime(this->dateTime()));
    this->lineEdit()->selectAll();
}

template class TypeOverEdit<QDateEdit>;
template class TypeOverEdit<QTimeEdit>;

} // namespace corvane
