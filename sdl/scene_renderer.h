#pragma once
// Draws a frame of the scene with an SDL renderer: the draw list's passes in order, each camera's view
// fitted to the game's viewport. Sprites, UI pictures and labels are textured quads; a quad that is only
// moved, scaled, flipped or turned in the screen plane is a plain copy, anything sheared or shaded goes
// through SDL's geometry call.

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "sdl/game_screen.h"
#include "sdl/text_renderer.h"
#include "sdl/texture_cache.h"

namespace gacha {
class SpriteRenderer;
class Picture;
class Label;
class ParticleSystemRenderer;
}  // namespace gacha

namespace gacha::sdl {

class SceneRenderer {
 public:
  /// `target`: the picture a software renderer draws into, when the caller owns it (offscreen runs).
  /// Unscaled sprites are then copied into it directly from run-length encoded pixels, which is about
  /// twice as fast as SDL's software blending, and unscaled upright tinted or faded ones are blended by
  /// our own loop with SDL's arithmetic, several times faster; everything else goes through the renderer.
  ///
  /// `window`: the window a software renderer draws into. Its surface is the target then, fetched every
  /// frame (a resize makes it anew), and upright scaled sprites (every sprite of a window that is not at the
  /// design scale) are copied from pictures scaled once to that size and kept, instead of SDL scaling each
  /// one again every frame: crisp ones copied, translucent, tinted or faded ones blended with the arithmetic
  /// SDL's blitters use there; the pixels are the same.
  SceneRenderer(SDL_Renderer* renderer, const FolderResources& resources, SDL_Surface* target = nullptr,
                SDL_Window* window = nullptr);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws the scene into the screen's viewport; the rest of the output is cleared black.
  void draw(const Scene& scene, const GameScreen& screen);

  /// Draws the scene's items a slice at a time, about `budgetMs` a call, into an output nobody sees (the
  /// caller presents nothing until the real first frame): pictures are decoded and uploaded and lines of
  /// text rendered before that frame, which then only draws. The scene must not run between calls. True
  /// once every item has been drawn.
  bool warmUp(const Scene& scene, const GameScreen& screen, double budgetMs);

  /// Whether a window's scaled sprites are drawn from their scaled copies (the default); off, SDL scales
  /// each one, with the same textures: the pixels to compare the copies with.
  void setScaledCopies(bool on) { scaledCopies_ = on; }

  TextureCache& textures() { return textures_; }
  TextRenderer& text() { return text_; }
  /// The list drawn last, for tests and tools.
  const DrawList& lastList() const { return list_; }
  /// Pictures decoded so far.
  std::size_t texturesLoaded() const { return textures_.size(); }

 private:
  /// World to output pixels for one pass, relative to the viewport.
  struct Mapping {
    Rect view;
    float pixelsPerUnitX = 1, pixelsPerUnitY = 1;
    float width = 0, height = 0;
    SDL_FPoint toPixels(Vec3 world) const {
      return {(world.x - view.x) * pixelsPerUnitX, (view.y + view.height - world.y) * pixelsPerUnitY};
    }
  };
  /// A textured quad given by its corners: lower-left, upper-left, upper-right, lower-right.
  struct Quad {
    std::array<SDL_FPoint, 4> corners;
    Color top, bottom;
    bool flipX = false, flipY = false;
  };

  static Mapping mappingOf(const CameraPass& pass, const Viewport& vp);
  /// An opaque, upright picture over the whole viewport.
  bool coversScreen(const DrawItem& item, const Mapping& map);
  /// The item's picture when it lies upright over the whole viewport, fully shown (opaque or not: that
  /// needs the picture decoded); empty otherwise.
  std::string_view coverPicture(const DrawItem& item, const Mapping& map);
  /// The pass and item of the top-most such picture, (0, 0) when none: drawing starts there.
  std::pair<std::size_t, std::size_t> topCover(const Viewport& vp);
  /// The pass and item of the top-most item `pick(item, mapping)` holds for, (0, 0) when none.
  template <class Pick>
  std::pair<std::size_t, std::size_t> topMost(const Viewport& vp, Pick pick);
  void drawItem(const DrawItem& item, const Mapping& map);
  /// The bars around a game narrower or shorter than the output: the stage's backdrop (its "Background"
  /// layer), or the picture that covers the whole game when one does (`coverPass`, item `coverItem`),
  /// zoomed around the game's centre to cover the whole output and dimmed a little, never black.
  void drawSurround(int outputW, int outputH, const CameraPass* coverPass, std::size_t coverItem);
  void drawSprite(const SpriteRenderer& sprite, const DrawItem& item, const Mapping& map);
  void drawPicture(const Picture& picture, const DrawItem& item, const Mapping& map);
  void drawLabel(const Label& label, const DrawItem& item, const Mapping& map);
  void drawParticles(const ParticleSystemRenderer& particles, const Mapping& map);
  /// The soft round dot particles use when they name no picture.
  const Texture& softDot();
  void drawQuad(const Texture& texture, const Quad& quad);
  /// Copies a picture, turned by whole degrees, centred at a viewport pixel straight into the target.
  bool blitDirect(const Texture& texture, SDL_FPoint centre, double angle, int flip);
  /// Blends an unscaled picture at a viewport rectangle straight into the target, tinted and faded by `c`.
  bool blendDirect(const Texture& texture, SDL_Rect at, SDL_Color c);
  /// Draws a picture upright and unflipped at a viewport rectangle of another size, tinted and faded by
  /// `c`, from its copy scaled to that size, straight into the target, with the pixels SDL would give.
  bool scaledDirect(const Texture& texture, SDL_Rect at, SDL_Color c);
  /// The bits of a target pixel SDL's blitters write: no alpha byte in a target without alpha.
  Uint32 targetBits() const;
  /// Blends `source` (plain pixels, its size) at a viewport rectangle into the target, as SDL would.
  bool blendSurface(SDL_Surface* source, SDL_Rect at, SDL_Color c);
  /// Copies `source` at a viewport rectangle into the target with SDL's blending; the clip holds.
  void blitSurface(SDL_Surface* source, SDL_Rect at);
  void clearClip();
  /// The quad of a rectangle in an object's local space.
  static Quad quadOf(const Mat4& world, const Rect& local, const Mapping& map);
  bool setClip(const std::optional<Rect>& worldClip, const Mapping& map);

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  SDL_Surface* direct_;
  bool scaledCopies_ = true;
  TextureCache textures_;
  TextRenderer text_;
  DrawList list_;
  SDL_Rect viewport_{0, 0, 0, 0};
  std::optional<SDL_Rect> clip_;  // the widget clip in force, in target pixels
  Texture softDot_;
  /// The pictures of the items from that pass and item up, not made yet, as (pixels, path), smallest first.
  std::vector<std::pair<long, std::string>> picturesFrom(std::size_t pass, std::size_t item) const;
  /// Makes `warmPictures_` on from `warmPicture_`, a large one alone in a call; false once the call is done.
  bool makeWarmPictures(bool& worked, Uint64 until);

  // How far `warmUp` has come: the pictures it makes, and where it was in them; whether it knows the
  // top-most cover; whether it has opened the fonts and drawn text; the pass and item it draws on from.
  bool warming_ = false;
  std::vector<std::pair<long, std::string>> warmPictures_;
  std::size_t warmPicture_ = 0;
  bool warmCovered_ = false;
  bool warmFonts_ = false, warmText_ = false;  // the fonts opened, a label drawn
  std::size_t warmPass_ = 0, warmItem_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace gacha::sdl
