#pragma once
// GameControllerScript: the scene object "GameController", owner of the game's whole state: the tables,
// the saved progress, coins and capsules, timers and the pending reward.
//
// One class, implemented by concern in several files (game_controller_<concern>.cpp). Keep each concern's
// fields and operations together below, under its heading, and register its named operations (those that
// buttons, scheduled calls or other objects reach by name) in the constructor.
//
// Start-up, in the engine's order:
// - `awake` (creation): "registerNotificationHandlers" (the notifications concern), frame rate, opening
//   panel, the three tables, the launch flags, the tilt setting.
//   A broken or missing table throws TableError; the driver prints it and exits non-zero, and nothing is
//   written to the save.
// - `start` (first frame): every other saved value, the series list, the tray's coins. Steps that belong
//   to other concerns are reached by operation name, in this order: "reflashCounterLabel",
//   "SetBack" (on `back`), "prepareNotifications" (only if the player was asked about notifications),
//   "UpdateCompRateLabel" (on `mainCamera`), "redropCoin" once per tray coin, "reflashSameCount",
//   "ChainBreakHaptic". Each must be registered: a missing operation is a programming error.
// - `update` (every frame): purse label, restock timer, coin-drop timer, tutorial, pending reward, in that
//   order (game_controller_coins.cpp).
// - `onApplicationQuit`: the whole progress is saved and the store flushed.

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/draw_odds.h"
#include "core/item_draw.h"
#include "core/player_settings.h"
#include "platform/notifications.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/system.h"

namespace gacha {

/// The highest lock level: the last page index of the collection book (17 pages of 15 items).
inline constexpr std::int32_t kMaxLockLevel = 16;
/// Where the opened-capsule and duplicate counters stop.
inline constexpr std::int32_t kMaxCounter = 9999;

class Label;
class MainCameraScript;

class GameControllerScript : public Behaviour {
 public:
  GameControllerScript() {
    registerTableOperations();
    registerSaveOperations();
    registerDrawOperations();
    registerLevelOperations();
    registerCoinOperations();
    registerPlayOperations();
    registerOpenOperations();
    registerAdOperations();
    registerTutorialOperations();
    registerPresentOperations();
    registerFeverOperations();
    registerNotificationOperations();
  }

  void awake() override;
  void start() override;
  void onApplicationQuit() override;
  void onDestroy() override;

  // ---- Class-wide tuning ----
  static constexpr std::int32_t PLAY_COST = 2;    ///< coins per play
  static constexpr std::int32_t MAX_PAGE = 17;    ///< story pages
  static constexpr std::int32_t MAX_SAME = 1635;  ///< highest duplicate count that still has a goal
  static constexpr std::int32_t PAGE_RATE = 0;    ///< story-page outcome of a draw; 0 switches it off
  static constexpr std::int32_t SAME_RATE = 20;   ///< forced-duplicate outcome of an ordinary draw
  static constexpr std::int32_t DEMO_RATE = 15;   ///< duplicates per story-comic unlock

  // ---- Tables (game_controller_tables.cpp) ----
  /// Resource paths of the three tables (set in the scene).
  std::string itemDataCSV = "tables/items";
  std::string seriesDataCSV = "tables/series";
  std::string scenarioDataCSV = "tables/scenario";

  std::vector<ItemData> itemData;          ///< element k is line k; element 0 a default record
  std::vector<SeriesData> seriesData;      ///< element k is series k
  std::vector<ScenarioData> scenarioData;  ///< indexed by page number
  std::vector<ItemData> itemDataInSeries;  ///< the current series' items, in table order
  std::int32_t seriesNo = 0;               ///< the current series: 1 after creation
  std::int32_t MAX_ITEM = 0;               ///< itemDataInSeries.size()

  /// Reads the three tables into the record arrays. Throws TableError, also when the saved collection
  /// holds items or series past the tables' ends (`checkSaveFitsTables`).
  void loadTables();
  void checkSaveFitsTables() const;
  /// Rebuilds `itemDataInSeries` and `MAX_ITEM` for a series.
  void makeItemDataInSeries(std::int32_t val);
  /// Makes `val` the current series and rebuilds its list.
  void changeSeries(std::int32_t val);
  /// The current series' resource directory.
  std::string getSeriesDirectory() const;
  /// A copy of the current series' record (a default record when the table has no such line).
  SeriesData getSeriesData() const;

