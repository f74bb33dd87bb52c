#pragma once

#include "maintenance/textsearch.h"

#include <QObject>
#include <QString>

class QAction;

namespace corvane {

class FindDialog;
struct WindowContext;

// The File menu's upkeep of the tasks: the text search, archiving, restoring and clearing all data.
class MaintenanceCommands : public QObject {
    Q_OBJECT
public:
    struct Actions {
        QAction *search, *searchButton, *archive, *archiveButton, *restore, *clearAll;
    };

    // The actions are made at once; the context is read when a command runs.
    explicit MaintenanceCommands(const WindowContext &context);

    const Actions &actions() const { return m_actions; }

    void openFindDialog();
    void archive();
    void restore();
    void clearAll();
    // A day was shown in the day list: while the find dialog has a hit on it, the hit's row is selected.
    void selectPendingHit();

private:
    void placeFindDialog();
    void findNext();

    const WindowContext &m_context;
    Actions m_actions;
    FindDialog *m_findDialog = nullptr;
    TextSearch m_search;
    // Store row of the hit the day list is to select, -1 for none.
    int m_pendingHitRow = -1;
    // The hit was found upwards: the day list is scanned for it from the bottom.
    bool m_pendingHitFromBottom = false;
    // The archive and restore dialogs offer the name chosen last.
    QString m_archiveName = QStringLiteral("backup.arb");
};

} // namespace corvane
