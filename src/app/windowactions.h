#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QObject;

namespace corvane {

// A menu command with its caption, the object name tests and settings find it by, and its shortcut.
QAction *newMenuAction(QObject *owner, const QString &text, const char *name,
                       const QKeySequence &shortcut = QKeySequence());
// A tool button's command: its hint (caption and tool tip) and a themed icon with our own as fallback.
QAction *newToolAction(QObject *owner, const QString &hint, const char *name, const QString &themeName,
                       const QString &ownName);

} // namespace corvane
