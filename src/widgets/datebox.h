#pragma once

#include "widgets/typeoveredit.h"

#include <QDateEdit>

namespace corvane {

// A date edit in the short date format with a pop-up month calendar. Its whole text can also be typed
// over with a date in the short date format (two-digit years from 1950 to 2049, the year left out for
// this year's date); a date that is unfinished, impossible or outside the box's range is refused beside
// the box, which keeps its last good date.
class DateBox : public TypeOverEdit<QDateEdit> {
    Q_OBJECT
public:
    explicit DateBox(QWidget *parent = nullptr);

    // "<text>" is no date. Type a date such as 12/31/2026 -- or, for a date the box does not take,
    // "<text>" is out of range. Type a date from 9/14/1752 to 12/31/9999
    QString refusalText(const QString &typed) const override;

protected:
    std::optional<QDateTime> typedValue(const QString &typed) const override;
    void showEvent(QShowEvent *event) override;

private:
    QString shown(const QDate &date) const;
};

} // namespace corvane
