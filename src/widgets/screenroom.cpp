/*
 * Gives a window's room on a screen: the available area less 8 pixels of width and 40 of height.
 */
#include "widgets/screenroom.h"

#include <QScreen>

namespace corvane {

QSize screenRoom(const QScreen &screen) {
    constexpr int titleBar = 32;
    constexpr int frame = 4;
    return screen.availableGeometry().size() - QSize(2 * frame, titleBar + 2 * frame);
}

} // namespace corvane
