#pragma once
// Where a damaged save is kept aside: `NAME.damaged`, or `NAME.damaged.2`, `.3`, ... when earlier damaged
// copies hold those names, so a second damage never replaces the first. The copies are few and small; past
// the last name, the last copy is replaced, so damage that repeats cannot fill the storage.

#include <functional>
#include <string>

namespace gacha {

inline constexpr int kDamagedCopies = 9;

inline std::string damagedCopyName(const std::string& name, const std::function<bool(const std::string&)>& taken) {
  std::string candidate = name + ".damaged";
  for (int n = 2; n <= kDamagedCopies && taken(candidate); ++n) candidate = name + ".damaged." + std::to_string(n);
  return candidate;
}

}  // namespace gacha
