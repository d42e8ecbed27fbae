/*
 * Bridges the save-transfer window to the page through small JavaScript functions that call
 * Module.gacha. Text going out is passed as C strings and decoded from UTF-8 on the page's side.
 * Text coming back is copied to the module's heap, then turned into a std::string by one shared
 * helper.
 */
#include "web/web_save_transfer.h"

#include <emscripten.h>

#include <cstdlib>

#include "web/browser.h"

// The page's side lives in page/game.js (Module.gacha).

// clang-format off
EM_JS(void, gacha_show_field, (float left, float top, float width, float height), {
  Module.gacha.showField(left, top, width, height);
});
EM_JS(void, gacha_hide_field, (), { Module.gacha.hideField(); });
EM_JS(char*, gacha_field_text, (), {
  const text = Module.gacha.fieldText();
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, gacha_add_field_text, (const char* text), { Module.gacha.addFieldText(UTF8ToString(text)); });
EM_JS(void, gacha_save_file, (const char* name, const char* text), {
  Module.gacha.saveFile(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, gacha_pick_file, (), { Module.gacha.pickFile(); });
// Null from the page becomes a null pointer, which keeps "no file to take" distinct from an empty
// file, whose result is an allocated empty string.
EM_JS(char*, gacha_take_picked_file, (), {
  const text = Module.gacha.takePickedFile();
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

namespace gacha::web {
namespace {

// Takes ownership of the _malloc'd buffer, so each pointer may be passed here only once; the text
// is copied before the free.
std::optional<std::string> taken(char* text) {
  if (!text) return std::nullopt;
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace

bool WebSaveTransfer::keepBackup(const std::string& exportText, std::string& why) {
  if (browser::writeSlot(kBackupSlot, exportText)) return true;
  why = "the browser's storage refused it (full, or switched off)";
  return false;
}

void WebSaveTransfer::startTyping(float centreX, float centreY, float width, float height) {
  // The rectangle's corners on the game's screen, then on the page.
  const float x = 320 + centreX, y = screenHeight / 2 + centreY;
  // Game y grows upwards, so the top edge is y + height / 2. With screenHeight 1136, centre (0, 0)
  // and size 200 by 40, the corners are (220, 588) and (420, 548) before toPage_ converts them.
  const Vec2 topLeft = toPage_({x - width / 2, y + height / 2});
  const Vec2 bottomRight = toPage_({x + width / 2, y - height / 2});
  gacha_show_field(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

void WebSaveTransfer::stopTyping() { gacha_hide_field(); }

std::string WebSaveTransfer::typedText() const { return taken(gacha_field_text()).value_or(std::string()); }

void WebSaveTransfer::typeText(const std::string& text) { gacha_add_field_text(text.c_str()); }

void WebSaveTransfer::saveFile(const std::string& name, const std::string& text) {
  gacha_save_file(name.c_str(), text.c_str());
}

void WebSaveTransfer::pickFile() { gacha_pick_file(); }

std::optional<std::string> WebSaveTransfer::takePickedFile() { return taken(gacha_take_picked_file()); }

}  // namespace gacha::web
