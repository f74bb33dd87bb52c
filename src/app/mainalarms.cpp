// The main window's side of the alarms and the tray: the alarm panel, the alarm toggle, hiding and showing.
#include "app/main.h"

#include "alarms/alarmcheck.h"
#include "alarms/alarmpanel.h"
#include "alarms/alarmtimer.h"
#include "alarms/desktopnotifier.h"
#include "alarms/timerpool.h"
#include "app/tray.h"
#include "settings/optionsdialog.h"
#include "store/daynumber.h"
#include "store/programfolder.h"
#include "widgets/prompter.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QSpinBox>

namespace corvane {

namespace {

// The options window plays the sound; a main window without one (made alone) stays silent.
void playAlarmSound(OptionsDialog *options, bool on) {
    if (options)
        options->playAlarmSound(on);
}

} // namespace

// Must run before any check or handler below: Timer1Timer, raiseAlarm and putAlarmAway use
// pnlAlarm, alarmNotifier, alarmTimer and tray without testing them for null.
void TfrmMain::createAlarmsAndTray() {
    pnlAlarm = new AlarmPanel(this);
    connect(pnlAlarm, &AlarmPanel::clicked, this, &TfrmMain::pnlAlarmClick);
    connect(pnlAlarm, &AlarmPanel::snoozeRequested, this, &TfrmMain::pnlAlarmSnooze);
    alarmNotifier = new DesktopNotifier(this);
    // The desktop notice carries no length of its own, so its snooze is a fixed 5 minutes through
    // the same handler as the panel's.
    connect(alarmNotifier, &DesktopNotifier::snoozeRequested, this, [this] { pnlAlarmSnooze(5); });
    connect(alarmNotifier, &DesktopNotifier::dismissRequested, this, &TfrmMain::pnlAlarmClick);

    // Snoozes follow their task by its identity, across edits of its text, time or category.
    alarmMonitor.setIdentities({[](const TaskTable &store, int row) { return store.rowId(row); },
                                [this](const TaskTable &, const QString &id) {
                                    // The task is searched for by id across the store. Only a hit
                                    // in the dated list gives a row; any other place gives -1.
                                    const TaskPlace place = taskStore.findTask(id);
                                    return place.list == TaskPlace::List::Dated ? place.row : -1;
                                }});
    // The alarm state belongs to the task files of this data folder.
    alarmMonitor.setStateFile(besideProgram(QStringLiteral("alarms.json")));
    alarmTimer = new AlarmTimer(
        [this] {
            // No next moment is given while an alarm is on screen or when there is no options
            // window. Otherwise the monitor works it out from the grid, the options' switch and
            // minutes, and the row filter.
            return alarmShowing || !frmOptions
                       ? QDateTime()
                       : alarmMonitor.nextMoment(gridStore, alarmOptions(), rowFilter);
        },
        this);
    connect(alarmTimer, &AlarmTimer::due, this, &TfrmMain::Timer1Timer);

    tray = new TrayController(this);
    connect(tray, &TrayController::clicked, this, &TfrmMain::TrayIconClick);
    connect(tray, &TrayController::doubleClicked, this, &TfrmMain::Showcalendar1Click);
    connect(tray->showCalendarAction(), &QAction::triggered, this, &TfrmMain::Showcalendar1Click);
    connect(tray->closeAction(), &QAction::triggered, this, &TfrmMain::Exit2Click);
    connect(tray, &TrayController::putAway, this, &TfrmMain::TrayIconAppMinimize);

    // Each action is enabled and tied to its handler in the loop below.
    const std::pair<QAction *, void (TfrmMain::*)()> commands[] = {
        {ToolButton15, &TfrmMain::ToolButton15Click},
        {ToolButton14, &TfrmMain::ToolButton14Click},
        {Hide1, &TfrmMain::Hide1Click}};
    for (const auto &[action, handler] : commands) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    }
}

// Reads the options window's controls each time it is called. frmOptions must not be null; both
// callers here check it first.
AlarmOptions TfrmMain::alarmOptions() const {
    return AlarmOptions{frmOptions->cbAlarm->isChecked(), frmOptions->edMin->value()};
}

