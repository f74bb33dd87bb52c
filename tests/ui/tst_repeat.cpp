/*
 * Drives the repeat dialog opened from the task editor in a running program and checks what the
 * store, grid.grd, the day list and the calendars hold afterwards. init puts one task with
 * two-line notes on today's list. repeatFromTheEditor queues a handler for the editor that runs
 * the test's editor step, queues a second handler for the repeat dialog, clicks Repeat and cancels
 * an editor left open. FileWrites counts whole writes of grid.grd through inotify, and Paints
 * counts paint events of a calendar. cleanup fails a test that left a dialog no handler expected.
 */
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "editing/taskeditor.h"
#include "recurrence/repeatdialog.h"
#include "runningprogram.h"
#include "store/clock.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "testsupport.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

using namespace corvane;

namespace {

// 15 March 2000 is a Wednesday, the weekday the weekly tests uncheck in favour of others.
const QDate today(2000, 3, 15);
// Two lines as the editor stores them, each ending in CR LF.
const QString notes = QStringLiteral("Café with Zoë, \"the usual\"\r\nBring the book\r\n");

// Counts how often a file of a folder is written whole: replaced by a rename or written and closed.
class FileWrites {
public:
    // The folder is watched, not the file, so a file replaced by a rename is still seen; the
    // non-blocking descriptor lets count read without waiting, and only events after construction
    // count.
    explicit FileWrites(const QString &fileName)
        : m_name(QFileInfo(fileName).fileName()), m_fd(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
                          IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FileWrites() { close(m_fd); }
    // Drains every pending event: the non-blocking read fails once none are left, which ends the
    // loop, and the total keeps growing across calls.
    int count() {
        alignas(inotify_event) char buffer[8192];
        ssize_t length;
        while ((length = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char *p = buffer; p < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                // Events without a name concern the folder itself. Others count only for the
                // watched name, so a temporary file written and then renamed onto grid.grd counts
                // once, for the rename.
                if (event->len > 0 && QString::fromLocal8Bit(event->name) == m_name)
                    ++m_count;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    QString m_name;
    int m_fd;
    int m_count = 0;
};

// Counts the paint events of a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        // Adds one per paint event; returning false lets the widget paint as usual.
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class RepeatFlowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void init();
    void cleanup();

    void weeklyRepeatFromTheEditor();
    void cancelLeavesTheStoreAlone();
    void typedEndDateIsStored();
    void blankNotesCannotRepeat();
    void copyOnTheShownDayJoinsTheDayView();
    void copiesRepaintTheCalendars();
    void screenshot();

private:
    void repeatFromTheEditor(const std::function<void(TaskEditor &)> &inEditor,
                             const std::function<void(RepeatDialog &)> &inRepeat);

    std::unique_ptr<test::RunningProgram> running;
    MainWindow *main = nullptr;
    bool editorOpenAfterRepeat = false;
};

void RepeatFlowTest::init() {
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    main = running->main;
    QVERIFY(running->exposed);
    // Today's list gets one task in row 1 with 9:00 AM, Health, the two-line notes, not done and
    // the alarm on; the editor opens on this task.
    test::changeDayList(main->store(), *main->dayList(), dayNumber(today), [](TaskTable &day) {
        day.setRowCells(1, {"9:00 AM", "Health", notes, "No", "Yes"});
    });
}

void RepeatFlowTest::cleanup() {
    QVERIFY2(running->modal.unexpected.isEmpty(), qPrintable(running->modal.unexpected.join(", ")));
    running.reset();
}

// Edits the day's task: `inEditor` acts in the editor, then Repeat opens the repeat dialog, where `inRepeat`
// acts. An editor left open afterwards is cancelled.
void RepeatFlowTest::repeatFromTheEditor(const std::function<void(TaskEditor &)> &inEditor,
                                         const std::function<void(RepeatDialog &)> &inRepeat) {
    // Handlers must be queued before the dialog opens. Each runs when the next modal dialog comes
    // up and returns the result that dialog ends with.
    running->modal.then([&](QDialog &dialog) {
        auto &editor = static_cast<TaskEditor &>(dialog);
        editor.show();
        inEditor(editor);
        // Queued inside the editor's handler, so it applies to the second dialog, the one the
        // Repeat button opens.
        running->modal.then([&](QDialog &repeatDialog) {
            auto &recur = static_cast<RepeatDialog &>(repeatDialog);
            recur.show();
            inRepeat(recur);
            return recur.result();
        });
        // The repeat dialog's handler runs during this click.
        editor.btRepeat->click();
        // An editor still shown without an accepted result means the repeat flow left it open, so
        // it is cancelled to end the handler.
        editorOpenAfterRepeat = editor.isVisible() && editor.result() == 0;
        if (editorOpenAfterRepeat)
            editor.btCancel->click();
        return editor.result();
    });
    test::trigger(*main, "dayEditButton");
}

// Editor, Repeat, weekly on Monday and Thursday, Preview, two lines deleted, OK, Yes.
void RepeatFlowTest::weeklyRepeatFromTheEditor() {
    const QStringList original = main->store().gridStore().rowCells(1);
    bool offered = false;
    QList<QDate> kept;
    QString caption;
    FileWrites writes(besideProgram("grid.grd"));
    repeatFromTheEditor(
        [&](TaskEditor &editor) {
            offered = editor.btRepeat->isVisible() && editor.btRepeat->isEnabled();
            // The editor's own change is dropped once the copies are stored.
            QTest::keyClicks(editor.memMain, " today");
        },
        [&](RepeatDialog &recur) {
            caption = recur.windowTitle();
            recur.rbWeekly->click();
            // The run starts on 16 March, a Thursday, and ends on 21 April.
            recur.lastDateBox->setDate(QDate(2000, 4, 21));
            // Instead of the task's own Wednesday.
            recur.cbWWed->setChecked(false);
            recur.cbWMon->setChecked(true);
            // Mondays 20 Mar–17 Apr give 5 dates and Thursdays 16 Mar–20 Apr give 6, so the
            // preview holds eleven.
            recur.cbWThu->setChecked(true);
            recur.btPreview->click();
            // In date order, item 1 is 20 March and item 4 is 30 March; deleting both leaves nine.
            recur.datesList->item(1)->setSelected(true);
            recur.datesList->item(4)->setSelected(true);
            recur.btDelete->click();
            kept = recur.previewDates();
            // Answers Yes to the question OK asks before adding the copies.
            running->prompts.confirmAnswers = {true};
            recur.btOK->click();
        });

    QVERIFY(offered);
    QVERIFY(!editorOpenAfterRepeat);
    QCOMPARE(running->modal.shown.size(), 2);
    QCOMPARE(caption, QString("Repeating event for Café with Zoë, \"the usual\"..."));
    QCOMPARE(running->prompts.questions, QStringList{"Really add 9 events to the calendar?"});
    QCOMPARE(kept.size(), 9);
    QVERIFY(!kept.contains(QDate(2000, 3, 20)));
    QVERIFY(!kept.contains(QDate(2000, 3, 30)));
    // All nine copies reach grid.grd in a single whole write.
    QCOMPARE(writes.count(), 1);

    // The store and grid.grd hold the task as it was and one copy on each remaining date.
    TaskTable onDisk;
    setUpStoreTable(onDisk);
    QVERIFY(onDisk.load(besideProgram("grid.grd")));
    for (const TaskTable *table : {&main->store().gridStore(), &onDisk}) {
        // The header row, the task, then one copy per kept date in date order.
        QCOMPARE(table->rowCount(), 1 + 1 + 9);
        QCOMPARE(table->rowCells(1), original);
        for (int i = 0; i < kept.size(); ++i)
            QCOMPARE(table->rowCells(2 + i),
                     (QStringList{storeKey(dayNumber(kept[i]), 100), "9:00 AM", "Health",
                                  QString(notes).replace("book", "book today"), "No", "Yes"}));
    }
    QCOMPARE(main->dayList()->table().rowCells(1), (QStringList{"9:00 AM", "Health", notes, "No", "Yes"}));

    // The calendars show the remaining dates as pending, and the deleted ones plain.
    const DayCellSource source = main->calendarPane().dayCellSource();
    // The shade of a calendar day computed from the store alone, with no other source of pending
    // days and no filter.
    const auto shade = [&](const QDate &date) {
        return cellShade(
            main->store().gridStore(), dayNumber(date), source.options, [] { return false; }, passAll);
    };
    for (const QDate &date : kept)
        QCOMPARE(shade(date), CellShade::NotDone);
    QCOMPARE(shade(QDate(2000, 3, 20)), CellShade::Plain);
    QCOMPARE(shade(QDate(2000, 3, 30)), CellShade::Plain);
}

void RepeatFlowTest::cancelLeavesTheStoreAlone() {
    // The file's exact bytes, to show that Cancel writes nothing.
    const QByteArray before = test::readFile(besideProgram("grid.grd"));
    repeatFromTheEditor([](TaskEditor &) {},
                        [](RepeatDialog &recur) {
                            recur.rbDaily->click();
                            recur.btPreview->click();
                            recur.btCancel->click();
                        });
    // Back in the editor, which stayed open.
    QVERIFY(editorOpenAfterRepeat);
    QCOMPARE(running->modal.shown.size(), 2);
    QCOMPARE(main->store().gridStore().rowCount(), 2);
    QCOMPARE(test::readFile(besideProgram("grid.grd")), before);
}

// Ctrl+A over the End Date and a whole date typed: the run ends on that date.
void RepeatFlowTest::typedEndDateIsStored() {
    QDate end;
    QString days;
    repeatFromTheEditor([](TaskEditor &) {},
                        [&](RepeatDialog &recur) {
                            recur.rbDaily->click();
                            QTest::keyClick(recur.lastDateBox, Qt::Key_A, Qt::ControlModifier);
                            QTest::keyClicks(recur.lastDateBox, "4/30/2000");
                            // Tab leaves the field, which commits the typed date before it is
                            // read.
                            QTest::keyClick(recur.lastDateBox, Qt::Key_Tab);
                            end = recur.lastDateBox->date();
                            days = recur.lblNdays->text();
                            recur.btPreview->click();
                            running->prompts.confirmAnswers = {true};
                            recur.btOK->click();
                        });
    QCOMPARE(end, QDate(2000, 4, 30));
    // 45 is the span in days from 16 March to 30 April; counting both ends gives 46 copies.
    QCOMPARE(days, QString("45"));
    // The task and one copy a day from 3/16 through 4/30; the last copy on the typed date.
    QCOMPARE(main->store().gridStore().rowCount(), 1 + 1 + 46);
    // The last row holds the last date, so the copies are stored in date order.
    QCOMPARE(main->store().gridStore().cell(StoreKey, main->store().gridStore().rowCount() - 1),
             storeKey(dayNumber(QDate(2000, 4, 30)), 100));
}

void RepeatFlowTest::blankNotesCannotRepeat() {
    repeatFromTheEditor(
        [](TaskEditor &editor) {
            editor.memMain->selectAll();
            QTest::keyClick(editor.memMain, Qt::Key_Delete);
        },
        [](RepeatDialog &) {});
    QCOMPARE(running->prompts.errors, QStringList{"The Notes are blank!"});
    QCOMPARE(running->modal.shown.size(), 1);
    // The repeat dialog's handler was never used, so it is removed instead of being left queued.
    running->modal.handlers.clear();
}

// A run that starts on the day shown puts a copy there; the day view shows it and a later write-back of
// the day keeps it.
void RepeatFlowTest::copyOnTheShownDayJoinsTheDayView() {
    repeatFromTheEditor([](TaskEditor &) {},
                        [](RepeatDialog &recur) {
                            recur.rbDaily->click();
                            // Today and tomorrow give two copies, one of them on the day the list
                            // shows.
                            recur.firstDateBox->setDate(today);
                            recur.lastDateBox->setDate(today.addDays(1));
                            recur.btPreview->click();
                            recur.btOK->click();
                        });
    QCOMPARE(main->store().gridStore().rowCount(), 1 + 3);
    // The header, the task and today's copy; tomorrow's copy is not in this list.
    QCOMPARE(main->dayList()->table().rowCount(), 1 + 2);
    QCOMPARE(main->dayListTitle()->text(), QString("2 tasks Wed 3/15/2000  Today"));
    // An unchanged write-back of the day leaves four rows in the store, so today's copy is neither
    // doubled nor dropped.
    test::changeDayList(main->store(), *main->dayList(), dayNumber(today));
    QCOMPARE(main->store().gridStore().rowCount(), 1 + 3);
}

// The copies fall in the months of the third and fourth calendars, which repaint without another click.
void RepeatFlowTest::copiesRepaintTheCalendars() {
    // Paints pending from start-up are handled first, so the counters see only the ones that
    // follow.
    QApplication::processEvents();
    Paints april(main->calendarPane().calendars()[2]), may(main->calendarPane().calendars()[3]);
    repeatFromTheEditor([](TaskEditor &) {},
                        [](RepeatDialog &recur) {
                            recur.rbWeekly->click();
                            // Mondays from 3 April to 29 May give four in April and five in May,
                            // nine copies.
                            recur.firstDateBox->setDate(QDate(2000, 4, 3));
                            recur.lastDateBox->setDate(QDate(2000, 5, 31));
                            recur.cbWWed->setChecked(false);
                            recur.cbWMon->setChecked(true);
                            recur.btPreview->click();
                            recur.btOK->click();
                        });
    QCOMPARE(main->store().gridStore().rowCount(), 1 + 1 + 9);
    // Waits for both calendars to paint, failing after QTRY_VERIFY's default timeout.
    QTRY_VERIFY(april.count > 0 && may.count > 0);
}

void RepeatFlowTest::screenshot() {
    const QString target = qEnvironmentVariable("CORVANE_SHOTS");
    if (target.isEmpty())
        QSKIP("screenshots only when CORVANE_SHOTS names a folder");
    repeatFromTheEditor([](TaskEditor &) {},
                        [&](RepeatDialog &recur) {
                            recur.rbWeekly->click();
                            recur.cbWWed->setChecked(false);
                            recur.cbWTue->setChecked(true);
                            recur.btPreview->click();
                            // A short wait so the preview list is painted before the grab.
                            QTest::qWait(100);
                            recur.grab().save(target + "/recur-from-editor.png");
                        });
}

QTEST_MAIN(RepeatFlowTest)
#include "tst_repeat.moc"
