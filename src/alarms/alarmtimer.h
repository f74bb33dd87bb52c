#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

namespace corvane {

// Brings the alarm check on time: a single-shot timer aimed at the next alarm moment. The aim is taken
// again every second, so a change of the tasks, the options or the clock, or a machine waking from
// sleep (while it sleeps, timers stand still), moves it within a second.
class AlarmTimer : public QObject {
    Q_OBJECT
public:
    // Answers the moment of the next check, or an invalid one when there is nothing to wait for.
    using NextMoment = std::function<QDateTime()>;

    explicit AlarmTimer(NextMoment nextMoment, QObject *parent = nullptr);

    // Aims at the next moment now (after a check, or a change known to move it).
    void reaim();
    // The moment aimed at; invalid when the timer waits for nothing.
    QDateTime aim() const { return m_aim; }

signals:
    // The moment aimed at has come.
    void due();

private:
    NextMoment m_nextMoment;
    QDateTime m_aim;
    QTimer m_shot;
    QTimer m_watch;
};

} // namespace corvane