  // ---- Saved progress (game_controller_save.cpp) ----
  bool isFirstLaunch = true;         ///< the first launch's opening has not finished yet
  bool isAskedATT = false;           ///< carried from load to save
  bool isGEnable = true;             ///< tilt input on
  bool isFirstBonusCapsule = true;   ///< the bonus-capsule explanation is still to come
  bool isComp = false;               ///< the player completed the game
  bool isNotificationAsked = false;  ///< the player was asked about notifications
  std::int32_t numOfCoin = 0;          ///< coins in the purse
  std::int32_t numOfDropingCoin = 0;   ///< coins lying in the tray
  std::int32_t numOfCapsule = 0;       ///< capsules in the machine
  std::int32_t numOfGetCapsule = 0;    ///< capsules opened so far
  std::int32_t numOfBonusCapsule = 0;  ///< bonus capsules among the machine's capsules
  std::int32_t numOfGetPage = 0;       ///< story pages won
  std::int32_t numOfGetSame = 0;       ///< duplicates drawn
  std::int32_t lockLevel = 0;          ///< 0..kMaxLockLevel
  std::int32_t tutorialStage = 0;
  DateTime lastDateTime;      ///< UTC time base of the coin-drop timer
  DateTime capsuleSapwnTime;  ///< UTC time base of the restock timer
  DateTime feverSpanTime;     ///< when the fever offer was last used up; the minimum date before that
  std::vector<std::int32_t> isHaveItem;    ///< per item number: times obtained (0 = not owned)
  std::vector<std::int32_t> isHaveSeries;  ///< per series number: owned when > 0
  std::int32_t nextItemNo = 0;             ///< the draw's successor chain; 0 on every launch
  /// The save was written when the item table was shorter: the game has been updated since, and the
  /// camera object announces it once the machine is in view. Set by the load, cleared by the announcement.
  bool hasUnseenItems = false;

  /// Writes the whole progress to the store. Does nothing before the first frame has loaded it, so an
  /// early quit never overwrites a save with defaults.
  void saveGameData();
  /// The launch flags read at creation.
  void loadLaunchFlags();
  /// Every other saved value, as the first frame reads them.
  void loadGameData();
  bool isProgressLoaded() const { return progressLoaded_; }
  /// Once the opening is over, and once a run: the message window says that progress cannot be saved
  /// while the store's writes fail. Called every frame.
  void warnOfSaveTrouble();

  // ---- Scene references of the start-up (set in the scene) ----
  Ref<GameObject> openningPanel;  ///< the opening panel, made active at creation
  Ref<GameObject> mobileInput;    ///< tilt input: "enableG" / "disenableG"
  Ref<GameObject> back;           ///< the background: "SetBack"
  Ref<GameObject> mainCamera;     ///< the camera object: "UpdateCompRateLabel"
  Ref<GameObject> soundController;  ///< the effect player, found by name on the first frame

  // ---- Values made with the controller, for other concerns ----
  bool isFinishedPlaying = true;
  bool isInReview = false;
  std::vector<Ref<GameObject>> outline = std::vector<Ref<GameObject>>(4);
  std::vector<Ref<GameObject>> bonusCapsle = std::vector<Ref<GameObject>>(15);

