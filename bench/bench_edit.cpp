// What an edit costs the UI thread at 100,000 tasks: the notes of one task of a day changed and the day
// written back through the task store, whose writer thread then writes grid.grd. The time measured is
// the store's call only. "caught_up:1" edits once the writer is done with the previous write (edits at
// the pace of typing and clicking); "caught_up:0" edits back to back while the writer works, coalescing, so
// each edit also pays for copying the cells the writer's snapshot still shares.

#include "generatedstore.h"
#include "store/dayview.h"
#include "store/filewriter.h"
#include "store/programfolder.h"
#include "store/taskstore.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvane;
using namespace corvane::bench;

namespace {

void BM_EditOnUiThread(benchmark::State &state) {
    QTemporaryDir dir;
    setProgramFolder(dir.path());
    TaskStore store;
    TaskTable &grid = store.gridStore();
    const TaskTable generated = generatedStore();
    grid.setRowCount(generated.rowCount());
    for (int row = 1; row < generated.rowCount(); ++row)
        grid.setRowCells(row, generated.rowCells(row));
    store.adoptLoaded();
    store.saveAll();
    store.waitForWrites();

    const int day = dayNumber(firstDay) + dayCount / 2;
    TaskTable dayList;
    setUpDayTable(dayList);
    const auto everything = [](const QString &, const QString &) { return true; };
    int edit = 0;
    const bool caughtUp = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (caughtUp)
            store.waitForWrites();
        const QSet<QString> shown = readFromStore(grid, dayList, day, everything);
        dayList.setCell(DayWhat, 1, QStringLiteral("Call the bank about the meeting, edit %1").arg(++edit));
        state.ResumeTiming();
        store.writeDay(day, dayList, shown);
    }
    store.waitForWrites();
    setProgramFolder(QString());
}
BENCHMARK(BM_EditOnUiThread)
    ->ArgName("caught_up")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

// The same with every write done on the UI thread, as before the writer thread: the cost it takes away.
void BM_EditWritingOnUiThread(benchmark::State &state) {
    FileWriter::setInBackground(false);
    BM_EditOnUiThread(state);
    FileWriter::setInBackground(true);
}
BENCHMARK(BM_EditWritingOnUiThread)->Arg(1)->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
