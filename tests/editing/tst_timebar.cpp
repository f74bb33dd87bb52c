/*
 * Tests the time popup: the current-time default, dragging on the ruler with the colored time
 * panel, typed times moving the pointer and the analog clock, key steps and the now button. The
 * clock is pinned to 10:30:20 and the formats to en_US, so every expected time and text is fixed.
 */
#include "editing/timepopup.h"
#include "store/clock.h"
#include "testsupport.h"
#include "widgets/analogclock.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

using namespace corvane;

class TimePopupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void zeroStartsAtTheCurrentTime();
    void draggingAcrossSevenTurnsThePanelYellow();
    void typedTimeMovesThePointerAndTheClock();
    void keysStepTheTime();
    void nowButtonShowsAndSetsTheTime();
};

namespace {
// The pointer's line stands at ruler position x: dialog x = x + 8.
int pointerX(const TimePopup &picker) {
    return picker.imLine->x() - 8;
}
} // namespace

void TimePopupTest::initTestCase() {
    test::pinFormats("en_US");
    setNow(QDateTime(QDate(2000, 3, 15), QTime(10, 30, 20)));
}

void TimePopupTest::zeroStartsAtTheCurrentTime() {
    TimePopup picker;
    // A 0:00 time means unset and takes the pinned current time, seconds included; any other time
    // is kept.
    picker.settime(QTime(0, 0));
    QCOMPARE(picker.time(), QTime(10, 30, 20));
    picker.settime(QTime(6, 0));
    QCOMPARE(picker.time(), QTime(6, 0));
}

void TimePopupTest::draggingAcrossSevenTurnsThePanelYellow() {
    TimePopup picker;
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // The pixel for 6:54 on the ruler, which snaps to 6:55.
    const int at655 = 8 + (6 * 60 + 54) / 3;
    QTest::mousePress(picker.rulerImage, Qt::LeftButton, {}, QPoint(at655, 20));
    QVERIFY(picker.pnlTime->isVisible());
    // Before 7a the panel reads 06:55a on aqua.
    QCOMPARE(picker.pnlTime->text(), QString("06:55a"));
    QCOMPARE(picker.pnlTime->palette().color(QPalette::Window), QColor(0, 255, 255)); // aqua
    // Dragging to the pixel for 7:03 snaps to 7:05 and turns the panel yellow.
    QTest::mouseMove(picker.rulerImage, QPoint(8 + (7 * 60 + 3) / 3, 20));
    QCOMPARE(picker.time(), QTime(7, 5));
    QCOMPARE(picker.pnlTime->text(), QString("07:05a"));
    QCOMPARE(picker.pnlTime->palette().color(QPalette::Window), QColor(255, 255, 0)); // yellow
    // The ruler's grounds: aqua before 7a, yellow from 7a to 7p.
    const QImage ruler = picker.rulerImage->pixmap().toImage();
    QCOMPARE(ruler.pixelColor(8 + (6 * 60) / 3, 2), QColor(0, 255, 255));
    QCOMPARE(ruler.pixelColor(8 + (12 * 60) / 3, 2), QColor(255, 255, 0));
    QTest::mouseRelease(picker.rulerImage, Qt::LeftButton, {}, QPoint(8 + (7 * 60 + 3) / 3, 20));
    // Releasing hides the panel and hands the time to the clock.
    QVERIFY(!picker.pnlTime->isVisible());
    QCOMPARE(picker.clock->time(), QTime(7, 5));
}

void TimePopupTest::typedTimeMovesThePointerAndTheClock() {
    TimePopup picker;
    picker.show();
    picker.dtTime->setTime(QTime(12, 0));
    // Noon sits at 8 + 720 / 3 = 248.
    QCOMPARE(pointerX(picker), 248);
    QCOMPARE(picker.clock->time(), QTime(12, 0));
    // Beyond the scale's last pixel the pointer stays where it was.
    picker.drawPointer(490, true);
    QCOMPARE(picker.time(), QTime(12, 0));
}

void TimePopupTest::keysStepTheTime() {
    TimePopup picker;
    picker.show();
    picker.dtTime->setTime(QTime(10, 0));
    QTest::keyClick(picker.dtTime, Qt::Key_Down);
    QCOMPARE(picker.time(), QTime(9, 59));
    // Up sent to the OK button still steps the time.
    QTest::keyClick(picker.btOK, Qt::Key_Up);
    QCOMPARE(picker.time(), QTime(10, 0));
    picker.dtTime->setTime(QTime(0, 30));
    QTest::keyClick(picker.dtTime, Qt::Key_PageDown);
    QCOMPARE(picker.time(), QTime(0, 30));
    // Home returns to the pinned time, and the pointer follows to 8 + 630 / 3 = 218.
    QTest::keyClick(picker.dtTime, Qt::Key_Home);
    QCOMPARE(picker.time(), QTime(10, 30, 20));
    QCOMPARE(pointerX(picker), (10 * 60 + 30) / 3 + 8);
}

void TimePopupTest::nowButtonShowsAndSetsTheTime() {
    TimePopup picker;
    picker.dtTime->setTime(QTime(6, 0));
    // The button text shows the pinned time without seconds.
    QCOMPARE(picker.sbNow->text(), QString("It is 10:30 AM"));
    picker.sbNow->click();
    QCOMPARE(picker.time(), QTime(10, 30, 20));
    QCOMPARE(picker.clock->time(), QTime(10, 30, 20));
}

QTEST_MAIN(TimePopupTest)
#include "tst_timebar.moc"
