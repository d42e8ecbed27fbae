#pragma once
// CollectWindow: the collection book. It keeps the page being viewed, builds the page screen (title, page
// number, arrows, medal, the lock panel of a locked page and the fifteen key holders), moves between pages
// and plays the presentation that takes the padlocks off a newly unlocked page.
//
// The camera object slides the window in and out; it asks for "createCollectScreen" when the window
// leaves its rest outside the view and for "destroyKeyHolders" once it is back there.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace gacha {

class Button;
class GameControllerScript;
class Label;
class Rigidbody;
class Widget;

class CollectWindow : public Behaviour {
 public:
  static constexpr std::int32_t kItemsPerPage = 15;
  static constexpr std::int32_t kTitleCount = 17;
  /// Name of a key holder made from the template; the book's direct children of this name are its holders.
  static constexpr const char* kKeyHolderName = "KeyHolder(Clone)";

  CollectWindow();

  // ---- Set in the scene ----
  Prefab keyHolderTemplate;
  Ref<GameObject> medal;
  Ref<GameObject> gameController;
  Ref<Button> LButton, RButton;
  Ref<Button> GButton, BButton;
  Ref<Label> pageLabel;
  Ref<Label> titleLabel;
  Ref<GameObject> lockNumberPanel;
  Ref<Widget> caupseleIcon, keyIocn;
  Ref<Label> counterLabel;
  /// Under the lock panel: what opens the page, in words.
  Ref<Label> lockHintLabel;
  Prefab unlockParticle;
  std::string unlockSE, trumpetSE;
  Ref<GameObject> keyHolder;  ///< kept for the scene; nothing reads it
  /// The padlocks of the page of the last unlock presentation, by slot.
  std::vector<Ref<GameObject>> lockPic = std::vector<Ref<GameObject>>(kItemsPerPage);
  /// The page being viewed, 0-based; -1 until the book is first opened.
  std::int32_t page = -1;
  /// Page titles, by page and lock level.
  std::vector<std::string> collectionTitle;
  Ref<GameObject> soundController;
  /// The message window: while it is up the book takes no touch.
  Ref<GameObject> mesWindow;

  // ---- Key holders' look (set in the scene) ----
  /// Local scale of a whole key holder on the page: as large as the slots allow (1.15 units apart), so that a
  /// plate is a comfortable touch target on a phone.
  Vec3 keyHolderScale{0.72f, 0.72f, 1};
  /// The plate's resting scale and the one it pops to when its item is owned.
  Vec3 plateRestScale{1, 1, 1};
  Vec3 platePopScale{13.0f / 11.0f, 13.0f / 11.0f, 1};
  /// What an opening padlock grows to while it fades.
  Vec3 padlockOpenScale{1.6f, 1.6f, 1};
  /// How much of the book's change of speed the hanging key holders feel, so they swing when the book
  /// starts and stops: the engine carries bodies along rigidly with a parent that code moves.
  float swingInertia = 0.04f;
  /// Impulse (N s) of a finger on a plate.
  float touchPush = 1.2f;
  /// How much of the phone's jolts the key holders feel: the reading's pull beyond one g, in the direction
  /// it pulls, as a hand shaking the phone yanks what hangs from it. Tilting never gets past one g, so only
  /// a shake harder than `shakeFloor` (g) counts; with tilt switched off the phone moves nothing.
  float shakeInertia = 3.0f;
  float shakeFloor = 1.5f;

  void start() override;
  void onEnable() override { tracking_ = false; }
  void update() override;

  std::string getpageTitle(std::int32_t p) const;
  /// The plate's words for locked page `p`: the plays still needed ("あと 20かい で ひらく"), or that it
  /// opens soon once they are made.
  std::string lockedPageLine(std::int32_t p) const;
  /// What a tap on a locked page's key holder says: the plate's words, and for the next page to open,
  /// that owning every item already open opens it too.
  std::string lockedPageNotice(std::int32_t p) const;
  static std::int32_t getMaxLockLevel() { return kTitleCount - 1; }
  /// Pages of the current series: ceil(MAX_ITEM / 15).
  std::int32_t pageCount() const;

  void createCollectScreen();
  void setNavButtons();
  void prevPage();
  void nextPage();
  void setPage(std::int32_t val) { page = val; }
  void hideButtons();

  void createKeyHolders();
  void destroyKeyHolders();
  void unlockDemo(bool isNormal);
  void playUnlockSE();
  void lockNumberFade(float val);
  /// Step of padlock slot `slot` (0..14); the operations "lockFade1" .. "lockFade15" call it.
  void lockFade(std::int32_t slot, float val);
  void showUnlockEffect(GameObject& obj);

 private:
  GameControllerScript* controller() const;
  Rigidbody* body() const;
  void playSE(const std::string& clip) const;
  void swingWithBook();
  void shakeWithPhone();
  void nudgeTouchedHolder();
  float lastX_ = 0;
  float lastSpeed_ = 0;
  bool tracking_ = false;
};

}  // namespace gacha
