#include "layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "props.h"
#include "vocabulary.h"

namespace comic {

namespace {

constexpr int kMargin = 8;       // page edge to panel
constexpr int kGutter = 8;       // between panels
constexpr int kPad = 6;          // panel border to its contents
constexpr int kTitleHeight = 42;
constexpr int kNumberHeight = 22;
constexpr int kGap = 4;          // between balloons
constexpr int kTailRoom = 10;
constexpr int kCrowdHeight = 60;    // below a balloon, so its tail shows before the heads
constexpr int kRecapHeight = 20;
constexpr int kTailDrop = 14;       // how far below its balloon a tail reaches

int scaleOf(const Actor& a, std::size_t castSize, Shot shot, Shape shape) {
  if (a.crowd) return shape == Shape::Splash ? 3 : a.has("big") ? 2 : 1;
  if (shot == Shot::Close) return castSize == 1 ? 5 : castSize == 2 ? 4 : 3;
  if (shot == Shot::Wide) return a.has("big") ? 2 : 1;
  int s = 2;
  if (a.has("big")) s = 3;
  else if (a.has("small") || a.has("far")) s = 1;
  else if (castSize == 1 && !a.prop) s = 3;
  // A climax alone in its splash fills it.
  if (shape == Shape::Splash) return castSize == 1 && !a.prop ? 5 : std::min(s + 1, 4);
  return s;
}

// Close on a face: the picture runs off the panel's foot, showing the head and shoulders.
int closeCrop(int scale) { return 7 * scale; }

// The scale a prop of this size is drawn at, beside actors of the usual scale `base`.
int propScale(const PropUse& u, int artWidth, int base, int innerWidth) {
  if (u.size == "fill") return std::max(1, innerWidth / std::max(1, artWidth));
  if (u.size == "small") return std::max(1, base - 1);
  if (u.size == "big") return base + 1;
  if (u.size == "huge") return base + 2;
  return base;
}

// The height an actor needs above the ground: its picture, and room to jump or fly.
int standHeight(const Actor& a, int scale) {
  if (a.crowd) return kCrowdHeight * scale;
  int h = 30 * scale;
  if (a.has("jump")) h += 14;
  if (a.has("fly")) h += 26;
  if (a.has("far")) h += 24;
  if (a.has("fall")) h = 20 * scale;
  if (a.has("peek")) h = 18 * scale;
  return h;
}

// How far above the ground the feet are; a peeking actor's feet are below the panel's edge.
int lift(const Actor& a, int scale) {
  return (a.has("jump") ? 14 : 0) + (a.has("fly") ? 26 : 0) + (a.has("far") ? 24 : 0) - (a.has("peek") ? 12 * scale : 0);
}

struct Measured {
  int w = 0, h = 0;
  std::vector<gacha::text::BrokenLine> lines;
};

Measured measureText(const std::string& text, int size, int maxWidth, const Measure& m) {
  Measured out;
  out.lines = gacha::text::breakLines(text, static_cast<float>(maxWidth),
                                      [&](char32_t c) { return m.advance(c, size); });
  for (const auto& l : out.lines) out.w = std::max(out.w, static_cast<int>(std::ceil(l.width)));
  out.h = lineHeight(size) * static_cast<int>(out.lines.size());
  return out;
}

// How badly a line ends before the next one begins: after punctuation is where a phrase ends; where kana
// turns to kanji or katakana a new word begins; after a particle or a verb's て it usually does; anywhere
// else a word is cut in two.
int breakCost(const std::string& lineText, const std::string& nextText) {
  const std::u32string cps = gacha::text::decodeUtf8(lineText), next = gacha::text::decodeUtf8(nextText);
  if (cps.empty() || next.empty()) return 0;
  static const std::u32string good = U"、。！？!?」』）…ー♪・";
  static const std::u32string particles = U"はがをにでのもとへよねかな";
  const char32_t last = cps.back(), first = next.front();
  if (good.find(last) != std::u32string::npos) return 0;
  auto hiragana = [](char32_t c) { return c >= U'ぁ' && c <= U'ゖ'; };
  const bool firstIsParticle = particles.find(first) != std::u32string::npos;
  if (hiragana(last) && !hiragana(first) && first >= 0x3000) return 3;
  if (cps.size() >= 2 && (lineText.ends_with("から") || lineText.ends_with("けど") || lineText.ends_with("ので")))
    return 3;
  if ((particles.find(last) != std::u32string::npos || last == U'て') && !firstIsParticle) return 7;
  return 14;
}

// The text cut after its punctuation (、。！？ and what closes with them), the places a phrase surely ends.
std::vector<std::string> phrases(const std::string& text) {
  static const std::u32string ends = U"、。！？!?…";
  std::vector<std::string> out(1);
  const std::u32string cps = gacha::text::decodeUtf8(text);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    gacha::text::appendUtf8(out.back(), cps[i]);
    const bool end = ends.find(cps[i]) != std::u32string::npos;
    if (end && i + 1 < cps.size() && ends.find(cps[i + 1]) == std::u32string::npos && !forbiddenLineStart(cps[i + 1]))
      out.emplace_back();
  }
  return out;
}

// Whole phrases packed into lines of at most `width`; a phrase too long for a line is broken by the line
// breaker and its last piece packed on with what follows.
Measured packPhrases(const std::string& text, int size, int width, const Measure& m) {
  Measured out;
  auto widthOf = [&](const std::string& s) {
    float w = 0;
    for (char32_t c : gacha::text::decodeUtf8(s)) w += m.advance(c, size);
    return w;
  };
  std::string line;
  for (const std::string& p : phrases(text)) {
    if (widthOf(line + p) <= static_cast<float>(width)) {
      line += p;
      continue;
    }
    if (!line.empty()) out.lines.push_back({line, widthOf(line)});
    line.clear();
    std::vector<gacha::text::BrokenLine> pieces = measureText(p, size, width, m).lines;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) out.lines.push_back(pieces[i]);
    line = pieces.empty() ? std::string() : pieces.back().text;
  }
  if (!line.empty()) out.lines.push_back({line, widthOf(line)});
  for (const auto& l : out.lines) out.w = std::max(out.w, static_cast<int>(std::ceil(l.width)));
  out.h = lineHeight(size) * static_cast<int>(out.lines.size());
  return out;
}

