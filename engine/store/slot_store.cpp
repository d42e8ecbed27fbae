/*
 * Keeps a set of values in memory and saves it as one text in the main slot, with the text saved
 * before it in a backup slot. Changes only move the revision of the in-memory store; the store
 * counts as dirty while that differs from the revision last written. The constructor loads first
 * and then takes the loaded state as written, and from there ticks, flushes and the destructor all
 * go through the same write. Each write works in a fixed order: damaged texts still waiting, the
 * backup, then the main slot, stopping at the first refusal.
 */
#include "engine/store/slot_store.h"

#include <algorithm>

#include "engine/store/damaged_copy.h"
#include "engine/store/file_store.h"
#include "platform/log.h"

namespace gacha {

SlotStore::SlotStore(TextSlots& slots, double minWriteInterval)
    : slots_(slots), minWriteInterval_(minWriteInterval) {
  load();
  // Filling the values while loading may move the revision; taking it only now keeps a freshly
  // loaded save from counting as a change.
  written_ = values_.revision();
}

SlotStore::~SlotStore() {
  if (dirty()) write();
}

void SlotStore::load() {
  const std::optional<std::string> main = slots_.read(kSlot);
  std::string mainProblem;
  if (main && FileStore::decode(*main, values_, mainProblem)) {
    origin_ = Origin::Saved;
    lastText_ = main;
    return;
  }
  const std::optional<std::string> backup = slots_.read(kBackupSlot);
  if (!main && !backup) return;  // a first launch
  std::string backupProblem;
  loadProblem_ = main ? "the save is damaged: " + mainProblem : "the save is missing";
  if (main) keepDamaged(kSlot, *main);
  if (backup && FileStore::decode(*backup, values_, backupProblem)) {
    origin_ = Origin::Backup;
    // The next write's backup is this good text, not the damaged one from the main slot.
    lastText_ = backup;
    log::warning(loadProblem_ + "; restored the previous save");
    return;
  }
  // Nothing from a failed decode may stay in the empty save. `lastText_` stays unset too, so the
  // first write leaves the backup slot alone.
  values_.deleteAll();
  if (backup) {
    loadProblem_ += "; its backup is damaged too: " + backupProblem;
    keepDamaged(kBackupSlot, *backup);
  }
  origin_ = Origin::Damaged;
  log::error(loadProblem_ + "; starting with an empty save, the damaged texts are kept");
}

void SlotStore::keepDamaged(const char* slot, const std::string& text) {
  const std::string aside = damagedCopyName(slot, [this](const std::string& name) {
    return slots_.read(name).has_value() ||
           std::any_of(unkept_.begin(), unkept_.end(), [&](const auto& copy) { return copy.first == name; });
  });
  if (slots_.write(aside, text)) return;
  log::error("The damaged save could not be kept aside: the browser's storage refused it (will retry)");
  unkept_.emplace_back(aside, text);
}

bool SlotStore::keepUnkept() {
  // Tries each waiting copy, even after one was refused, and drops those the host took.
  std::erase_if(unkept_, [this](const auto& copy) { return slots_.write(copy.first, copy.second); });
  return unkept_.empty();
}

bool SlotStore::write() {
  const std::uint64_t revision = values_.revision();
  std::string text = FileStore::encode(values_);
  // A damaged text not yet kept aside still sits in its slot: it is never written over before it is kept.
  bool ok = keepUnkept();
  // The backup first: whatever happens to the next write, the last good text stays readable.
  ok = ok && (!lastText_ || slots_.write(kBackupSlot, *lastText_));
  ok = ok && slots_.write(kSlot, text);
  if (!ok) {
    // Logged once per run of failures, not on every retry.
    if (!failing_) log::error("Could not save progress: the browser's storage refused it (will retry)");
    failing_ = true;
    return false;
  }
  if (failing_) log::info("Saving progress works again");
  failing_ = false;
  written_ = revision;
  lastText_ = std::move(text);
  return true;
}

bool SlotStore::flush() { return !dirty() || write(); }

std::optional<KeyValueStore::WriteTrouble> SlotStore::writeTrouble() const {
  if (!failing_) return std::nullopt;
  // Shown to the player under the message that the progress is not kept.
  return WriteTrouble{"ブラウザの保存領域", "the browser's storage refused it (full, or switched off)"};
}

void SlotStore::tick(double nowSeconds) {
  if (!dirty()) return;
  if (lastWrite_ && nowSeconds - *lastWrite_ < minWriteInterval_) return;
  // Set before the outcome is known, so refused writes are spaced by the interval too. With an
  // interval of 5 and a try at 10, a tick at 14 waits and one at 15 writes.
  lastWrite_ = nowSeconds;
  write();
}

}  // namespace gacha
