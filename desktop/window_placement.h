#pragma once
// Where the game's window was and how large, kept in the data folder ("window.txt", one line
// "x y width height" in screen points) so the next start opens it there again. A placement is always
// fitted to the screen it opens on: never smaller than the game can be read at, never off the display.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gacha::desktop {

struct WindowPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const WindowPlacement&) const = default;
};

/// Below this the game's smallest labels are no longer readable (its 18-pixel texts under 10 pixels).
inline constexpr int kMinWindowWidth = 360, kMinWindowHeight = 640;

/// Nothing for a line that is not four whole numbers with a positive size.
std::optional<WindowPlacement> parsePlacement(std::string_view text);
std::string formatPlacement(const WindowPlacement& placement);

/// The placement saved in `folder`, or nothing.
std::optional<WindowPlacement> loadPlacement(const std::filesystem::path& folder);
/// Writes it whole (a crash leaves the old file or the new one); false with a log line when it cannot.
bool savePlacement(const std::filesystem::path& folder, const WindowPlacement& placement);

/// Which of the displays (their usable areas, the primary first) a saved window opens on: the one under the
/// middle of its title bar, else the one it overlaps most, else the primary (a monitor that is gone).
std::size_t displayFor(const WindowPlacement& saved, const std::vector<WindowPlacement>& displays);

/// The placement moved and shrunk into `usable` (the display's usable area), and grown to the minimum size.
WindowPlacement fitPlacement(WindowPlacement placement, const WindowPlacement& usable);

}  // namespace gacha::desktop
