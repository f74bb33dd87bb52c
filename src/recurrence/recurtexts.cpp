/*
 * Builds the texts shown by the repeat dialog: its date format, its preview lines and its caption.
 */
#include "recurrence/recurtexts.h"

#include <QCoreApplication>

#include "store/dateformats.h"
#include "store/routines.h"
#include "store/taskrules.h"

namespace corvane {

QString dialogDateFormat(const QString &shortDate) {
    QString format = shortDate;
    const qsizetype yy = format.indexOf(QStringLiteral("yy"));
    // "d/M/yy" has its first "yy" at index 4, and inserting two more y's there gives "d/M/yyyy". A
    // pattern with no "yy" at all is only cut to 25 characters.
    if (!format.contains(QStringLiteral("yyyy")) && yy >= 0)
        format.insert(yy, QStringLiteral("yy"));
    return format.left(25);
}

QString previewLine(const QDate &date, const QString &dateFormat, const QDate &today) {
    // Only the date is shown: a UTC moment spares a time-zone lookup per line.
    const QDateTime moment(date, QTime(0, 0), Qt::UTC);
    return formatWithLocalePattern(dateFormat, moment) + u'\t' +
           formatDateTime(QStringLiteral("ddd"), moment) + u'\t' + relativeDate(date, today);
}

QString recurCaption(const QString &notes) {
    return QCoreApplication::translate("Repeat", "Repeating event for ") +
           quotedNotes(notes, 35, QStringLiteral("..."));
}

} // namespace corvane
