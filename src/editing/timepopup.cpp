/*
 * Builds a fixed-size dialog for picking a time of day: a painted 24-hour ruler with day and night
 * bands, a red pointer made of two triangles and a line, a floating readout, an analog clock, a
 * time edit and a button showing the current time. The time edit holds the chosen time.
 * dtTimeChange redraws the pointer and the clock from it, and ruler drags go the other way through
 * drawPointer, which writes the edit with its signals blocked. Mouse events on the ruler and on
 * the pointer line, and key presses on the controls, reach the dialog through its event filter. A
 * one-second timer keeps the button's time text current.
 */
#include "editing/timepopup.h"

#include "editing/timeruler.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "widgets/analogclock.h"
#include "widgets/editorwidgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

namespace corvane {

namespace {

const QColor dayGround(255, 255, 0);   // yellow
const QColor nightGround(0, 255, 255); // aqua
constexpr int rulerLeft = 8;           // the ruler's place in the dialog
constexpr int rulerTop = 8;
// Size of each pointer triangle in pixels; the bottom triangle is placed pointerHeight above the
// ruler's lower edge so that it sits on it.
constexpr int pointerWidth = 11;
constexpr int pointerHeight = 6;

// Fills the whole ruler with the night colour, then paints the day band from 7:00 to 19:00. For
// each hour from 0 to 24 it draws a tall tick, a shorter tick 10 px to its right (none after the
// last mark), and a label centred over the tick in a 20 px box.
QPixmap rulerPicture() {
    QPixmap picture(ruler::width, ruler::height);
    QPainter painter(&picture);
    const int morning = ruler::timeToX(7, 0);
    const int evening = ruler::timeToX(19, 0);
    painter.fillRect(0, 0, ruler::width, ruler::height, nightGround);
    painter.fillRect(morning, 0, evening - morning, ruler::height, dayGround);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int hour = 0; hour <= 24; ++hour) {
        const int x = ruler::timeToX(hour, 0);
        painter.drawLine(x, ruler::height - 16, x, ruler::height - 7);
        if (hour < 24)
            painter.drawLine(x + 10, ruler::height - 12, x + 10, ruler::height - 7);
        QString label;
        // hour % 24 is 0 for both hour 0 and hour 24, so both ends read M; other hours use the
        // 12-hour number, so 12 stays 12 and 15 shows 3.
        if (hour % 24 == 0)
            label = QStringLiteral("M");
        else if (hour == 7)
            label = QStringLiteral("7a");
        else if (hour == 19)
            label = QStringLiteral("7p");
        else
            label = QString::number(hour > 12 ? hour - 12 : hour);
        painter.drawText(QRect(x - 10, 7, 20, 14), Qt::AlignCenter, label);
    }
    // The baseline runs along the bottoms of the ticks, from ruler::origin to the 24:00 mark.
    painter.drawLine(ruler::origin, ruler::height - 7, ruler::timeToX(24, 0), ruler::height - 7);
    painter.setPen(Qt::gray);
    // The width and height are minus one so that the outline stays inside the pixmap.
    painter.drawRect(0, 0, ruler::width - 1, ruler::height - 1);
    return picture;
}

// The downward triangle has its base at the top and serves as the upper pointer, the upward one
// serves as the lower pointer; the transparent fill lets the ruler show around them.
QPixmap trianglePicture(bool pointingDown) {
    QPixmap picture(pointerWidth, pointerHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (pointingDown) {
        path.moveTo(0, 0);
        path.lineTo(pointerWidth, 0);
        path.lineTo(pointerWidth / 2.0, pointerHeight);
    } else {
        path.moveTo(0, pointerHeight);
        path.lineTo(pointerWidth, pointerHeight);
        path.lineTo(pointerWidth / 2.0, 0);
    }
    path.closeSubpath();
    painter.fillPath(path, QColor(200, 0, 0));
    return picture;
}

QPixmap sunPicture() {
    QPixmap picture(18, 18);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(230, 140, 0), 1.5));
    // Draws eight rays 45 degrees apart, each reaching from 5.5 to 8.5 px out from the centre (9,
    // 9); save and restore make each rotation start from the untransformed painter.
    for (int ray = 0; ray < 8; ++ray) {
        painter.save();
        painter.translate(9, 9);
        painter.rotate(45 * ray);
        painter.drawLine(QPointF(0, 5.5), QPointF(0, 8.5));
        painter.restore();
    }
    painter.setBrush(QColor(255, 200, 0));
    painter.drawEllipse(QPointF(9, 9), 4.5, 4.5);
    return picture;
}

