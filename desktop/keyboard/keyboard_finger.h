#pragma once
// The keyboard as a second finger. A key never reaches the game: it becomes the touch a player's finger
// would make on the screen as it stands (a tap on the coin slot, a hold on the lever, a slide over the
// coins, a drag on the comic page), aimed where the object is drawn and sent through the same input as
// the mouse. So the game logic knows no keyboard, and a recording writes keys as the touches they caused.
//
//   Space, Enter   the next natural step: two coins into the slot, the lever turned while held, the capsule
//                  at the outlet opened, the card closed or the duplicate passed; in the tray, held, a slide
//                  over every coin; during a story, the tap that skips
//   B              the book, open and closed; ← → its pages
//   C              the coin tray and back
//   ↑ ↓            in a comic, scroll the page (a finger's drag; the wheel scrolls it too); ← → its pages
//   Esc            closes what is open (an ad, a message, the menu, a comic, a panel, the card, the book, the
//                  tray); while a sequence runs with nothing to close (the opening, a play) it does nothing
// Keys that nothing takes are left to the driver: the arrows then tilt the phone and Esc, from the plain
// machine view only (`MainCameraScript::isPlainMachineView`), quits.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"

namespace gacha::desktop {

enum class Key { Space, Enter, B, C, Left, Right, Up, Down, Escape };

/// The key of a name as scripts write it ("space", "enter", "b", "c", "left", "right", "up", "down",
/// "escape"); nothing for another.
std::optional<Key> keyNamed(std::string_view name);
std::string_view keyName(Key key);
/// Every name `keyNamed` knows, for messages.
std::string keyNames();
/// The tilt an arrow gives a phone held upright when nothing else takes it, in g; nothing for other keys.
std::optional<Vec3> arrowTilt(Key key);

class KeyboardFinger {
 public:
  /// A key went down: starts the touch it stands for on `scene` as it is now. False when nothing takes it
  /// there. While a touch is under way, other keys are taken and do nothing.
  bool press(const Scene& scene, Key key);
  /// The key came up: a touch held by it lets go on the next frame.
  void release(Key key);
  /// The pointer of this frame while a key's touch is under way, aimed anew each frame (the target may
  /// move); nothing when the keys are idle. Call once per frame.
  std::optional<PointerState> frame(const Scene& scene);
  bool busy() const { return gesture_.has_value(); }

 private:
  enum class Kind { Tap, Hold, Sweep, Drag };
  struct Gesture {
    Kind kind = Kind::Tap;
    Key key = Key::Space;
    Ref<GameObject> target;
    Vec2 at;               // screen: where the pointer is
    Vec2 from, to;         // screen: a drag's ends
    int frames = 0;        // frames sent so far
    bool keyDown = true;
    std::vector<Ref<GameObject>> left;  // a sweep's objects not yet passed
    Ref<GameObject> next;               // ... and the one it heads for
    Vec2 legFrom;
    int legFrame = 0;
  };

  std::optional<Gesture> plan(const Scene& scene, Key key) const;
  std::optional<Gesture> next(const Scene& scene) const;
  std::optional<Gesture> escape(const Scene& scene) const;
  std::optional<Gesture> pages(const Scene& scene, Key key) const;
  std::optional<Gesture> scroll(const Scene& scene, Key key) const;
  std::optional<Gesture> sweep(const Scene& scene, Key key) const;
  void sweepStep(const Scene& scene, Gesture& g) const;

  std::optional<Gesture> gesture_;
};

}  // namespace gacha::desktop
