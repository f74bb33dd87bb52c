#pragma once

#include "store/programfolder.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace corvane {

class SettingsStore;

// The CalDAV account the tasks of one data folder sync with, as kept in the settings: each folder has a
// group of its own, so two folders of one user never share an account. The password is never kept here
// (see PasswordStore).
struct SyncAccount {
    // The server's address as the user gave it; discovery starts there.
    QString serverUrl;
    QString user;
    // The calendar the tasks go to, found or made by the first sync; empty until then.
    QString calendarUrl;
    // The name of the calendar the first sync looks for or makes; empty for "Corvane".
    QString calendarName;
    // Minutes between automatic syncs; 0 for none.
    int intervalMinutes = 0;
    // SHA-256 fingerprints (hex) of server certificates the user saw and accepted.
    QStringList trustedCertificates;

    bool isSet() const { return !serverUrl.isEmpty(); }
    bool operator==(const SyncAccount &) const = default;

    // The account of the tasks in `folder` (by default the folder in use).
    static SyncAccount read(const SettingsStore &settings, const QString &folder = programFolder());
    void write(SettingsStore &settings, const QString &folder = programFolder()) const;
};

// Why the sync will not talk to this address, or empty when it will: https anywhere, plain http only to
// this computer, where no one can listen in.
QString addressRefusal(const QUrl &url);

// The address as it is kept and shown: without a user name or password in it.
QString keptAddress(const QString &address);

} // namespace corvane
