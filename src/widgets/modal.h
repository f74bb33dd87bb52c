#pragma once

#include <functional>

class QDialog;

namespace corvane {

// Every command shows its modal dialogs through runModal, so tests can fill in and press a dialog instead
// of waiting in exec(). Answers the dialog's result (QDialog::Accepted or QDialog::Rejected).
int runModal(QDialog &dialog);

// Installs the function runModal calls (tests); an empty function returns to QDialog::exec().
using ModalRunner = std::function<int(QDialog &)>;
void setModalRunner(ModalRunner runner);

// Sizes a dialog about to be shown to fit its screen's free area, title bar included, so that its buttons
// stay in sight with large fonts or a high scale factor. A dialog too tall for the screen gets no less than
// its own minimum: one that is to fit any screen lets its contents scroll.
void fitToScreen(QDialog &dialog);

} // namespace corvane
