#pragma once
// Draws a laid-out comic page: paper, the chapter's title band, every panel with its scene, actors,
// sound effects, balloons and border, and the page number.

#include "art.h"
#include "cast.h"
#include "layout.h"

namespace comic {

/// The page at page resolution (320 pixels wide); saved enlarged by kSaveFactor.
art::Canvas drawPage(const PageLayout& layout, const Cast& cast, art::Fonts& fonts);

/// Character widths from the generator's own fonts, so layout and lettering agree.
class FontMeasure : public Measure {
 public:
  explicit FontMeasure(art::Fonts& fonts) : fonts_(fonts) {}
  float advance(char32_t c, int size) const override;

 private:
  art::Fonts& fonts_;
};

}  // namespace comic
