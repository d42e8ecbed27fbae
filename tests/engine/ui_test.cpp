// The UI widget model: clicks, hit order, clipping, group alpha and button tints.

#include <gtest/gtest.h>

#include <string>

#include "platform/render.h"
#include "platform/ui.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Counts calls of its operation "pushed".
class Receiver : public Behaviour {
 public:
  // The name given to op is the string that button bindings carry, so it must match the "pushed"
  // in button() and in the tests that bind by hand. A mismatch would leave pushes at 0.
  Receiver() { op("pushed", [this] { ++pushes; }); }
  int pushes = 0;
};

// A UI camera over a UI root of scale 0.01 at the world origin: screen pixel (320, 568) is the centre, and a
// design pixel under the root is a screen pixel (the test screen is the design screen).
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    auto& cameraObject = scene.create("UICamera");
    cameraObject.transform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.addComponent<Camera>();
    // The mask holds one layer, so the root and each object made by uiObject() set kLayerUi on
    // themselves.
    camera.cullingMask = 1u << kLayerUi;
    camera.depth = 1;
    root = &scene.create("UIRoot");
    root->layer = kLayerUi;
    // At 0.01, 100 design pixels are one world unit. Checks in world units follow from this: a 200
    // px clip is 2.0 wide.
    root->transform().localScale = {0.01f, 0.01f, 0.01f};
    receiver = &scene.create("receiver").addComponent<Receiver>();
  }

  // Screen pixel of a design pixel relative to the screen centre.
  static Vec2 screenAt(Vec2 px) { return {320 + px.x, 568 + px.y}; }

  // The offset is local to the parent, so under a nested parent it adds to the parent's own
  // offset. Without a parent the object hangs directly under the root.
  GameObject& uiObject(const std::string& name, Vec2 px, GameObject* parent = nullptr) {
    auto& o = scene.create(name, parent ? parent : root);
    o.layer = kLayerUi;
    o.transform().localPosition = {px.x, px.y, 0};
    return o;
  }

  // Buttons made here all report to the one shared receiver, so its count does not tell which was
  // clicked. Tests that must tell them apart set onClickHandler, or clear onClick first.
  Button& button(const std::string& name, Vec2 px, Vec2 size = {100, 100}, GameObject* parent = nullptr) {
    auto& o = uiObject(name, px, parent);
    auto& w = o.addComponent<Picture>();
    w.width = size.x;
    w.height = size.y;
    auto& b = o.addComponent<Button>();
    b.onClick.push_back({receiver, "pushed"});
    return b;
  }

  // Press and release each get a frame of their own, so the UI sees the button go down before it
  // sees it come up.
  void tap(Vec2 px) {
    driver.input.press(screenAt(px));
    driver.frames(1);
    driver.input.release();
    driver.frames(1);
  }

  UiInput& ui() { return scene.system<UiInput>(); }

  // The driver must stay declared before scene: members are initialised in declaration order, and
  // scene binds to the scene that the driver owns.
  test::TestDriver driver;
  Scene& scene = *driver.scene;
  GameObject* root = nullptr;
  Receiver* receiver = nullptr;
};

