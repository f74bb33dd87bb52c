/*
 * Keeps the sync's memory as one compact JSON object: the calendar URL, sync token, ctag, the
 * per-identity items and, when there are any, the hrefs to read again. load always starts from an
 * empty state, so a missing file, an unreadable one or a damaged one leaves nothing of an earlier
 * state behind. save writes the same keys through writeFileAtomically. useCalendar throws
 * everything away when the calendar changes, which makes the next sync compare every task.
 */
#include "sync/syncstate.h"

#include "store/atomicfile.h"
#include "store/programfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvane {

void SyncState::useCalendar(const QString &calendarUrl) {
    // The same calendar keeps the state as it is; any other URL first resets tokens and items, so
    // nothing agreed with the old calendar is compared with the new one.
    if (calendar == calendarUrl)
        return;
    *this = SyncState();
    calendar = calendarUrl;
}

bool SyncState::load(const QString &fileName, QString *error) {
    *this = SyncState();
    QFile file(fileName);
    // No file yet is not an error: true comes back with the empty state and error untouched.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("Sync", "Cannot read %1: %2").arg(fileName, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Valid JSON that is not an object is refused just as unparsable text is.
    if (!document.isObject()) {
        *error = QCoreApplication::translate("Sync", "The sync state %1 is damaged: %2")
                     .arg(fileName, parseError.errorString());
        return false;
    }
    const QJsonObject root = document.object();
    calendar = root.value(QLatin1String("calendar")).toString();
    syncToken = root.value(QLatin1String("syncToken")).toString();
    ctag = root.value(QLatin1String("ctag")).toString();
    // Missing keys read as empty strings or an empty array, so a file without rereadNext loads
    // with nothing to read again.
    for (const QJsonValue &href : root.value(QLatin1String("rereadNext")).toArray())
        rereadNext.insert(href.toString());
    const QJsonArray list = root.value(QLatin1String("items")).toArray();
    items.reserve(list.size());
    for (const QJsonValue &value : list) {
        const QJsonObject item = value.toObject();
        const QString id = item.value(QLatin1String("id")).toString();
        // Items without an id are dropped, and a repeated id keeps the later entry, as
        // QHash::insert replaces. The hash is stored as text and brought back with toLatin1, which
        // keeps the hex digits contentHash makes.
        if (!id.isEmpty())
            items.insert(id, SyncItem{item.value(QLatin1String("href")).toString(),
                                      item.value(QLatin1String("etag")).toString(),
                                      item.value(QLatin1String("hash")).toString().toLatin1(),
                                      item.value(QLatin1String("uid")).toString(),
                                      item.value(QLatin1String("occurrence")).toString()});
    }
    return true;
}

bool SyncState::save(const QString &fileName, QString *error) const {
    QJsonArray list;
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        QJsonObject item{{QLatin1String("id"), it.key()},
                         {QLatin1String("href"), it->href},
                         {QLatin1String("etag"), it->etag},
                         {QLatin1String("hash"), QString::fromLatin1(it->hash)}};
        // uid and occurrence are written only when set; load reads an absent key as an empty
        // string, so both forms give the same SyncItem.
        if (!it->uid.isEmpty())
            item.insert(QLatin1String("uid"), it->uid);
        if (!it->occurrence.isEmpty())
            item.insert(QLatin1String("occurrence"), it->occurrence);
        list.append(item);
    }
    QJsonObject root{{QLatin1String("calendar"), calendar},
                     {QLatin1String("syncToken"), syncToken},
                     {QLatin1String("ctag"), ctag},
                     {QLatin1String("items"), list}};
    // The hrefs come out of a QSet, in no fixed order.
    if (!rereadNext.isEmpty())
        root.insert(QLatin1String("rereadNext"), QJsonArray::fromStringList(rereadNext.values()));
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // The state of an account is the user's alone, whatever the umask.
    QString reason;
    // On failure, saveFailure turns the file name and the write's reason into the message.
    if (writeFileAtomically(fileName, bytes, &reason,
                            {jsonObjectKind(QCoreApplication::translate("Sync", "sync state")), true}))
        return true;
    *error = saveFailure(fileName, reason);
    return false;
}

QString syncStateFile() {
    return besideProgram(syncStateFileName);
}

} // namespace corvane
