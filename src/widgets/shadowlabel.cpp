#include "widgets/shadowlabel.h"

#include "widgets/contrast.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace corvane {

// Painted as plain text; its size is measured as plain text too, so a holiday name or a title holding
// markup is sized as it shows.
ShadowLabel::ShadowLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

void ShadowLabel::setShadowDepth(int depth) {
    m_depth = std::max(0, depth);
    updateGeometry();
    update();
}

void ShadowLabel::setShadowColor(const QColor &color) {
    m_shadowColor = color;
    update();
}

QColor ShadowLabel::textColor() const {
    return palette().color(QPalette::WindowText);
}

void ShadowLabel::setTextColor(const QColor &color) {
    m_wantedColor = QColor();
    applyTextColor(color);
}

void ShadowLabel::applyTextColor(const QColor &color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

void ShadowLabel::setReadableTextColor(const QColor &wanted) {
    m_wantedColor = wanted;
    applyTextColor(readableOn(wanted, palette().color(backgroundRole())));
}

// Setting the text colour changes the palette once more, to what it already is then: no further event.
void ShadowLabel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::PaletteChange && m_wantedColor.isValid())
        applyTextColor(readableOn(m_wantedColor, palette().color(backgroundRole())));
    QLabel::changeEvent(event);
}

// The text's line, the shadow's depth below and right of it, and a pixel of room on each side, so that
// neither the glyphs nor their shadow touch what lies around the label.
QSize ShadowLabel::extra() const {
    return QSize(m_depth + 2 * Room, m_depth + 2 * Room);
}

QSize ShadowLabel::sizeHint() const {
    return QLabel::sizeHint() + extra();
}

QSize ShadowLabel::minimumSizeHint() const {
    return QLabel::minimumSizeHint() + extra();
}

void ShadowLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int m = margin() + Room;
    const QRect area = contentsRect().adjusted(m, m, -m - m_depth, -m - m_depth);
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QString shown = text();
    if (m_depth > 0) {
        painter.setPen(m_shadowColor);
        painter.drawText(area.translated(m_depth, m_depth), flags, shown);
    }
    painter.setPen(textColor());
    painter.drawText(area, flags, shown);
}

} // namespace corvane
