/*
 * Builds the About dialog in code. A shadowed title and white labels sit over a blue gradient that
 * paintEvent paints, with two analog clocks, a home page label and a Close button. The clocks are
 * set when the dialog is built and each time it is shown. A one-minute timer moves them only while
 * the dialog is visible. The link label is plain text: an event filter turns a mouse release on it
 * into lblLinkClick, which asks the prompter to open the address and reports an error when it
 * cannot.
 */
#include "app/aboutdialog.h"

#include "app/updatereminder.h"
#include "store/clock.h"
#include "widgets/analogclock.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane {

namespace {

// Makes a centred, word-wrapped label with white text. A pointSize of 0 keeps the inherited size;
// bold is always set, either on or off.
QLabel *whiteLabel(const QString &text, QWidget *parent, int pointSize = 0, bool bold = false) {
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette colors = label->palette();
    // The text must be white because paintEvent fills the whole dialog with dark blue.
    colors.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(colors);
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent), m_clockTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("How to contact us"));

    lblTitle = new ShadowLabel(QStringLiteral("Corvane"), this);
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(28);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblTitle->setShadowDepth(4);
    lblTitle->setShadowColor(QColor(0, 0, 64));
    lblTitle->setTextColor(QColor(255, 255, 160));

    lblLink = whiteLabel(homePageAddress(), this, 0, true);
    QFont linkFont = lblLink->font();
    linkFont.setUnderline(true);
    lblLink->setFont(linkFont);
    lblLink->setCursor(Qt::PointingHandCursor);
    // The label gets no click signal of its own, so its mouse events go through eventFilter.
    lblLink->installEventFilter(this);

    leftClock = new AnalogClock(this);
    rightClock = new AnalogClock(this);
    for (AnalogClock *clock : {leftClock, rightClock})
        clock->setFixedSize(90, 90);

    btClose = new QPushButton(tr("Close"), this);
    btClose->setDefault(true);
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->addWidget(lblTitle);
    column->addWidget(whiteLabel(tr("Version 2.1"), this, 11));
    column->addWidget(whiteLabel(QStringLiteral("Halvering Corporation"), this, 11, true));
    auto *clocks = new QHBoxLayout;
    clocks->addStretch();
    clocks->addWidget(leftClock);
    clocks->addSpacing(24);
    clocks->addWidget(rightClock);
    clocks->addStretch();
    column->addSpacing(8);
    column->addLayout(clocks);
    column->addSpacing(8);
    column->addWidget(whiteLabel(tr("Do you have the latest version?  Click the link to find out."), this));
    column->addWidget(lblLink);
    column->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btClose);
    buttons->addStretch();
    column->addLayout(buttons);
    // With the width fixed at 360, the wrapped labels grow in height instead of width.
    setFixedWidth(360);

    // At 60000 ms the hands move once a minute. The timer is not started here; showEvent starts
    // it.
    m_clockTimer->setInterval(60000);
    connect(m_clockTimer, &QTimer::timeout, this, &AboutDialog::setClocks);
    // Sets the clocks so they show the right time even before the first showing.
    setClocks();
}

void AboutDialog::setClocks() {
    const QTime time = now().time();
    leftClock->setTime(time);
    rightClock->setTime(time);
}

void AboutDialog::lblLinkClick() {
    if (!prompter().openUrl(QUrl(homePageAddress())))
        prompter().error(tr("Couldn't open web browser for home page"));
}

void AboutDialog::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The gradient runs vertically, from bright blue at the top (0) to near black blue at the
    // bottom (height).
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0, 0, 255));
    gradient.setColorAt(1, QColor(0, 0, 40));
    painter.fillRect(rect(), gradient);
}

void AboutDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The clocks are set again because after a hide they may be minutes behind; the timer only
    // moves them a minute later.
    setClocks();
    m_clockTimer->start();
}

void AboutDialog::hideEvent(QHideEvent *event) {
    // The timer is stopped while the dialog is hidden, so hidden clocks are not updated.
    m_clockTimer->stop();
    QDialog::hideEvent(event);
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lblLink && event->type() == QEvent::MouseButtonRelease) {
        lblLinkClick();
        // Returning true consumes the release, so the label does not handle it as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvane
