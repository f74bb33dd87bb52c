/*
 * Draws a caption in a pair of stored colour values and reports activation through clicked().
 * setColors keeps the two values and pushes them into the palette as background and text; mouse
 * release, Space, Return and Enter all emit clicked(); paintEvent adds the focus frame;
 * construction also installs the accessible interface.
 */
#include "settings/colorpanel.h"

#include "settings/colorpanelaccessible.h"
#include "settings/colorvalue.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace corvane {

ColorPanel::ColorPanel(const QString &caption, QWidget *parent) : QLabel(caption, parent) {
    ColorPanelAccessible::install();
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("%1 colors").arg(caption));
    setMinimumSize(64, 28);
    // Applies the default pair, text 0 on back 0xFFFFFF, to the palette so a new panel is painted
    // from the stored values.
    setColors(m_text, m_back);
}

void ColorPanel::setColors(int textColor, int backColor) {
    m_text = textColor;
    m_back = backColor;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, colorFromValue(backColor));
    colors.setColor(QPalette::WindowText, colorFromValue(textColor));
    setPalette(colors);
}

void ColorPanel::mouseReleaseEvent(QMouseEvent *event) {
    // Only a left release still inside the panel counts, so pressing and dragging off cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void ColorPanel::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift or Ctrl with these keys does not count; Enter on the keypad arrives with
        // KeypadModifier and does.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            emit clicked();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

// The focus is a dotted frame in the panel's own text colour, which the user chose to stand out on its
// background.
void ColorPanel::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(colorFromValue(m_text), 1, Qt::DotLine));
    // Inset 3 pixels; the right and bottom take 4 because drawRect with a one-pixel pen covers one
    // pixel past the rectangle's width and height.
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

} // namespace corvane
