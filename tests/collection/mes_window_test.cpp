// The message window: how long each announcement keeps the window up, what a second message does to
// the first one's close, and the unlock text with the book's titles.

#include <gtest/gtest.h>

#include <string>

#include "collection/mes_window.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "support/fake_audio.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

struct Window {
  test::FakeAudio audio;
  test::TestDriver driver;
  MesWindow* window = nullptr;
  Label* label = nullptr;

  Window() {
    Scene& scene = *driver.scene;
    scene.platform().audio = &audio;
    scene.create("SoundController").addComponent<SoundController>();
    GameObject& panel = scene.create("MesWindow");
    panel.transform().localScale = MesWindow::kClosedScale;
    window = &panel.addComponent<MesWindow>();
    window->buttonPushSE = "Sound/buttonPush";
    label = &scene.create("messageLabel", &panel).addComponent<Label>();
    window->messageLabel = label;
    // The book's titles: "ミルネア", then full-width digits up to nine, plain digits from ten.
    window->getpageTitle = [](std::int32_t page) {
      static const char* const wide[] = {"", "２", "３", "４", "５", "６", "７", "８", "９"};
      return std::string("ミルネア") + (page < 9 ? wide[page] : std::to_string(page + 1));
    };
    driver.begin();
    driver.frames(1);
  }
  Vec3 scale() const { return window->transform().localScale; }
  /// Seconds from now until `isWindowShowing` turns false (frames of 1/30 s), at most `limit`.
  float secondsShowing(float limit = 40) {
    float t = 0;
    while (window->isWindowShowing && t < limit) {
      driver.frames(1);
      t += test::TestDriver::kFrame;
    }
    return t;
  }
};

TEST(MesWindow, RestsClosedUntilTheFirstMessage) {
  Window w;
  EXPECT_FALSE(w.window->isWindowShowing);
  EXPECT_FLOAT_EQ(w.scale().y, 0);
  EXPECT_TRUE(w.audio.played().empty());
}

TEST(MesWindow, EachMessageShowsItsTextForItsTimePlusTheHalfSecondClose) {
  struct Case {
    const char* name;
    void (MesWindow::*show)();
    const char* text;
    float seconds;
  };
  const Case cases[] = {
      {"bonus capsule", &MesWindow::showBonusCapsuleMessage, MesWindow::kBonusCapsuleText, 6},
      {"update", &MesWindow::showUpdateMessage, MesWindow::kUpdateText, 6},
      {"completion", &MesWindow::showCompMessage, MesWindow::kCompText, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    (w.window->*c.show)();
    EXPECT_TRUE(w.window->isWindowShowing);
    EXPECT_EQ(w.label->text, c.text);
    EXPECT_EQ(w.audio.played(), std::vector<std::string>{"Sound/buttonPush"});
    EXPECT_NEAR(w.secondsShowing(), c.seconds + 0.5f, 0.05f);
    // The panel has folded flat again by then.
    EXPECT_FLOAT_EQ(w.scale().y, 0);
    EXPECT_FLOAT_EQ(w.scale().x, 5);
  }
}

TEST(MesWindow, UnlockMessageQuotesThePageTitleAndStaysThreeAndAHalfSeconds) {
  Window w;
  w.window->showUnlockMessage(2);
  EXPECT_EQ(w.label->text, "「ミルネア３」が\n開放されたよ！");
  w.driver.seconds(0.4f);
  EXPECT_FLOAT_EQ(w.scale().y, 5);  // fully open after its 0.3 s
  EXPECT_NEAR(w.secondsShowing() + 0.4f, 3.5f, 0.05f);

  w.window->showUnlockMessage(16);
  EXPECT_EQ(w.label->text, "「ミルネア17」が\n開放されたよ！");
}

TEST(MesWindow, SecondMessageReplacesTheTextAndTheFirstCloseStillFoldsTheWindow) {
  Window w;
  w.window->showUnlockMessage(1);  // closes at 3 s
  w.driver.seconds(1);
  w.window->showBonusCapsuleMessage();  // would close at 1 + 6 s
  EXPECT_EQ(w.label->text, MesWindow::kBonusCapsuleText);
  // The unlock message's close at 3 s folds the panel; the flag drops at 3.5 s, not at 7.5 s.
  EXPECT_NEAR(w.secondsShowing() + 1, 3.5f, 0.05f);
  EXPECT_FLOAT_EQ(w.scale().y, 0);
  // The later close still runs at its own time and only folds an already folded window.
  w.driver.seconds(4.5f);
  EXPECT_FALSE(w.window->isWindowShowing);
  EXPECT_FLOAT_EQ(w.scale().y, 0);
}

TEST(MesWindow, MessageWhileClosingOpensAgain) {
  Window w;
  w.window->showUnlockMessage(0);
  w.driver.seconds(3.1f);  // the close has begun
  w.window->showUpdateMessage();
  w.driver.seconds(0.4f);
  // The first close's flag still drops half a second after it began: the window has no queue.
  EXPECT_FALSE(w.window->isWindowShowing);
  EXPECT_FLOAT_EQ(w.scale().y, 5);
  EXPECT_EQ(w.label->text, MesWindow::kUpdateText);
}

TEST(MesWindow, UnlockTextWithoutTheBookQuotesNothing) {
  Window w;
  w.window->getpageTitle = nullptr;
  EXPECT_EQ(w.window->unlockText(3), "「」が\n開放されたよ！");
}

}  // namespace
}  // namespace gacha
