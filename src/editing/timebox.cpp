#include "editing/timebox.h"

#include "editing/editorwidgets.h"
#include "store/dateformats.h"
#include "store/routines.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolTip>

#include <optional>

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

// The time conversion gives the fraction of a day of a time, and the current moment for any other text.
std::optional<QTime> typedTime(const QString &typed) {
    const double value = readTime(typed);
    if (value < 0 || value >= 1)
        return std::nullopt;
    return QTime(0, 0).addSecs(qRound(value * 86400));
}

} // namespace

TimeBox::TimeBox(QWidget *parent) : QTimeEdit(parent) {
    setUpTimeEdit(*this);
}

QString TimeBox::refusalText(const QString &typed) {
    const QString example = formatDateTime(QStringLiteral("t"), QDateTime(QDate(2000, 1, 1), QTime(22, 30)));
    return QStringLiteral("\"%1\" is no time. Type a time such as %2").arg(typed.trimmed(), example);
}

QValidator::State TimeBox::validate(QString &input, int &pos) const {
    // While the text is typed over, any text may stand in the box until it is read.
    return m_typing ? QValidator::Intermediate : QTimeEdit::validate(input, pos);
}

void TimeBox::fixup(QString &input) const {
    if (!m_typing)
        QTimeEdit::fixup(input);
}

bool TimeBox::event(QEvent *event) {
    // A button's Alt shortcut (OK) takes the typed time first, or is kept from acting on the old one.
    if (m_typing && event->type() == QEvent::ShortcutOverride &&
        (static_cast<QKeyEvent *>(event)->modifiers() & Qt::AltModifier) && !finishTyping(true)) {
        event->accept();
        return true;
    }
    return QTimeEdit::event(event);
}

void TimeBox::keyPressEvent(QKeyEvent *event) {
    QLineEdit *edit = lineEdit();
    if (!m_typing && typesText(*event)) {
        if (edit->hasSelectedText() && edit->selectedText() == edit->text())
            m_typing = true;
        else if (!edit->hasSelectedText() && edit->cursorPosition() == 0)
            setSelectedSection(sectionAt(0));
    }
    if (!m_typing) {
        QTimeEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        stopTyping(time());
        return;
    }
    if (endsTyping(event->key())) {
        if (finishTyping(true))
            QTimeEdit::keyPressEvent(event);
        return;
    }
    editTyped(*event);
}

void TimeBox::editTyped(const QKeyEvent &key) {
    // The keys edit the text as in a plain line edit. The time edit is not told: it would put its own
    // text back at once.
    QLineEdit *edit = lineEdit();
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

void TimeBox::focusOutEvent(QFocusEvent *event) {
    // Leaving with the mouse cannot be held back: a refused text gives way to the time it replaced.
    if (m_typing)
        finishTyping(false);
    QTimeEdit::focusOutEvent(event);
}

bool TimeBox::focusNextPrevChild(bool next) {
    if (!m_typing)
        return QTimeEdit::focusNextPrevChild(next);
    // Tab after a typed time leaves the box, as it would from a line edit.
    if (!finishTyping(true))
        return true;
    return QWidget::focusNextPrevChild(next);
}

bool TimeBox::finishTyping(bool keepRefused) {
    const QString typed = lineEdit()->text();
    const std::optional<QTime> read = typedTime(typed);
    if (read || !keepRefused)
        stopTyping(read.value_or(time()));
    if (!read) {
        QToolTip::showText(mapToGlobal(QPoint(0, height())), refusalText(typed), this);
        if (keepRefused)
            lineEdit()->selectAll();
    }
    return read.has_value();
}

void TimeBox::stopTyping(const QTime &time) {
    m_typing = false;
    QToolTip::hideText();
    setTime(time);
    // The same time as before is not rewritten by setTime(): show it again in the box's own format.
    lineEdit()->setText(textFromDateTime(dateTime()));
    lineEdit()->selectAll();
}

} // namespace corvane
