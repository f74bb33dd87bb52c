#include "editing/timebox.h"

#include "store/dateformats.h"
#include "store/routines.h"
#include "widgets/editorwidgets.h"

namespace corvane {

TimeBox::TimeBox(QWidget *parent) : TypeOverEdit<QTimeEdit>(parent) {
    setUpTimeEdit(*this);
}

QString TimeBox::refusalText(const QString &typed) const {
    const QString example = formatDateTime(QStringLiteral("t"), QDateTime(QDate(2000, 1, 1), QTime(22, 30)));
    return tr("\"%1\" is no time. Type a time such as %2").arg(typed.trimmed(), example);
}

std::optional<QDateTime> TimeBox::typedValue(const QString &typed) const {
    // The time conversion gives the fraction of a day of a time, and the current moment for any other text.
    const double value = readTime(typed);
    if (value < 0 || value >= 1)
        return std::nullopt;
    return QDateTime(date(), QTime(0, 0).addSecs(qRound(value * 86400)));
}

} // namespace corvane
