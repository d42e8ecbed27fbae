// Sharing an item card: the text handed to the share sheet, and the sequence from the press (buttons and
// logo for the picture, one screenshot, the sound and the closing, then one share) through a recording
// share service.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "collection/social_controller_script.h"
#include "platform/share.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"
#include "stage/notice.h"
#include "support/fake_audio.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

constexpr const char* kPage = "https://quarnelo.example/apps";

// Counts occurrences that do not overlap. It takes a string because "◆" is several bytes in UTF-8.
// The part must not be empty: the search would then never move on.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(ShareText, NamesTheItemAsTheCardFramesItAndEndsWithTheHashtagAndAFullStop) {
  EXPECT_EQ(SocialControllerScript::composeText("・そらねこ・", "かわいい！", kPage),
            "「ミルネアガチャ」で\n【・そらねこ・】をGET！\n\nかわいい！\n\n◆ダウンロード：https://quarnelo.example/apps"
            "\n\n#ミルネア\n\n.");
  // Each "◆" is dropped wherever it stands, while the middle dots stay, whether they frame the
  // name or belong to it. A name of nothing but "◆" leaves empty brackets.
  const std::pair<const char*, const char*> names[] = {
      {"◆そらねこ◆", "【そらねこ】"}, {"・◆◆ねこ◆・", "【・ねこ・】"}, {"◆", "【】"},
      {"そら◆ねこ", "【そらねこ】"},   {"・トマト・", "【・トマト・】"}, {"・はじまり・の日・", "【・はじまり・の日・】"},
  };
  for (const auto& [name, bracketed] : names) {
    const std::string text = SocialControllerScript::composeText(name, "これはｗ", kPage);
    EXPECT_NE(text.find(std::string(bracketed) + "をGET！"), std::string::npos) << name;
    // The one left is the mark of the download line, so none came through from the name.
    EXPECT_EQ(count(text, "◆"), 1u) << name;
    EXPECT_NE(text.find("◆ダウンロード："), std::string::npos) << name;
    EXPECT_TRUE(text.ends_with("\n\n#ミルネア\n\n.")) << name;
  }
}

// Stands in for the platform and keeps what it is told in call order, so tests can check both the
// content and the number of calls.
struct RecordingShare final : Share {
  std::vector<std::string> screenshots;
  struct Shared {
    std::string path, text;
  };
  std::vector<Shared> shared;
  void openURL(const std::string&) override {}
  bool requestReview() override { return true; }
  void saveScreenshot(const std::string& fileName) override { screenshots.push_back(fileName); }
  std::string dataPath(const std::string& fileName) const override { return "/data/" + fileName; }
  void shareImage(const std::string& pngPath, const std::string& text) override { shared.push_back({pngPath, text}); }
  // Tests set these two to choose the platform's behaviour: sheet says whether a share sheet
  // exists, and kept is where a picture was saved, empty for nowhere.
  bool sheet = true;
  std::string kept;
  std::string savedPicture() const override { return kept; }
  std::vector<std::string> copied;
  bool hasShareSheet() const override { return sheet; }
  bool copyText(const std::string& text) override {
    copied.push_back(text);
    return true;
  }
};

// share and audio come before driver, so they outlive the scene that points to them. The raw
// pointers are to objects the scene owns.
class ShareFlowTest : public ::testing::Test {
 protected:
  RecordingShare share;
  test::FakeAudio audio;
  test::TestDriver driver;
  SocialControllerScript* social = nullptr;
  GameObject *button = nullptr, *invite = nullptr, *logo = nullptr, *promotion = nullptr;

  ShareFlowTest() {
    driver.scene->platform().share = &share;
    driver.scene->platform().audio = &audio;
    Scene& scene = *driver.scene;
    scene.create("SoundController").addComponent<SoundController>();
    social = &scene.create("SocialController").addComponent<SocialControllerScript>();
    Label& name = scene.create("itemNameLabel").addComponent<Label>();
    // Carries "◆" inside the dots, so the flow tests also show that the name is cleaned on the way
    // from the label to the shared text.
    name.text = "・◆そらねこ◆・";
    social->itemNameLabel = &name;
    Label& mes = scene.create("bonusMesLabel").addComponent<Label>();
    social->bonusMesLabel = &mes;
    invite = &mes.gameObject();
    button = &scene.create("shreButton");
    logo = &scene.create("logo");
    // Hidden at first, so that finding it active after the press means the flow showed it.
    logo->setActive(false);
    promotion = &scene.create("PRButton1");
    social->twBtn = button;
    social->logo = logo;
    social->PRButton1 = promotion;
    social->postSE = "Sound/post";
    social->downloadPage = kPage;
    driver.begin();
    driver.frames(1);
  }
};

