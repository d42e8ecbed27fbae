/*
 * Draws into an in-memory grid of RGBA pixels and writes it out as a PNG. Pixels are stored row by
 * row, so (x, y) sits at y * width_ + x. Fills, lines and draw() all end in blend(), which drops
 * points outside the canvas, so shapes may hang over an edge without clipping themselves. scaled()
 * and savePng() only read the canvas.
 */
#include "common/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace gen {

namespace {
std::uint8_t hexByte(const char* p) {
  char buf[3] = {p[0], p[1], 0};
  return static_cast<std::uint8_t>(std::strtol(buf, nullptr, 16));
}
}  // namespace

Rgba hex(const char* text) {
  if (!text || text[0] != '#') return {};
  const std::size_t n = std::char_traits<char>::length(text);
  if (n != 7 && n != 9) return {};
  Rgba c{hexByte(text + 1), hexByte(text + 3), hexByte(text + 5), 255};
  if (n == 9) c.a = hexByte(text + 7);
  return c;
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

Rgba Canvas::at(int x, int y) const { return contains(x, y) ? pixels_[static_cast<std::size_t>(y * width_ + x)] : Rgba{}; }

void Canvas::set(int x, int y, Rgba c) {
  if (contains(x, y)) pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
}

void Canvas::blend(int x, int y, Rgba c) {
  if (!contains(x, y) || c.a == 0) return;
  Rgba& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
  // An opaque source hides what lies below, and a fully transparent pixel has no colour to mix in,
  // so both cases copy. Past this point c.a is above 0, which keeps oa from being zero in mix.
  if (c.a == 255 || d.a == 0) {
    d = c;
    return;
  }
  const float sa = c.a / 255.f, da = d.a / 255.f;
  // Colours are weighted by alpha, then divided by the combined alpha, because pixels hold
  // unmultiplied colour. Alpha 128 over alpha 128 gives about 0.752, stored as 192.
  const float oa = sa + da * (1 - sa);
  auto mix = [&](std::uint8_t s, std::uint8_t t) {
    return static_cast<std::uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
  };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(std::lround(oa * 255))};
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) blend(i, j, c);
}

void Canvas::fillCircle(float cx, float cy, float radius, Rgba c) { fillEllipse(cx, cy, radius, radius, c); }

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Tests the pixel's centre, hence the 0.5: radius 1 around (1, 1) fills the 2 by 2 block
      // starting at (0, 0).
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.f) blend(x, y, c);
    }
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgba c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    blend(x0, y0, c);
    // Checked after the blend, so both end points are drawn and equal ones give a single pixel.
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void Canvas::draw(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j)
    for (int i = 0; i < src.width(); ++i) blend(x + i, y + j, src.at(i, j));
}

Canvas Canvas::scaled(int factor) const {
  Canvas out(width_ * factor, height_ * factor);
  // Whole-number division repeats source pixels: with factor 3, columns 0 to 2 read column 0.
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x) out.set(x, y, at(x / factor, y / factor));
  return out;
}

bool Canvas::savePng(const std::string& path) const {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    std::fprintf(stderr, "canvas: cannot make a surface for %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  for (int y = 0; y < height_; ++y) {
    // Steps by pitch, counted in bytes, because SDL may pad rows beyond 4 * width_.
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < width_; ++x) {
      const Rgba& c = pixels_[static_cast<std::size_t>(y * width_ + x)];
      row[4 * x + 0] = c.r;
      row[4 * x + 1] = c.g;
      row[4 * x + 2] = c.b;
      row[4 * x + 3] = c.a;
    }
  }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "canvas: cannot write %s: %s\n", path.c_str(), SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace gen
