/*
 * Previews a text and background colour pair on a fixed sample month. A colour change in either
 * drop-down triggers a repaint. The calendar's drawCell signal then lets the dialog set the
 * painter's brush and pen from the drop-downs' current colours. The caller fills the drop-downs
 * before running the dialog and reads them after OK.
 */
#include "settings/daycolordialog.h"

#include "calendar/monthcalendar.h"
#include "widgets/captionwidth.h"
#include "widgets/colorcombo.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

DayColorDialog::DayColorDialog(QWidget *parent)
    : QDialog(parent), textColorCombo(new ColorCombo(this)), backColorCombo(new ColorCombo(this)),
      sampleCalendar(new MonthCalendar(this)), btOK(new QPushButton(tr("OK"), this)),
      btCancel(new QPushButton(tr("Cancel"), this)) {
    setWindowTitle(tr("Set Color"));

    auto *colors = new QFormLayout;
    colors->addRow(tr("ForeGround"), textColorCombo);
    colors->addRow(tr("BackGround"), backColorCombo);

    // A fixed sample month: nothing on it reacts to the mouse.
    sampleCalendar->setDate(QDate(1998, 11, 1));
    sampleCalendar->setFirstDayOfWeek(Qt::Sunday);
    sampleCalendar->setOneLetterWeekdays(true);
    sampleCalendar->setAttribute(Qt::WA_TransparentForMouseEvents);
    sampleCalendar->setFocusPolicy(Qt::NoFocus);
    sampleCalendar->setMinimumSize(230, 170);

    btOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(colors);
    layout->addWidget(sampleCalendar, 1);
    layout->addLayout(buttons);

    connect(textColorCombo, &ColorCombo::colorChanged, this, &DayColorDialog::repaintSample);
    connect(backColorCombo, &ColorCombo::colorChanged, this, &DayColorDialog::repaintSample);
    connect(sampleCalendar, &MonthCalendar::drawCell, this, &DayColorDialog::drawSampleCell);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void DayColorDialog::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowTitleChange)
        return;
    // Recomputed whenever the caption changes, for example when the caller retitles the dialog
    // after construction, with 300 pixels as the floor.
    setMinimumWidth(std::max(300, captionWidth(*this)));
}

void DayColorDialog::repaintSample() {
    sampleCalendar->update();
}

void DayColorDialog::drawSampleCell(QPainter *painter, const CalendarCell &cell, bool *useDefaultDrawing) {
    // Only days of the shown month take the chosen colours. Every cell, coloured or not, is left
    // to the calendar's default drawing with whatever pen and brush the painter then holds.
    if (cell.inCurrentMonth) {
        painter->setBrush(backColorCombo->color());
        painter->setPen(textColorCombo->color());
    }
    *useDefaultDrawing = true;
}

} // namespace corvane
