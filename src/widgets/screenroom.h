#pragma once

#include <QSize>

class QScreen;

namespace corvane {

// The room a window has on a screen: the screen's free area less the title bar and frame the window
// manager puts around the window, which are not known before it shows.
QSize screenRoom(const QScreen &screen);

} // namespace corvane