// Lines that break only where a name, の with its noun and a short quotation stay whole, and never before a
// character no line may begin with or after an opening bracket; of the places a line may end, the one in
// the line where the phrase breaks best (after punctuation, then before a new word, then after a particle)
// and the least of the line is left empty. The breaker for narrow balloons and texts full of names.
Measured glueBreak(const std::string& text, int size, int width, const Measure& m) {
  const std::u32string cps = gacha::text::decodeUtf8(text);
  auto utf8 = [&](std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) gacha::text::appendUtf8(out, cps[i]);
    return out;
  };
  Measured out;
  std::size_t start = 0;
  while (start < cps.size()) {
    float w = 0;
    std::size_t end = start;
    while (end < cps.size() && (w + m.advance(cps[end], size) <= static_cast<float>(width) || end == start)) w += m.advance(cps[end++], size);
    if (end < cps.size()) {
      std::size_t best = 0;
      int bestCost = 1 << 20;
      for (std::size_t k = start + 1; k <= end; ++k) {
        if (!mayBreakBefore(cps, k) || forbiddenLineStart(cps[k]) || cps[k - 1] == U'「') continue;
        // A short line costs too: the room it leaves empty.
        const int cost = 2 * breakCost(utf8(start, k), utf8(k, cps.size())) + static_cast<int>(20 * (end - k) / (end - start));
        if (cost <= bestCost) bestCost = cost, best = k;
      }
      if (best == 0)
        for (std::size_t k = end; k > start + 1 && best == 0; --k)
          if (!forbiddenLineStart(cps[k]) && cps[k - 1] != U'「') best = k;
      if (best > start) end = best;
    }
    gacha::text::BrokenLine l;
    l.text = utf8(start, end);
    for (std::size_t i = start; i < end; ++i) l.width += m.advance(cps[i], size);
    out.lines.push_back(l);
    start = end;
  }
  for (const auto& l : out.lines) out.w = std::max(out.w, static_cast<int>(std::ceil(l.width)));
  out.h = lineHeight(size) * static_cast<int>(out.lines.size());
  return out;
}

// Whether every break between the lines keeps names and の with its noun whole.
bool gluedWhole(const std::vector<gacha::text::BrokenLine>& lines) {
  std::u32string all;
  std::vector<std::size_t> breaks;
  for (const auto& l : lines) {
    if (!all.empty()) breaks.push_back(all.size());
    all += gacha::text::decodeUtf8(l.text);
  }
  return std::all_of(breaks.begin(), breaks.end(), [&](std::size_t k) { return mayBreakBefore(all, k); });
}

