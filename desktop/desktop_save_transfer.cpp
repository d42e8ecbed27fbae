/*
 * Keeps the text of the one open field and the backup of a replaced save. Events and pastes both
 * pass through typeText, which applies the length limit and ignores text while no field is open;
 * the frame loop offers each event to `handle` first and skips its own handling when that returns
 * true.
 */
#include "desktop/desktop_save_transfer.h"

#include "core/save_transfer.h"
#include "engine/store/durable_file.h"

namespace gacha::desktop {
namespace {

// A field takes no more than this: a code of the largest save is far shorter.
constexpr std::size_t kMostTyped = 8192;

}  // namespace

DesktopSaveTransfer::DesktopSaveTransfer(std::optional<std::filesystem::path> dataFolder)
    : dataFolder_(std::move(dataFolder)) {}

bool DesktopSaveTransfer::keepBackup(const std::string& exportText, std::string& why) {
  if (!dataFolder_) {
    backupInMemory_ = exportText;
    return true;
  }
  return durable::replace(*dataFolder_ / kResetBackupName, exportText, why);
}

void DesktopSaveTransfer::startTyping(float, float, float, float) {
  // Each field starts empty; stopTyping leaves the text, so it can still be read after closing.
  typed_.clear();
  typing_ = true;
  SDL_StartTextInput();
}

void DesktopSaveTransfer::stopTyping() {
  if (!typing_) return;
  typing_ = false;
  SDL_StopTextInput();
}

void DesktopSaveTransfer::typeText(const std::string& text) {
  if (!typing_) return;
  // Counts bytes: with 8190 typed, 2 more fit; at 8192 the substring is empty.
  typed_ += text.substr(0, kMostTyped - std::min(kMostTyped, typed_.size()));
}

bool DesktopSaveTransfer::pasteText() {
  if (!typing_ || !SDL_HasClipboardText()) return false;
  char* text = SDL_GetClipboardText();
  const bool any = text && *text;
  if (any) typeText(text);
  // SDL hands over a copy that the caller must free, even when it is empty.
  SDL_free(text);
  return any;
}

bool DesktopSaveTransfer::handle(const SDL_Event& e) {
  if (!typing_) return false;
  if (e.type == SDL_TEXTINPUT) {
    typeText(e.text.text);
    return true;
  }
  if (e.type != SDL_KEYDOWN) return false;
  const SDL_Keycode key = e.key.keysym.sym;
  const Uint16 mods = e.key.keysym.mod;
  if (key == SDLK_BACKSPACE) {
    // One character back: drop the UTF-8 continuation bytes with their lead byte.
    while (!typed_.empty() && (static_cast<unsigned char>(typed_.back()) & 0xC0) == 0x80) typed_.pop_back();
    // あ is E3 81 82: the loop removed 82 and 81, this removes E3. An ASCII letter skips the loop
    // and goes here.
    if (!typed_.empty()) typed_.pop_back();
    return true;
  }
  if ((key == SDLK_v && (mods & KMOD_CTRL)) || (key == SDLK_INSERT && (mods & KMOD_SHIFT))) {
    pasteText();
    return true;
  }
  // Other keys, Escape among them, go on to the frame loop.
  return false;
}

}  // namespace gacha::desktop
