#include "app/holidaycommands.h"

#include "app/windowactions.h"
#include "holidays/holidaylistdialog.h"
#include "holidays/holidayrules.h"
#include "settings/options.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"

#include <QAction>

namespace corvane {

HolidayCommands::HolidayCommands(QWidget *window, const Options &options)
    : QObject(window), m_window(window), m_options(options) {
    m_rules.setColumnCount(4);
    m_actions.showList =
        newMenuAction(this, tr("&Holidays"), "holidaysAction", QKeySequence(QStringLiteral("Ctrl+H")));
    m_actions.showListButton = newToolAction(this, tr("Holidays"), "tbHolidays",
                                             QStringLiteral("x-office-calendar"), QStringLiteral("holidays"));
    for (QAction *action : {m_actions.showList, m_actions.showListButton})
        connect(action, &QAction::triggered, this, &HolidayCommands::showList);
}

HolidayCommands::~HolidayCommands() = default;

void HolidayCommands::showList() {
    {
        HolidayListDialog dialog(m_window);
        dialog.setConfirmDelete(m_options.confirmDelete);
        runModal(dialog);
    }
    // However the list closed: the close box leaves the file as last saved, and that is what shows.
    load();
    emit changed();
}

void HolidayCommands::load() {
    // Emptied first, so a rule deleted since the last load does not linger. As for the task files, a file
    // that fails to load is reported and a copy of it kept.
    m_rules.clear();
    m_rules.setRowCount(1);
    loadTableReporting(m_rules, holidayFileName());
    // The lookup forgets its years whatever way the table was replaced.
    m_lookup.invalidate();
}

} // namespace corvane
