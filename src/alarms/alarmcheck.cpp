#include "alarms/alarmcheck.h"

#include "store/routines.h"

namespace corvane {

int alarmMinuteOfDay(const QString &timeText) {
    const std::optional<int> second = readSecondOfDay(timeText);
    return second ? *second / 60 : -1;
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

QString unreadableTimeText(const QString &what, const QString &time) {
    return QStringLiteral("The alarm of \"") + what.left(40) + QStringLiteral("\" cannot ring: its time \"") +
           time + QStringLiteral("\" is not a time of day.");
}

QString toggledAlarm(const QString &alarm) {
    return yesNo(alarm != QLatin1String("Yes"));
}

} // namespace corvane
