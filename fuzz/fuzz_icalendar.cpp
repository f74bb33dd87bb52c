// The iCalendar reader: any file reads as tasks or fails with a message, and the tasks it gave, once
// stored and exported, import again as nothing new. A change written into a file of one event or to-do
// (as the sync writes it into a resource on the server) reads back as the change, or is refused.

#include "fuzzsupport.h"

#include "interchange/icalpatch.h"
#include "interchange/icalreader.h"
#include "interchange/icalwriter.h"
#include "interchange/importplan.h"
#include "store/dayview.h"
#include "store/routines.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUp();
    IcalReading reading;
    QString error;
    if (!readICalendar(fuzz::bytes(data, size), reading, &error)) {
        fuzz::check(!error.isEmpty(), "a file that does not read says why");
        return 0;
    }
    if (reading.tasks.size() == 1 && !reading.occurrences.first().isValid()) {
        IcalTask changed = reading.tasks.first();
        changed.what += QStringLiteral("\r\nnoch eine Zeile für Zoë");
        changed.day += changed.isDated() ? 3 : 0;
        changed.done = !changed.done;
        changed.alarm = changed.isDated() && !changed.alarm;
        const QByteArray bytes = fuzz::bytes(data, size);
        if (const std::optional<QByteArray> patched =
                patchedResource(bytes, changed, QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC))) {
            IcalReading back;
            fuzz::check(readICalendar(*patched, back, &error) && back.tasks == QList<IcalTask>{changed},
                        "a change written into the file reads back as the change");
        }
    }
    TaskTable store, nonday;
    setUpStoreTable(store);
    setUpNondayTable(nonday);
    addImported(planImport(reading, store, nonday), store, nonday);
    sortStore(store);

    IcalSelection all;
    all.nonDateTasks = true;
    const QByteArray exported =
        writeICalendar(store, nonday, all, QDateTime(QDate(2024, 1, 1), QTime(12, 0)));
    IcalReading again;
    fuzz::check(readICalendar(exported, again, &error), "an export reads back");
    fuzz::check(planImport(again, store, nonday).toAdd.isEmpty(), "an export of the tasks adds nothing new");
    return 0;
}
