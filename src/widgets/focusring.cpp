#include "widgets/focusring.h"

#include <QApplication>
#include <QPainter>

namespace corvane {

FocusRing::FocusRing(const QList<QWidget *> &watched, QWidget *parent)
    : QFocusFrame(parent), m_watched(watched) {
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusRing::follow(QWidget *focused) {
    setWidget(m_watched.contains(focused) ? focused : nullptr);
    keepOnTop();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event) {
    const bool handled = QFocusFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
        if (watched == widget())
            keepOnTop();
        break;
    default:
        break;
    }
    return handled;
}

// Styles put the frame beneath its widget and mask it to what sticks out around it; this ring lies on the
// widget's edge, so it stays above, unmasked.
void FocusRing::keepOnTop() {
    if (!widget())
        return;
    clearMask();
    raise();
}

// Drawn on the widget's own outer pixels: a frameless widget may fill its parent, which would clip a ring
// drawn outside it.
void FocusRing::paintEvent(QPaintEvent *) {
    if (!widget())
        return;
    const QRect edge = widget()->geometry().translated(-pos());
    QPainter painter(this);
    painter.setPen(QPen(QApplication::palette(widget()).color(QPalette::Active, QPalette::Highlight), Width));
    painter.drawRect(edge.adjusted(Width / 2, Width / 2, -Width / 2, -Width / 2));
}

} // namespace corvane
