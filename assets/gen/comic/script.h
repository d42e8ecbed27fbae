#pragma once
// The comic's words and directions, read from the story table: one row per page, panel, who and what.
// No drawing here, so the table can be checked (by the generator and the tests) before anything is drawn.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace comic {

inline constexpr int kPages = 110;
inline constexpr int kMinPanels = 3, kMaxPanels = 5;

/// A fault in the story table, with its file and row.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Someone or something in a panel: a cast key with its face, pose, marks and things worn ("dog:happy:jump").
struct Actor {
  std::string key;
  std::vector<std::string> mods;
  std::string figure;  // what the cast row names: a character number, "mil", "stone" ...
  bool crowd = false;  // the whole town at once: many small characters in rows
  bool prop = false;   // a thing (the UFO, the machine, a capsule, a letter, the star stone), not a character
  bool has(const std::string& mod) const;
};

enum class Kind { Caption, Say, Think, Shout, Sfx };

/// The light a panel is drawn in. It carries over from panel to panel until a scene names another, so a
/// night stays night until the table says morning.
enum class TimeOfDay { Morning, Day, Evening, Night };
/// The moon in a night sky; it carries over like the time of day.
enum class MoonPhase { Crescent, Half, Full, None };
/// How near the camera stands: the usual knee-to-head view, far back with the place around, a face filling
/// the panel, or a prop alone.
enum class Shot { Medium, Wide, Close, Insert };
/// How a panel sits on the page: the whole width, half of a side-by-side pair, a tall panel beside a stack
/// of the next two, or a splash twice the usual height for a climax.
enum class Shape { Full, Half, Tall, Splash };

/// A thing of the props vocabulary drawn in a panel: what it is, where it goes (left, centre, right, sky,
/// skyleft, skyright, front, or a cast member who holds it or stands by it) and how big (small, big, huge;
/// fill spans the panel).
struct PropUse {
  std::string what;
  std::string where = "centre";
  std::string size;  // empty: the prop's own size
  int row = 0;
};

struct Line {
  Kind kind = Kind::Say;
  std::string who;   // the speaker's cast key (or who makes the sound); empty for captions
  std::string text;  // UTF-8
  int row = 0;       // row in the table, for messages
};

struct Panel {
  std::string background;          // one of the known scenes ("room", "town", "night", ...)
  std::vector<std::string> sceneMods;  // weather over the scene ("snowing", "blizzard")
  TimeOfDay time = TimeOfDay::Day;
  MoonPhase moon = MoonPhase::Crescent;
  Shot shot = Shot::Medium;
  Shape shape = Shape::Full;
  std::vector<Actor> cast;         // left to right
  std::vector<PropUse> props;      // drawn with the scene, in table order
  std::vector<Line> lines;         // in reading order
  int row = 0;                     // the scene row, for messages
  bool half() const { return shape == Shape::Half; }
  bool has(const std::string& prop) const;
};

struct Page {
  int no = 0;
  int chapter = 0;          // chapter number, counted from 1
  std::string chapterTitle; // set on the first page of a chapter only
  std::string recap;        // the chapter's first page: one line on where the story stands
  std::vector<Panel> panels;
};

struct Script {
  std::map<std::string, std::string> cast;  // key -> character number ("001"), or a story figure ("mil", "mama", "papa")
  std::vector<Page> pages;                  // page n at index n - 1
};

/// Reads and checks the table: pages 1 to 110 in order, 3 to 5 panels each, every panel opened by its scene
/// row, every speaker and actor a cast member, every chapter opened with its reminder. Throws ScriptError
/// naming the row.
Script readScript(const std::string& file);
/// The same from text already in memory (`name` is used in messages).
Script parseScript(const std::string& text, const std::string& name);

}  // namespace comic
