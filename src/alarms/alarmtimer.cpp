#include "alarms/alarmtimer.h"

#include "store/clock.h"

#include <algorithm>
#include <cstdlib>

namespace corvane {

AlarmTimer::AlarmTimer(NextMoment nextMoment, QObject *parent)
    : QObject(parent), m_nextMoment(std::move(nextMoment)) {
    m_shot.setSingleShot(true);
    m_shot.setTimerType(Qt::PreciseTimer);
    connect(&m_shot, &QTimer::timeout, this, [this] {
        m_aim = QDateTime();
        emit due();
    });
    m_watch.setInterval(1000);
    connect(&m_watch, &QTimer::timeout, this, &AlarmTimer::reaim);
    m_watch.start();
}

void AlarmTimer::reaim() {
    const QDateTime next = m_nextMoment();
    if (!next.isValid()) {
        m_aim = QDateTime();
        m_shot.stop();
        return;
    }
    // A long wait is taken in steps of an hour.
    const qint64 wait = std::clamp<qint64>(now().msecsTo(next), 0, 3'600'000);
    // Left alone while on course, so a check due now is not put off by the look every second; the clock
    // set or a sleep makes the timer's wait and the clock's disagree.
    if (next == m_aim && m_shot.isActive() && std::abs(m_shot.remainingTime() - wait) < 500)
        return;
    m_aim = next;
    m_shot.start(int(wait));
}

} // namespace corvane
