#pragma once

#include <QAccessibleWidget>

namespace corvane {

// The alarm panel as assistive technology sees it: an alert named by its caption.
class AlarmPanelAccessible : public QAccessibleWidget {
public:
    explicit AlarmPanelAccessible(QWidget *panel);

    QString text(QAccessible::Text t) const override;

    // The factory Qt asks for the interface of each object; installed once.
    static void install();
};

} // namespace corvane
