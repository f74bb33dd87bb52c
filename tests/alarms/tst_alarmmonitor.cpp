/*
 * Tests AlarmMonitor on a TaskTable built from short Task lists, with the current moment pinned
 * through setNow(). A Run holds one store, one state file in a sandbox and one monitor, and drives
 * them as the window does: check() may raise one alarm, which then counts as showing until clear()
 * or snooze() puts it away and checks again. Table-driven slots cover the first check, gaps, clock
 * changes, daylight saving, restarts, snoozes and state taken over from settings. simulate() runs
 * random days of use and checks that every alarm moment is announced once, plus once per snooze.
 */
#include "alarms/alarmcheck.h"
#include "alarms/alarmmonitor.h"
#include "settings/settingsstore.h"
#include "store/clock.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "testsupport.h"

#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace corvane;

// Used as a column of a data table, which a Release build checks before the first use.
Q_DECLARE_METATYPE(corvane::AlarmOptions)

namespace {

// Every Task dayOffset counts from this date.
const QDate today(2024, 3, 15);
// The seventh column, after the store's six, holds a test identity that edits of the other cells
// leave alone.
constexpr int IdColumn = 6;

// The defaults make an alarmed, undone Work task, so rows name only what differs; brace lists fill
// dayOffset, time, what, alarm, done, category in that order.
struct Task {
    int dayOffset;
    QString time;
    QString what;
    QString alarm = QStringLiteral("Yes");
    QString done = QStringLiteral("No");
    QString category = QStringLiteral("Work");
};

// The store's six columns and, for the tests, an identity that stays with the task through edits.
TaskTable storeOf(const QList<Task> &tasks) {
    // One row more than tasks for the header row 0; each task's identity is its 1-based list
    // position as text, and its key's second argument counts up from 101.
    TaskTable store(7, int(tasks.size()) + 1);
    for (int i = 0; i < tasks.size(); ++i) {
        const Task &t = tasks[i];
        store.setRowCells(i + 1, {storeKey(dayNumber(today) + t.dayOffset, 101 + i), t.time, t.category,
                                  t.what, t.done, t.alarm, QString::number(i + 1)});
    }
    // Sorting can move a task away from its list position; tests find tasks through IdColumn, not
    // by row.
    store.sort();
    return store;
}

TaskIdentities columnIdentities() {
    // The lookup scans records from row 1 and gives -1 when no row holds the id, as after the id
    // cell is emptied in the "deleted" case.
    return TaskIdentities{[](const TaskTable &store, int row) { return store.cell(IdColumn, row); },
                          [](const TaskTable &store, const QString &id) {
                              for (int row = 1; row < store.rowCount(); ++row) {
                                  if (store.cell(IdColumn, row) == id)
                                      return row;
                              }
                              return -1;
                          }};
}

QDateTime at(int hour, int minute, int second = 0, int dayOffset = 0) {
    // Local time on today plus dayOffset: at(14, 30) is 2:30 PM today.
    return QDateTime(today.addDays(dayOffset), QTime(hour, minute, second));
}

bool notHidden(const QString &, const QString &category) {
    // Hides rows whose category is "Hidden"; the first argument is ignored.
    return category != QLatin1String("Hidden");
}

QString alarmText(const QString &what, const QString &time) {
    // Expected captions are written out by hand, so a change of the caption's wording fails these
    // tests.
    return "Alarm \"" + what + "\" at " + time + " ... click panel to clear";
}

QString missedText(const QString &what, const QString &time) {
    return "Missed alarm \"" + what + "\" at " + time + " ... click panel to clear";
}

// A program's alarms over one store, driven step by step like the window drives them: a check raises,
// clearing or snoozing puts the alarm away and checks again.
struct Run {
    // The constructor creates the monitor at once, so callers set the clock before constructing a
    // Run.
    explicit Run(const QList<Task> &tasks, const AlarmOptions &alarmOptions = {},
                 const RowFilter &rowFilter = passAll)
        : store(storeOf(tasks)), options(alarmOptions), filter(rowFilter) {
        restart();
    }
    // The state file stays the same across restart(), so a new monitor reads what the previous one
    // wrote.
    QString stateFile() const { return sandbox.path("alarms.json"); }
    void restart() {
        // A new monitor on the same file stands for a program start; nothing is showing in a new
        // program.
        monitor = std::make_unique<AlarmMonitor>(stateFile());
        monitor->setIdentities(columnIdentities());
        showing = false;
    }
    void check() {
        // The monitor is told whether a panel is up; a raised alarm's caption is recorded and it
        // then counts as showing.
        if (std::optional<RaisedAlarm> alarm = monitor->check(store, options, filter, showing)) {
            announced << alarm->caption;
            showing = true;
        }
    }
    void clear() {
        // clearShown() is called only while something shows; checking again lets the next due
        // alarm come up at once.
        if (showing)
            monitor->clearShown();
        showing = false;
        check();
    }
    void snooze(int minutes) {
        // QVERIFY returns from snooze() on failure, so the check after it is skipped then.
        if (showing)
            QVERIFY(monitor->snoozeShown(minutes));
        showing = false;
        check();
    }
    // Clears every alarm that comes up at this moment.
    QStringList clearAll() {
        // Returns only the captions raised by this call, after checking until nothing more comes
        // up.
        const qsizetype before = announced.size();
        check();
        while (showing)
            clear();
        return announced.mid(before);
    }

