/*
 * Runs modal dialogs either through an installed replacement function or by fitting the dialog to
 * its screen and calling exec().
 */
#include "widgets/modal.h"

#include "widgets/screenroom.h"

#include <QDialog>

namespace corvane {

namespace {
ModalRunner installedRunner;
}

int runModal(QDialog &dialog) {
    if (installedRunner)
        return installedRunner(dialog);
    fitToScreen(dialog);
    return dialog.exec();
}

void fitToScreen(QDialog &dialog) {
    const QSize room = screenRoom(*dialog.screen());
    // An already resized dialog's size counts as the wanted one; others use the size hint.
    const QSize wanted = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    if (wanted.width() > room.width() || wanted.height() > room.height())
        dialog.resize(wanted.boundedTo(room).expandedTo(dialog.minimumSizeHint()));
}

void setModalRunner(ModalRunner runner) {
    installedRunner = std::move(runner);
}

} // namespace corvane
