#pragma once
// The picture generator's shared pieces: the palette every picture draws from, the sheet that saves
// pictures under their resource names, and one entry point per family of pictures.

#include "pixel.h"
#include "text.h"

#include <map>
#include <string>

namespace art {

constexpr Rgba rgb(std::uint32_t v, std::uint8_t a = 255) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), a};
}

/// The house palette: soft pastels, one plum ink for every outline.
namespace pal {
inline constexpr Rgba ink = rgb(0x4a3656);
inline constexpr Rgba inkSoft = rgb(0x7a5f86);
inline constexpr Rgba white = rgb(0xffffff);
inline constexpr Rgba cream = rgb(0xfff6e8);
inline constexpr Rgba creamShade = rgb(0xf3dcc8);
inline constexpr Rgba shadow = rgb(0x4a3656, 70);

inline constexpr Ramp pink{rgb(0xffc9dc), rgb(0xff9fc0), rgb(0xe9749f), ink};
inline constexpr Ramp rose{rgb(0xff9fc0), rgb(0xf07aa5), rgb(0xc9587f), ink};
inline constexpr Ramp creamR{rgb(0xffffff), rgb(0xfff6e8), rgb(0xf1d9c6), ink};
inline constexpr Ramp mint{rgb(0xd2f7e7), rgb(0x9ae6c9), rgb(0x62c3a4), ink};
inline constexpr Ramp sky{rgb(0xe2f4ff), rgb(0xa9dcff), rgb(0x76b6ec), ink};
inline constexpr Ramp lilac{rgb(0xebe0ff), rgb(0xcdb8ff), rgb(0x9f86e6), ink};
inline constexpr Ramp lemon{rgb(0xfff7c4), rgb(0xffe27a), rgb(0xf2b84c), ink};
inline constexpr Ramp silver{rgb(0xffffff), rgb(0xe3e0ef), rgb(0xb3acc8), ink};
inline constexpr Ramp wood{rgb(0xf7d3a8), rgb(0xe5ad79), rgb(0xbf8256), ink};
inline constexpr Ramp grass{rgb(0xc9f0a6), rgb(0x9edc7c), rgb(0x72b85c), ink};
inline constexpr Ramp plum{rgb(0x9c7fae), rgb(0x7a5f86), rgb(0x5a4468), ink};

// The six capsule colours, in the order of the capsule kinds 0..5.
inline constexpr Ramp orange{rgb(0xffd6a3), rgb(0xffb062), rgb(0xec8a3f), ink};
inline constexpr Ramp red{rgb(0xffb1b1), rgb(0xff7a82), rgb(0xdf5062), ink};
inline constexpr Ramp purple{rgb(0xe4ccff), rgb(0xc59bff), rgb(0x9a6ee6), ink};
inline constexpr Ramp green{rgb(0xcdf3ad), rgb(0x98dd6f), rgb(0x5fb55a), ink};
inline constexpr Ramp blue{rgb(0xc3e4ff), rgb(0x82c2ff), rgb(0x5593e8), ink};
inline constexpr Ramp yellow{rgb(0xfff5b8), rgb(0xffe066), rgb(0xf0b43e), ink};
}  // namespace pal

/// Writes pictures as `<asset dir>/<name>.png` and keeps them for the preview compositions.
class Sheet {
 public:
  explicit Sheet(std::string assetDir) : dir_(std::move(assetDir)) {}

  /// Saves a picture drawn at art resolution, enlarged by `factor`.
  void save(const std::string& name, const Canvas& artPicture, int factor = kPx);
  /// Saves a picture already at its final size.
  void saveFinal(const std::string& name, const Canvas& picture);
  /// A saved picture at its final size; an empty 1x1 canvas for an unknown name.
  const Canvas& get(const std::string& name) const;
  bool failed() const { return failed_; }
  std::size_t count() const { return pictures_.size(); }
  const std::map<std::string, Canvas>& all() const { return pictures_; }

 private:
  std::string dir_;
  std::map<std::string, Canvas> pictures_;
  bool failed_ = false;
};

void drawMachine(Sheet& sheet, Fonts& fonts);
void drawCapsulesAndCoins(Sheet& sheet);
void drawEffects(Sheet& sheet);
void drawCard(Sheet& sheet, Fonts& fonts);
void drawButtons(Sheet& sheet, Fonts& fonts);
void drawPanels(Sheet& sheet, Fonts& fonts);
void drawHints(Sheet& sheet, Fonts& fonts);
void drawLogos(Sheet& sheet, Fonts& fonts);
void drawStory(Sheet& sheet);
void drawBook(Sheet& sheet);
void drawScenery(Sheet& sheet);
void drawAds(Sheet& sheet, Fonts& fonts);
/// Composes the machine and tray views from the saved pictures, to judge the whole.
void drawPreviews(const Sheet& sheet, Fonts& fonts, const std::string& outDir);

}  // namespace art
