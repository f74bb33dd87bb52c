#include "sync/syncaccount.h"

#include "settings/settingsstore.h"

#include <QRegularExpression>

namespace corvane {

namespace {
const QString section = QStringLiteral("Sync");
}

SyncAccount SyncAccount::read(const SettingsStore &settings) {
    SyncAccount account;
    account.serverUrl = settings.readText(section, QStringLiteral("Server"), QString());
    account.user = settings.readText(section, QStringLiteral("User"), QString());
    account.calendarUrl = settings.readText(section, QStringLiteral("Calendar"), QString());
    account.intervalMinutes = settings.readInt(section, QStringLiteral("Interval"), 0);
    account.trustedCertificates = settings.readText(section, QStringLiteral("TrustedCertificates"), QString())
                                      .split(u' ', Qt::SkipEmptyParts);
    return account;
}

void SyncAccount::write(SettingsStore &settings) const {
    settings.writeText(section, QStringLiteral("Server"), serverUrl);
    settings.writeText(section, QStringLiteral("User"), user);
    settings.writeText(section, QStringLiteral("Calendar"), calendarUrl);
    settings.writeInt(section, QStringLiteral("Interval"), intervalMinutes);
    settings.writeText(section, QStringLiteral("TrustedCertificates"), trustedCertificates.join(u' '));
}

QString addressRefusal(const QUrl &url) {
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("\"%1\" is not a server address.").arg(url.toString());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme != QLatin1String("http"))
        return QStringLiteral("\"%1\" is not an http or https address.").arg(url.toString());
    const QString host = url.host().toLower();
    static const QRegularExpression loopbackV4(QStringLiteral("^127(\\.\\d{1,3}){3}$"));
    if (host == QLatin1String("localhost") || host == QLatin1String("::1") ||
        loopbackV4.match(host).hasMatch())
        return {};
    return QStringLiteral("Plain http is used only with this computer (localhost); the password and the "
                          "tasks would travel readable. Use an https address for %1.")
        .arg(url.host());
}

} // namespace corvane
