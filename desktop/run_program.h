#pragma once
// Starting another program on the desktop: always without a shell, each argument handed over as it is.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace gacha::desktop {

/// Runs `argv[0]` (looked up on PATH) with these arguments and waits for it: its exit status, or -1 when it
/// could not be started or did not exit normally. What it prints goes nowhere: callers log its outcome.
int runProgram(const std::vector<std::string>& argv);
/// Runs it like `runProgram` and returns what it printed on standard output (at most `limit` bytes kept), or
/// nothing when it could not be started or did not exit with status 0.
std::optional<std::string> programOutput(const std::vector<std::string>& argv, std::size_t limit = 4096);
/// Starts it and does not wait (the child is left to run on its own); false when it could not be started.
bool startProgram(const std::vector<std::string>& argv);

}  // namespace gacha::desktop
