#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// What the command line asks for. The program reads it before it connects to the window system, so
// --help and --version work anywhere and touch no file.
struct CommandLine {
    // Set when the program is to end at once with this status, after printing the texts below.
    std::optional<int> exitCode;
    QString output; // for standard output
    QString error;  // for standard error
    // --data-dir: the folder of the task files in place of the program folder; empty for the default.
    QString dataFolder;
    // --sync: one sync of the folder with its CalDAV account, without a window.
    bool sync = false;
    // --caldav-url, --caldav-user: the account to set up for the folder; empty when not given.
    QString caldavUrl;
    QString caldavUser;
    // --caldav-calendar: the name of the calendar to sync with; empty when not given.
    QString caldavCalendar;
    // --password-stdin: the account's password is the first line of standard input.
    bool passwordStdin = false;
    // --add: the quick-add phrase of a task to add without a window.
    bool add = false;
    QString addPhrase;

    // The command line asks for sync work rather than the window.
    bool syncWork() const {
        return sync || !caldavUrl.isEmpty() || !caldavUser.isEmpty() || !caldavCalendar.isEmpty() ||
               passwordStdin;
    }
};

// Reads the arguments (the program's name first). Qt's own window-system options (-platform, -style, …)
// are let through for QApplication.
CommandLine readCommandLine(const QStringList &arguments, const QString &version);

} // namespace corvane
