/*
 * Turns the game controller's draw odds into a column of labels and opens or closes the window
 * that holds them. Opening lays the lines out before the panel becomes active and sets the
 * camera's `isUiPanelOpen`; closing clears that flag. In the layout y starts at 0 and falls, and
 * each line is placed by its centre, half its height below y, before y moves past it.
 */
#include "collection/odds_panel.h"

#include "core/game_controller.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "services/sound_controller.h"
#include "stage/main_camera.h"

namespace gacha {

OddsPanelScript::OddsPanelScript() {
  GACHA_OP(openOdds);
  GACHA_OP(closeOdds);
}

GameControllerScript* OddsPanelScript::controller() const {
  return gameController ? gameController->getComponent<GameControllerScript>() : nullptr;
}

void OddsPanelScript::openOdds() {
  if (SoundController* sound = SoundController::find(scene())) sound->playSE(buttonPushSE);
  // Without a controller the rows stay as they were, and the window still opens.
  if (const GameControllerScript* c = controller())
    layOut(describeOdds(c->getDrawOdds(), GameControllerScript::PLAY_COST));
  if (panel) panel->setActive(true);
  if (auto* camera = mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr) camera->isUiPanelOpen = true;
}

namespace {

constexpr Color kInk = Color::bytes(0x4a, 0x36, 0x56);
constexpr Color kHeading = Color::bytes(0xe9, 0x74, 0x9f);

// Lines a wrapped text takes at a font size, broken as the labels break: wide characters take the font's
// size, narrow ones half of it.
int wrappedLines(const std::string& text, int fontSize, float width) {
  // A float, so that half of size 21 is 10.5 and not 10.
  const auto size = static_cast<float>(fontSize);
  const auto lines = text::breakLines(text, width, [size](char32_t c) { return c < 0x80 ? size / 2 : size; });
  return static_cast<int>(lines.size());
}

}  // namespace

Label& OddsPanelScript::addLabel(const std::string& text, Vec2 at, float width, float height, int fontSize) {
  GameObject& o = scene().create("oddsLine", rows.get());
  o.layer = kLayerUi;
  o.transform().localPosition = at;
  auto& l = o.addComponent<Label>();
  l.text = text;
  l.width = width;
  l.height = height;
  l.fontSize = fontSize;
  l.color = kInk;
  l.alignment = TextAlign::Left;
  l.setDepth(rowDepth);
  return l;
}

// Headings, then figures with their values right-aligned, then the rules as wrapped sentences.
void OddsPanelScript::layOut(const std::vector<OddsLine>& lines) {
  if (!rows) return;
  // The last opening's rows go first, or the new ones would lie over them.
  for (GameObject* child : rows->children()) scene().destroy(*child);
  float y = 0;
  for (const OddsLine& line : lines) {
    switch (line.kind) {
      case OddsLine::Heading: {
        // y is 0 only above the first line, so a heading at the top gets no gap.
        if (y < 0) y -= 14;
        Label& l = addLabel("● " + line.text, {0, y - 20}, rowWidth, 40, 26);
        l.bold = true;
        l.color = kHeading;
        y -= 46;
        break;
      }
      case OddsLine::Figure: {
        addLabel(line.text, {16, y - 18}, rowWidth - 16, 36, 24);
        // Shares the row with the figure's text: same y and height, and y moves once for both.
        Label& value = addLabel(line.value, {0, y - 18}, rowWidth, 36, 24);
        value.alignment = TextAlign::Right;
        value.bold = true;
        y -= 38;
        break;
      }
      case OddsLine::Note: {
        constexpr int kSize = 21;
        // The wrap width must equal the label's width below. Two lines at size 21 give 2 * 29 =
        // 58, so the centre lies 29 under y and the next row starts 64 lower.
        const float height = static_cast<float>(wrappedLines(line.text, kSize, rowWidth - 16)) * (kSize + 8.0f);
        Label& l = addLabel(line.text, {16, y - height / 2}, rowWidth - 16, height, kSize);
        l.verticalAlignment = TextVerticalAlign::Top;
        l.lineSpacing = 6;
        l.overflow = TextOverflow::ClampContent;
        y -= height + 6;
        break;
      }
    }
  }
}

void OddsPanelScript::closeOdds() {
  if (SoundController* sound = SoundController::find(scene())) sound->playSE(buttonPushSE);
  if (panel) panel->setActive(false);
  if (auto* camera = mainCamera ? mainCamera->getComponent<MainCameraScript>() : nullptr) camera->isUiPanelOpen = false;
}

}  // namespace gacha
