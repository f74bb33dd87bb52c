/*
 * Plans and carries out an iCalendar import. planImport counts the stored tasks under a key of
 * day, time, category and text, lets each task of the reading use up one equal stored task as a
 * duplicate, and puts the rest in toAdd. addImported puts toAdd into the tables: dated tasks into
 * new store rows from row 1, non-date tasks into empty non-date rows and then into new rows at the
 * end. importSummary tells the counts and notes of the plan as lines of text.
 */
#include "interchange/importplan.h"

#include "interchange/icalparse.h"

#include "store/daynumber.h"
#include "store/routines.h"
#include "store/taskrules.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

#include <cmath>

namespace corvane {

namespace {

// Times are equal when they read as the same time of day; texts that are no time only when equal.
QString timeKey(const QString &time) {
    // Times that read as the same time of day give the same key, the milliseconds since midnight,
    // so two spellings of one time match.
    const double value = readTime(time);
    if (value >= 0.0 && value < 1.0)
        return QString::number(std::llround(value * 86'400'000.0));
    // The "?" prefix keeps a text that is no time apart from every millisecond count.
    return QStringLiteral("?") + time;
}

QString dupKey(int day, const QString &time, const QString &category, const QString &what) {
    // A day of 0 or less is keyed as a non-date task, without its time, so a store row without a
    // valid day matches a non-date task of equal category and text; the NUL separators keep fields
    // from running into each other.
    if (day <= 0)
        return QStringLiteral("N") + QChar(0) + category + QChar(0) + what;
    return QString::number(day) + QChar(0) + timeKey(time) + QChar(0) + category + QChar(0) + what;
}

QString dupKey(const IcalTask &task) {
    return dupKey(task.day, task.time, task.category, task.what);
}

QString counted(qsizetype count, const char *one, const char *many) {
    // Only a count of 1 takes the singular; 0 takes the plural.
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

} // namespace

int ImportPlan::datedCount() const {
    return int(std::count_if(toAdd.begin(), toAdd.end(), [](const IcalTask &t) { return t.isDated(); }));
}

QStringList ImportPlan::notes() const {
    // The notes come in the order cut items, cut lines, repaired, not understood.
    return cut + cutLines + repaired + notUnderstood;
}

ImportPlan planImport(const IcalReading &reading, const TaskTable &store, const TaskTable &nonday) {
    // Each stored task stands for one equal task of the file, so twins in the file come back as twins.
    QHash<QString, int> known;
    known.reserve(store.rowCount() + nonday.rowCount());
    // Rows start at 1 in both tables.
    for (int row = 1; row < store.rowCount(); ++row) {
        ++known[dupKey(dayOfKey(store.cell(StoreKey, row)), store.cell(StoreTime, row),
                       store.cell(StoreCategory, row), store.cell(StoreWhat, row))];
    }
    for (int row = 1; row < nonday.rowCount(); ++row) {
        // Rows of the non-date table that are no task rows are left out of the count.
        if (isTaskRow(nonday, TaskList::Nonday, row))
            ++known[dupKey(0, QString(), nonday.cell(NondayCategory, row), nonday.cell(NondayWhat, row))];
    }

    ImportPlan plan;
    plan.notUnderstood = reading.notUnderstood;
    plan.cut = reading.cut;
    plan.cutLines = reading.cutLines;
    plan.repaired = reading.repaired;
    plan.cancelled = reading.cancelled;
    plan.tooMany = reading.tooMany;
    for (const IcalTask &task : reading.tasks) {
        // E.g. two equal tasks in the store and three in the file: the first two are duplicates,
        // the third is added.
        const auto match = known.find(dupKey(task));
        if (match != known.end() && *match > 0) {
            --*match;
            ++plan.duplicates;
            continue;
        }
        plan.toAdd << task;
    }
    return plan;
}

bool addImported(const ImportPlan &plan, TaskTable &store, TaskTable &nonday,
                 const std::function<bool(int done, int total)> &progress) {
    const int total = int(plan.toAdd.size());
    const int dated = plan.datedCount();
    // All dated tasks get one block of new rows from row 1, filled in the plan's order.
    store.insertRows(1, dated);
    QList<int> freeRows;
    // Empty rows of the non-date table are filled first, in row order.
    for (int row = 1; row < nonday.rowCount(); ++row)
        if (!isTaskRow(nonday, TaskList::Nonday, row))
            freeRows << row;
    // Only the non-date tasks that find no free row get new rows: 10 tasks, 4 of them dated, with
    // 2 free rows, give 4 appended rows; spare free rows give none.
    const int appended = std::max<int>(0, total - dated - int(freeRows.size()));
    for (int i = 0; i < appended; ++i)
        freeRows << nonday.rowCount() + i;
    nonday.setRowCount(nonday.rowCount() + appended);

    int storeRow = 1;
    int freeIndex = 0;
    for (int i = 0; i < total; ++i) {
        const IcalTask &task = plan.toAdd[i];
        const QString done = yesNo(task.done);
        if (task.isDated()) {
            store.setRowCells(storeRow++, {storeKey(task.day, 100), task.time, task.category, task.what, done,
                                           yesNo(task.alarm)});
        } else {
            nonday.setRowCells(freeRows[freeIndex++], {task.category, task.what, done});
        }
        // Progress is reported after every 5,000 tasks, at 5,000, 10,000 and so on; a false answer
        // stops at once and returns false, leaving the rows written so far in the tables.
        if (progress && i % 5000 == 4999 && !progress(i + 1, total))
            return false;
    }
    return true;
}

QString importSummary(const ImportPlan &plan) {
    const qsizetype dated = plan.datedCount();
    const qsizetype undated = plan.toAdd.size() - dated;
    QStringList lines;
    // An empty plan still gives one line.
    if (plan.toAdd.isEmpty())
        lines << QCoreApplication::translate("ICalendar", "No task will be added.");
    else
        lines << counted(plan.toAdd.size(), "task will be added", "tasks will be added") +
                     QStringLiteral(": ") + QString::number(dated) +
                     QCoreApplication::translate("ICalendar", " date oriented, ") + QString::number(undated) +
                     QCoreApplication::translate("ICalendar", " non-date oriented.");
    if (plan.duplicates > 0)
        lines << counted(plan.duplicates, "task is skipped", "tasks are skipped") +
                     QCoreApplication::translate("ICalendar", " because an equal task already exists.");
    if (plan.cancelled > 0)
        lines << counted(plan.cancelled, "cancelled item is", "cancelled items are") +
                     QCoreApplication::translate("ICalendar", " left out.");
    if (plan.tooMany)
        lines << QCoreApplication::translate("ICalendar", "The file holds more than ") +
                     QString::number(importMaxTasks) +
                     QCoreApplication::translate("ICalendar", " tasks; the rest is left out.");
    if (!plan.cut.isEmpty())
        lines << counted(plan.cut.size(), "repeating item was", "repeating items were") +
                     QCoreApplication::translate("ICalendar", " cut, as listed below.");
    if (!plan.cutLines.isEmpty())
        lines << counted(plan.cutLines.size(), "line", "lines") +
                     QCoreApplication::translate("ICalendar", " longer than ") +
                     QLocale(QLocale::English).toString(icalMaxLineBytes) +
                     QLatin1String(plan.cutLines.size() == 1 ? " bytes was" : " bytes were") +
                     QCoreApplication::translate("ICalendar", " cut, as listed below.");
    if (!plan.repaired.isEmpty())
        lines << counted(plan.repaired.size(), "item was", "items were") +
                     QCoreApplication::translate("ICalendar", " repaired, as listed below.");
    if (!plan.notUnderstood.isEmpty())
        lines << counted(plan.notUnderstood.size(), "item was", "items were") +
                     QCoreApplication::translate("ICalendar", " not understood, as listed below.");
    // The lines are joined by line breaks, with none after the last.
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvane
