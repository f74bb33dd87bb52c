#pragma once

#include "alarms/alarmmonitor.h"
#include "store/routines.h"

#include <QObject>

#include <optional>

class QAction;
class QMainWindow;

namespace corvane {

class AlarmPanel;
class AlarmTimer;
class DesktopNotifier;
class TaskStore;
struct Options;
class TimerPool;
class TrayController;

// Where an alarm is decided and shown. The monitor decides from the store's tasks that the filter shows
// and the alarm options; what falls due comes up on the alarm panel over the window, with the sound, and
// as a desktop notification while the window is away, until it is dismissed or snoozed. The tray and the
// commands that put the window into it live here too, since an alarm brings the window back from there.
class AlarmController : public QObject {
    Q_OBJECT
public:
    // The options are the window's, in effect at each check.
    AlarmController(QMainWindow &window, TaskStore &store, const RowFilter &rowFilter,
                    const Options &options);

    // Reads the alarm state of the data folder, puts the icon in the tray and starts the checks: the
    // pool's next two triggers become the check's safety net and the panel's flashing.
    void start(TimerPool &timers);

    // Queues what fell due since the last check and shows the first waiting alarm unless one shows. At
    // start it raises the alarms that fell due while the program was not running.
    void checkAlarms();
    // Brings an alarm up: the panel, the sound, the panel's flashing, the window in front, and the desktop
    // told while the window was away.
    void raiseAlarm(const RaisedAlarm &alarm);
    // Clears the alarm shown; the next waiting one comes up.
    void dismissAlarm();
    void snoozeAlarm(int minutes);
    // The program is closing: no alarm comes up any more.
    void stopAlarms() { m_showing = true; }
    // Stops the alarm sound; the alarm stays on screen.
    void silence();
    // An alarm is on screen, or the alarms were stopped.
    bool isAlarmShowing() const { return m_showing; }

    AlarmPanel *panel() const { return m_panel; }
    DesktopNotifier *notifier() const { return m_notifier; }
    TrayController *tray() const { return m_tray; }
    const AlarmMonitor &monitor() const { return m_monitor; }
    const AlarmTimer *timer() const { return m_timer; }
    int checkTrigger() const { return m_checkTrigger; }
    int flashTrigger() const { return m_flashTrigger; }
    // File > Hide silences the sound too; the tool button only puts the window away.
    QAction *hideAction() const { return m_hideAction; }
    QAction *hideCalendarAction() const { return m_hideCalendarAction; }

private:
    AlarmOptions alarmOptions() const;
    void putAlarmAway();
    void triggered(int handle);

    QMainWindow &m_window;
    TaskStore &m_store;
    const RowFilter &m_rowFilter;
    const Options &m_options;
    AlarmMonitor m_monitor;
    AlarmPanel *m_panel;
    DesktopNotifier *m_notifier;
    QAction *m_hideAction;
    QAction *m_hideCalendarAction;
    AlarmTimer *m_timer = nullptr;
    TrayController *m_tray = nullptr;
    TimerPool *m_timers = nullptr;
    int m_checkTrigger = 0;
    int m_flashTrigger = 0;
    bool m_showing = false;
};

} // namespace corvane
