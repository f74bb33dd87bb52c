// Random sequences of user commands through the main window, with random filter states, checked against a
// plain model of the tasks (each task by identity: its list or day and its texts). After every command the
// store, the three task files and the two lists agree with the model; undoing every command gives the
// starting files back byte for byte.
//
// A sync may bring another client's changes while the editor is open, and another program may rewrite a
// task file: in place in two parts with a pause (emptied or cut mid-row first), without the identity
// column (an earlier version's file, a spreadsheet's round trip) or with a field in Windows-1252, perhaps
// while a command is given here. After such changes the model's undo history starts from there, as they
// are no command of the session.
//
// CORVANE_PROPERTY_STEPS sets the number of commands per seed (60 unless set) for a longer run.
#include "app/calendarpane.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "calendar/monthcalendar.h"
#include "editing/taskeditor.h"
#include "filters/filterdialog.h"
#include "output/printselectiondialog.h"
#include "recurrence/repeatdialog.h"
#include "runningprogram.h"
#include "store/clock.h"
#include "store/completedhistory.h"
#include "store/dateformats.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "sync/remotechanges.h"
#include "sync/synctask.h"
#include "testsupport.h"
#include "widgets/shadowlabel.h"
#include "widgets/taskgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QUndoStack>

#include <memory>
#include <random>

using namespace corvane;