  // ---- Coins and restock (game_controller_coins.cpp) ----
  // Scene values.
  std::int32_t NUM_OF_CAPSULE_MAX = 20;     ///< capsules after a restock
  std::int32_t numOfCoinMax = 99;           ///< purse capacity
  std::int32_t numOfDropingCoinMax = 10;    ///< tray capacity
  std::int32_t COIN_RESPAWN_TIME = 180;     ///< seconds per coin dropped into the tray
  std::int32_t CAPSULE_RESPAWN_TIME = 600;  ///< seconds the empty machine waits for its restock
  bool isCapselNeedRespawn = false;         ///< fill the machine when the opening ends
  // State.
  std::int32_t rewardKind = 0;       ///< pending reward: 0 none, 1 video coins, 2 video capsules (fever), 3 present
  std::int32_t numOfRewardCoin = 0;  ///< coins of the present being shown
  bool isOpeninngDone = false;       ///< the opening has ended: rewards may be paid
  // Scene objects and assets.
  Ref<Label> coinLabel;                         ///< purse text; rests at scale (2, 2), flashes to (3, 3)
  Ref<Label> remainLabelGF;                     ///< time left until the restock, in the restock window
  Prefab coinTemplate;                          ///< a tray coin ("Coin")
  Ref<GameObject> coinArea;                     ///< parent of the tray's coins
  Prefab capsuleTemplate;                       ///< a machine capsule ("Capsule")
  Ref<GameObject> capsulesArea;                 ///< parent of the machine's capsules
  Prefab bubbleEffect1, bubbleEffect2;          ///< made whenever the capsule count changes
  Ref<GameObject> bonusPanel, buttonBlocker;    ///< the present ceremony's panel and its touch blocker
  Ref<GameObject> mesWindow;                    ///< the message window
  Ref<GameObject> fb;                           ///< shown a little after the opening
  std::string coinSpawnSE, bubbleSE, ShareBonusSE;

  /// The per-frame handler: purse label, restock timer, coin-drop timer, tutorial, pending reward.
  void update() override;
  bool canPlayGame() const { return numOfCoin >= PLAY_COST; }
  /// Purse plus `val`, at most `numOfCoinMax`; saves.
  void addCoin(std::int32_t val);
  /// One coin fewer lies in the tray; saves.
  void getCoin();
  /// Purse minus `val`, at least 0; no save.
  void useCoin(std::int32_t val);
  /// Drops a new coin into the tray when there is room; saves in every case.
  void dropCoin();
  /// Puts a saved tray coin back: no sound, no count, no save.
  void redropCoin();
  /// Fills the machine with `val` capsules, the first `numOfBonusCapsule` of them bonus capsules, and
  /// sets `numOfCapsule` := `val`.
  /// `val` capsules in the machine. Restored ones are simply there; `isArriving` ones (a restock) come in
  /// one after another, each with its ring and pop.
  void respawnCapsule(std::int32_t val, bool isArriving = false);
  void respawnCapsuleForInit();
  void getCapsule();
  /// The bubble sound and the two bubble effects.
  void measureCapsules();
  void resetCoinLabelColor();
  /// Starts the present ceremony for the pending reward (coins by `rewardKind`).
  void addCoinFromTapjoy();
  /// The opening is done now; `fb` comes up `time` seconds later.
  void DelayObjActive(float time);
  void ObjActive();
  /// The coins a present of this reward kind holds (kind 3 draws its amount).
  std::int32_t rewardCoins(std::int32_t kind);
  /// The restock window's countdown text for the time left: minutes (hours dropped), ":", two-digit seconds.
  static std::string remainText(TimeSpan remaining);
  /// How long until the coin-drop timer drops the next coin into the tray (zero when one is due).
  TimeSpan timeToNextCoin() const;
  /// How long until the empty machine is restocked (zero when it is due).
  TimeSpan timeToRestock() const;
  /// Capsules came into the machine (a restock, the opening's refill, fever): the next empty period
  /// opens the restock window again.
  void machineFilled();

  // ---- Play (game_controller_play.cpp) ----
  /// Marks the machine's outlet; the capsule nearest to it is the one ejected.
  Ref<GameObject> ejectArea;
  /// The composed capsule shown at the outlet once the opening starts, and its parts.
  Ref<GameObject> ejectedCapsule, ejectedCapsuleUp, ejectedCapsuleDown, ejectedCapsuleInside, ejectedCapsuleInsideBase;
  std::string noCoinSE, bonusCapsule2SE;
  /// Where the ejected capsule comes to rest.
  static constexpr Vec3 kOutletPosition{-0.25f, -1.6f, 0};

