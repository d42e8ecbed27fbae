// Preview compositions of the machine view and the tray view, built from the saved pictures at the
// places the stage puts them, so the whole can be judged in one look. Not part of the asset folder.

#include "parts.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

namespace art {

namespace {

class View {
 public:
  explicit View(float cameraY) : camera_(cameraY), c_(640, 1136) {}

  /// Draws a picture with its centre at world (x, y), turned by `degrees` (counter-clockwise).
  void put(const Canvas& pic, float x, float y, float degrees = 0) {
    const Canvas& p = degrees == 0 ? pic : turned(pic, degrees);
    const int px = static_cast<int>(std::lround(320 + x * 100)) - p.width() / 2;
    const int py = static_cast<int>(std::lround(568 - (y - camera_) * 100)) - p.height() / 2;
    c_.draw(p, px, py);
  }
  /// Draws a picture at screen pixels (top left).
  void screen(const Canvas& pic, int x, int y) { c_.draw(pic, x, y); }
  Canvas& canvas() { return c_; }

 private:
  // Turns at art resolution, so a turned sprite keeps whole art pixels as a pixel-snapping renderer shows it.
  const Canvas& turned(const Canvas& pic, float degrees) {
    const int w = pic.width() / kPx, h = pic.height() / kPx;
    const int d = static_cast<int>(std::ceil(std::hypot(w, h)));
    Canvas small(d, d);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) small.set(x + (d - w) / 2, y + (d - h) / 2, pic.at(x * kPx, y * kPx));
    scratch_ = rotated(small, degrees * 3.14159265f / 180.f).scaled(kPx);
    return scratch_;
  }
  float camera_;
  Canvas c_;
  Canvas scratch_{1, 1};
};

void stage(const Sheet& s, View& v) {
  v.put(s.get("Back/sky"), 0, 1.0f);
  v.put(s.get("Back/cloud_a"), -1.9f, 4.6f);
  v.put(s.get("Back/cloud_b"), 2.0f, 3.3f);
  v.put(s.get("Back/cloud_c"), -2.4f, 2.2f);
  v.put(s.get("Back/hills"), 0, -0.9f);
  v.put(s.get("Back/ground"), 0, -7.4f);
  v.put(s.get("Back/back01_a"), -0.9f, 4.9f);
  v.put(s.get("Back/back01_i"), -2.5f, -1.9f);
  v.put(s.get("Back/back02_g"), 2.55f, -1.6f);
  v.put(s.get("Back/back04_n"), -2.75f, -2.85f);
  v.put(s.get("Back/back04_n"), 2.7f, -3.4f);
  v.put(s.get("Back/back01_c"), 2.5f, 1.4f);
  v.put(s.get("Back/back03_b"), -2.6f, -0.4f);

  v.put(s.get("Machine/shadow"), 0, -2.66f);
  v.put(s.get("Machine/dome_back"), 0, 1.5f);
  const char* colours[] = {"orange", "red", "purple", "green", "blue", "yellow"};
  struct Spot {
    float x, y, a;
  };
  const Spot spots[] = {{-1.45f, 0.6f, 20},  {-0.72f, 0.5f, -35}, {0.02f, 0.48f, 60}, {0.74f, 0.52f, 10},
                        {1.42f, 0.64f, -70}, {-1.1f, 1.18f, 80},  {-0.38f, 1.12f, 5}, {0.36f, 1.14f, -20},
                        {1.08f, 1.2f, 45},   {-0.74f, 1.8f, -50}, {0.02f, 1.76f, 30}, {0.8f, 1.84f, 100}};
  int k = 0;
  for (const Spot& p : spots) {
    const std::string name = std::string("Capsule/") + colours[k++ % 6];
    if (k == 8) v.put(s.get("Capsule/bonus_glow"), p.x, p.y);
    v.put(s.get(name), p.x, p.y, p.a);
    if (k == 8) v.put(s.get("Capsule/bonus_sparkle1"), p.x, p.y);
  }
  v.put(s.get("Machine/dome"), 0, 1.5f);
  v.put(s.get("Machine/cap"), 0, 3.8f);
  v.put(s.get("Machine/body"), 0, -1.2f);
  v.put(s.get("Machine/outlet"), -0.24f, -1.6f);
  v.put(s.get("Capsule/blue"), -0.25f, -1.6f, 15);
  v.put(s.get("Machine/outlet_front"), -0.24f, -1.6f);
  v.put(s.get("Machine/coinslot"), 1.28f, -0.52f);
  v.put(s.get("Machine/lever_shadow"), 1.28f, -1.56f);
  v.put(s.get("Machine/lever_base"), 1.28f, -1.56f);
  v.put(s.get("Machine/lever"), 1.28f, -1.56f);

  v.put(s.get("Tray/tray_back"), 0, -6.5f);
  Rng rng(3);
  for (int i = 0; i < 9; ++i) v.put(s.get("Coin/yellow"), rng.range(-1.7f, 1.7f), -7.9f + (i % 3) * 0.35f, rng.range(-30, 30));
  v.put(s.get("Coin/blue"), -1.0f, -7.2f);
  v.put(s.get("Tray/tray_front"), 0, -6.5f);
}

// Sample numbers on the label backings, as the game writes them.
void labelText(Fonts& fonts, View& v, const Canvas& backing, int x, int y, const std::string& text) {
  v.screen(backing, x, y);
  const Canvas t = lettering(fonts, text, 12, pal::ink, pal::ink, pal::white, 1, Face::Black, false);
  stampCentred(v.canvas(), t, kUiPx, x + backing.width() / 2 + 28, y + backing.height() / 2 - 4);
}

void machineUi(const Sheet& s, Fonts& fonts, View& v) {
  labelText(fonts, v, s.get("UI/label_coin"), 16, 20, "12");
  labelText(fonts, v, s.get("UI/label_capsule"), 16, 92, "18");
  labelText(fonts, v, s.get("UI/label_rate"), 640 - 16 - s.get("UI/label_rate").width(), 20, "37.5%");
  v.screen(s.get("UI/btn_book"), 18, 1136 - 132);
  v.screen(s.get("UI/btn_coin"), 640 - 18 - 112, 1136 - 132);
  v.screen(s.get("UI/btn_ufo"), 640 - 18 - 112, 150);
  // The first hint, its fingertip on the coin slot.
  v.screen(s.get("Hint/insert_coin"), 448 - 72 * kPx, 612 - 55 * kPx);
}

// The moment a new item comes out: dimmed stage, split capsule, ring of light, the card below.
void openingMoment(const Sheet& s, Fonts& fonts, View& v) {
  Canvas back = s.get("Opening/backdrop");
  fade(back, 0.8f);
  v.put(back, 0, 0.3f);
  for (int q = 0; q < 4; ++q) v.put(s.get("Opening/outline" + std::to_string(q)), 0, 1.3f + 0.8f);
  v.put(s.get("UI/card_stage"), 0, 2.1f);
  v.put(s.get("UI/fever_nyanko"), 0, 2.1f);
  v.put(s.get("Capsule/up_purple"), 0, 1.3f + 0.6f);
  v.put(s.get("Capsule/down_purple"), 0, 1.3f - 0.6f);
  v.put(s.get("Effect/star2"), -1.2f, 2.8f);
  v.put(s.get("Effect/star2"), 1.1f, 2.4f);
  v.put(s.get("Effect/sparkle"), 0.9f, 3.1f);
  v.put(s.get("UI/card"), 0, -2.75f);
  v.put(s.get("UI/new"), -2.2f, -0.5f);
  const Canvas name = lettering(fonts, "・ふわもこ ひつじ・", 13, pal::ink, pal::purple.lo, pal::white, 1, Face::Black, false);
  stampCentred(v.canvas(), name, kUiPx, 320, 568 - static_cast<int>((-2.75f + 2.04f - 0.3f) * 100));
  const Canvas stars = lettering(fonts, "★★ スーパーレア", 11, pal::lemon.lo, pal::lemon.lo, pal::white, 1, Face::Black, false);
  stampCentred(v.canvas(), stars, kUiPx, 320, 568 - static_cast<int>((-2.75f + 1.36f - 0.3f) * 100));
  const Canvas desc = lettering(fonts, "くもの うえで ねむるのが すき。", 11, pal::inkSoft, pal::inkSoft, pal::white, 1, Face::Bold, false);
  stampCentred(v.canvas(), desc, kUiPx, 320, 568 - static_cast<int>((-2.75f + 0.82f - 0.3f) * 100));
  v.screen(s.get("UI/btn_skip"), 220, 1136 - 110);
}

// A book page with key holders: pins, chains, plates, padlocks on the missing ones, a medal.
void bookPage(const Sheet& s, View& v) {
  v.put(s.get("Book/page"), 0, 0.3f);
  // Three rows at full size; the key holder template scales holders down to fit all fifteen.
  for (int i = 0; i < 9; ++i) {
    const float x = -1.9f + static_cast<float>(i % 3) * 1.9f, y = 3.9f - static_cast<float>(i / 3) * 2.5f;
    v.put(s.get("Image/pinOrange"), x, y);
    for (int k = 0; k < 2; ++k) v.put(s.get(k % 2 ? "Book/chain_side" : "Book/chain"), x, y - 0.28f - 0.3f * static_cast<float>(k));
    v.put(s.get("Book/plate"), x, y - 1.5f);
    Canvas item = s.get("UI/fever_nyanko");
    if (i % 4 == 3) item = silhouette(item, rgb(0x000000, 128));
    v.put(item, x, y - 1.62f);
    if (i % 4 == 3) v.put(s.get("Book/padlock"), x + 0.5f, y - 2.1f);
  }
  v.put(s.get("Book/medal"), 2.45f, 4.9f);
  v.put(s.get("Book/arrow_left"), -2.75f, 0.3f);
  v.put(s.get("Book/arrow_right"), 2.75f, 0.3f);
}

// Every picture of one folder side by side on a checkerboard, with its name, to look them over.
void contactSheet(const Sheet& sheet, Fonts& fonts, const std::string& folder, const std::string& path) {
  std::vector<std::pair<std::string, const Canvas*>> items;
  for (const auto& [name, pic] : sheet.all())
    if (name.rfind(folder + "/", 0) == 0) items.emplace_back(name, &pic);
  const int width = 1280;
  int x = 0, y = 0, rowH = 0;
  std::vector<std::pair<int, int>> at;
  for (const auto& [name, pic] : items) {
    const int w = std::max(pic->width(), 120) + 16, h = pic->height() + 40;
    if (x + w > width) {
      x = 0;
      y += rowH;
      rowH = 0;
    }
    at.emplace_back(x, y);
    x += w;
    rowH = std::max(rowH, h);
  }
  Canvas c(width, y + rowH + 8);
  for (int j = 0; j < c.height(); ++j)
    for (int i = 0; i < c.width(); ++i) c.set(i, j, ((i / 16 + j / 16) % 2) ? rgb(0xcfc8d8) : rgb(0xe4dfea));
  for (std::size_t k = 0; k < items.size(); ++k) {
    c.draw(*items[k].second, at[k].first + 8, at[k].second + 28);
    const Canvas label = fonts.render(items[k].first.substr(folder.size() + 1), 12, pal::ink, Face::Bold);
    c.draw(label, at[k].first + 8, at[k].second + 8);
  }
  c.savePng(path);
}

}  // namespace

