#include "engine/store/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace gacha::durable {
namespace {

// Takes the reason from errno, so call it before anything else can change that.
std::string describe(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
  // A bare file name has an empty parent path, which stands for the current folder. A rename
  // changes the folder's entries, which syncing the file alone does not cover.
  Fd dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0 || ::fsync(dir.fd) != 0) {
    error = describe("cannot sync the folder", folder);
    return false;
  }
  return true;
}

}  // namespace

// Staying in the target's folder keeps both names on one filesystem, which rename requires.
std::filesystem::path tempPath(const std::filesystem::path& target) { return target.string() + ".tmp"; }
std::filesystem::path backupPath(const std::filesystem::path& target) { return target.string() + ".bak"; }

bool writeTemp(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  const auto temp = tempPath(target);
  Fd file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600)};
  if (file.fd < 0) {
    error = describe("cannot create", temp);
    return false;
  }
  ::fchmod(file.fd, 0600);  // an old temp file may have been made with other permissions
  // A write that fails (a full disk) takes its temp file with it: nothing half-made stays behind.
  const auto fail = [&](const char* what) {
    error = describe(what, temp);
    ::unlink(temp.c_str());
    return false;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("cannot write");
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(file.fd) != 0) return fail("cannot sync");
  const int fd = std::exchange(file.fd, -1);
  if (::close(fd) != 0) return fail("cannot close");
  return true;
}

bool commit(const std::filesystem::path& target, std::string& error) {
  const auto temp = tempPath(target);
  const auto backup = backupPath(target);
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    // A second name for the old file, so the target itself stays in place until the rename.
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
      error = describe("cannot replace the backup", backup);
      ::unlink(temp.c_str());
      return false;
    }
    if (::link(target.c_str(), backup.c_str()) != 0) {
      // Folders without hard links: move the old file aside; a kill before the rename then leaves the
      // backup, which the store reads when the target is missing.
      if (::rename(target.c_str(), backup.c_str()) != 0) {
        error = describe("cannot keep the backup", backup);
        ::unlink(temp.c_str());
        return false;
      }
    }
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = describe("cannot rename the new file to", target);
    ::unlink(temp.c_str());
    return false;
  }
  return syncFolder(target.parent_path(), error);
}

bool write(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  return writeTemp(target, bytes, error) && commit(target, error);
}

bool replace(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  if (!writeTemp(target, bytes, error)) return false;
  const auto temp = tempPath(target);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    // The message is built before the unlink, which could overwrite errno.
    error = describe("cannot rename the new file to", target);
    ::unlink(temp.c_str());
    return false;
  }
  return syncFolder(target.parent_path(), error);
}

std::optional<std::string> read(const std::filesystem::path& path, std::size_t maxBytes, std::string& error,
                                bool followLinks) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLinks ? 0 : O_NOFOLLOW))};
  if (file.fd < 0) {
    if (errno != ENOENT) error = describe("cannot open", path);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    error = describe("cannot look at", path);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path.string() + " is not a regular file";
    return std::nullopt;
  }
  std::string bytes;
  char buffer[1 << 15];
  while (true) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = describe("cannot read", path);
      return std::nullopt;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace gacha::durable
