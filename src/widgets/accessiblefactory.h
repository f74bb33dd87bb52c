#pragma once

#include <QAccessible>

namespace corvane {

// Has Qt make an `Interface` for every object of class `Widget` that assistive technology asks about.
// Installed once per pair, however often called.
template <typename Widget, typename Interface> void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            auto *widget = qobject_cast<Widget *>(object);
            return widget ? new Interface(widget) : nullptr;
        });
        return true;
    }();
    (void)installed;
}

} // namespace corvane
