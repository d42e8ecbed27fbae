#include "sdl/game_screen.h"

#include <algorithm>
#include <cmath>

namespace gacha::sdl {

Viewport fitViewport(int outputW, int outputH) {
  if (outputW <= 0 || outputH <= 0) return {0, 0, std::max(outputW, 0), std::max(outputH, 0)};
  const float aspect = static_cast<float>(outputW) / static_cast<float>(outputH);
  int w = outputW, h = outputH;
  if (aspect > kWidestAspect)
    w = std::max(1, static_cast<int>(std::lround(static_cast<float>(outputH) * kWidestAspect)));
  else if (aspect < kTallestAspect)
    h = std::max(1, static_cast<int>(std::lround(static_cast<float>(outputW) / kTallestAspect)));
  return {(outputW - w) / 2, (outputH - h) / 2, w, h};
}

void GameScreen::fit(int outputW, int outputH) {
  viewport_ = fitViewport(outputW, outputH);
  outputW_ = outputW;
  outputH_ = outputH;
  if (viewport_.w <= 0 || viewport_.h <= 0) return;  // a minimised window: keep the last size
  // From the output's own aspect, clamped to the range: the viewport's whole pixels would otherwise make a
  // pillarboxed game a pixel taller or shorter than the design.
  const double aspect = std::clamp(static_cast<double>(outputW) / outputH, static_cast<double>(kTallestAspect),
                                   static_cast<double>(kWidestAspect));
  height_ = static_cast<int>(std::lround(kDesignWidth / aspect));
}

Vec2 GameScreen::fromOutput(float outputX, float outputY) const {
  if (viewport_.w <= 0 || viewport_.h <= 0) return {};
  const float sx = static_cast<float>(kDesignWidth) / static_cast<float>(viewport_.w);
  const float sy = static_cast<float>(height_) / static_cast<float>(viewport_.h);
  return {(outputX - static_cast<float>(viewport_.x)) * sx,
          (static_cast<float>(viewport_.y + viewport_.h) - outputY) * sy};
}

}  // namespace gacha::sdl
