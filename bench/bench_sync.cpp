// The sync against a local Radicale: the first sync of 10,000 tasks (all sent), a sync with nothing to do
// (one request), and a sync after every task changed here (each resource read again, the change written
// into it and written back). Radicale's own work per stored item grows with the calendar (before every write
// it reads every item to check the UID is free), so the first sync's time is mostly the server's. The same
// first sync against a calendar that answers at once gives Corvane's own part of it.

#include "calendarserver.h"
#include "instantcalendar.h"
#include "syncpeers.h"

#include "store/clock.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

// CORVANE_BENCH_SYNC_TASKS=<n> syncs another number of tasks.
const int syncedTasks = qEnvironmentVariableIsSet("CORVANE_BENCH_SYNC_TASKS")
                            ? qEnvironmentVariableIntValue("CORVANE_BENCH_SYNC_TASKS")
                            : 10'000;

std::unique_ptr<CorvanePeer> peerWithTasks(const QUrl &server) {
    auto peer = std::make_unique<CorvanePeer>(server, QStringLiteral("anna"));
    QList<QStringList> rows;
    for (int i = 0; i < syncedTasks; ++i) {
        const int day = dayNumber(QDate(2026, 1, 1)) + i % 700;
        rows.append({storeKey(day, 100), QStringLiteral("9:00 AM"), QStringLiteral("Work"),
                     QStringLiteral("Task %1: call the bank about the meeting\r\nwith the plumber").arg(i),
                     "No", i % 3 ? "No" : "Yes", QString()});
    }
    peer->store.insertTasks(rows);
    return peer;
}

bool started(CalendarServer &server, benchmark::State &state) {
    if (server.start())
        return true;
    state.SkipWithError(qPrintable(server.error()));
    return false;
}

void report(benchmark::State &state, const SyncResult &result) {
    if (!result.ok)
        state.SkipWithError(qPrintable(result.error));
    state.counters["requests"] = result.requests;
    state.counters["sent"] = result.sent;
}

void BM_FirstSync(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        CalendarServer server;
        if (!started(server, state))
            return;
        const std::unique_ptr<CorvanePeer> peer = peerWithTasks(server.url());
        state.ResumeTiming();
        const SyncResult result = peer->sync(600'000);
        report(state, result);
    }
}
BENCHMARK(BM_FirstSync)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstSyncClientOnly(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::InstantCalendar calendar;
        if (!calendar.start()) {
            state.SkipWithError("cannot listen on this computer");
            return;
        }
        const std::unique_ptr<CorvanePeer> peer = peerWithTasks(calendar.url());
        // The calendar's address is known, as after the first sync: no discovery.
        peer->account.calendarUrl = calendar.url().toString();
        peer->engine = std::make_unique<SyncEngine>(peer->store, peer->account, QString(), peer->stateFile());
        state.ResumeTiming();
        const SyncResult result = peer->sync(600'000);
        report(state, result);
    }
}
BENCHMARK(BM_FirstSyncClientOnly)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tasks as another program's calendar, one VCALENDAR holding an event per task.
QByteArray eventsOfAnotherProgram() {
    QByteArray ics =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Other//EN\r\nX-WR-CALNAME:Corvane\r\n";
    for (int i = 0; i < syncedTasks; ++i) {
        const QDate day = QDate(2026, 1, 1).addDays(i % 700);
        ics += "BEGIN:VEVENT\r\nUID:other-" + QByteArray::number(i) +
               "@example.org\r\nDTSTAMP:20261213T090000Z\r\nDTSTART:" + day.toString("yyyyMMdd").toUtf8() +
               "T090000\r\nDTEND:" + day.toString("yyyyMMdd").toUtf8() + "T100000\r\nSUMMARY:Task " +
               QByteArray::number(i) + ": call the bank\r\nLOCATION:Büro\r\nEND:VEVENT\r\n";
    }
    return ics + "END:VCALENDAR\r\n";
}

// A calendar that another program filled, and a Corvane copy that has synced with it once.
struct FilledCalendar {
    bool fill(benchmark::State &state) {
        if (!started(server, state))
            return false;
        // The calendar made by a first sync, then filled at once: Radicale takes a whole calendar in one PUT.
        CorvanePeer maker(server.url(), QStringLiteral("anna"));
        const SyncResult made = maker.sync();
        OtherClient other(made.calendar, QStringLiteral("anna"));
        const OtherClient::Answer filled = other.put(QString(), eventsOfAnotherProgram());
        if (!made.ok || filled.status != 201) {
            state.SkipWithError("the calendar could not be filled (run with TMPDIR on a tmpfs)");
            return false;
        }
        return true;
    }
    CalendarServer server;
};

void BM_FirstSyncReceiving(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        FilledCalendar calendar;
        if (!calendar.fill(state))
            return;
        CorvanePeer peer(calendar.server.url(), QStringLiteral("anna"));
        state.ResumeTiming();
        report(state, peer.sync(600'000));
        state.counters["received"] = int(peer.tasks().size());
    }
}
BENCHMARK(BM_FirstSyncReceiving)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NothingToDo(benchmark::State &state) {
    FilledCalendar calendar;
    if (!calendar.fill(state))
        return;
    CorvanePeer peer(calendar.server.url(), QStringLiteral("anna"));
    peer.sync(600'000);
    SyncResult result;
    for (auto _ : state)
        result = peer.sync();
    report(state, result);
}
BENCHMARK(BM_NothingToDo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EveryTaskChanged(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        CalendarServer server;
        if (!started(server, state))
            return;
        const std::unique_ptr<CorvanePeer> peer = peerWithTasks(server.url());
        peer->sync(600'000);
        peer->sync(600'000);
        QList<QStringList> rows;
        const QHash<QString, IcalTask> tasks = peer->tasks();
        for (auto it = tasks.cbegin(); it != tasks.cend(); ++it)
            rows.append({storeKey(it->day, 100), it->time, it->category,
                         it->what + QStringLiteral(" (done early)"), "Yes", it->alarm ? "Yes" : "No",
                         it.key()});
        {
            TaskStep step(peer->store, QStringLiteral("Edit task"));
            peer->store.removeTasksIf([](int) { return true; });
            peer->store.insertTasks(rows);
        }
        state.ResumeTiming();
        const SyncResult result = peer->sync(600'000);
        report(state, result);
    }
}
BENCHMARK(BM_EveryTaskChanged)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
