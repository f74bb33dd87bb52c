// The program under a Wayland compositor: weston's headless backend, started by this test for itself.
// The main window and a dialog are shown and taken in a screenshot of the compositor's screen
// (wayland-session.png beside the test, to look at), a task is dragged onto a calendar day, and without
// a tray the window is minimised instead.

#include "app/alarmcontroller.h"
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/tray.h"
#include "calendar/monthcalendar.h"
#include "editing/taskeditor.h"
#include "runningprogram.h"
#include "store/daynumber.h"
#include "widgets/taskgrid.h"

#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSystemTrayIcon>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvane;

namespace {

const QDate today(2000, 3, 15);
const QString screenshotName = QStringLiteral("wayland-session.png");

// Takes the compositor's whole screen with weston's screenshooter into `path`.
bool takeScreenshot(const QString &path) {
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(20'000) || shooter.exitCode() != 0)
        return false;
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("wayland-screenshot-*.png")});
    QFile::remove(path);
    return shots.size() == 1 && QFile::copy(folder.filePath(shots.first()), path);
}

int colourCount(const QImage &image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        test::pinFormats("en_US");
    }
    void init() {
        running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
        main = running->main;
        QVERIFY(running->exposed);
    }
    void cleanup() { running.reset(); }

    void editorOpensOverTheWindow() {
        const QString shot = QDir(QCoreApplication::applicationDirPath()).filePath(screenshotName);
        bool shown = false;
        bool taken = false;
        running->modal.then([&](QDialog &dialog) {
            auto &editor = static_cast<TaskEditor &>(dialog);
            editor.show();
            shown = QTest::qWaitForWindowExposed(&editor);
            QTest::keyClicks(editor.memMain, "Call the bank");
            QTest::keyClick(editor.memMain, Qt::Key_Return);
            editor.memMain->insertPlainText(QStringLiteral("about the café's lease"));
            QTest::qWait(300); // the compositor draws the last frame
            taken = takeScreenshot(shot);
            editor.btOK->click();
            return editor.result();
        });
        test::trigger(*main, "dayAddButton");
        QVERIFY(shown);
        QCOMPARE(main->dayList()->table().cell(DayWhat, 1),
                 QString("Call the bank\r\nabout the café's lease\r\n"));
        QVERIFY2(taken, "weston-screenshooter gave no picture");
        const QImage image(shot);
        QCOMPARE(image.size(), QSize(1280, 900));
        // Windows on the compositor's plain background: many colours, not one.
        QVERIFY(colourCount(image) > 50);
        qInfo("Screenshot: %s", qPrintable(shot));
    }

    // A drop is delivered as on X11 (the compositor only carries it).
    void taskDroppedOnACalendarDay() {
        TaskTable &nonday = main->nondayList()->table();
        nonday.setRowCells(1, {"Home", "water the plants", "No"});
        main->nondayList()->setRow(1);
        const std::unique_ptr<QMimeData> data(main->nondayList()->rowDragData());
        MonthCalendar *calendar = main->calendarPane().calendars()[1];
        const QDate day(2000, 3, 20);
        int cell = 1;
        while (cell < 42 && calendar->dateOfCell(cell) != day)
            ++cell;
        const QPoint pos = calendar->cellRect(cell).center();
        QDragEnterEvent enter(pos, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(calendar, &enter);
        QDragMoveEvent move(pos, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(calendar, &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(QPointF(pos), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(calendar, &drop);
        QVERIFY(drop.isAccepted());
        const int row = firstRowOfDay(main->store().gridStore(), dayNumber(day), passAll);
        QVERIFY(row > 0);
        QCOMPARE(main->store().gridStore().cell(StoreWhat, row), QString("water the plants"));
    }

    // A compositor without a tray host: going away minimises the window, and it comes back.
    void withoutATrayTheWindowIsMinimised() {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("A tray host answers on this session bus");
        main->alarms().tray()->hideApplication();
        QVERIFY(main->isVisible());
        QVERIFY(main->isMinimized());
        main->alarms().tray()->showApplication();
        QVERIFY(main->isVisible());
        QVERIFY(!main->isMinimized());
        QVERIFY(QTest::qWaitForWindowExposed(main));
    }

private:
    std::unique_ptr<test::RunningProgram> running;
    MainWindow *main = nullptr;
};

namespace {

// weston's headless backend on a socket of its own in $XDG_RUNTIME_DIR, its screenshooter allowed.
pid_t startWeston(const QByteArray &socket) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // It ends with the test, even a crashed one, and keeps its chatter out of the test's output.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        const QByteArray option = "--socket=" + socket;
        ::execlp("weston", "weston", "--backend=headless-backend.so", "--use-pixman", "--width=1280",
                 "--height=900", "--idle-time=0", "--debug", option.constData(),
                 static_cast<char *>(nullptr));
        ::_exit(127);
    }
    const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + QString::fromLatin1(socket);
    for (int i = 0; i < 100 && !QFile::exists(path); ++i)
        ::usleep(100'000);
    return pid;
}

} // namespace

int main(int argc, char *argv[]) {
    const QByteArray socket = "corvane-test-" + QByteArray::number(::getpid());
    const pid_t weston = startWeston(socket);
    qputenv("WAYLAND_DISPLAY", socket);
    qputenv("QT_QPA_PLATFORM", "wayland");
    // The headless compositor has no seat, and Qt's Wayland input method then dereferences the missing
    // input device: plain composed input stands in, as under X11.
    qputenv("QT_IM_MODULE", "compose");
    int result = 1;
    {
        QApplication app(argc, argv);
        TestWayland test;
        result = QTest::qExec(&test, argc, argv);
    }
    ::kill(weston, SIGTERM);
    ::waitpid(weston, nullptr, 0);
    return result;
}

#include "tst_wayland.moc"