// The widest run of the text that may not be broken (a long name), so a balloon is made wide enough for it.
int widestGlued(const std::string& text, int size, const Measure& m) {
  const std::u32string cps = gacha::text::decodeUtf8(text);
  float best = 0, run = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (i > 0 && mayBreakBefore(cps, i) && !forbiddenLineStart(cps[i])) run = 0;
    run += m.advance(cps[i], size);
    best = std::max(best, run);
  }
  return static_cast<int>(std::ceil(best));
}

// Among the widths that fit, the break a letterer would choose: lines ending at phrase ends, few lines, and
// lines of even length (no lone last word), and never inside a name or between の and its noun. The line
// breaker's own breaks, whole phrases packed into lines and the name-keeping breaker are all weighed.
Measured bestBreak(const std::string& text, int size, int maxWidth, const Measure& m, int oneLineWidth = 0) {
  Measured best;
  int bestScore = 1 << 30;
  auto consider = [&](Measured t) {
    // A text that fits the balloon's widest on one line may take it rather than leave a scrap on a second.
    const int limit = t.lines.size() == 1 ? std::max(maxWidth, oneLineWidth) : maxWidth;
    if (t.w > limit || t.lines.empty()) return;
    int score = static_cast<int>(t.lines.size()) * 6;
    if (!gluedWhole(t.lines)) score += 1000;
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
      const std::u32string l = gacha::text::decodeUtf8(t.lines[i].text);
      if (i > 0 && !l.empty() && forbiddenLineStart(l.front())) score += 1000;
      // A scrap of a line (「こよ」, 「ほん」) before the rest reads as a slip.
      if (i + 1 < t.lines.size() && l.size() <= 2) score += 20;
    }
    for (std::size_t i = 0; i + 1 < t.lines.size(); ++i) score += breakCost(t.lines[i].text, t.lines[i + 1].text);
    if (t.lines.size() > 1) {
      const float shortest = t.lines.back().width;
      score += static_cast<int>(8.f * (1.f - shortest / static_cast<float>(std::max(1, t.w))));
      // A last line of a character or two (「う。」) reads as a slip.
      if (gacha::text::decodeUtf8(t.lines.back().text).size() <= 2) score += 20;
    }
    if (score < bestScore) {
      bestScore = score;
      best = std::move(t);
    }
  };
  if (oneLineWidth > maxWidth) consider(glueBreak(text, size, oneLineWidth, m));
  for (int w = maxWidth; w >= std::max(size * 3, maxWidth / 2); w -= size / 2) {
    consider(measureText(text, size, w, m));
    consider(packPhrases(text, size, w, m));
    consider(glueBreak(text, size, w, m));
  }
  if (best.lines.empty()) best = measureText(text, size, maxWidth, m);
  return best;
}

// Padding between a balloon's outline and its text, by kind: round balloons need more at the sides.
void paddingOf(Kind k, int& px, int& py) {
  switch (k) {
    case Kind::Caption: px = 6, py = 5; return;
    case Kind::Shout: px = 14, py = 11; return;
    case Kind::Think: px = 12, py = 8; return;
    default: px = 10, py = 6; return;
  }
}

}  // namespace

int fontSize(Kind kind) {
  switch (kind) {
    case Kind::Caption: return 11;
    case Kind::Shout: return 13;
    case Kind::Sfx: return 18;
    default: return 12;
  }
}

int lineHeight(int size) { return size + 4; }

