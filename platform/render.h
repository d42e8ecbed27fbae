#pragma once
// What the game knows about drawing: the screen, packaged resources, cameras and sprite renderers.
//
// Draw order, as the renderer applies it: cameras by `depth` (lower first, each draws the layers of its
// `cullingMask`); within a camera by `renderQueue` (lower first), then sorting layer (in the order of
// `sortingLayers()`), then `sortingOrder`, then farther z first, then creation order.
// UI widgets draw at kQueueUi + their depth; `RenderAboveUi` raises renderers to 4000 to draw above them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

/// Physics and culling layers of game objects.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerUi = 5;

/// Render queue positions: sprites and effects draw at the transparent queue; UI widgets from kQueueUi up.
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueUi = 3000;

/// The sorting layers in draw order ("GUI" is the top one effects are put into).
const std::vector<std::string>& sortingLayers();
/// Index of a sorting layer in draw order; unknown names sort as "Default".
int sortingLayerIndex(std::string_view name);

/// The window or offscreen surface the game draws on, in pixels.
class Screen {
 public:
  virtual ~Screen() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// The part of the screen clear of notches and rounded corners, in pixels; the whole screen on a desktop.
  virtual Rect safeArea() const {
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
  }
};

/// A fixed-size screen, for tests and automation.
class FixedScreen final : public Screen {
 public:
  FixedScreen(int w = 640, int h = 1136) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void resize(int w, int h) { w_ = w, h_ = h; }

 private:
  int w_, h_;
};

/// Size of a packaged picture, in pixels (100 pixels are one world unit when drawn at scale 1).
struct PictureInfo {
  int width = 0;
  int height = 0;
};

/// Packaged pictures and text assets, by resource path without extension ("Dots/007", "tables/items").
class Resources {
 public:
  virtual ~Resources() = default;
  /// The text asset at `path` (a .csv or .txt file), or nothing when it is missing.
  virtual std::optional<std::string> text(std::string_view path) const = 0;
  /// The picture at `path` (a .png file), or nothing when it is missing.
  virtual std::optional<PictureInfo> picture(std::string_view path) const = 0;
  /// Keeps a downloaded PNG for this run and returns the resource path pictures show it by; nothing when
  /// the bytes are not a PNG within `maxSide` pixels a side, or these resources cannot keep pictures.
  virtual std::optional<std::string> keepDownloadedPicture(std::string_view /*png*/, int /*maxSide*/) {
    return std::nullopt;
  }
};

/// Width and height from a PNG's signature and header chunk; nothing when the bytes do not start as a PNG.
std::optional<PictureInfo> pngHeaderSize(std::string_view bytes);

/// Anything drawn. The sorting fields decide the draw order (see the top of this file).
class Renderer : public Component {
 public:
  static constexpr Kind kKind = kRendererKind;
  Renderer() { markKind(kKind); }
  bool enabled = true;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  /// The material's render queue; each renderer has its own copy, so raising one affects no other.
  int renderQueue = kQueueTransparent;
  /// Drawn when enabled and its object is active in the hierarchy.
  bool visible() const { return enabled && gameObject().activeInHierarchy(); }
};

/// A picture drawn at the object's transform, centred, 100 pixels to a world unit before scaling.
class SpriteRenderer : public Renderer {
 public:
  /// Resource path of the picture; empty draws nothing.
  std::string sprite;
  Color color = Color::white();
  /// The material doubles the colour, as tinted effect materials do: (0.5, 0.5, 0.5) then shows the picture
  /// as it is and white shows it twice as bright (clamped).
  bool tintDoubles = false;
  bool flipX = false;
  bool flipY = false;

  /// The colour the picture is multiplied with when drawn: `color`, doubled (and clamped) by `tintDoubles`.
  Color drawnColor() const {
    if (!tintDoubles) return color;
    const auto twice = [](float v) { return v * 2 > 1 ? 1.0f : v * 2; };
    return Color{twice(color.r), twice(color.g), twice(color.b), color.a};
  }
};

/// An orthographic camera looking down -z at the plane of the game.
class Camera : public Component {
 public:
  static constexpr Kind kKind = kCameraKind;
  Camera() { markKind(kKind); }
  /// Half the visible height, in world units.
  float orthographicSize = 5.68f;
  /// Cameras draw in increasing depth; the higher one draws on top.
  float depth = 0;
  /// Bit n set: objects of layer n are drawn by this camera.
  std::uint32_t cullingMask = ~0u;
  /// Cleared to this colour before drawing, unless `clearDepthOnly`.
  Color backgroundColor = Color::bytes(25, 25, 35);
  bool clearDepthOnly = false;
  /// The scene's main camera (the stage); the hit tests of the stage use it.
  bool isMain = false;
  bool enabled = true;

  /// Width over height of the screen (1 when no screen is known).
  float aspect() const;
  /// Visible area in world units.
  Rect viewRect() const;
  /// Screen pixels (lower-left origin) of a world point; z keeps the distance from the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;
  /// World point under a screen pixel (lower-left origin), at the camera's plane plus `screen.z`.
  Vec3 screenToWorldPoint(Vec3 screen) const;

  /// The camera marked `isMain` among active objects, else the first active camera; null when none.
  static Camera* main(const Scene& scene);
};

}  // namespace gacha