// A and B share one counter, so a case that expects 0 rules out a click on either button, not just
// on the one pressed.
TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameEnabledActiveButton) {
  struct Case {
    const char* name;
    Vec2 pressAt, releaseAt;
    bool enabled, active;
    int clicks;
  };
  const Case cases[] = {
      {"press and release on A", {0, 0}, {10, 10}, true, true, 1},
      {"press on A, release on B", {0, 0}, {200, 0}, true, true, 0},
      {"press on B, release on A", {200, 0}, {0, 0}, true, true, 0},
      {"press on A, slide off, release beside it", {0, 0}, {0, 300}, true, true, 0},
      {"A disabled", {0, 0}, {0, 0}, false, true, 0},
      {"A inactive", {0, 0}, {0, 0}, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh driver for each case starts the counter at 0 and keeps a press or a disabled button
    // from leaking into the next case. The fixture's own scene stays unused here.
    test::TestDriver d;
    Scene& s = *d.scene;
    auto& cam = s.create("cam").addComponent<Camera>();
    cam.cullingMask = 1u << kLayerUi;
    auto& uiRoot = s.create("root");
    uiRoot.layer = kLayerUi;
    uiRoot.transform().localScale = {0.01f, 0.01f, 0.01f};
    auto& counter = s.create("receiver").addComponent<Receiver>();
    auto make = [&](const char* name, float x) -> Button& {
      auto& o = s.create(name, &uiRoot);
      o.layer = kLayerUi;
      o.transform().localPosition = {x, 0, 0};
      // The widget keeps its default size. The cases rely on that size covering (10, 10) from the
      // centre but not reaching 300 px above it.
      o.addComponent<Widget>();
      auto& b = o.addComponent<Button>();
      b.onClick.push_back({&counter, "pushed"});
      return b;
    };
    Button& a = make("A", 0);
    make("B", 200);
    a.isEnabled = c.enabled;
    a.gameObject().setActive(c.active);

    d.input.press(screenAt(c.pressAt));
    d.frames(1);
    // The move gets its own frame between press and release, so the release is judged at the new
    // place while the press belongs to the old one.
    d.input.moveTo(screenAt(c.releaseAt));
    d.frames(1);
    d.input.release();
    d.frames(1);
    EXPECT_EQ(counter.pushes, c.clicks);
  }
}

TEST_F(UiTest, ClickCallsBindingsThenHandlerAndSkipsDestroyedTargets) {
  Button& b = button("bookButton", {0, 0});
  auto& doomed = scene.create("doomed").addComponent<Receiver>();
  b.onClick.push_back({&doomed, "pushed"});
  int handled = 0;
  b.onClickHandler = [&] { ++handled; };
  driver.frames(1);
  // The button still holds its binding to the destroyed receiver. The live receiver and the
  // handler must each count once all the same, so the dead binding may not cut the click short.
  scene.destroy(doomed.gameObject());
  tap({0, 0});
  EXPECT_EQ(receiver->pushes, 1);
  EXPECT_EQ(handled, 1);
}

TEST_F(UiTest, PressOnAWidgetIsReportedWithoutBlockingTheStage) {
  button("coinButton", {0, 0});
  driver.input.press(screenAt({0, 0}));
  driver.frames(1);
  EXPECT_TRUE(ui().pressedOnUi());
  ASSERT_NE(ui().pressedObject(), nullptr);
  EXPECT_EQ(ui().pressedObject()->name, "coinButton");
  // The pointer is still held in this second frame, so the flag marks the start of a press and not
  // its duration.
  driver.frames(1);
  EXPECT_FALSE(ui().pressedOnUi()) << "only the frame of the press";
  driver.input.release();
  // Release and new press fall into the same frame. The button reaches 50 px from the centre, so a
  // press at 250 px lands on nothing and the pressed object is null.
  driver.input.press(screenAt({250, 0}));
  driver.frames(1);
  EXPECT_FALSE(ui().pressedOnUi());
  EXPECT_EQ(ui().pressedObject(), nullptr);
}

TEST_F(UiTest, TopMostWidgetUnderThePointerTakesTheTouch) {
  struct Case {
    const char* name;
    int depthA, depthB;
    bool blockerOnTop;  // a full-screen touch blocker above both
    bool disableTop;
    const char* winner;  // nullptr: no click
  };
  const Case cases[] = {
      {"higher depth wins", 2, 1, false, false, "A"},
      {"higher depth wins, made first", 1, 2, false, false, "B"},
      {"equal depth: later in the scene draws on top", 0, 0, false, false, "B"},
      {"disabled top button lets the touch through", 1, 2, false, true, "A"},
      {"touch blocker catches it", 1, 2, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDriver d;
    Scene& s = *d.scene;
    auto& cam = s.create("cam").addComponent<Camera>();
    cam.cullingMask = 1u << kLayerUi;
    auto& uiRoot = s.create("root");
    uiRoot.layer = kLayerUi;
    uiRoot.transform().localScale = {0.01f, 0.01f, 0.01f};
    std::string clicked;
    // Both buttons are centred on the root and differ only in size. The touch at (10, 10) lies
    // inside both, as B reaches 30 px from the centre, so position cannot decide the winner.
    auto make = [&](const char* name, int depth, Vec2 size) -> Picture& {
      auto& o = s.create(name, &uiRoot);
      o.layer = kLayerUi;
      auto& w = o.addComponent<Picture>();
      w.width = size.x, w.height = size.y;
      w.setDepth(depth);
      return w;
    };
    auto& a = make("A", c.depthA, {100, 100}).gameObject().addComponent<Button>();
    a.onClickHandler = [&] { clicked += "A"; };
    auto& b = make("B", c.depthB, {60, 60}).gameObject().addComponent<Button>();
    b.onClickHandler = [&] { clicked += "B"; };
    // With equal depths this picks B, in keeping with the rule that the later object draws on top.
    if (c.disableTop) (c.depthA > c.depthB ? a : b).isEnabled = false;
    // Depth 10 puts the blocker above both buttons, whose depths go up to 2. It carries no button,
    // so it has to ask for touches through raycastTarget.
    if (c.blockerOnTop) make("itemWindowBackBlocker", 10, {640, 1136}).raycastTarget = true;
    d.input.press(screenAt({10, 10}));
    d.frames(1);
    d.input.release();
    d.frames(1);
    // The handlers append, so two buttons answering one touch would give "AB" and fail. The null
    // winner is turned into an empty string because a std::string cannot be compared with a null
    // pointer.
    EXPECT_EQ(clicked, c.winner ? c.winner : "");
  }
}

// A still pointer keeps its last hit test, but a press always looks again: whatever came under the finger
// meanwhile takes the touch, and nothing that went away does.
TEST_F(UiTest, APressHitsWhatIsUnderThePointerNowAfterItStoodStill) {
  Button& first = button("first", {0, 0});
  int secondPushes = 0;
  driver.input.moveTo(screenAt({0, 0}));
  driver.frames(3);
  EXPECT_EQ(ui().hoveredObject(), &first.gameObject());

  first.transform().localPosition = {250, 0, 0};  // slides away under a still pointer
  Button& second = button("second", {0, 0});
  // Without its binding to the shared receiver, the second button counts only in secondPushes, and
  // receiver->pushes speaks for the first button alone.
  second.onClick.clear();
  second.onClickHandler = [&] { ++secondPushes; };
  driver.frames(3);
  // The press comes at the very pixel where the pointer has been resting, so no pointer movement
  // prompts a new hit test.
  tap({0, 0});
  EXPECT_EQ(secondPushes, 1);
  EXPECT_EQ(receiver->pushes, 0) << "the button that moved away is not clicked";

  second.gameObject().setActive(false);
  driver.frames(2);
  tap({0, 0});
  EXPECT_EQ(secondPushes, 1) << "a hidden button is not clicked from the last hit test";
}

// A small button takes touches around it up to the fingertip size; between two, the nearer one; a button
// under the finger wins over another's margin; a surface under the finger gives way to a margin, but a
// blocker drawn over the button keeps its touches.
TEST_F(UiTest, SmallButtonsTakeAFingertipsTouchAroundThemNearestFirst) {
  // A touch area of 80 px reaches 40 px from a button's centre where the picture is smaller. The
  // left button, drawn from x -60 to -20, takes touches from -80 to 0, and the right one from 0 to
  // 80.
  ui().minTouchSize = 80;
  auto& back = uiObject("panelBack", {0, 0}).addComponent<Picture>();
  back.width = 600;
  back.height = 400;
  // The panel lies behind all three buttons and takes touches itself, so a margin has to win over
  // a surface that is directly under the finger.
  back.raycastTarget = true;
  Button& left = button("left", {-40, 0}, {40, 20});
  Button& right = button("right", {40, 0}, {40, 20});
  Button& big = button("big", {120, 0}, {100, 100});  // x 70 to 170, in the right one's margin (up to 80)
  driver.frames(1);
  // Null here means that no button takes the touch, not that nothing was hit: the misses below
  // still land on the panel.
  const auto hit = [&](Vec2 px) { return UiInput::buttonFor(ui().hitTest(screenAt(px))); };
  EXPECT_EQ(hit({-40, 35}), &left) << "35 px above a 20 px high picture: within 80";
  EXPECT_EQ(hit({-40, 45}), nullptr) << "45 px above: beyond the margin, the panel behind";
  EXPECT_EQ(hit({-12, 0}), &left) << "between the two, nearer the left one";
  EXPECT_EQ(hit({14, 0}), &right);
  EXPECT_EQ(hit({65, 30}), &right);
  EXPECT_EQ(hit({75, 0}), &big) << "a button under the finger wins over another's margin";
  EXPECT_EQ(hit({190, 0}), nullptr) << "a button drawn large enough has no margin";
  tap({-40, 30});
  EXPECT_EQ(receiver->pushes, 1) << "a tap in the margin clicks";

  auto& blocker = uiObject("blocker", {0, 0}).addComponent<Picture>();
  blocker.width = 640;
  blocker.height = 1136;
  blocker.raycastTarget = true;
  blocker.setDepth(50);
  driver.frames(1);
  // The widget itself is compared, because buttonFor() would give null for the panel and the
  // blocker alike.
  EXPECT_EQ(ui().hitTest(screenAt({-40, 30})), &blocker) << "a blocker over it keeps the margin's touches";
  ui().minTouchSize = 0;
  blocker.gameObject().setActive(false);
  driver.frames(1);
  EXPECT_EQ(hit({-40, 30}), nullptr) << "without a fingertip size, hit areas are as drawn";
}

TEST_F(UiTest, ScrollPanelClipsHitsAndDragScrollsWithSpringBack) {
  // A panel showing 200 px of a 600 px column; the clip stays put on screen while the content moves.
  auto& panelObject = uiObject("scrollView", {0, 0});
  auto& panel = panelObject.addComponent<ScrollPanel>();
  panel.clipSize = {200, 200};
  // Centred at -200 and 600 px high, the picture spans y 100 down to -500. Its top meets the
  // clip's top at 100, and 400 px lie below the clip's bottom at -100, so 400 is the furthest
  // scroll.
  auto& picture = uiObject("demoPic", {0, -200}, &panelObject).addComponent<Picture>();
  picture.width = 200;
  picture.height = 600;
  picture.raycastTarget = true;
  Button& inside = button("inside", {0, 50}, {80, 80}, &panelObject);
  Button& below = button("below", {0, -400}, {80, 80}, &panelObject);
  int insideClicks = 0, belowClicks = 0;
  inside.onClickHandler = [&] { ++insideClicks; };
  below.onClickHandler = [&] { ++belowClicks; };
  driver.frames(1);

  EXPECT_EQ(ui().hitTest(screenAt({0, -400})), nullptr) << "outside the clip: not hit";
  EXPECT_EQ(ui().hitTest(screenAt({0, 50})), inside.gameObject().getComponent<Widget>());
  // The clip comes in world units: 200 px are 2.0, and y is the lower edge, -100 px or -1.0.
  const Rect clip = picture.clipRect().value();
  EXPECT_NEAR(clip.width, 2.0f, 1e-4f);
  EXPECT_NEAR(clip.y, -1.0f, 1e-4f);

  // Drag the content up by 450 px, 50 px past its end: the lower button comes into the clip, which stays put.
  driver.input.press(screenAt({0, 50}));
  driver.frames(1);
  for (int i = 1; i <= 15; ++i) {
    driver.input.moveTo(screenAt({0, 50.0f + 30.0f * static_cast<float>(i)}));
    driver.frames(1);
  }
  EXPECT_TRUE(panel.isDragging());
  EXPECT_NEAR(panelObject.transform().localPosition.y, 450, 1e-3f);
  EXPECT_NEAR(panel.worldClipRect().y, -1.0f, 1e-4f);
  // The lower button has moved from -400 to -400 + 450 = 50, right where the upper one was
  // pressed.
  EXPECT_EQ(ui().hitTest(screenAt({0, 50})), below.gameObject().getComponent<Widget>());
  driver.input.release();
  driver.frames(1);
  // The upper button travelled with the finger to y 500, so the release is still over its place,
  // though outside the clip.
  EXPECT_EQ(insideClicks, 0) << "a drag is not a click";

  // Released past the end: momentum dies and the content springs back until its bottom meets the clip's.
  driver.seconds(2);
  EXPECT_FALSE(panel.isDragging());
  EXPECT_NEAR(panel.velocity().length(), 0, 1e-3f);
  const Rect content = panel.contentBounds().value();
  // Half a pixel of tolerance lets the spring come to rest close to the end without landing on it
  // exactly.
  EXPECT_NEAR(content.y, panel.localClipRect().y, 0.51f);
  EXPECT_NEAR(panelObject.transform().localPosition.y, 400, 0.51f);
  // At a scroll of 400 the lower button sits at -400 + 400 = 0, so a tap on the centre must reach
  // it.
  tap({0, 0});
  EXPECT_EQ(belowClicks, 1);

  // The wheel over the content scrolls it a step a notch, and stops at its ends.
  driver.input.moveTo(screenAt({0, 0}));
  driver.input.wheel(1);  // away from the user: towards the top
  driver.frames(1);
  EXPECT_NEAR(panelObject.transform().localPosition.y, 400 - ui().wheelStep, 0.51f);
  driver.input.wheel(10);
  driver.frames(1);
  EXPECT_NEAR(panelObject.transform().localPosition.y, 0, 0.51f) << "stopped at the top";
  // The nudge asks for 1000 px but is held to 600 - 200 = 400, and it takes effect without a
  // frame.
  panel.nudge({0, 1000});
  EXPECT_NEAR(panelObject.transform().localPosition.y, 400, 0.51f) << "stopped at the bottom";
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheTreeAndZeroIsNotHit) {
  auto& panel = uiObject("feverButton", {0, 0});
  auto& outer = panel.addComponent<GroupAlpha>();
  auto& inner = uiObject("inner", {0, 0}, &panel).addComponent<GroupAlpha>();
  outer.alpha = 0.5f;
  inner.alpha = 0.4f;
  Button& b = button("press", {0, 0}, {100, 100}, &inner.gameObject());
  auto* widget = b.tintTarget();
  ASSERT_NE(widget, nullptr);
  widget->color = {1, 0.5f, 1, 0.5f};
  widget->tint = {0.5f, 1, 1, 1};
  // Colour and tint multiply per channel: red 1 x 0.5, green 0.5 x 1. Both group alphas join in
  // alpha alone: 0.5 x 1 x 0.5 x 0.4 = 0.1.
  const Color c = widget->effectiveColor();
  EXPECT_NEAR(c.r, 0.5f, 1e-6f);
  EXPECT_NEAR(c.g, 0.5f, 1e-6f);
  EXPECT_NEAR(c.a, 0.5f * 0.5f * 0.4f, 1e-6f);

  outer.alpha = 0;
  tap({0, 0});
  EXPECT_EQ(receiver->pushes, 0);
  // Even a barely visible group takes touches; the cut is at zero, not at some threshold of
  // visibility.
  outer.alpha = 0.01f;
  tap({0, 0});
  EXPECT_EQ(receiver->pushes, 1);
}

TEST_F(UiTest, GroupShadeDarkensColourNotAlphaAndAShadedButtonIsOutOfPlay) {
  auto& group = uiObject("TopLeft", {0, 0});
  auto& shade = group.addComponent<GroupShade>();
  Button& b = button("press", {0, 0}, {100, 100}, &group);
  auto* widget = b.tintTarget();
  ASSERT_NE(widget, nullptr);
  widget->color = {1, 0.5f, 1, 0.8f};
  shade.shade = 0.5f;
  // Red becomes 1 x 0.5 = 0.5 and green 0.5 x 0.5 = 0.25, while alpha keeps its 0.8.
  const Color c = widget->effectiveColor();
  EXPECT_NEAR(c.r, 0.5f, 1e-6f);
  EXPECT_NEAR(c.g, 0.25f, 1e-6f);
  EXPECT_NEAR(c.a, 0.8f, 1e-6f) << "darker, not see-through";
  tap({0, 0});
  EXPECT_EQ(receiver->pushes, 0) << "dimmed means out of play";
  shade.shade = 1;
  tap({0, 0});
  EXPECT_EQ(receiver->pushes, 1);
}

TEST_F(UiTest, ButtonTintFollowsItsState) {
  Button& b = button("UFOButton", {0, 0});
  b.normalColor = {1, 1, 1, 1};
  b.hoverColor = {0.9f, 0.9f, 0.9f, 1};
  b.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  b.disabledColor = {1, 1, 1, 0.4f};
  b.fadeDuration = 0.1f;
  Widget* target = b.tintTarget();
  ASSERT_NE(target, nullptr);
  Widget& w = *target;
  // Four frames must outlast the 0.1 s fade, since the checks after settling compare colours
  // exactly.
  auto settle = [&] { driver.frames(4); };

  driver.input.moveTo(screenAt({300, 0}));
  settle();
  EXPECT_EQ(b.state(), ButtonState::Normal);
  EXPECT_EQ(w.tint, b.normalColor);

  driver.input.moveTo(screenAt({0, 0}));
  settle();
  EXPECT_EQ(b.state(), ButtonState::Hover);
  EXPECT_EQ(w.tint, b.hoverColor);

  driver.input.press(screenAt({0, 0}));
  // A single frame must be shorter than the fade, so the tint is caught on its way from hover to
  // pressed.
  driver.frames(1);
  EXPECT_EQ(b.state(), ButtonState::Pressed);
  EXPECT_GT(w.tint.r, b.pressedColor.r) << "fades, does not jump";
  settle();
  EXPECT_EQ(w.tint, b.pressedColor);

  driver.input.moveTo(screenAt({300, 0}));
  settle();
  EXPECT_EQ(b.state(), ButtonState::Normal) << "held but slid off";
  driver.input.release();

  b.isEnabled = false;
  b.disabledColor = {1, 0.6f, 0, 1};
  // No frame runs after the button is disabled, so both the state and the tint must come from this
  // call or be worked out when read, with no fade.
  b.applyTintNow();
  EXPECT_EQ(b.state(), ButtonState::Disabled);
  EXPECT_EQ(w.tint, b.disabledColor) << "at once";
}

// The button keeps its own widget and the button of the last hit widget between frames; what comes and
// goes on a still pointer's widget while they are kept must show.
TEST_F(UiTest, AButtonMadeOrRemovedOnAStillPointersWidgetShowsAtOnce) {
  button("elsewhere", {250, 0});  // the UI runs from the first button on
  GameObject& holder = uiObject("holder", {0, 0});
  // The picture sits on the child and the button will come and go on the parent, so the hovered
  // object changes although the widget under the pointer does not.
  GameObject& label = uiObject("label", {0, 0}, &holder);
  auto& picture = label.addComponent<Picture>();
  picture.width = picture.height = 100;
  picture.raycastTarget = true;
  driver.input.moveTo(screenAt({0, 0}));
  driver.frames(2);
  EXPECT_EQ(ui().hoveredObject(), &label);

  Button& made = holder.addComponent<Button>();
  driver.frames(2);
  EXPECT_EQ(ui().hoveredObject(), &holder) << "a hit below a button goes to the button";
  EXPECT_EQ(made.state(), ButtonState::Hover);

  // This removes the button component alone. The holder and its label stay, so the same picture is
  // hit and now answers for itself.
  scene.destroy(made);
  driver.frames(2);
  EXPECT_EQ(ui().hoveredObject(), &label) << "the button is gone";
}

TEST_F(UiTest, ATintGoesToTheButtonsWidgetOfNowAfterItsPictureWasReplaced) {
  Button& b = button("button", {0, 0});
  b.normalColor = {0.2f, 0.4f, 0.6f, 1};
  driver.frames(2);
  auto* first = b.gameObject().getComponent<Picture>();
  EXPECT_EQ(first->tint, b.normalColor);

  scene.destroy(*first);
  // For this frame the button has no widget at all, and it must get through that without touching
  // the destroyed picture.
  driver.frames(1);
  auto& second = b.gameObject().addComponent<Picture>();
  second.width = second.height = 100;
  driver.frames(2);
  EXPECT_EQ(b.tintTarget(), &second);
  EXPECT_EQ(second.tint, b.normalColor);

  // This picture belongs to another object, outside the button's own tree, so the tint can reach
  // it only through target.
  Widget& chosen = uiObject("chosen", {200, 0}).addComponent<Picture>();
  b.target = &chosen;
  driver.frames(2);
  EXPECT_EQ(chosen.tint, b.normalColor) << "a target set later wins over the own widget";
}

}  // namespace
}  // namespace gacha
