#pragma once
// The UI widget model: labels, pictures, buttons, clipped scroll panels and group alpha, with the input
// system that turns pointer presses into button clicks. Nothing here draws; the renderer reads the widgets.
//
// Widgets live on objects of layer kLayerUi and are seen by the UI cameras (enabled cameras whose
// `cullingMask` has that layer). Widget sizes and local positions are pixels of the design screen (640 x 1136):
// a widget's rectangle is laid out in its object's local space, so its world size is its pixel size times the
// transform's lossy scale. The UI root object carries scale 0.01, which makes 100 px one world unit, as sprites.
//
// Draw order within the UI follows `depth` (higher on top); a widget's `renderQueue` is kQueueUi + depth and
// the usual renderer order applies after that (sorting layer, order, nearer z, then scene order). Hit tests
// walk the very draw list the renderer draws, top-most first, so what is seen on top is what is hit.
//
// Hit testing: an object that carries a Button is hit through its widgets; any other widget is hit only when
// its `raycastTarget` is set (touch blockers, drag surfaces). A widget is hit when it is visible, its group
// alpha is above 0, the pointer lies inside its rectangle and inside the clip of every scroll panel above it,
// and no button on its own object is disabled (a disabled button lets touches through, as if it had no
// collider). The top-most such widget wins; the click goes to the first Button on it or its ancestors.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace gacha {

/// Multiplies `alpha` into every widget on its object and below it (a fading panel, a half-shown button).
/// A widget whose group alpha is 0 is not hit.
class GroupAlpha : public Component {
 public:
  float alpha = 1;
};

/// Multiplies `shade` into the colour, not the alpha, of every widget on its object and below it: a group
/// dimmed behind a presentation. A widget whose group is shaded (below 1) is out of play and not hit.
class GroupShade : public Component {
 public:
  float shade = 1;
};

/// A rectangle of the UI. The base class alone draws nothing: use it for touch blockers and hit areas.
class Widget : public Renderer {
 public:
  static constexpr Kind kKind = kWidgetKind;
  Widget();

  /// Size in design pixels.
  float width = 100;
  float height = 100;
  /// The point of the rectangle that sits at the object's position: (0, 0) lower-left, (0.5, 0.5) centre.
  Vec2 pivot{0.5f, 0.5f};
  /// The widget's own colour, set by the game.
  Color color = Color::white();
  /// The colour a Button fades onto this widget; multiplied into `color`. White when no button tints it.
  Color tint = Color::white();
  /// Catches touches even without a button on its object (see the top of this file).
  bool raycastTarget = false;

  int depth() const { return depth_; }
  /// Sets the depth and the render queue with it (kQueueUi + depth).
  void setDepth(int value);

  /// The rectangle in the object's local space, in pixels.
  Rect localRect() const;
  /// World corners: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec3, 4> worldCorners() const;
  /// Product of the GroupAlpha components on this object and its ancestors.
  float groupAlpha() const;
  /// The product of the `GroupShade`s on its object and above.
  float groupShade() const;
  /// What the renderer draws with: colour x tint, alpha times the group alpha.
  Color effectiveColor() const;
  /// The world rectangle the renderer clips this widget to (the intersection of the clips of the scroll
  /// panels on its object and above it); nothing when no panel clips it.
  std::optional<Rect> clipRect() const;
  /// True when a world point lies inside the widget's rectangle (ignoring clips).
  bool containsWorldPoint(Vec2 world) const;
  /// True when a world point lies inside the clip of every scroll panel that clips this widget.
  bool insideClip(Vec2 world) const;

 private:
  int depth_ = 0;
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };
/// What a text does that does not fit its rectangle.
enum class TextOverflow {
  ShrinkContent,  ///< the font shrinks until the text fits
  ClampContent,   ///< the text is cut at the rectangle
  ResizeHeight,   ///< the height grows to the text (the renderer writes it back into `height`)
};
enum class TextEffect { None, Shadow, Outline };

/// A text in UTF-8 (Japanese). Line breaks are "\n".
class Label : public Widget {
 public:
  std::string text;
  /// Font size in design pixels.
  int fontSize = 24;
  bool bold = false;
  /// A vertical gradient from `gradientTop` to `gradientBottom`, each multiplied with the colour.
  bool gradient = false;
  Color gradientTop = Color::white();
  Color gradientBottom = Color{0.7f, 0.7f, 0.7f, 1};
  TextAlign alignment = TextAlign::Center;
  TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
  TextOverflow overflow = TextOverflow::ShrinkContent;
  /// Extra pixels between lines.
  float lineSpacing = 0;
  /// 0: no limit.
  int maxLines = 0;
  TextEffect effect = TextEffect::None;
  Color effectColor = Color::black();
  /// Offset of the shadow or thickness of the outline, in pixels.
  Vec2 effectDistance{1, 1};

