/*
 * Keeps values in memory and saves them as one checksummed text file, replaced whole on each
 * write. Opening reads the main file, then its backup if that fails, and moves damaged files out
 * of the way before later writes. Changes touch only the values in memory; comparing their
 * revision with the last written one tells whether a write is due. The tick, the flush and the
 * destructor share one write routine, and a failed write leaves the store dirty, so a later tick
 * or flush tries again.
 */
#include "engine/store/file_store.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <system_error>

#include "engine/store/checksum.h"
#include "engine/store/damaged_copy.h"
#include "engine/store/durable_file.h"
#include "platform/log.h"

namespace gacha {
namespace {

constexpr std::string_view kHeader = "MILNEA-GACHA-SAVE\t1\n";
constexpr std::string_view kTrailer = "END\t";

// Moves a damaged file out of the way of later writes, keeping it for whoever wants to look at it.
void moveAside(const std::filesystem::path& path) {
  std::error_code ec;
  // The link itself is looked at, not its target, so a dangling symbolic link still counts as
  // present and is moved.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  const std::filesystem::path aside = damagedCopyName(path.string(), [](const std::string& name) {
    std::error_code missing;
    return std::filesystem::exists(std::filesystem::symlink_status(name, missing));
  });
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    log::error("Could not move the damaged save file " + path.string() + " aside: " + ec.message());
    return;
  }
  // Still the player's progress: as private as the save it was.
  struct stat st {};
  // chmod follows symbolic links, so the mode is changed only when the moved entry is itself a
  // regular file.
  if (::lstat(aside.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(aside.c_str(), 0600);
}

}  // namespace

std::string FileStore::encode(const MemoryStore& values) {
  std::string text(kHeader);
  for (const auto& [key, value] : values.values()) {
    text += formatPrefLine(key, value);
    text += '\n';
  }
  // Taken before the end line is added: the sum covers the header and the value lines, the same
  // span decode checks as the body.
  const std::uint32_t crc = crc32(text);
  text += kTrailer;
  text += std::to_string(values.values().size());
  text += '\t';
  text += hex8(crc);
  text += '\n';
  return text;
}

// On failure `out` may hold the lines parsed before the bad one; the caller has to clear it.
bool FileStore::decode(std::string_view text, MemoryStore& out, std::string& why) {
  out.deleteAll();
  if (text.substr(0, kHeader.size()) != kHeader) {
    why = "it does not begin with the save header";
    return false;
  }
  if (text.empty() || text.back() != '\n') {
    why = "it is cut short (no line break at the end)";
    return false;
  }
  // Searching from size - 2 skips the final line break and finds the one before the last line. For
  // a text of just the 20-byte header there is none: npos + 1 wraps to 0, which the check below
  // reports as a missing end line.
  const std::size_t trailerStart = text.rfind('\n', text.size() - 2) + 1;
  const std::string_view trailer = text.substr(trailerStart, text.size() - 1 - trailerStart);
  const std::string_view body = text.substr(0, trailerStart);
  if (trailerStart < kHeader.size() || trailer.substr(0, kTrailer.size()) != kTrailer) {
    why = "it is cut short (no end line)";
    return false;
  }
  const std::string_view counts = trailer.substr(kTrailer.size());
  const std::size_t tab = counts.find('\t');
  if (tab == std::string_view::npos || counts.substr(tab + 1) != hex8(crc32(body))) {
    why = "its checksum does not match";
    return false;
  }
  std::size_t lineNo = 1;
  std::size_t lines = 0;
  for (std::size_t start = kHeader.size(); start < body.size();) {
    // The body ends with a line break, so this search finds one for each line.
    const std::size_t end = body.find('\n', start);
    ++lineNo;
    std::string lineWhy;
    const auto line = parsePrefLine(body.substr(start, end - start), lineWhy);
    if (!line) {
      why = "line " + std::to_string(lineNo) + ": " + lineWhy;
      return false;
    }
    if (out.hasKey(line->key)) {
      why = "line " + std::to_string(lineNo) + ": the key " + line->key + " appears twice";
      return false;
    }
    out.set(line->key, std::move(line->value));
    ++lines;
    start = end + 1;
  }
  // Compared as text, so a count written as "03" does not match three lines.
  if (counts.substr(0, tab) != std::to_string(lines)) {
    why = "its line count does not match";
    return false;
  }
  return true;
}

