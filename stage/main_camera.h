#pragma once
// MainCameraScript: the camera object. It owns the current scene of the one stage (machine, coin tray,
// book and the overlays), the pending story event and the flags that keep sequences from overlapping;
// it turns stage touches into actions and plays the timed events.
//
// One class, implemented by concern in several files (main_camera_<concern>.cpp). Keep each concern's
// fields and operations together below, under its heading, and register its named operations in the
// constructor.
//
// Hooks:
// - `awake` (creation): haptics are prepared (output level, or switched off where unsupported); the web
//   addresses of the promotion buttons are read from the settings.
// - `start` (first frame): the game controller's script and the effect player are looked up, the scene
//   becomes OPENNING, the book window is hidden and the capsule button disabled.
// - `update`: the stage's per-frame handler (main_camera.cpp lists its steps in order).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/system.h"

namespace gacha {

class BGMSpeakerScript;
class Button;
class GameControllerScript;
class Haptics;
class Label;
class Notice;
class SoundController;
class SpriteRenderer;
class TutorialHint;

class MainCameraScript : public Behaviour {
 public:
  /// The scenes of the stage; stored as 32-bit integers.
  enum SCENE_NAME : std::int32_t { CRANE = 0, BONUS = 1, COIN = 2, COLLECTION = 3, OPENNING = 4, GFWINDOW = 5, END = 6 };
  /// Story events waiting to start.
  enum EVENT_NAME : std::int32_t { NONE = 0, UNLOCK = 1, ALIEN = 2 };

  MainCameraScript();

  void awake() override;
  void start() override;
  void update() override;

  // ---- Scene state shared with the other subsystems ----
  SCENE_NAME scene = OPENNING;
  EVENT_NAME eventName = NONE;
  bool isInPlay = false;                 ///< a coin is in and the play has not ended
  bool isGFWindowOpend = false;          ///< the restock window was opened in this empty period
  bool isGFFilmButtonPushed = false;
  bool isInterstitialADShowing = false;  ///< a full-screen story sequence is on screen
  bool isUiPanelOpen = false;  ///< the settings or the odds window is up: the stage takes no touches
  bool isRectADShowing = false;          ///< the rectangle advertisement is up: navigation buttons hidden
  DateTime collectShowTime;              ///< when the book was last opened (UTC)
  std::int32_t toSeries = 0;
  std::int32_t lockLevelForEvent = 0;
  Ref<GameObject> compPanel;             ///< the completion panel while it is shown

  // ---- References set in the scene ----
  Ref<GameObject> gameController;
  Ref<GameControllerScript> gameControllerScript;  ///< fetched from `gameController` on the first frame
  GameControllerScript* controller() const;        ///< the game controller's script, or null
  Ref<SoundController> soundController;            ///< found by the name "SoundController"

  // ---- Scenes and camera travel (main_camera_scenes.cpp) ----
  /// Rest heights of the camera and rest x of the book window and its buttons, world units.
  static constexpr float kMachineY = 0.3f, kTrayY = -6.0f;
  static constexpr float kBookShownX = 0.0f, kBookHiddenX = -7.0f;
  static constexpr float kBookButtonsShownX = 0.0f, kBookButtonsHiddenX = -2.0f;
  /// Speeds, world units per second.
  static constexpr float kCameraSpeed = 40, kBookSpeed = 40, kBookButtonsSpeed = 10;
  /// The item window is open while its world y is above this (closed at -5.8, open at -2.75).
  static constexpr float kItemWindowOpenAboveY = -5.7f;

  Ref<GameObject> capsulesArea;       ///< parent of the machine's capsules
  Ref<GameObject> coinArea;           ///< parent of the tray's coins
  Ref<GameObject> collectWindow;      ///< the book window ("createCollectScreen", "destroyKeyHolders")
  Ref<GameObject> CollectWindowBtns;  ///< the book's button group
  Ref<Button> bookButton, coinButton, capsuleButton, UFOButton;
  Ref<GameObject> bonusCoinText;      ///< shown with the UFO offer
  Ref<GameObject> itemWindow;         ///< the item card; its height tells whether it is open
  Ref<GameObject> itemWindowBackBlocker;  ///< full-screen touch blocker
  Ref<GameObject> getItem;            ///< the item-get overlay ("itemWindowClose", "itemWindowOpen")
  Ref<GameObject> presentButton;      ///< shown while the machine is empty, scaled in and out on x
  Ref<GameObject> feverButton;
  Ref<SpriteRenderer> feverNyanko;    ///< the fever button's character
  Ref<GameObject> bonusPanel;
  Ref<GameObject> gameFeatWindow;     ///< the restock window, scaled in and out on x
  Ref<GameObject> gameFeatCloseButton, filmButton, wallButton;
  Ref<GameObject> machineButton1, machineButton2;
  Ref<GameObject> PRButton1, PRButton2, MoreAppButton, InfoButton;
  Ref<GameObject> buttonBlocker;
  Ref<GameObject> skipButton, skipButton2;  ///< the story events' skip buttons (the first may be absent)
  Prefab compPanelTemplate;                 ///< the completion panel
  Ref<GameObject> compPanelParent;          ///< where the completion panel is made (the UI root)
  Ref<Label> compRateLabel;
  Ref<GameObject> compRateIcon;             ///< shown at 100 %
  Ref<GameObject> socialController;
  std::string waitSE, compSE, bonusStartSE, buttonPushSE;