// The crescent is a disc of radius 7 with a radius-6 disc, offset up and to the right, cut out of
// it.
QPixmap moonPicture() {
    QPixmap picture(18, 18);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(QPointF(9, 9), 7, 7);
    QPainterPath bite;
    bite.addEllipse(QPointF(12.5, 6.5), 6, 6);
    painter.fillPath(disc.subtracted(bite), QColor(70, 70, 140));
    return picture;
}

// The label is sized to its picture because these labels are placed with move and have no layout
// to size them.
QLabel *pictureLabel(const QPixmap &picture, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setPixmap(picture);
    label->resize(picture.size());
    return label;
}

} // namespace

TimePopup::TimePopup(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Time Entry"));
    setFixedSize(512, 133);

    rulerImage = pictureLabel(rulerPicture(), this);
    rulerImage->move(rulerLeft, rulerTop);
    rulerImage->setCursor(Qt::PointingHandCursor);
    rulerImage->setToolTip(tr("Click to select time"));
    // Mouse events on the ruler go to rulerMouse through eventFilter.
    rulerImage->installEventFilter(this);
    imTop = pictureLabel(trianglePicture(true), this);
    imBot = pictureLabel(trianglePicture(false), this);
    imLine = new QLabel(this);
    imLine->setStyleSheet(QStringLiteral("background: rgb(200, 0, 0)"));
    imLine->resize(1, 32);
    imLine->setCursor(Qt::PointingHandCursor);
    // The line lies over the ruler and would otherwise take the presses aimed at the pointer, so
    // it is filtered too.
    imLine->installEventFilter(this);
    // Clicks on the triangles pass through to the ruler beneath them.
    for (QLabel *part : {imTop, imBot})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    sunImage = pictureLabel(sunPicture(), this);
    // Subtracting 9 centres the 18 px sun under the 7:00 mark, just below the ruler; the moon goes
    // under 19:00 the same way.
    sunImage->move(rulerLeft + ruler::timeToX(7, 0) - 9, rulerTop + ruler::height + 2);
    moonImage = pictureLabel(moonPicture(), this);
    moonImage->move(rulerLeft + ruler::timeToX(19, 0) - 9, rulerTop + ruler::height + 2);

    // The readout stays hidden until a drag starts; autoFillBackground lets the Window colour set
    // in drawPointer show.
    pnlTime = new QLabel(QStringLiteral("00:00a"), this);
    pnlTime->setAlignment(Qt::AlignCenter);
    pnlTime->setFrameShape(QFrame::Box);
    pnlTime->setAutoFillBackground(true);
    pnlTime->resize(50, 17);
    pnlTime->hide();

    clock = new AnalogClock(this);
    clock->setGeometry(8, 56, 72, 72);
    clock->setHandColors(QColor(0, 0, 128), QColor(0, 0, 255)); // navy, blue
    dtTime = new QTimeEdit(this);
    setUpTimeEdit(*dtTime);
    dtTime->setGeometry(92, 72, 100, 24);
    sbNow = new QPushButton(this);
    sbNow->setFlat(true);
    sbNow->setToolTip(tr("Current time - click to set clock to current time"));
    sbNow->setGeometry(200, 72, 130, 24);
    btOK = new QPushButton(tr("OK"), this);
    btOK->setDefault(true);
    btOK->setGeometry(344, 100, 76, 26);
    btCancel = new QPushButton(tr("Cancel"), this);
    btCancel->setGeometry(428, 100, 76, 26);
    // The filter lets FormKeyDown take the arrow, page and Home keys before these controls do,
    // including the time edit's own Up and Down stepping.
    for (QWidget *control : std::initializer_list<QWidget *>{dtTime, sbNow, btOK, btCancel})
        control->installEventFilter(this);

    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, &TimePopup::ItIsNow);
    connect(dtTime, &QTimeEdit::timeChanged, this, &TimePopup::dtTimeChange);
    connect(sbNow, &QPushButton::clicked, this, &TimePopup::sbNowClick);
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    dtTime->setTime(now().time());
    // Called directly as well, because timeChanged fires only when setTime changes the value.
    dtTimeChange();
    ItIsNow();
    clockTimer->start();
}

void TimePopup::settime(const QTime &time) {
    // Only a time of exactly 0:00:00.000 is replaced; 0:00:30 is kept as given.
    dtTime->setTime(time == QTime(0, 0) ? now().time() : time);
}

QTime TimePopup::time() const {
    return dtTime->time();
}

void TimePopup::showTime(const QTime &time) {
    clock->setTime(time);
}

