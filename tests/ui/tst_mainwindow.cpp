/*
 * Starts the whole program in a sandbox folder with a test prompter, then checks the main window
 * as the user sees it: the layout of a first run, a key it swallows, fitting a stored size to the
 * screen, focus rings drawn in pixels, what closing writes, and the update reminder shown on
 * close. init pins the clock to 10:30 on a fixed day before each test, and cleanup clears it and
 * pins the formats again. Each test builds its own Program and waits until its window is exposed
 * before reading sizes or widgets. settle drains queued events so that geometry and painting are
 * up to date when they are measured.
 */
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "app/updatereminder.h"
#include "calendar/monthcalendar.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/programfolder.h"
#include "testsupport.h"
#include "widgets/screenroom.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>

using namespace corvane;

namespace {

// Counts the key presses that reach a widget.
class KeySpy : public QObject {
public:
    // The filter returns false, so it only counts key presses and each event still reaches the
    // widget.
    int presses = 0;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

// processEvents runs the pending events and sendPostedEvents then delivers any that those events
// posted, so layout and painting are finished before anything is measured.
void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void init() { setNow(QDateTime(QDate(2000, 3, 15), QTime(10, 30))); }
    // Clears the pinned moment and pins the formats again, so nothing one test changed carries
    // into the next.
    void cleanup() {
        setNow(QDateTime());
        test::pinFormats("en_US");
    }

    void firstRunOpensWithDefaults() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        Program program;
        MainWindow &main = program.main();
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        settle();

        QCOMPARE(main.windowTitle(), QString("Corvane"));
        // The default client size, with splitter panes of 307, 280 and 150 pixels, is what a run
        // without stored settings gets.
        QCOMPARE(main.clientSize(), QSize(630, 450));
        QCOMPARE(main.findChild<QSplitter *>("nondaySplitter")->sizes().value(0), 307);
        QCOMPARE(main.findChild<QSplitter *>("calendarsSplitter")->sizes().value(0), 280);
        QCOMPARE(main.findChild<QSplitter *>("notesSplitter")->sizes().value(0), 150);
        // Two rows are row 0 plus the one empty row a list always keeps; the store holds only its
        // row 0.
        QCOMPARE(main.dayList()->table().rowCount(), 2);
        QVERIFY(main.dayList()->table().rowIsEmpty(1));
        QCOMPARE(main.nondayList()->table().rowCount(), 2);
        QCOMPARE(main.store().gridStore().rowCount(), 1);
        QCOMPARE(main.findChild<QAction *>("filtersAction")->text(), QString("F&ilters"));
        QCOMPARE(main.dayListTitle()->text(), QString("Wed 3/15/2000  Today"));
        QCOMPARE(main.nondayListTitle()->text(), QString("Non-Date Oriented Tasks"));
        QVERIFY(main.findChild<QPlainTextEdit *>("notesMemo")->isHidden());
        QVERIFY(prompts.errors.isEmpty());
    }

