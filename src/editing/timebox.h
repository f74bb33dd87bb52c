#pragma once

#include "widgets/typeoveredit.h"

#include <QTimeEdit>

namespace corvane {

// The task editor's Time box: a time edit in the short time format whose whole text can also be typed
// over; the typed text is read by the time conversion of the shared routines.
class TimeBox : public TypeOverEdit<QTimeEdit> {
    Q_OBJECT
public:
    explicit TimeBox(QWidget *parent = nullptr);

    // "<text>" is no time. Type a time such as 10:30 PM
    QString refusalText(const QString &typed) const override;

protected:
    std::optional<QDateTime> typedValue(const QString &typed) const override;
};

} // namespace corvane
