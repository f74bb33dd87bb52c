#include "alarms/alarmmonitor.h"

#include "alarms/alarmcheck.h"
#include "settings/settingsstore.h"
#include "store/atomicfile.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

QDateTime startOfMinute(const QDateTime &moment) {
    return QDateTime::fromSecsSinceEpoch(moment.toSecsSinceEpoch() / 60 * 60);
}

bool isYes(const QString &text) {
    return text == QLatin1String("Yes");
}

QString textIdentityOf(const TaskTable &store, int row) {
    return QString::number(dayOfKey(store.cell(StoreKey, row))) + QLatin1Char('\n') +
           store.cell(StoreTime, row) + QLatin1Char('\n') + store.cell(StoreCategory, row) +
           QLatin1Char('\n') + store.cell(StoreWhat, row);
}

// The rows of one day, in store order.
template <typename Visit> void forEachRowOfDay(const TaskTable &store, int day, Visit visit) {
    const int first = firstRowOfDay(store, day, passAll);
    for (int row = std::max(first, 1); first > 0 && row < store.rowCount(); ++row) {
        if (dayOfKey(store.cell(StoreKey, row)) != day)
            break;
        visit(row);
    }
}

// A task with alarm "Yes", not done, that the filter lets through.
bool hasAlarm(const TaskTable &store, int row, const RowFilter &filter) {
    return isYes(store.cell(StoreAlarm, row)) && !isYes(store.cell(StoreDone, row)) &&
           filter(store.cell(StoreDone, row), store.cell(StoreCategory, row));
}

// The alarm moment of a row, or an invalid one when the row rings no alarm.
QDateTime momentOfRow(const TaskTable &store, int row, const AlarmOptions &options, const RowFilter &filter) {
    if (!hasAlarm(store, row, filter))
        return {};
    return alarmMoment(dayOfKey(store.cell(StoreKey, row)), alarmMinuteOfDay(store.cell(StoreTime, row)),
                       options.minutesAhead);
}

// The days whose tasks can have alarm moments between the two moments.
std::pair<int, int> daysBetween(const QDateTime &from, const QDateTime &to, const AlarmOptions &options) {
    const qint64 ahead = qint64(options.minutesAhead) * 60;
    // A day more on each side for daylight-saving shifts.
    return {dayNumber(from.addSecs(ahead).date()) - 1, dayNumber(to.addSecs(ahead).date()) + 1};
}

const QString earlierSection = QStringLiteral("Alarms");

QJsonObject jsonOf(const PendingAlarm &alarm) {
    return QJsonObject{{"task", alarm.task},
                       {"due", alarm.due.toUTC().toString(Qt::ISODate)},
                       {"ringAt", alarm.ringAt.toUTC().toString(Qt::ISODate)},
                       {"snoozed", alarm.snoozed}};
}

QDateTime momentOfText(const QJsonValue &value) {
    return QDateTime::fromString(value.toString(), Qt::ISODate).toLocalTime();
}

// The first moment the local clock shows this date and time, or an invalid one when it never does. The
// clock's offsets at noon of the days before and after cover a change of the day; a time shown twice (the
// hour repeated when daylight saving ends) is always the first, whatever the system's guess would be.
QDateTime firstLocalMoment(const QDate &date, const QTime &time) {
    const QDateTime asUtc(date, time, Qt::UTC);
    QDateTime first;
    for (const QDate &noon : {date.addDays(-1), date.addDays(1)}) {
        const int offset = QDateTime(noon, QTime(12, 0)).offsetFromUtc();
        const QDateTime moment = asUtc.addSecs(-offset).toLocalTime();
        if (moment.date() == date && moment.time() == time && (!first.isValid() || moment < first))
            first = moment;
    }
    return first;
}

} // namespace

TaskIdentities textIdentities() {
    return TaskIdentities{&textIdentityOf, [](const TaskTable &store, const QString &id) {
                              int found = -1;
                              forEachRowOfDay(store, id.section(QLatin1Char('\n'), 0, 0).toInt(),
                                              [&](int row) {
                                                  if (found < 0 && textIdentityOf(store, row) == id)
                                                      found = row;
                                              });
                              return found;
                          }};
}

QDateTime alarmMoment(int day, int minuteOfDay, int minutesAhead) {
    if (minuteOfDay < 0 || minuteOfDay >= 1440)
        return {};
    const QDateTime midnight(dateOfDay(day), QTime(0, 0), Qt::UTC);
    // A local time that does not exist (the clock jumped over it) rings at the first one after it.
    for (int minute = minuteOfDay; minute < minuteOfDay + 24 * 60; ++minute) {
        const QDateTime local = midnight.addSecs(qint64(minute) * 60);
        const QDateTime moment = firstLocalMoment(local.date(), local.time());
        if (moment.isValid())
            return moment.addSecs(-qint64(minutesAhead) * 60);
    }
    return {};
}