  /// Colour of the top and bottom of the text as drawn (effective colour, gradient applied when on).
  Color topColor() const;
  Color bottomColor() const;
};

/// A packaged picture stretched over the widget's rectangle. An empty path draws nothing.
class Picture : public Widget {
 public:
  /// Resource path ("Comic/comic001", "UI/btn_g").
  std::string sprite;
  bool flipX = false;
  bool flipY = false;

  /// Sets width and height to the picture's own size in pixels; false when the picture is unknown.
  bool makePixelPerfect();
};

enum class ButtonState { Normal, Hover, Pressed, Disabled };

/// An operation bound to a button: `target->call(operation)` on a click.
struct ButtonBinding {
  Ref<Behaviour> target;
  std::string operation;
};

/// A pressable button. A click happens when the pointer went down and came up on the same enabled button.
/// Its state tints a target widget with a short colour fade.
class Button : public Behaviour {
 public:
  /// False: not pressable, drawn with the disabled tint, and its own widgets let touches through.
  bool isEnabled = true;
  /// The widget tinted by the state; empty: the first widget on this object.
  Ref<Widget> target;
  Color normalColor = Color::white();
  Color hoverColor = Color{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};
  /// Seconds of real time for the tint to reach a new state's colour.
  float fadeDuration = 0.1f;
  /// Called in order on a click; a binding whose target is gone is skipped.
  std::vector<ButtonBinding> onClick;
  /// Called after the bindings, for buttons wired in code.
  std::function<void()> onClickHandler;

  ButtonState state() const;
  /// Runs the bindings and the handler now, whatever the state (automation and tests).
  void click();
  /// Jumps the tint to the current state's colour, without a fade.
  void applyTintNow();
  /// The widget the tint goes to, or null.
  Widget* tintTarget() const;

  void awake() override;
  void onEnable() override;

 private:
  friend class UiInput;
  Color stateColor() const;
  void updateTint(float realDelta);
  bool hovered_ = false;
  bool pressed_ = false;
  bool snapTint_ = true;
  // The first widget on this object, found again only after components came or went in the scene.
  mutable Ref<Widget> ownWidget_;
  mutable std::uint64_t ownWidgetAt_ = ~std::uint64_t{0};
  Color fadeFrom_ = Color::white();
  Color fadeTo_ = Color::white();
  float fadeElapsed_ = 0;
};

/// A clipped, scrollable panel. Its children are the content; the widgets below it are drawn and hit only
/// inside the clip. Scrolling moves the panel object (and so the content) and shifts `clipOffset` the other
/// way, so the clip stays where it is on screen: local position + clipOffset x scale stays constant.
/// Dragging a widget inside it (or a ScrollDrag surface) scrolls it, with momentum, and springs the content
/// back within the clip after the drag.
class ScrollPanel : public Behaviour {
 public:
  /// The clip rectangle in the panel's local pixels: centre and size, shifted by `clipOffset`.
  Vec2 clipCenter{0, 0};
  Vec2 clipSize{640, 1136};
  Vec2 clipOffset{0, 0};
  /// False: no clipping (the panel still scrolls).
  bool clipping = true;
  bool horizontal = false;
  bool vertical = true;
  /// False: drags do not scroll it.
  bool dragEnabled = true;
  /// How fast the momentum of a released drag dies out (per second).
  float momentumDamping = 9;
  /// How fast the content springs back within the clip (per second).
  float springStrength = 13;
  /// After a drag, keep the content within the clip (content smaller than the clip aligns to its top/left).
  bool restrictWithinBounds = true;

