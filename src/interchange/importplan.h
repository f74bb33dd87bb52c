#pragma once

#include "interchange/icalreader.h"
#include "store/tasktable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

// What an import would do: the tasks to add, and what it leaves out.
struct ImportPlan {
    QList<IcalTask> toAdd;
    // Tasks of the file matched by an equal task already stored, each stored task matching one: same day,
    // time, category and text (times compared as times of day); for non-date tasks the same category
    // and text.
    int duplicates = 0;
    QStringList notUnderstood;
    QStringList cut;
    QStringList cutLines;
    QStringList repaired;
    int cancelled = 0;
    bool tooMany = false;

    int datedCount() const;
    // What the summary lists below it: the cut repeats and lines, what was repaired, and what was not
    // understood.
    QStringList notes() const;
};

ImportPlan planImport(const IcalReading &reading, const TaskTable &store, const TaskTable &nonday);

// Adds the planned tasks in one go: the date tasks at the top of the store with sequence 100 (the caller
// sorts and saves the store), the non-date tasks into the free rows of the list and after its last row.
// `progress` hears the rows done of all now and then; when it answers false the adding stops half-way
// (the tables are then for throwing away), and so does this.
bool addImported(const ImportPlan &plan, TaskTable &store, TaskTable &nonday,
                 const std::function<bool(int done, int total)> &progress = {});

// The summary shown before anything is stored.
QString importSummary(const ImportPlan &plan);

} // namespace corvane