AlarmMonitor::AlarmMonitor(const QString &stateFile) {
    setStateFile(stateFile);
}

void AlarmMonitor::setStateFile(const QString &stateFile) {
    m_stateFile = stateFile;
    m_watermark = QDateTime();
    m_savedWatermark = QDateTime();
    m_pending.clear();
    m_shown.reset();
    if (!m_stateFile.isEmpty())
        load();
}

std::optional<RaisedAlarm> AlarmMonitor::check(const TaskTable &store, const AlarmOptions &options,
                                               const RowFilter &filter, bool showing) {
    const QDateTime moment = now();
    // First run, or a clock set back by more than the catch-up: look from this minute on.
    if (!m_watermark.isValid() || moment.secsTo(m_watermark) > catchUpHours * 3600)
        m_watermark = startOfMinute(moment);
    if (moment >= m_watermark) {
        const qsizetype waiting = m_pending.size();
        if (options.playAlarm)
            queueDue(store, std::max(m_watermark, moment.addSecs(-catchUpHours * 3600)), moment, options,
                     filter);
        m_watermark = moment.addMSecs(1);
        if (m_pending.size() != waiting || !m_savedWatermark.isValid() ||
            m_savedWatermark.secsTo(m_watermark) >= saveAfterSeconds) {
            QString ignored; // a lost write costs at most a repeat after a restart
            (void)save(&ignored);
        }
    }
    if (showing)
        return std::nullopt;
    return nextDue(store, options);
}

std::optional<RaisedAlarm> AlarmMonitor::nextDue(const TaskTable &store, const AlarmOptions &options) {
    if (!options.playAlarm || m_shown)
        return std::nullopt;
    dropEnded(store, options);
    const QDateTime moment = now();
    // The queue is in order of ringing: the first one due is the first whose time has come.
    for (int i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i].ringAt <= moment)
            return raise(store, i);
    }
    return std::nullopt;
}

QDateTime AlarmMonitor::nextMoment(const TaskTable &store, const AlarmOptions &options,
                                   const RowFilter &filter) const {
    if (!options.playAlarm)
        return {};
    // The queue is in order of ringing.
    QDateTime next = m_pending.isEmpty() ? QDateTime() : m_pending.first().ringAt;
    if (!m_watermark.isValid())
        return next;
    const auto [firstDay, lastDay] = daysBetween(m_watermark, m_watermark.addDays(2), options);
    for (int day = firstDay; day <= lastDay; ++day) {
        forEachRowOfDay(store, day, [&](int row) {
            const QDateTime moment = momentOfRow(store, row, options, filter);
            if (moment.isValid() && moment >= m_watermark && (!next.isValid() || moment < next))
                next = moment;
        });
    }
    return next;
}

bool AlarmMonitor::snoozeShown(int minutes, QString *error) {
    if (!m_shown)
        return true;
    PendingAlarm alarm = *m_shown;
    m_shown.reset();
    alarm.ringAt = now().addSecs(qint64(minutes) * 60);
    alarm.snoozed = true;
    const auto later = std::find_if(m_pending.begin(), m_pending.end(),
                                    [&](const PendingAlarm &other) { return other.ringAt > alarm.ringAt; });
    m_pending.insert(later, alarm);
    return save(error);
}

void AlarmMonitor::clearShown() {
    m_shown.reset();
}

// Every alarm moment in [from, to], in time order and, within a minute, in store order.
void AlarmMonitor::queueDue(const TaskTable &store, const QDateTime &from, const QDateTime &to,
                            const AlarmOptions &options, const RowFilter &filter) {
    QList<PendingAlarm> due;
    const auto [firstDay, lastDay] = daysBetween(from, to, options);
    for (int day = firstDay; day <= lastDay; ++day) {
        forEachRowOfDay(store, day, [&](int row) {
            const QDateTime moment = momentOfRow(store, row, options, filter);
            if (moment.isValid() && moment >= from && moment <= to)
                due << PendingAlarm{m_ids.ofRow(store, row), moment, moment, false};
            else if (day == dayNumber(to.date()))
                noteUnreadableTime(store, row, filter);
        });
    }
    std::stable_sort(due.begin(), due.end(), [](const auto &a, const auto &b) { return a.due < b.due; });
    for (const PendingAlarm &alarm : due) {
        const auto later = std::find_if(m_pending.begin(), m_pending.end(), [&](const PendingAlarm &other) {
            return other.ringAt > alarm.ringAt;
        });
        m_pending.insert(later, alarm);
    }
}

// An alarm of today whose time does not read can never ring: it is told once.
void AlarmMonitor::noteUnreadableTime(const TaskTable &store, int row, const RowFilter &filter) {
    const QString time = store.cell(StoreTime, row);
    if (time.isEmpty() || !hasAlarm(store, row, filter) || alarmMinuteOfDay(time) >= 0)
        return;
    const QString task = m_ids.ofRow(store, row);
    if (m_toldUnreadable.contains(task))
        return;
    m_toldUnreadable.insert(task);
    m_unreadableTimes << unreadableTimeText(store.cell(StoreWhat, row), time);
}

