#pragma once

namespace corvane {

struct CommandLine;

// --add without a window: adds the task a quick-add phrase gives, through the copy running on the folder
// when there is one, else into the task files. Prints the task made, or the reason none was, and gives
// the exit status: 0 added, 1 not.
int runAddCommand(const CommandLine &line);

} // namespace corvane
