/*
 * Presents each ColorPanel to assistive technology as a button whose press action emits the same
 * clicked() signal as a mouse click; install() registers the factory that creates it.
 */
#include "settings/colorpanelaccessible.h"

#include "settings/colorpanel.h"
#include "widgets/accessiblefactory.h"

namespace corvane {

ColorPanelAccessible::ColorPanelAccessible(QWidget *panel) : QAccessibleWidget(panel, QAccessible::Button) {}

QStringList ColorPanelAccessible::actionNames() const {
    // The press action comes first, ahead of the widget's own actions.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ColorPanelAccessible::doAction(const QString &actionName) {
    if (actionName == pressAction())
        emit static_cast<ColorPanel *>(widget())->clicked();
    else
        QAccessibleWidget::doAction(actionName);
}

void ColorPanelAccessible::install() {
    installAccessibleFactory<ColorPanel, ColorPanelAccessible>();
}

} // namespace corvane
