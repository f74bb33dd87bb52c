// The main window's side of the holidays: the command that shows the holiday list and the table the
// calendars read.
#include "app/mainwindow.h"

#include "holidays/holidaylistdialog.h"
#include "holidays/holidayrules.h"
#include "widgets/modal.h"
#include "widgets/prompter.h"

#include <QAction>

namespace corvane {

void MainWindow::connectHolidays() {
    for (QAction *action : {Holidays1, tbHolidays}) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, &MainWindow::Holidays1Click);
    }
}

void MainWindow::Holidays1Click() {
    {
        HolidayListDialog dialog(this);
        dialog.setConfirmDelete(m_options.confirmDelete);
        runModal(dialog);
    }
    // However the list closed: the close box leaves the file as last saved, and that is what shows.
    loadHolidayTable();
    ColorAllCalendars(true);
    UpdateLabels(currentCalendar);
}

void MainWindow::loadHolidayTable() {
    // Emptied first, so a rule deleted since the last load does not linger. As for the task files, a file
    // that fails to load is reported and a copy of it kept.
    gridHoliday.clear();
    gridHoliday.setRowCount(1);
    loadTableReporting(gridHoliday, holidayFileName());
    // The lookup forgets its years whatever way the table was replaced.
    m_holidays.invalidate();
}

} // namespace corvane