QStringList AlarmMonitor::takeUnreadableTimes() {
    return std::exchange(m_unreadableTimes, {});
}

// A waiting alarm ends with its task: done, deleted, alarm switched off. One not snoozed also ends when
// its task was moved to another moment, which rings in its own time.
void AlarmMonitor::dropEnded(const TaskTable &store, const AlarmOptions &options) {
    const auto ended = [&](const PendingAlarm &alarm) {
        const int row = m_ids.rowOf(store, alarm.task);
        if (row < 0 || isYes(store.cell(StoreDone, row)) || !isYes(store.cell(StoreAlarm, row)))
            return true;
        return !alarm.snoozed && momentOfRow(store, row, options, passAll) != alarm.due;
    };
    if (m_pending.removeIf(ended) > 0) {
        QString ignored;
        (void)save(&ignored);
    }
}

std::optional<RaisedAlarm> AlarmMonitor::raise(const TaskTable &store, int index) {
    m_shown = m_pending.takeAt(index);
    QString ignored;
    (void)save(&ignored);
    const int row = m_ids.rowOf(store, m_shown->task);
    const QString what = store.cell(StoreWhat, row);
    const QString time = store.cell(StoreTime, row);
    const QDateTime moment = now();
    RaisedAlarm raised{m_shown->task, m_shown->due, alarmCaption(what, time)};
    if (m_shown->ringAt.secsTo(moment) > lateSeconds) {
        const QDate date = dateOfDay(dayOfKey(store.cell(StoreKey, row)));
        const QString dateText = date == moment.date()
                                     ? QString()
                                     : formatWithLocalePattern(formats().shortDate, QDateTime(date, QTime()));
        raised.caption = missedAlarmCaption(what, time, dateText);
    }
    return raised;
}

void AlarmMonitor::load() {
    QFile file(m_stateFile);
    if (!file.exists()) {
        loadEarlierSettings();
        return;
    }
    // An unreadable file is an empty one: a lost snooze is better than no alarms at all.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject state = QJsonDocument::fromJson(file.read(1 << 20)).object();
    m_watermark = momentOfText(state["watermark"]);
    m_savedWatermark = m_watermark;
    for (const QJsonValue &value : state["pending"].toArray()) {
        const QJsonObject o = value.toObject();
        const PendingAlarm alarm{o["task"].toString(), momentOfText(o["due"]), momentOfText(o["ringAt"]),
                                 o["snoozed"].toBool()};
        if (!alarm.task.isEmpty() && alarm.due.isValid() && alarm.ringAt.isValid())
            m_pending << alarm;
    }
    std::stable_sort(m_pending.begin(), m_pending.end(),
                     [](const auto &a, const auto &b) { return a.ringAt < b.ringAt; });
}

// Earlier versions kept the last check and the waiting alarms in the settings, shared by every data
// folder; they are taken over once.
void AlarmMonitor::loadEarlierSettings() {
    const SettingsStore settings;
    m_watermark = QDateTime::fromString(
        settings.readText(earlierSection, QStringLiteral("LastCheck"), QString()), Qt::ISODate);
    if (m_watermark.isValid())
        m_watermark = m_watermark.addMSecs(1);
    const QString pending = settings.readText(earlierSection, QStringLiteral("Pending"), QString());
    for (const QJsonValue &value : QJsonDocument::fromJson(pending.toUtf8()).array()) {
        const QJsonObject o = value.toObject();
        const int day = o["day"].toInt();
        const QDateTime ringAt = QDateTime::fromString(o["ringAt"].toString(), Qt::ISODate);
        if (day <= 0 || !ringAt.isValid())
            continue;
        const QString task = QString::number(day) + QLatin1Char('\n') + o["time"].toString() +
                             QLatin1Char('\n') + o["category"].toString() + QLatin1Char('\n') +
                             o["what"].toString();
        const QDateTime due = alarmMoment(day, alarmMinuteOfDay(o["time"].toString()), 0);
        // Known by their texts, they ring at their time unless their task is gone.
        m_pending << PendingAlarm{task, due.isValid() ? due : ringAt, ringAt, true};
    }
}

bool AlarmMonitor::save(QString *error) {
    if (m_stateFile.isEmpty())
        return true;
    QJsonArray pending;
    for (const PendingAlarm &alarm : m_pending)
        pending.append(jsonOf(alarm));
    const QJsonObject state{{"watermark", m_watermark.toUTC().toString(Qt::ISODateWithMs)},
                            {"pending", pending}};
    if (!writeFileAtomically(m_stateFile, QJsonDocument(state).toJson(QJsonDocument::Indented), error,
                             {jsonObjectKind(QCoreApplication::translate("AlarmMonitor", "alarm state"))}))
        return false;
    m_savedWatermark = m_watermark;
    return true;
}

} // namespace corvane
