#include "settings/settingsstore.h"

#include "store/routines.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace corvane {

namespace {

QString chosenFile;

// The settings hold the state of sync accounts: the file is the user's alone. One that does not exist
// yet is made so before the first write (each save keeps the mode of the file it replaces); one an
// earlier version made readable by others is made private.
void keepPrivate(const QString &fileName) {
    const QByteArray name = QFile::encodeName(fileName);
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0) {
        if (S_ISREG(status.st_mode) && (status.st_mode & 077) != 0)
            ::chmod(name.constData(), status.st_mode & 0700);
        return;
    }
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

// A save killed before its temporary file took the file's place leaves it beside the file, named
// <name>.XXXXXX with six random letters. They are removed while holding the lock every save holds, so that
// no save under way loses its own. Six letters that read as a word (all small, all capitals, or one
// capital and small ones) may be a name a person gave a copy: those stay.
bool isLeftover(const QString &entry, const QString &name) {
    static const QRegularExpression random(QStringLiteral("^[A-Za-z]{6}$"));
    static const QRegularExpression word(QStringLiteral("^([a-z]{6}|[A-Z]{6}|[A-Z][a-z]{5})$"));
    if (!entry.startsWith(name + QLatin1Char('.')))
        return false;
    const QString tail = entry.mid(name.size() + 1);
    return random.match(tail).hasMatch() && !word.match(tail).hasMatch();
}

void removeLeftovers(const QString &fileName) {
    QLockFile lock(fileName + QStringLiteral(".lock"));
    if (!lock.tryLock(1000))
        return;
    const QFileInfo info(fileName);
    QDirIterator entries(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        if (isLeftover(entries.fileName(), info.fileName()))
            QFile::remove(entries.filePath());
    }
}

} // namespace

SettingsStore::SettingsStore() : m_settings(std::make_unique<QSettings>(fileName(), QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() {
    // What was written and not synced yet is saved as sync() saves it.
    if (m_written)
        sync();
}

void SettingsStore::useFile(const QString &fileName) {
    chosenFile = fileName;
}

QString SettingsStore::fileName() {
    if (!chosenFile.isEmpty())
        return chosenFile;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Halvering Corporation/Task.conf");
}

QString SettingsStore::fileProblem() {
    return fileReadProblem(fileName());
}

QString SettingsStore::key(const QString &section, const QString &name) const {
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}

std::optional<int> SettingsStore::parseInt(const QString &text) {
    bool ok = false;
    int value = 0;
    if (text.size() > 2 && (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))) {
        // Colours above 0x7FFFFFFF (system colours) still fit: read unsigned, keep the bits.
        const uint bits = text.mid(2).toUInt(&ok, 16);
        value = int(bits);
    } else {
        value = text.toInt(&ok, 10);
    }
    if (!ok)
        return std::nullopt;
    return value;
}

bool SettingsStore::contains(const QString &section, const QString &name) const {
    return m_settings->contains(key(section, name));
}

bool SettingsStore::readBool(const QString &section, const QString &name, bool fallback) const {
    const std::optional<int> value = parseInt(readText(section, name, QString()));
    return value ? *value != 0 : fallback;
}

int SettingsStore::readInt(const QString &section, const QString &name, int fallback) const {
    return parseInt(readText(section, name, QString())).value_or(fallback);
}

QString SettingsStore::readText(const QString &section, const QString &name, const QString &fallback) const {
    const QVariant value = m_settings->value(key(section, name));
    if (!value.isValid() || !value.canConvert<QString>())
        return fallback;
    return value.toString();
}

void SettingsStore::writeBool(const QString &section, const QString &name, bool value) {
    writeText(section, name, boolText(value));
}

void SettingsStore::writeInt(const QString &section, const QString &name, int value) {
    writeText(section, name, QString::number(value));
}

void SettingsStore::writeText(const QString &section, const QString &name, const QString &value) {
    m_settings->setValue(key(section, name), value);
    m_written = true;
}

bool SettingsStore::sync(QString *error) {
    const bool written = std::exchange(m_written, false);
    if (written)
        keepPrivate(m_settings->fileName());
    m_settings->sync();
    if (written)
        removeLeftovers(m_settings->fileName());
    if (m_settings->status() == QSettings::NoError)
        return true;
    if (error)
        *error = m_settings->status() == QSettings::AccessError
                     ? QCoreApplication::translate("SettingsStore", "the settings file cannot be written")
                     : QCoreApplication::translate("SettingsStore", "the settings file is malformed");
    return false;
}

} // namespace corvane