    void escapeIsDiscarded() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        Program program;
        program.start();
        MainWindow &main = program.main();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        KeySpy spy;
        main.dayList()->installEventFilter(&spy);
        // The spy sits on the day list itself; Escape never reaches it, while a letter key does,
        // and the window stays open.
        QTest::keyClick(main.dayList(), Qt::Key_Escape);
        QCOMPARE(spy.presses, 0);
        QTest::keyClick(main.dayList(), Qt::Key_A);
        QCOMPARE(spy.presses, 1);
        QVERIFY(main.isVisible());
    }

    // A window stored taller and wider than the screen comes back within it, its status bar included.
    void storedLayoutFitsTheScreen() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        {
            QSettings stored(sandbox.settingsFile(), QSettings::IniFormat);
            stored.setValue("ClientHeight", "5000");
            stored.setValue("ClientWidth", "5000");
        }
        Program program;
        MainWindow &main = program.main();
        program.start();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        settle();
        const QSize room = screenRoom(*main.screen());
        // The message prints the actual height when the window exceeds the room the screen offers.
        QVERIFY2(main.height() <= room.height(), qPrintable(QString::number(main.height())));
        QVERIFY(main.width() <= room.width());
        QVERIFY(main.statusBar()->isVisible());
    }

    // The list or notes pane with the keyboard wears a ring in the highlight colour over its edge; the
    // calendars and the quick add box show their focus their own way.
    void focusShowsARing() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        Program program;
        MainWindow &main = program.main();
        program.start();
        // The window is made active first, because widgets only take keyboard focus in the active
        // window.
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        main.findChild<QPlainTextEdit *>("notesMemo")->show();
        const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
        // Grabs the whole window and checks two adjacent pixels at the widget's left edge, halfway
        // down; both must be the highlight colour for a ring to count.
        const auto ringed = [&main, &highlight](QWidget *widget) {
            settle();
            const QImage shot = main.grab().toImage();
            const QPoint corner = widget->mapTo(&main, QPoint(0, widget->height() / 2));
            return shot.pixelColor(corner) == highlight &&
                   shot.pixelColor(corner + QPoint(1, 0)) == highlight;
        };
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 main.dayList(), main.nondayList(), main.findChild<QPlainTextEdit *>("notesMemo")}) {
            widget->setFocus();
            QVERIFY2(ringed(widget), qPrintable(widget->objectName()));
        }
        // With a calendar focused, none of the three panes may still show a ring.
        main.calendarPane().calendars()[1]->setFocus();
        for (QWidget *widget : std::initializer_list<QWidget *>{
                 main.dayList(), main.nondayList(), main.findChild<QPlainTextEdit *>("notesMemo")})
            QVERIFY2(!ringed(widget), qPrintable(widget->objectName()));
    }

    void closingWritesFilesAndLayout() {
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        {
            // The program is destroyed at the end of this scope, so the files and settings are
            // complete before they are read.
            Program program;
            program.start();
            MainWindow &main = program.main();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            settle();
            main.findChild<QSplitter *>("calendarsSplitter")->setSizes({300, 330});
            main.close();
            QVERIFY(!main.isVisible());
        }
        QVERIFY(QFile::exists(sandbox.path("grid.grd")));
        // The non-date list's three columns and the identities of its tasks.
        QCOMPARE(test::readFile(sandbox.path("gridNon.grd")).left(5), QByteArray("4,2\r\n"));
        QSettings written(sandbox.settingsFile(), QSettings::IniFormat);
        QCOMPARE(written.value("Split1").toString(), QString("300"));
        // Split2 keeps its default of 307 because only the calendars splitter was moved.
        QCOMPARE(written.value("Split2").toString(), QString("307"));
        QCOMPARE(written.value("ClientWidth").toString(), QString("630"));
        QCOMPARE(written.value("ClientHeight").toString(), QString("450"));
        QCOMPARE(written.value("SplitDay").toString(), QString("150"));
        QVERIFY(prompts.messages.isEmpty()); // 15 March 2000: before this version was built

        // The next start opens with what was written.
        Program again;
        again.start();
        QVERIFY(QTest::qWaitForWindowExposed(&again.main()));
        settle();
        QCOMPARE(again.main().findChild<QSplitter *>("calendarsSplitter")->sizes().value(0), 300);
    }

    // A year after the program was built, closing reminds of updates.
    void updateReminderAYearAfterTheBuild_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QStringList>("messages");
        const QString reminder =
            "This version is over a year old.  Check https://www.halvering.example/ for updates";
        const QDate due = buildDate().addYears(1);
        QTest::newRow("build day") << QDateTime(buildDate(), QTime(12, 0)) << QStringList();
        QTest::newRow("day before") << QDateTime(due.addDays(-1), QTime(23, 59)) << QStringList();
        QTest::newRow("midnight") << QDateTime(due, QTime(0, 0)) << QStringList();
        QTest::newRow("just after") << QDateTime(due, QTime(0, 0, 1)) << QStringList{reminder};
        QTest::newRow("later") << QDateTime(due.addYears(3), QTime(9, 0)) << QStringList{reminder};
    }
    void updateReminderAYearAfterTheBuild() {
        QFETCH(QDateTime, moment);
        QFETCH(QStringList, messages);
        // The rows are built from the build date, so it must be valid and not lie in the future
        // for the rows to mean anything.
        QVERIFY(buildDate().isValid());
        QVERIFY(buildDate() <= QDate::currentDate());
        test::Sandbox sandbox;
        test::FakePrompter prompts;
        Program program;
        program.start();
        // The moment is set after the start and before the close, because the reminder is decided
        // when the window closes.
        setNow(moment);
        program.main().close();
        QCOMPARE(prompts.messages, messages);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
