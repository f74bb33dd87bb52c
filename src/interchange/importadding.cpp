#include "interchange/importadding.h"

#include "interchange/importplan.h"
#include "store/dayview.h"
#include "store/taskstore.h"
#include "widgets/modal.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

namespace corvane {

namespace {

// Fewer tasks are added before a bar could be seen.
constexpr int progressFromTasks = 20'000;

struct Tables {
    TaskTable store;
    TaskTable nonday;
};

// The tables with the planned tasks added, the store sorted, made on a thread of their own while a bar
// shows how far it is; nothing when the user cancelled.
std::optional<Tables> addAside(QWidget *parent, const ImportPlan &plan, Tables tables) {
    std::atomic<int> percent = 0;
    std::atomic<bool> cancelled = false;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        const bool whole = addImported(plan, tables.store, tables.nonday, [&](int done, int total) {
            percent = int(qint64(done) * 100 / total);
            return !cancelled;
        });
        if (whole)
            sortStore(tables.store);
    }));
    QProgressDialog bar(QCoreApplication::translate("ICalendar", "Adding the tasks"),
                        QCoreApplication::translate("ICalendar", "Cancel"), 0, 100, parent);
    bar.setWindowTitle(QCoreApplication::translate("ICalendar", "Import iCalendar"));
    bar.setMinimumWidth(360); // room for the whole title
    bar.setAutoClose(false);
    bar.setAutoReset(false);
    QObject::connect(worker.get(), &QThread::finished, &bar, [&bar] { bar.done(QDialog::Accepted); });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &bar, [&] { bar.setValue(percent); });
    tick.start(100);
    worker->start();
    // Cancel, Escape and closing the bar all end it without Accepted.
    if (runModal(bar) != QDialog::Accepted)
        cancelled = true;
    worker->wait();
    if (cancelled)
        return std::nullopt;
    return tables;
}

} // namespace

void addImportedTasks(QWidget *parent, const ImportPlan &plan, TaskStore &store) {
    // Opened first, so that another program's change of a task file waits until the tasks are in.
    TaskStep step(store, QCoreApplication::translate("ICalendar", "Import iCalendar"));
    if (plan.toAdd.size() >= progressFromTasks) {
        const Tables before{store.gridStore(), store.nonday()};
        std::optional<Tables> added = addAside(parent, plan, before);
        if (!added)
            return;
        // A sync may have changed the tasks meanwhile; then they are added to the tables as they are now.
        if (store.gridStore() == before.store && store.nonday() == before.nonday) {
            store.gridStore() = std::move(added->store);
            store.nonday() = std::move(added->nonday);
        } else {
            addImported(plan, store.gridStore(), store.nonday());
        }
    } else {
        addImported(plan, store.gridStore(), store.nonday());
    }
    // The new rows get their identities here and become the step.
    store.SortGridStore();
    store.commitNonday();
}

} // namespace corvane
