// Corvane's sync beside vdirsyncer (Debian), the sync tool people use with these servers, each syncing the
// same calendar of a local Radicale or Xandikos: vdirsyncer into a folder of its own, Corvane into its task
// store. For each server and size: the first sync that receives every event another program made, then the
// sync with nothing to do (counter "again_s"), and the first sync that sends every event. Each client runs
// alone against a server of its own, started by the tests' fixture.
//
// Run by hand, with the servers' storage on a tmpfs (Radicale takes the calendar it is filled with in one
// request there): TMPDIR=/dev/shm build-release/bench/bench_synccompared. The sends to Radicale take minutes
// at 5,000 (its writes slow down as the calendar fills): --benchmark_filter picks rows.

#include "calendarserver.h"
#include "syncpeers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

enum Client { Corvane, Vdirsyncer };

// A whole day's event, one a resource, as another program writes it.
QByteArray event(int i) {
    const QByteArray day = QDate(2026, 1, 1).addDays(i % 700).toString("yyyyMMdd").toUtf8();
    return "BEGIN:VEVENT\r\nUID:other-" + QByteArray::number(i) +
           "@example.org\r\nDTSTAMP:20261213T090000Z\r\nDTSTART:" + day + "T090000\r\nDTEND:" + day +
           "T100000\r\nSUMMARY:Task " + QByteArray::number(i) +
           ": call the bank\r\nLOCATION:Büro\r\nEND:VEVENT\r\n";
}

QByteArray calendarOf(const QByteArray &events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Other//EN\r\n" + events + "END:VCALENDAR\r\n";
}

QString resourceName(int i) {
    return QStringLiteral("other-%1.ics").arg(i);
}

// A server with an empty calendar named "Corvane", made by a first sync of an empty copy.
struct Calendar {
    explicit Calendar(CalendarServer::Kind kind) : server(kind) {}
    bool make(benchmark::State &state) {
        if (!server.start()) {
            state.SkipWithError(qPrintable(server.error()));
            return false;
        }
        CorvanePeer maker(server.url(), QStringLiteral("anna"));
        const SyncResult made = maker.sync();
        if (!made.ok) {
            state.SkipWithError(qPrintable(made.error));
            return false;
        }
        url = made.calendar;
        return true;
    }
    // Fills the calendar with `events` events of another program, past the server's own writes.
    bool fill(int events, benchmark::State &state) {
        bool filled = false;
        if (server.kind() == CalendarServer::Kind::Radicale) {
            // Radicale takes a whole calendar in one PUT, in place of the one there.
            QByteArray all;
            for (int i = 0; i < events; ++i)
                all += event(i);
            filled = OtherClient(url, QStringLiteral("anna")).put(QString(), calendarOf(all)).status == 201;
        } else {
            QList<std::pair<QString, QByteArray>> resources;
            for (int i = 0; i < events; ++i)
                resources.append({resourceName(i), calendarOf(event(i))});
            filled = server.putInStorage(url, resources);
        }
        if (!filled) {
            state.SkipWithError("the calendar could not be filled (run with TMPDIR on a tmpfs)");
            return false;
        }
        // Read once whole, as a server that took the events one by one would have: Radicale builds its
        // cache of each item at the first reading, which is no part of either client's sync.
        OtherClient(url, QStringLiteral("anna")).get(QString());
        return true;
    }
    CalendarServer server;
    QUrl url;
};

// vdirsyncer syncing one calendar with a folder of .ics files, with its status in a folder beside it.
class VdirsyncerPair {
public:
    explicit VdirsyncerPair(const QUrl &calendar) {
        QDir(m_folder.path()).mkpath(QStringLiteral("local"));
        QFile config(configFile());
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral("[general]\nstatus_path = \"%1/status/\"\n\n"
                                    "[pair calendar]\na = \"local\"\nb = \"server\"\ncollections = null\n\n"
                                    "[storage local]\ntype = \"filesystem\"\npath = \"%1/local/\"\n"
                                    "fileext = \".ics\"\n\n"
                                    "[storage server]\ntype = \"caldav\"\nurl = \"%2\"\n"
                                    "username = \"anna\"\npassword = \"anna\"\n")
                         .arg(m_folder.path(), calendar.toString())
                         .toUtf8());
    }
    QString localFolder() const { return m_folder.filePath(QStringLiteral("local")); }
    int localItems() const { return int(QDir(localFolder()).entryList({"*.ics"}, QDir::Files).size()); }
    // Runs `vdirsyncer <command>`; true when it ended well.
    bool run(const QString &command) const {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("vdirsyncer"), {QStringLiteral("--verbosity"), QStringLiteral("WARNING"),
                                                     QStringLiteral("-c"), configFile(), command});
        return process.waitForFinished(3'600'000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

private:
    QString configFile() const { return m_folder.filePath(QStringLiteral("config")); }
    QTemporaryDir m_folder;
};

