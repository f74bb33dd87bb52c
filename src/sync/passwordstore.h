#pragma once

#include "sync/syncaccount.h"

#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// Keeps the sync password in the desktop's keyring (the Secret Service), never in the settings. Without
// a keyring it is kept in memory for this run only, so it is asked once per run.
class PasswordStore {
public:
    // Gives the account's password, or none when neither the keyring nor this run has it (then `problem`
    // says why, when the keyring failed).
    using ReadDone = std::function<void(const std::optional<QString> &password, const QString &problem)>;
    static void read(const SyncAccount &account, ReadDone done);
    // Keeps the password; `problem` is empty when the keyring has it, else why it is kept for this run
    // only.
    static void write(const SyncAccount &account, const QString &password,
                      std::function<void(const QString &problem)> done);

    // Reads and writes wait for the keyring on a local event loop (the command line).
    [[nodiscard]] static std::optional<QString> readNow(const SyncAccount &account, QString *problem);
    static QString writeNow(const SyncAccount &account, const QString &password);
};

} // namespace corvane
