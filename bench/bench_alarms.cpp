// The alarm check over the 100,000-task store with 10,000 alarms: a tick of the 50-second check, the aim
// of the single-shot timer (taken every second), and the catch-up of a whole day.

#include "alarms/alarmmonitor.h"
#include "generatedstore.h"
#include "store/clock.h"

#include <benchmark/benchmark.h>

using namespace corvane;
using namespace corvane::bench;

namespace {

// Every tenth task rings, none is done: 10,000 alarms.
const TaskTable &store() {
    static const TaskTable generated = [] {
        TaskTable tasks = generatedStore();
        for (int row = 1; row < tasks.rowCount(); ++row) {
            tasks.setCell(StoreDone, row, yesNo(false));
            tasks.setCell(StoreAlarm, row, yesNo(row % 10 == 0));
        }
        return tasks;
    }();
    return generated;
}

const QDateTime start(firstDay.addDays(dayCount / 2), QTime(6, 0));

// Checks 50 seconds apart through the day; the alarms raised are cleared at once.
void checkTick(benchmark::State &state) {
    const TaskTable &tasks = store();
    AlarmMonitor monitor;
    QDateTime moment = start;
    for (auto _ : state) {
        moment = moment.addSecs(50);
        setNow(moment);
        if (monitor.check(tasks, {}, passAll, false))
            monitor.clearShown();
    }
    setNow(QDateTime());
    state.counters["rows"] = tasks.rowCount() - 1;
}

void nextMoment(benchmark::State &state) {
    const TaskTable &tasks = store();
    AlarmMonitor monitor;
    setNow(start);
    (void)monitor.check(tasks, {}, passAll, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(monitor.nextMoment(tasks, {}, passAll));
    setNow(QDateTime());
}

// The first check after a day away queues the day's alarms.
void catchUpADay(benchmark::State &state) {
    const TaskTable &tasks = store();
    for (auto _ : state) {
        AlarmMonitor monitor;
        setNow(start);
        (void)monitor.check(tasks, {}, passAll, false);
        setNow(start.addDays(1));
        benchmark::DoNotOptimize(monitor.check(tasks, {}, passAll, true));
    }
    setNow(QDateTime());
}

} // namespace

BENCHMARK(checkTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(nextMoment)->Unit(benchmark::kMicrosecond);
BENCHMARK(catchUpADay)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