namespace {

// Lays out a panel whose box has its x, y and width set; returns the height it needs.
int layoutPanel(PanelLayout& pl, const Measure& m) {
  const Panel& p = *pl.panel;
  const bool narrow = pl.box.w < kPageWidth / 2 + 20;
  const Box inner{pl.box.x + kPad, pl.box.y + kPad, pl.box.w - 2 * kPad, 0};

  // Actors stand evenly spread along the ground; their feet are placed once the height is known.
  int castHeight = 0;
  // A crowd fills the back of the panel; the others stand spread out in front of it.
  const auto n = static_cast<std::size_t>(std::count_if(p.cast.begin(), p.cast.end(), [](const Actor& a) { return !a.crowd; }));
  std::size_t slot = 0;
  for (const Actor& actor : p.cast) {
    PlacedActor a;
    a.actor = &actor;
    a.scale = scaleOf(actor, n, p.shot, p.shape);
    const std::size_t i = actor.crowd ? 0 : slot++;
    a.cx = actor.crowd ? inner.x + inner.w / 2
                       : inner.x + static_cast<int>((static_cast<float>(i) + 0.5f) * static_cast<float>(inner.w) / static_cast<float>(n));
    const int need = p.shot == Shot::Close && !actor.crowd ? standHeight(actor, a.scale) - closeCrop(a.scale) : standHeight(actor, a.scale);
    castHeight = std::max(castHeight, need);
    pl.actors.push_back(a);
  }
  // Those who hug stand together in a huddle round the middle of where they stood.
  for (std::size_t i = 0; i < pl.actors.size();) {
    std::size_t j = i;
    while (j < pl.actors.size() && pl.actors[j].actor->has("hug")) ++j;
    if (j - i >= 2) {
      int mid = 0, span = 0;
      for (std::size_t k = i; k < j; ++k) mid += pl.actors[k].cx;
      mid /= static_cast<int>(j - i);
      std::vector<int> gaps;
      for (std::size_t k = i + 1; k < j; ++k) gaps.push_back((pl.actors[k - 1].scale + pl.actors[k].scale) * 19 / 2);
      for (int g : gaps) span += g;
      int x = mid - span / 2;
      for (std::size_t k = i; k < j; ++k) {
        pl.actors[k].cx = x;
        if (k + 1 < j) x += gaps[k - i];
      }
    }
    i = std::max(j, i + 1);
  }

  // Props: their size, and the room they need on the ground or in the sky above the heads.
  const int base = p.shot == Shot::Wide ? 1 : p.shot == Shot::Close || p.shape == Shape::Splash ? 3 : 2;
  int skyBand = 0;
  struct Sized {
    int w, h, scale;
  };
  std::vector<Sized> sized;
  for (const PropUse& u : p.props) {
    const art::Canvas pic = propPicture(u.what);
    const PlacedActor* holder = nullptr;
    for (const PlacedActor& a : pl.actors)
      if (a.actor->key == u.where) holder = &a;
    const int sc = propScale(u, pic.width(), holder ? holder->scale : base, inner.w);
    const Sized z{pic.width() * sc, pic.height() * sc, sc};
    sized.push_back(z);
    if (u.where == "sky" || u.where == "skyleft" || u.where == "skyright") skyBand = std::max(skyBand, z.h + 6);
    else if (!holder && u.where != "front") castHeight = std::max(castHeight, z.h + 4);
  }
  castHeight += skyBand;
  castHeight = std::max(castHeight + 6, n == 0 && p.props.empty() ? 48 : 0);

  // Balloons in reading order: each as high as it can go without covering an earlier one or its tail, and
  // beside the one before it only to its right, so the eye still meets them in order.
  std::vector<Box> taken;
  int textBottom = inner.y;
  const Balloon* prev = nullptr;
  for (const Line& line : p.lines) {
    if (line.kind == Kind::Sfx) continue;
    Balloon b;
    b.kind = line.kind;
    b.size = fontSize(line.kind);
    int px = 0, py = 0;
    paddingOf(line.kind, px, py);
    const int widest = inner.w - 2 * px;
    int maxText = line.kind == Kind::Caption ? (narrow ? widest : inner.w * 3 / 4 - 2 * px) : (narrow ? widest : 180);
    // A name is never broken: the balloon grows to hold the longest one whole.
    maxText = std::min(std::max(maxText, widestGlued(line.text, b.size, m)), widest);
    const Measured t = bestBreak(line.text, b.size, maxText, m, std::min(widest, maxText * 6 / 5));
    b.box.w = std::max(t.w + 2 * px, 2 * px + 12);
    b.box.h = t.h + 2 * py;
    if (b.box.w > inner.w)
      throw ScriptError("row " + std::to_string(line.row) + ": text too wide for its panel: " + line.text);

    int wantX = inner.x;
    const PlacedActor* speaker = nullptr;
    for (const PlacedActor& a : pl.actors)
      if (a.actor->key == line.who) speaker = &a;
    // A voice from far away comes through the star stone, a voice from the sky out of the UFO: when either
    // is in the panel, the tail points at it.
    if (!speaker && line.kind != Kind::Caption)
      for (const PlacedActor& a : pl.actors)
        if (a.actor->figure == "stone" || a.actor->figure == "ufo") speaker = &a;
    if (line.kind != Kind::Caption) {
      const int cx = speaker ? speaker->cx : (pl.actors.empty() ? inner.x + inner.w / 2 : inner.right());
      wantX = cx - b.box.w / 2;
    } else if (prev && prev->kind == Kind::Caption) {
      wantX = prev->box.x;
    }
    wantX = std::clamp(wantX, inner.x, inner.right() - b.box.w);

    // The tail's room below the balloon, towards the speaker.
    auto tailRoom = [&](const Box& box) {
      if (line.kind == Kind::Caption) return Box{};
      if (!speaker) {
        const bool left = box.x + box.w / 2 < inner.x + inner.w / 2;
        return Box{left ? box.x - 13 : box.right() - 1, box.y + box.h / 2 - 6, 14, 14};
      }
      const int baseX = std::clamp(speaker->cx, box.x + 14, box.right() - 14);
      const int lean = std::clamp((speaker->cx - baseX) / 2, -14, 14);
      return Box{std::min(baseX, baseX + lean) - 7, box.bottom() - 2, std::abs(lean) + 14, kTailDrop + 2};
    };
    int y = prev ? prev->box.y : inner.y;
    for (;; ++y) {
      Box cand{wantX, y, b.box.w, b.box.h};
      if (prev && y < prev->box.bottom() + kGap) {
        // Beside the previous balloon: only to its right.
        if (cand.x < prev->box.right() + kGap) {
          const int shifted = prev->box.right() + kGap;
          if (shifted + cand.w > inner.right()) continue;
          cand.x = shifted;
        }
      }
      Box grown{cand.x - kGap, cand.y - kGap, cand.w + 2 * kGap, cand.h + 2 * kGap};
      const Box tailBox = tailRoom(cand);
      bool clear = true;
      for (const Box& t2 : taken) clear = clear && !grown.overlaps(t2) && !(tailBox.w > 0 && tailBox.overlaps(t2));
      if (!clear) continue;
      b.box = cand;
      b.tailBox = tailBox;
      break;
    }
    b.inner = {b.box.x + px, b.box.y + py, b.box.w - 2 * px, b.box.h - 2 * py};
    int ly = b.inner.y;
    for (const auto& l : t.lines) {
      const int lw = static_cast<int>(std::ceil(l.width));
      // Captions read from the left; balloon text is centred, as lettering in balloons is.
      const int lx = line.kind == Kind::Caption ? b.inner.x : b.inner.x + (b.inner.w - lw) / 2;
      b.lines.push_back({l.text, {lx, ly, lw, lineHeight(b.size)}});
      ly += lineHeight(b.size);
    }
    if (line.kind != Kind::Caption) {
      b.tail = true;
      if (speaker) {
        b.tailX = speaker->cx;
      } else {
        b.tailX = b.box.x + b.box.w / 2 < inner.x + inner.w / 2 ? pl.box.x : pl.box.right();
        b.tailY = b.box.bottom() + 4;
      }
    }
    taken.push_back(b.box);
    if (b.tailBox.w > 0) taken.push_back(b.tailBox);
    textBottom = std::max(textBottom, std::max(b.box.bottom(), b.tailBox.bottom()) + kGap);
    pl.balloons.push_back(std::move(b));
    prev = &pl.balloons.back();
  }

  // A panel of words alone (a voice in the dark) needs less height than one with someone in it; a splash
  // stands twice as tall as a usual panel, a wide shot shows more of its place.
  int minHeight = pl.actors.empty() && p.props.empty() ? 84 : narrow ? 150 : 132;
  if (p.shape == Shape::Splash) minHeight = 300;
  else if (p.shot == Shot::Wide) minHeight = std::max(minHeight, 160);
  const int height = std::max(minHeight, textBottom - pl.box.y + castHeight + kPad);
  const int ground = pl.box.y + height - kPad - 4;
  pl.ground = ground;
  for (PlacedActor& a : pl.actors)
    a.footY = p.shot == Shot::Close && !a.actor->crowd ? pl.box.y + height + closeCrop(a.scale) : ground - lift(*a.actor, a.scale);
  for (Balloon& b : pl.balloons)
    if (b.tail && b.tailY == 0) {
      for (const PlacedActor& a : pl.actors)
        if (a.cx == b.tailX) b.tailY = std::max(a.headY() - 4, b.box.bottom() + 6);
    }

  // Props where the table puts them: held by someone, on the ground, in the sky band above the heads, or in
  // the foreground.
  for (std::size_t k = 0; k < p.props.size(); ++k) {
    const PropUse& u = p.props[k];
    const Sized& z = sized[k];
    PlacedProp pp;
    pp.use = &u;
    pp.scale = z.scale;
    const PlacedActor* holder = nullptr;
    for (const PlacedActor& a : pl.actors)
      if (a.actor->key == u.where) holder = &a;
    int cx = inner.x + inner.w / 2, bottom = ground + 2;
    if (holder) {
      const int side = holder->cx > inner.x + inner.w * 2 / 3 ? -1 : 1;
      cx = holder->cx + side * (10 * holder->scale + z.w / 3);
      bottom = std::min(holder->footY - 8 * holder->scale + z.h / 2, pl.box.y + height - kPad);
      pp.front = true;
    } else if (u.where == "left" || u.where == "skyleft") {
      cx = inner.x + inner.w / 5;
    } else if (u.where == "right" || u.where == "skyright") {
      cx = inner.right() - inner.w / 5;
    }
    if (u.where.rfind("sky", 0) == 0) bottom = ground - (castHeight - skyBand) - 2;
    if (u.where == "front") {
      bottom = pl.box.y + height - kPad + z.h / 5;
      pp.front = true;
    }
    pp.box = {std::clamp(cx - z.w / 2, inner.x - z.w / 3, inner.right() - z.w * 2 / 3), bottom - z.h, z.w, z.h};
    pl.props.push_back(pp);
  }

  // Aboard the star ship: a voice with no one to point at points at the ship below its balloon.
  for (const PlacedProp& pp : pl.props) {
    if (pp.use->what != "starship") continue;
    const int shipX = pp.box.x + pp.box.w / 2, shipY = pp.box.y + pp.box.h / 3;
    for (Balloon& b : pl.balloons) {
      const bool offPanel = b.tail && (b.tailX == pl.box.x || b.tailX == pl.box.right()) && b.tailY == b.box.bottom() + 4;
      if (!offPanel || shipY < b.box.bottom() + kTailDrop) continue;
      const int baseX = std::clamp(shipX, b.box.x + 14, b.box.right() - 14);
      const int lean = std::clamp((shipX - baseX) / 2, -14, 14);
      const Box room{std::min(baseX, baseX + lean) - 7, b.box.bottom() - 2, std::abs(lean) + 14, kTailDrop + 2};
      const bool clear = std::none_of(pl.balloons.begin(), pl.balloons.end(), [&](const Balloon& o) { return &o != &b && o.box.overlaps(room); });
      if (!clear) continue;
      b.tailX = shipX;
      b.tailY = shipY;
      b.tailBox = room;
      taken.push_back(room);
    }
  }

  // Sound effects sit over the scene where they cover the least of the actors and props, clear of the balloons.
  std::vector<Box> bodies;
  for (const PlacedActor& a : pl.actors)
    bodies.push_back({a.cx - 13 * a.scale, a.headY(), 26 * a.scale, a.footY - a.headY()});
  for (const PlacedProp& pp : pl.props) bodies.push_back(pp.box);
  for (const Line& line : p.lines) {
    if (line.kind != Kind::Sfx) continue;
    PlacedSfx s;
    s.line = &line;
    s.size = fontSize(Kind::Sfx);
    float w = 0;
    for (char32_t c : gacha::text::decodeUtf8(line.text)) w += m.advance(c, s.size);
    const Box inside{pl.box.x + kPad, pl.box.y + kPad, pl.box.w - 2 * kPad, height - 2 * kPad};
    // Room for the heavier lettering face, its outline and its slant.
    const int sw = std::min(static_cast<int>(w * 1.1f) + 16, inside.w), sh = s.size + 16;
    const PlacedActor* source = nullptr;
    for (const PlacedActor& a : pl.actors)
      if (!line.who.empty() && a.actor->key == line.who) source = &a;
    long best = -1;
    s.box = {inside.x, inside.y, sw, sh};
    for (int y = inside.y; y + sh <= inside.bottom(); y += 4)
      for (int x = inside.right() - sw; x >= inside.x; x -= 6) {
        const Box cand{x, y, sw, sh};
        long cost = 0;
        for (const Box& t2 : taken)
          if (cand.overlaps(t2)) cost += 1000000;
        for (const Box& body : bodies)
          if (cand.overlaps(body)) {
            const int ox = std::min(cand.right(), body.right()) - std::max(cand.x, body.x);
            const int oy = std::min(cand.bottom(), body.bottom()) - std::max(cand.y, body.y);
            cost += static_cast<long>(ox) * oy;
          }
        // Beside the one who makes the sound; else near the ground of the scene rather than up in the sky,
        // and rightwards a little.
        if (source) {
          const int sx = source->cx + (source->cx < inside.x + inside.w / 2 ? 14 * source->scale + sw / 2 : -14 * source->scale - sw / 2);
          cost += 6L * (std::abs(cand.x + sw / 2 - sx) + std::abs(cand.y + sh / 2 - (source->headY() + 6 * source->scale)));
        } else {
          cost += std::abs(cand.bottom() - (ground - castHeight / 2)) / 2 + (inside.right() - cand.right()) / 8;
        }
        if (best < 0 || cost < best) {
          best = cost;
          s.box = cand;
        }
      }
    s.turn = (s.box.x + sw / 2 > pl.box.x + pl.box.w / 2) ? -0.12f : 0.1f;
    taken.push_back(s.box);
    pl.sfx.push_back(s);
  }
  return height;
}

// Lays the panel out at its natural height, then stretched to `h` if that is taller: what stands on the
// ground moves down with it, so actors beside each other stand on one ground.
void layoutAt(PanelLayout& pl, const Panel& p, Box box, int h, const Measure& m) {
  pl = PanelLayout{};
  pl.panel = &p;
  pl.box = {box.x, box.y, box.w, 0};
  const int natural = layoutPanel(pl, m);
  pl.box.h = std::max(natural, h);
  const int extra = pl.box.h - natural;
  if (extra == 0) return;
  pl.ground += extra;
  for (PlacedActor& act : pl.actors) act.footY += extra;
  for (PlacedProp& pp : pl.props) pp.box.y += extra;
  for (Balloon& bl : pl.balloons)
    if (bl.tail && bl.tailY > bl.box.bottom() + 6) bl.tailY += extra;
  for (PlacedSfx& s : pl.sfx) s.box.y += extra;
}

}  // namespace

