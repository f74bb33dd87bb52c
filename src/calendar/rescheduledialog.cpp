/*
 * A fixed-size dialog for picking a new date in a DateBox. A line under the box shows the chosen
 * date's weekday and its relative description. describeDate refreshes that line on dateChanged,
 * and also whenever the box loses focus, which the event filter catches. The title label copies
 * its look from the ShadowLabel passed in. OK accepts the dialog and Cancel rejects it.
 */
#include "calendar/rescheduledialog.h"

#include "store/dateformats.h"
#include "store/routines.h"
#include "widgets/editorwidgets.h"
#include "widgets/shadowlabel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace corvane {

RescheduleDialog::RescheduleDialog(const ShadowLabel *titleStyle, QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Reschedule Task"));
    lblTitle = new ShadowLabel(tr("Reschedule Task"), this);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    copyTitleStyle(*lblTitle, titleStyle);
    auto *dateLabel = new QLabel(tr("Date"), this);
    dateBox = new DateBox(this);
    dateLabel->setBuddy(dateBox);
    dayLabel = new QLabel(this);
    btOK = new QPushButton(tr("OK"), this);
    btCancel = new QPushButton(tr("Cancel"), this);
    btOK->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblTitle, 0, 0, 1, 2);
    layout->addWidget(dateLabel, 1, 0);
    layout->addWidget(dateBox, 1, 1);
    layout->addWidget(dayLabel, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // The size is fixed, so the grid's stretch only shares out the 300 pixels of width.
    setFixedSize(300, 160);

    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(dateBox, &DateBox::dateChanged, this, &RescheduleDialog::describeDate);
    dateBox->installEventFilter(this);
    // Called once here so the line is filled before the dialog first shows.
    describeDate();
}

void RescheduleDialog::describeDate() {
    // The date is taken at midnight for the weekday and relative texts.
    const QDateTime moment(dateBox->date(), QTime(0, 0));
    dayLabel->setText(formatDateTime(QStringLiteral("dddd"), moment) + QStringLiteral(" : ") +
                      relativeDate(moment));
}

bool RescheduleDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == dateBox && event->type() == QEvent::FocusOut)
        describeDate();
    // The event always goes on to the base filter, so the date box still handles losing focus
    // itself.
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