FileStore::FileStore(std::filesystem::path folder, double minWriteInterval)
    : folder_(std::move(folder)), path_(folder_ / kFileName), minWriteInterval_(minWriteInterval) {
  load();
  // What was just loaded counts as written, so opening alone causes no write, even after a restore
  // from the backup.
  written_ = values_.revision();
}

FileStore::~FileStore() {
  if (dirty()) write();
}

FileStore::Snapshot FileStore::read(const std::filesystem::path& folder) {
  bool mainPresent = false;
  return read(folder, mainPresent);
}

FileStore::Snapshot FileStore::read(const std::filesystem::path& folder, bool& mainPresent) {
  struct Attempt {
    bool present = false;
    std::string problem;
  };
  Snapshot out;
  auto attempt = [&out](const std::filesystem::path& path) {
    Attempt result;
    std::string error;
    const auto text = durable::read(path, kMaxFileBytes, error);
    // The reader leaves `error` empty only for a file that does not exist; one that is there but
    // unreadable counts as present and damaged.
    result.present = text.has_value() || !error.empty();
    if (!text) {
      result.problem = error;
      return result;
    }
    // Drops half-parsed values, so a damaged file adds nothing to the backup's values or to an
    // empty start.
    if (!decode(*text, out.values, result.problem)) out.values.deleteAll();
    return result;
  };

  const auto path = folder / kFileName;
  const Attempt main = attempt(path);
  mainPresent = main.present;
  if (main.present && main.problem.empty()) {
    out.origin = Origin::File;
    return out;
  }
  const auto backup = durable::backupPath(path);
  const Attempt old = attempt(backup);
  // Neither file exists: a first launch, with the origin still Fresh and no problem to report.
  if (!main.present && !old.present) return out;
  out.problem = main.present ? path.string() + " is damaged: " + main.problem : path.string() + " is missing";
  if (old.present && old.problem.empty()) {
    out.origin = Origin::Backup;
    return out;
  }
  if (old.present) out.problem += "; " + backup.string() + " is damaged too: " + old.problem;
  out.origin = Origin::Damaged;
  return out;
}

void FileStore::load() {
  bool mainPresent = false;
  Snapshot snapshot = read(folder_, mainPresent);
  values_ = std::move(snapshot.values);
  origin_ = snapshot.origin;
  loadProblem_ = std::move(snapshot.problem);
  const auto backup = durable::backupPath(path_);
  if (origin_ == Origin::Backup) {
    log::warning(loadProblem_ + "; restored the previous save from " + backup.string());
    if (mainPresent) moveAside(path_);  // so the next write does not replace the good backup with it
  } else if (origin_ == Origin::Damaged) {
    log::error(loadProblem_ + "; starting with an empty save, the damaged files are kept as *.damaged");
    moveAside(path_);
    moveAside(backup);
  }
}

bool FileStore::set(std::string_view key, PrefValue value) { return values_.set(key, std::move(value)); }
void FileStore::deleteKey(std::string_view key) { values_.deleteKey(key); }
void FileStore::deleteAll() { values_.deleteAll(); }

bool FileStore::write() {
  std::string error;
  const std::uint64_t revision = values_.revision();
  // On failure `written_` keeps its old revision, which is what keeps the store dirty.
  if (!durable::write(path_, encode(values_), error)) {
    if (!failing_) log::error("Could not save progress: " + error + " (will retry)");
    failing_ = true;
    failure_ = error;
    return false;
  }
  if (failing_) log::info("Saving progress works again");
  failing_ = false;
  failure_.clear();
  written_ = revision;
  ++writeCount_;
  return true;
}

// Ignores the write interval; true also when nothing was pending.
bool FileStore::flush() { return !dirty() || write(); }

std::optional<KeyValueStore::WriteTrouble> FileStore::writeTrouble() const {
  if (!failing_) return std::nullopt;
  return WriteTrouble{folder_.string(), failure_};
}

void FileStore::tick(double nowSeconds) {
  if (!dirty()) return;
  // With an interval of 1.0 and a write at 10.0, a change at 10.3 waits for the first tick at 11.0
  // or later.
  if (lastWrite_ && nowSeconds - *lastWrite_ < minWriteInterval_) return;
  // Set before the write, so a failing one is also retried at most once per interval, not on each
  // tick.
  lastWrite_ = nowSeconds;
  write();
}

}  // namespace gacha