  /// Web addresses of the promotion and information buttons (read from the settings when created).
  std::string developerPageAddress, moreAppsAddress, privacyPolicyAddress;
  /// The review page, copied for the player when neither a rating dialog nor a browser could show it.
  std::string reviewPageAddress;
  /// Where the game tells the player what a button did in place of the phone's own dialogs.
  Ref<Notice> notice;
  void showNotice(const std::string& message);
  /// The last address handed on to be opened, for tools and tests.
  std::string lastOpenedAddress;

  void ScrollToGachaScene();
  void ScrollToCoinScene();
  void switchCollectionWindow();
  void changeModeToCrane();
  void startOpenning();
  void endOpenning();
  void openGameFeatWindow();
  void closeGameFeatWindow();
  void enableCloseBtn();
  void askingNotification();
  /// The completion check, after every close of the item window.
  void showCompMess();
  void closeCompMess();
  void UpdateCompRateLabel();
  void presentBtnHideComplete();
  void pushPRBtn1();
  void pushMoreAppBtn();
  void pushInfoBtn();
  void pushReviewBtn();

  /// The shared predicate: the item card is up.
  bool isItemWindowOpen() const;
  /// The machine in view and nothing else going on: no opening or story, no play, card, window, panel or
  /// message, not the book nor the tray. Only from here does the back key (Esc) leave the game; anywhere
  /// else it closes what is open, or does nothing while a sequence runs.
  bool isPlainMachineView() const;
  /// The scene is the machine's and the camera has come to rest on it.
  bool isAtMachine() const;
  /// The completion-rate text for `owned` of `total` items: one decimal and "%", or "100%" when complete.
  static std::string compRateText(std::int32_t owned, std::int32_t total);

  // ---- Touch input (main_camera_touch.cpp) ----
  /// The object hit by the 2D test at a screen position: a point overlap, then the first collider of a
  /// ray straight down from there. Null when nothing is under the point.
  GameObject* hitTest2D(Vec2 screenPosition) const;
  /// The object nearest the camera under a screen position in the planar "3D" world, or null.
  GameObject* hitTest3D(Vec2 screenPosition) const;
  /// `hit`, unless a tutorial hint pointing at `target` lies under the screen position: then the target.
  /// The hints stand over what they point at, and a touch on one is meant for it.
  GameObject* throughHint(GameObject* hit, Vec2 screenPosition, std::string_view target) const;

  // ---- Lever and coin slot (main_camera_lever.cpp) ----
  /// The lever's click points: which comes next. Not reset on release.
  std::int32_t seStat = 0;
  float rotZ_base = 0;   ///< degrees: the lever's angle when the press first touched it
  float rotZ_prev = 0;   ///< degrees: the turn of this press so far (0, -20, -40, ...)
  bool mouseIsUp = true; ///< the current press has not touched the lever yet
  bool isRotated = false;
  bool isFinish = false;
  /// Degrees the lever turns per held frame, and where the lever coin rests and hides (local y).
  static constexpr float kLeverStep = 20;
  static constexpr float kLeverCoinRestY = 2.23f, kLeverCoinInsideY = 0.23f;

  Ref<GameObject> coinInsertArea;   ///< hit object "CoinInsertArea"
  Ref<GameObject> leverRoteteArea;  ///< hit object "LeverArea"
  Ref<GameObject> machineLeverBase, machineLever, machineLeverShadow;
  Ref<SpriteRenderer> machineLeverCoin;
  Ref<Label> HelpLabel;             ///< the first play's hint
  Ref<GameObject> nextCapsule;      ///< the empty machine's "next capsules in" line (pulsed by a slot tap)
  std::string emptySlotSE;          ///< the answer of a slot tapped on an empty machine
  std::string gachaCoinSE, gachaSE1, gachaSE2, gachaSE3;
  std::string coinInsertHaptic, leverRotationHaptic1, leverRotationHaptic2, leverRotationHaptic3;

  /// A press went down on the coin slot.
  void pushCoinInsertArea();
  /// A held frame whose 3D hit is the lever area.
  void rotateLever();
  /// A frame without a held pointer.
  void releaseLever();
  void insertCoinlFade(float val);
  void coinInsertComplete();
  void helplabelFadeOut(float val);
  /// The lever base's angle about the screen axis, read back in 0..360.
  float leverAngle() const;

