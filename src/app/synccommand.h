#pragma once

namespace corvane {

struct CommandLine;

// The sync work of the command line, without a window: sets up the folder's CalDAV account
// (--caldav-url, --caldav-user, --password-stdin) and runs one sync (--sync), or has the copy running on
// the folder run it. Prints what came of it and gives the exit status: 0 done, 1 failed, 2 done but
// incomplete (items on the server that could not be read, named on standard error).
int runSyncCommand(const CommandLine &line);

} // namespace corvane
