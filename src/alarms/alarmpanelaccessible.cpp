/*
 * Gives the alarm panel its accessible form as an AlertMessage. Its name is the panel's text and
 * its description is the snooze hint's text; any other text comes from the widget default.
 */
#include "alarms/alarmpanelaccessible.h"

#include "alarms/alarmpanel.h"
#include "widgets/accessiblefactory.h"

namespace corvane {

AlarmPanelAccessible::AlarmPanelAccessible(QWidget *panel)
    : QAccessibleWidget(panel, QAccessible::AlertMessage) {}

QString AlarmPanelAccessible::text(QAccessible::Text t) const {
    // The cast holds because install() registers this interface only for AlarmPanel widgets.
    const auto *panel = static_cast<const AlarmPanel *>(widget());
    switch (t) {
    case QAccessible::Name:
        return panel->text();
    case QAccessible::Description:
        return panel->snoozeHint()->text();
    default:
        return QAccessibleWidget::text(t);
    }
}

void AlarmPanelAccessible::install() {
    installAccessibleFactory<AlarmPanel, AlarmPanelAccessible>();
}

} // namespace corvane
