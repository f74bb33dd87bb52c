/*
 * Estimates the width a window's caption needs, measuring the title text in a bold copy of the
 * window's font.
 */
#include "widgets/captionwidth.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>

namespace corvane {

int captionWidth(const QWidget &window) {
    QFont title = window.font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    const QString shown =
        window.windowTitle() + QStringLiteral(" — ") + QGuiApplication::applicationDisplayName();
    // The text is the title, an em dash and the display name; eight line heights leave room for
    // the icon and buttons.
    return metrics.horizontalAdvance(shown) + 8 * metrics.height();
}

} // namespace corvane