  /// Takes the play's coins when the purse holds enough; true when the play may go on.
  bool playGame();
  /// Moves the capsule nearest the outlet out of the machine and renames it "Capsule(ejected)".
  void ejectCapsule();
  /// Resets the outlet display after a play and ends the play.
  void initEjectCapsule();

  // ---- Capsule opening (game_controller_open.cpp) ----
  // Scene objects and assets.
  Ref<GameObject> fadeBack;  ///< full-screen backdrop dimmed behind the opened capsule and the item card
  std::string capsuleDownOrange, capsuleDownRed, capsuleDownGreen, capsuleDownBlue, capsuleDownYellow,
      capsuleDownPurple;  ///< lower shells of the opened capsule, by capsule kind
  Prefab puffParticle;       ///< the puff as the capsule splits
  Prefab fireworksParticle;  ///< one burst of the fever's fireworks
  std::vector<Prefab> starParticle = std::vector<Prefab>(4);  ///< by rarity: none, "R", "SR", "UR"
  Ref<GameObject> itemWindow;  ///< the item card (ItemWindowScript), filled for every opened capsule
  Ref<GameObject> getItem;     ///< the item-get presentation (GetItem) that brings the card up
  Ref<GameObject> numLabel, itemNameLabel2;  ///< a duplicate's count and name, shown beside it on the stage
  Ref<GameObject> feverButton;
  std::string capsuleOpenSE, newItemSE;
  std::vector<std::string> catSE;  ///< the duplicate's cat; one of the first four plays
  bool isPlayChainBreakHaptic = false;  ///< a chain broke since the last poll

  /// Opens the capsule lying at the outlet ("Capsule(ejected)"): the draw, its bookkeeping and the reveal.
  void openEjectCapsule();
  /// Dismisses a duplicate's presentation; only while `hazureButton` is up.
  void hideItems();
  /// The fanfare, and the card comes up for the item just won.
  void itemWindowOpen();
  /// Value-tween steps: alpha of the item picture, of the shells, of the backdrop.
  void itemFade(float val);
  void capsuleFade(float val);
  void backlFade(float val);
  void playCapsuleOpenSE();
  void showPuffEffect();
  /// Stars coloured by the won item's rarity, where the item stands.
  void showStarEffect();
  void playSameSound();
  void showFireworks();
  /// The fever's fireworks: drawn as `showFireworks` draws its place, but over the machine's dome, where
  /// they are seen rather than behind the counters.
  void showFeverFireworks();
  void setnopeLabelColor();
  void resetnopeLabelColor();
  void SetChainBreakHaptic();
  /// One heavy pulse for whatever chains broke since the last poll; polls itself every 0.2 s.
  void ChainBreakHaptic();
  /// The lower shell of a capsule kind (orange for kinds outside the table).
  const std::string& capsuleDownFor(std::int32_t kind) const;
  /// The star effect of a rarity (the plain one for anything but "R", "SR", "UR").
  const Prefab& starParticleFor(const std::string& rarelyty) const;
  static constexpr float kChainBreakPoll = 0.2f;  ///< seconds

  // ---- Advertising of the reveal (game_controller_ads.cpp) ----
  /// The item rectangle for a new item's reveal, instead of the banner.
  void showNativeADforNewItem();
  /// The same for a duplicate, whose skip button comes up a second later.
  void showNativeADforDaburi();
  /// The reveal is over: the item rectangle goes, the banner comes back (only if the rectangle was wanted).
  void hideNativeAD();

  // The rewarded video: asked for by the present button and the fever button, played by the ad adapter.
  Ref<GameObject> admob;  ///< the ad adapter (AdMob)
  /// Plays a rewarded video when one is ready (the banner goes meanwhile); else says that none is.
  /// What a press for a video says when no video is ready, rather than doing nothing.
  static constexpr const char* kNoVideoText = "いまは どうがが ないよ";
  void ShowMovieRiwerd();
  /// A rewarded video is ready to play.
  bool isPreparedMovieReward() const;
  /// The network reports the reward earned.
  void MovieRewardCallbackFinishedPlaying();
  /// The video closed: an earned reward becomes `rewardKind` 2 (fever) or 1 (coins); the banner comes back.
  void MovieRewardCallbackAdClose();

