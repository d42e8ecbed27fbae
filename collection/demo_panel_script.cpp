/*
 * Shows story comic pages and the row of buttons that picks among them. StartDemo works out how
 * many pages are unlocked, puts one up through SetDemoNo and starts the fades. A page button
 * begins a chain in which each fade names the next step: ChangeDemoPIc fades out, SetNextDemoPIc
 * swaps the page while it is invisible, and SetNextDemoPIcEnd gives the controls back. A picture
 * that is not yet available is replaced by a placeholder, and update watches for it.
 */
#include "collection/demo_panel_script.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_data.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace gacha {
namespace {

constexpr Color kOrange{1, 0.6f, 0, 1};
constexpr Color kDisabledTint{1, 1, 1, 0.4f};
constexpr Color kLockedLabel{1, 1, 1, 0.3f};

void setActive(const Ref<GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace

DemoPanelScript::DemoPanelScript() {
  op("StartDemo", [this](float v) { StartDemo(static_cast<std::int32_t>(v)); });
  GACHA_OP(EndDemoGif);
  GACHA_OP(SetButtons);
  GACHA_OP(ResetScrollPos);
  GACHA_OP_FLOAT(scrollPage);
  GACHA_OP(PushPage1Button);
  GACHA_OP(PushPage2Button);
  GACHA_OP(PushPage3Button);
  GACHA_OP(PushPage4Button);
  GACHA_OP(PushPage5Button);
  GACHA_OP(PushRButton);
  GACHA_OP(PushLButton);
  GACHA_OP(ChangeDemoPIc);
  GACHA_OP(SetNextDemoPIc);
  GACHA_OP(SetNextDemoPIcEnd);
  GACHA_OP_FLOAT(PicFade);
  GACHA_OP_FLOAT(PicFlash);
  GACHA_OP_FLOAT(BackFade);
  GACHA_OP_FLOAT(numtextlFade);
}

// The first page is open from the start and each full DEMO_RATE adds one. A negative count is
// treated as 0. The result is not capped at kMaxDemoNo; SetDemoNo does that for the page shown.
std::int32_t DemoPanelScript::unlockedPages(std::int32_t numOfGetSame) {
  return std::max(0, numOfGetSame) / GameControllerScript::DEMO_RATE + 1;
}

std::string DemoPanelScript::numberText(std::int32_t no) {
  return "【" + std::to_string(no) + "/" + std::to_string(kMaxDemoNo) + "】";
}

// Starts fully transparent, since the page's fade waits 1.5 s and the last alpha would be visible
// until then.
void DemoPanelScript::onEnable() {
  setActive(buttonPanel, false);
  PicFade(0);
  BackFade(0);
  numtextlFade(0);
}

void DemoPanelScript::StartDemo(std::int32_t no) {
  const auto* c = gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
  // Has to be set before SetDemoNo, whose SetButtons call uses it to lock buttons.
  maxDemoNo = unlockedPages(c ? c->numOfGetSame : 0);
  if (numText) numText->text = numberText(std::min(no, kMaxDemoNo));
  // A number shows that one page with its number and no picker. Zero opens the picker on the
  // newest unlocked page and hides the number.
  if (no != 0) {
    setActive(buttonPanel, false);
    if (numText) numText->gameObject().setActive(true);
  } else {
    setActive(buttonPanel, true);
    if (numText) numText->gameObject().setActive(false);
    no = maxDemoNo;
  }
  // A panel closed in the middle of a page change would otherwise open without its buttons.
  setActive(backButton, true);
  if (scrollViewPic) scrollViewPic->raycastTarget = true;
  SetDemoNo(no);
  ResetScrollPos();
  PicFadeIn();
  NumTextFadeIn();
  BackFadeIn();
}

void DemoPanelScript::EndDemoGif() {
  PicFadeOut();
  NumTextFadeOut();
  BackFadeOut();
}

void DemoPanelScript::SetDemoNo(std::int32_t no) {
  no = std::clamp(no, 1, kMaxDemoNo);
  demoNo = no;
  // The row holding this page, counted from 0. With five to a row, page 5 gives 4 / 5 = row 0 and
  // page 6 gives 5 / 5 = row 1.
  pageNo = (no - 1) / kPagesPerRow;
  showPicture();
  if (placeholderLabel) placeholderLabel->text = "第" + std::to_string(no) + "話";
  // The animated scene restarts whenever its page comes up.
  setActive(demo4Scene, false);
  if (no == 4) setActive(demo4Scene, true);
  if (tudukiText) tudukiText->text = no == kMaxDemoNo ? "おしまい" : "つづく";
  SetButtons();
}

// Without the picture the sprite is cleared and disabled, so the previous page does not remain
// behind the placeholder. The flag set at the end makes update try again.
void DemoPanelScript::showPicture() {
  const std::string path = comicPicture(demoNo);
  const Resources* resources = scene().platform().resources;
  const bool present = resources && resources->picture(path);
  if (demoPic) {
    demoPic->sprite = present ? path : std::string();
    demoPic->enabled = present;
    if (present) demoPic->makePixelPerfect();
  }
  setActive(placeholder, !present);
  waitingForPicture_ = !present;
}

void DemoPanelScript::update() {
  // A page still on its way (the browser fetches each when it is first shown) takes the sheet's place
  // as soon as it is in.
  if (!waitingForPicture_) return;
  const Resources* resources = scene().platform().resources;
  if (resources && resources->picture(comicPicture(demoNo))) showPicture();
}

void DemoPanelScript::SetButtons() {
  for (std::int32_t i = 0; i < kPagesPerRow; ++i) {
    // Page numbers start at 1. With five to a row, row 1 carries pages 6 to 10.
    const std::int32_t n = kPagesPerRow * pageNo + i + 1;
    const auto slot = static_cast<std::size_t>(i);
    Label* text = pageText[slot].get();
    Button* button = pageButton[slot].get();
    if (text) text->text = std::to_string(n);
    const bool locked = n > maxDemoNo;
    if (text) text->color = locked ? kLockedLabel : Color::white();
    if (!button) continue;
    button->isEnabled = !locked;
    button->normalColor = button->hoverColor = button->pressedColor = Color::white();
    button->disabledColor = kDisabledTint;
    // Comes after the lock test on purpose: the page being shown is disabled so it cannot be
    // picked again, and orange replaces the faded tint to mark it.
    if (n == demoNo) {
      button->isEnabled = false;
      button->disabledColor = kOrange;
    }
    button->applyTintNow();
  }
  setActive(LButton, pageNo != 0);
  setActive(RButton, pageNo != MAX_DEMO_PAGE);
}

void DemoPanelScript::ResetScrollPos() {
  if (!scrollView) return;
  Transform& t = scrollView->transform();
  // The view's position and its clip offset go back together; resetting one alone would shift the
  // visible window. Stopping the motion keeps an earlier fling from carrying the new page away.
  t.localPosition = {t.localPosition.x, kScrollTopY, t.localPosition.z};
  scrollView->clipOffset = kScrollTopClipOffset;
  scrollView->stopMotion();
}

void DemoPanelScript::scrollPage(float steps) {
  // The surface takes no drag during a page change; the keys wait as well.
  if (!scrollView || (scrollViewPic && !scrollViewPic->raycastTarget)) return;
  scrollView->nudge({0, steps * kScrollStep});
}

void DemoPanelScript::PushPage1Button() { pushPage(0); }
void DemoPanelScript::PushPage2Button() { pushPage(1); }
void DemoPanelScript::PushPage3Button() { pushPage(2); }
void DemoPanelScript::PushPage4Button() { pushPage(3); }
void DemoPanelScript::PushPage5Button() { pushPage(4); }

// Keeps just the slot within the row; SetNextDemoPIc combines it with pageNo once the fade-out is
// over.
void DemoPanelScript::pushPage(std::int32_t slot) {
  pushBtnNo = slot;
  ChangeDemoPIc();
}

// Turns the row of buttons only. The comic page stays, and the row stops at MAX_DEMO_PAGE, the
// index of the last one.
void DemoPanelScript::PushRButton() {
  pageNo = pageNo <= MAX_DEMO_PAGE - 1 ? pageNo + 1 : MAX_DEMO_PAGE;
  SetButtons();
}

void DemoPanelScript::PushLButton() {
  pageNo = pageNo >= 2 ? pageNo - 1 : 0;
  SetButtons();
}

void DemoPanelScript::ChangeDemoPIc() {
  // Controls go away for the whole change, because another press would alter pushBtnNo or pageNo
  // before SetNextDemoPIc reads them.
  setActive(buttonPanel, false);
  setActive(backButton, false);
  if (scrollViewPic) scrollViewPic->raycastTarget = false;
  valueFade(1, 0, kChangeFadeOutSeconds, 0, "PicFade", "SetNextDemoPIc");
}

void DemoPanelScript::SetNextDemoPIc() {
  // Reverses the split made in SetDemoNo: with five to a row, slot 1 on row 2 is 1 + 10 + 1 = page
  // 12.
  SetDemoNo(pushBtnNo + kPagesPerRow * pageNo + 1);
  ResetScrollPos();
  valueFade(0, 1, kChangeFadeInSeconds, 0, "PicFade", "SetNextDemoPIcEnd");
}

void DemoPanelScript::SetNextDemoPIcEnd() {
  setActive(buttonPanel, true);
  setActive(backButton, true);
  if (scrollViewPic) scrollViewPic->raycastTarget = true;
}

// The page's tints are those of a material that doubles them: grey 0.5 is the picture as drawn, and a
// flash of 1 is twice as bright. Our pictures multiply plainly, so the tints are doubled here.
void DemoPanelScript::PicFade(float val) {
  if (demoPic) demoPic->color = Color{2 * 0.5f, 2 * 0.5f, 2 * 0.5f, val};
  // The placeholder and the animated scenes fade with the page they stand on.
  for (const Ref<GameObject>* part : {&placeholder, &demo4Scene})
    if (*part)
      if (auto* group = (*part)->getComponent<GroupAlpha>()) group->alpha = val;
}

void DemoPanelScript::PicFlash(float val) {
  // The doubled value is capped at 1: 0.25 gives grey 0.5, and anything from 0.5 up shows the
  // picture as drawn. Alpha is set to 1, which overrides a fade in progress.
  const float v = std::min(1.0f, 2 * val);
  if (demoPic) demoPic->color = Color{v, v, v, 1};
}

void DemoPanelScript::BackFade(float val) {
  if (demoBack) demoBack->color = Color{1, 1, 1, val};
}

void DemoPanelScript::numtextlFade(float val) {
  if (numText) numText->color = Color{1, 1, 1, val};
}

// `step` and `complete` are operation names, so they must match ones registered in the
// constructor.
void DemoPanelScript::valueFade(float from, float to, float seconds, float delay, const char* step,
                                const char* complete) {
  itween::valueTo(gameObject(), {.from = from, .to = to, .time = seconds, .delay = delay, .easetype = Ease::Linear,
                                 .onupdate = step, .oncomplete = complete});
}

// Arguments are from, to, seconds and delay. The page (1.5 + 1.0) and the number (2.0 + 0.5) both
// finish at 2.5 s, while the backdrop darkens over 3 s to half alpha only.
void DemoPanelScript::PicFadeIn() { valueFade(0, 1, 1.0f, 1.5f, "PicFade"); }
void DemoPanelScript::NumTextFadeIn() { valueFade(0, 1, 0.5f, 2.0f, "numtextlFade"); }
void DemoPanelScript::BackFadeIn() { valueFade(0, 0.5f, 3.0f, 0, "BackFade"); }
void DemoPanelScript::PicFadeOut() { valueFade(1, 0, 0.5f, 0, "PicFade"); }
void DemoPanelScript::NumTextFadeOut() { valueFade(1, 0, 1.0f, 0, "numtextlFade"); }
void DemoPanelScript::BackFadeOut() { valueFade(0.5f, 0, 1.0f, 0, "BackFade"); }

}  // namespace gacha