  /// The clip rectangle in the panel's local pixels.
  Rect localClipRect() const;
  /// The clip rectangle in world units (axis-aligned bounds of its corners).
  Rect worldClipRect() const;
  /// Bounds of the visible widgets below this object, in the panel's local pixels; nothing when none.
  std::optional<Rect> contentBounds() const;
  /// Scrolls by a delta in the panel's local pixels: the content moves by it relative to the clip.
  void scrollBy(Vec2 delta);
  /// How far the content must move (local pixels) to sit within the clip; zero when it does.
  Vec2 overshoot() const;
  bool isDragging() const { return dragging_; }
  /// Momentum of the content, local pixels per second.
  Vec2 velocity() const { return velocity_; }
  /// Stops momentum and spring-back (after the game places the content itself).
  void stopMotion();
  /// Scrolls by a delta as `scrollBy` does, but never past the content's ends (the wheel, the keys).
  void nudge(Vec2 delta);

  void awake() override;

 private:
  friend class UiInput;
  void beginDrag();
  void drag(Vec2 localDelta, float realDelta);
  void endDrag();
  void step(float realDelta);
  Vec2 axisMask(Vec2 v) const;
  bool dragging_ = false;
  bool settling_ = false;
  Vec2 velocity_;
};

/// Lets a widget that is not below a scroll panel drag one.
class ScrollDrag : public Component {
 public:
  Ref<ScrollPanel> panel;
};

/// Turns the sampled pointer into hover, press and click on the UI (the `beforeUpdate` phase), and fades button
/// tints and moves scroll panels (the `advance` phase, real time). It never blocks the stage's own touch
/// handling: the game asks `pressedOnUi()` where it must tell the two apart.
class UiInput : public FrameSystem {
 public:
  explicit UiInput(Scene& scene);

  void beforeUpdate() override;
  void advance() override;

  /// The object under the pointer: the button's object when a button is there, else the hit widget's.
  GameObject* hoveredObject() const { return hovered_.get(); }
  /// The object the held pointer went down on (same rule), or null.
  GameObject* pressedObject() const { return pressedObject_.get(); }
  Button* pressedButton() const { return pressedButton_.get(); }
  /// This frame's press landed on a UI widget.
  bool pressedOnUi() const { return pressedOnUi_; }
  /// The top-most hit widget under a screen point (pixels, lower-left origin), through the UI cameras.
  Widget* hitTest(Vec2 screen) const;
  /// The button that a hit on `widget` goes to: the first Button on its object or its ancestors.
  static Button* buttonFor(const Widget* widget);
  /// Enabled, active cameras that see the UI layer, top-most (highest depth) first.
  std::vector<Camera*> uiCameras() const;
  /// Screen pixels the pointer must travel before a press becomes a scroll drag.
  float dragThreshold = 8;
  /// Screen pixels of the smallest touch area a button has, however small its picture (a fingertip on
  /// the narrowest phone); 0 keeps touch areas as drawn.
  float minTouchSize = 0;
  /// Screen pixels a wheel notch scrolls the panel under the pointer.
  float wheelStep = 90;
  /// The last press (held or just released) travelled far enough to scroll: it was a drag, not a tap.
  bool pressWasDrag() const { return dragging_ || lastPressDragged_; }

 private:
  friend class Button;
  friend class ScrollPanel;
  Widget* hitTest(Vec2 screen, Camera** camera) const;
  void wheelScroll(const PointerState& pointer, const Widget* hit, Camera* camera);
  /// How far a screen point lies outside `widget`'s picture when within its touch area; -1 when outside
  /// (or the widget is no clickable button's).
  float touchMiss(const Widget& widget, const Camera& camera, Vec2 screen) const;

  Scene& scene_;
  std::vector<Ref<Button>> buttons_;
  std::vector<Ref<ScrollPanel>> panels_;
  Ref<GameObject> hovered_;
  Ref<Button> hoveredButton_;
  Ref<GameObject> pressedObject_;
  Ref<Button> pressedButton_;
  Ref<ScrollPanel> dragPanel_;
  Ref<Camera> dragCamera_;
  Vec2 pressScreen_;
  Vec2 lastScreen_;
  // The last hit test: a still pointer that neither goes down nor comes up keeps it, so an idle frame
  // builds no draw list for it.
  Ref<Widget> hitWidget_;
  Ref<Camera> hitCamera_;
  Vec2 hitScreen_;
  // The button of the last hit widget, looked for again once objects or components changed in the scene.
  Ref<Button> hitButton_;
  std::uint64_t hitButtonHierarchy_ = 0, hitButtonComponents_ = 0;
  bool hitKnown_ = false;
  bool pressActive_ = false;
  bool dragging_ = false;
  bool lastPressDragged_ = false;
  bool pressedOnUi_ = false;
};

}  // namespace gacha
