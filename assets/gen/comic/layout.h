#pragma once
// Where everything of a comic page goes, in page pixels (the page is drawn at half its saved size, so one
// page pixel is two virtual pixels): the panels, each actor's place and size, every balloon with its text
// broken into lines, the sound effects. Drawing follows the layout exactly, so checking the layout checks
// the page: text inside its balloon, balloons inside their panel and clear of each other.

#include <string>
#include <vector>

#include "script.h"

namespace comic {

/// Page pixels per virtual pixel: pages are drawn at 320 pixels and saved twice as large, 640 wide.
inline constexpr int kSaveFactor = 2;
inline constexpr int kPageWidth = 320;

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool contains(const Box& o) const { return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom(); }
  bool overlaps(const Box& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
};

/// How wide the text's characters are: the fonts in the generator, a stand-in in tests.
class Measure {
 public:
  virtual ~Measure() = default;
  virtual float advance(char32_t c, int size) const = 0;
};

struct TextLine {
  std::string text;
  Box box;  // the line's own width and the line height
};

struct Balloon {
  Kind kind = Kind::Say;
  Box box;    // the balloon's outline
  Box inner;  // where its text may go
  int size = 0;  // font size of its text, in page pixels
  std::vector<TextLine> lines;
  bool tail = false;
  int tailX = 0, tailY = 0;  // where the tail points (the speaker's head, or off the panel's edge)
  Box tailBox;               // the room the tail takes below (or beside) the balloon, kept clear of the others
};

struct PlacedActor {
  const Actor* actor = nullptr;
  int cx = 0, footY = 0;  // centre of the feet, in page pixels
  int scale = 2;          // page pixels per character art pixel
  int headY() const { return footY - (actor && actor->crowd ? 56 : 27) * scale; }
};

struct PlacedProp {
  const PropUse* use = nullptr;
  Box box;             // the picture enlarged, in page pixels
  int scale = 2;       // page pixels per art pixel
  bool front = false;  // held or in the foreground: drawn over the actors
};

struct PlacedSfx {
  const Line* line = nullptr;
  Box box;  // the room the slanted lettering takes
  int size = 0;
  float turn = 0;    // radians
};

struct PanelLayout {
  const Panel* panel = nullptr;
  Box box;
  int ground = 0;  // the row the actors stand on, in page pixels
  std::vector<PlacedActor> actors;
  std::vector<PlacedProp> props;
  std::vector<Balloon> balloons;
  std::vector<PlacedSfx> sfx;
};

struct PageLayout {
  const Page* page = nullptr;
  int width = kPageWidth, height = 0;
  Box title;   // the chapter's title band (zero height when the page opens no chapter)
  Box recap;   // the chapter's one-line reminder below it
  TextLine recapLine;
  Box number;  // the page number below the panels
  std::vector<PanelLayout> panels;
};

/// Lays out one page. Throws ScriptError when a text cannot be set (a balloon wider than its panel).
PageLayout layoutPage(const Page& page, const Measure& measure);

/// What is wrong with a laid-out page: text outside its balloon, a balloon outside its panel or over another or
/// over another's tail, a panel outside the page, a line that begins with a character no line may begin with,
/// a line broken inside a name or after の. Empty when sound.
std::vector<std::string> checkLayout(const PageLayout& page);

/// Whether a line may not begin with this character: closing brackets and punctuation, small kana, the
/// long vowel mark.
bool forbiddenLineStart(char32_t c);

/// Font sizes of the text kinds, in page pixels.
int fontSize(Kind kind);
/// The height of one line of text of that size.
int lineHeight(int size);

}  // namespace comic