// Every check queues what fell due since the one before, also while an alarm shows.
void TfrmMain::Timer1Timer() {
    // Without an options window there are no alarm settings to read, so no check runs.
    if (!frmOptions)
        return;
    // alarmShowing tells the monitor whether an alarm is already up. An empty result makes
    // raiseAlarm return at once.
    raiseAlarm(alarmMonitor.check(gridStore, alarmOptions(), rowFilter, alarmShowing));
    // The timer is re-aimed after every check, so an alarm just raised, dismissed or snoozed is
    // taken into account.
    alarmTimer->reaim();
    for (const QString &unreadable : alarmMonitor.takeUnreadableTimes())
        prompter().error(unreadable);
}

void TfrmMain::catchUpAlarms() {
    Timer1Timer();
}

void TfrmMain::raiseAlarm(const std::optional<RaisedAlarm> &alarm) {
    if (!alarm)
        return;
    // This is set first. From here the timer lambda gives no moment, and the dismiss and snooze
    // handlers act only while it is true.
    alarmShowing = true;
    if (tray->showForAlarm())
        alarmNotifier->notify(QApplication::applicationDisplayName(),
                              alarmNotificationBody(alarm->caption, alarmNotifier->bodyIsMarkup()));
    // The flash trigger stays on for as long as the alarm shows; putAlarmAway switches it off.
    timerPool->setEnabled(flashTrigger, true);
    playAlarmSound(frmOptions, true);
    pnlAlarm->showAlarm(alarm->caption);
    // Pending events, including those of the panel just shown, are handled before the window is
    // raised and activated.
    QCoreApplication::processEvents();
    raise();
    activateWindow();
}

// Undoes raiseAlarm step by step. alarmShowing is cleared last.
void TfrmMain::putAlarmAway() {
    alarmNotifier->close();
    timerPool->setEnabled(flashTrigger, false);
    pnlAlarm->hide();
    playAlarmSound(frmOptions, false);
    alarmShowing = false;
}

// Waiting alarms come up one after another.
void TfrmMain::pnlAlarmClick() {
    if (!alarmShowing)
        return;
    putAlarmAway();
    // After the shown alarm is cleared, the check that follows brings up the next waiting alarm at
    // once.
    alarmMonitor.clearShown();
    Timer1Timer();
}

void TfrmMain::pnlAlarmSnooze(int minutes) {
    if (!alarmShowing)
        return;
    putAlarmAway();
    QString error;
    // A failed snooze is reported, but the next check still runs.
    if (!alarmMonitor.snoozeShown(minutes, &error))
        prompter().error(error);
    Timer1Timer();
}

void TfrmMain::tmPanelColorTimer() {
    pnlAlarm->flipColor();
}

void TfrmMain::ToolButton15Click() {
    TaskTable &day = gridDay->table();
    const int row = gridDay->row();
    // A row whose column 0 is empty holds no task, so there is nothing to toggle.
    if (day.cell(0, row).isEmpty())
        return;
    day.setCell(4, row, toggledAlarm(day.cell(4, row)));
    TaskStep step(taskStore, QStringLiteral("Toggle alarm"));
    // The step object lives to the end of the method, so this write of the selected day happens
    // inside it.
    writeToStore(dayNumber(selectedDate().date()));
}

void TfrmMain::TrayIconClick() {
    tray->showApplication();
}

void TfrmMain::Showcalendar1Click() {
    tray->showApplication();
}

void TfrmMain::TrayIconAppMinimize() {
    memWhatExit();
    saveTaskFiles();
}

void TfrmMain::ToolButton14Click() {
    Hidecalendar1Click();
}

void TfrmMain::Hidecalendar1Click() {
    tray->hideApplication();
}

// Unlike ToolButton14Click, this silences the alarm sound before hiding.
void TfrmMain::Hide1Click() {
    playAlarmSound(frmOptions, false);
    Hidecalendar1Click();
}

void TfrmMain::Exit2Click() {
    // Set before saving so the timer lambda gives no moment and no alarm comes up while the
    // program closes.
    alarmShowing = true;
    playAlarmSound(frmOptions, false);
    savePending();
    QCoreApplication::exit(0);
}

// Saves in this order: the memo, then the task files, then the window layout.
void TfrmMain::savePending() {
    memWhatExit();
    saveTaskFiles();
    writeLayoutValues();
}

} // namespace corvane
