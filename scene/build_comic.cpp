// The story comic panel over the stage, and the skip buttons of the story sequences.
//
// The panel: a black curtain the camera object fades in, the night sky behind the page, the page itself in
// a scroll view whose clip runs from just below the number label to just above the page buttons, the
// number 【n/110】 at the top with the close button, and at the bottom the row of five page buttons with
// arrows (reading mode only). A page without its picture shows a framed placeholder. Comic 4's dog barks
// through a small animated "ワン！" beside it.
//
// Draw depths: the panel 172-179, above the windows' touch blocker and the tilt label, below the opening
// (200 up); the skip buttons 210, above everything they skip.

#include "collection/comic_scene_receivers.h"
#include "collection/comic_scroll_cue.h"
#include "collection/demo_panel_script.h"
#include "platform/animation.h"
#include "scene/comic_view_fit.h"
#include "scene/screen_anchor.h"
#include "scene/stage_build.h"
#include "scene/ui_kit.h"
#include "stage/main_camera.h"

namespace gacha {
namespace {

using namespace ui_kit;

constexpr int kCurtainDepth = 172, kBackDepth = 173, kPageDepth = 174, kSceneDepth = 176, kTextDepth = 177,
              kButtonDepth = 178;
constexpr int kSkipDepth = 210;
/// The page buttons' height above the screen's bottom edge: over the 100 px banner.
constexpr float kButtonRowY = 168;

Label& caption(Scene& scene, const char* name, const std::string& text, GameObject& parent, Vec2 size, int fontSize,
               int depth) {
  Label& l = label(scene, name, text, parent, {0, 0}, size, fontSize, depth);
  l.bold = true;
  l.color = kInk;
  return l;
}

/// Where comic 4's first panel draws the dog: its picture's top-left corner and size, in the page's pixels
/// from the page's top-left (the comic generator's catalog records it).
constexpr Vec2 kDogOnPage{224, 80}, kDogSize{192, 192};
constexpr float kPageWidth = 640;
/// The word's place from the dog's centre before it rises: in the panel's free sky left of the dog.
constexpr Vec2 kBarkFromDog{-196, 20};

/// A point given in the page's pixels from its top-left, on the page object (which holds the page's top
/// centre).
Vec2 pagePoint(Vec2 onPage) { return {onPage.x - kPageWidth / 2, -onPage.y}; }

// The dog's bark on comic 4: "ワン！" pops up beside the dog as the page has faded in.
std::shared_ptr<AnimatorController> barkScene() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "dogDemo4";
  clip->length = 4;
  constexpr Vec3 hidden{0, 0, 1}, shown{1, 1, 1}, big{1.3f, 1.3f, 1};
  clip->scale("bark", {{0, hidden}, {2.6f, hidden}, {2.75f, big}, {2.9f, shown}, {3.6f, shown}, {3.8f, hidden}});
  const Vec3 at{kBarkFromDog.x, kBarkFromDog.y, 0};
  clip->position("bark", {{0, at}, {2.6f, at}, {2.9f, at + Vec3{0, 14, 0}}, {3.8f, at + Vec3{0, 24, 0}}});
  clip->event(2.6f, "playSE_dog");
  auto controller = std::make_shared<AnimatorController>();
  controller->state("bark", clip);
  return controller;
}

void buildPage(Scene& scene, DemoPanelScript& panel, GameObject& root) {
  // The view rests where the panel's scroll reset puts it; its clip and the page's place follow the
  // screen's height (ComicViewFit).
  GameObject& view = object(scene, "scrollView", root, {0, DemoPanelScript::kScrollTopY});
  auto& scroll = view.addComponent<ScrollPanel>();
  scroll.clipOffset = DemoPanelScript::kScrollTopClipOffset;
  panel.scrollView = &scroll;
  GameObject& content = object(scene, "page", view);

  Picture& page = picture(scene, "demoPic", "", content, {0, 0}, kPageDepth);
  page.pivot = {0.5f, 1};
  page.color = Color{1, 1, 1, 0};
  panel.demoPic = &page;

  const Vec2 size = DemoPanelScript::kPlaceholderSize;
  Picture& sheet = picture(scene, "placeholder", "UI/comic_placeholder", content, {0, -20 - size.y / 2}, kPageDepth);
  sheet.width = size.x;
  sheet.height = size.y;
  sheet.gameObject().addComponent<GroupAlpha>().alpha = 0;
  Label& note = caption(scene, "placeholderLabel", "", sheet.gameObject(), {size.x - 80, 60}, 40, kPageDepth + 1);
  note.transform().localPosition = {0, 50, 0};
  Label& soon = caption(scene, "placeholderNote", "ただいま じゅんびちゅう", sheet.gameObject(), {size.x - 80, 48}, 30,
                        kPageDepth + 1);
  soon.transform().localPosition = {0, -30, 0};
  panel.placeholder = &sheet.gameObject();
  panel.placeholderLabel = &note;

  // The scene stands on comic 4's dog: its object covers the dog's picture on the page, and the word pops
  // up to the dog's left, mirroring the page's own lettering on its right.
  const Vec2 dogCentre = pagePoint(kDogOnPage + kDogSize * 0.5f);
  GameObject& dog = object(scene, "dogDemo4", content, dogCentre);
  auto& dogArea = dog.addComponent<Widget>();
  dogArea.width = kDogSize.x;
  dogArea.height = kDogSize.y;
  dog.addComponent<GroupAlpha>().alpha = 0;
  auto& bark = dog.addComponent<dogDemo4Script>();
  bark.dogSE = "Sound/dog";
  GameObject& word = object(scene, "bark", dog);
  Label& wan = label(scene, "barkLabel", "ワン！", word, {0, 0}, {200, 64}, 44, kSceneDepth);
  wan.bold = true;
  wan.effect = TextEffect::Outline;
  wan.effectColor = kInk;
  wan.effectDistance = {3, 3};
  word.transform().localScale = {0, 0, 1};
  dog.addComponent<Animator>().controller = barkScene();
  dog.setActive(false);
  panel.demo4Scene = &dog;

  // The drag surface over the clip: it stays put while the page moves under it.
  GameObject& surface = object(scene, "scrollViewPic", root);
  auto& drag = surface.addComponent<Widget>();
  drag.width = ScreenAnchor::kDesignWidth;
  drag.raycastTarget = true;
  drag.setDepth(kPageDepth + 2);
  surface.addComponent<ScrollDrag>().panel = &scroll;
  panel.scrollViewPic = &drag;

  auto& fit = view.addComponent<ComicViewFit>();
  fit.view = &scroll;
  fit.page = &content;
  fit.surface = &drag;
  fit.restY = DemoPanelScript::kScrollTopY;
  fit.restClipOffsetY = DemoPanelScript::kScrollTopClipOffset.y;

  // A page taller than its view says so: a soft edge at the bottom and a ▼ until it is scrolled.
  auto& cue = view.addComponent<ComicScrollCue>();
  cue.view = &scroll;
  cue.panel = &panel;
  cue.page = &page;
  cue.restClipOffsetY = DemoPanelScript::kScrollTopClipOffset.y;
  Picture& fade = picture(scene, "comicFade", "UI/comic_fade", root, {0, 0}, kPageDepth + 1);
  fade.height = 96;
  fade.color = Color{1, 1, 1, 0};
  cue.fade = &fade;
  Label& more = label(scene, "comicMore", "▼", root, {0, 0}, {60, 48}, 36, kPageDepth + 1);
  more.effect = TextEffect::Outline;
  more.effectColor = kInk;
  more.effectDistance = {2, 2};
  more.gameObject().setActive(false);
  cue.arrow = &more.gameObject();
}

void buildButtonRow(Scene& scene, DemoPanelScript& panel, GameObject& root) {
  GameObject& row = anchored(scene, "buttonPanel", root, {0.5f, 0}, {0, kButtonRowY});
  panel.buttonPanel = &row;
  const char* operations[] = {"PushPage1Button", "PushPage2Button", "PushPage3Button", "PushPage4Button",
                              "PushPage5Button"};
  for (std::size_t i = 0; i < DemoPanelScript::kPagesPerRow; ++i) {
    const float x = (static_cast<float>(i) - 2) * 100;
    Button& b = button(scene, "pageButton" + std::to_string(i + 1), "UI/comic_page_button", row, {x, 0}, kButtonDepth,
                       &panel, operations[i]);
    // Narrower than the button: three digits (100 up) shrink to keep clear of its rim.
    Label& n = label(scene, "pageText", "", b.gameObject(), {0, 2}, {66, 60}, 32, kButtonDepth + 1);
    n.bold = true;
    n.effect = TextEffect::Outline;
    n.effectColor = kInk;
    n.effectDistance = {2, 2};
    panel.pageButton[i] = &b;
    panel.pageText[i] = &n;
  }
  panel.LButton = &button(scene, "LButton", "Book/arrow_left", row, {-282, 0}, kButtonDepth, &panel, "PushLButton").gameObject();
  panel.RButton = &button(scene, "RButton", "Book/arrow_right", row, {282, 0}, kButtonDepth, &panel, "PushRButton").gameObject();
  for (const Ref<GameObject>* arrow : {&panel.LButton, &panel.RButton}) (*arrow)->transform().localScale = {0.7f, 0.7f, 1};
}

/// Puts the skip button at the top right, or, while a story comic is up, in the free band below its page
/// (where the page buttons stand when the book's comics are read), so that it covers none of the page.
class SkipCornerPlace : public Behaviour {
 public:
  Ref<ScreenAnchor> anchor;
  Ref<GameObject> comicPanel;

