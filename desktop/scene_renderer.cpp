/*
 * Draws a scene through SDL, camera by camera, into the game's viewport. The draw list gives the
 * passes and their items; each item becomes a quad of pixel corners with colours and flips, and
 * drawQuad puts that on the screen. Pictures and labels narrow SDL's clip rectangle while they
 * draw and clear it afterwards, since sprites draw without setting one. World and local heights
 * grow upwards while pixels grow downwards, so tops and bottoms swap in the mapping.
 */
#include "desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/ui.h"

namespace gacha::desktop {
namespace {

// Clamping comes before rounding, so a colour outside 0 to 1 cannot wrap: 0.5 gives 128, 1.7 gives
// 255.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color toSdl(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

SDL_FPoint operator-(SDL_FPoint a, SDL_FPoint b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FolderResources& resources)
    : renderer_(renderer), textures_(renderer, resources), text_(renderer) {}

void SceneRenderer::draw(const Scene& scene, const GameScreen& screen) {
  // The state left by earlier drawing is reset first. The black clear covers the whole target, so
  // what lies outside the game's viewport stays black.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);

  const Viewport& vp = screen.viewport();
  if (vp.w <= 0 || vp.h <= 0) return;
  const SDL_Rect viewport{vp.x, vp.y, vp.w, vp.h};
  SDL_RenderSetViewport(renderer_, &viewport);

  buildDrawList(scene, list_);
  for (const CameraPass& pass : list_.passes) {
    // A camera that clears only depth keeps the picture of the passes before it and draws on top.
    // The others cover the viewport with an opaque colour; the rectangle starts at 0, 0 because
    // SDL measures it from the viewport.
    if (!pass.camera->clearDepthOnly) {
      const SDL_Color bg = toSdl(pass.camera->backgroundColor);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
      const SDL_Rect all{0, 0, vp.w, vp.h};
      SDL_RenderFillRect(renderer_, &all);
    }
    // An empty view would make the divisions below divide by zero.
    if (pass.view.width <= 0 || pass.view.height <= 0) continue;
    Mapping map;
    map.view = pass.view;
    map.width = static_cast<float>(vp.w);
    map.height = static_cast<float>(vp.h);
    // For example, a view 6.4 units wide on a 640-pixel viewport gives 100 pixels per unit. The
    // axes are scaled separately, so a view of another shape is stretched to fit.
    map.pixelsPerUnitX = map.width / pass.view.width;
    map.pixelsPerUnitY = map.height / pass.view.height;
    for (const DrawItem& item : pass.items) drawItem(item, map);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
}

// The item's concrete type picks the drawing; a renderer of any other kind draws nothing.
void SceneRenderer::drawItem(const DrawItem& item, const Mapping& map) {
  const Renderer* r = item.renderer;
  if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(r)) return drawSprite(*sprite, item, map);
  if (const auto* picture = dynamic_cast<const Picture*>(r)) return drawPicture(*picture, item, map);
  if (const auto* label = dynamic_cast<const Label*>(r)) return drawLabel(*label, item, map);
}

// The corner order, lower-left, upper-left, upper-right, lower-right, is what drawQuad relies on.
// Each corner is transformed by itself, so rotation, shear and mirroring all show up in the
// result.
SceneRenderer::Quad SceneRenderer::quadOf(const Mat4& world, const Rect& r, const Mapping& map) {
  Quad q;
  q.corners = {map.toPixels(world.transformPoint({r.x, r.y, 0})),
               map.toPixels(world.transformPoint({r.x, r.y + r.height, 0})),
               map.toPixels(world.transformPoint({r.x + r.width, r.y + r.height, 0})),
               map.toPixels(world.transformPoint({r.x + r.width, r.y, 0}))};
  return q;
}

void SceneRenderer::drawSprite(const SpriteRenderer& sprite, const DrawItem& item, const Mapping& map) {
  if (sprite.sprite.empty() || sprite.color.a <= 0) return;
  const Texture& texture = textures_.get(sprite.sprite);
  if (!texture) return;
  // 100 picture pixels to a world unit, centred on the object.
  const float w = static_cast<float>(texture.width) / 100.0f, h = static_cast<float>(texture.height) / 100.0f;
  Quad q = quadOf(item.world, {-w / 2, -h / 2, w, h}, map);
  q.top = q.bottom = sprite.color;
  q.flipX = sprite.flipX;
  q.flipY = sprite.flipY;
  drawQuad(texture, q);
}

// Sets the clip from a world rectangle, or lifts it when there is none. False means that nothing
// of the rectangle is inside the viewport: the clip is then left as it was, and the caller must
// skip its drawing.
bool SceneRenderer::setClip(const std::optional<Rect>& worldClip, const Mapping& map) {
  if (!worldClip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  // The world rectangle's upper-left corner becomes the smallest pixel x and y, its lower-right
  // corner the largest.
  const SDL_FPoint a = map.toPixels({worldClip->x, worldClip->y + worldClip->height, 0});
  const SDL_FPoint b = map.toPixels({worldClip->x + worldClip->width, worldClip->y, 0});
  const int x0 = std::max(0, static_cast<int>(std::lround(a.x))), y0 = std::max(0, static_cast<int>(std::lround(a.y)));
  const int x1 = std::min(static_cast<int>(map.width), static_cast<int>(std::lround(b.x)));
  const int y1 = std::min(static_cast<int>(map.height), static_cast<int>(std::lround(b.y)));
  if (x1 <= x0 || y1 <= y0) return false;
  const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &clip);
  return true;
}

void SceneRenderer::drawPicture(const Picture& picture, const DrawItem& item, const Mapping& map) {
  if (picture.sprite.empty()) return;
  const Color color = picture.effectiveColor();
  if (color.a <= 0) return;
  const Texture& texture = textures_.get(picture.sprite);
  if (!texture) return;
  if (!setClip(picture.clipRect(), map)) return;
  Quad q = quadOf(item.world, picture.localRect(), map);
  q.top = q.bottom = color;
  q.flipX = picture.flipX;
  q.flipY = picture.flipY;
  drawQuad(texture, q);
  // Cleared again so that the next sprite is not cut by this picture's clip.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Lays the text out in local units but renders its glyphs at their final pixel size, then draws
// one quad for each line that has text, over its effect.
void SceneRenderer::drawLabel(const Label& label, const DrawItem& item, const Mapping& map) {
  if (label.text.empty()) return;
  const TextLayout& layout = text_.layout(label);
  if (label.overflow == TextOverflow::ResizeHeight && label.height != layout.height) {
    // The label's height follows its text: written back here because only the renderer knows the fonts.
    // The draw list is built from a scene the driver owns and may change; const only keeps drawing honest.
    const_cast<Label&>(label).height = layout.height;
  }
  const Color top = label.topColor(), bottom = label.bottomColor();
  // Tested only after the height is written back, so a fully transparent label still gets its
  // height.
  if (top.a <= 0 && bottom.a <= 0) return;

  // Output pixels per local (design) pixel, from the object's x axis: the size to render the font at.
  const Vec3 axis = item.world.transformVector({1, 0, 0});
  const float scale = std::hypot(axis.x * map.pixelsPerUnitX, axis.y * map.pixelsPerUnitY);
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale));
  // This also stops a label scaled down to nothing before its zero scale is used as a divisor
  // below.
  if (pixelSize < 1 || layout.lines.empty()) return;
  if (!setClip(label.clipRect(), map)) return;