  // ---- Advertising (main_camera_ads.cpp) ----
  Ref<GameObject> admob;        ///< the ad adapter (AdMob)
  bool isBannershow = false;    ///< the banner is wanted
  bool isRectshow = false;      ///< the item rectangle is wanted (written by the game controller)
  Ref<GameObject> bonusPanel2;  ///< the surprise present panel that sometimes stands in for the item rectangle
  Ref<Button> bonusPanel2Button;

  void showBannerAD();
  void hideBannerAD();
  /// The item rectangle, or now and then the surprise present panel in its place.
  void showRectAD();
  void hideRectAD();
  /// The window rectangle of the restock window.
  void PlayMovieNative();
  void HideMovieNative();
  void showBonusPanel2();
  void enableBonusPanel2();
  void pushBonusPanel2();

  // ---- Present box (main_camera_present.cpp) ----
  /// The blinking offer text beside the UFO button: fades out over 1 s after 3 s, in again likewise, and
  /// so on for ever once started (the scene starts it).
  void bonusCoinTextFadeOut();
  void bonusCoinTextFadeIn();
  void bonusCoinTextFade(float val);

  // ---- Fever (main_camera_fever.cpp) ----
  /// A rewarded video is ready to play (advertising's `isPreparedMovieReward`); empty: none ever is.
  std::function<bool()> isPreparedMovieReward;
  /// Step 8 of the per-frame handler: brings the fever button up while the offer's conditions hold.
  void updateFeverOffer();

  // ---- Story events (main_camera_events.cpp) ----
  /// The message window and the capsule counter; when the scene leaves them unset, the game
  /// controller's own are used.
  Ref<GameObject> mesWindow;
  Ref<Label> CounterLabel;
  /// Times of the unlock sequence, seconds after it starts.
  static constexpr float kUnlockHideBtnsAt = 0.1f, kUnlockDemoAt = 0.6f, kUnlockMessageAt = 4, kUnlockEndAt = 8;

  /// Opens the book on the page of `lockLevel` + 1 and plays its unlock; ends one lock level higher.
  void showUnlockDemo(std::int32_t lockLevel);
  void collectWindowHideBtns();
  void showUnlockDemoCorut();
  void showUnlockMessage();
  void endUnlockDemo();
  /// Announces an update (more items than the save has seen) once the machine is in view; waits while
  /// another message is up, looking again every `kUpdateNoticeRetry` seconds.
  void showUpdateNotice();
  static constexpr float kUpdateNoticeRetry = 1;

  /// Skip controls, bound in the scene: `showSkipBtn` shows the skip buttons for 3 s, `eventSkip` runs
  /// the game at `kSkipTimeScale` until the sequence ends.
  static constexpr float kSkipTimeScale = 7, kSkipButtonSeconds = 3;
  void eventSkip();
  void showSkipBtn();
  void hideSkipBtn();
  void setEventName(EVENT_NAME name) { eventName = name; }

  // ---- Series change (main_camera_series.cpp) ----
  // Nothing in the game calls these: they are entry points for scene bindings and automation. A caller
  // sets `toSeries` first; `playSeriesChange` does both and plays the whole change.
  Ref<SpriteRenderer> machine;   ///< the machine picture that flashes
  /// The machine's other pictures (glass, cap, outlet, slot, lever), flashed with it so the whole machine
  /// darkens evenly; each keeps its own colour under the flash.
  std::vector<Ref<SpriteRenderer>> machineParts;
  /// The banner with the new series' name, shown while the light bursts.
  Ref<GameObject> seriesBanner;
  Ref<Label> seriesBannerLabel;
  static constexpr float kSeriesBannerSeconds = 2.5f;
  Prefab machineChangeEffect;    ///< a looping particle effect with particle-effect children
  Ref<BGMSpeakerScript> BGMSpeaker;
  /// Where the effect appears and how it is stretched (its emitters span the machine from below).
  static constexpr Vec3 kChangeEffectAt{0, -4, 0}, kChangeEffectScale{3, 100, 1};
  /// The normal music returns this long after the flash began: the length of the jingle.
  static constexpr float kReplayBGMDelay = 2.32f;

  /// Plays the jingle and switches the game controller to `toSeries` (its item list rebuilt, progress
  /// saved). A series without items is refused with a log line: false, nothing changed.
  bool changeSeries();
  /// Step of the flash: the machine's colour := (val, val, val, 1); the first step schedules `replayBGM`.
  void flashingMachine(float val);
  void replayBGM();
  void changeSeriesEffect();
  /// The new series' name in its banner, for `kSeriesBannerSeconds`.
  void showSeriesBanner();
  void hideSeriesBanner();
  /// The whole change to `series`: `toSeries`, `changeSeries`, the flash and the effect. False when refused.
  bool playSeriesChange(std::int32_t series);

