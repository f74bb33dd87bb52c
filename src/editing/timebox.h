#pragma once

#include <QTimeEdit>

namespace corvane {

// The task editor's Time box: a time edit in the short time format whose whole text can also be typed
// over. Typed over its whole selected text (Ctrl+A), the box takes the keys as a plain line edit does;
// Tab, Enter, a step key or leaving the box then reads the text by the time conversion of the shared
// routines. A text that is no time is refused where it is seen: the box says so beside itself and keeps
// the focus and the text (leaving with the mouse puts the time back instead). A key typed with the
// cursor before the hours goes to the hours, as after Tab.
class TimeBox : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimeBox(QWidget *parent = nullptr);

    // The refusal shown for a typed text: "<text>" is no time. Type a time such as 10:30 PM
    static QString refusalText(const QString &typed);
    bool isTyping() const { return m_typing; }

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void editTyped(const QKeyEvent &key);
    // Reads the typed text into the time and stops typing. A text that is no time is refused beside the
    // box and either kept, selected to be typed over (`keepRefused`), or replaced by the earlier time.
    bool finishTyping(bool keepRefused);
    void stopTyping(const QTime &time);

    bool m_typing = false;
};

} // namespace corvane
