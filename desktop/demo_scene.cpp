/*
 * Builds a sample scene in code: a capsule machine and coin tray on a stage, and a UI seen by a
 * second camera. buildDemoScene makes the main camera first, because its CameraTravel is handed to
 * buildUi as a button's target. Small behaviours then animate the objects every frame, while the
 * two buttons call toggle on the camera and on the window's fader. Layers and culling masks keep
 * the stage and the UI apart.
 */
#include "desktop/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/particles.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "services/scale_2d_camera.h"

namespace gacha::desktop {
namespace {

// Heights the stage camera rests at; the machine's is also its starting height.
constexpr float kMachineY = 0.3f, kTrayY = -6.0f;
constexpr float kUiX = 100;  // the UI lives far to the side of the stage, under its own camera

/// Slides across the sky and comes back round.
class Drift : public Behaviour {
 public:
  float speed = 0.1f;
  void update() override {
    Vec3 p = transform().localPosition;
    p.x += speed * scene().time().deltaTime;
    // Only the right edge wraps, so speeds are meant to be positive. A cloud at 0.08 units a
    // second takes 112.5 s to cross the 9 units.
    if (p.x > 4.5f) p.x = -4.5f;
    transform().localPosition = p;
  }
};

/// Rocks gently about its resting angle.
class Wobble : public Behaviour {
 public:
  float rest = 0, amplitude = 6, phase = 0;
  void update() override {
    const auto t = static_cast<float>(scene().time().time);
    // The angle comes from the total time rather than from the previous angle, so no error builds
    // up. With the default amplitude of 6 it swings between rest - 6 and rest + 6, about every 3.7
    // s.
    transform().localEulerAngles = {0, 0, rest + amplitude * std::sin(t * 1.7f + phase)};
  }
};

/// Keeps a widget at a fixed distance from a corner of the screen, whatever its height.
class EdgeAnchor : public Behaviour {
 public:
  Vec2 corner{0, 1};  ///< (0, 1) top-left ... (1, 0) bottom-right
  Vec2 offset;        ///< design pixels from that corner, y up
  void update() override {
    const Screen* screen = scene().platform().screen;
    // Without a screen the height falls back to 1136. The width is always taken as 640 design
    // pixels.
    const float h = screen ? static_cast<float>(screen->height()) : 1136.0f;
    // The origin is the screen's centre. At height 1136, corner (0, 1) with offset (16, -20) gives
    // x = -320 + 16 = -304 and y = -568 + 1136 - 20 = 548. Working it out each frame follows a
    // change of height.
    transform().localPosition = {-320 + corner.x * 640 + offset.x, -h / 2 + corner.y * h + offset.y, 0};
  }
};

/// Moves the stage camera between the machine and the coin tray.
class CameraTravel : public Behaviour {
 public:
  CameraTravel() { GACHA_OP(toggle); }
  // Comparing floats exactly works here because target_ only ever holds one of the two constants.
  void toggle() { target_ = target_ == kMachineY ? kTrayY : kMachineY; }
  void update() override {
    Vec3 p = transform().localPosition;
    // Covers a share of the remaining way each frame: at 1/30 s the share is 0.2, so the 6.3 units
    // to the tray start with a step of 1.26. The cap at 1 keeps a frame longer than 1/6 s from
    // overshooting.
    p.y += (target_ - p.y) * std::min(1.0f, scene().time().deltaTime * 6);
    transform().localPosition = p;
  }

 private:
  float target_ = kMachineY;
};

/// Shows or hides a window by fading its group alpha.
class Fader : public Behaviour {
 public:
  Fader() { GACHA_OP(toggle); }
  Ref<GroupAlpha> group;
  void toggle() { shown_ = !shown_; }
  void update() override {
    if (GroupAlpha* g = group.get()) {
      const float goal = shown_ ? 1.0f : 0.0f;
      // Unscaled time keeps the fade independent of the game's time scale.
      g->alpha += (goal - g->alpha) * std::min(1.0f, scene().time().unscaledDeltaTime * 8);
      // The easing alone only creeps towards its goal, so the last hundredth is snapped to reach
      // exactly 0 or 1.
      if (std::fabs(goal - g->alpha) < 0.01f) g->alpha = goal;
    }
  }

