/*
 * Builds the alarm texts for users: the panel captions, the desktop notification body and the
 * message for an unreadable time, along with the minute-of-day parse and the Alarm toggle. Both
 * captions go through one helper, which joins a lead word, the quoted task text cut to 40
 * characters, the time and a click advice. alarmNotificationBody strips that same advice off
 * again, so both depend on clickAdvice giving identical text.
 */
#include "alarms/alarmcheck.h"

#include <QCoreApplication>

#include "store/routines.h"

namespace corvane {

int alarmMinuteOfDay(const QString &timeText) {
    const std::optional<int> second = readSecondOfDay(timeText);
    // Integer division drops the seconds, so 3690 seconds gives minute 61 (01:01).
    return second ? *second / 60 : -1;
}

namespace {

QString clickAdvice() {
    return QCoreApplication::translate("AlarmCheck", " ... click panel to clear");
}

QString caption(const QString &lead, const QString &what, const QString &when) {
    int length = 40;
    // When index 39 holds the first half of a surrogate pair, 41 characters are kept so the pair
    // stays whole.
    if (what.size() > length && what.at(length - 1).isHighSurrogate())
        ++length; // never cut a character in half
    return lead + QStringLiteral(" \"") + what.left(length) +
           QCoreApplication::translate("AlarmCheck", "\" at ") + when + clickAdvice();
}

} // namespace

QString alarmNotificationBody(const QString &caption, bool markup) {
    // Only a caption ending in the advice is chopped, so any other text passes through unchanged.
    const QString body = caption.endsWith(clickAdvice()) ? caption.chopped(clickAdvice().size()) : caption;
    return markup ? body.toHtmlEscaped() : body;
}

QString alarmCaption(const QString &what, const QString &time) {
    return caption(QCoreApplication::translate("AlarmCheck", "Alarm"), what, time);
}

QString missedAlarmCaption(const QString &what, const QString &time, const QString &date) {
    // With an empty date the caption shows only the time.
    return caption(QCoreApplication::translate("AlarmCheck", "Missed alarm"), what,
                   date.isEmpty() ? time : time + QCoreApplication::translate("AlarmCheck", " on ") + date);
}

QString unreadableTimeText(const QString &what, const QString &time) {
    return QCoreApplication::translate("AlarmCheck", "The alarm of \"") + what.left(40) +
           QCoreApplication::translate("AlarmCheck", "\" cannot ring: its time \"") + time +
           QCoreApplication::translate("AlarmCheck", "\" is not a time of day.");
}

QString toggledAlarm(const QString &alarm) {
    // Any text other than exactly "Yes", including "yes" or empty, is passed to yesNo as true.
    return yesNo(alarm != QLatin1String("Yes"));
}

} // namespace corvane