TEST_F(ShareFlowTest, OnePressTakesOnePictureWithTheLogoThenSharesItWithTheText) {
  // The changes checked next must happen within this call, before a frame runs, or the picture
  // could catch the buttons.
  social->postTwitter();
  EXPECT_TRUE(social->capturering);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(invite->activeSelf());
  EXPECT_FALSE(promotion->activeSelf());
  EXPECT_TRUE(logo->activeSelf());
  EXPECT_TRUE(share.screenshots.empty()) << "the logo needs a frame to come up first";

  driver.seconds(0.15f);
  ASSERT_EQ(share.screenshots, std::vector<std::string>{"screenshot.png"});
  EXPECT_TRUE(logo->activeSelf()) << "the logo stays in the picture";

  // Times add up from the press: the picture is taken by 0.15 s, the card is restored by 2.15 s,
  // and the share has gone out by 3.15 s.
  driver.seconds(2.0f);  // 2.15 s: the share animation has ended
  EXPECT_FALSE(social->capturering);
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(invite->activeSelf());
  EXPECT_FALSE(logo->activeSelf());
  const std::vector<std::string> played = audio.played();
  EXPECT_NE(std::find(played.begin(), played.end(), "Sound/post"), played.end());
  EXPECT_TRUE(share.shared.empty()) << "the share sheet opens a second after the card closed";

  driver.seconds(1.0f);
  ASSERT_EQ(share.shared.size(), 1u);
  EXPECT_EQ(share.shared[0].path, "/data/screenshot.png");
  const std::string& text = share.shared[0].text;
  // rfind with position 0 tests whether the text starts with this part.
  EXPECT_EQ(text.rfind("「ミルネアガチャ」で\n【・そらねこ・】をGET！\n\n", 0), 0u) << text;
  EXPECT_EQ(count(text, "◆"), 1u);
  // The comment is drawn at random, so the text is compared with the one composed for each
  // possible comment.
  const bool known = std::any_of(social->additionalMes.begin(), social->additionalMes.end(), [&](const std::string& c) {
    return text == SocialControllerScript::composeText("・そらねこ・", c, kPage);
  });
  EXPECT_TRUE(known) << text;

  // A long wait to show that nothing in the sequence repeats.
  driver.seconds(15.0f);
  EXPECT_EQ(share.screenshots.size(), 1u);
  EXPECT_EQ(share.shared.size(), 1u);
}

TEST_F(ShareFlowTest, EveryCommentComesUp) {
  ASSERT_EQ(social->additionalMes.size(), 11u);
  std::set<std::string> seen;
  // postting() shares at once, without the picture sequence, so many draws are cheap. If the 11
  // comments are drawn evenly, the chance that 200 draws miss one is below one in a million.
  for (int k = 0; k < 200 && seen.size() < 11; ++k) {
    social->postting();
    const std::string& text = share.shared.back().text;
    for (const std::string& c : social->additionalMes)
      if (text == SocialControllerScript::composeText("・そらねこ・", c, kPage)) seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 11u);
}

TEST_F(ShareFlowTest, WithoutAShareSheetTheTextGoesToTheClipboardAndTheGameSaysSo) {
  share.sheet = false;
  Scene& scene = *driver.scene;
  auto& camera = scene.create("Main Camera").addComponent<MainCameraScript>();
  Notice& notice = scene.create("notice").addComponent<Notice>();
  notice.text = &scene.create("noticeLabel").addComponent<Label>();
  // The notice is reached through the camera, so this test needs both; the tests above leave
  // mainCamera unset.
  camera.notice = &notice;
  social->mainCamera = &camera;
  driver.frames(1);
  social->postTwitter();
  driver.seconds(3.2f);
  // shareImage is still called without a sheet; the clipboard copy comes on top of it and must
  // hold the same text.
  ASSERT_EQ(share.shared.size(), 1u);
  EXPECT_EQ(share.copied, std::vector<std::string>{share.shared[0].text});
  EXPECT_TRUE(notice.isShowing());
  EXPECT_NE(notice.text->text.find("コピー"), std::string::npos) << notice.text->text;

  // Once the platform kept the picture somewhere the player can find, the notice names the place.
  share.kept = "~/Pictures/milnea-gacha-20270102-174503.png";
  // Calls the last step directly, with no new picture, since the wording of the notice is what
  // changes.
  social->postting();
  // A result of 0 means the notice begins with the place of the picture.
  EXPECT_EQ(notice.text->text.find("画像を ~/Pictures/milnea-gacha-20270102-174503.png に ほぞんして"), 0u)
      << notice.text->text;
}

}  // namespace
}  // namespace gacha
