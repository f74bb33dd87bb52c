// The main window's side of the options: the command that shows them and what their changes do here.
#include "app/main.h"

#include "settings/optionsdialog.h"
#include "widgets/modal.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QPlainTextEdit>

namespace corvane {

void TfrmMain::connectOptions(OptionsDialog *options) {
    frmOptions = options;
    connect(options, &OptionsDialog::changed, this, [this](const Options &value) { m_options = value; });
    connect(options, &OptionsDialog::shadowPreview, this, &TfrmMain::ApplySettings);
    connect(options, &OptionsDialog::strikeOutChanged, this, &TfrmMain::optionsStrikeOutChanged);
    connect(options, &OptionsDialog::calendarsChanged, this, [this] { ColorAllCalendars(true); });
    connect(options, &OptionsDialog::calendarFontChanged, this, &TfrmMain::applyCalendarFont);
    connect(options, &OptionsDialog::gridFontChanged, this, &TfrmMain::applyGridFont);
    for (QAction *action : {Options2, tbOptions}) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, &TfrmMain::Options2Click);
    }
}

void TfrmMain::Options2Click() {
    runModal(*frmOptions);
    ReadSettings();
}

void TfrmMain::optionsStrikeOutChanged() {
    ColorAllCalendars(true);
    cal1DateChange();
}

void TfrmMain::applyGridFont(const QFont &font, int rowHeight) {
    for (TaskGrid *list : {gridDay, gridNonday}) {
        list->setFont(font);
        list->setRowHeight(rowHeight);
    }
    memWhat->setFont(font);
    ResizeGridDay();
    ResizeGridNonDay();
}

} // namespace corvane
