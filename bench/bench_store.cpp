// The task store at 100,000 tasks over ten years (about 10 MB of grid.grd): load, save, the full sort
// after every change, the day lookups a repaint of the four calendars makes, and the task store's own
// operations: one edit written back, the undo of a Clear.

#include "generatedstore.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/filewriter.h"
#include "store/programfolder.h"
#include "store/routines.h"
#include "store/taskstore.h"
#include "store/tasktable.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

using namespace corvane;
using namespace corvane::bench;

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString file;
    qint64 fileSize = 0;
    TaskTable store;

    Fixture() : file(dir.filePath("grid.grd")), store(generatedStore()) {
        if (!store.save(file))
            std::fprintf(stderr, "Could not write %s\n", qPrintable(file));
        fileSize = QFileInfo(file).size();
    }
};

Fixture &fixture() {
    static Fixture f;
    return f;
}

long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

void BM_LoadedMemory(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        malloc_trim(0);
        const long residentBefore = residentBytes();
        const size_t heapBefore = mallinfo2().uordblks;
        auto *store = new TaskTable(newStore());
        benchmark::DoNotOptimize(store->load(f.file));
        malloc_trim(0);
        state.counters["resident_per_file_byte"] = double(residentBytes() - residentBefore) / f.fileSize;
        state.counters["heap_per_file_byte"] = double(mallinfo2().uordblks - heapBefore) / f.fileSize;
        state.counters["file_MB"] = f.fileSize / 1e6;
        delete store;
    }
}
BENCHMARK(BM_LoadedMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Argument 0: the load alone, as at start; 1: with the freeing of the table loaded, as this benchmark
// measured it first.
void BM_Load(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        auto store = std::make_unique<TaskTable>(newStore());
        benchmark::DoNotOptimize(store->load(f.file));
        if (state.range(0) == 0)
            state.PauseTiming();
        store.reset();
        if (state.range(0) == 0)
            state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f.fileSize);
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State &state) {
    Fixture &f = fixture();
    const QString file = f.dir.filePath("saved.grd");
    for (auto _ : state)
        benchmark::DoNotOptimize(f.store.save(file));
    state.SetBytesProcessed(state.iterations() * f.fileSize);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The part of a save that is not the disk's.
void BM_GridBytes(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.store.toGridBytes());
}
BENCHMARK(BM_GridBytes)->Unit(benchmark::kMillisecond);

// After an insert at row 1 (a rescheduled or recurring task), the whole store is sorted again.
void BM_SortAfterInsert(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        TaskTable store = f.store;
        store.insertRows(1, 1);
        store.setRowCells(
            1, {storeKey(dayNumber(firstDay) + 1000, 100), "9:00 AM", "Work", "moved", "No", "No"});
        state.ResumeTiming();
        store.sort();
    }
}
BENCHMARK(BM_SortAfterInsert)->Unit(benchmark::kMillisecond);

// What loading adds: sortStore over the store as read, which is already in order (one pass).
void BM_LoadOrderCheck(benchmark::State &state) {
    Fixture &f = fixture();
    for (auto _ : state)
        sortStore(f.store);
}
BENCHMARK(BM_LoadOrderCheck)->Unit(benchmark::kMillisecond);

void BM_SortShuffled(benchmark::State &state) {
    Fixture &f = fixture();
    TaskTable shuffled = f.store;
    std::mt19937 random(7);
    for (int row = shuffled.rowCount() - 1; row > 1; --row)
        shuffled.moveRow(row, 1 + int(random() % row));
    for (auto _ : state) {
        state.PauseTiming();
        TaskTable store = shuffled;
        state.ResumeTiming();
        store.sort();
    }
}
BENCHMARK(BM_SortShuffled)->Unit(benchmark::kMillisecond);

// What one repaint of the four month calendars asks: the first row and the status of every day shown.
void BM_FourMonthsOfDayStatus(benchmark::State &state) {
    Fixture &f = fixture();
    const int first = dayNumber(QDate(2024, 3, 1));
    const int days = dayNumber(QDate(2024, 7, 1)) - first;
    const RowFilter filter = [](const QString &done, const QString &category) {
        return done == QLatin1String("No") || category != QLatin1String("Car");
    };
    for (auto _ : state) {
        for (int day = first; day < first + days; ++day) {
            benchmark::DoNotOptimize(firstRowOfDay(f.store, day, filter));
            int row = -1;
            benchmark::DoNotOptimize(dayStatus(f.store, day, true, true, filter, &row));
        }
    }
    state.counters["per_day"] =
        benchmark::Counter(days, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FourMonthsOfDayStatus)->Unit(benchmark::kMicrosecond);

// A task store holding the generated tasks, its files in a folder of its own. With `saving` off its
// store writes nothing, which leaves what the change itself costs.
struct StoreFixture {
    QTemporaryDir dir;
    TaskStore tasks;

    explicit StoreFixture(bool saving) {
        setProgramFolder(dir.path());
        tasks.gridStore().takeContents(generatedStore());
        tasks.adoptLoaded();
        // With the save: on the calling thread, as it was made before the writer thread. Without it:
        // every write refused, silently.
        if (saving)
            FileWriter::setInBackground(false);
        else
            tasks.setSaveReport({[](const QString &) { return true; }, {}});
    }
    ~StoreFixture() { FileWriter::setInBackground(true); }
};

// One edit of a task as the day view makes it: the day read into the list, one cell changed, the list
// written back into the store (argument 1: with the save of grid.grd, as on the UI thread today).
void BM_EditThroughStore(benchmark::State &state) {
    StoreFixture f(state.range(0) != 0);
    const int day = dayNumber(firstDay) + 1000;
    TaskTable list;
    setUpDayTable(list);
    int edit = 0;
    for (auto _ : state) {
        const QSet<QString> shown = readFromStore(f.tasks.gridStore(), list, day, passAll);
        list.setCell(DayWhat, 1, QStringLiteral("edited %1").arg(++edit));
        TaskStep step(f.tasks, QStringLiteral("Edit task"));
        f.tasks.writeDay(day, list, shown);
    }
}
BENCHMARK(BM_EditThroughStore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Undo of a Clear of all 100,000 tasks (argument 1: with the save of grid.grd it makes).
void BM_UndoClear(benchmark::State &state) {
    StoreFixture f(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        {
            TaskStep step(f.tasks, QStringLiteral("Clear all data"));
            f.tasks.removeTasksIf([](int) { return true; });
        }
        state.ResumeTiming();
        f.tasks.undoStack()->undo();
    }
    if (f.tasks.gridStore().rowCount() != taskCount + 1)
        state.SkipWithError("the undo did not give the tasks back");
}
BENCHMARK(BM_UndoClear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
