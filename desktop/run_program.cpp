#include "desktop/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

extern char** environ;

namespace gacha::desktop {
namespace {

// `output`: a (close-on-exec) pipe's write end that becomes the child's standard output, its errors going
// nowhere; -1 keeps the caller's standard output, or none at all when `quiet`.
pid_t spawn(const std::vector<std::string>& args, bool quiet, int output = -1) {
  if (args.empty()) return -1;
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  } else if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

int exitStatus(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int runProgram(const std::vector<std::string>& argv) {
  const pid_t pid = spawn(argv, true);
  return pid < 0 ? -1 : exitStatus(pid);
}

std::optional<std::string> programOutput(const std::vector<std::string>& argv, std::size_t limit) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = spawn(argv, true, fds[1]);
  ::close(fds[1]);
  std::string out;
  if (pid >= 0) {
    // Read to the end even past the limit, so the child never blocks on a full pipe.
    std::array<char, 512> chunk{};
    for (;;) {
      const ssize_t n = ::read(fds[0], chunk.data(), chunk.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      out.append(chunk.data(), std::min(static_cast<std::size_t>(n), limit - std::min(limit, out.size())));
    }
  }
  ::close(fds[0]);
  if (pid < 0 || exitStatus(pid) != 0) return std::nullopt;
  return out;
}

bool startProgram(const std::vector<std::string>& argv) {
  const pid_t pid = spawn(argv, false);
  if (pid < 0) return false;
  // Not waited for: only a process that exits right after (a notification's own) starts programs this
  // way, so no zombie stays behind.
  return true;
}

}  // namespace gacha::desktop