void drawPreviews(const Sheet& sheet, Fonts& fonts, const std::string& outDir) {
  // The list of pictures with their sizes, to keep the catalog honest.
  if (std::FILE* f = std::fopen((outDir + "/pictures.txt").c_str(), "w")) {
    for (const auto& [name, pic] : sheet.all()) std::fprintf(f, "%s %dx%d\n", name.c_str(), pic.width(), pic.height());
    std::fclose(f);
  }
  for (const char* folder : {"Machine", "Tray", "Capsule", "Coin", "UI", "Hint", "Effect", "Opening", "Logo", "Book", "Image", "Back", "Story"})
    contactSheet(sheet, fonts, folder, outDir + "/sheet_" + folder + ".png");
  View machine(0.3f);
  stage(sheet, machine);
  machineUi(sheet, fonts, machine);
  machine.canvas().savePng(outDir + "/preview_machine.png");

  View opening(0.3f);
  stage(sheet, opening);
  openingMoment(sheet, fonts, opening);
  opening.canvas().savePng(outDir + "/preview_opening.png");

  View book(0.3f);
  stage(sheet, book);
  bookPage(sheet, book);
  book.canvas().savePng(outDir + "/preview_book.png");

  View tray(-6.f);
  stage(sheet, tray);
  tray.screen(sheet.get("UI/btn_machine"), 640 - 18 - 112, 1136 - 132);
  tray.screen(sheet.get("UI/btn_book"), 18, 1136 - 132);
  tray.screen(sheet.get("Hint/get_coin"), 150, 520);
  tray.canvas().savePng(outDir + "/preview_tray.png");
}

}  // namespace art
