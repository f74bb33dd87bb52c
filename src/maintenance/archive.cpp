#include "maintenance/archive.h"

#include "holidays/holidayrules.h"
#include "store/atomicfile.h"
#include "store/categoryfile.h"
#include "store/completedhistory.h"
#include "store/daynumber.h"
#include "store/dayview.h"
#include "store/programfolder.h"
#include "store/routines.h"
#include "store/taskrules.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace corvane {

QString withExtension(const QString &fileName, const QString &extension) {
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return (dot > slash ? fileName.left(dot) : fileName) + extension;
}

namespace {

// Where a save of the file writes, symbolic links followed and the folder made canonical, so that two
// names of one file give the same text.
QString writtenPath(const QString &fileName) {
    QString target = saveTarget(fileName);
    if (target.isEmpty())
        target = QFileInfo(fileName).absoluteFilePath();
    const QFileInfo info(target);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

// The row count the header line of a grid file claims.
int claimedRows(const QString &fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.readLine(64);
    const qsizetype comma = header.indexOf(',');
    return comma < 0 ? 0 : readInteger(QString::fromLatin1(header.mid(comma + 1)));
}

// Why a member cannot be the table it should be; empty when it can. `blank` has the columns and titles
// of the table (the store's titles are empty); `claimed` is the row count its header claims.
QString shapeFault(const TaskTable &member, const TaskTable &blank, bool keyed, int claimed) {
    const int columns = blank.columnCount();
    // Archives written since tasks carry identities hold them in one more column.
    const bool identities = blank.keepsIdentities() && member.columnCount() == columns + 1;
    if (member.columnCount() != columns && !identities)
        return QCoreApplication::translate("Archive", "the wrong number of columns (%1, not %2)")
            .arg(member.columnCount())
            .arg(columns);
    if (member.rowCells(0).mid(0, columns) != blank.rowCells(0))
        return QCoreApplication::translate("Archive", "other column titles");
    int lastHeld = 0;
    for (int row = member.rowCount() - 1; row > 0 && lastHeld == 0; --row)
        if (!member.rowIsEmpty(row))
            lastHeld = row;
    // A list keeps one empty row, so a header may claim one row past the last one written.
    if (claimed > lastHeld + 2)
        return QCoreApplication::translate("Archive", "its header claims %1 rows, it holds %2")
            .arg(claimed)
            .arg(lastHeld + 1);
    for (int row = 1; keyed && row <= lastHeld; ++row)
        if (member.cell(StoreKey, row).isEmpty() && !member.rowIsEmpty(row))
            return QCoreApplication::translate("Archive", "row %1 has no key").arg(row);
    return {};
}

} // namespace

ArchiveSet archiveSet(const QString &chosenName) {
    const QString suffix = QFileInfo(chosenName).suffix();
    const bool companion = suffix.compare(QLatin1String("AR2"), Qt::CaseInsensitive) == 0 ||
                           suffix.compare(QLatin1String("AR3"), Qt::CaseInsensitive) == 0;
    const QString tasks = companion ? withExtension(chosenName, QStringLiteral(".arb")) : chosenName;
    return {tasks, withExtension(tasks, QStringLiteral(".AR2")),
            withExtension(tasks, QStringLiteral(".AR3"))};
}

QStringList programDataFiles() {
    return {besideProgram(QStringLiteral("grid.grd")),
            besideProgram(QStringLiteral("gridNon.grd")),
            completedFileName(),
            holidayFileName(),
            categoryChoicesFile(),
            categorySelectionFile()};
}

QString archiveOverwriteRefusal(const ArchiveSet &set, const QStringList &ownFiles) {
    for (const QString &member : set.files()) {
        const QString written = writtenPath(member);
        for (const QString &own : ownFiles)
            if (writtenPath(own) == written)
                return QCoreApplication::translate("Archive", "Could not archive ... %1 would overwrite %2")
                    .arg(member, own);
    }
    return {};
}

QString archiveStoredMessage(const ArchiveSet &set) {
    return QCoreApplication::translate("Archive", "Archive stored in the files - ") + set.tasks +
           QStringLiteral(", ") + set.nondate + QCoreApplication::translate("Archive", " and ") +
           set.completed;
}

ArchiveTables::ArchiveTables() : completed(emptyCompletedTable()) {
    setUpStoreTable(store);
    setUpNondayTable(nonday);
}

bool loadArchive(const ArchiveSet &set, ArchiveTables &tables, QStringList *failures) {
    const struct {
        TaskTable &table;
        QString fileName;
        bool keyed;
    } members[] = {{tables.store, set.tasks, true},
                   {tables.nonday, set.nondate, false},
                   {tables.completed, set.completed, false}};
    QStringList failed;
    std::vector<TaskTable> loaded;
    for (const auto &member : members) {
        // Loaded into a table of its own, so titles the file lacks are not taken from the blank one.
        TaskTable &table = loaded.emplace_back();
        QString reason;
        // Every archive we write has a header, so an empty member is a broken set, not an empty table.
        if (isEmptyFile(member.fileName))
            failed << QCoreApplication::translate("Archive", "File contains no data or corrupt file ") +
                          member.fileName;
        else if (!table.load(member.fileName, &reason))
            failed << reason;
        else if (const QString fault =
                     shapeFault(table, member.table, member.keyed, claimedRows(member.fileName));
                 !fault.isEmpty())
            failed << QCoreApplication::translate("Archive", "%1 is no member of an archive: %2")
                          .arg(member.fileName, fault);
    }
    if (failures)
        *failures = failed;
    if (!failed.isEmpty())
        return false;
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        TaskTable &table = members[i].table;
        // A table keeping identities takes them from its file as it reads it.
        if (table.keepsIdentities() && table.load(members[i].fileName))
            continue;
        table.takeContents(std::move(loaded[i]));
    }
    return true;
}

void clearTasks(TaskTable &store, TaskTable &nonday, const ClearSelection &selection) {
    const auto clearRows = [](TaskTable &table, const std::function<bool(int)> &qualifies) {
        for (int row = table.rowCount() - 1; row >= 1; --row) {
            if (!qualifies(row))
                continue;
            if (row > 1)
                table.removeRows(row, 1);
            else {
                // The emptied row holds no task, so no identity either: the next task put there is another.
                table.setRowCells(1, QStringList(table.columnCount(), QString()));
                table.setRowId(1, QString());
            }
        }
    };
    if (selection.dateTasks) {
        clearRows(store, [&](int row) {
            const QString &key = store.cell(StoreKey, row);
            return !key.isEmpty() && selection.okDateTask(row, dayOfKey(key));
        });
    }
    if (selection.nonDateTasks) {
        clearRows(nonday, [&](int row) {
            return isTaskRow(nonday, TaskList::Nonday, row) && selection.okNonDateTask(row);
        });
    }
}

} // namespace corvane