  // ---- Story comics (main_camera_comics.cpp) ----
  /// The stage's moves while a comic is up (world units) and the times of the comic sequence, seconds.
  static constexpr float kScorePanelRise = 0.3f, kMachineDrop = 8, kComicMoveSeconds = 2;
  static constexpr float kComicStartAt = 1, kComicEndAt = 2.5f;
  Ref<GameObject> scorePanel;   ///< the counters at the top, moved up out of the way of a comic
  Ref<GameObject> machineAssembly;  ///< the whole machine (`machine` is its body), moved out of a comic's view
  Ref<GameObject> demoPanel;    ///< the comic panel (DemoPanelScript) with its curtain widget
  Ref<GameObject> tudukiLabel;  ///< "つづく", hidden while a comic closes
  /// Duplicate counts (÷ DEMO_RATE) after whose story comic the player is asked for a rating.
  static constexpr std::int32_t kRatingComics[] = {1, 54, 109};

  /// The comic sequence: the machine slides away and the comic of the duplicate count comes up.
  void showAlienkDemo();
  void startAlienDemo();
  /// Closes the comic panel (its back button), in story and browse mode alike.
  void endAlienDemo();
  void endAlienDemoComplate();
  /// The book's comic button: the comic panel in browse mode.
  void presentBtnBook();
  void demoPanelFade(float val);
  /// Asks the platform for the player's rating; when it cannot, a notice says so and offers the address.
  bool requestRating();

 private:
  /// The scene's tutorial hints, for the touches that pass through them on every held frame.
  mutable KeptComponents<TutorialHint> hints_;
  /// The flashed pictures and their own colours, from the start of a series change's flash to its end.
  std::vector<std::pair<Ref<SpriteRenderer>, Color>> flashBase_;
  /// Registers the present and fever operations as the object is made.
  struct PresentOperations {
    explicit PresentOperations(MainCameraScript& camera);
  };
  PresentOperations presentOperations_{*this};
  /// Registers the advertising operations as the object is made, next to what the constructor registers.
  struct AdOperations {
    explicit AdOperations(MainCameraScript& camera);
  };
  AdOperations adOperations_{*this};
  /// Registers the story event operations as the object is made.
  struct EventOperations {
    explicit EventOperations(MainCameraScript& camera);
  };
  EventOperations eventOperations_{*this};
  /// Registers the series change operations as the object is made.
  struct SeriesOperations {
    explicit SeriesOperations(MainCameraScript& camera);
  };
  SeriesOperations seriesOperations_{*this};
  /// The message window: the scene's, else the game controller's.
  GameObject* messageWindow() const;
  /// Calls a show operation of the message window; a window that lacks it is logged.
  void showMessage(const char* operation, OpArg value = std::nullopt);
  /// Calls an operation of the ad adapter; a missing adapter or operation is logged.
  void tellAdMob(const char* operation);

  void registerOperations();
  void registerSceneOperations();
  void registerLeverOperations();

  // Steps of the per-frame handler.
  void updatePromotionButtons();
  void updateTravel();
  void updateMachineEmpty();
  void collectCoins();
  void updateLever();
  void pressOnStage();
  void pressKeyHolder(GameObject& holder);
  void tellLockedPage(GameObject& holder);
  void pressEjectedCapsule();
  void updateNavigationButtons();
  void startPendingEvent();
  void offerSkip();
  /// The opening (until it hands the machine over), an unlock or a story comic is running.
  bool isSkippable() const;
  bool openingHandedOver_ = false;

  void offerRule(bool bounce);
  /// Opens the comic panel over the stage; in browse mode its reading starts at once.
  void openComicPanel(bool browse, float musicFadeSeconds);
  bool comicFromStory_ = false;  ///< the open comic came from a story event (not browsing)
  bool comicBrowsing_ = false;   ///< the book's comics are open for reading
  GameObject* machineToMove() const;
  void setNavigationEnabled(bool book, bool coin, bool capsule);
  void setLeverAngle(float degrees);
  void finishLever();
  void setFeverButtonShown(bool shown);
  void openAddress(const std::string& address);

  /// The scene this behaviour lives in (the field `scene` hides the base's accessor).
  Scene& stage() const { return Component::scene(); }
  void playSE(const std::string& clip) const;
  Haptics* haptics() const;
  /// A designed clip on devices that meet the haptics library's advanced requirements, else a constant
  /// vibration.
  void playHaptic(const std::string& clip, float level, float frequencyShift, float amplitude, float frequency,
                  float seconds) const;
  std::int32_t tutorialStage() const;
  void tutorialStageUp();
};

}  // namespace gacha
