#include <gtest/gtest.h>

#include <map>

#include "engine/store/slot_store.h"

namespace gacha {
namespace {

// The browser's local storage as a map; `refuse` plays a full or switched-off storage, `room` one with that
// many bytes left, `writesLeft` a page closed after that many writes.
struct MapSlots final : TextSlots {
  std::map<std::string, std::string> slots;
  bool refuse = false;
  std::optional<std::size_t> room;
  std::optional<int> writesLeft;
  std::optional<std::string> read(const std::string& name) const override {
    const auto it = slots.find(name);
    return it == slots.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool write(const std::string& name, std::string_view text) override {
    if (refuse || (writesLeft && *writesLeft <= 0)) return false;
    const std::size_t old = slots.count(name) ? slots[name].size() : 0;
    if (room && text.size() > *room + old) return false;
    if (room) *room = *room + old - text.size();
    if (writesLeft) --*writesLeft;
    slots[name] = std::string(text);
    return true;
  }
};

/// A store with these values written twice (a save and its backup), as a page leaves them.
void savedTwice(MapSlots& host, int firstCoins, int coins) {
  SlotStore store(host);
  store.setInt("NUMOFCOIN", firstCoins);
  store.flush();
  store.setInt("NUMOFCOIN", coins);
  store.flush();
}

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
  // The second damage is kept beside the first, not over it.
  EXPECT_EQ(host.slots.at("prefs.damaged"), damaged);
  EXPECT_EQ(host.slots.at("prefs.damaged.2"), "nonsense");
}

TEST(SlotStore, DamageThatRepeatsKeepsNineCopiesAndReplacesOnlyTheLast) {
  MapSlots host;
  for (int n = 1; n <= 11; ++n) {
    host.slots["prefs"] = "damaged " + std::to_string(n);
    SlotStore store(host);
    EXPECT_EQ(store.origin(), SlotStore::Origin::Damaged);
  }
  EXPECT_EQ(host.slots.at("prefs.damaged"), "damaged 1");
  EXPECT_EQ(host.slots.at("prefs.damaged.8"), "damaged 8");
  EXPECT_EQ(host.slots.at("prefs.damaged.9"), "damaged 11");
  EXPECT_EQ(host.slots.count("prefs.damaged.10"), 0u);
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

TEST(SlotStore, AFullStorageIsToldAndLosesNothingOnceThereIsRoom) {
  MapSlots host;
  savedTwice(host, 10, 8);
  SlotStore store(host);
  host.room = 0;  // full: not even a save of the same size fits beside what the page keeps
  store.setInt("NUMOFCOIN", 1000);
  EXPECT_FALSE(store.flush());
  const auto trouble = store.writeTrouble();
  ASSERT_TRUE(trouble) << "the player must hear that the progress is not kept";
  EXPECT_FALSE(trouble->where.empty());
  EXPECT_EQ(SlotStore(host).getInt("NUMOFCOIN"), 8) << "the last save is whole";
  host.room = 1u << 20;
  store.tick(5);
  EXPECT_FALSE(store.writeTrouble());
  EXPECT_EQ(SlotStore(host).getInt("NUMOFCOIN"), 1000);
}

TEST(SlotStore, ADamagedSaveIsNeverWrittenOverBeforeItIsKept) {
  MapSlots host;
  savedTwice(host, 10, 8);
  host.slots["prefs"] = host.slots["prefs"].substr(0, 30);  // cut by hand
  const std::string cut = host.slots["prefs"];
  host.room = 0;  // and no room for a copy of it
  SlotStore store(host);
  EXPECT_EQ(store.origin(), SlotStore::Origin::Backup);
  EXPECT_EQ(store.getInt("NUMOFCOIN"), 10);
  store.setInt("NUMOFCOIN", 9);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(host.slots["prefs"], cut) << "the only copy of the damaged save was written over";
  EXPECT_TRUE(store.writeTrouble());
  host.room = 1u << 20;
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(host.slots["prefs.damaged"], cut);
  EXPECT_EQ(SlotStore(host).getInt("NUMOFCOIN"), 9);
}

TEST(SlotStore, APageClosedInTheMiddleOfAWriteKeepsAWholeSave) {
  // The page may close between any two of the host's writes: the save read next is the one before or
  // the new one, never less.
  for (int writes = 0; writes <= 2; ++writes) {
    MapSlots host;
    savedTwice(host, 10, 8);
    {
      SlotStore store(host);
      store.setInt("NUMOFCOIN", 6);
      host.writesLeft = writes;
      store.flush();
    }
    host.writesLeft.reset();
    const SlotStore reopened(host);
    EXPECT_EQ(reopened.origin(), SlotStore::Origin::Saved) << writes;
    EXPECT_EQ(reopened.getInt("NUMOFCOIN"), writes == 2 ? 6 : 8) << writes;
  }
}

}  // namespace
}  // namespace gacha
