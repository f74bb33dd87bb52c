#pragma once

#include <QDateTime>
#include <QValidator>

#include <optional>

class QEvent;
class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace corvane {

// A date or time edit (`Edit` is QDateEdit or QTimeEdit) whose whole text can also be typed over. Typed over
// its whole selected text (Ctrl+A), the box takes the keys as a plain line edit does; Tab, Enter, a step
// key or leaving the box then reads the text with typedValue(). A text that does not read is refused where
// it is seen: the box says so beside itself (refusalText()) and keeps the focus and the text (leaving with
// the mouse puts the earlier value back instead). A key typed with the cursor before the first part goes
// to that part, as after Tab.
template <class Edit> class TypeOverEdit : public Edit {
public:
    explicit TypeOverEdit(QWidget *parent = nullptr);

    // What the box says beside itself when it refuses `typed`.
    virtual QString refusalText(const QString &typed) const = 0;
    bool isTyping() const { return m_typing; }

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

protected:
    // The value a typed text stands for; nothing when the text is refused.
    virtual std::optional<QDateTime> typedValue(const QString &typed) const = 0;

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void editTyped(const QKeyEvent &key);
    // Reads the typed text into the value and stops typing. A text that does not read is refused beside
    // the box and either kept, selected to be typed over (`keepRefused`), or replaced by the earlier value.
    bool finishTyping(bool keepRefused);
    void stopTyping(const QDateTime &value);

    bool m_typing = false;
};

} // namespace corvane
