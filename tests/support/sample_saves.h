#pragma once
// Saves as the game writes them, for the save's transfer tests: a new game, a month of play, a complete
// collection. Header-only: it needs the game's codec, which the runtime's support library does not link.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/prefs_codec.h"
#include "engine/store/memory_store.h"

namespace gacha::test {

/// Every key a save of the game core holds, with the values of a game that has just begun; HAVEITEM has one
/// element per item record (255 items and the empty record 0).
inline MemoryStore newGameSave() {
  MemoryStore s;
  for (const char* flag : {"FLAGASKEDATT", "FLAGFIRSTBONUS", "FLAGGCOMP", "FLAGNOTIFICATION"}) s.setInt(flag, 0);
  s.setInt("FLAGFIRSTBONUS", 1);
  s.setInt("FLAGFIRSTLAUNCH", 0);
  s.setInt("FLAGGENABLE", 1);
  s.setInt("CURRENTSERIES", 1);
  s.setInt("NUMOFCOIN", 10);
  s.setInt("NUMOFDROPCOIN", 10);
  s.setInt("NUMOFCAPSULE", 20);
  for (const char* count : {"NUMOFGETCAPSULE", "NUMOFBUNUSCAPSULE", "NUMOFPAGE", "NUMOFSAME", "LOCKLEVEL",
                            "TUTORIALSTAGE", "NEXTITEMNO"})
    s.setInt(count, 0);
  // The desktop's clock keeps microseconds.
  s.setString("LASTDATETIME", "5250082658427387904");
  s.setString("CAPSULESPAWNTIME", "5250082658433417360");
  s.setString("FEVERSPANTIME", "0");
  PrefsCodec::SetIntArray(s, "HAVEITEM", std::vector<std::int32_t>(256, 0));
  PrefsCodec::SetIntArray(s, "HAVESERIES", std::vector<std::int32_t>{0, 1});
  s.setInt("MUSICVOLUME", 80);
  s.setInt("SEVOLUME", 100);
  return s;
}

/// About a month of play: 600 capsules opened, drawn from the first ten pages (150 items).
inline MemoryStore monthSave() {
  MemoryStore s = newGameSave();
  std::mt19937 random(29);
  std::vector<std::int32_t> have(256, 0);
  for (int k = 0; k < 600; ++k) ++have[1 + random() % 150];
  PrefsCodec::SetIntArray(s, "HAVEITEM", have);
  s.setInt("NUMOFGETCAPSULE", 600);
  s.setInt("NUMOFSAME", 450);
  s.setInt("LOCKLEVEL", 9);
  s.setInt("TUTORIALSTAGE", 9);
  s.setInt("NUMOFCOIN", 37);
  s.setInt("NUMOFCAPSULE", 7);
  s.setInt("NUMOFDROPCOIN", 4);
  s.setString("LASTDATETIME", "5250109592104186712");
  s.setString("CAPSULESPAWNTIME", "5250109601318772390");
  s.setString("FEVERSPANTIME", "5250105463992120450");
  s.setString("OPENADTIME", "-3761293360572612096");
  s.setInt("NOTIFICATIONPERMISSION", 1);
  s.setInt("FLAGNOTIFICATION", 1);
  return s;
}

/// Every item owned, each 1 to 100 times (seeded), and every counter high.
inline MemoryStore completeSave(unsigned seed = 1) {
  MemoryStore s = monthSave();
  std::mt19937 random(seed);
  std::vector<std::int32_t> have(256, 0);
  for (std::size_t k = 1; k < have.size(); ++k) have[k] = 1 + static_cast<std::int32_t>(random() % 100);
  PrefsCodec::SetIntArray(s, "HAVEITEM", have);
  s.setInt("NUMOFGETCAPSULE", 9999);
  s.setInt("NUMOFSAME", 9744);
  s.setInt("NUMOFPAGE", 17);
  s.setInt("LOCKLEVEL", 16);
  s.setInt("FLAGGCOMP", 1);
  s.setInt("NUMOFCOIN", 9999);
  return s;
}

}  // namespace gacha::test
