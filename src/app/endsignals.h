#pragma once

#include <QObject>

class QSocketNotifier;

namespace corvane {

// Turns SIGTERM, SIGHUP and SIGINT into received(), delivered by the event loop, so the program can save
// what is pending and end cleanly instead of dying where it stood. One object per process.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject *parent = nullptr);
    ~EndSignals() override;

signals:
    void received(int signal);

private:
    void readSignal();

    QSocketNotifier *m_notifier;
};

} // namespace corvane
