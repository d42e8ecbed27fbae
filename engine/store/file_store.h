#pragma once
// The desktop's key-value store: every value in memory, the whole set written durably to one file in the
// data folder.
//
// Writes are coalesced: a change marks the store dirty, and `tick` (called by the driver every frame)
// writes at most once per `minWriteInterval`. `flush` writes at once; the driver calls it when the app
// goes to the background and when it quits. A kill at any moment loses at most the last interval and
// never leaves a half-written file in place (see durable_file.h).
//
// The file is text (the store's line form, see platform/prefs.h) between a header and a trailer holding
// the line count and a CRC-32, so any damage is detected:
//   MILNEA-GACHA-SAVE<TAB>1
//   KEY<TAB>int<TAB>10
//   ...
//   END<TAB><line count><TAB><crc-32 of everything above, 8 lowercase hex digits>
// A damaged or missing file falls back to the backup of the previous write, with a log line. Damaged files
// are moved aside (".damaged", then ".damaged.2", ...: damaged_copy.h), never overwritten, so nothing is
// lost for good.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/memory_store.h"

namespace gacha {

class FileStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.txt";
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  /// Where the values came from when the store was opened.
  enum class Origin {
    Fresh,    ///< no file yet: a first launch
    File,     ///< the save file
    Backup,   ///< the save file was missing or damaged; the backup was read
    Damaged,  ///< both were damaged; the store starts empty and the files were moved aside
  };

  /// What the folder's save holds, read without changing anything in the folder (for an export).
  struct Snapshot {
    MemoryStore values;
    Origin origin = Origin::Fresh;
    std::string problem;  ///< as `loadProblem`
  };
  static Snapshot read(const std::filesystem::path& folder);

  /// Opens the store in an existing folder and loads it. `minWriteInterval` is in seconds.
  explicit FileStore(std::filesystem::path folder, double minWriteInterval = 1.0);
  /// Writes what is pending.
  ~FileStore() override;
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  std::optional<PrefValue> get(std::string_view key) const override { return values_.get(key); }
  bool set(std::string_view key, PrefValue value) override;
  bool hasKey(std::string_view key) const override { return values_.hasKey(key); }
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  std::vector<std::string> keys() const override { return values_.keys(); }
  bool flush() override;
  std::optional<WriteTrouble> writeTrouble() const override;

  /// Writes pending changes once `minWriteInterval` has passed since the last write. `nowSeconds` is any
  /// monotonic clock in seconds; the first pending change after a quiet spell is written at once.
  void tick(double nowSeconds);

  bool dirty() const { return written_ != values_.revision(); }
  Origin origin() const { return origin_; }
  /// Why the file or its backup was not used; empty for a clean open.
  const std::string& loadProblem() const { return loadProblem_; }
  const std::filesystem::path& path() const { return path_; }
  /// Durable writes done so far.
  int writeCount() const { return writeCount_; }

  /// The file's bytes for a set of values, and back. `decode` says why when the text is damaged.
  static std::string encode(const MemoryStore& values);
  static bool decode(std::string_view text, MemoryStore& out, std::string& why);

 private:
  void load();
  bool write();
  static Snapshot read(const std::filesystem::path& folder, bool& mainPresent);

  std::filesystem::path folder_;
  std::filesystem::path path_;
  double minWriteInterval_;
  MemoryStore values_;
  std::uint64_t written_ = 0;  // revision of values_ in the file
  std::optional<double> lastWrite_;
  bool failing_ = false;  // the last write failed; logged once until one succeeds
  std::string failure_;   // why it failed
  Origin origin_ = Origin::Fresh;
  std::string loadProblem_;
  int writeCount_ = 0;
};

}  // namespace gacha