    test::Sandbox sandbox;
    TaskTable store;
    AlarmOptions options;
    RowFilter filter;
    std::unique_ptr<AlarmMonitor> monitor;
    bool showing = false;
    QStringList announced;
};

} // namespace

class TestAlarmMonitor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    // Passes an invalid moment to setNow() after each test, so every test starts from its own
    // setNow().
    void cleanup() { setNow(QDateTime()); }

    // What the first check of a program finds: the alarm moments of the minute it starts in.
    void firstCheck_data() {
        QTest::addColumn<QList<Task>>("tasks");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<AlarmOptions>("options");
        QTest::addColumn<QStringList>("captions");

        const QList<Task> one{{0, "2:30 PM", "Dentist"}};
        const AlarmOptions plain;
        const QStringList dentist{alarmText("Dentist", "2:30 PM")};
        // An alarm is due for its whole minute: 14:30:00 and 14:30:59 both ring, 14:29:59 does
        // not.
        QTest::newRow("start of the minute") << one << at(14, 30) << plain << dentist;
        QTest::newRow("end of the minute") << one << at(14, 30, 59) << plain << dentist;
        QTest::newRow("a second early") << one << at(14, 29, 59) << plain << QStringList();
        // With 15 minutes ahead the 2:30 PM moment is 14:15, inside the starting minute at
        // 14:15:40; starting at 14:30 is past it and raises nothing.
        QTest::newRow("15 minutes ahead") << one << at(14, 15, 40) << AlarmOptions{true, 15} << dentist;
        QTest::newRow("15 ahead, at the time")
            << one << at(14, 30) << AlarmOptions{true, 15} << QStringList();
        QTest::newRow("play alarm off") << one << at(14, 30) << AlarmOptions{false, 0} << QStringList();
        QTest::newRow("alarm No") << QList<Task>{{0, "2:30 PM", "Dentist", "No"}} << at(14, 30) << plain
                                  << QStringList();
        QTest::newRow("done") << QList<Task>{{0, "2:30 PM", "Dentist", "Yes", "Yes"}} << at(14, 30) << plain
                              << QStringList();
        QTest::newRow("yesterday's task")
            << QList<Task>{{-1, "2:30 PM", "Dentist"}} << at(14, 30) << plain << QStringList();
        // At 23:55 with 10 minutes ahead, tomorrow's 12:05 AM falls due now, while today's 12:05
        // AM lies far before the starting minute.
        QTest::newRow("minutes ahead reach into tomorrow")
            << QList<Task>{{1, "12:05 AM", "Tomorrow"}, {0, "12:05 AM", "Early today"}} << at(23, 55)
            << AlarmOptions{true, 10} << QStringList{alarmText("Tomorrow", "12:05 AM")};
        // The first task has its alarm off and the second is hidden by notHidden, so only the
        // third rings.
        QTest::newRow("hidden by the filter")
            << QList<Task>{{0, "9:00 AM", "Shown", "No"},
                           {0, "2:30 PM", "Hidden inside", "Yes", "No", "Hidden"},
                           {0, "2:30 PM", "Shown too"}}
            << at(14, 30) << plain << QStringList{alarmText("Shown too", "2:30 PM")};
        QTest::newRow("empty time") << QList<Task>{{0, "", "No time"}} << at(14, 30) << plain
                                    << QStringList();
        // A time that does not read would count as the current moment and ring at every check.
        QTest::newRow("unreadable time")
            << QList<Task>{{0, "soon", "Whenever"}} << at(14, 30, 10) << plain << QStringList();
        // A 24-hour text reads under en_US too, and the caption keeps the text as stored.
        QTest::newRow("24-hour text") << QList<Task>{{0, "14:30", "Dentist"}} << at(14, 30) << plain
                                      << QStringList{alarmText("Dentist", "14:30")};
    }
    void firstCheck() {
        QFETCH(QList<Task>, tasks);
        QFETCH(QDateTime, moment);
        QFETCH(AlarmOptions, options);
        QFETCH(QStringList, captions);
        setNow(moment);
        Run run(tasks, options, notHidden);
        QCOMPARE(run.clearAll(), captions);
    }

    // A task keeps the Time text of the locale it was saved under; its alarm rings under any other.
    void ringsUnderAnotherLocale_data() {
        // Every pair of the four locales, 16 rows, same-locale pairs included.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("reader");
        const QStringList locales{"en_US", "de_DE", "ar_EG", "ja_JP"};
        for (const QString &writer : locales)
            for (const QString &reader : locales)
                QTest::newRow(qPrintable(writer + " to " + reader)) << writer << reader;
    }
    void ringsUnderAnotherLocale() {
        QFETCH(QString, writer);
        QFETCH(QString, reader);
        test::pinFormats(writer);
        // The Time text is written in the writer's format and must read back under the reader's;
        // 20:23:30 lies inside its minute.
        const QString time = formatDateTime("t", at(20, 23));
        test::pinFormats(reader);
        setNow(at(20, 23, 30));
        Run run({{0, time, "Team meeting"}});
        QCOMPARE(run.clearAll(), QStringList{alarmText("Team meeting", time)});
        // pinFormats() changes global state, so en_US is put back for the tests that follow.
        test::pinFormats("en_US");
    }

    // An alarm whose time does not read cannot ring; it is told once instead of passing in silence.
    void unreadableTimeIsToldOnce() {
        // Of the two unreadable times only the alarmed one is reported; the second check shows the
        // report is not repeated.
        setNow(at(14, 30));
        Run run({{0, "soon", "Whenever"}, {0, "2:30 PM", "Dentist"}, {0, "later", "Off", "No"}});
        QCOMPARE(run.clearAll(), QStringList{alarmText("Dentist", "2:30 PM")});
        QCOMPARE(
            run.monitor->takeUnreadableTimes(),
            QStringList{"The alarm of \"Whenever\" cannot ring: its time \"soon\" is not a time of day."});
        setNow(at(14, 31));
        run.check();
        QCOMPARE(run.monitor->takeUnreadableTimes(), QStringList());
    }

    // Each way an alarm was lost or shown twice, as steps "<time> <what>"; the captions raised, in order.
    void everyMomentOnce_data() {
        // Steps read "HH:mm:ss verb [text]" on today; the run starts at 8:00, before every task.
        QTest::addColumn<QList<Task>>("tasks");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("captions");

        const QList<Task> dentist{{0, "2:30 PM", "Dentist"}};
        // Second is raised by the check inside clear() at 14:30:20, still within the minute; the
        // check at 14:30:40 finds it showing and adds nothing.
        QTest::newRow("two tasks in one minute")
            << QList<Task>{{0, "2:30 PM", "First"}, {0, "2:30 PM", "Second"}}
            << QStringList{"14:30:05 check", "14:30:20 clear", "14:30:40 check", "14:30:50 clear"}
            << QStringList{alarmText("First", "2:30 PM"), alarmText("Second", "2:30 PM")};
        // Later falls due at 14:31 while First shows and comes up when First is cleared at
        // 14:31:30.
        QTest::newRow("due while another shows")
            << QList<Task>{{0, "2:30 PM", "First"}, {0, "2:31 PM", "Later"}}
            << QStringList{"14:30:05 check", "14:31:10 check", "14:31:30 clear", "14:31:40 clear"}
            << QStringList{alarmText("First", "2:30 PM"), alarmText("Later", "2:31 PM")};
        // A check later in the same minute must not raise the cleared alarm again.
        QTest::newRow("cleared early in its minute")
            << dentist << QStringList{"14:30:05 check", "14:30:10 clear", "14:30:55 check"}
            << QStringList{alarmText("Dentist", "2:30 PM")};
        // A 5-minute snooze at 14:30:10 ends at 14:35:10: the check at 14:35:05 is too early, the
        // one at 14:35:10 rings again, and 14:35:50 after the clear adds nothing.
        QTest::newRow("snoozed early in its minute")
            << dentist << QStringList{"14:30:05 check", "14:30:10 snooze", "14:30:55 check", "14:35:05 check",
                                      "14:35:10 check", "14:35:20 clear",  "14:35:50 check"}
            << QStringList{alarmText("Dentist", "2:30 PM"), alarmText("Dentist", "2:30 PM")};
        // The last check at 08:59:30 is before the moment; the restarted program's first check at
        // 09:00:15 finds it in its starting minute.
        QTest::newRow("the minute the program starts")
            << QList<Task>{{0, "9:00 AM", "Standup"}} << QStringList{"08:59:30 check", "09:00:15 restart"}
            << QStringList{alarmText("Standup", "9:00 AM")};
        // Checked 100 s after its moment the alarm is announced as missed, while 60 s late in
        // gapCatches still rings as on time.
        QTest::newRow("a gap of 110 seconds") << dentist << QStringList{"14:29:50 check", "14:31:40 check"}
                                              << QStringList{missedText("Dentist", "2:30 PM")};
        // The snooze ends at 14:35:10; at 14:35:20 Call comes up first, and clearing it brings the
        // snoozed Dentist back.
        QTest::newRow("an alarm behind a snoozed one")
            << QList<Task>{{0, "2:30 PM", "Dentist"}, {0, "2:35 PM", "Call"}}
            << QStringList{"14:30:05 check", "14:30:10 snooze", "14:35:20 check", "14:35:30 clear",
                           "14:35:40 clear"}
            << QStringList{alarmText("Dentist", "2:30 PM"), alarmText("Call", "2:35 PM"),
                           alarmText("Dentist", "2:30 PM")};
        // A monitor on another state file checks an empty store between; after a restart at 14:36
        // the snooze kept in this run's file still rings.
        QTest::newRow("another data folder checks in between")
            << dentist
            << QStringList{"14:29:00 check", "14:30:05 check", "14:30:10 snooze", "14:31:00 other",
                           "14:36:00 restart"}
            << QStringList{alarmText("Dentist", "2:30 PM"), alarmText("Dentist", "2:30 PM")};
        // The snooze follows the task's identity, so the second ring shows the edited text.
        QTest::newRow("the snoozed task is edited")
            << dentist
            << QStringList{"14:30:05 check", "14:30:10 snooze", "14:31:00 edit Dentist at nine",
                           "14:35:10 check"}
            << QStringList{alarmText("Dentist", "2:30 PM"), alarmText("Dentist at nine", "2:30 PM")};
    }
    void everyMomentOnce() {
        QFETCH(QList<Task>, tasks);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, captions);
        setNow(at(8, 0));
        Run run(tasks);
        for (const QString &step : std::as_const(steps)) {
            // The step's time is read as 24-hour "HH:mm:ss" on today.
            setNow(QDateTime(today, QTime::fromString(step.section(' ', 0, 0), "HH:mm:ss")));
            const QString what = step.section(' ', 1, 1);
            // "edit" writes the rest of the step (section 2 to the end) into row 1's What cell;
            // "other" runs a second monitor on its own file with an empty store.
            if (what == "check")
                run.check();
            else if (what == "clear")
                run.clear();
            else if (what == "snooze")
                run.snooze(5);
            else if (what == "restart")
                run.restart(), run.check();
            else if (what == "edit")
                run.store.setCell(StoreWhat, 1, step.section(' ', 2));
            else if (what == "other") {
                // A copy on another data folder, with other tasks, shares the settings but not the alarms.
                AlarmMonitor other(run.sandbox.path("other.json"));
                (void)other.check(TaskTable(7, 1), {}, passAll, false);
            }
        }
        QCOMPARE(run.announced, captions);
    }

    // After a snooze one cell of the task changes. Completion, alarm off or an emptied id end the
    // snooze; a new category, time or day keep it, and the caption shows the current time text.
    // Both checks of pending() show nothing is left in memory or in the state file.
    void snoozeEndsWithItsTask_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("captions");
        const QStringList none;
        const QStringList again{alarmText("Dentist", "2:30 PM")};
        QTest::newRow("completed") << int(StoreDone) << "Yes" << none;
        QTest::newRow("alarm switched off") << int(StoreAlarm) << "No" << none;
        QTest::newRow("deleted") << int(IdColumn) << "" << none;
        QTest::newRow("category changed") << int(StoreCategory) << "Home" << again;
        QTest::newRow("time changed")
            << int(StoreTime) << "2:00 PM" << QStringList{alarmText("Dentist", "2:00 PM")};
        QTest::newRow("moved to tomorrow") << int(StoreKey) << storeKey(dayNumber(today) + 1, 101) << again;
    }
    void snoozeEndsWithItsTask() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QStringList, captions);
        setNow(at(14, 30));
        Run run({{0, "2:30 PM", "Dentist"}});
        run.check();
        run.snooze(5);
        run.store.setCell(column, 1, text);
        setNow(at(14, 35));
        QCOMPARE(run.clearAll(), captions);
        QVERIFY(run.monitor->pending().isEmpty());
        run.restart();
        QVERIFY(run.monitor->pending().isEmpty());
    }

    // What a gap catches: every alarm moment after the last check, up to a day back, in time order.
    void gapCatches_data() {
        // The store holds yesterday 10:00 AM, yesterday 10:00 PM and today 9:59 AM; the first
        // clearAll() at `before` only sets where the gap starts.
        QTest::addColumn<QDateTime>("before");
        QTest::addColumn<QDateTime>("after");
        QTest::addColumn<AlarmOptions>("options");
        QTest::addColumn<QStringList>("captions");

        const AlarmOptions plain;
        const QString dentist = missedText("Dentist", "9:59 AM");
        const QString lateCall = missedText("Late call", "10:00 PM on 3/14/24");
        // 9:59 checked at 10:00, 60 s late, still rings as on time.
        QTest::newRow("a minute late is on time")
            << at(9, 58) << at(10, 0) << plain << QStringList{alarmText("Dentist", "9:59 AM")};
        QTest::newRow("later is missed") << at(9, 57, 50) << at(10, 0, 51) << plain << QStringList{dentist};
        // 15 minutes ahead puts the moment at 9:44; checked at 9:50 it is missed, and the caption
        // still shows the task's 9:59 AM.
        QTest::newRow("15 minutes ahead")
            << at(9, 30) << at(9, 50) << AlarmOptions{true, 15} << QStringList{dentist};
        QTest::newRow("alarms off") << at(9, 0) << at(11, 0) << AlarmOptions{false, 0} << QStringList();
        // Yesterday's 10:00 PM is caught, and its caption adds the date because the moment lies on
        // another day.
        QTest::newRow("yesterday, within a day")
            << at(20, 0, 0, -1) << at(9, 0) << plain << QStringList{lateCall};
        // From 21:00 a day back reaches 21:00 yesterday: 10:00 AM yesterday is dropped, 10:00 PM
        // yesterday and today's 9:59 come in time order.
        QTest::newRow("no further back than a day")
            << at(8, 0, 0, -2) << at(21, 0) << plain << QStringList{lateCall, dentist};
        // Clocks are set back, the watermark stays: nothing rings twice.
        QTest::newRow("clock set back") << at(10, 30) << at(9, 30) << plain << QStringList();
    }
    void gapCatches() {
        QFETCH(QDateTime, before);
        QFETCH(QDateTime, after);
        QFETCH(AlarmOptions, options);
        QFETCH(QStringList, captions);
        setNow(before);
        Run run({{-1, "10:00 AM", "More than a day back"},
                 {-1, "10:00 PM", "Late call"},
                 {0, "9:59 AM", "Dentist"}},
                options);
        run.clearAll();
        setNow(after);
        QCOMPARE(run.clearAll(), captions);
    }

    void clockSetBackRingsNothingTwice() {
        // After ringing at 10:00 the clock goes back an hour; passing 10:00 again at 10:00:30
        // rings nothing, and the next moment is still Call at 10:10.
        setNow(at(10, 0));
        Run run({{0, "10:00 AM", "Dentist"}, {0, "10:10 AM", "Call"}});
        QCOMPARE(run.clearAll(), QStringList{alarmText("Dentist", "10:00 AM")});
        setNow(at(9, 0)); // an hour back
        QCOMPARE(run.clearAll(), QStringList());
        setNow(at(10, 0, 30));
        QCOMPARE(run.clearAll(), QStringList());
        QCOMPARE(run.monitor->nextMoment(run.store, {}, passAll), at(10, 10));
        setNow(at(10, 10));
        QCOMPARE(run.clearAll(), QStringList{alarmText("Call", "10:10 AM")});
    }

    // Daylight saving: a skipped time rings at the jump, a repeated one once.
    void daylightSaving_data() {
        // Both dates are Europe/Berlin changes; `rings` is the expected moment in UTC.
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QTime>("rings"); // in UTC
        // 2:00 becomes 3:00: the jump is at 1:00 UTC.
        QTest::newRow("skipped hour") << QDate(2024, 3, 31) << "2:30 AM" << QTime(1, 0);
        // 3:00 becomes 2:00 again: the first 2:30 (summer time) rings, the second does not.
        QTest::newRow("repeated hour") << QDate(2024, 10, 27) << "2:30 AM" << QTime(0, 30);
    }
    void daylightSaving() {
        QFETCH(QDate, date);
        QFETCH(QString, time);
        QFETCH(QTime, rings);
        // The zone is switched for this test only; tzset() makes the C library reload TZ, and the
        // scope guard puts it back even when a QCOMPARE returns early.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        const auto restore = qScopeGuard([&] {
            zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
            tzset();
        });
        // Zero minutes ahead: the moment is the task's own time.
        const QDateTime moment = alarmMoment(dayNumber(date), alarmMinuteOfDay(time), 0);
        QCOMPARE(moment.toUTC(), QDateTime(date, rings, Qt::UTC));

        // The dayOffset that puts the task on `date`, counted from today.
        const int offset = int(dayNumber(date) - dayNumber(today));
        setNow(QDateTime(date, QTime(0, 30)));
        Run run({{offset, time, "Night shift"}});
        QStringList captions;
        // Every ten seconds of UTC across the change: exactly once, not before its moment.
        for (QDateTime utc = QDateTime(date, QTime(0, 0), Qt::UTC);
             utc < QDateTime(date, QTime(3, 0), Qt::UTC); utc = utc.addSecs(10)) {
            // Each raise must come at or after the moment and less than 10 s after it, the step of
            // the walk.
            setNow(utc.toLocalTime());
            const QStringList raised = run.clearAll();
            if (!raised.isEmpty())
                QVERIFY2(utc >= moment && utc.secsTo(moment) > -10, qPrintable(utc.toString(Qt::ISODate)));
            captions += raised;
        }
        QCOMPARE(captions, QStringList{alarmText("Night shift", time)});
    }

    // A 15-minute snooze at 10:00 ends at 10:15. It is kept in the state file, not in the
    // settings, survives the restart at 10:05 without ringing early, and rings at 10:15; after it
    // is cleared a restart finds nothing pending.
    void restartKeepsSnoozesInItsDataFolder() {
        setNow(at(10, 0));
        Run run({{0, "10:00 AM", "Dentist"}});
        run.check();
        run.snooze(15);
        QVERIFY(QFile::exists(run.stateFile()));
        QVERIFY(!test::readFile(run.sandbox.settingsFile()).contains("Alarms"));
        setNow(at(10, 5));
        run.restart();
        QCOMPARE(run.monitor->pending().size(), 1);
        QCOMPARE(run.clearAll(), QStringList());
        setNow(at(10, 15));
        QCOMPARE(run.clearAll(), QStringList{alarmText("Dentist", "10:00 AM")});
        run.restart();
        QVERIFY(run.monitor->pending().isEmpty());
    }

    // The state of earlier versions, in the settings, is taken over once.
    void earlierSettingsTakenOver() {
        // Settings in the earlier form: a last check at 09:58:30 and one pending Standup set to
        // ring at 10:05.
        test::Sandbox sandbox;
        test::writeFile(
            sandbox.settingsFile(),
            "[Alarms]\nLastCheck=2024-03-15T09:58:30\nPending=\"[{\\\"ringAt\\\":\\\"2024-03-15T10:05:00\\\","
            "\\\"missed\\\":false,\\\"day\\\":45366,\\\"time\\\":\\\"9:00 "
            "AM\\\",\\\"category\\\":\\\"Work\\\","
            "\\\"what\\\":\\\"Standup\\\"}]\"\n");
        TaskTable store = storeOf({{0, "9:00 AM", "Standup"}, {0, "10:00 AM", "Dentist"}});
        const QString stateFile = sandbox.path("alarms.json");
        AlarmMonitor monitor(stateFile);
        // The watermark lies one millisecond after the last check.
        QCOMPARE(monitor.watermark(), at(9, 58, 30).addMSecs(1));
        QCOMPARE(monitor.pending().size(), 1);
        setNow(at(10, 6));
        QStringList captions;
        for (auto alarm = monitor.check(store, {}, passAll, false); alarm;
             alarm = monitor.check(store, {}, passAll, false)) {
            captions << alarm->caption;
            monitor.clearShown();
        }
        // At 10:06 Dentist's 10:00 moment, after the watermark and six minutes late, comes first
        // as missed, then the taken-over Standup ring; the state is then written to the file, and
        // a fresh monitor on it finds nothing pending.
        QCOMPARE(captions, (QStringList{missedText("Dentist", "10:00 AM"), alarmText("Standup", "9:00 AM")}));
        QVERIFY(QFile::exists(stateFile));
        QVERIFY(AlarmMonitor(stateFile).pending().isEmpty());
    }

    void unreadableStateWaitsForNothing() {
        test::Sandbox sandbox;
        // Truncated JSON with fields of the wrong types.
        test::writeFile(sandbox.path("alarms.json"), "{\"watermark\":3,\"pending\":[{\"due\":7}, 7, \"x\"");
        AlarmMonitor monitor(sandbox.path("alarms.json"));
        // Such a file leaves the monitor with no watermark and no pending alarm.
        QVERIFY(!monitor.watermark().isValid());
        QVERIFY(monitor.pending().isEmpty());
    }

    // Random days of use against a plain model: every alarm moment is announced exactly once (and once
    // more per snooze), never before its moment, and within 2 s while the program runs awake with nothing
    // on screen.
    void neverLostNeverTwice_data() {
        QTest::addColumn<quint32>("seed");
        // Five fixed seeds over two days each, so a failure repeats.
        for (quint32 seed : {1u, 2u, 3u, 17u, 2024u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void neverLostNeverTwice() {
        QFETCH(quint32, seed);
        simulate(seed, 2);
    }

    // The long run: CORVANE_ALARM_SOAK=<seeds> runs that many seeds over two weeks each.
    void neverLostNeverTwiceLong() {
        // Seeds count up from 100, and the run stops at the first failing seed.
        const int seeds = qEnvironmentVariableIntValue("CORVANE_ALARM_SOAK");
        if (seeds <= 0)
            QSKIP("set CORVANE_ALARM_SOAK=<seeds> for the long run");
        for (int seed = 100; seed < 100 + seeds; ++seed) {
            simulate(quint32(seed), 14);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    void simulate(quint32 seed, int days);
};

// The simulation runs on true time in milliseconds; the wall clock (what now() answers) is true time plus
// an offset that clock changes move.
void TestAlarmMonitor::simulate(quint32 seed, int days) {
    // One generator per seed makes each run repeatable.
    QRandomGenerator random(seed);
    const auto between = [&](qint64 low, qint64 high) {
        // Gives a value in [low, high), e.g. between(5'000, 90'000) for 5 to 90 seconds.
        return low + qint64(random.bounded(double(high - low)));
    };

    // Tasks: a few shared minutes a day, some without alarm.
    QList<Task> tasks;
    // Days 0 to `days`: each day draws 12 minutes and 24 tasks from them, so several tasks share a
    // minute; one task in eight has its alarm off.
    for (int day = 0; day <= days; ++day) {
        QList<int> minutes;
        for (int i = 0; i < 12; ++i)
            minutes << int(random.bounded(24 * 60));
        for (int i = 0; i < 24; ++i) {
            const int minute = minutes[random.bounded(12)];
            tasks << Task{day, QTime(minute / 60, minute % 60).toString("h:mm AP"),
                          QString("Task %1").arg(tasks.size()), random.bounded(8) == 0 ? "No" : "Yes"};
        }
    }
    // Zero appears twice, so half the seeds ring on time and the rest 5 or 15 minutes ahead.
    const AlarmOptions options{true, QList<int>{0, 0, 5, 15}[random.bounded(4)]};
    // Starting 17 s into the day keeps the first check inside minute 00:00, the start of the final
    // sweep.
    const QDateTime base(today, QTime(0, 0, 17));
    setNow(base);
    Run run(tasks, options);
    const QDateTime firstMinute(today, QTime(0, 0));

    // t is true time in ms since base; offset is the sum of clock changes, so wall() is what now()
    // answers.
    qint64 t = 0, offset = 0;
    const auto wall = [&] { return base.addMSecs(t + offset); };
    QDateTime maxWallChecked = base;
    bool running = true;
    // Lateness is counted from the latest of the ring moment, the panel becoming free and the last
    // wake or clock change.
    qint64 idleSince = 0, settledSince = 0; // the panel idle; awake, running, clock unchanged
    QDateTime shownRingAt;
    // Scheduled true times, -1 when not scheduled: the user's answer, the timer aimed at the next
    // moment, the check about every 50 s, the next disruption and the end of a suspend or closed
    // spell.
    qint64 userAt = -1, aimAt = -1, safetyAt = 50'000;
    qint64 disruptAt = between(10 * 60'000, 4 * 3'600'000);
    qint64 wakeAt = -1;
    QHash<QString, int> announced, snoozes;
    QHash<QString, QDateTime> snoozeEnds;
    QString shownKey;
    const qint64 end = qint64(days) * 86'400'000;

    const auto keyOf = [](const RaisedAlarm &alarm) {
        // Task identity plus due moment, matching the key built from IdColumn in the final sweep,
        // so rings of one task on different days stay apart.
        return alarm.task + '@' + alarm.due.toString(Qt::ISODate);
    };
    const auto raised = [&](const std::optional<RaisedAlarm> &alarm) {
        if (!alarm)
            return;
        const QString key = keyOf(*alarm);
        const int count = ++announced[key];
        // A key may be announced once, plus once per snooze.
        QVERIFY2(count <= 1 + snoozes.value(key), qPrintable("twice: " + key));
        // Nothing is announced before the latest wall moment checked so far.
        QVERIFY2(alarm->due <= maxWallChecked, qPrintable("early: " + key));
        const QDateTime ringAt = count == 1 ? alarm->due : snoozeEnds.value(key);
        // wall().msecsTo(ringAt) + t is the true time when the wall clock showed ringAt. Example:
        // t = 600000 with the wall at 10:00:01.5 and ringAt 10:00:00 gives 598500, 1500 ms late,
        // which passes.
        const qint64 eligible = std::max({wall().msecsTo(ringAt) + t, idleSince, settledSince});
        QVERIFY2(t - eligible <= 2000, qPrintable(QString("late by %1 ms: %2").arg(t - eligible).arg(key)));
        run.showing = true;
        shownKey = key;
        // The user answers the panel 5 to 90 s later.
        userAt = t + between(5'000, 90'000);
    };
    const auto check = [&] {
        setNow(wall());
        maxWallChecked = std::max(maxWallChecked, wall());
        raised(run.monitor->check(run.store, options, passAll, run.showing));
    };
    const auto aim = [&] {
        // No timer while a panel shows; otherwise the true time until the next wall moment, at
        // least 0, plus up to 300 ms.
        const QDateTime next =
            run.showing ? QDateTime() : run.monitor->nextMoment(run.store, options, passAll);
        aimAt = next.isValid() ? t + std::max<qint64>(0, wall().msecsTo(next)) + between(0, 300) : -1;
    };
    const auto checkAndAim = [&] {
        check();
        aim();
    };
    const auto userActs = [&] {
        // A key is snoozed at most twice, each time with one chance in three.
        const bool snooze = snoozes.value(shownKey) < 2 && random.bounded(3) == 0;
        run.showing = false;
        idleSince = t;
        userAt = -1;
        if (snooze) {
            const int minutes = QList<int>{5, 15, 60}[random.bounded(3)];
            setNow(wall());
            QVERIFY(run.monitor->snoozeShown(minutes));
            ++snoozes[shownKey];
            // The wall moment the snooze ends, used as the ring moment for later announcements.
            snoozeEnds[shownKey] = wall().addSecs(minutes * 60);
        } else {
            run.monitor->clearShown();
        }
        checkAndAim();
    };

    checkAndAim();
    // The loop runs past the end while a panel shows, a wake is due or an aim lies within two
    // hours, so moments near the end are still checked.
    while (t < end || run.showing || wakeAt >= 0 || (aimAt >= 0 && aimAt < t + 2 * 3'600'000)) {
        // The next thing that happens.
        qint64 next = std::numeric_limits<qint64>::max();
        // Disruptions are scheduled only before the end.
        for (qint64 when : {userAt, aimAt, safetyAt, wakeAt, t < end ? disruptAt : -1})
            if (when >= 0)
                next = std::min(next, when);
        if (next == std::numeric_limits<qint64>::max())
            break;
        // t never moves back.
        t = std::max(t, next);
        if (QTest::currentTestFailed())
            return;

        // One event is handled per round; another at the same t is taken in the next round.
        if (t == wakeAt) { // back from a suspend or a closed program
            wakeAt = -1;
            if (!running) {
                running = true;
                // A closed program restarts with a fresh monitor on the same state file.
                run.restart();
            }
            // Lateness counts from the wake, and the 50-second check starts again.
            settledSince = idleSince = t;
            safetyAt = t + 50'000;
            if (run.showing)
                userAt = t + between(5'000, 90'000);
            checkAndAim(); // at start, or the look every second after a wake
        } else if (t == disruptAt) {
            switch (random.bounded(3)) {
            case 0: // suspend: nothing runs, nobody answers the panel
                wakeAt = t + between(1'000, 3 * 3'600'000);
                // A suspend stops every timer but leaves the panel showing; its answer is
                // scheduled at the wake.
                aimAt = safetyAt = userAt = -1;
                break;
            case 1: // the program closes and starts again later
                // A closed program shows no panel.
                running = false;
                run.showing = false;
                wakeAt = t + between(60'000, 6 * 3'600'000);
                aimAt = safetyAt = userAt = -1;
                break;
            default: // the clock is set, either way; the look every second notices within a second
                // The clock moves by 1 minute to 2 hours, forward or back, and a check follows
                // within a second.
                offset += between(60'000, 2 * 3'600'000) * (random.bounded(2) ? 1 : -1);
                settledSince = t;
                aimAt = t + between(0, 1'000);
                break;
            }
            // The next disruption comes 10 minutes to 4 hours after this one or after its wake.
            disruptAt = std::max(t, wakeAt) + between(10 * 60'000, 4 * 3'600'000);
        } else if (t == userAt) {
            userActs();
        } else if (t == safetyAt) {
            // The periodic check repeats every 48 to 52 s.
            safetyAt = t + between(48'000, 52'000);
            checkAndAim();
        } else if (t == aimAt) {
            checkAndAim();
        }
    }

    // Every moment from the first check's minute to the last check is announced, once more per snooze.
    for (const Task &task : std::as_const(tasks)) {
        // Tasks with their alarm off are never announced.
        if (task.alarm != "Yes")
            continue;
        // Task names are "Task n" and unique, so the What text finds the task's row after sorting.
        const int row = [&] {
            for (int r = 1; r < run.store.rowCount(); ++r)
                if (run.store.cell(StoreWhat, r) == task.what)
                    return r;
            return -1;
        }();
        const QDateTime due =
            alarmMoment(dayNumber(today) + task.dayOffset, alarmMinuteOfDay(task.time), options.minutesAhead);
        // Moments before the first minute or after the latest checked wall moment are outside the
        // sweep.
        if (due < firstMinute || due > maxWallChecked)
            continue;
        // The key is built as keyOf() builds it, from IdColumn and the ISO moment.
        const QString key = run.store.cell(IdColumn, row) + '@' + due.toString(Qt::ISODate);
        QVERIFY2(announced.value(key) == 1 + snoozes.value(key),
                 qPrintable(QString("%1 announced %2 times, snoozed %3")
                                .arg(key)
                                .arg(announced.value(key))
                                .arg(snoozes.value(key))));
    }
}

QTEST_MAIN(TestAlarmMonitor)
#include "tst_alarmmonitor.moc"
