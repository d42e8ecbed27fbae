/*
 * Reads and writes the window's saved rectangle, and works out where it can open on the displays
 * present now. Text that does not parse yields no placement; a parsed one is meant to go through
 * `displayFor` to choose a screen and `fitPlacement` to fit it there.
 */
#include "desktop/window_placement.h"

#include <algorithm>
#include <charconv>

#include "engine/store/durable_file.h"
#include "platform/log.h"

namespace gacha::desktop {
namespace {

constexpr const char* kFileName = "window.txt";
// Ample: four ints with signs, separators and the newline take at most 48 characters.
constexpr std::size_t kLongestFile = 256;

}  // namespace

std::optional<WindowPlacement> parsePlacement(std::string_view text) {
  int v[4] = {};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int& n : v) {
    while (p < end && *p == ' ') ++p;
    const auto [next, ec] = std::from_chars(p, end, n);
    // A number too large for an int also ends here, since from_chars reports it as out of range.
    if (ec != std::errc() || next == p) return std::nullopt;
    p = next;
  }
  while (p < end && (*p == ' ' || *p == '\n' || *p == '\r')) ++p;
  if (p != end || v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return WindowPlacement{v[0], v[1], v[2], v[3]};
}

std::string formatPlacement(const WindowPlacement& p) {
  return std::to_string(p.x) + ' ' + std::to_string(p.y) + ' ' + std::to_string(p.width) + ' ' +
         std::to_string(p.height) + '\n';
}

std::optional<WindowPlacement> loadPlacement(const std::filesystem::path& folder) {
  std::string error;
  const auto text = durable::read(folder / kFileName, kLongestFile, error);
  if (!text) {
    if (!error.empty()) log::warning("window: " + error);
    return std::nullopt;
  }
  auto placement = parsePlacement(*text);
  if (!placement) log::warning("window: " + (folder / kFileName).string() + " is not a window placement; ignored");
  return placement;
}

bool savePlacement(const std::filesystem::path& folder, const WindowPlacement& placement) {
  std::string error;
  if (durable::replace(folder / kFileName, formatPlacement(placement), error)) return true;
  log::warning("window: the window's place could not be kept: " + error);
  return false;
}

// Returns 0 when nothing overlaps, and also for an empty list, so check the list before indexing.
std::size_t displayFor(const WindowPlacement& saved, const std::vector<WindowPlacement>& displays) {
  // The title bar's middle is what the player dragged the window by.
  const int x = saved.x + saved.width / 2, y = saved.y + 8;
  for (std::size_t i = 0; i < displays.size(); ++i) {
    const WindowPlacement& d = displays[i];
    if (x >= d.x && x < d.x + d.width && y >= d.y && y < d.y + d.height) return i;
  }
  std::size_t best = 0;
  long long bestArea = 0;
  for (std::size_t i = 0; i < displays.size(); ++i) {
    const WindowPlacement& d = displays[i];
    const long long w = std::min(saved.x + saved.width, d.x + d.width) - std::max(saved.x, d.x);
    const long long h = std::min(saved.y + saved.height, d.y + d.height) - std::max(saved.y, d.y);
    // Both sides must be positive, or two negative ones would multiply into a false area. With
    // 1920x1080 displays side by side, a 400x700 window at (1800, -50) has its title point above
    // both; it overlaps 120x650 and 280x650, so the second wins. Ties keep the earlier display.
    if (w > 0 && h > 0 && w * h > bestArea) best = i, bestArea = w * h;
  }
  return best;
}

WindowPlacement fitPlacement(WindowPlacement p, const WindowPlacement& usable) {
  p.width = std::min(std::max(p.width, kMinWindowWidth), std::max(usable.width, kMinWindowWidth));
  p.height = std::min(std::max(p.height, kMinWindowHeight), std::max(usable.height, kMinWindowHeight));
  // Uses the width already fitted above: at x 1800, a 400-wide window on a 0..1920 area moves to
  // 1520. The inner max keeps the upper bound from falling below the lower, which std::clamp
  // forbids, when the area is narrower than the minimum width; the window then starts at the
  // area's left edge.
  p.x = std::clamp(p.x, usable.x, std::max(usable.x, usable.x + usable.width - p.width));
  p.y = std::clamp(p.y, usable.y, std::max(usable.y, usable.y + usable.height - p.height));
  return p;
}

}  // namespace gacha::desktop
