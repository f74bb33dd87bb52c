/*
 * Tests typing into a TimeBox. Each case builds a window holding the box at 5:00 AM with a line
 * edit after it, then sends keys. An accepted text is reformatted and leaves the box; a refused
 * one keeps the old time, the focus, the text selected and a tooltip saying why. Escape restores
 * the old text, and leaving by mouse restores it too.
 */
#include "editing/timebox.h"
#include "store/dateformats.h"
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace corvane;

namespace {

// A Time box on a window, with an edit after it to take the focus, holding 5:00 AM.
struct Window {
    Window() {
        auto *layout = new QVBoxLayout(&window);
        box = new TimeBox(&window);
        next = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        // The fixed 5:00 start lets refused cases check that the time did not change.
        box->setTime(QTime(5, 0));
        window.show();
        // Making the window active lets key events reach the focused box.
        QApplication::setActiveWindow(&window);
        box->setFocus();
    }
    // The box's text is read from its first child line edit.
    QLineEdit *text() const { return box->findChild<QLineEdit *>(); }

    QWidget window;
    TimeBox *box;
    QLineEdit *next;
};

// Types the text key by key; a letter no key of the test keyboard has comes as typed text.
void type(QWidget *widget, const QString &text) {
    for (const QChar c : text) {
        // ASCII characters are sent as key clicks; others, such as the Korean designator, arrive
        // as text on an unknown key.
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TimeBoxTest : public QObject {
    Q_OBJECT
private slots:
    // Rows switch the locale, so en_US is restored after every case.
    void cleanup() { test::pinFormats("en_US"); }
    void typedOverTheWholeText_data();
    void typedOverTheWholeText();
    void aDigitBeforeTheHoursGoesToTheHours();
    void escapeGivesTheTimeBack();
    void leavingWithARefusedTextKeepsTheTime();
};

void TimeBoxTest::typedOverTheWholeText_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finish"); // the key that ends the typing
    QTest::addColumn<QTime>("time"); // invalid: refused
    const int tab = Qt::Key_Tab;
    const int enter = Qt::Key_Return;
    QTest::newRow("evening") << "en_US"
                             << "10:30 PM" << tab << QTime(22, 30);
    QTest::newRow("afternoon") << "en_US"
                               << "5:00 PM" << tab << QTime(17, 0);
    QTest::newRow("morning, Enter") << "en_US"
                                    << "9:15 AM" << enter << QTime(9, 15);
    QTest::newRow("lower case") << "en_US"
                                << "10:30 pm" << tab << QTime(22, 30);
    QTest::newRow("after midnight") << "en_US"
                                    << "12:05 AM" << tab << QTime(0, 5);
    QTest::newRow("noon") << "en_US"
                          << "12:00 PM" << tab << QTime(12, 0);
    // en_US also accepts a 24-hour time with no designator.
    QTest::newRow("24-hour under 12") << "en_US"
                                      << "22:30" << tab << QTime(22, 30);
    // A bare hour, hour 25, 13 PM and minute 60 are refused.
    QTest::newRow("bare hour") << "en_US"
                               << "7" << tab << QTime();
    QTest::newRow("hour 25") << "en_US"
                             << "25:00" << tab << QTime();
    QTest::newRow("13 PM") << "en_US"
                           << "13:00 PM" << enter << QTime();
    QTest::newRow("minute 60") << "en_US"
                               << "10:60 AM" << tab << QTime();
    QTest::newRow("not a time") << "en_US"
                                << "soon" << tab << QTime();
    QTest::newRow("German") << "de_DE"
                            << "22:30" << tab << QTime(22, 30);
    QTest::newRow("German, one digit hour") << "de_DE"
                                            << "7:05" << enter << QTime(7, 5);
    // German refuses hour 24; Korean accepts the designator before the time.
    QTest::newRow("German, hour 24") << "de_DE"
                                     << "24:00" << tab << QTime();
    QTest::newRow("Japanese") << "ja_JP"
                              << "22:30" << tab << QTime(22, 30);
    QTest::newRow("Korean, designator first") << "ko_KR"
                                              << "오후 10:30" << tab << QTime(22, 30);
}

// Ctrl+A, the text, then Tab or Enter: the box holds the typed time, or refuses the text where it is
// seen and keeps it to be typed over; never another time.
void TimeBoxTest::typedOverTheWholeText() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(int, finish);
    QFETCH(QTime, time);
    test::pinFormats(locale);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Ctrl+A selects all, so the typed text replaces it.
    QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
    type(w.box, typed);
    QCOMPARE(w.text()->text(), typed);
    QTest::keyClick(w.box, Qt::Key(finish));
    if (time.isValid()) {
        QCOMPARE(w.box->time(), time);
        // An accepted time is shown again in the short time format "t", typing has ended, and Tab
        // moves on to the next edit.
        QCOMPARE(w.text()->text(), formatDateTime("t", QDateTime(QDate(2000, 1, 1), time)));
        QVERIFY(!w.box->isTyping());
        if (finish == Qt::Key_Tab)
            QVERIFY(w.next->hasFocus());
    } else {
        // A refused text keeps 5:00, the focus, the text fully selected and the tooltip.
        QCOMPARE(w.box->time(), QTime(5, 0));
        QVERIFY(w.box->hasFocus());
        QCOMPARE(w.text()->text(), typed);
        QCOMPARE(w.text()->selectedText(), typed);
        QCOMPARE(QToolTip::text(), w.box->refusalText(typed));
    }
}

void TimeBoxTest::aDigitBeforeTheHoursGoesToTheHours() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.text()->deselect();
    // With no selection and the cursor at 0, "11" goes in front of "5:00 AM" and becomes the hour.
    w.text()->setCursorPosition(0);
    QTest::keyClicks(w.box, "11");
    QTest::keyClick(w.box, Qt::Key_Tab);
    QCOMPARE(w.box->time(), QTime(11, 0));
}

void TimeBoxTest::escapeGivesTheTimeBack() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.box, "10:3");
    // Escape in the middle of typing ends it and restores the last accepted time and its text.
    QTest::keyClick(w.box, Qt::Key_Escape);
    QVERIFY(!w.box->isTyping());
    QCOMPARE(w.text()->text(), QString("5:00 AM"));
    QCOMPARE(w.box->time(), QTime(5, 0));
}

// The mouse takes the focus whatever the box holds: the refused text gives way to the earlier time,
// and the box says why.
void TimeBoxTest::leavingWithARefusedTextKeepsTheTime() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.box, "10:");
    // Focus taken by the mouse with "10:" half typed.
    w.next->setFocus(Qt::MouseFocusReason);
    QCOMPARE(w.box->time(), QTime(5, 0));
    QCOMPARE(w.text()->text(), QString("5:00 AM"));
    QCOMPARE(QToolTip::text(), w.box->refusalText("10:"));
}

QTEST_MAIN(TimeBoxTest)
#include "tst_timebox.moc"