  // ---- Tutorial (stage/tutorial.cpp) ----
  /// The first play and the first coin pick-up, step by step. Stages 0, 2, 4, 7 and 9 show a hint at once
  /// and move on to the stage after them, which waits for the player's action.
  enum TUTORIAL_NAME : std::int32_t {
    INSERT_COIN = 0,
    INSERT_COIN_AFTER = 1,
    ROTATE_LEVER = 2,
    ROTATE_LEVER_AFTER = 3,
    GET_CAPSULE = 4,
    GET_CAPSULE_AFTER = 5,
    ITEM_DISC_SHOWING = 6,
    CHENGE_SCENE = 7,
    CHENGE_SCENE_AFTER = 8,
    GET_COIN = 9,
    GET_COIN_AFTER = 10,
    TUTORIAL_FINISHED = 11,
  };
  Ref<GameObject> tutorialObj;  ///< the hint shown now
  /// The coin slot's hint shown again while the first item's stage waits for more plays; not a stage's hint.
  Ref<GameObject> playOnHint;
  /// The hints of stages 0, 2, 4, 7 and 9, in that order (set in the scene).
  std::vector<Prefab> tutorialTemplate = std::vector<Prefab>(5);

  /// Every frame while the tutorial runs: shows the hint a stage asks for, then saves.
  void showTutorial();
  /// The player did what the hint said: the hint goes and the next stage begins.
  void tutorialStageUp();


  // ---- Present box (game_controller_present.cpp) ----
  // The present ceremony: a panel with a closed box opens, the box shakes, opens, shows "+N" and the coins
  // go into the purse; also the direct gift of sharing and the surprise panel's hand-over.
  bool isCoupsuleReward = false;  ///< the next completed rewarded video pays capsules (fever), else coins
  Ref<GameObject> presentBox, presentEffect, getBtn;  ///< the box picture, its sparkle, the get button
  Ref<GameObject> bonusLabel, bonusLabel2, bonusCoin, bonusEffect;  ///< "+N", a second label, coin, burst
  Ref<GameObject> bonusBack;  ///< the panel's background widget
  /// Pictures of the closed and the opened box (the opened one is shown from `openPresentBox2` on).
  std::string presentBoxClosedSprite, presentBoxOpenSprite;
  std::string boxOpenSE, coinGetSE;

  /// The present button: a rewarded video that pays coins.
  void pushPresentBtn();
  /// The box shakes; its second half follows 1.5 s later.
  void openPresentBox();
  /// The box opens, "+N" shows, the coins are paid, then everything fades and the panel resets.
  void openPresentBox2();
  /// Pays a present: purse plus `val` (at most `numOfCoinMax`), saved; the coin counter flashes.
  void getBonusCoin(std::int32_t val);
  void bonusLabelFade(float val);
  void bonusPanelFade(float val);
  void bonusBacklFade(float val);
  /// Closes the panel and restores it for the next present.
  void resetBonusPanel();
  /// A gift of `val` coins without ceremony (sharing).
  void addBonusCoin(std::int32_t val);
  /// Closes the item screen for the surprise panel: the duplicate's view or the item card.
  void hideItemsForBonusPanel();
  static constexpr float kPresentShakeSeconds = 1, kPresentOpenDelay = 1.5f;

  // ---- Fever (game_controller_fever.cpp) ----
  // The fever offer: a button with its lucky cat, pressed for a rewarded video that turns every capsule in
  // the machine into a bonus capsule and fills the machine up with more.
  bool isFeverOK = true;  ///< the offer may come (scene value; only ever cleared, so at most once a run)
  bool isCanCapsuleSpawn = false;  ///< set once the machine scene begins after the opening; nothing reads it
  Ref<GameObject> feverNyanko;  ///< the character beside `feverButton`
  Prefab feverButtonEffect, changeParticle, smokeParticle;
  std::string feverSE, feverBtnSE, capsuleSpawnSE;
  /// Seconds between two capsules turned or added by fever.
  static constexpr float kFlashInterval = 0.14f;
  /// A fever has filled the machine in this run and the last bonus capsule is not played yet (not saved:
  /// a banner says so while it lasts).
  bool isFeverRound = false;

