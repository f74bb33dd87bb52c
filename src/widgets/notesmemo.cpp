#include "widgets/notesmemo.h"

#include "widgets/contrast.h"

#include <QApplication>
#include <QEvent>

namespace corvane {

NotesMemo::NotesMemo(QWidget *parent) : QPlainTextEdit(parent) {
    applyColors();
}

void NotesMemo::setDone(bool done) {
    m_done = done;
    applyColors();
}

void NotesMemo::applyColors() {
    const QPalette system = QApplication::palette();
    const bool dark = system.color(QPalette::Base).lightness() < 128;
    const QColor back = m_done ? system.color(QPalette::Button) : dark ? darkYellow : paleYellow;
    QPalette colors = palette();
    colors.setColor(QPalette::Base, back);
    colors.setColor(QPalette::Text, readableOn(system.color(QPalette::Text), back));
    setPalette(colors);
}

// Setting the colours changes the palette once more, to what it already is then: no further event.
void NotesMemo::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QPlainTextEdit::changeEvent(event);
}

} // namespace corvane