 private:
  bool shown_ = true;
};

// Names the object after the part of the path behind the first slash ("Back/sky" becomes "sky"); a
// path without a slash is used whole. The position is local to the parent. Returning the renderer
// lets callers rename the object or add a behaviour in the same statement.
SpriteRenderer& sprite(Scene& scene, const std::string& path, Vec3 at, const char* layer, int order,
                       GameObject* parent = nullptr, float degrees = 0) {
  GameObject& o = scene.create(path.substr(path.find('/') + 1), parent);
  o.transform().localPosition = at;
  o.transform().localEulerAngles = {0, 0, degrees};
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = path;
  r.sortingLayerName = layer;
  r.sortingOrder = order;
  return r;
}

// Like sprite, but for the UI layer, which is the only one the UI camera draws. The sprite is
// assigned before makePixelPerfect, and counter relies on the width and height found afterwards.
Picture& picture(Scene& scene, const std::string& path, GameObject& parent, Vec2 pivot = {0.5f, 0.5f}) {
  GameObject& o = scene.create(path.substr(path.find('/') + 1), &parent);
  o.layer = kLayerUi;
  auto& p = o.addComponent<Picture>();
  p.sprite = path;
  p.pivot = pivot;
  p.makePixelPerfect();
  return p;
}

Label& label(Scene& scene, const std::string& name, GameObject& parent, const std::string& text, int size) {
  GameObject& o = scene.create(name, &parent);
  o.layer = kLayerUi;
  auto& l = o.addComponent<Label>();
  l.text = text;
  l.fontSize = size;
  // Above the depth of 5 given to the message window's picture, so its text is not hidden.
  l.setDepth(10);
  return l;
}

// Places the scenery, machine and tray. Sorting orders carry the layering: 0 to 4 in the
// background, 0 to 13 for the machine and its glints, 20 to 22 for the tray. A new sprite needs an
// order that fits between its neighbours.
void buildStage(Scene& scene) {
  sprite(scene, "Back/sky", {0, 1.0f}, "Background", 0);
  const struct {
    const char* path;
    float x, y, speed;
  } clouds[] = {{"Back/cloud_a", -1.9f, 4.6f, 0.08f}, {"Back/cloud_b", 2.0f, 3.3f, 0.05f}, {"Back/cloud_c", -2.4f, 2.2f, 0.12f}};
  for (const auto& c : clouds) sprite(scene, c.path, {c.x, c.y}, "Background", 1).gameObject().addComponent<Drift>().speed = c.speed;
  sprite(scene, "Back/hills", {0, -0.9f}, "Background", 2);
  sprite(scene, "Back/ground", {0, -7.4f}, "Background", 3);
  const struct {
    const char* path;
    float x, y;
  } decorations[] = {{"Back/back01_a", -0.9f, 4.9f},  {"Back/back01_i", -2.5f, -1.9f}, {"Back/back02_g", 2.55f, -1.6f},
                     {"Back/back04_n", -2.75f, -2.85f}, {"Back/back04_n", 2.7f, -3.4f}, {"Back/back01_c", 2.5f, 1.4f},
                     {"Back/back03_b", -2.6f, -0.4f}};
  for (const auto& d : decorations) sprite(scene, d.path, {d.x, d.y}, "Background", 4);

  GameObject& machine = scene.create("Machine");
  sprite(scene, "Machine/shadow", {0, -2.66f}, "Default", 0, &machine);
  sprite(scene, "Machine/dome_back", {0, 1.5f}, "Default", 1, &machine);
  const char* colours[] = {"orange", "red", "purple", "green", "blue", "yellow"};
  const struct {
    float x, y, a;
  } spots[] = {{-1.45f, 0.6f, 20},  {-0.72f, 0.5f, -35}, {0.02f, 0.48f, 60}, {0.74f, 0.52f, 10},
               {1.42f, 0.64f, -70}, {-1.1f, 1.18f, 80},  {-0.38f, 1.12f, 5}, {0.36f, 1.14f, -20},
               {1.08f, 1.2f, 45},   {-0.74f, 1.8f, -50}, {0.02f, 1.76f, 30}, {0.8f, 1.84f, 100}};
  int k = 0;
  for (const auto& s : spots) {
    // Order 2 puts the capsules between the dome's back (1) and its glass (3). Twelve spots cycle
    // through six colours, so k = 7 picks index 1, red.
    auto& capsule = sprite(scene, std::string("Capsule/") + colours[k % 6], {s.x, s.y}, "Default", 2, &machine, s.a);
    capsule.gameObject().name = "Capsule(Clone)";
    auto& wobble = capsule.gameObject().addComponent<Wobble>();
    wobble.rest = s.a;
    // k moves on only here, after the colour was picked. The differing phases keep the capsules
    // from rocking in step.
    wobble.phase = static_cast<float>(k++);
  }
  sprite(scene, "Machine/dome", {0, 1.5f}, "Default", 3, &machine);
  sprite(scene, "Machine/cap", {0, 3.8f}, "Default", 4, &machine);
  sprite(scene, "Machine/body", {0, -1.2f}, "Default", 5, &machine);
  sprite(scene, "Machine/outlet", {-0.24f, -1.6f}, "Default", 6, &machine);
  // Order 7 sets this capsule inside the outlet, between its back (6) and front (8).
  sprite(scene, "Capsule/blue", {-0.25f, -1.6f}, "Default", 7, &machine, 15).gameObject().name = "Capsule(ejected)";
  sprite(scene, "Machine/outlet_front", {-0.24f, -1.6f}, "Default", 8, &machine);
  sprite(scene, "Machine/coinslot", {1.28f, -0.52f}, "Default", 9, &machine);
  sprite(scene, "Machine/lever_shadow", {1.28f, -1.56f}, "Default", 10, &machine);
  sprite(scene, "Machine/lever_base", {1.28f, -1.56f}, "Default", 11, &machine);
  sprite(scene, "Machine/lever", {1.28f, -1.56f}, "Default", 12, &machine).gameObject().addComponent<Wobble>().amplitude = 20;

  // Glints drifting over the glass.
  GameObject& glints = scene.create("DomeGlints", &machine);
  glints.transform().localPosition = {0, 1.5f, 0};
  auto& particles = glints.addComponent<ParticleSystem>();
  particles.shape.shape = EmitterShape::Circle;
  particles.shape.radius = 1.9f;
  // Five a second, each living 1 to 1.8 s, keep about seven glints alive at a time.
  particles.rateOverTime = 5;
  particles.startLifetime = {1.0f, 1.8f};
  particles.startSpeed = {0.02f, 0.1f};
  particles.startSize = {0.2f, 0.4f};
  particles.rotationOverLifetime = {-90, 90};
  // Alpha rises from 0 to full at 30% of the lifetime and falls back to 0 at its end, so glints
  // never pop in or out.
  particles.colorOverLifetime.keys = {{0, {1, 1, 1, 0}}, {0.3f, Color::white()}, {1, {1, 1, 1, 0}}};
  auto& glintRenderer = particles.renderer();
  glintRenderer.texture = "Effect/sparkle";
  glintRenderer.sortingOrder = 13;

  GameObject& tray = scene.create("Tray");
  sprite(scene, "Tray/tray_back", {0, -6.5f}, "Default", 20, &tray);
  for (int i = 0; i < 9; ++i) {
    // Nine coins in a row across three heights, with angles that vary but stay the same on every
    // run. For i = 4: x = 0, y = -7.55 and 148 % 60 - 30 = -2 degrees, and this is the blue one.
    const float x = -1.6f + 0.4f * static_cast<float>(i), y = -7.9f + static_cast<float>(i % 3) * 0.35f;
    sprite(scene, i == 4 ? "Coin/blue" : "Coin/yellow", {x, y}, "Default", 21, &tray, static_cast<float>(i * 37 % 60 - 30))
        .gameObject()
        .name = "Coin(Clone)";
  }
  sprite(scene, "Tray/tray_front", {0, -6.5f}, "Default", 22, &tray);
}

// Builds the UI camera, counters, message window and buttons. Everything hangs below a root scaled
// by 0.01, so positions are in design pixels and 640 of them span 6.4 world units.
void buildUi(Scene& scene, CameraTravel& travel) {
  GameObject& uiCameraObject = scene.create("UI Camera");
  uiCameraObject.transform().localPosition = {kUiX, 0, -10};
  auto& uiCamera = uiCameraObject.addComponent<Camera>();
  // The counterpart of the main camera's mask, which leaves out this layer; clearing depth only
  // keeps the stage's picture beneath the UI.
  uiCamera.cullingMask = 1u << kLayerUi;
  uiCamera.depth = 1;
  uiCamera.clearDepthOnly = true;
  uiCameraObject.addComponent<Scale2dCamera>();

  GameObject& root = scene.create("UI Root");
  root.layer = kLayerUi;
  root.transform().localPosition = {kUiX, 0, 0};
  root.transform().localScale = {0.01f, 0.01f, 1};

  // Counters at the top, their numbers in the game's lettering colours.
  auto counter = [&](const char* path, Vec2 corner, Vec2 offset, const std::string& text) {
    Picture& backing = picture(scene, path, root, corner);
    auto& anchor = backing.gameObject().addComponent<EdgeAnchor>();
    anchor.corner = corner;
    anchor.offset = offset;
    // The pivot equals the corner, so the backing's origin lies on its own corner and this leads
    // to its centre: for (0, 1), half the width right and half the height down.
    const float cx = (0.5f - corner.x) * backing.width, cy = (0.5f - corner.y) * backing.height;
    Label& number = label(scene, "label", backing.gameObject(), text, 26);
    number.transform().localPosition = {cx + 28, cy + 2, 0};
    number.width = 110;
    number.height = 40;
    number.bold = true;
    number.color = Color::bytes(0x4a, 0x36, 0x56);
    return &number;
  };
  counter("UI/label_coin", {0, 1}, {16, -20}, "12");
  counter("UI/label_capsule", {0, 1}, {16, -92}, "18");
  counter("UI/label_rate", {1, 1}, {-16, -20}, "37.5%");

  // A message window with a gradient title, a symbol from the fallback font and wrapped text.
  GameObject& window = scene.create("MesWindow", &root);
  window.layer = kLayerUi;
  window.transform().localPosition = {0, -300, 0};
  window.transform().localScale = {0.9f, 0.9f, 1};
  auto& group = window.addComponent<GroupAlpha>();
  picture(scene, "UI/mes_window", window).setDepth(5);
  Label& title = label(scene, "title", window, "★ ミルネアガチャ ★", 40);
  title.transform().localPosition = {0, 58, 0};
  title.width = 480;
  title.height = 56;
  title.bold = true;
  title.gradient = true;
  title.gradientTop = Color::bytes(255, 236, 150);
  title.gradientBottom = Color::bytes(255, 140, 170);
  title.effect = TextEffect::Outline;
  title.effectColor = Color::bytes(0x4a, 0x36, 0x56);
  title.effectDistance = {2, 2};
  Label& body = label(scene, "body", window, "コインを入れて、レバーを回してね。カプセルの中には何が入っているかな？", 24);
  body.transform().localPosition = {0, -30, 0};
  body.width = 440;
  body.height = 110;
  body.color = Color::bytes(0x4a, 0x36, 0x56);
  auto& fader = window.addComponent<Fader>();
  // The fader changes this group's alpha, which fades the picture and both labels together.
  fader.group = &group;

  // The navigation buttons: the book button hides the window, the coin button visits the tray.
  auto button = [&](const char* name, const char* path, Vec2 corner, Vec2 offset, Behaviour& target,
                    const char* operation) {
    Picture& p = picture(scene, path, root, corner);
    p.gameObject().name = name;
    auto& anchor = p.gameObject().addComponent<EdgeAnchor>();
    anchor.corner = corner;
    anchor.offset = offset;
    auto& b = p.gameObject().addComponent<Button>();
    // The operation is named by a string, so it has to match the method the target registers in
    // its constructor.
    b.onClick.push_back({&target, operation});
  };
  button("bookButton", "UI/btn_book", {0, 0}, {18, 20}, fader, "toggle");
  button("coinButton", "UI/btn_coin", {1, 0}, {-18, 20}, travel, "toggle");
}

}  // namespace

void buildDemoScene(Scene& scene) {
  GameObject& cameraObject = scene.create("Main Camera");
  // Starts at the height CameraTravel first aims for, so the view stays still until the coin
  // button is pressed.
  cameraObject.transform().localPosition = {0, kMachineY, -10};
  auto& camera = cameraObject.addComponent<Camera>();
  camera.isMain = true;
  camera.cullingMask = ~(1u << kLayerUi);
  camera.backgroundColor = Color::bytes(0xa9, 0xdc, 0xff);
  cameraObject.addComponent<Scale2dCamera>();
  auto& travel = cameraObject.addComponent<CameraTravel>();

  buildStage(scene);
  buildUi(scene, travel);
}

}  // namespace gacha::desktop