  void pushFeverBtn();
  /// The button and its cat at alpha `val`.
  void feverBtnFade(float val);
  void deactivateFeverBtn();
  /// Fireworks, then every ordinary capsule turns into a bonus capsule and the machine fills up with more.
  void startFeverMode();
  /// One new bonus capsule with its effects.
  void addFlashCapsule();
  /// Turns `obj` into a bonus capsule after `delay` seconds, if it is still in the machine by then.
  Coroutine changeFlashCapsule(float delay, Ref<GameObject> obj);
  /// A restocked capsule's turn to come in: hidden until then, it plays its arrival after `delay` seconds.
  Coroutine arriveInTurn(float delay, Ref<GameObject> capsule);
  /// The offer ran out: the button goes and the offer is used up.
  void disappearFeverButton();
  /// `val` bonus capsules: new ones when there is room, else ordinary ones turned.
  void addBonusCapsule(std::int32_t val);

  // ---- Local notifications (game_controller_notifications.cpp) ----
  // While the app is away: ten present notifications over half a year and, with an empty machine, one for
  // its restock; all withdrawn when the app comes back and at launch. Nothing before the player was asked.
  std::string notificationMessage_Capsule = "カプセルが入荷しました！";
  std::string notificationMessage_Reward = "ここから起動するとコイン0〜10枚をプレゼント！";
  /// Delays of the present notifications after going to the background, seconds.
  static constexpr double kPresentDelays[] = {86400,    259200,   604800,   1209600,  3801600,
                                              6393600,  8985600,  11577600, 14169600, 16761600};

  /// The opened handler on the notification service and the background handler on the observer.
  void registerNotificationHandlers();
  /// At launch, once the player was asked: starts the service and withdraws everything it still holds.
  void prepareNotifications();
  void OnChangeBackgroundStatus(bool isBackground);
  /// The app was opened through a notification: a present's pays on a later frame (`rewardKind` 3).
  void OnLocalNotificationOpened(const NotificationContent& delivered);
  /// The first time only: remembers that the player was asked, saves, and starts the service, which asks.
  void askingNotification();
  NotificationContent PrepareNotificationContent(const std::string& message) const;
  NotificationContent PrepareNotificationContentForReward() const;
  /// One restock notification with `message` as its body, `delay` seconds from now (given to the service
  /// as it is, zero or less included).
  void ScheduleLocalNotification(const std::string& message, double delay);
  /// One present notification, `delay` seconds from now.
  void ScheduleLocalNotificationForReward(double delay);

  // ---- Item draw (game_controller_draw.cpp) ----
  /// Result of the latest draw: a position in `itemDataInSeries`, or -1 for a story page.
  std::int32_t gettingItemNoInSeries = 0;
  Ref<GameObject> nopeIcon;   ///< duplicate counter icon
  Ref<Label> nopeLabel;       ///< duplicate count
  Ref<Label> nopeMaxLabel;    ///< the next duplicate goal
  Ref<GameObject> hazureButton;  ///< dismisses a duplicate's presentation

  /// One draw into `gettingItemNoInSeries`; `isNoSame` asks for an item not owned yet (a bonus capsule).
  void setGettingItemNo(bool isNoSame);
  /// Items of the reachable range not owned yet.
  std::int32_t getNumberOfNotGetItem() const;
  /// Raises the unlock event when nothing of the reachable range is missing.
  void checkAllGetCurrentItem();
  /// Positions of the current series whose item is owned.
  std::int32_t getNumberOfHavingItem() const;
  std::int32_t getNumberOfItem(std::int32_t series) const;
  std::int32_t getNumberOfHavingItem(std::int32_t series) const;
  std::int32_t getNumberOfAverrableItem(std::int32_t series) const;
  /// Completion of the current series, percent.
  std::int32_t getCompRate() const;
  std::int32_t getCompRate(std::int32_t series) const;
  std::int32_t getNumberOfHavingSeries() const;
  std::int32_t getSeriesCompRate() const;
  /// Shows the duplicate count and its next goal.
  void reflashSameCount();
  /// Lets the player dismiss a duplicate.
  void sameCanSkip();

