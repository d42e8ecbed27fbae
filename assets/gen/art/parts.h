#pragma once
// Pieces several pictures share, drawn at art resolution: coins, capsules, panels, buttons, sparkles,
// clouds, numerals and the small icons of the buttons and labels.

#include "art.h"

#include <string>

namespace art {

enum class Half { Whole, Top, Bottom };

/// A coin `d` pixels across with an embossed numeral (digits only) on its face.
Canvas coinArt(int d, const Ramp& metal, const std::string& numeral);
/// A capsule `d` pixels across: tinted clear top, coloured bottom. A half keeps its place in the square.
Canvas capsuleArt(int d, const Ramp& colour, Half half = Half::Whole);
/// A rounded panel: a frame of `frame` colour `border` pixels wide around a face, with a stitched inner line.
Canvas panelArt(int w, int h, const Ramp& face, const Ramp& frame, int radius = 6, int border = 3, bool stitches = true);
/// A pushable pill or rounded button with a darker lip below its face.
Canvas buttonArt(int w, int h, const Ramp& colour, int radius = -1);
/// A four-pointed twinkle `size` pixels across.
Canvas sparkleArt(int size, Rgba colour, Rgba core);
/// A puffy cloud; `seed` varies the bumps.
Canvas cloudArt(int w, int h, std::uint64_t seed, Rgba body = pal::white, Rgba shade = rgb(0xdcecff));
/// Draws a numeral in the 3x5 pixel digits at (x, y).
void digits(Canvas& c, int x, int y, const std::string& text, Rgba colour);
int digitsWidth(const std::string& text);

enum class Icon { Book, Tray, Machine, Ufo, Gift, Share, Key, Capsule, Coin, Clock, Crown, Film, Cat, Comic, Close, Arrow };
/// An icon about `size` pixels tall (outlined, at art resolution).
Canvas iconArt(Icon icon, int size);

/// The visitors' saucer with its little pilot, about 44 x 24 pixels at scale `s` 1, centred on (x, y).
void ufoArt(Canvas& c, float x, float y, float s, bool lightsOn = true, bool pilot = true);

/// A copy with `pad` empty pixels on every side, so outlines and shadows have room.
Canvas padded(const Canvas& c, int pad);
/// A soft drop shadow: the picture's silhouette in shadow colour, shifted down by `dy`, under the picture.
Canvas withShadow(const Canvas& c, int dy = 1, Rgba colour = pal::shadow);

}  // namespace art
