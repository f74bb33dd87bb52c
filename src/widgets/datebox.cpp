/*
 * A date edit whose typed-over text is read by readTypedDate and either taken, keeping the edit's
 * current time, or refused with a message naming the allowed range or a sample date. The display
 * format is set again on show, so the short date format in effect then is used.
 */
#include "widgets/datebox.h"

#include "store/clock.h"
#include "store/dateformats.h"

namespace corvane {

DateBox::DateBox(QWidget *parent) : TypeOverEdit<QDateEdit>(parent) {
    setCalendarPopup(true);
    setDisplayFormat(formats().shortDate);
}

QString DateBox::refusalText(const QString &typed) const {
    const QDate date = readTypedDate(typed);
    // A date that reads but is refused lies outside the range; otherwise the example given is 31
    // December of the current year.
    if (date.isValid())
        return tr("\"%1\" is out of range. Type a date from %2 to %3")
            .arg(typed.trimmed(), shown(minimumDate()), shown(maximumDate()));
    return tr("\"%1\" is no date. Type a date such as %2")
        .arg(typed.trimmed(), shown(QDate(now().date().year(), 12, 31)));
}

std::optional<QDateTime> DateBox::typedValue(const QString &typed) const {
    const QDate date = readTypedDate(typed);
    if (!date.isValid() || date < minimumDate() || date > maximumDate())
        return std::nullopt;
    return QDateTime(date, time());
}

void DateBox::showEvent(QShowEvent *event) {
    // A box made before the start-up adjustment of the short date format shows the adjusted one.
    if (displayFormat() != formats().shortDate)
        setDisplayFormat(formats().shortDate);
    TypeOverEdit<QDateEdit>::showEvent(event);
}

QString DateBox::shown(const QDate &date) const {
    return formatWithLocalePattern(formats().shortDate, QDateTime(date, QTime(0, 0)));
}

} // namespace corvane
