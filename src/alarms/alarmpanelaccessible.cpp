#include "alarms/alarmpanelaccessible.h"

#include "alarms/alarmpanel.h"

namespace corvane {

AlarmPanelAccessible::AlarmPanelAccessible(QWidget *panel)
    : QAccessibleWidget(panel, QAccessible::AlertMessage) {}

QString AlarmPanelAccessible::text(QAccessible::Text t) const {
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
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            auto *panel = qobject_cast<AlarmPanel *>(object);
            return panel ? new AlarmPanelAccessible(panel) : nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace corvane
