#pragma once

#include "store/routines.h"
#include "store/tasktable.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {

// How the alarms tell tasks apart across edits of their text, time or category: each row's identity, and
// the row holding an identity now (-1 when no task has it).
struct TaskIdentities {
    std::function<QString(const TaskTable &store, int row)> ofRow;
    std::function<int(const TaskTable &store, const QString &id)> rowOf;
};

// Identities made of a task's day, time, category and text: what is known of a task without a store that
// gives identities. An edit of any of them makes another task.
TaskIdentities textIdentities();

// An alarm waiting to ring: one that fell due and is not shown yet, or a snoozed one.
struct PendingAlarm {
    QString task;     // the task's identity
    QDateTime due;    // the alarm moment it stands for
    QDateTime ringAt; // when it may ring: its moment, or the end of its snooze
    bool snoozed = false;
    bool operator==(const PendingAlarm &) const = default;
};

// An alarm to raise: its task, the alarm moment, and the panel's caption.
struct RaisedAlarm {
    QString task;
    QDateTime due;
    QString caption;
};

// The options the alarms follow: "&Play alarm file?" and the minutes ahead.
struct AlarmOptions {
    bool playAlarm = true;
    int minutesAhead = 0;
};

// Announces every alarm moment exactly once. An alarm moment is a task with alarm "Yes", not done, that
// the filter lets through, at its day and time less the minutes ahead. The monitor keeps the moment up to
// which it has looked (the watermark); each check queues every alarm moment after it up to now, in time
// order, and moves it on. So a check may come at any time: several tasks of one minute, alarms falling
// due while one shows, a suspend, a closed program (up to catchUpHours back) all end up in the queue and
// come up one after another, as "Missed alarm" when more than a minute late. Setting the clock back
// rings nothing twice; an hour skipped by a daylight-saving change rings at the jump.
//
// The watermark and the queue (with snoozes) are kept in a file beside the tasks, so they survive a
// restart and belong to their data folder.
class AlarmMonitor {
public:
    static constexpr int catchUpHours = 24;
    // A waiting alarm raised later than this after its moment is a missed one.
    static constexpr int lateSeconds = 60;
    // The watermark alone is written when it moved this far; a restart looks again at no more than
    // that, where only a task changed since can ring.
    static constexpr int saveAfterSeconds = 600;

    // Reads the watermark and the queue from `stateFile`; when that file does not exist yet, from where
    // earlier versions kept them (the settings section "Alarms").
    explicit AlarmMonitor(const QString &stateFile = QString());

    // Where the state is kept; read from there at once. An empty name keeps it in memory only.
    void setStateFile(const QString &stateFile);
    void setIdentities(TaskIdentities identities) { m_ids = std::move(identities); }

    // Queues the alarm moments since the last check and drops waiting alarms that ended. Unless an alarm
    // is showing, answers the first due one.
    std::optional<RaisedAlarm> check(const TaskTable &store, const AlarmOptions &options,
                                     const RowFilter &filter, bool showing);
    // The next waiting alarm that is due, after the one shown was cleared or snoozed.
    std::optional<RaisedAlarm> nextDue(const TaskTable &store, const AlarmOptions &options);
    // When the next check has something to do: the first waiting alarm's moment or the first alarm
    // moment after the watermark (looked for up to two days ahead); invalid when there is none.
    QDateTime nextMoment(const TaskTable &store, const AlarmOptions &options, const RowFilter &filter) const;

    // The alarm shown rings again `minutes` from now. False when its state could not be written.
    [[nodiscard]] bool snoozeShown(int minutes, QString *error = nullptr);
    // The alarm shown was cleared.
    void clearShown();

    // The texts telling of today's alarms whose time does not read, each told once.
    QStringList takeUnreadableTimes();

    const QList<PendingAlarm> &pending() const { return m_pending; }
    QDateTime watermark() const { return m_watermark; }

private:
    void queueDue(const TaskTable &store, const QDateTime &from, const QDateTime &to,
                  const AlarmOptions &options, const RowFilter &filter);
    void noteUnreadableTime(const TaskTable &store, int row, const RowFilter &filter);
    void dropEnded(const TaskTable &store, const AlarmOptions &options);
    std::optional<RaisedAlarm> raise(const TaskTable &store, int index);
    void load();
    void loadEarlierSettings();
    [[nodiscard]] bool save(QString *error);

    QString m_stateFile;
    TaskIdentities m_ids = textIdentities();
    QDateTime m_watermark; // every alarm moment before it is announced or queued
    QDateTime m_savedWatermark;
    QList<PendingAlarm> m_pending;
    std::optional<PendingAlarm> m_shown;
    QSet<QString> m_toldUnreadable;
    QStringList m_unreadableTimes;
};

// The moment a task's alarm rings: its day and minute of the day as local time, less the minutes ahead.
// A time skipped by a daylight-saving change rings at the first minute after it; invalid for a minute
// out of range.
QDateTime alarmMoment(int day, int minuteOfDay, int minutesAhead);

} // namespace corvane