PageLayout layoutPage(const Page& page, const Measure& m) {
  PageLayout out;
  out.page = &page;
  int y = kMargin;
  const int fullW = kPageWidth - 2 * kMargin;
  if (!page.chapterTitle.empty()) {
    out.title = {kMargin, y, fullW, kTitleHeight};
    y += kTitleHeight + kGutter / 2;
  }
  if (!page.recap.empty()) {
    // One line in a caption strip: a reader who last saw the comic days ago learns where the story stands.
    const int size = fontSize(Kind::Caption) - 1;
    const Measured t = measureText(page.recap, size, 1 << 20, m);
    out.recap = {kMargin, y, fullW, kRecapHeight};
    const int w = t.w;
    if (w > fullW - 16) throw ScriptError("page " + std::to_string(page.no) + ": the chapter's reminder is longer than one line: " + page.recap);
    out.recapLine = {page.recap, {kMargin + 8, y + (kRecapHeight - lineHeight(size)) / 2, w, lineHeight(size)}};
    y += kRecapHeight + kGutter;
  }
  for (std::size_t i = 0; i < page.panels.size(); ++i) {
    const Panel& p = page.panels[i];
    if (p.half() && i + 1 < page.panels.size()) {
      const int w = (fullW - kGutter) / 2;
      PanelLayout a, b;
      const Box ba{kMargin, y, w, 0}, bb{kMargin + w + kGutter, y, fullW - w - kGutter, 0};
      layoutAt(a, p, ba, 0, m);
      layoutAt(b, page.panels[i + 1], bb, 0, m);
      // The shorter one is laid out again at the shared height, so its actors stand on the same ground.
      const int h = std::max(a.box.h, b.box.h);
      if (a.box.h < h) layoutAt(a, p, ba, h, m);
      if (b.box.h < h) layoutAt(b, page.panels[i + 1], bb, h, m);
      out.panels.push_back(std::move(a));
      out.panels.push_back(std::move(b));
      ++i;
      y += h + kGutter;
      continue;
    }
    if (p.shape == Shape::Tall) {
      // A tall panel on the left beside the next two, stacked on the right.
      const int w = (fullW - kGutter) * 9 / 20;
      const Box bt{kMargin, y, w, 0};
      const int rx = kMargin + w + kGutter, rw = fullW - w - kGutter;
      PanelLayout t, r1, r2;
      layoutAt(r1, page.panels[i + 1], {rx, y, rw, 0}, 0, m);
      layoutAt(r2, page.panels[i + 2], {rx, y + r1.box.h + kGutter, rw, 0}, 0, m);
      layoutAt(t, p, bt, r1.box.h + kGutter + r2.box.h, m);
      const int h = t.box.h;
      if (r2.box.bottom() < y + h) layoutAt(r2, page.panels[i + 2], {rx, y + r1.box.h + kGutter, rw, 0}, y + h - r2.box.y, m);
      out.panels.push_back(std::move(t));
      out.panels.push_back(std::move(r1));
      out.panels.push_back(std::move(r2));
      i += 2;
      y += h + kGutter;
      continue;
    }
    PanelLayout pl;
    layoutAt(pl, p, {kMargin, y, fullW, 0}, 0, m);
    out.panels.push_back(std::move(pl));
    y += out.panels.back().box.h + kGutter;
  }
  out.number = {0, y - kGutter + 4, kPageWidth, kNumberHeight - 4};
  out.height = y - kGutter + kNumberHeight;
  return out;
}