  const Rect rect = label.localRect();
  // The top edge of the text block, with y growing upwards. For a rect from -50 to 50 and text 40
  // high, Top gives 50, Middle gives -50 + 140 / 2 = 20, and Bottom gives -10.
  float blockTop = rect.y + rect.height;
  if (label.verticalAlignment == TextVerticalAlign::Middle) blockTop = rect.y + (rect.height + layout.height) / 2;
  if (label.verticalAlignment == TextVerticalAlign::Bottom) blockTop = rect.y + layout.height;

  Color effect = label.effectColor;
  // The effect fades with the label: an effect alpha of 0.5 on a label at 0.5 is drawn at 0.25.
  effect.a *= label.effectiveColor().a;
  const Vec2 d = label.effectDistance;
  static constexpr Vec2 kOutline[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  // One copy to the right and below, for positive distances; the outline uses all eight
  // neighbours.
  static constexpr Vec2 kShadow[] = {{1, -1}};
  std::span<const Vec2> offsets;
  if (label.effect == TextEffect::Outline) offsets = kOutline;
  if (label.effect == TextEffect::Shadow) offsets = kShadow;

  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLayout::Line& line = layout.lines[i];
    // An empty line draws nothing but keeps its place, as the height below comes from the line's
    // index.
    if (line.text.empty()) continue;
    const Texture& texture = text_.line(line.text, pixelSize, label.bold);
    if (!texture) continue;
    // Back from pixels to local units: font size 20 at scale 1.5 is rendered at 30, and a texture
    // 90 pixels wide becomes 60 units, which the mapping turns into 90 pixels again.
    const float w = static_cast<float>(texture.width) / scale, h = static_cast<float>(texture.height) / scale;
    // With blockTop 20, font size 20 and an advance of 24, the first line is centred at 10 and the
    // second at -14.
    const float centreY = blockTop - static_cast<float>(i) * layout.lineAdvance - static_cast<float>(layout.fontSize) / 2;
    float x = rect.x;
    if (label.alignment == TextAlign::Center) x = rect.x + (rect.width - w) / 2;
    if (label.alignment == TextAlign::Right) x = rect.x + rect.width - w;
    const Rect box{x, centreY - h / 2, w, h};
    // The effect copies go first so that the text itself lies on top of them.
    if (effect.a > 0) {
      for (const Vec2 o : offsets) {
        Quad shade = quadOf(item.world, {box.x + o.x * d.x, box.y + o.y * d.y, w, h}, map);
        shade.top = shade.bottom = effect;
        drawQuad(texture, shade);
      }
    }
    Quad q = quadOf(item.world, box, map);
    q.top = top;
    q.bottom = bottom;
    drawQuad(texture, q);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Draws plain rectangles, turned or mirrored, with a texture copy, and sheared or two-coloured
// quads as two triangles.
void SceneRenderer::drawQuad(const Texture& texture, const Quad& q) {
  const auto& p = q.corners;  // lower-left, upper-left, upper-right, lower-right, in pixels (y down)
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const SDL_FPoint& c : p) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  // The corners are relative to the viewport, so only its size matters here, not its position.
  if (maxX < 0 || maxY < 0 || minX > static_cast<float>(viewport.w) || minY > static_cast<float>(viewport.h)) return;

  const SDL_FPoint u = p[3] - p[0];  // along the picture's width
  const SDL_FPoint v = p[0] - p[1];  // down the picture's height
  const float w = std::hypot(u.x, u.y), h = std::hypot(v.x, v.y);
  if (w < 0.01f || h < 0.01f) return;
  // The dot product divided by w * h is the cosine of the angle between the sides; above 0.001
  // they no longer count as square to each other.
  const bool sheared = std::fabs(u.x * v.x + u.y * v.y) > 1e-3f * w * h;
  // With y down, an unmirrored quad has a positive cross product: u = (w, 0) and v = (0, h) give w
  // * h.
  const bool mirrored = u.x * v.y - u.y * v.x < 0;

  if (!sheared && q.top == q.bottom) {
    const SDL_Color c = toSdl(q.top);
    if (c.a == 0) return;
    SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.texture, c.a);
    const double angle = std::atan2(u.y, u.x) * static_cast<double>(kRadToDeg);
    const float cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    if (std::fabs(angle) < 1e-3) {
      // Upright: snap to whole pixels so pixel art keeps an even grid.
      const float x0 = std::round(dst.x), y0 = std::round(dst.y);
      // The edges are rounded, not the size: x 10.4 and width 20.3 end at 30.7, giving 10 to 31,
      // so quads that share an edge still meet.
      dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
    }
    int flip = SDL_FLIP_NONE;
    if (q.flipX) flip |= SDL_FLIP_HORIZONTAL;
    // A mirrored quad is a rotation plus a vertical flip. Mirrored left to right, u points left,
    // the angle is 180 degrees, and the flip turns the picture upright again. With flipY set as
    // well, the two flips cancel out.
    if (q.flipY != mirrored) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(renderer_, texture.texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  // The colour and alpha set on a texture stay with it between draws, so they go back to neutral
  // before the vertex colours do the tinting.
  SDL_SetTextureColorMod(texture.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture.texture, 255);
  // Flips swap the texture coordinates here. Mirroring needs no extra step, because the corners
  // already carry it.
  const float u0 = q.flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float vTop = q.flipY ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
  const SDL_Color top = toSdl(q.top), bottom = toSdl(q.bottom);
  const SDL_Vertex vertices[4] = {{p[0], bottom, {u0, vBottom}},
                                  {p[1], top, {u0, vTop}},
                                  {p[2], top, {u1, vTop}},
                                  {p[3], bottom, {u1, vBottom}}};
  // Both triangles share the diagonal from lower-left to upper-right.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture.texture, vertices, 4, kIndices, 6);
}

}  // namespace gacha::desktop