  void awake() override { place(); }
  void update() override { place(); }

 private:
  void place() {
    if (!anchor) return;
    const bool comic = comicPanel && comicPanel->activeSelf();
    anchor->point = comic ? Vec2{1, 0} : Vec2{1, 1};
    anchor->offset = comic ? Vec2{-112, kButtonRowY} : Vec2{-112, -150};
  }
};

void buildSkipButtons(Scene& scene, GameObject& uiRoot, MainCameraScript& camera) {
  GameObject& corner = anchored(scene, "skipCorner", uiRoot, {1, 1}, {-112, -150});
  auto& place = corner.addComponent<SkipCornerPlace>();
  place.anchor = corner.getComponent<ScreenAnchor>();
  place.comicPanel = camera.demoPanel;
  Button& skip = button(scene, "skipButton2", "UI/label_plain", corner, {0, 0}, kSkipDepth, &camera, "eventSkip");
  caption(scene, "caption", "スキップ ▶▶", skip.gameObject(), {170, 48}, 22, kSkipDepth + 1);
  skip.gameObject().setActive(false);
  camera.skipButton2 = &skip.gameObject();
}

}  // namespace

void buildComicPanel(Scene& scene, SceneParts& parts, StageParts& stage) {
  MainCameraScript& camera = *stage.camera;
  GameObject& uiRoot = *parts.uiRoot;
  camera.machineAssembly = parts.machine;
  GameObject& root = anchored(scene, "demoPanel", uiRoot, {0.5f, 0.5f});
  auto& curtain = root.addComponent<Picture>();
  curtain.sprite = "UI/solid";
  curtain.width = ScreenAnchor::kDesignWidth;
  curtain.color = Color{0, 0, 0, 0};
  curtain.raycastTarget = true;  // nothing below the panel takes a touch while it is up
  curtain.setDepth(kCurtainDepth);
  root.getComponent<ScreenAnchor>()->fillHeight = true;
  root.addComponent<GroupAlpha>().alpha = 0;
  auto& panel = root.addComponent<DemoPanelScript>();
  panel.gameController = parts.gameController;

  GameObject& backObject = object(scene, "demoBack", root);
  auto& back = backObject.addComponent<Picture>();
  back.sprite = "UI/comic_back";
  back.width = ScreenAnchor::kDesignWidth;
  back.color = Color{1, 1, 1, 0};
  back.setDepth(kBackDepth);
  backObject.addComponent<ScreenAnchor>().fillHeight = true;
  panel.demoBack = &back;

  buildPage(scene, panel, root);
  buildButtonRow(scene, panel, root);

  GameObject& top = anchored(scene, "demoTop", root, {0.5f, 1}, {0, -54});
  Label& number = label(scene, "numText", "", top, {0, 0}, {360, 60}, 36, kTextDepth);
  number.bold = true;
  number.color = Color{1, 1, 1, 0};
  panel.numText = &number;
  Button& close = button(scene, "backButton", "UI/btn_close", top, {-262, 0}, kButtonDepth, &camera, "endAlienDemo");
  panel.backButton = &close.gameObject();

  Label& next = label(scene, "tudukiLabel", "つづく", top, {242, -4}, {140, 44}, 28, kTextDepth);
  next.bold = true;
  next.color = Color{1, 1, 1, 0.8f};
  camera.tudukiLabel = &next.gameObject();
  panel.tudukiText = &next;

  root.setActive(false);
  camera.demoPanel = &root;
  buildSkipButtons(scene, uiRoot, camera);
}

}  // namespace gacha