namespace {

const QDate today(2000, 3, 15);
const QList<QDate> days{QDate(2000, 3, 13), QDate(2000, 3, 14), QDate(2000, 3, 15), QDate(2000, 3, 16),
                        QDate(2000, 3, 17)};
const QStringList categories{"Work", "Home", "Errands"};
const QStringList words{"Café",     "with",  "Zoë",    "call", "the", "bank",
                        "\"blue\"", "naïve", "report", "tax",  "à"};
const QList<std::pair<QTime, QString>> times{{QTime(7, 15), "7:15 AM"},
                                             {QTime(9, 0), "9:00 AM"},
                                             {QTime(14, 30), "2:30 PM"},
                                             {QTime(23, 45), "11:45 PM"}};

struct Task {
    int day = 0; // 0 for a task of no day, which has no time and no alarm
    QString time, category, what, done, alarm;
    bool operator==(const Task &) const = default;
};

struct Model {
    QMap<QString, Task> tasks; // by identity
    QStringList completed;     // the What of each record of the history
    bool operator==(const Model &other) const { return describe() == other.describe(); }
    QStringList describe() const;
};

QStringList Model::describe() const {
    const Model &model = *this;
    QStringList lines;
    for (auto it = model.tasks.begin(); it != model.tasks.end(); ++it) {
        const Task &t = it.value();
        lines << QStringList{it.key(), QString::number(t.day), t.time, t.category, t.what, t.done, t.alarm}
                     .join(" | ");
    }
    // The history keeps its own order (it sorts by date): its records count as a multiset.
    QStringList completed = model.completed;
    completed.sort();
    lines << "completed: " + completed.join(" / ");
    return lines;
}

struct Filter {
    QSet<QString> hidden;
    bool done = true, notDone = true;
    bool passes(const Task &task) const {
        return (task.done == "Yes" ? done : notDone) && !hidden.contains(task.category);
    }
};

// What the tables hold, read as the model reads tasks.
Model modelOf(const TaskTable &store, const TaskTable &nonday, const TaskTable &history) {
    Model model;
    for (int row = 1; row < store.rowCount(); ++row)
        model.tasks.insert(store.rowId(row), {dayOfKey(store.cell(StoreKey, row)), store.cell(StoreTime, row),
                                              store.cell(StoreCategory, row), store.cell(StoreWhat, row),
                                              store.cell(StoreDone, row), store.cell(StoreAlarm, row)});
    for (int row = 1; row < nonday.rowCount(); ++row)
        if (!nonday.rowIsEmpty(row) || !nonday.rowId(row).isEmpty())
            model.tasks.insert(nonday.rowId(row),
                               {0, QString(), nonday.cell(NondayCategory, row), nonday.cell(NondayWhat, row),
                                nonday.cell(NondayDone, row), QString()});
    for (int row = 1; row < history.rowCount(); ++row)
        if (!history.rowIsEmpty(row))
            model.completed << history.cell(CompWhat, row);
    return model;
}

// Every row's cells and, unless left out, its identity; the column widths follow the window and are left
// out.
QStringList rows(const TaskTable &table, bool withIds = true) {
    QStringList all;
    for (int row = 0; row < table.rowCount(); ++row)
        all << (withIds ? table.rowCells(row) << table.rowId(row) : table.rowCells(row)).join('|');
    return all;
}

bool anyId(const TaskTable &table) {
    for (int row = 1; row < table.rowCount(); ++row)
        if (!table.rowId(row).isEmpty())
            return true;
    return false;
}

// The bytes of a task file read as `table` reads them, against the table. A file another program wrote
// without identities (its tasks took theirs when read) is compared by its cells.
void compareFile(const QByteArray &bytes, const TaskTable &table) {
    TaskTable read = table;
    read.setRowCount(1);
    QVERIFY(read.fromGridBytes(bytes, QStringLiteral("task file"), nullptr));
    const bool withIds = anyId(read) || !anyId(table);
    QCOMPARE(rows(read, withIds), rows(table, withIds));
}

// Types the text as a keyboard does, accents included.
void type(QWidget *widget, const QString &text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// One run: the program started on the fixture, the model beside it, and the undo history of both.
class Session {
public:
    explicit Session(quint32 seed);
    // One random command and the checks after it.
    void step();
    // Undoes every command; the files are then the starting ones.
    void undoAll();
    // The commands so far, to make a failing sequence into a plain test.
    QStringList log;

private:
    struct Snapshot {
        TaskTable store, nonday, history;
        Model model;
    };
    using Command = void (Session::*)();

    void writeFixture();
    void check();
    // New identities get the tasks they were expected for, matched by their texts.
    Model withAdded(Model expected, const QList<Task> &added) const;
    // After a command: the model as expected, and the step is recorded.
    void commandDone(Model expected, const QList<Task> &added = {});
    // The undo history of the model starts again from here.
    void rebase();

    int randomInt(int bound) { return int(random() % quint32(bound)); }
    template <typename T> const T &pick(const QList<T> &list) { return list[randomInt(int(list.size()))]; }
    QString randomWhat();
    int selectedDay() const { return dayNumber(main->selectedDate().date()); }
    // A row of the list holding a task (0 when none), with `want` true for it.
    int taskRow(TaskGrid *list, const std::function<bool(const Task &)> &want = {});
    // Makes a task of the day list (dated) or of the non-date list current; its identity, empty when the
    // list holds none that `want` is true for.
    QString selectTask(bool dated, const std::function<bool(const Task &)> &want = {});
    MonthCalendar *showing(const QDate &date) const;

    void selectDay();
    void setFilter();
    void add();
    void edit();
    void syncWhileEditing();
    // Edits a task in the editor; with `syncMeanwhile`, a sync brings changes while the editor is open.
    void editTask(bool syncMeanwhile);
    // A sync's changes as the sync puts them into the store: a task added, one changed, or one removed,
    // `edited` more often than the others. The model follows.
    SyncPlan randomSync(const QString &edited, Model &expected);
    void complete();
    void remove();
    void dragToDay();
    void dragBetweenLists();
    void reorder();
    void repeat();
    void clear();
    void restore();
    void editNotes();
    // Another program rewrites grid.grd or gridNon.grd with a task added, one changed and one removed,
    // perhaps while a command is given here.
    void otherProgramWrites();
    // What another program's version changed: tasks gone, tasks put by identity, tasks added under
    // identities the program gives them.
    struct TheirChanges {
        QStringList gone;
        QMap<QString, Task> put;
        QList<Task> added;
    };
    // Their version of the table: a task added (with the text `newWhat`), and one changed and one removed
    // where there are tasks enough. The commands here leave the tasks they touched alone meanwhile.
    TaskTable theirVersion(const TaskTable &ours, bool withIds, const QString &newWhat,
                           TheirChanges &changes);
    void undo();
    void redo();
    // Undo or Redo of the Edit menu: the model of that step of the history.
    void goThroughHistory(QAction *action, const QString &name);

    std::mt19937 random;
    std::unique_ptr<test::RunningProgram> running;
    MainWindow *main = nullptr;
    QUndoStack *undoStack = nullptr;
    Model model;
    Filter filter;
    // The model after each step of the undo history, from the start.
    QList<Model> models;
    int startIndex = 0;
    // The undo history's index before the command of the step.
    int indexBefore = 0;
    QList<Snapshot> snapshots;
    QByteArray startStore, startNonday, startHistory;
    // Tasks another program is changing: no command here picks them meanwhile.
    QSet<QString> theirs;
    // While another program writes, a command here is done without the checks, which wait for the end.
    bool otherProgramWriting = false;
    // Files another program wrote in a form of its own (no identities, Windows-1252): undoing gives their
    // tasks back, not their bytes.
    QSet<QString> foreignForm;
    int otherWrites = 0;
};

Session::Session(quint32 seed) : random(seed) {
    running = std::make_unique<test::RunningProgram>(QDateTime(today, QTime(10, 30)));
    running->restartWith([this] { writeFixture(); });
    main = running->main;
    QVERIFY(running->exposed);
    undoStack = main->store().undoStack();
    startIndex = undoStack->index();
    models << model;
    startStore = test::readFile(besideProgram("grid.grd"));
    startNonday = test::readFile(besideProgram("gridNon.grd"));
    startHistory = test::readFile(completedFileName());
    check();
}

void Session::writeFixture() {
    test::writeFile(besideProgram("category.xxx"), "Work\r\nHome\r\nErrands\r\n");
    test::writeFile(besideProgram("category.yyy"), "Work\r\nHome\r\nErrands\r\n");
    const QList<std::pair<QString, Task>> tasks{
        {"a000000000000001", {dayNumber(days[0]), "9:00 AM", "Work", "Call the bank", "No", "No"}},
        {"a000000000000002",
         {dayNumber(today), "7:15 AM", "Home", "Café with Zoë\r\nbring the \"blue\" folder\r\n", "No",
          "Yes"}},
        {"a000000000000003", {dayNumber(today), "2:30 PM", "Errands", "Pay the rent", "Yes", "No"}},
        {"a000000000000004", {dayNumber(days[3]), "9:00 AM", "Work", "naïve report", "No", "No"}},
        {"a000000000000005", {0, "", "Home", "Buy paint", "No", ""}},
        {"a000000000000006", {0, "", "Work", "Sort the tax papers\r\nsecond line", "Yes", ""}},
    };
    TaskTable store, nonday;
    setUpStoreTable(store);
    setUpNondayTable(nonday);
    nonday.setRowCount(1);
    QHash<int, int> sequence;
    for (const auto &[id, task] : tasks) {
        model.tasks.insert(id, task);
        TaskTable &table = task.day ? store : nonday;
        const int row = table.rowCount();
        table.setRowCount(row + 1);
        table.setRowCells(row, task.day
                                   ? QStringList{storeKey(task.day, 101 + sequence[task.day]++), task.time,
                                                 task.category, task.what, task.done, task.alarm}
                                   : QStringList{task.category, task.what, task.done});
        table.setRowId(row, id);
    }
    QVERIFY(store.save(besideProgram("grid.grd")));
    QVERIFY(nonday.save(besideProgram("gridNon.grd")));
    QVERIFY(emptyCompletedTable().save(completedFileName()));
}

void Session::check() {
    TaskStore &store = main->store();
    const TaskTable &gridStore = store.gridStore();
    // The store: keyed, one identity per task, and in the order a sort of the whole store gives.
    for (int row = 1; row < gridStore.rowCount(); ++row)
        QVERIFY(!gridStore.cell(StoreKey, row).isEmpty());
    TaskTable sorted = gridStore;
    sorted.sort();
    QCOMPARE(rows(gridStore), rows(sorted));
    const Model stored = modelOf(gridStore, store.nonday(), store.history());
    QCOMPARE(stored.describe(), model.describe());
    QCOMPARE(stored.tasks.size(), qsizetype(gridStore.rowCount() - 1) + (store.nonday().rowCount() - 1) -
                                      (store.nonday().rowIsEmpty(1) && store.nonday().rowId(1).isEmpty()));
    for (auto it = model.tasks.begin(); it != model.tasks.end(); ++it) {
        const TaskPlace place = store.findTask(it.key());
        QCOMPARE(place.list, it->day ? TaskPlace::List::Dated : TaskPlace::List::Nonday);
        const TaskTable &table = it->day ? gridStore : store.nonday();
        QCOMPARE(table.rowId(place.row), it.key());
    }
    QCOMPARE(store.findTask("ffffffffffffffff").list, TaskPlace::List::None);
    // The files.
    compareFile(test::readFile(besideProgram("grid.grd")), gridStore);
    compareFile(test::readFile(besideProgram("gridNon.grd")), store.nonday());
    compareFile(test::readFile(completedFileName()), store.history());
    // The day list: the tasks of the day the filter lets through, and perhaps some it hides that were put
    // there; nothing else.
    const TaskTable &day = main->dayList()->table();
    QCOMPARE(main->dayList()->model()->rowCount(), day.rowCount() - 1);
    QSet<QString> listed;
    for (int row = 1; row < day.rowCount(); ++row) {
        const QString &id = day.rowId(row);
        if (id.isEmpty()) {
            QVERIFY(day.rowIsEmpty(row));
            continue;
        }
        QVERIFY2(model.tasks.contains(id), qPrintable("the day list shows a task that is gone: " + id));
        const Task &task = model.tasks[id];
        QCOMPARE(task.day, selectedDay());
        QCOMPARE(day.rowCells(row),
                 (QStringList{task.time, task.category, task.what, task.done, task.alarm}));
        QCOMPARE(main->dayList()->model()->index(row - 1, DayWhat).data().toString(), task.what);
        listed.insert(id);
    }
    for (auto it = model.tasks.begin(); it != model.tasks.end(); ++it)
        if (it->day == selectedDay() && filter.passes(*it))
            QVERIFY2(listed.contains(it.key()), qPrintable("the day list misses " + it.key()));
    // The non-date list shows the store's own table.
    QCOMPARE(&main->nondayList()->table(), &store.nonday());
    QCOMPARE(main->nondayList()->model()->rowCount(), store.nonday().rowCount() - 1);
    QCOMPARE(main->nondayListTitle()->text(), nondayTitle(store.nonday()));
    // Every dialog was answered as scripted, and nothing went wrong on the way.
    QVERIFY2(running->modal.unexpected.isEmpty(), qPrintable(running->modal.unexpected.join(", ")));
    QVERIFY(running->modal.handlers.empty());
    QVERIFY2(running->prompts.errors.isEmpty(), qPrintable(running->prompts.errors.join(", ")));
}

Model Session::withAdded(Model expected, const QList<Task> &added) const {
    // The store gave new tasks their identities.
    QList<Task> waiting = added;
    const Model stored = modelOf(main->store().gridStore(), main->store().nonday(), main->store().history());
    for (auto it = stored.tasks.begin(); it != stored.tasks.end(); ++it) {
        if (expected.tasks.contains(it.key()) || model.tasks.contains(it.key()))
            continue;
        const qsizetype at = waiting.indexOf(*it);
        if (at >= 0)
            expected.tasks.insert(it.key(), waiting.takeAt(at));
    }
    for (int i = 0; i < waiting.size(); ++i)
        expected.tasks.insert(QStringLiteral("(missing %1)").arg(i), waiting[i]);
    return expected;
}

void Session::commandDone(Model expected, const QList<Task> &added) {
    expected = withAdded(std::move(expected), added);
    if (otherProgramWriting) {
        model = expected;
        return;
    }
    const int before = indexBefore - startIndex;
    if (undoStack->index() == indexBefore + 1) {
        models.resize(before + 1);
        models << expected;
    } else {
        // A command that changed nothing leaves no step.
        QCOMPARE(undoStack->index(), indexBefore);
        QVERIFY2(expected == models[before], "a change of the tasks made no undo step");
    }
    model = expected;
    check();
}

void Session::rebase() {
    models = {model};
    startIndex = undoStack->index();
    startStore = test::readFile(besideProgram("grid.grd"));
    startNonday = test::readFile(besideProgram("gridNon.grd"));
    startHistory = test::readFile(completedFileName());
}

QString Session::randomWhat() {
    QStringList chosen;
    for (int n = 1 + randomInt(4); n > 0; --n)
        chosen << pick(words);
    return chosen.join(' ');
}

int Session::taskRow(TaskGrid *list, const std::function<bool(const Task &)> &want) {
    QList<int> rows;
    for (int row = 1; row < list->table().rowCount(); ++row) {
        const QString &id = list->table().rowId(row);
        if (!id.isEmpty() && !theirs.contains(id) && (!want || want(model.tasks.value(id))))
            rows << row;
    }
    return rows.isEmpty() ? 0 : pick(rows);
}

QString Session::selectTask(bool dated, const std::function<bool(const Task &)> &want) {
    TaskGrid *list = dated ? main->dayList() : main->nondayList();
    const int row = taskRow(list, want);
    if (row == 0)
        return QString();
    list->setRow(row);
    return list->table().rowId(row);
}

MonthCalendar *Session::showing(const QDate &date) const {
    for (MonthCalendar *calendar : main->calendarPane().calendars())
        if (calendar->date().year() == date.year() && calendar->date().month() == date.month())
            return calendar;
    return nullptr;
}

void Session::step() {
    static const QList<std::pair<Command, int>> commands{
        {&Session::selectDay, 3},
        {&Session::setFilter, 2},
        {&Session::add, 4},
        {&Session::edit, 3},
        {&Session::complete, 2},
        {&Session::remove, 2},
        {&Session::dragToDay, 2},
        {&Session::dragBetweenLists, 3},
        {&Session::reorder, 2},
        {&Session::repeat, 1},
        {&Session::clear, 1},
        {&Session::restore, 1},
        {&Session::editNotes, 2},
        {&Session::undo, 4},
        {&Session::redo, 2},
        {&Session::syncWhileEditing, 2},
        {&Session::otherProgramWrites, 3},
    };
    int total = 0;
    for (const auto &command : commands)
        total += command.second;
    int chosen = randomInt(total);
    indexBefore = undoStack->index();
    for (const auto &[command, weight] : commands) {
        if (chosen < weight) {
            (this->*command)();
            break;
        }
        chosen -= weight;
    }
    if (randomInt(8) == 0)
        snapshots.append({main->store().gridStore(), main->store().nonday(), main->store().history(), model});
}

void Session::selectDay() {
    const QDate date = pick(days);
    log << "select " + date.toString(Qt::ISODate);
    main->calendarPane().currentCalendar()->setDate(date);
    check();
}

void Session::setFilter() {
    Filter chosen;
    for (const QString &category : categories)
        if (randomInt(3) == 0)
            chosen.hidden.insert(category);
    chosen.done = randomInt(3) != 0;
    chosen.notDone = randomInt(4) != 0;
    log << QStringLiteral("filter hides %1, done %2, not done %3")
               .arg(QStringList(chosen.hidden.begin(), chosen.hidden.end()).join(','))
               .arg(chosen.done)
               .arg(chosen.notDone);
    running->modal.then([&chosen](QDialog &dialog) {
        auto &window = static_cast<FilterDialog &>(dialog);
        window.show();
        for (int row = 0; row < window.cbWhat->count(); ++row) {
            QListWidgetItem *item = window.cbWhat->item(row);
            item->setCheckState(chosen.hidden.contains(item->text()) ? Qt::Unchecked : Qt::Checked);
        }
        if (window.cbDone->isChecked() != chosen.done)
            window.cbDone->click();
        if (window.cbNotDone->isChecked() != chosen.notDone)
            window.cbNotDone->click();
        window.btOK->click();
        return window.result();
    });
    main->findChild<QAction *>("btFilter")->trigger();
    filter = chosen;
    commandDone(model);
}

void Session::add() {
    const bool dated = randomInt(3) != 0;
    const auto &[time, timeText] = pick(times);
    Task task{dated ? selectedDay() : 0,
              dated ? timeText : QString(),
              pick(categories),
              randomWhat(),
              "No",
              dated ? yesNo(randomInt(2)) : QString()};
    log << QStringLiteral("add \"%1\" to %2").arg(task.what).arg(task.day);
    running->modal.then([&task, time](QDialog &dialog) {
        auto &editor = static_cast<TaskEditor &>(dialog);
        editor.show();
        type(editor.memMain, task.what);
        editor.cbCategory->setEditText(task.category);
        if (task.day) {
            editor.dtTime->setTime(time);
            editor.cbAlarm->setChecked(task.alarm == "Yes");
        }
        editor.btOK->click();
        return editor.result();
    });
    test::trigger(*main, dated ? "dayAddButton" : "nondayAddButton");
    commandDone(model, {task});
}

void Session::edit() {
    editTask(false);
}

void Session::syncWhileEditing() {
    editTask(true);
}

void Session::editTask(bool syncMeanwhile) {
    const bool dated = randomInt(2) != 0;
    const QString id = selectTask(dated);
    if (id.isEmpty())
        return;
    Model expected = model;
    const SyncPlan sync = syncMeanwhile ? randomSync(id, expected) : SyncPlan();
    Task task = model.tasks[id];
    task.category = pick(categories);
    if (randomInt(2))
        task.what = randomWhat();
    const auto &[time, timeText] = pick(times);
    // A done task's editor hides the time and the alarm.
    const bool timed = dated && task.done == "No";
    if (timed) {
        task.time = timeText;
        task.alarm = yesNo(randomInt(2));
    }
    log << QStringLiteral("edit %1 to \"%2\"").arg(id, task.what);
    const QString what = task.what == model.tasks[id].what ? QString() : task.what;
    running->modal.then([&, time, timed](QDialog &dialog) {
        auto &editor = static_cast<TaskEditor &>(dialog);
        editor.show();
        if (syncMeanwhile)
            applyRemoteChanges(main->store(), sync);
        if (!what.isEmpty()) {
            editor.memMain->selectAll();
            type(editor.memMain, what);
        }
        editor.cbCategory->setEditText(task.category);
        if (timed) {
            editor.dtTime->setTime(time);
            editor.cbAlarm->setChecked(task.alarm == "Yes");
        }
        editor.btOK->click();
        return editor.result();
    });
    test::trigger(*main, dated ? "dayEditButton" : "nondayEditButton");
    // A task the sync changed or removed keeps the sync's version; the edit becomes a task of its own.
    const bool overtaken = expected.tasks.value(id) != model.tasks[id];
    if (!overtaken)
        expected.tasks[id] = task;
    const QList<Task> added = overtaken ? QList<Task>{task} : QList<Task>();
    if (!syncMeanwhile)
        return commandDone(expected, added);
    model = withAdded(expected, added);
    check();
    rebase();
}

SyncPlan Session::randomSync(const QString &edited, Model &expected) {
    const QHash<QString, IcalTask> here = localTasks(main->store().gridStore(), main->store().nonday());
    const QString id = randomInt(2) ? edited : pick(here.keys());
    SyncPlan plan;
    const int kind = randomInt(3);
    if (kind == 0) {
        log << "meanwhile a sync removes " + id;
        plan.localRemovals.append({id, contentHash(here[id])});
        expected.tasks.remove(id);
        return plan;
    }
    IcalTask task = kind == 1 ? IcalTask{} : here[id];
    if (kind == 1) {
        const bool dated = randomInt(3) != 0;
        task = {dated ? dayNumber(pick(days)) : 0,
                dated ? pick(times).second : QString(),
                pick(categories),
                randomWhat(),
                false,
                false};
    } else {
        task.what += QStringLiteral(" (changed there)");
    }
    const QString putId = kind == 1 ? newTaskId() : id;
    log << QStringLiteral("meanwhile a sync puts %1 \"%2\"").arg(putId, task.what);
    plan.localPuts.append({{putId, task}, kind == 1 ? QByteArray() : contentHash(here[id])});
    expected.tasks[putId] = {task.day,         task.isDated() ? task.time : QString(),
                             task.category,    task.what,
                             yesNo(task.done), task.isDated() ? yesNo(task.alarm) : QString()};
    return plan;
}

void Session::complete() {
    const bool dated = randomInt(2) != 0;
    const QString id = selectTask(dated, [](const Task &task) { return task.done == "No"; });
    if (id.isEmpty())
        return;
    log << "complete " + id;
    Model expected = model;
    expected.tasks[id].done = "Yes";
    if (dated)
        expected.tasks[id].alarm = "No";
    expected.completed << expected.tasks[id].what;
    running->modal.then([](QDialog &dialog) {
        auto &editor = static_cast<TaskEditor &>(dialog);
        editor.show();
        type(editor.memComplete, "Done, façade too");
        editor.completionOkButton->click();
        return editor.result();
    });
    test::trigger(*main, dated ? "dayCompleteButton" : "nondayCompleteButton");
    commandDone(expected);
}

void Session::remove() {
    const bool dated = randomInt(2) != 0;
    const QString id = selectTask(dated);
    if (id.isEmpty())
        return;
    log << "delete " + id;
    Model expected = model;
    expected.tasks.remove(id);
    test::trigger(*main, dated ? "dayDeleteButton" : "nondayDeleteButton");
    commandDone(expected);
}

void Session::dragToDay() {
    const bool dated = randomInt(2) != 0;
    const QDate date = pick(days);
    MonthCalendar *calendar = showing(date);
    const QString id = selectTask(dated);
    if (id.isEmpty() || !calendar)
        return;
    TaskGrid *list = dated ? main->dayList() : main->nondayList();
    log << QStringLiteral("drag %1 onto %2").arg(id, date.toString(Qt::ISODate));
    Model expected = model;
    Task &task = expected.tasks[id];
    task.day = dayNumber(date);
    if (!dated) {
        task.time = formatDateTime(QStringLiteral("t"), now());
        task.alarm = "No";
    }
    int cell = 1;
    while (cell < 42 && calendar->dateOfCell(cell) != date)
        ++cell;
    QVERIFY(test::dragTo(list, calendar, calendar->cellRect(cell).center()));
    QCOMPARE(main->selectedDate().date(), date);
    commandDone(expected);
}

void Session::dragBetweenLists() {
    const bool fromDay = randomInt(2) != 0;
    TaskGrid *source = fromDay ? main->dayList() : main->nondayList();
    TaskGrid *target = fromDay ? main->nondayList() : main->dayList();
    const QString id = selectTask(fromDay);
    if (id.isEmpty())
        return;
    const int at = 1 + randomInt(target->table().rowCount() - 1);
    log << QStringLiteral("drag %1 to the other list at row %2").arg(id).arg(at);
    Model expected = model;
    Task &task = expected.tasks[id];
    if (fromDay) {
        task = {0, QString(), task.category, task.what, task.done, QString()};
    } else {
        task = {selectedDay(), formatDateTime(QStringLiteral("t"), now()),
                task.category, task.what,
                task.done,     "No"};
    }
    QVERIFY(test::dragToRow(source, target, at));
    commandDone(expected);
}

void Session::reorder() {
    TaskGrid *list = randomInt(2) ? main->dayList() : main->nondayList();
    const int row = taskRow(list);
    const int to = taskRow(list);
    if (row == 0 || to == row)
        return;
    log << QStringLiteral("reorder %1 from row %2 to %3").arg(list->objectName()).arg(row).arg(to);
    list->setRow(row);
    QVERIFY(test::dragToRow(list, list, to));
    commandDone(model);
}

void Session::repeat() {
    const QString id = selectTask(true, [](const Task &task) { return task.done == "No"; });
    if (id.isEmpty())
        return;
    const Task original = model.tasks[id];
    const QDate last = main->selectedDate().date().addDays(1 + randomInt(3));
    log << "repeat " + id + " daily to " + last.toString(Qt::ISODate);
    QList<QDate> dates;
    running->modal.then([this, &dates, last](QDialog &dialog) {
        auto &editor = static_cast<TaskEditor &>(dialog);
        editor.show();
        running->modal.then([this, &dates, last](QDialog &repeatDialog) {
            auto &recur = static_cast<RepeatDialog &>(repeatDialog);
            recur.show();
            recur.rbDaily->click();
            recur.lastDateBox->setDate(last);
            recur.btPreview->click();
            dates = recur.previewDates();
            running->prompts.confirmAnswers = {true};
            recur.btOK->click();
            return recur.result();
        });
        editor.btRepeat->click();
        if (editor.isVisible() && editor.result() == 0)
            editor.btCancel->click();
        return editor.result();
    });
    test::trigger(*main, "dayEditButton");
    QVERIFY(!dates.isEmpty());
    QList<Task> copies;
    for (const QDate &date : dates) {
        Task copy = original;
        copy.day = dayNumber(date);
        copies << copy;
    }
    commandDone(model, copies);
}

void Session::clear() {
    const bool done = randomInt(2), notDone = randomInt(2), nonDate = !done && !notDone ? true : randomInt(2);
    log << QStringLiteral("clear done %1, not done %2, non-date %3").arg(done).arg(notDone).arg(nonDate);
    Model expected = model;
    expected.tasks.removeIf([&](QMap<QString, Task>::iterator it) {
        const Task &task = it.value();
        return task.day ? (task.done == "Yes" ? done : notDone) : nonDate;
    });
    running->modal.then([=](QDialog &dialog) {
        auto &print = static_cast<PrintSelectionDialog &>(dialog);
        print.show();
        print.rbAll->setChecked(true);
        print.cbDone->setChecked(done);
        print.cbNotDone->setChecked(notDone);
        print.cbNonDate->setChecked(nonDate);
        print.cbCat->setChecked(false);
        print.btOK->click();
        return print.result();
    });
    main->findChild<QAction *>("clearAllAction")->trigger();
    commandDone(expected);
}

// What Restore does with an archive: all three tables replaced in one step.
void Session::restore() {
    if (snapshots.isEmpty())
        return;
    const Snapshot &snapshot = pick(snapshots);
    log << "restore a snapshot";
    {
        TaskStep step(main->store(), "Restore");
        main->store().replaceAll(TaskTable(snapshot.store), TaskTable(snapshot.nonday),
                                 TaskTable(snapshot.history));
    }
    commandDone(snapshot.model);
}

void Session::editNotes() {
    const QString id = selectTask(true);
    if (id.isEmpty())
        return;
    Model expected = model;
    expected.tasks[id].what = randomWhat();
    log << QStringLiteral("notes of %1 to \"%2\"").arg(id, expected.tasks[id].what);
    // Typed into the window the user clicked into: its focus leaving the memo hands the notes in. (Once
    // events were dealt with after a dialog closed, offscreen no window is active until one is made so.)
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    main->findChild<QPlainTextEdit *>("notesMemo")->setFocus();
    main->findChild<QPlainTextEdit *>("notesMemo")->selectAll();
    type(main->findChild<QPlainTextEdit *>("notesMemo"), expected.tasks[id].what);
    main->dayList()->setFocus();
    commandDone(expected);
}

void Session::otherProgramWrites() {
    const bool dated = randomInt(2) != 0;
    const QString fileName = besideProgram(dated ? "grid.grd" : "gridNon.grd");
    enum Form { InParts, WithoutIds, Windows1252 };
    const auto form = Form(randomInt(3));
    const QString newWhat = randomWhat() + QStringLiteral(" (là-bas %1)").arg(++otherWrites);
    TheirChanges changes;
    QByteArray bytes = theirVersion(dated ? main->store().gridStore() : main->store().nonday(),
                                    form != WithoutIds, newWhat, changes)
                           .toGridBytes();
    // "là-bas" holds a letter Windows-1252 writes in a byte of its own.
    if (form == Windows1252)
        bytes.replace(newWhat.toUtf8(), newWhat.toLatin1());
    static const QStringList forms{"in two parts", "without identities", "with a field in Windows-1252"};
    log << QStringLiteral("another program writes %1 %2").arg(QFileInfo(fileName).fileName(), forms[form]);
    if (form != InParts)
        foreignForm.insert(fileName);

    QSignalSpy told(&main->store(), &TaskStore::diskChangesTaken);
    const auto commandHere = [this] {
        static const QList<Command> commands{&Session::add, &Session::edit, &Session::remove,
                                             &Session::complete};
        if (randomInt(2) == 0)
            return;
        otherProgramWriting = true;
        (this->*pick(commands))();
        otherProgramWriting = false;
    };
    if (form == InParts) {
        // Emptied or cut mid-row; the rest follows after a pause, with a command here meanwhile.
        const qsizetype headerEnd = bytes.indexOf('\n') + 1;
        qsizetype cut = randomInt(3) == 0 ? 0 : headerEnd + randomInt(int(bytes.size() - headerEnd - 1));
        while (cut > 0 && bytes[cut - 1] == '\n')
            --cut;
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(bytes.left(cut)) == cut && file.flush());
        QTest::qWait(300 + randomInt(400));
        QCOMPARE(
            modelOf(main->store().gridStore(), main->store().nonday(), main->store().history()).describe(),
            model.describe());
        commandHere();
        QTest::qWait(randomInt(300));
        QVERIFY(file.write(bytes.mid(cut)) == bytes.size() - cut && file.flush());
    } else {
        test::writeFile(fileName, bytes);
        commandHere();
    }
    // Their tasks and ours, each once, whenever the version is taken in.
    Model expected = model;
    for (const QString &id : changes.gone)
        expected.tasks.remove(id);
    expected.tasks.insert(changes.put);
    const auto stored = [this] {
        return modelOf(main->store().gridStore(), main->store().nonday(), main->store().history());
    };
    QTRY_COMPARE_WITH_TIMEOUT(stored().describe(), withAdded(expected, changes.added).describe(), 10000);
    QVERIFY(main->store().waitForWrites(10000));
    QCoreApplication::processEvents();
    for (const QList<QVariant> &message : told)
        QVERIFY2(!message.first().toString().contains("half-written") &&
                     !message.first().toString().contains("cannot be read"),
                 qPrintable(message.first().toString()));
    QCOMPARE(QDir(programFolder()).entryList({"*.bad*"}, QDir::Files), QStringList());
    theirs.clear();
    model = withAdded(expected, changes.added);
    check();
    rebase();
}

TaskTable Session::theirVersion(const TaskTable &ours, bool withIds, const QString &newWhat,
                                TheirChanges &changes) {
    const bool dated = ours.columnCount() == StoreAlarm + 1;
    TaskTable table = ours;
    QList<int> taskRows;
    for (int row = 1; row < table.rowCount(); ++row)
        if (!table.rowId(row).isEmpty())
            taskRows << row;
    const auto taskOf = [&](int row) {
        return dated ? Task{dayOfKey(table.cell(StoreKey, row)), table.cell(StoreTime, row),
                            table.cell(StoreCategory, row),      table.cell(StoreWhat, row),
                            table.cell(StoreDone, row),          table.cell(StoreAlarm, row)}
                     : Task{0,
                            QString(),
                            table.cell(NondayCategory, row),
                            table.cell(NondayWhat, row),
                            table.cell(NondayDone, row),
                            QString()};
    };
    if (taskRows.size() >= 2) {
        const int changed = taskRows.takeAt(randomInt(int(taskRows.size())));
        const int gone = taskRows.takeAt(randomInt(int(taskRows.size())));
        theirs << table.rowId(changed) << table.rowId(gone);
        table.setCell(dated ? int(StoreWhat) : int(NondayWhat), changed,
                      randomWhat() + QStringLiteral(" (changed there %1)").arg(otherWrites));
        changes.gone << table.rowId(gone);
        // Without identities a task changed there is another task: its texts match no row here.
        if (withIds) {
            changes.put.insert(table.rowId(changed), taskOf(changed));
        } else {
            changes.gone << table.rowId(changed);
            changes.added << taskOf(changed);
        }
        table.removeRows(gone, 1);
    }
    // The list's row to type into stays last.
    const int last = table.rowCount() - 1;
    const int row = !dated && table.rowIsEmpty(last) && table.rowId(last).isEmpty() ? last : last + 1;
    table.setRowCount(std::max(table.rowCount(), row + 1));
    table.setRowCells(row, dated ? QStringList{storeKey(dayNumber(pick(days)), 100), pick(times).second,
                                               pick(categories), newWhat, "No", "No"}
                                 : QStringList{pick(categories), newWhat, "No"});
    table.setRowId(row, newTaskId());
    if (withIds)
        changes.put.insert(table.rowId(row), taskOf(row));
    else
        changes.added << taskOf(row);
    if (dated)
        table.sort();
    if (withIds)
        return table;
    TaskTable plain(table.columnCount(), table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r)
        plain.setRowCells(r, table.rowCells(r));
    for (int column = 0; column < table.columnCount(); ++column)
        plain.setColumnWidth(column, table.columnWidth(column));
    return plain;
}

void Session::undo() {
    goThroughHistory(main->findChild<QAction *>("undoAction"), "undo");
}

void Session::redo() {
    goThroughHistory(main->findChild<QAction *>("redoAction"), "redo");
}

void Session::goThroughHistory(QAction *action, const QString &name) {
    // Not back past where the model's history starts.
    const int to =
        undoStack->index() + (action == main->findChild<QAction *>("undoAction") ? -1 : 1) - startIndex;
    if (!action->isEnabled() || to < 0 || to >= models.size())
        return;
    log << name;
    action->trigger();
    model = models[undoStack->index() - startIndex];
    check();
}

void Session::undoAll() {
    log << "undo all";
    while (undoStack->index() > startIndex)
        main->findChild<QAction *>("undoAction")->trigger();
    model = models.first();
    check();
    const QList<std::tuple<QString, QByteArray, const TaskTable &>> files{
        {besideProgram("grid.grd"), startStore, main->store().gridStore()},
        {besideProgram("gridNon.grd"), startNonday, main->store().nonday()},
        {completedFileName(), startHistory, main->store().history()}};
    for (const auto &[fileName, start, table] : files) {
        if (foreignForm.contains(fileName))
            compareFile(start, table);
        else
            QCOMPARE(test::readFile(fileName), start);
    }
}

} // namespace

class StorePropertyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::pinFormats("en_US"); }
    void randomCommandsAgreeWithTheModel_data();
    void randomCommandsAgreeWithTheModel();
};

void StorePropertyTest::randomCommandsAgreeWithTheModel_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void StorePropertyTest::randomCommandsAgreeWithTheModel() {
    QFETCH(quint32, seed);
    const int steps = qEnvironmentVariableIsSet("CORVANE_PROPERTY_STEPS")
                          ? qEnvironmentVariableIntValue("CORVANE_PROPERTY_STEPS")
                          : 60;
    Session session(seed);
    const auto report = qScopeGuard([&] {
        if (QTest::currentTestFailed())
            qInfo("Commands up to the failure:\n%s", qPrintable(session.log.join('\n')));
    });
    QVERIFY(!QTest::currentTestFailed());
    for (int i = 0; i < steps && !QTest::currentTestFailed(); ++i)
        session.step();
    if (!QTest::currentTestFailed())
        session.undoAll();
}

QTEST_MAIN(StorePropertyTest)
#include "tst_storeproperty.moc"
