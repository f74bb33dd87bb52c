/*
 * Joins the alarm monitor, panel, desktop notifier, tray and timers. The constructor connects the
 * answers from the panel and the notifier to dismiss and snooze, and leaves the hide commands
 * disabled. start must run before any check, because it creates the AlarmTimer and the tray that
 * checkAlarms, raiseAlarm and the hide commands use. A check asks the monitor for an alarm, raises
 * it, then re-aims the timer. m_showing stays set until putAlarmAway clears it. Dismiss and snooze
 * both put the alarm away and then check again, so waiting alarms come up in turn.
 */
#include "app/alarmcontroller.h"

#include "alarms/alarmcheck.h"
#include "alarms/alarmpanel.h"
#include "alarms/alarmtimer.h"
#include "alarms/desktopnotifier.h"
#include "alarms/timerpool.h"
#include "app/tray.h"
#include "app/windowactions.h"
#include "settings/alarmsound.h"
#include "settings/options.h"
#include "store/programfolder.h"
#include "store/taskstore.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>

namespace corvane {

AlarmController::AlarmController(QMainWindow &window, TaskStore &store, const RowFilter &rowFilter,
                                 const Options &options)
    : QObject(&window), m_window(window), m_store(store), m_rowFilter(rowFilter), m_options(options),
      m_panel(new AlarmPanel(&window)), m_notifier(new DesktopNotifier(this)),
      m_hideAction(newMenuAction(this, tr("Hi&de"), "hideAction", QKeySequence(QStringLiteral("Alt+H")))),
      m_hideCalendarAction(newToolAction(this, tr("Hide calendar"), "hideCalendarAction",
                                         QStringLiteral("go-down"), QStringLiteral("hide"))) {
    connect(m_panel, &AlarmPanel::clicked, this, &AlarmController::dismissAlarm);
    connect(m_panel, &AlarmPanel::snoozeRequested, this, &AlarmController::snoozeAlarm);
    // A snooze from the desktop notification is always 5 minutes, which matches the action label
    // the notifier offers.
    connect(m_notifier, &DesktopNotifier::snoozeRequested, this, [this] { snoozeAlarm(5); });
    connect(m_notifier, &DesktopNotifier::dismissRequested, this, &AlarmController::dismissAlarm);
    // Commands come alive once the tray is there to put the window into.
    for (QAction *action : {m_hideAction, m_hideCalendarAction})
        action->setEnabled(false);
    // File > Hide silences the sound before putting the window away; the calendar tool button only
    // puts it away.
    connect(m_hideAction, &QAction::triggered, this, [this] {
        silence();
        m_tray->hideApplication();
    });
    connect(m_hideCalendarAction, &QAction::triggered, this, [this] { m_tray->hideApplication(); });

    // Snoozes follow their task by its identity, across edits of its text, time or category.
    m_monitor.setIdentities({[](const TaskTable &table, int row) { return table.rowId(row); },
                             [this](const TaskTable &, const QString &id) {
                                 // A snoozed task is followed only while it is in the dated list.
                                 // -1 tells the monitor the identity no longer leads to a row.
                                 const TaskPlace place = m_store.findTask(id);
                                 return place.list == TaskPlace::List::Dated ? place.row : -1;
                             }});
}

void AlarmController::start(TimerPool &timers) {
    // The alarm state belongs to the task files of this data folder.
    m_monitor.setStateFile(besideProgram(QStringLiteral("alarms.json")));
    m_timer = new AlarmTimer(
        [this] {
            // While an alarm shows, or after stopAlarms, an invalid moment makes the timer wait
            // for nothing. The 50-second pool trigger still checks.
            return m_showing ? QDateTime()
                             : m_monitor.nextMoment(m_store.gridStore(), alarmOptions(), m_rowFilter);
        },
        this);
    connect(m_timer, &AlarmTimer::due, this, &AlarmController::checkAlarms);

    m_tray = new TrayController(&m_window);
    connect(m_tray, &TrayController::clicked, m_tray, &TrayController::showApplication);
    connect(m_tray, &TrayController::doubleClicked, m_tray, &TrayController::showApplication);
    connect(m_tray->showCalendarAction(), &QAction::triggered, m_tray, &TrayController::showApplication);
    for (QAction *action : {m_hideAction, m_hideCalendarAction})
        action->setEnabled(true);

    m_timers = &timers;
    // These are handles from the shared pool: a check every 50 seconds as a safety net under the
    // timer, and a colour flip every second for the panel. The flip stays enabled only while an
    // alarm shows.
    m_checkTrigger = timers.add(50000);
    m_flashTrigger = timers.add(1000);
    // allTriggers reports every handle in the pool; triggered picks out ours by comparing handles.
    connect(&timers, &TimerPool::allTriggers, this, &AlarmController::triggered);
}

AlarmOptions AlarmController::alarmOptions() const {
    return AlarmOptions{m_options.playAlarm, m_options.minutesAhead};
}

void AlarmController::triggered(int handle) {
    if (handle == m_checkTrigger)
        checkAlarms();
    else if (handle == m_flashTrigger)
        m_panel->flipColor();
}

// Every check queues what fell due since the one before, also while an alarm shows.
void AlarmController::checkAlarms() {
    // The monitor is told whether an alarm is already on screen; only an alarm it returns is
    // raised.
    if (const std::optional<RaisedAlarm> alarm =
            m_monitor.check(m_store.gridStore(), alarmOptions(), m_rowFilter, m_showing))
        raiseAlarm(*alarm);
    // The timer is re-aimed after every check, since a check can move the next moment. After a
    // raise, m_showing makes the timer wait for nothing.
    m_timer->reaim();
    for (const QString &unreadable : m_monitor.takeUnreadableTimes())
        prompter().error(unreadable);
}

void AlarmController::raiseAlarm(const RaisedAlarm &alarm) {
    m_showing = true;
    // The desktop is notified only when showForAlarm returns true. The notifier's markup answer
    // decides how the caption is put into the body.
    if (m_tray->showForAlarm())
        m_notifier->notify(QApplication::applicationDisplayName(),
                           alarmNotificationBody(alarm.caption, m_notifier->bodyIsMarkup()));
    m_timers->setEnabled(m_flashTrigger, true);
    playAlarmSound(m_options, true);
    m_panel->showAlarm(alarm.caption);
    // Pending events run here, so the panel shown above is handled before the window is raised and
    // activated.
    QCoreApplication::processEvents();
    m_window.raise();
    m_window.activateWindow();
}

void AlarmController::putAlarmAway() {
    m_notifier->close();
    m_timers->setEnabled(m_flashTrigger, false);
    m_panel->hide();
    playAlarmSound(m_options, false);
    // m_showing is cleared last, so the check that dismiss and snooze run next can raise the
    // following alarm.
    m_showing = false;
}

// Waiting alarms come up one after another.
void AlarmController::dismissAlarm() {
    // An alarm is answered only once, even if both the panel and the notification answer it.
    if (!m_showing)
        return;
    putAlarmAway();
    m_monitor.clearShown();
    checkAlarms();
}

void AlarmController::snoozeAlarm(int minutes) {
    if (!m_showing)
        return;
    putAlarmAway();
    QString error;
    // A failed snooze is reported, but the check still runs, so the alarms go on.
    if (!m_monitor.snoozeShown(minutes, &error))
        prompter().error(error);
    checkAlarms();
}

void AlarmController::silence() {
    // Only the sound stops: the panel stays, and so do its flashing and the notification.
    playAlarmSound(m_options, false);
}

} // namespace corvane
