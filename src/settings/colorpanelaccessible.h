#pragma once

#include <QAccessibleWidget>

namespace corvane {

// A colour panel as assistive technology sees it: a button, pressed to change the colours.
class ColorPanelAccessible : public QAccessibleWidget {
public:
    explicit ColorPanelAccessible(QWidget *panel);

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // The factory Qt asks for the interface of each object; installed once.
    static void install();
};

} // namespace corvane
