// The cameras, the scenery behind the stage and the wiring of the camera object into the machine and
// the tray.
//
// Two cameras: "Main Camera" looks at the stage and travels between the machine (y 0.3) and the tray
// (y -6); "UI Camera" stays put and draws the UI layer on top of it. Both keep 6.4 world units across the
// screen. The UI root, at the origin and scaled 0.01, lays the widgets out in design pixels.

#include "core/game_controller.h"
#include "platform/render.h"
#include "scene/stage_build.h"
#include "scene/tray_view_fit.h"
#include "services/ad_mob.h"
#include "services/bgm_speaker_script.h"
#include "services/scale_2d_camera.h"
#include "stage/main_camera.h"
#include "stage/mobile_input.h"

namespace gacha {
namespace {

constexpr float kCameraZ = -10;

SpriteRenderer& sprite(Scene& scene, const std::string& name, const std::string& path, Vec3 at,
                       const char* layer, int order, GameObject* parent) {
  GameObject& o = scene.create(name, parent);
  o.transform().localPosition = at;
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = path;
  r.sortingLayerName = layer;
  r.sortingOrder = order;
  return r;
}

void setUpCameraObject(MainCameraScript& camera, const SceneParts& parts) {
  camera.gameController = parts.gameController;
  camera.waitSE = "Sound/wait";
  camera.compSE = "Sound/comp";
  camera.bonusStartSE = "Sound/bonusStart";
  camera.buttonPushSE = "Sound/buttonPush";
  camera.gachaCoinSE = "Sound/gachaCoin";
  camera.emptySlotSE = "Sound/noCoin";
  camera.gachaSE1 = "Sound/gacha1";
  camera.gachaSE2 = "Sound/gacha2";
  camera.gachaSE3 = "Sound/gacha3";
  camera.coinInsertHaptic = "Haptics/coinInsert";
  camera.leverRotationHaptic1 = "Haptics/leverRotation1";
  camera.leverRotationHaptic2 = "Haptics/leverRotation2";
  camera.leverRotationHaptic3 = "Haptics/leverRotation3";
}

}  // namespace

void buildCameras(Scene& scene, SceneParts& parts, StageParts& stage) {
  GameObject& main = scene.create("Main Camera");
  main.transform().localPosition = {0, MainCameraScript::kMachineY, kCameraZ};
  auto& view = main.addComponent<Camera>();
  view.isMain = true;
  view.cullingMask = ~(1u << kLayerUi);
  view.backgroundColor = Color::bytes(0xa9, 0xdc, 0xff);
  // Before the sizing, so that the width the sizing reads each frame is that frame's.
  auto& trayFit = main.addComponent<TrayViewFit>();
  auto& sizing = main.addComponent<Scale2dCamera>();
  trayFit.fit = &sizing;
  auto& camera = main.addComponent<MainCameraScript>();
  setUpCameraObject(camera, parts);
  parts.mainCamera = &main;
  stage.camera = &camera;

  GameObject& uiCameraObject = scene.create("UI Camera");
  uiCameraObject.transform().localPosition = {0, 0, kCameraZ};
  auto& uiCamera = uiCameraObject.addComponent<Camera>();
  uiCamera.cullingMask = 1u << kLayerUi;
  uiCamera.depth = 1;
  uiCamera.clearDepthOnly = true;
  uiCameraObject.addComponent<Scale2dCamera>();

  GameObject& root = scene.create("UI Root");
  root.layer = kLayerUi;
  root.transform().localScale = {0.01f, 0.01f, 1};
  parts.uiRoot = &root;
}

void buildScenery(Scene& scene, StageParts& stage) {
  GameObject& back = scene.create("back");
  stage.back = &back;
  sprite(scene, "sky", "Back/sky", {0, 1.0f}, "Background", 0, &back);
  const struct {
    const char* path;
    float x, y;
  } far[] = {{"Back/cloud_a", -1.9f, 4.6f}, {"Back/cloud_b", 2.0f, 3.3f}, {"Back/cloud_c", -2.4f, 2.2f}};
  for (const auto& c : far) sprite(scene, c.path + 5, c.path, {c.x, c.y}, "Background", 1, &back);
  sprite(scene, "hills", "Back/hills", {0, -0.9f}, "Background", 2, &back);
  sprite(scene, "ground", "Back/ground", {0, -7.4f}, "Background", 3, &back);
  const struct {
    const char* path;
    float x, y;
  } decorations[] = {{"Back/back01_a", -0.9f, 4.9f},   {"Back/back01_i", -2.5f, -1.9f}, {"Back/back02_g", 2.55f, -1.6f},
                     {"Back/back04_n", -2.75f, -2.85f}, {"Back/back04_n", 2.7f, -3.4f},  {"Back/back01_c", 2.5f, 1.4f},
                     {"Back/back03_b", -2.6f, -0.4f},   {"Back/back03_d", -2.6f, -9.6f}, {"Back/back02_k", 2.3f, -9.9f}};
  for (const auto& d : decorations) sprite(scene, d.path + 5, d.path, {d.x, d.y}, "Background", 4, &back);

  // The book window rests outside the view on the left and slides over the machine; the book itself
  // fills it once the collection is part of the game.
  GameObject& book = scene.create("CollectWindow");
  book.transform().localPosition = {MainCameraScript::kBookHiddenX, MainCameraScript::kMachineY, 0};
  sprite(scene, "page", "Book/page", {0, 0, 0}, "Default", 200, &book);
  stage.camera->collectWindow = &book;
}

void wireStage(SceneParts& parts, StageParts& stage) {
  MainCameraScript& camera = *stage.camera;
  camera.capsulesArea = parts.capsulesArea;
  camera.coinArea = parts.coinArea;
  camera.coinInsertArea = parts.coinInsertArea;
  camera.leverRoteteArea = parts.leverRoteteArea;
  camera.machineLeverBase = parts.machineLeverBase;
  camera.machineLever = parts.machineLever;
  camera.machineLeverShadow = parts.machineLeverShadow;
  camera.machineLeverCoin = parts.machineLeverCoin;
  camera.getItem = parts.getItem;
  camera.bonusPanel = parts.bonusPanel;
  camera.buttonBlocker = parts.buttonBlocker;
  camera.admob = parts.admob;
  if (auto* adapter = parts.admob ? parts.admob->getComponent<AdMob>() : nullptr) {
    adapter->mainCamera = parts.mainCamera;
    adapter->gameController = parts.gameController;
  }
  camera.machine = parts.machinePic;
  camera.machineChangeEffect = parts.machineChangeEffect;
  camera.BGMSpeaker = stage.bgmSpeaker;

  if (auto* c = parts.gameController ? parts.gameController->getComponent<GameControllerScript>() : nullptr) {
    c->mainCamera = parts.mainCamera;
    c->admob = parts.admob;
    // The UFO and fever offers wait for a video that is ready to play.
    camera.isPreparedMovieReward = [controller = Ref<GameControllerScript>(c)] {
      return controller && controller->isPreparedMovieReward();
    };
    c->mobileInput = stage.mobileInput;
    c->openningPanel = stage.openning;
    c->back = stage.back;
  }
}

}  // namespace gacha
