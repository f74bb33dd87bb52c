/*
 * Makes actions owned by `owner`, so they are destroyed with it, each with an object name to find
 * it by.
 */
#include "app/windowactions.h"

#include "widgets/icons.h"

#include <QAction>

namespace corvane {

QAction *newMenuAction(QObject *owner, const QString &text, const char *name, const QKeySequence &shortcut) {
    auto *action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

QAction *newToolAction(QObject *owner, const QString &hint, const char *name, const QString &themeName,
                       const QString &ownName) {
    // The icon comes from themedIcon with the theme name and the program's own icon name.
    auto *action = new QAction(themedIcon(themeName, ownName), hint, owner);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    return action;
}

} // namespace corvane
