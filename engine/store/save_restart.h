#pragma once
// A save waiting to replace the player's once the game has ended: what `SaveTransfer::restartWith` asks
// for, held until the driver is between frames. The driver then drops the scene without its quit (which
// would save the old progress over the new), calls `apply` and builds the game again.

#include <map>
#include <optional>
#include <string>

#include "platform/prefs.h"

namespace gacha {

class PendingSaveRestart {
 public:
  using Save = std::map<std::string, PrefValue, std::less<>>;

  void request(Save save) { pending_ = std::move(save); }
  bool pending() const { return pending_.has_value(); }
  /// Puts the waiting save in `store` in place of every key it holds and writes it; false when nothing was
  /// waiting. A write that fails is the store's to retry, as for any save.
  bool apply(KeyValueStore& store) {
    if (!pending_) return false;
    store.deleteAll();
    for (const auto& [key, value] : *pending_) store.set(key, value);
    pending_.reset();
    store.flush();
    return true;
  }

 private:
  std::optional<Save> pending_;
};

}  // namespace gacha
