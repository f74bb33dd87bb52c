// Restoring an archive set: the input is the three member files, split at lines "--AR2--" and "--AR3--".
// Whatever they hold, a restore either takes all three tables, each of which then saves and reads back
// to the same table, or takes none, names each member that failed, and leaves the tables as they were.

#include "fuzzsupport.h"

#include "maintenance/archive.h"

#include <QFileInfo>

using namespace corvane;

namespace {

// The three members' bytes; missing ones are empty.
QList<QByteArray> members(const QByteArray &input) {
    QList<QByteArray> parts{input, QByteArray(), QByteArray()};
    const QByteArray markers[] = {QByteArrayLiteral("\n--AR2--\n"), QByteArrayLiteral("\n--AR3--\n")};
    for (int i = 0; i < 2; ++i) {
        const qsizetype at = parts[i].indexOf(markers[i]);
        if (at < 0)
            break;
        parts[i + 1] = parts[i].mid(at + markers[i].size());
        parts[i].truncate(at);
    }
    return parts;
}

bool readsBackTheSame(const TaskTable &table, const QString &fileName) {
    TaskTable again = table; // the same kind of table: with or without identities
    return table.save(fileName) && again.load(fileName) && again == table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUp();
    const QList<QByteArray> bytes = members(fuzz::bytes(data, size));
    const ArchiveSet set = archiveSet(fuzz::scratchFile(QStringLiteral("backup.arb")));
    const QStringList files = set.files();
    for (int i = 0; i < 3; ++i)
        fuzz::writeScratch(QFileInfo(files[i]).fileName(), bytes[i]);

    ArchiveTables tables;
    const QByteArray before[] = {tables.store.toGridBytes(), tables.nonday.toGridBytes(),
                                 tables.completed.toGridBytes()};
    QStringList failures;
    if (!loadArchive(set, tables, &failures)) {
        fuzz::check(!failures.isEmpty() && failures.size() <= 3, "each failed member is named once");
        fuzz::check(tables.store.toGridBytes() == before[0] && tables.nonday.toGridBytes() == before[1] &&
                        tables.completed.toGridBytes() == before[2],
                    "a failed restore changes nothing");
        return 0;
    }
    fuzz::check(failures.isEmpty(), "a restore that worked names no failure");
    fuzz::check(readsBackTheSame(tables.store, fuzz::scratchFile(QStringLiteral("grid.grd"))) &&
                    readsBackTheSame(tables.nonday, fuzz::scratchFile(QStringLiteral("gridNon.grd"))) &&
                    readsBackTheSame(tables.completed, fuzz::scratchFile(QStringLiteral("gridComp.grd"))),
                "each restored table saves and reads back the same");
    return 0;
}
