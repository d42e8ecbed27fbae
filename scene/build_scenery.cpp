// The background sets. Each set is a handful of decorations over the same sky, hills and meadow; a new
// player always sees the first, and every page unlocked in the book lets one more come up at start-up.
//
// Places are world units at the design screen (x -3.2 .. 3.2): the sky and the hills belong to the view
// of the machine (y about -5.4 .. 6), the meadow below the tray (y -8.7 down to the navigation buttons at
// about -10.3) to the tray's view.

#include "scene/build_scenery.h"

#include <string>
#include <string_view>

#include "platform/particles.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "services/scenery/back_decorations.h"
#include "services/scenery/back_script.h"

namespace gacha {
namespace {

// Above the sky, clouds, hills and ground of the still backdrop, below everything of the stage.
constexpr const char* kLayer = "Background";
constexpr int kDecorationOrder = 5;

GameObject& decoration(GameObject& set, const char* name, Vec3 at, std::string_view picture = {}) {
  GameObject& o = set.scene().create(name, &set);
  o.transform().localPosition = at;
  auto& sprite = o.addComponent<SpriteRenderer>();
  sprite.sprite = "Back/" + std::string(picture.empty() ? std::string_view(name) : picture);
  sprite.sortingLayerName = kLayer;
  sprite.sortingOrder = kDecorationOrder;
  return o;
}

template <class Motion>
Motion& moving(GameObject& set, const char* name, Vec3 at, std::string_view picture = {}) {
  return decoration(set, name, at, picture).addComponent<Motion>();
}

void tulips(GameObject& set) {
  moving<back04_n>(set, "back04_n", {-2.75f, -2.85f, 0});
  moving<back04_n>(set, "back04_n", {2.7f, -3.4f, 0});
}

/// A spot in the meadow where one friend of a few sits for the run, or none; the one shown pops now and then.
void meadowFriend(GameObject& set, Vec3 at, int naRate) {
  GameObject& spot = set.scene().create("meadowFriend", &set);
  spot.transform().localPosition = at;
  spot.addComponent<CharSetScript>().naRate = naRate;
  moving<CharAnimScript>(spot, "friendCat", {0, 0, 0}, "back03_c");
  moving<CharAnimScript>(spot, "friendBunny", {0, 0.05f, 0}, "back01_i").gameObject().transform().localScale = {0.8f, 0.8f, 1};
  moving<CharAnimScript>(spot, "friendChick", {0, -0.1f, 0}, "back03_d").gameObject().transform().localScale = {0.7f, 0.7f, 1};
}

/// Small figures far off on the hills beside the machine, each there for about half the runs, kept in the
/// shade at half brightness and faded in and out together by scene events.
void hillFolk(GameObject& set) {
  GameObject& folk = set.scene().create("hillFolk", &set);
  const struct {
    const char* name;
    const char* picture;
    Vec3 at;
    float scale;
  } figures[] = {{"farBunny", "back01_i", {-2.85f, -0.72f, 0}, 0.55f},
                 {"farSheep", "back02_k", {2.8f, -0.5f, 0}, 0.45f},
                 {"farChick", "back03_d", {-2.5f, -0.82f, 0}, 0.5f}};
  for (const auto& f : figures) {
    GameObject& o = decoration(folk, f.name, f.at, f.picture);
    o.transform().localScale = {f.scale, f.scale, 1};
    o.getComponent<SpriteRenderer>()->color = {0.5f, 0.5f, 0.5f, 0.85f};
    o.addComponent<BackCharFader>().alpha = 0.85f;
  }
  // Its choice is made when it is created, so the figures are all in place before it is.
  folk.addComponent<backCharManager>();
}

// The bluebird starts at the far right, off screen, so the restart of its round trip is never seen.
void set01(GameObject& set) {
  // Its first leg is leftwards and the pictures face right: drawn mirrored, the turn at x = -9 faces it
  // the other way.
  moving<back01_a>(set, "back01_a", {9, 4.9f, 0}).gameObject().getComponent<SpriteRenderer>()->flipX = true;
  moving<back01_c>(set, "back01_c", {2.5f, 1.4f, 0});
  // Six hops climb (1.2, 3) along the slope and one slide comes back.
  moving<back01_i>(set, "back01_i", {-2.7f, -4.6f, 0});
  tulips(set);
  meadowFriend(set, {-1.95f, -9.55f, 0}, 30);
}

void set02(GameObject& set) {
  moving<back02_g>(set, "back02_g", {2.55f, -1.6f, 0});
  // Strolls 6 units left from the right edge in a minute, and back.
  moving<back02_k>(set, "back02_k", {2.8f, -9.35f, 0}).gameObject().getComponent<SpriteRenderer>()->flipX = true;
  moving<back01_c>(set, "back01_c", {-2.5f, 1.2f, 0});
  tulips(set);
  hillFolk(set);
}

void set03(GameObject& set) {
  moving<back03_b>(set, "back03_b", {-2.6f, -0.4f, 0});
  moving<back03_c>(set, "back03_c", {-0.24f, -9.75f, 0});
  // The chick walks about the middle of its spot, never more than 1.4 from it.
  GameObject& spot = set.scene().create("chickSpot", &set);
  spot.transform().localPosition = {1.6f, -10.0f, 0};
  GameObject& chick = decoration(spot, "back03_d", {0, 0, 0});
  chick.transform().localScale = {0.7f, 0.7f, 1};
  chick.addComponent<back03_d>();
  // The red bird's two perches are fixed places; its holder moves them so that it rests hidden behind the
  // dome and pops out into the sky on the right.
  GameObject& perch = set.scene().create("birdPerch", &set);
  perch.transform().localPosition = {4.2f, -2.0f, 0};
  moving<back03_h>(perch, "back03_h", {-2.3f, 3.6f, 0});
}

/// A bird that glides once across the sky above the dome; when it is out of sight on the left, its flight
/// is replayed from the right after a while.
void glidingBird(GameObject& set) {
  GameObject& bird = decoration(set, "glidingBird", {4.2f, 4.3f, 0}, "back01_a");
  bird.getComponent<SpriteRenderer>()->flipX = true;  // the picture faces right; this one flies left
  bird.transform().localScale = {0.8f, 0.8f, 1};
  auto& replay = bird.addComponent<RestartAnimation>();
  replay.delay1 = 20;
  replay.delay2 = 45;
  Ref<RestartAnimation> again = &replay;
  replay.animations.push_back(tween::localMoveX(bird, -4.2f, 16)
                                  .ease(Ease::Linear)
                                  .autoKill(false)
                                  .link(bird)
                                  .onComplete([again] {
                                    if (again) again->RestartAnims();
                                  }));
  replay.animations.push_back(
      tween::localMoveY(bird, 0.35f, 2).relative().ease(Ease::InOutSine).loops(8, LoopType::Yoyo).autoKill(false).link(bird));
}

void set04(GameObject& set) {
  Gradient pastel;
  pastel.keys = {{0.0f, Color::bytes(255, 214, 231)}, {0.33f, Color::bytes(255, 244, 200)},
                 {0.66f, Color::bytes(206, 240, 255)}, {1.0f, Color::bytes(255, 214, 231)}};
  // In the open sky between the counters, the buttons and the dome.
  const Vec3 lanterns[] = {{-2.65f, 2.5f, 0}, {2.7f, 2.6f, 0}, {0.8f, 5.2f, 0}};
  // Now and then one of the lanterns bobs.
  auto& bob = set.addComponent<BackAnimScript>();
  for (Vec3 at : lanterns) {
    auto& lantern = moving<back04_h>(set, "back04_h", at);
    lantern.grad = pastel;
    bob.animObj.emplace_back(&lantern.gameObject());
  }
  tulips(set);
  moving<back02_g>(set, "back02_g", {2.55f, -1.6f, 0});
  hillFolk(set);
  glidingBird(set);
}

void set07(GameObject& set) {
  // A branch reaching in from the left, below the buttons; the fruit turns about its stalk, its picture
  // hanging below.
  GameObject& branch = decoration(set, "back07_e_branch", {-2.7f, 3.05f, 0});
  GameObject& stalk = set.scene().create("stalk", &branch);
  stalk.transform().localPosition = {0.2f, -0.22f, 0};
  GameObject& fruit = set.scene().create("persimmon", &stalk);
  GameObject& picture = decoration(fruit, "back07_e", {0, -0.2f, 0});
  picture.getComponent<SpriteRenderer>()->sortingOrder = kDecorationOrder + 1;
  auto& swing = branch.addComponent<back07_e>();
  swing.persimmon = &fruit;
  swing.isCanFall = true;
  swing.fallPos = -5.0f;  // from y 2.83 down to the grass in front of the tree
  moving<back03_b>(set, "back03_b", {-2.6f, -0.4f, 0});
  // A cat that only fidgets: it never runs off.
  moving<back08_d>(set, "back08_d", {2.2f, -9.8f, 0}, "back03_c");
  tulips(set);
}

Prefab setOf(const char* name, void (*build)(GameObject&)) { return Prefab{name, build}; }

}  // namespace

std::vector<Prefab> backgroundSets() {
  return {setOf("back01", set01), setOf("back02", set02), setOf("back03", set03), setOf("back04", set04),
          setOf("back07", set07)};
}

void buildBackSets(Scene& scene, SceneParts& parts, StageParts& stage) {
  GameObject* back = stage.back;
  if (!back) {
    back = &scene.create("back");
    stage.back = back;
  }
  // The still backdrop may carry single, unmoving copies of the decorations; the sets bring their own.
  for (GameObject* child : back->children())
    if (child->name.starts_with("back0")) {
      child->setActive(false);
      scene.destroy(*child);
    }
  auto& script = back->addComponent<BackScript>();
  script.backSets = backgroundSets();
  script.gameController = parts.gameController;
}

}  // namespace gacha
