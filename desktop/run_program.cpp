/*
 * Starts other programs through one posix_spawnp helper: one entry point silences the child and
 * waits for its exit status, the other lets it run on.
 */
#include "desktop/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace gacha::desktop {
namespace {

pid_t spawn(const std::vector<std::string>& args, bool quiet) {
  if (args.empty()) return -1;
  // posix_spawnp wants writable char pointers ended by a null one; this copy owns the characters
  // until the call returns.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Stderr becomes a copy of stdout, so this has to follow the open.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

}  // namespace

int runProgram(const std::vector<std::string>& argv) {
  const pid_t pid = spawn(argv, true);
  if (pid < 0) return -1;
  int status = 0;
  // A signal may interrupt the wait, which is then repeated.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool startProgram(const std::vector<std::string>& argv) {
  const pid_t pid = spawn(argv, false);
  if (pid < 0) return false;
  // Not waited for: only a process that exits right after (a notification's own) starts programs this
  // way, so no zombie stays behind.
  return true;
}

}  // namespace gacha::desktop
