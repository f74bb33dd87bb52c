/*
 * Builds a QCommandLineParser with the program's options and with Qt's window-system options,
 * which are hidden from the help, then turns the parse into a CommandLine. The checks run in a
 * fixed order: parse errors, stray positional arguments, --add mixed with sync options, and empty
 * --caldav-url or --caldav-calendar values. Each of these fails with exit code 2 and the help text
 * appended. Only after those checks do --help, --version and --data-dir apply, and only the first
 * of them that is set takes effect. expandTilde turns the --data-dir value into a real path.
 */
#include "app/commandline.h"

#include <QCommandLineParser>
#include <QDir>

#include <optional>

#include <pwd.h>

namespace corvane {

namespace {

// Options QGuiApplication and QApplication take for themselves, with and without a value.
const char *const qtValueOptions[] = {"platform",        "platformpluginpath",
                                      "platformtheme",   "plugin",
                                      "qwindowgeometry", "qwindowtitle",
                                      "qwindowicon",     "display",
                                      "geometry",        "style",
                                      "stylesheet",      "session",
                                      "qmljsdebugger"};
// (X11's -sync debugging switch is not among them: --sync is ours.)
const char *const qtFlagOptions[] = {"reverse", "nograb", "dograb", "widgetcount"};

// An empty valueName makes the option a plain flag, while a non-empty one makes it consume the
// next argument, so "-style fusion" takes "fusion" instead of leaving it as a stray positional
// argument.
void addHidden(QCommandLineParser &parser, const QString &name, const QString &valueName) {
    QCommandLineOption option(name, QString(), valueName);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

// A leading ~ or ~user as a shell expands it: the shell leaves the one in --data-dir=~/x alone.
// Nothing when the user is unknown.
std::optional<QString> expandTilde(const QString &path) {
    // A path without a leading tilde comes back unchanged, for example "/tmp/tasks".
    if (!path.startsWith(u'~'))
        return path;
    const qsizetype slash = path.indexOf(u'/');
    // For "~bob/x" the slash is at 4, so user is mid(1, 3) = "bob" and rest is "/x". For "~" or
    // "~/x" the user is empty, so the home folder is used.
    const QString user = path.mid(1, slash < 0 ? -1 : slash - 1);
    const QString rest = slash < 0 ? QString() : path.mid(slash);
    if (user.isEmpty())
        return QDir::homePath() + rest;
    // Looks the name up in the system user database; an unknown name gives null, which the caller
    // reports as "no such user".
    const passwd *entry = ::getpwnam(user.toLocal8Bit().constData());
    if (!entry)
        return std::nullopt;
    return QString::fromLocal8Bit(entry->pw_dir) + rest;
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments, const QString &version) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Corvane, a desktop task planner."));
    // Qt's own options come with one dash and a whole word.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption showVersion({QStringLiteral("v"), QStringLiteral("version")},
                                         QStringLiteral("Shows the version and exits."));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Keeps the task files in <folder>. By default they are in ~/.local/share/Corvane "
                       "(beside the program when it runs from the folder it was built in)."),
        QStringLiteral("folder"));
    const QCommandLineOption sync(
        QStringLiteral("sync"), QStringLiteral("Syncs the task files with their CalDAV calendar and exits: 0 "
                                               "when done, 1 with the reason on standard error. When Corvane "
                                               "runs on the folder, that copy does the sync."));
    const QCommandLineOption caldavUrl(
        QStringLiteral("caldav-url"),
        QStringLiteral("Sets up sync with the CalDAV server at <url> (https, or http on this computer)."),
        QStringLiteral("url"));
    const QCommandLineOption caldavUser(QStringLiteral("caldav-user"),
                                        QStringLiteral("The user name on the CalDAV server."),
                                        QStringLiteral("name"));
    const QCommandLineOption caldavCalendar(
        QStringLiteral("caldav-calendar"),
        QStringLiteral("Syncs with the calendar named <name> (by default \"Corvane\"), made when the server "
                       "has none of that name."),
        QStringLiteral("name"));
    const QCommandLineOption passwordStdin(
        QStringLiteral("password-stdin"),
        QStringLiteral("Reads the CalDAV password from standard input (else it comes from the keyring)."));
    const QCommandLineOption add(
        QStringLiteral("add"),
        QStringLiteral(
            "Adds the task <text> gives, read as the quick-add box reads it (\"Dentist tomorrow 3pm "
            "#Health !\"), prints it and exits: 0 when added, 1 with the reason on standard error. "
            "When Corvane runs on the folder, that copy adds it."),
        QStringLiteral("text"));
    parser.addOption(help);
    parser.addOption(showVersion);
    parser.addOption(dataDir);
    for (const QCommandLineOption *option :
         {&add, &sync, &caldavUrl, &caldavUser, &caldavCalendar, &passwordStdin})
        parser.addOption(*option);
    // These options are registered only so that parse() accepts them; their values are never read
    // here, because QApplication later takes them from argv itself.
    for (const char *name : qtValueOptions)
        addHidden(parser, QString::fromLatin1(name), QStringLiteral("value"));
    for (const char *name : qtFlagOptions)
        addHidden(parser, QString::fromLatin1(name), QString());

    CommandLine line;
    // Unknown options and missing values end up here, and the parser's message is followed by the
    // full help.
    if (!parser.parse(arguments)) {
        line.error = parser.errorText() + u'\n' + parser.helpText();
        line.exitCode = 2;
        return line;
    }
    // The program takes no positional arguments, so the first one is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        line.error = QStringLiteral("Unexpected argument '%1'.\n").arg(parser.positionalArguments().first()) +
                     parser.helpText();
        line.exitCode = 2;
        return line;
    }
    line.sync = parser.isSet(sync);
    line.caldavUrl = parser.value(caldavUrl);
    line.caldavUser = parser.value(caldavUser);
    // Trimmed so that a name made only of spaces counts as empty and is refused below.
    line.caldavCalendar = parser.value(caldavCalendar).trimmed();
    line.passwordStdin = parser.isSet(passwordStdin);
    line.add = parser.isSet(add);
    line.addPhrase = parser.value(add);
    // syncWork() is true for --sync and for any account option, so --add with even just
    // --caldav-user is refused.
    if (line.add && line.syncWork()) {
        line.error = QStringLiteral("--add and the sync options are separate runs: give one at a time.\n") +
                     parser.helpText();
        line.exitCode = 2;
        return line;
    }
    // isSet() is true for "--caldav-url=" while its value is empty, which is what this check
    // catches.
    if (parser.isSet(caldavUrl) && line.caldavUrl.isEmpty()) {
        line.error = QStringLiteral("--caldav-url needs an address.\n") + parser.helpText();
        line.exitCode = 2;
        return line;
    }
    if (parser.isSet(caldavCalendar) && line.caldavCalendar.isEmpty()) {
        line.error = QStringLiteral("--caldav-calendar needs a name.\n") + parser.helpText();
        line.exitCode = 2;
        return line;
    }
    // --help takes precedence over --version, which takes precedence over --data-dir. Setting
    // exitCode to 0 makes the program stop after printing the output.
    if (parser.isSet(help)) {
        line.output = parser.helpText();
        line.exitCode = 0;
    } else if (parser.isSet(showVersion)) {
        line.output = QStringLiteral("Corvane %1\n").arg(version);
        line.exitCode = 0;
    } else if (parser.isSet(dataDir)) {
        const std::optional<QString> folder = expandTilde(parser.value(dataDir));
        if (!folder) {
            line.error = QStringLiteral("--data-dir: no such user in '%1'.\n").arg(parser.value(dataDir)) +
                         parser.helpText();
            line.exitCode = 2;
        } else if (folder->isEmpty()) {
            line.error = QStringLiteral("--data-dir needs a folder.\n") + parser.helpText();
            line.exitCode = 2;
        } else {
            line.dataFolder = *folder;
        }
    }
    // With no exitCode set, the caller goes on to the window or to the windowless run chosen by
    // sync and add.
    return line;
}

} // namespace corvane
