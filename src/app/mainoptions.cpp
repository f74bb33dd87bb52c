// The main window's side of the options: the command that shows them and what their changes do here.
#include "app/mainwindow.h"

#include "app/calendarpane.h"
#include "settings/optionsdialog.h"
#include "widgets/modal.h"
#include "widgets/notesmemo.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QPlainTextEdit>

namespace corvane {

// Keeps the dialog for showOptions. Each change is copied into m_options, and shadows are
// previewed while the dialog is still open.
void MainWindow::connectOptions(OptionsDialog *options) {
    m_optionsWindow = options;
    connect(options, &OptionsDialog::changed, this, [this](const Options &value) { m_options = value; });
    connect(options, &OptionsDialog::shadowPreview, this, &MainWindow::applyShadows);
    connect(options, &OptionsDialog::strikeOutChanged, this, &MainWindow::optionsStrikeOutChanged);
    connect(options, &OptionsDialog::calendarsChanged, m_calendarPane, &CalendarPane::repaintCalendars);
    connect(options, &OptionsDialog::calendarFontChanged, m_calendarPane, &CalendarPane::applyCalendarFont);
    connect(options, &OptionsDialog::gridFontChanged, this, &MainWindow::applyGridFont);
    for (QAction *action : {m_optionsAction, m_optionsButton}) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, &MainWindow::showOptions);
    }
}

// Settings are read back after the dialog closes, whether it was accepted or cancelled.
void MainWindow::showOptions() {
    runModal(*m_optionsWindow);
    readSettings();
}

void MainWindow::optionsStrikeOutChanged() {
    m_calendarPane->repaintCalendars();
    m_calendarPane->announceSelectedDay();
}

// Both lists and the memo take the new font. The columns are then refitted, because their fit
// widths are measured in that font.
void MainWindow::applyGridFont(const QFont &font, int rowHeight) {
    for (TaskGrid *list : {m_dayList, m_nondayList}) {
        list->setFont(font);
        list->setRowHeight(rowHeight);
    }
    m_notesMemo->setFont(font);
    fitDayColumns();
    fitNondayColumns();
}

} // namespace corvane
