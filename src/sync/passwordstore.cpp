/*
 * Keeps sync passwords under the key user@server, in the keyring through QtKeychain jobs and in a
 * table kept for this run. A read looks in the table first and asks the keyring only on a miss. A
 * write fills the table before starting the keyring job, so the run keeps the password even when
 * the keyring fails. The Now variants block on a local event loop until the handler is called.
 */
#include "sync/passwordstore.h"

#include <QEventLoop>
#include <QHash>

#include <qt6keychain/keychain.h>

namespace corvane {

namespace {

const QString service = QStringLiteral("Corvane sync");

// Passwords of this run, for a desktop without a keyring.
QHash<QString, QString> &inMemory() {
    static QHash<QString, QString> passwords;
    return passwords;
}

QString keyOf(const SyncAccount &account) {
    return account.user + u'@' + account.serverUrl;
}

} // namespace

void PasswordStore::read(const SyncAccount &account, ReadDone done) {
    const QString key = keyOf(account);
    if (const auto kept = inMemory().constFind(key); kept != inMemory().cend())
        return done(*kept, QString());
    auto *job = new QKeychain::ReadPasswordJob(service);
    // The job frees itself after finished is emitted.
    job->setAutoDelete(true);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job *finished) {
        auto *reading = static_cast<QKeychain::ReadPasswordJob *>(finished);
        if (reading->error() == QKeychain::NoError)
            done(reading->textData(), QString());
        else if (reading->error() == QKeychain::EntryNotFound)
            done(std::nullopt, QString());
        else
            done(std::nullopt, reading->errorString());
    });
    job->start();
}

void PasswordStore::write(const SyncAccount &account, const QString &password,
                          std::function<void(const QString &)> done) {
    const QString key = keyOf(account);
    inMemory().insert(key, password);
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(password);
    QObject::connect(job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job *finished) {
        done(finished->error() == QKeychain::NoError ? QString() : finished->errorString());
    });
    job->start();
}

std::optional<QString> PasswordStore::readNow(const SyncAccount &account, QString *problem) {
    QEventLoop loop;
    std::optional<QString> password;
    bool ended = false;
    // A password in the table calls the handler before read returns; ended then keeps exec from
    // waiting on a loop quit before it ran, which would never return.
    read(account, [&](const std::optional<QString> &found, const QString &why) {
        password = found;
        *problem = why;
        ended = true;
        loop.quit();
    });
    if (!ended)
        loop.exec();
    return password;
}

QString PasswordStore::writeNow(const SyncAccount &account, const QString &password) {
    QEventLoop loop;
    QString problem;
    bool ended = false;
    // Write's handler only comes from the keyring job, but ended is checked the same way as in
    // readNow.
    write(account, password, [&](const QString &why) {
        problem = why;
        ended = true;
        loop.quit();
    });
    if (!ended)
        loop.exec();
    return problem;
}

} // namespace corvane
