// What the start of the program costs with 100,000 tasks against an empty data folder: the real program,
// started as a process on the offscreen platform (or the one QT_QPA_PLATFORM names, e.g. xcb on an X
// server), timed from its start until it says its window is shown with the tasks loaded
// (CORVANE_SAY_WHEN_SHOWN). It is then killed, so no save at the end is timed.

#include "generatedstore.h"
#include "store/dayview.h"
#include "store/taskstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvane;
using namespace corvane::bench;

namespace {

// The generated store as the program writes it: with the tasks' identities.
TaskTable storeWithIdentities() {
    const TaskTable generated = generatedStore();
    TaskTable store;
    setUpStoreTable(store);
    store.setRowCount(generated.rowCount());
    for (int row = 1; row < generated.rowCount(); ++row) {
        store.setRowCells(row, generated.rowCells(row));
        store.setRowId(row, newTaskId());
    }
    return store;
}

void BM_StartUntilShown(benchmark::State &state) {
    QTemporaryDir data, config, runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (state.range(0) > 0 && !storeWithIdentities().save(data.filePath(QStringLiteral("grid.grd")))) {
        state.SkipWithError("cannot write the generated store");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("CORVANE_SAY_WHEN_SHOWN"), QStringLiteral("1"));
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../corvane");
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer timer;
        timer.start();
        process.start(program, {QStringLiteral("--data-dir"), data.path()});
        bool shown = false;
        while (!shown && process.waitForReadyRead(60'000))
            shown = process.readAllStandardOutput().contains("shown");
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        process.kill();
        process.waitForFinished();
        if (!shown) {
            state.SkipWithError("the program did not say it was shown");
            return;
        }
    }
}
BENCHMARK(BM_StartUntilShown)
    ->ArgName("tasks")
    ->Arg(0)
    ->Arg(taskCount)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
