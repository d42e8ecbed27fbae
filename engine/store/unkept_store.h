#pragma once
// The store of a session whose data folder cannot be used at all (a regular file where the folder should
// be, a folder that cannot be created): the game plays on it in memory, and every write fails with where
// and why, so the game tells the player and a headless run ends as one whose progress was not kept.

#include <string>

#include "engine/store/memory_store.h"

namespace gacha {

class UnkeptStore final : public MemoryStore {
 public:
  UnkeptStore(std::string where, std::string why) : trouble_{std::move(where), std::move(why)} {}

  /// Never writes: there is nowhere to.
  bool flush() override {
    MemoryStore::flush();
    return false;
  }
  std::optional<WriteTrouble> writeTrouble() const override { return trouble_; }

 private:
  WriteTrouble trouble_;
};

}  // namespace gacha
