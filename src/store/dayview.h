#pragma once

#include "store/routines.h"
#include "store/tasktable.h"

#include <QDateTime>
#include <QSet>
#include <QString>

namespace corvane {

// Columns of the day list gridDay and of the non-date list gridNonday.
enum DayColumn { DayTime = 0, DayCategory = 1, DayWhat = 2, DayDone = 3, DayAlarm = 4 };
enum NondayColumn { NondayCategory = 0, NondayWhat = 1, NondayDone = 2 };

// The initial shapes: gridStore has six columns and no task rows; the lists have their titles and one
// empty row. The store compares its keys as store keys, the day list its times as times. All three keep
// the identities of their tasks.
void setUpStoreTable(TaskTable &store);
void setUpDayTable(TaskTable &day);
void setUpNondayTable(TaskTable &nonday);

// The day list's comparison of two Time texts: equal when either is empty, else as times of day, in
// whatever locale they were written; a text that is no time sorts after every real time.
int compareTimes(const QString &a, const QString &b);

// Rows [first, end) of the store that hold the day, found by bisection; when none, first == end is the
// row where the day's rows would go.
std::pair<int, int> dayRows(const TaskTable &store, int dayNumber);
// Fills the day list with the rows of the day that pass the filter or whose identity is in `alsoShown`,
// in store order, identities included; an empty day gives one empty row. Returns the identities shown.
QSet<QString> readFromStore(const TaskTable &store, TaskTable &day, int dayNumber, const RowFilter &filter,
                            const QSet<QString> &alsoShown = {});
// Drops rows without a key and sorts the store by key.
void sortStore(TaskTable &store);

// Removes a list's row; the last remaining record becomes the empty row instead.
void removeListRow(TaskTable &list, int row);

// The titles of the two lists. `date` is the selected day, `holiday` the name of its holiday or empty.
QString nondayTitle(const TaskTable &nonday);
QString dayTitle(const TaskTable &day, const QDateTime &date, const QString &holiday);

} // namespace corvane