void TimePopup::drawPointer(int x, bool setTime) {
    // A position refused by ruler::pointerAccepts leaves the pointer and the time unchanged.
    if (!ruler::pointerAccepts(x))
        return;
    // x is in ruler coordinates. With the 3 px offset and the 5 px half-triangle, the line lands
    // at rulerLeft + x; for example, x = 100 gives left = 103 and the line at 108.
    const int left = x + 3;
    imTop->move(left, rulerTop);
    imBot->move(left, rulerTop + ruler::height - pointerHeight);
    // The line starts one pixel inside the top triangle and is 2 px longer than the gap, so it
    // overlaps both triangles.
    imLine->setGeometry(left + 5, rulerTop + pointerHeight - 1, 1, ruler::height - 2 * pointerHeight + 2);
    pnlTime->move(left + 5 - pnlTime->width() / 2, rulerTop + ruler::height + 2);
    // The labels are siblings of the ruler, so they are raised to stay on top of it; the readout
    // is raised last so it stays above the pointer.
    imTop->raise();
    imBot->raise();
    imLine->raise();
    pnlTime->raise();
    if (!setTime)
        return;
    const QTime time = ruler::xToTime(x);
    {
        // With signals blocked, dtTimeChange does not redraw the pointer from the edit's time, so
        // the pointer stays under the mouse.
        const QSignalBlocker blocker(dtTime);
        dtTime->setTime(time);
    }
    // dtTimeChange was bypassed, so the clock is updated here.
    showTime(time);
    pnlTime->setText(formatDateTime(QStringLiteral("hh:nna/p"), QDateTime(now().date(), time)));
    QPalette palette = pnlTime->palette();
    // The readout takes the day colour or the night colour, by ruler::isDayHour of the picked
    // hour.
    palette.setColor(QPalette::Window, ruler::isDayHour(time.hour()) ? dayGround : nightGround);
    pnlTime->setPalette(palette);
}

void TimePopup::dtTimeChange() {
    const QTime time = dtTime->time();
    // Passing false moves the pointer only; the readout text and colour are left alone.
    drawPointer(ruler::timeToX(time.hour(), time.minute()), false);
    showTime(time);
}

void TimePopup::sbNowClick() {
    dtTime->setTime(now().time());
    // dtTimeChange is called directly in case the time did not change, and ItIsNow refreshes the
    // button at once rather than at the next tick.
    dtTimeChange();
    ItIsNow();
}

void TimePopup::ItIsNow() {
    sbNow->setText(tr("It is ") + formatDateTime(QStringLiteral("t"), now()));
}

void TimePopup::showEvent(QShowEvent *event) {
    // Resets a drag left unfinished when the dialog was last hidden, and resynchronises the
    // pointer and the button text before the dialog appears.
    dragging = false;
    rulerImage->resize(ruler::width, ruler::height);
    dtTimeChange();
    ItIsNow();
    QDialog::showEvent(event);
}

bool TimePopup::eventFilter(QObject *watched, QEvent *event) {
    // rulerMouse returns true for every mouse event type it handles, so these events never reach
    // the labels themselves.
    if ((watched == rulerImage || watched == imLine) && rulerMouse(event))
        return true;
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TimePopup::rulerMouse(QEvent *event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // The global position is mapped to ruler coordinates so that events from imLine, whose own x
    // is always near 0, still give the ruler position.
    const int x = rulerImage->mapFromGlobal(mouse->globalPosition().toPoint()).x();
    if (type == QEvent::MouseButtonDblClick) {
        // A double click closes the dialog with the time already set by the press before it.
        accept();
    } else if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        dragging = true;
        pnlTime->show();
        drawPointer(x, true);
    } else if (type == QEvent::MouseMove && dragging) {
        drawPointer(x, true);
    } else if (type == QEvent::MouseButtonRelease) {
        // A release of any button ends the drag.
        dragging = false;
        pnlTime->hide();
    }
    return true;
}

// Up and Down step by a minute and PageUp and PageDown by an hour through ruler::stepTime, and
// Home takes the current time. Any other key returns false so the control handles it.
bool TimePopup::FormKeyDown(int key) {
    const QTime time = dtTime->time();
    switch (key) {
    case Qt::Key_Up:
        dtTime->setTime(ruler::stepTime(time, ruler::Step::MinuteUp));
        break;
    case Qt::Key_Down:
        dtTime->setTime(ruler::stepTime(time, ruler::Step::MinuteDown));
        break;
    case Qt::Key_PageUp:
        dtTime->setTime(ruler::stepTime(time, ruler::Step::HourUp));
        break;
    case Qt::Key_PageDown:
        dtTime->setTime(ruler::stepTime(time, ruler::Step::HourDown));
        break;
    case Qt::Key_Home:
        dtTime->setTime(now().time());
        break;
    default:
        return false;
    }
    // The time edit's signal would miss an unchanged time, so the pointer is redrawn here.
    dtTimeChange();
    return true;
}

} // namespace corvane
