// The web addresses of the promotion buttons: only plain http and https addresses get through, from the
// settings file and at the moment a button opens one.

#include <gtest/gtest.h>

#include "platform/share.h"
#include "platform/ui.h"
#include "services/web_links.h"
#include "stage/notice.h"
#include "stage/stage_fixture.h"

namespace gacha::test {
namespace {

// Tests the address check and the settings parser on their own, then the camera script's buttons
// on a stage whose share records what it is asked to open or copy. The parser leaves a field empty
// when its address is refused. The buttons check once more, since the address fields can be set
// without going through the parser. Each stage test lends the platform a local share and takes it
// back at its end.
TEST(WebAddress, OnlyPlainHttpAndHttpsAddressesPass) {
  struct Case {
    const char* address;
    bool ok;
  };
  for (const Case c : {Case{"https://quarnelo.example/apps", true}, Case{"HTTP://example.org", true},
                       Case{"https://", false}, Case{"https:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                       Case{"file:///home", false}, Case{"https://a.example/x y", false},
                       Case{"https://a.example/\"$(rm -rf ~)\"", false}, Case{"https://a.example/`id`", false},
                       Case{"https://a.example/\n", false}, Case{"ftp://a.example", false}, Case{"", false}})
    EXPECT_EQ(isWebAddress(c.address), c.ok) << c.address;
  // Each character here is acceptable, so only the length, 18 + 3000 = 3018, can be the reason for
  // the refusal.
  EXPECT_FALSE(isWebAddress("https://a.example/" + std::string(3000, 'a'))) << "bounded length";
}

TEST(WebLinks, TheSettingsFileNamesEachAddressByKey) {
  // The lines differ in how key and address are separated (space or tab) and in how they end (CR
  // LF, trailing blanks), and none of that may remain in the address. A comment, an unknown key
  // and a key without an address are passed over, and the refused `privacyPolicy` does not stop
  // `reviewPage` after it from being read.
  const WebLinks links = WebLinks::parse(
      "# comment\n"
      "developerPage https://quarnelo.example/apps\r\n"
      "moreApps\thttps://quarnelo.example/more  \n"
      "privacyPolicy javascript:alert(1)\n"
      "reviewPage https://quarnelo.example/review\n"
      "unknown https://x.example\n"
      "lonely\n");
  EXPECT_EQ(links.developerPage, "https://quarnelo.example/apps");
  EXPECT_EQ(links.moreApps, "https://quarnelo.example/more");
  EXPECT_EQ(links.privacyPolicy, "") << "an unsafe address is dropped when read";
  EXPECT_EQ(links.reviewPage, "https://quarnelo.example/review");
}

TEST(WebLinks, TheShippedSettingsHoldEveryAddress) {
  FakeResources none;
  // Resources without the settings text give empty addresses, not a failure.
  EXPECT_EQ(WebLinks::load(&none).developerPage, "");
  FakeResources shipped;
  std::FILE* file = std::fopen(GACHA_SOURCE_DIR "/assets/settings/links.txt", "rb");
  ASSERT_NE(file, nullptr);
  std::string text;
  char buffer[512];
  // Appends just the number of bytes read, so a partly filled last block brings in nothing left
  // from the block before. A count of 0 ends the loop.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  // The loader asks for the text by its path below the assets folder, without the extension.
  shipped.texts["settings/links"] = text;
  const WebLinks links = WebLinks::load(&shipped);
  EXPECT_TRUE(isWebAddress(links.developerPage));
  EXPECT_TRUE(isWebAddress(links.moreApps));
  EXPECT_TRUE(isWebAddress(links.privacyPolicy));
  EXPECT_TRUE(isWebAddress(links.reviewPage));
}

TEST_F(StageTest, PromotionButtonsOpenTheirAddressesAndRefuseAnythingElse) {
  struct RecordingShare final : Share {
    std::vector<std::string> opened;
    int reviews = 0;
    void openURL(const std::string& address) override { opened.push_back(address); }
    bool requestReview() override {
      ++reviews;
      return true;
    }
  } share;
  scene().platform().share = &share;
  driver.frames(1);
  camera->developerPageAddress = "https://quarnelo.example/apps";
  camera->privacyPolicyAddress = "https://quarnelo.example/privacy";
  camera->moreAppsAddress = "file:///etc/passwd";  // say a settings file was edited by hand
  camera->pushPRBtn1();
  EXPECT_EQ(camera->lastOpenedAddress, "https://quarnelo.example/apps");
  camera->pushInfoBtn();
  EXPECT_EQ(camera->lastOpenedAddress, "https://quarnelo.example/privacy");
  // A refused address leaves `lastOpenedAddress` as it was, so it still holds the one from the
  // press before.
  camera->pushMoreAppBtn();
  EXPECT_EQ(camera->lastOpenedAddress, "https://quarnelo.example/privacy") << "refused";
  // The review goes through `requestReview`, not `openURL`. As that reports success, nothing is
  // added to `opened`.
  camera->pushReviewBtn();
  EXPECT_EQ(share.opened, (std::vector<std::string>{"https://quarnelo.example/apps", "https://quarnelo.example/privacy"}));
  EXPECT_EQ(share.reviews, 1);
  // `share` is local and the scene outlives this body. The checks above are all EXPECTs, which do
  // not return on failure, so this line is still reached when one fails.
  scene().platform().share = nullptr;
}

TEST_F(StageTest, AReviewNoBrowserCouldShowLeavesItsAddressOnTheClipboardAndSaysSo) {
  struct NoBrowser final : Share {
    bool clipboard = true;
    std::vector<std::string> copied;
    void openURL(const std::string&) override {}
    bool requestReview() override { return false; }
    // Keeps the text only when the clipboard works; the result decides which of the two notices
    // the player gets.
    bool copyText(const std::string& text) override {
      if (clipboard) copied.push_back(text);
      return clipboard;
    }
  } share;
  scene().platform().share = &share;
  Notice& notice = make("notice").addComponent<Notice>();
  notice.text = &make("noticeLabel").addComponent<Label>();
  camera->notice = &notice;
  driver.frames(1);
  camera->reviewPageAddress = "https://quarnelo.example/review";

  struct Case {
    bool clipboard;
    std::vector<std::string> copied;
    const char* says;
  };
  // No frame runs between the two rounds, so the second press comes while the first notice is
  // still up and has to replace its text.
  for (const Case& c : {Case{true, {"https://quarnelo.example/review"}, "コピー"}, Case{false, {}, "ひらけません"}}) {
    share.clipboard = c.clipboard;
    share.copied.clear();
    camera->pushReviewBtn();
    EXPECT_EQ(share.copied, c.copied);
    EXPECT_TRUE(notice.isShowing());
    EXPECT_NE(notice.text->text.find(c.says), std::string::npos) << notice.text->text;
  }
  // Covers the fade in, the time on show and the fade out, with 0.1 s to spare, counted from the
  // last press.
  driver.seconds(Notice::kFadeSeconds * 2 + notice.showSeconds + 0.1f);
  EXPECT_FALSE(notice.isShowing());
  EXPECT_FALSE(notice.text->gameObject().activeSelf()) << "a faded notice is switched off";
  scene().platform().share = nullptr;
}

}  // namespace
}  // namespace gacha::test
