#pragma once
// What the next play can bring, worked out from the draw's own rules and the player's collection, so the
// odds screen and `gacha --odds` tell the truth the draw keeps.
//
// The chances of the next capsule are exact: they follow every branch of `drawItem` (the fixed first
// capsules, the successor chain, the forced duplicates and the ordinary pick with its fallbacks). How many
// plays it takes to fill the unlocked pages has no closed form once chains and forced duplicates mix, so it
// is measured by playing the real draw forward many times from the player's state, with a fixed seed so the
// screen shows the same figure every time it opens.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/item_draw.h"

namespace gacha {

/// Star ranks in the order the screen lists them: none, ★ (R), ★★ (SR), ★★★ (UR).
enum class StarRank : int { None = 0, R = 1, SR = 2, UR = 3 };
inline constexpr int kStarRanks = 4;

StarRank starRankOf(const std::string& rarelyty);

struct DrawOdds {
  /// The next capsule is decided already (one of the first 13, or the next of a chain).
  bool fixedNext = false;
  /// Chance that the next ordinary capsule holds an item not owned yet, 0 to 1.
  double newChance = 0;
  /// Chance of each star rank for the next ordinary capsule (sums to 1 unless a story page can come).
  std::array<double, kStarRanks> rankChance{};
  /// Chance of a duplicate on purpose, whatever the collection (the forced-duplicate share of the draw).
  double forcedDuplicateChance = 0;
  /// Positions the draw can reach at this lock level, and how many of them are still missing.
  int unlocked = 0;
  int missing = 0;
  /// Mean plays until every unlocked item is owned; nothing when some unlocked item cannot be drawn at all.
  std::optional<double> expectedPlaysToFill;
};

/// The player's state the odds are computed from (what `drawItem` reads, and the chain in progress).
struct OddsInputs {
  CollectionView view;
  std::int32_t nextItemNo = 0;
  DrawRates rates{};
  /// Forward runs for the expected plays: more is steadier and slower.
  int runs = 200;
  std::uint32_t seed = 20240101;
  /// The most story pages a save counts (the draw thins them out as they are found).
  std::int32_t maxPage = 17;
};

DrawOdds computeDrawOdds(const OddsInputs& in);

/// One line of the odds as the player reads them, in Japanese: a heading, a figure with its value, or a
/// sentence that explains a rule.
struct OddsLine {
  enum Kind { Heading, Figure, Note } kind = Figure;
  std::string text;
  std::string value;  ///< figures only
};

std::vector<OddsLine> describeOdds(const DrawOdds& odds, int playCost);
/// The same as plain text, a line each (the command line's output).
std::string oddsText(const std::vector<OddsLine>& lines);

}  // namespace gacha
