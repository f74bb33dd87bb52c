#pragma once

class QWidget;

namespace corvane {

// The width a window needs for the window manager to show its whole caption (bold, as title bars mostly
// are, and followed by the program's name) beside the window's icon and buttons.
int captionWidth(const QWidget &window);

} // namespace corvane
