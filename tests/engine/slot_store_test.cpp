#include <gtest/gtest.h>

#include <map>

#include "engine/store/slot_store.h"

namespace gacha {
namespace {

// The browser's local storage as a map; `refuse` plays a full or switched-off storage.
struct MapSlots final : TextSlots {
  std::map<std::string, std::string> slots;
  bool refuse = false;
  std::optional<std::string> read(const std::string& name) const override {
    const auto it = slots.find(name);
    return it == slots.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool write(const std::string& name, std::string_view text) override {
    if (refuse) return false;
    slots[name] = std::string(text);
    return true;
  }
};

TEST(SlotStore, AFinishedFrameIsSavedSoAKilledPageLosesNothing) {
  MapSlots host;
  SlotStore store(host);
  {
    EXPECT_EQ(store.origin(), SlotStore::Origin::Fresh);
    store.setInt("NUMOFCOIN", 8);
    store.setString("HAVEITEM", "AQEAAAA=");
    store.tick(0.0);
    EXPECT_FALSE(store.dirty());
    const auto before = host.slots;
    store.setInt("NUMOFCOIN", 8);  // the same value again: nothing to write
    store.tick(0.1);
    EXPECT_EQ(host.slots, before);
  }
  // The page is killed after that frame: what the reopened store reads is what the frame wrote.
  SlotStore reopened(host);
  EXPECT_EQ(reopened.origin(), SlotStore::Origin::Saved);
  EXPECT_EQ(reopened.getInt("NUMOFCOIN"), 8);
  EXPECT_EQ(reopened.getString("HAVEITEM"), "AQEAAAA=");
}

TEST(SlotStore, ADamagedSaveFallsBackToThePreviousOneAndIsKept) {
  MapSlots host;
  {
    SlotStore store(host);
    store.setInt("NUMOFCOIN", 10);
    store.flush();
    store.setInt("NUMOFCOIN", 8);
    store.flush();
  }
  std::string& text = host.slots.at("prefs");
  text[text.find("\t8\n") + 1] = '9';  // a changed digit: the checksum no longer fits
  const std::string damaged = text;
  SlotStore store(host);
  EXPECT_EQ(store.origin(), SlotStore::Origin::Backup);
  EXPECT_EQ(store.getInt("NUMOFCOIN"), 10);
  EXPECT_NE(store.loadProblem().find("damaged"), std::string::npos);
  EXPECT_EQ(host.slots.at("prefs.damaged"), damaged);

  host.slots["prefs"] = "nonsense";
  host.slots["prefs.backup"] = "more nonsense";
  SlotStore empty(host);
  EXPECT_EQ(empty.origin(), SlotStore::Origin::Damaged);
  EXPECT_TRUE(empty.keys().empty());
  EXPECT_EQ(host.slots.at("prefs.backup.damaged"), "more nonsense");
}

TEST(SlotStore, ARefusedWriteStaysPendingAndIsWrittenLater) {
  MapSlots host;
  SlotStore store(host, 1.0);
  store.setInt("NUMOFCOIN", 8);
  host.refuse = true;
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.dirty());
  host.refuse = false;
  store.tick(0.5);
  store.setInt("NUMOFCOIN", 6);
  store.tick(1.0);  // within the interval of the write at 0.5: waits
  EXPECT_TRUE(store.dirty());
  store.tick(1.6);
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(SlotStore(host).getInt("NUMOFCOIN"), 6);
}

}  // namespace
}  // namespace gacha
