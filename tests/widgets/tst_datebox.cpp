#include "store/clock.h"
#include "store/dateformats.h"
#include "testsupport.h"
#include "widgets/datebox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using namespace corvane;

namespace {

const QDate lastGood(2026, 1, 31);

// A date box on a window, with an edit after it to take the focus, holding 1/31/2026.
struct Window {
    Window() {
        auto *layout = new QVBoxLayout(&window);
        box = new DateBox(&window);
        next = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(next);
        box->setDate(lastGood);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
    }
    QLineEdit *text() const { return box->findChild<QLineEdit *>(); }

    QWidget window;
    DateBox *box;
    QLineEdit *next;
};

} // namespace

class DateBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void typedOverTheWholeText_data();
    void typedOverTheWholeText();
    void arrowKeysStepTheDate();
    void leavingWithARefusedTextKeepsTheDate();
};

// The short date format the program uses in the C locale, after its start-up adjustment: M/d/yyyy.
void DateBoxTest::init() {
    setNow(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    test::pinFormats("C");
    fix2000();
}

void DateBoxTest::typedOverTheWholeText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finish"); // the key that ends the typing
    QTest::addColumn<QDate>("date"); // invalid: refused
    QTest::addColumn<QString>("refusal");
    const int tab = Qt::Key_Tab;
    const int enter = Qt::Key_Return;
    const QString noDate = " is no date. Type a date such as 12/31/2026";
    const QString outOfRange = " is out of range. Type a date from 1/1/2000 to 12/31/2030";
    QTest::newRow("whole date") << "3/31/2027" << tab << QDate(2027, 3, 31) << QString();
    QTest::newRow("whole date, Enter") << "3/31/2027" << enter << QDate(2027, 3, 31) << QString();
    QTest::newRow("two-digit parts") << "12/25/2029" << tab << QDate(2029, 12, 25) << QString();
    QTest::newRow("leading zeros") << "03/05/2027" << tab << QDate(2027, 3, 5) << QString();
    QTest::newRow("two-digit year") << "3/31/27" << tab << QDate(2027, 3, 31) << QString();
    QTest::newRow("no year: this year") << "3/31" << tab << QDate(2026, 3, 31) << QString();
    QTest::newRow("year unfinished") << "3/31/" << tab << QDate() << "\"3/31/\"" + noDate;
    QTest::newRow("month only") << "3" << tab << QDate() << "\"3\"" + noDate;
    QTest::newRow("month and slash") << "3/" << enter << QDate() << "\"3/\"" + noDate;
    QTest::newRow("30 February") << "2/30/2027" << tab << QDate() << "\"2/30/2027\"" + noDate;
    QTest::newRow("month 13") << "13/1/2027" << tab << QDate() << "\"13/1/2027\"" + noDate;
    QTest::newRow("day and month swapped") << "31/3/2027" << tab << QDate() << "\"31/3/2027\"" + noDate;
    QTest::newRow("a word") << "soon" << tab << QDate() << "\"soon\"" + noDate;
    QTest::newRow("before the range") << "12/31/1999" << tab << QDate() << "\"12/31/1999\"" + outOfRange;
    QTest::newRow("after the range") << "1/1/2031" << enter << QDate() << "\"1/1/2031\"" + outOfRange;
    QTest::newRow("two-digit year before the range")
        << "1/1/50" << tab << QDate() << "\"1/1/50\"" + outOfRange;
}

// Ctrl+A, the text, then Tab or Enter: the box holds the typed date, or refuses the text where it is
// seen, keeps it to be typed over and keeps its last good date; never another date.
void DateBoxTest::typedOverTheWholeText() {
    QFETCH(QString, typed);
    QFETCH(int, finish);
    QFETCH(QDate, date);
    Window w;
    w.box->setDateRange(QDate(2000, 1, 1), QDate(2030, 12, 31));
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.box, typed);
    QCOMPARE(w.text()->text(), typed);
    QTest::keyClick(w.box, Qt::Key(finish));
    if (date.isValid()) {
        QCOMPARE(w.box->date(), date);
        QCOMPARE(w.text()->text(), date.toString("M/d/yyyy"));
        QVERIFY(!w.box->isTyping());
        if (finish == Qt::Key_Tab)
            QVERIFY(w.next->hasFocus());
    } else {
        QCOMPARE(w.box->date(), lastGood);
        QVERIFY(w.box->hasFocus());
        QCOMPARE(w.text()->text(), typed);
        QCOMPARE(w.text()->selectedText(), typed);
        QTEST(QToolTip::text(), "refusal");
        QCOMPARE(w.box->refusalText(typed), QToolTip::text());
    }
}

// The month first, as after Tab into the box; Up steps it, the day keeps.
void DateBoxTest::arrowKeysStepTheDate() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QVERIFY(w.box->calendarPopup());
    w.box->setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClick(w.box, Qt::Key_Up);
    QCOMPARE(w.box->date(), QDate(2026, 2, 28));
    w.box->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(w.box, Qt::Key_Down);
    QCOMPARE(w.box->date(), QDate(2026, 2, 27));
}

// The mouse takes the focus whatever the box holds: the refused text gives way to the last good date,
// and the box says why.
void DateBoxTest::leavingWithARefusedTextKeepsTheDate() {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClick(w.box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.box, "3/31/");
    w.next->setFocus(Qt::MouseFocusReason);
    QCOMPARE(w.box->date(), lastGood);
    QCOMPARE(w.text()->text(), QString("1/31/2026"));
    QCOMPARE(QToolTip::text(), w.box->refusalText("3/31/"));
}

QTEST_MAIN(DateBoxTest)
#include "tst_datebox.moc"
