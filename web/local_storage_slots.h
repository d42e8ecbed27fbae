#pragma once
// The save's slots in the page's local storage: written whole and at once, kept when the tab closes.

#include "engine/store/slot_store.h"
#include "web/browser.h"

namespace gacha::web {

class LocalStorageSlots final : public TextSlots {
 public:
  std::optional<std::string> read(const std::string& name) const override { return browser::readSlot(name); }
  bool write(const std::string& name, std::string_view text) override { return browser::writeSlot(name, text); }
};

}  // namespace gacha::web