  // ---- Player settings and odds (game_controller_settings.cpp) ----
  /// Volumes and fewer effects, saved with the progress.
  PlayerSettings settings;
  /// Hands the volumes to the music and effect players; call after any change of `settings`.
  void applySettings();
  /// No fireworks and no shaking now.
  bool isFewerEffects() const { return settings.fewerEffects; }
  /// A shake of `x` world units sideways, or one too small to see with fewer effects. It still runs, and
  /// so draws the same random numbers: the capsules that follow do not depend on the setting.
  Vec3 shakeAmount(float x) const { return Vec3{isFewerEffects() ? 1e-5f : x, 0, 0}; }
  /// The odds of the next play and the plays left to fill the unlocked pages, from the current state.
  DrawOdds getDrawOdds(int runs = 200) const;

  // ---- Progress levels (game_controller_levels.cpp) ----
  /// Entry k: opened capsules at which level k is reached; the last entry is never reached.
  std::vector<std::int32_t> numOfUnlockExp{0, 30, 80, 130, 190, 250, 320, 390, 460, 540, 620, 700, 790, 880, 970, 1060, 1150, 10000};
  Ref<Label> CounterLabel;  ///< shows `numOfGetCapsule`

  /// Counts opened capsules and raises the unlock event at the next level's threshold.
  void addGetCapsule(std::int32_t val);
  /// Opened capsules have reached the next level's threshold.
  bool isUnlockDue() const;
  /// Raises the unlock event again when it is due: a comic that came with it took the one event name.
  void raiseDueUnlock();
  /// The level rises by one (the unlock sequence ends with it).
  void incLockLevel();
  std::int32_t getUnlockExp(std::int32_t level) const;
  /// `CounterLabel` shows `numOfGetCapsule`.
  void reflashCounterLabel();
  /// The play-rate simulation's two log lines, also returned for the command line.
  std::string Debug_TestPlay();
  void PrintDebugText(const std::string&) {}
  MainCameraScript* mainCameraScript() const;
 private:
  /// Fireworks at a random place, `drop` world units below their usual band (y 3 to 4).
  void burstFireworks(float drop);
  /// How far below that band the fever's fireworks burst: over the upper dome (y 1.8 to 2.8).
  static constexpr float kFeverFireworksDrop = 1.2f;
  void registerTableOperations();
  void registerSaveOperations();
  void registerDrawOperations();
  void registerLevelOperations();
  void registerCoinOperations();
  void registerPlayOperations();
  void registerOpenOperations();
  void registerAdOperations();
  void registerTutorialOperations();
  void showPlayOnHint(bool wanted);
  void registerPresentOperations();
  void registerFeverOperations();
  void registerNotificationOperations();
  Notifications* notifications() const;
  /// A fever capsule: made in the machine as a bonus capsule, counted; the effects are the caller's.
  GameObject* makeBonusCapsule();
  void setObjectColor(const Ref<GameObject>& object, Color color) const;
  void updateRestockTimer();
  void updateCoinDropTimer();
  /// Moves a timer base that lies after the clock's now back to now, with a log line.
  void pullTimersBackToNow();
  void dispatchReward();
  bool isMessageWindowShowing() const;
  /// One tray coin, made as both the drop and the put-back make it.
  void makeTrayCoin(float halfWidth);
  void playSoundEffect(const std::string& clip) const;
  Random* random() const;
  KeyValueStore* prefs() const;
  DateTime utcNow() const;
  /// Every value saveGameData writes, as plain numbers, for telling whether a save would change anything.
  std::vector<std::int64_t> savedValues() const;

  bool progressLoaded_ = false;
  bool saveTroubleShown_ = false;
  std::vector<std::int64_t> tutorialSaved_;  ///< savedValues() as the tutorial's frames last saved them
  // Stored array elements past the tables' ends, written back unchanged by every save.
  std::vector<std::int32_t> haveItemTail_, haveSeriesTail_;
  std::uint64_t backgroundHandler_ = 0;  ///< on the observer; 0: none
};

}  // namespace gacha
