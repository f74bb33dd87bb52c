// What an edit costs the UI thread at 100,000 tasks: the notes of one task of a day changed and the day
// written back through the task store, whose writer thread then writes grid.grd. The time measured is
// the store's call only; the writes go on beside it, coalescing, as they do in the window.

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
    for (auto _ : state) {
        state.PauseTiming();
        const QSet<QString> shown = readFromStore(grid, dayList, day, everything);
        dayList.setCell(DayWhat, 1, QStringLiteral("Call the bank about the meeting, edit %1").arg(++edit));
        state.ResumeTiming();
        store.writeDay(day, dayList, shown);
    }
    store.waitForWrites();
    setProgramFolder(QString());
}
BENCHMARK(BM_EditOnUiThread)->Unit(benchmark::kMillisecond);

// The same with every write done on the UI thread, as before the writer thread: the cost it takes away.
void BM_EditWritingOnUiThread(benchmark::State &state) {
    FileWriter::setInBackground(false);
    BM_EditOnUiThread(state);
    FileWriter::setInBackground(true);
}
BENCHMARK(BM_EditWritingOnUiThread)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
