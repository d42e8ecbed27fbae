#pragma once
// A key-value store kept as text in named slots of a host's own storage, where whole texts are written at
// once and never half (the browser's local storage). The browser build's save.
//
// The text is the save file's form (file_store.h: header, lines, line count and CRC-32), so damage is
// detected the same way. Every write first keeps the text written before it in a backup slot; a damaged
// or missing save falls back to that backup with a log line, and damaged texts are kept in slots of their
// own (".damaged", then ".damaged.2", ...: damaged_copy.h), never overwritten by later writes: while the
// host has no room for such a copy, the save is not written over the damaged text either. Writes the host
// refuses are reported (`writeTrouble`).
//
// Writes are coalesced: a change marks the store dirty and `tick` (every frame) writes it once
// `minWriteInterval` has passed since the last write; `flush` writes at once (the page is hidden or
// closed). With the default interval of 0 every frame that changed something is written by its end, so
// a killed page loses nothing that a finished frame saved.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/memory_store.h"

namespace gacha {

/// Named texts in the host's storage.
class TextSlots {
 public:
  virtual ~TextSlots() = default;
  /// The text in slot `name`; nothing when the slot is empty.
  virtual std::optional<std::string> read(const std::string& name) const = 0;
  /// Replaces the slot's text as a whole. False when the host refused (full, or storage switched off).
  virtual bool write(const std::string& name, std::string_view text) = 0;
};

class SlotStore final : public KeyValueStore {
 public:
  static constexpr const char* kSlot = "prefs";
  static constexpr const char* kBackupSlot = "prefs.backup";

  enum class Origin { Fresh, Saved, Backup, Damaged };

  explicit SlotStore(TextSlots& slots, double minWriteInterval = 0.0);
  ~SlotStore() override;
  SlotStore(const SlotStore&) = delete;
  SlotStore& operator=(const SlotStore&) = delete;

  std::optional<PrefValue> get(std::string_view key) const override { return values_.get(key); }
  bool set(std::string_view key, PrefValue value) override { return values_.set(key, std::move(value)); }
  bool hasKey(std::string_view key) const override { return values_.hasKey(key); }
  void deleteKey(std::string_view key) override { values_.deleteKey(key); }
  void deleteAll() override { values_.deleteAll(); }
  std::vector<std::string> keys() const override { return values_.keys(); }
  bool flush() override;
  /// While the host refuses writes (full, or storage switched off): where and why, so the game tells the
  /// player.
  std::optional<WriteTrouble> writeTrouble() const override;

  /// Writes pending changes once `minWriteInterval` seconds have passed since the last write.
  void tick(double nowSeconds);

  bool dirty() const { return written_ != values_.revision(); }
  Origin origin() const { return origin_; }
  /// Why the save or its backup was not used; empty for a clean open.
  const std::string& loadProblem() const { return loadProblem_; }

 private:
  void load();
  bool write();
  /// Keeps a damaged text where no later write replaces it; when the host refuses (full), it is kept in
  /// memory and tried again before the next write, which never goes ahead of it.
  void keepDamaged(const char* slot, const std::string& text);
  bool keepUnkept();

  TextSlots& slots_;
  double minWriteInterval_;
  MemoryStore values_;
  std::uint64_t written_ = 0;
  std::optional<double> lastWrite_;
  std::optional<std::string> lastText_;  // the text in the main slot now: the next write's backup
  bool failing_ = false;
  std::vector<std::pair<std::string, std::string>> unkept_;  // damaged texts the host had no room for yet
  Origin origin_ = Origin::Fresh;
  std::string loadProblem_;
};

}  // namespace gacha
