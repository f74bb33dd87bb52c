#pragma once

#include <QColor>
#include <QPlainTextEdit>

namespace corvane {

// The notes pane under the day list: the selected task's whole text on pale yellow (a dark yellow under a
// dark palette), or on the buttons' colour for a done task, in a text colour that reads on either. The
// colours follow a change of the application's palette (a dark theme chosen while the program runs).
class NotesMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    static inline const QColor paleYellow{248, 252, 201};
    static inline const QColor darkYellow{66, 63, 28};

    explicit NotesMemo(QWidget *parent = nullptr);

    // Whether the notes shown are those of a done task.
    void setDone(bool done);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    bool m_done = false;
};

} // namespace corvane
