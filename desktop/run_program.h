#pragma once
// Starting another program on the desktop: always without a shell, each argument handed over as it is.

#include <string>
#include <vector>

namespace gacha::desktop {

/// Runs `argv[0]` (looked up on PATH) with these arguments and waits for it: its exit status, or -1 when it
/// could not be started or did not exit normally. What it prints goes nowhere: callers log its outcome.
int runProgram(const std::vector<std::string>& argv);
/// Starts it and does not wait (the child is left to run on its own); false when it could not be started.
bool startProgram(const std::vector<std::string>& argv);

}  // namespace gacha::desktop