bool vdirsyncerThere(benchmark::State &state) {
    if (!QStandardPaths::findExecutable(QStringLiteral("vdirsyncer")).isEmpty())
        return true;
    state.SkipWithError("vdirsyncer is not installed (Debian package vdirsyncer)");
    return false;
}

CalendarServer::Kind serverOf(const benchmark::State &state) {
    return state.range(0) == 0 ? CalendarServer::Kind::Radicale : CalendarServer::Kind::Xandikos;
}

double secondsOf(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

// Times `sync` as the iteration's time; false when it failed.
template <typename Sync> bool timed(benchmark::State &state, Sync sync, double *seconds = nullptr) {
    QElapsedTimer timer;
    timer.start();
    const bool ok = sync();
    const double elapsed = secondsOf(timer);
    if (seconds)
        *seconds = elapsed;
    else
        state.SetIterationTime(elapsed);
    if (!ok)
        state.SkipWithError("the sync failed");
    return ok;
}

void BM_Receiving(benchmark::State &state) {
    const int events = int(state.range(1));
    const Client client = Client(state.range(2));
    if (client == Vdirsyncer && !vdirsyncerThere(state))
        return;
    for (auto _ : state) {
        Calendar calendar(serverOf(state));
        if (!calendar.make(state) || !calendar.fill(events, state))
            return;
        double again = 0;
        if (client == Corvane) {
            CorvanePeer peer(calendar.server.url(), QStringLiteral("anna"));
            if (!timed(state, [&] { return peer.sync(3'600'000).ok; }) ||
                !timed(
                    state, [&] { return peer.sync(3'600'000).ok; }, &again))
                return;
            state.counters["received"] = double(peer.tasks().size());
        } else {
            VdirsyncerPair pair(calendar.url);
            if (!pair.run(QStringLiteral("discover")) ||
                !timed(state, [&] { return pair.run(QStringLiteral("sync")); }) ||
                !timed(
                    state, [&] { return pair.run(QStringLiteral("sync")); }, &again))
                return;
            state.counters["received"] = pair.localItems();
        }
        state.counters["again_s"] = again;
    }
}

void BM_Sending(benchmark::State &state) {
    const int events = int(state.range(1));
    const Client client = Client(state.range(2));
    if (client == Vdirsyncer && !vdirsyncerThere(state))
        return;
    for (auto _ : state) {
        Calendar calendar(serverOf(state));
        if (!calendar.make(state))
            return;
        if (client == Corvane) {
            CorvanePeer peer(calendar.server.url(), QStringLiteral("anna"));
            for (int i = 0; i < events; ++i)
                peer.add(dayNumber(QDate(2026, 1, 1)) + i % 700, QStringLiteral("9:00 AM"),
                         QStringLiteral("Work"), QStringLiteral("Task %1: call the bank").arg(i));
            if (!timed(state, [&] { return peer.sync(3'600'000).ok; }))
                return;
        } else {
            VdirsyncerPair pair(calendar.url);
            for (int i = 0; i < events; ++i) {
                QFile file(QDir(pair.localFolder()).filePath(resourceName(i)));
                if (!file.open(QIODevice::WriteOnly) || !file.write(calendarOf(event(i))))
                    return state.SkipWithError("the events could not be written");
            }
            if (!pair.run(QStringLiteral("discover")) ||
                !timed(state, [&] { return pair.run(QStringLiteral("sync")); }))
                return;
        }
        state.counters["on the server"] =
            double(OtherClient(calendar.url, QStringLiteral("anna")).names().size());
    }
}

// server (0 Radicale, 1 Xandikos) × events × client (0 Corvane, 1 vdirsyncer), the two clients side by side.
void sideBySide(benchmark::internal::Benchmark *bench) {
    bench->ArgNames({"xandikos", "events", "vdirsyncer"});
    for (const int server : {0, 1})
        for (const int events : {1000, 5000})
            for (const int client : {Corvane, Vdirsyncer})
                bench->Args({server, events, client});
    bench->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Receiving)->Apply(sideBySide);
BENCHMARK(BM_Sending)->Apply(sideBySide);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
