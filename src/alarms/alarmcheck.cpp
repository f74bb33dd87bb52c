#include "alarms/alarmcheck.h"

#include "store/routines.h"

#include <cmath>

namespace corvane {

namespace {

// Minutes since midnight of a time-of-day value, or -1 when the value is not a time of day. The time
// reading answers the current moment (a value with a date part) for text that is not a time; such a
// row would otherwise match every check and ring for ever.
int minuteOfDay(double value) {
    if (!(value >= 0.0 && value < 1.0))
        return -1;
    const qint64 ms = std::llround(value * 86'400'000.0);
    return int(ms / 60'000) % 1440;
}

} // namespace

int alarmMinuteOfDay(const QString &timeText) {
    return minuteOfDay(readTime(timeText));
}

namespace {

const QString clickAdvice = QStringLiteral(" ... click panel to clear");

QString caption(const QString &lead, const QString &what, const QString &when) {
    int length = 40;
    if (what.size() > length && what.at(length - 1).isHighSurrogate())
        ++length; // never cut a character in half
    return lead + QStringLiteral(" \"") + what.left(length) + QStringLiteral("\" at ") + when + clickAdvice;
}

} // namespace

QString alarmNotificationBody(const QString &caption, bool markup) {
    const QString body = caption.endsWith(clickAdvice) ? caption.chopped(clickAdvice.size()) : caption;
    return markup ? body.toHtmlEscaped() : body;
}

QString alarmCaption(const QString &what, const QString &time) {
    return caption(QStringLiteral("Alarm"), what, time);
}

QString missedAlarmCaption(const QString &what, const QString &time, const QString &date) {
    return caption(QStringLiteral("Missed alarm"), what,
                   date.isEmpty() ? time : time + QStringLiteral(" on ") + date);
}

QString toggledAlarm(const QString &alarm) {
    return yesNo(alarm != QLatin1String("Yes"));
}

} // namespace corvane
