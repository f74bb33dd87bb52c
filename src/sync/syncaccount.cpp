#include "sync/syncaccount.h"

#include "settings/settingsstore.h"
#include "sync/davaddress.h"
#include "sync/syncstate.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvane {

namespace {

// The group of the first account, kept before accounts were per folder.
const QString firstSection = QStringLiteral("Sync");
const QString folderName = QStringLiteral("Folder");

QString folderPath(const QString &folder) {
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The first group is the folder's when it names the folder, or when it names none (it was written before
// accounts were per folder) and the folder's sync state is of its calendar: that folder synced with it. A
// first group that never synced goes to the first folder that asks. Every other folder has a group named
// by its path.
QString sectionFor(const SettingsStore &settings, const QString &folder) {
    const QString path = folderPath(folder);
    const QString owner = settings.readText(firstSection, folderName, QString());
    if (owner == path)
        return firstSection;
    if (owner.isEmpty() && !settings.readText(firstSection, QStringLiteral("Server"), QString()).isEmpty()) {
        const QString calendar = settings.readText(firstSection, QStringLiteral("Calendar"), QString());
        SyncState state;
        QString ignored;
        if (calendar.isEmpty() ||
            (state.load(joinPath(folder, syncStateFileName), &ignored) && state.calendar == calendar)) {
            // Claimed once, so no other folder takes it later.
            SettingsStore claim;
            claim.writeText(firstSection, folderName, path);
            claim.sync();
            return firstSection;
        }
    }
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("Sync-") + QString::fromLatin1(hash.left(12));
}

} // namespace

SyncAccount SyncAccount::read(const SettingsStore &settings, const QString &folder) {
    const QString section = sectionFor(settings, folder);
    SyncAccount account;
    account.serverUrl = keptAddress(settings.readText(section, QStringLiteral("Server"), QString()));
    account.user = settings.readText(section, QStringLiteral("User"), QString());
    account.calendarUrl = keptAddress(settings.readText(section, QStringLiteral("Calendar"), QString()));
    account.calendarName = settings.readText(section, QStringLiteral("CalendarName"), QString());
    account.intervalMinutes = settings.readInt(section, QStringLiteral("Interval"), 0);
    account.trustedCertificates = settings.readText(section, QStringLiteral("TrustedCertificates"), QString())
                                      .split(u' ', Qt::SkipEmptyParts);
    return account;
}

void SyncAccount::write(SettingsStore &settings, const QString &folder) const {
    const QString section = sectionFor(settings, folder);
    settings.writeText(section, folderName, folderPath(folder));
    settings.writeText(section, QStringLiteral("Server"), keptAddress(serverUrl));
    settings.writeText(section, QStringLiteral("User"), user);
    settings.writeText(section, QStringLiteral("Calendar"), keptAddress(calendarUrl));
    settings.writeText(section, QStringLiteral("CalendarName"), calendarName);
    settings.writeInt(section, QStringLiteral("Interval"), intervalMinutes);
    settings.writeText(section, QStringLiteral("TrustedCertificates"), trustedCertificates.join(u' '));
}

QString addressRefusal(const QUrl &url) {
    if (!url.isValid() || url.host().isEmpty())
        return QCoreApplication::translate("Sync", "\"%1\" is not a server address.")
            .arg(url.toDisplayString());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme != QLatin1String("http"))
        return QCoreApplication::translate("Sync", "\"%1\" is not an http or https address.")
            .arg(url.toDisplayString());
    const QString host = url.host().toLower();
    static const QRegularExpression loopbackV4(QStringLiteral("^127(\\.\\d{1,3}){3}$"));
    if (host == QLatin1String("localhost") || host == QLatin1String("::1") ||
        loopbackV4.match(host).hasMatch())
        return {};
    return QStringLiteral("Plain http is used only with this computer (localhost); the password and the "
                          "tasks would travel readable. Use an https address for %1.")
        .arg(url.host());
}

QString keptAddress(const QString &address) {
    const QUrl url(address);
    if (url.userInfo().isEmpty())
        return address;
    return withoutCredentials(url).toString();
}

} // namespace corvane
