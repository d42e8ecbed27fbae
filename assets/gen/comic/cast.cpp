/*
 * Turns the actors named in a comic script into posed pictures and draws the small signs around
 * them. The constructor loads the numbered characters and checks the script's words against the
 * tables at the top, so a bad name stops the run before drawing starts. For a picture, the actor's
 * key leads to a figure, a prop, a crowd or a numbered character; the face and accessories go on
 * first, and sitting, mirroring and turning come last. Shadows, motion lines and marks are drawn
 * separately, straight onto the panel, using the scale and position the layout chose.
 */
#include "cast.h"

#include <algorithm>

#include <cmath>
#include <set>

#include "backgrounds.h"
#include "drawing.h"
#include "kinds.h"

namespace comic {

namespace {

// An unset part leaves the character's own eyes or mouth alone, so "talk" changes the mouth and
// nothing else. The mark, when not null, has to be one of the words in markNames().
struct Face {
  std::optional<chars::Eyes> eyes;
  std::optional<chars::Mouth> mouth;
  const char* mark = nullptr;  // the mark the face brings along
};

using chars::Eyes;
using chars::Mouth;

// Built on the first call and kept for the whole run, which is why faceOf() can hand out pointers
// into it.
const std::map<std::string, Face>& faces() {
  static const std::map<std::string, Face> m = {
      {"happy", {Eyes::Happy, Mouth::Open, nullptr}},   {"smile", {std::nullopt, Mouth::Smile, nullptr}},
      {"laugh", {Eyes::Happy, Mouth::Wide, nullptr}},   {"surprise", {Eyes::Big, Mouth::O, "excl"}},
      {"sad", {Eyes::Sleepy, Mouth::Wavy, nullptr}},    {"cry", {Eyes::Content, Mouth::Wavy, "tears"}},
      {"angry", {Eyes::Line, Mouth::Flat, "anger"}},    {"sleep", {Eyes::Sleepy, Mouth::Small, "zzz"}},
      {"love", {Eyes::Heart, Mouth::Smile, "hearts"}},  {"wink", {Eyes::Wink, Mouth::Tongue, nullptr}},
      {"shy", {Eyes::Content, Mouth::Small, "blush"}},  {"scared", {Eyes::Cross, Mouth::Wavy, "sweat"}},
      {"proud", {Eyes::Content, Mouth::Wide, "sparkle"}}, {"worry", {Eyes::Dot, Mouth::Wavy, "sweat"}},
      {"star", {Eyes::Star, Mouth::Wide, "sparkle"}},   {"dizzy", {Eyes::Cross, Mouth::O, nullptr}},
      {"talk", {std::nullopt, Mouth::Open, nullptr}},   {"calm", {Eyes::Content, Mouth::Smile, nullptr}},
      {"think", {Eyes::Line, Mouth::Small, nullptr}},   {"eat", {Eyes::Happy, Mouth::Tongue, "notes"}},
  };
  return m;
}

// This list only makes the constructor accept a word. The effect lies elsewhere: "big" and "far"
// act in the layout, "tilt" and "sit" in posed(), "broken" and "beacon" in prop(). A word added
// here alone is accepted and changes nothing.
const std::set<std::string>& poses() {
  static const std::set<std::string> s = {"jump", "fly", "fall", "tilt", "tiltl", "peek", "big", "small",
                                          "far", "run", "flip", "page", "up", "broken", "empty", "beacon",
                                          "point", "hug", "sit", "full"};
  return s;
}

// Each word here has its own branch in Cast::marks(); a new one needs both, or it passes the check
// and draws nothing.
const std::set<std::string>& markNames() {
  static const std::set<std::string> s = {"sweat", "tears", "anger", "zzz", "hearts", "notes", "excl",
                                          "quest", "sparkle", "shock", "blush", "steam", "glow", "dig", "sob",
                                          "shake"};
  return s;
}


using Worn = std::vector<std::pair<std::string, std::optional<chars::Rgba>>>;

// Takes the name without its plus sign. A hat that is not listed is treated as ordinary wear and
// gets no extra room above the head.
bool isHat(const std::string& name) {
  static const std::set<std::string> hats = {"party", "beret", "straw", "witch", "beanie", "crown", "tiara", "halo",
                                             "santa", "cap", "tophat", "chef"};
  return hats.count(name) != 0;
}

// Rows added above a picture for its hat: a hat sits on the head at its own height instead of sliding down
// over the eyes to stay inside the character's square.
constexpr int kHatRoom = 10;

// The picture with the things the comic adds on top of the character's own look. Hats are drawn on a sprite
// of their own whose head sits kHatRoom rows lower and laid over a picture that much taller; what is worn at
// the neck sits `neckDrop` rows lower than the kind's anchor, clear of the mouth.
Canvas fitted(chars::Sprite s, const Worn& extra, float neckDrop) {
  // The accessories are split in two because hats need the taller canvas and the rest must be
  // drawn on the character's own sprite.
  chars::Look hats, rest;
  for (const auto& w : extra) (isHat(w.first) ? hats : rest).accessories.push_back(w);
  if (!rest.accessories.empty()) {
    // The lowered neck is for this one call. The anchor is put back because the hat sprite below
    // copies it and needs the true head position.
    const chars::Anchor keep = s.head;
    s.head.neck += neckDrop;
    s.accessories(rest);
    s.head = keep;
  }
  // Without a hat the picture keeps its size; with one, a 32-row character comes back 42 rows
  // high. The new rows are all at the top, so the feet stay on the bottom edge, where the layout
  // expects them.
  if (hats.accessories.empty()) return s.canvas;
  chars::Sprite h;
  h.head = s.head;
  // All three heights move by the same amount, so the hat lands on the head once the character is
  // drawn kHatRoom rows down in the taller canvas.
  h.head.top += kHatRoom;
  h.head.neck += kHatRoom;
  h.head.eyeY += kHatRoom;
  h.accessories(hats);
  Canvas out(s.canvas.width(), s.canvas.height() + kHatRoom);
  out.draw(s.canvas, 0, kHatRoom);
  out.draw(h.canvas, 0, 0);
  return out;
}

// The full moon of the fifteenth night: the round face of the moon, craters and all.
Canvas fullMoon(const std::optional<Eyes>& eyes, const std::optional<Mouth>& mouth) {
  // The picture starts from an empty sprite, not from the character's own drawing; only the eyes
  // and mouth are handed over, so a face modifier still shows on the full moon.
  chars::Sprite s;
  const chars::Rgba glow = chars::rgb("#ffe680");
  s.partInk(chars::circle(16.f, 16.f, 13.f), glow, chars::rgb("#c8901a"));
  s.patch(chars::circle(9.f, 20.f, 1.6f) | chars::circle(23.f, 9.f, 1.3f) | chars::circle(21.f, 24.f, 1.f),
          chars::mix(glow, chars::rgb("#e0a020"), 0.4f));
  s.head = chars::Anchor{16, 4.f, 10.f, 27.f, 13, 9};
  chars::Look face;
  face.eyes = eyes;
  face.mouth = mouth;
  s.face(face, Eyes::Content, Mouth::Small, true, 4);
  return s.canvas;
}

// Sitting: the legs tucked under, the body resting lower on a round cushion.
Canvas seated(const Canvas& in) {
  // The cushion goes down first so that the body covers its upper part.
  Canvas out(in.width(), in.height());
  art::fillShaded(out, art::ellipse(fl(in.width()) / 2, fl(in.height()) - 2.5f, 10, 2.5f), art::pal::rose, 1);
  // Five rows are cut from the foot and the rest is moved down three. A 32-row picture keeps its
  // top 27 rows and fills rows 3 to 29, leaving the last two rows to the cushion.
  Canvas body(in.width(), in.height() - 5);
  for (int y = 0; y < body.height(); ++y)
    for (int x = 0; x < in.width(); ++x) body.set(x, y, in.at(x, y));
  out.draw(body, 0, 3);
  art::outline(out, art::pal::ink);
  return out;
}

// The values point at the library's shared ramps, so nothing here owns or frees them.
const std::map<std::string, const art::Ramp*>& capsuleColours() {
  static const std::map<std::string, const art::Ramp*> m = {
      {"red", &pal::red},     {"yellow", &pal::yellow}, {"blue", &pal::blue},
      {"green", &pal::green}, {"purple", &pal::purple}, {"orange", &pal::orange}};
  return m;
}

// Besides a character's number, the script's cast may use the names in these two sets. The figures
// are the ones drawn by alienFigure(), which is also the only place that draws a pointing arm.
const std::set<std::string> kFigures = {"mil", "mama", "papa"};
// A prop added here needs its own branch in prop(), or "crowd"'s test in picture(); otherwise it
// comes out as the letter, which is drawn without a test of its own.
const std::set<std::string> kProps = {"ufo", "machine", "capsule", "letter", "stone", "antenna", "crowd"};


// The first modifier that names a face wins, so "happy" followed by "sad" is happy. Returns null
// when none does, and callers then keep the actor's usual face.
const Face* faceOf(const Actor& a) {
  for (const std::string& m : a.mods)
    if (auto it = faces().find(m); it != faces().end()) return &it->second;
  return nullptr;
}

// Accessories are written with a leading plus, as in "+scarf"; users of the name strip it with
// substr(1).
bool isAccessory(const std::string& mod) { return !mod.empty() && mod[0] == '+'; }

Canvas alienFigure(const std::string& who, const Actor& a) {
  chars::StoryAlien look;
  look.page = a.has("page");
  look.edge = false;
  const Face* f = faceOf(a);
  if (f) {
    // His own big dark eyes stay for the faces that keep the eyes open; the others draw theirs.
    if (f->eyes && *f->eyes != Eyes::Big && *f->eyes != Eyes::Dot) look.eyes = f->eyes;
    if (f->mouth) look.mouth = *f->mouth;
  }
  // Holding the page keeps the arms down, even with a cheerful face.
  look.armsUp = !look.page && (a.has("up") || a.has("happy") || a.has("laugh") || a.has("star"));
  look.antennaLit = a.has("surprise") || a.has("star") || a.has("glow") || a.has("excl");
  chars::Look extra;
  if (who == "mama") {
    look.skin = chars::rgb("#a6f0c4");
    look.suit = chars::rgb("#f28ab8");
    extra.accessories.emplace_back("ribbon", chars::rgb("#ffd84a"));
  } else if (who == "papa") {
    look.skin = chars::rgb("#78d6a0");
    look.suit = chars::rgb("#f2a64a");
    extra.accessories.emplace_back("bowtie", chars::rgb("#5a6ae0"));
  }
  for (const std::string& m : a.mods)
    if (isAccessory(m)) extra.accessories.emplace_back(m.substr(1), std::nullopt);
  chars::Sprite s;
  chars::drawStoryAlien(s, look);
  if (a.has("point")) {
    // One arm out towards what he points at (the picture is mirrored for the left).
    s.part(chars::stroke(21.f, 20.f, 28.5f, 15.5f, 2.2f), look.skin, false);
  }
  // His mouth sits low on the round face: a scarf or bow tie goes two rows under the kind's neck line.
  Canvas pic = fitted(s, extra.accessories, 2.f);
  // Only pixels of exactly this red change, so a scarf in another shade would get no stars. The
  // test picks every fifth pixel and shifts the pattern from row to row: columns 0, 5, 10 on row
  // 20, but 3, 8, 13 on row 21.
  if (who == "mil" && a.has("+scarf")) {
    // The scarf from his friends has little stars on it.
    const Rgba red = chars::rgb("#e8455a");
    for (int y = 0; y < pic.height(); ++y)
      for (int x = 0; x < pic.width(); ++x)
        if (pic.at(x, y) == red && (x + 2 * y) % 5 == 0) pic.set(x, y, chars::rgb("#ffe066"));
  }
  return pic;
}

// Each branch returns its own canvas size; the layout scales from there, with the foot of the
// canvas on the ground.
Canvas prop(const std::string& what, const Actor& a) {
  if (what == "ufo") {
    Canvas c(52, 32);
    art::ufoArt(c, 26, 20, 1.0f, !a.has("broken"), !a.has("empty"));
    if (a.has("broken")) {
      // Tipped over, lights out, two puffs of smoke.
      Canvas both = art::rotated(c, 0.3f);
      // The smoke is added after the turn, so the puffs stay upright above the tilted ship.
      both.draw(art::cloudArt(12, 7, 3, art::rgb(0xd8d4e0), art::rgb(0xb0aac0)), 30, 1);
      both.draw(art::cloudArt(9, 6, 4, art::rgb(0xd8d4e0), art::rgb(0xb0aac0)), 39, 0);
      return both;
    }
    return c;
  }
  if (what == "stone") {
    // The star stone from home, glowing softly.
    Canvas star(20, 20);
    art::fillShaded(star, art::star(10, 10.5f, 7, 3.2f, 5), art::pal::lemon, 1);
    art::outline(star, art::pal::ink);
    star.set(8, 8, art::pal::white);
    // Its soft light behind it, with no outline of its own.
    Canvas st(20, 20);
    art::fill(st, art::circle(10, 10, 9), art::rgb(0xfff3a0, 70));
    st.draw(star, 0, 0);
    return st;
  }
  if (what == "antenna") {
    // The beacon from the machine's top: a pole with a dish and a lamp.
    Canvas an(20, 28);
    art::fillShaded(an, art::roundRect(9, 10, 2.5f, 17, 1), art::pal::silver, 1);
    art::fillShaded(an, art::cut(art::ellipse(10, 12, 8, 5), art::ellipse(10, 9, 7, 4)), art::pal::silver, 1);
    art::fillShaded(an, art::circle(10, 5, 3.5f), art::pal::pink, 1);
    art::outline(an, art::pal::ink);
    an.set(9, 3, art::pal::white);
    return an;
  }
  if (what == "machine") {
    Canvas m = art::padded(art::iconArt(art::Icon::Machine, 30), 1);
    if (!a.has("beacon")) return m;
    // The beacon on the machine's top, lit for the ship that looks for it.
    Canvas tall(m.width(), m.height() + 10);
    tall.draw(m, 0, 10);
    art::fill(tall, art::circle(fl(m.width()) / 2, 4, 5), art::rgb(0xffb0d0, 90));
    art::fillShaded(tall, art::roundRect(fl(m.width()) / 2 - 1, 5, 2, 7, 0), art::pal::silver, 0);
    art::fillShaded(tall, art::circle(fl(m.width()) / 2, 4, 2.5f), art::pal::pink, 1);
    return tall;
  }
  if (what == "capsule") {
    // Red unless a colour is named; with several colours the last one wins, unlike faces, where
    // the first does.
    const art::Ramp* r = &pal::red;
    for (const std::string& m : a.mods)
      if (auto it = capsuleColours().find(m); it != capsuleColours().end()) r = it->second;
    return art::padded(art::capsuleArt(14, *r), 1);
  }
  // A letter in its envelope, with a heart seal.
  Canvas c(18, 14);
  art::fillShaded(c, art::roundRect(1, 2, 16, 11, 1), art::pal::creamR);
  art::fill(c, art::stroke(2, 3, 9, 8, 0.5f), pal::inkSoft);
  art::fill(c, art::stroke(16, 3, 9, 8, 0.5f), pal::inkSoft);
  art::fill(c, art::heart(9, 8.5f, 4), pal::pink.base);
  art::outline(c, pal::ink);
  return c;
}

// The same canvas with room below and on both sides, so turned pictures keep their corners.
Canvas posed(const Canvas& in, const Actor& a) {
  // The order matters: the cushion is added while the body is upright, so it turns along with it,
  // and mirroring comes before the turn, so "flip" does not reverse the direction of a tilt.
  Canvas c = a.has("sit") ? seated(in) : in;
  if (a.has("flip")) c = art::mirrored(c);
  // Angles are in radians, 0.25 being about 14 degrees and 1.5708 a quarter turn. Later tests
  // overwrite earlier ones, so "fall" beats "run", and "run" beats both tilts.
  float turn = 0;
  if (a.has("tilt")) turn = 0.25f;
  if (a.has("tiltl")) turn = -0.25f;
  if (a.has("run")) turn = 0.18f;
  if (a.has("fall")) turn = 1.5708f;
  if (turn != 0) c = art::rotated(c, turn);
  return c;
}

}  // namespace

// The script is kept by reference and read again for every picture, so it must outlive the Cast.
Cast::Cast(const std::string& charactersFile, const Script& script) : script_(script) {
  for (chars::Entry& e : chars::readCharacters(charactersFile)) {
    char no[16];
    // Character 7 is stored as "007", the form the script's cast must use. If two characters share
    // a number, emplace keeps the first.
    std::snprintf(no, sizeof no, "%03d", e.no);
    entries_.emplace(no, std::move(e));
  }
  for (const auto& [key, value] : script.cast)
    if (!entries_.count(value) && !kFigures.count(value) && !kProps.count(value))
      throw ScriptError("cast " + key + ": no character, figure or prop called " + value);
  for (const Page& p : script.pages)
    for (const Panel& pn : p.panels) {
      if (!knownBackground(pn.background))
        throw ScriptError("page " + std::to_string(p.no) + ": no place called " + pn.background);
      // "half" is about the panel's width and not the weather, so it is let through here.
      for (const std::string& m : pn.sceneMods)
        if (m != "half" && !knownWeather(m))
          throw ScriptError("page " + std::to_string(p.no) + ": a place cannot be '" + m + "'");
      for (const Actor& a : pn.cast)
        for (const std::string& m : a.mods) {
          const bool known = faces().count(m) || poses().count(m) || markNames().count(m) ||
                             capsuleColours().count(m) || isAccessory(m);
          if (!known)
            throw ScriptError("page " + std::to_string(p.no) + ": " + a.key + " has no way to be '" + m + "'");
          if (m == "point" && !kFigures.count(script.cast.at(a.key)))
            throw ScriptError("page " + std::to_string(p.no) + ": " + a.key + " has no arm to point with");
        }
    }
}

// Throws std::out_of_range for a key that the script's cast does not list.
std::string Cast::figureOf(const std::string& key) const { return script_.cast.at(key); }

bool Cast::moonInPanel(const Panel& p) const {
  return std::any_of(p.cast.begin(), p.cast.end(), [&](const Actor& a) {
    const std::string who = figureOf(a.key);
    // The count comes first because figures and props have no entry, and at() would throw for
    // them.
    return entries_.count(who) && entries_.at(who).kind == "moon";
  });
}

Canvas Cast::picture(const Actor& a, std::uint64_t seed) const {
  const std::string who = figureOf(a.key);
  if (kFigures.count(who)) return posed(alienFigure(who, a), a);
  // "crowd" is also in kProps, so it has to be caught before the next test, or prop() would draw
  // it as a letter. The modifiers of a crowd do not pose it.
  if (who == "crowd") return crowd(seed);
  if (kProps.count(who)) return posed(prop(who, a), a);
  // A copy, so that the face asked for in this panel does not stay with the character in later
  // ones.
  chars::Entry e = entries_.at(who);
  if (const Face* f = faceOf(a)) {
    if (f->eyes) e.look.eyes = f->eyes;
    if (f->mouth) e.look.mouth = f->mouth;
  }
  if (a.has("full")) {
    if (e.kind != "moon") throw ScriptError(a.key + ": only the moon can be full");
    return posed(fullMoon(e.look.eyes, e.look.mouth), a);
  }
  Worn extra;
  for (const std::string& m : a.mods)
    if (isAccessory(m)) extra.emplace_back(m.substr(1), std::nullopt);
  return posed(fitted(chars::drawEntry(e), extra, 0.f), a);
}

// Three rows of the collection, back to front, each character smiling in its own way; the choice walks
// through every number, so a crowd holds characters from all over the book.
Canvas Cast::crowd(std::uint64_t seed) const {
  constexpr int kW = 300, kRows = 3, kStep = 21;
  Canvas c(kW, 32 + 12 * (kRows - 1));
  // The counter runs on through all three rows, so neighbours and rows differ; another seed starts
  // the walk somewhere else.
  int k = static_cast<int>(seed % 97) * 7;
  for (int row = 0; row < kRows; ++row)
    for (int x = (row % 2) * 10 - 8; x < kW - 16; x += kStep, ++k) {
      char no[16];
      // Steps of 47 scatter the choice: with 100 characters and seed 0 the first row begins 001,
      // 048, 095, 042. The remainder plus one always lies between 1 and the number of entries, so
      // the characters must be numbered from 001 without gaps, and there must be at least one.
      std::snprintf(no, sizeof no, "%03d", (k * 47 + row * 11) % static_cast<int>(entries_.size()) + 1);
      chars::Entry e = entries_.at(no);
      // The two remainders give a pattern that repeats after six: both changes, neither, mouth,
      // eyes, mouth, neither.
      if (k % 3 == 0) e.look.eyes = Eyes::Happy;
      if (k % 2 == 0) e.look.mouth = Mouth::Wide;
      // Each row sits 12 pixels lower and covers the one behind, of which the top 12 rows stay in
      // view.
      c.draw(chars::drawEntry(e).canvas, x, row * 12);
    }
  return c;
}

void Cast::marks(Canvas& c, const PlacedActor& pa, int dx, int dy, art::Fonts& fonts, bool before) const {
  // The layout's positions are in page pixels; dx and dy move them onto the canvas being drawn.
  const Actor& a = *pa.actor;
  const auto s = static_cast<float>(pa.scale);
  const float cx = static_cast<float>(pa.cx + dx), head = static_cast<float>(pa.headY() + dy);
  const float foot = static_cast<float>(pa.footY + dy);
  const bool grounded = !a.has("fly") && !a.has("jump") && !a.has("far") && !a.has("peek");
  if (before) {
    // An unbroken UFO hovers, so it gets neither shadow nor motion lines; a broken one lies on the
    // ground and is treated like any other actor.
    if (figureOf(a.key) == "ufo" && !a.has("broken")) return;
    if (grounded || a.has("jump")) {
      // The layout lifts a jumper's feet by 14 pixels. Adding the same 14 puts the shadow back on
      // the ground, so the two numbers must change together.
      const float ground = a.has("jump") ? foot + 14 : foot;
      Canvas sh(c.width(), c.height());
      art::fill(sh, art::ellipse(cx, ground - 1, 11 * s, 2.2f * s), art::rgb(0x4a3656, 60));
      c.draw(sh, 0, 0);
    }
    if (a.has("jump"))
      for (int k = -1; k <= 1; ++k)
        art::fill(c, art::stroke(cx + static_cast<float>(k) * 5 * s, foot + 3, cx + static_cast<float>(k) * 6 * s, foot + 9, 0.8f), pal::inkSoft);
    if (a.has("fly") || a.has("run"))
      for (int k = 0; k < 3; ++k) {
        // Three lines at different heights beside the body. At scale 2 they lie 16, 30 and 44
        // pixels below the top of the head and run from 48 to 30 pixels left of the centre.
        const float y = head + (8 + static_cast<float>(k) * 7) * s;
        art::fill(c, art::stroke(cx - 24 * s, y, cx - 15 * s, y, 0.7f), art::rgb(0xffffff, 230));
      }
    return;
  }

  // A set, so a mark that the face brings and the script also names, such as "cry" with "tears",
  // is drawn once.
  std::set<std::string> want;
  if (const Face* f = faceOf(a); f && f->mark) want.insert(f->mark);
  for (const std::string& m : a.mods)
    if (markNames().count(m)) want.insert(m);
  // Centres the lettering on the given point.
  auto text = [&](const char* t, int size, float x, float y, Rgba colour) {
    const Canvas g = art::lettering(fonts, t, size, colour, colour, pal::ink, 1, art::Face::Black, false);
    c.draw(g, static_cast<int>(x) - g.width() / 2, static_cast<int>(y) - g.height() / 2);
  };
  const float side = cx + 12 * s;
  if (want.count("sweat")) {
    // Outlined marks are built on an empty canvas of the panel's size and then laid over it,
    // because an outline drawn on the panel itself would follow the scene as well as the mark.
    Canvas d(c.width(), c.height());
    // A round drop with a pointed top: at scale 2 the tip is 3 pixels below the top of the head,
    // the triangle's base 10 and the circle's centre 12.
    art::fillShaded(d, art::unite(art::circle(side, head + 6 * s, 2.2f * s / 2 + 1.5f),
                                  art::polygon({{side - 2.5f, head + 5 * s}, {side, head + 1.5f * s}, {side + 2.5f, head + 5 * s}})),
                    pal::sky, 1);
    art::outline(d, pal::ink);
    c.draw(d, 0, 0);
  }
  if (want.count("tears"))
    for (int k = -1; k <= 1; k += 2) {
      Canvas d(c.width(), c.height());
      const float x = cx + static_cast<float>(k) * 13 * s;
      art::fill(d, art::circle(x, head + 11 * s, 2.5f), pal::sky.base);
      art::fill(d, art::circle(x + static_cast<float>(k) * 3, head + 14 * s, 2.f), pal::sky.base);
      art::outline(d, pal::blue.lo);
      c.draw(d, 0, 0);
    }
  if (want.count("sob"))
    // Tears running down in two streams: crying his heart out, not a tear or two.
    for (int k = -1; k <= 1; k += 2) {
      Canvas d(c.width(), c.height());
      // Closer to the centre than the "tears" above, so the streams run down the face itself: at
      // scale 2 from 28 to 46 pixels below the top of the head, with a last drop at 48.
      const float x = cx + static_cast<float>(k) * 5 * s;
      art::fill(d, art::roundRect(x - 0.8f * s, head + 14 * s, 1.6f * s, 9 * s, 0.8f * s), art::rgb(0x9fd8ff, 220));
      art::fill(d, art::circle(x + static_cast<float>(k) * 2 * s, head + 24 * s, 1.2f * s), art::rgb(0x9fd8ff, 220));
      art::outline(d, pal::blue.lo);
      c.draw(d, 0, 0);
    }
  if (want.count("shake"))
    // Laughing so hard he shakes: short strokes either side of the head.
    for (int k = -1; k <= 1; k += 2)
      for (int j = 0; j < 3; ++j) {
        const float x = cx + static_cast<float>(k) * (15 + static_cast<float>(j)) * s, y = head + (4 + static_cast<float>(j) * 4) * s;
        art::fill(c, art::stroke(x, y, x + static_cast<float>(k) * 2 * s, y - 1.5f * s, 0.7f), pal::inkSoft);
      }
  if (want.count("anger")) {
    Canvas d(c.width(), c.height());
    const float x = side, y = head + 1;
    for (int q = 0; q < 4; ++q) {
      // The remainder picks left or right and the quotient upper or lower, giving the four
      // corners. Each stroke runs from 2.5 to 5.5 pixels out, which leaves the middle open.
      const float ox = q % 2 ? 2.5f : -2.5f, oy = q / 2 ? 2.5f : -2.5f;
      art::fill(d, art::stroke(x + ox, y + oy, x + ox * 2.2f, y + oy * 2.2f, 1.2f), pal::red.lo);
    }
    c.draw(d, 0, 0);
  }
  if (want.count("zzz")) {
    text("Z", 12, side + 2, head - 4, pal::lilac.base);
    text("z", 10, side + 10, head - 14, pal::lilac.base);
  }
  if (want.count("hearts"))
    for (int k = 0; k < 2; ++k) {
      Canvas d(c.width(), c.height());
      // The first heart is at the right of the head; the second is 13 art pixels further left,
      // almost over the centre, and 6 pixels higher.
      art::fillShaded(d, art::heart(side - static_cast<float>(k) * 26 * s / 2, head - 4 - static_cast<float>(k) * 6, 9), pal::pink, 1);
      art::outline(d, pal::ink);
      c.draw(d, 0, 0);
    }
  if (want.count("notes")) {
    text("♪", 13, side + 2, head - 2, pal::mint.lo);
    text("♪", 11, cx - 13 * s, head - 8, pal::orange.base);
  }
  if (want.count("excl")) text("！", 16, side + 4, head - 2, pal::lemon.base);
  if (want.count("quest")) text("？", 16, side + 4, head - 2, pal::sky.base);
  if (want.count("sparkle"))
    for (int k = 0; k < 3; ++k)
      c.draw(art::sparkleArt(k == 0 ? 9 : 6, art::rgb(0xfff3a0), pal::white),
             static_cast<int>(cx + (k == 1 ? -17.f : 14.f) * s) - 4, static_cast<int>(head + static_cast<float>(k) * 5 * s) - 6);
  if (want.count("shock"))
    for (int k = 0; k < 4; ++k) {
      // Four lines at -9, -3, 3 and 9 art pixels, even on both sides of the centre.
      const float x = cx - 9 * s + static_cast<float>(k) * 6 * s;
      art::fill(c, art::stroke(x, head + 2, x, head + 8 * s, 0.7f), art::rgb(0x5a4a9a, 200));
    }
  if (want.count("blush"))
    for (int k = 0; k < 3; ++k) {
      const float x = side - 2 + static_cast<float>(k) * 3;
      art::fill(c, art::stroke(x, head + 2, x - 2, head + 6, 0.6f), pal::rose.base);
    }
  if (want.count("steam"))
    for (int k = 0; k < 2; ++k) {
      // The position and k serve as the seed, so the two puffs get different seeds and a redrawn
      // panel gets the same ones.
      Canvas d = art::cloudArt(14, 8, static_cast<std::uint64_t>(pa.cx + k));
      c.draw(d, static_cast<int>(cx) - 7 + (k ? 14 : -14) * pa.scale / 2, static_cast<int>(head) - 10);
    }
  if (want.count("dig")) {
    // Clods of earth (or snow) flying up behind the digger.
    art::Rng rng(static_cast<std::uint64_t>(pa.cx * 31 + pa.footY));
    for (int k = 0; k < 9; ++k) {
      const float t = static_cast<float>(k) / 8.f;
      // The clods follow an arc: as t goes from 0 to 1 they move from 14 to 30 art pixels left of
      // the centre, rise to about 14 halfway and come down again near the ground.
      const float x = cx - 14 * s - t * 16 * s + rng.range(-3, 3), y = foot - 4 - std::sin(t * 3.f) * 14 * s + rng.range(-2, 2);
      Canvas d(c.width(), c.height());
      art::fill(d, art::circle(x, y, rng.range(1.5f, 2.8f)), k % 3 ? art::pal::wood.lo : art::pal::wood.base);
      art::outline(d, art::pal::ink);
      c.draw(d, 0, 0);
    }
  }
  if (want.count("glow"))
    for (int k = 0; k < 6; ++k) {
      // 1.047 radians is a sixth of a full turn, so the six rays are evenly spaced.
      const float ang = static_cast<float>(k) * 1.047f;
      // Props get a smaller ring, centred from the ground up, while characters get a wider one,
      // centred from the head down.
      const float r0 = (a.prop ? 11 : 18) * s, r1 = (a.prop ? 14 : 22) * s;
      const float my = a.prop ? foot - 9 * s : head + 14 * s;
      art::fill(c, art::stroke(cx + std::cos(ang) * r0, my + std::sin(ang) * r0, cx + std::cos(ang) * r1, my + std::sin(ang) * r1, 0.9f),
                art::rgb(0xfff3a0, 230));
    }
}

}  // namespace comic