bool forbiddenLineStart(char32_t c) {
  static const std::u32string no = U"。、，．」』）］｝〉》】ー～・！？!?,.)ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥";
  return no.find(c) != std::u32string::npos;
}

namespace {

bool wholeNames(const Balloon& b) {
  std::vector<gacha::text::BrokenLine> lines;
  for (const TextLine& l : b.lines) lines.push_back({l.text, 0});
  return gluedWhole(lines);
}

}  // namespace

std::vector<std::string> checkLayout(const PageLayout& page) {
  std::vector<std::string> faults;
  const std::string where = "page " + std::to_string(page.page->no);
  const Box paper{0, 0, page.width, page.height};
  if (page.recap.h > 0 && !page.recap.contains(page.recapLine.box)) faults.push_back(where + ": the reminder runs outside its strip");
  for (std::size_t i = 0; i < page.panels.size(); ++i) {
    const PanelLayout& pl = page.panels[i];
    const std::string at = where + " panel " + std::to_string(i + 1);
    if (!paper.contains(pl.box)) faults.push_back(at + ": outside the page");
    for (std::size_t j = 0; j < i; ++j)
      if (pl.box.overlaps(page.panels[j].box)) faults.push_back(at + ": over panel " + std::to_string(j + 1));
    for (const PlacedSfx& s : pl.sfx)
      if (!pl.box.contains(s.box)) faults.push_back(at + ": a sound effect outside the panel: " + s.line->text);
    for (std::size_t b = 0; b < pl.balloons.size(); ++b) {
      const Balloon& bl = pl.balloons[b];
      const std::string text = bl.lines.empty() ? std::string() : bl.lines.front().text;
      if (!pl.box.contains(bl.box)) faults.push_back(at + ": balloon outside the panel: " + text);
      if (!bl.box.contains(bl.inner)) faults.push_back(at + ": text area outside its balloon: " + text);
      for (std::size_t o = 0; o < b; ++o)
        if (bl.box.overlaps(pl.balloons[o].box)) faults.push_back(at + ": balloon over another: " + text);
      for (std::size_t o = 0; o < pl.balloons.size(); ++o)
        if (o != b && pl.balloons[o].tail && pl.balloons[o].tailBox.overlaps(bl.box))
          faults.push_back(at + ": balloon over the tail of another: " + text);
      if (!wholeNames(bl))
        faults.push_back(at + ": a line breaks inside a name or between の and its noun: " + text);
      for (const PlacedSfx& s : pl.sfx)
        if (s.box.overlaps(bl.box)) faults.push_back(at + ": a sound effect over the balloon: " + text);
      for (const TextLine& l : bl.lines) {
        if (!bl.inner.contains(l.box)) faults.push_back(at + ": text runs outside its balloon: " + l.text);
        const std::u32string cps = gacha::text::decodeUtf8(l.text);
        if (!cps.empty() && forbiddenLineStart(cps.front()) && &l != &bl.lines.front())
          faults.push_back(at + ": a line begins with a character no line may begin with: " + l.text);
      }
    }
  }
  return faults;
}

}  // namespace comic
