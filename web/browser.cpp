/*
 * Carries the game's requests from C++ to the page's JavaScript and brings the answers back as C++
 * types. Strings go over as UTF-8 pointers, which the JavaScript side copies into its own strings
 * during the call. Text coming back is written to a buffer from the module's malloc, which the C++
 * wrapper copies and must free. Yes-or-no answers cross as 1 or 0.
 */
#include "web/browser.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

// The page's side lives in page/game.js (Module.gacha); these are thin calls into it.

// clang-format off
EM_JS(char*, gacha_read_slot, (const char* name), {
  const text = Module.gacha.readSlot(UTF8ToString(name));
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// The size travels with the pointer because a string_view need not end in a zero byte; without it
// the read could run past the text.
EM_JS(int, gacha_write_slot, (const char* name, const char* text, int size), {
  return Module.gacha.writeSlot(UTF8ToString(name), UTF8ToString(text, size)) ? 1 : 0;
});
EM_JS(void, gacha_ask_persistent_storage, (), { Module.gacha.askPersistentStorage(); });
// HEAPF32 is indexed in floats, not bytes, so the address is divided by 4: byte address 1024 is
// element 256.
EM_JS(int, gacha_acceleration, (float* out), {
  const g = Module.gacha.acceleration();
  if (!g) return 0;
  HEAPF32[out >> 2] = g[0];
  HEAPF32[(out >> 2) + 1] = g[1];
  HEAPF32[(out >> 2) + 2] = g[2];
  return 1;
});
EM_JS(int, gacha_vibrate, (int ms), { return Module.gacha.vibrate(ms) ? 1 : 0; });
EM_JS(int, gacha_can_vibrate, (), { return Module.gacha.canVibrate() ? 1 : 0; });
EM_JS(int, gacha_open_page, (const char* address), { return Module.gacha.openPage(UTF8ToString(address)) ? 1 : 0; });
EM_JS(void, gacha_share, (const char* path, const char* text), {
  Module.gacha.share(UTF8ToString(path), UTF8ToString(text));
});
EM_JS(void, gacha_game_shown, (), { Module.gacha.gameShown(); });
EM_JS(void, gacha_starting_up, (int done, int total), { Module.gacha.startingUp(done, total); });
EM_JS(int, gacha_make_canvas_context, (), { return Module.gacha.makeCanvasContext() ? 1 : 0; });
EM_JS(int, gacha_make_audio_context, (), { return Module.gacha.makeAudioContext() ? 1 : 0; });
EM_JS(char*, gacha_coming_files, (), {
  const text = Module.gacha.comingFiles().join("\n");
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, gacha_want_file, (const char* path), { Module.gacha.wantFile(UTF8ToString(path)); });
EM_JS(int, gacha_copy_text, (const char* text), { return Module.gacha.copyText(UTF8ToString(text)) ? 1 : 0; });
// clang-format on

namespace gacha::web::browser {

// A null pointer means no slot, while an empty text still arrives as a one-byte buffer, so the
// caller gets an empty string rather than nothing.
std::optional<std::string> readSlot(const std::string& name) {
  char* text = gacha_read_slot(name.c_str());
  if (!text) return std::nullopt;
  std::string out(text);
  std::free(text);
  return out;
}

bool writeSlot(const std::string& name, std::string_view text) {
  return gacha_write_slot(name.c_str(), text.data(), static_cast<int>(text.size())) != 0;
}

void askPersistentStorage() { gacha_ask_persistent_storage(); }

std::optional<Vec3> acceleration() {
  float g[3] = {0, 0, 0};
  if (!gacha_acceleration(g)) return std::nullopt;
  return Vec3{g[0], g[1], g[2]};
}

bool vibrate(int milliseconds) { return gacha_vibrate(milliseconds) != 0; }
bool canVibrate() { return gacha_can_vibrate() != 0; }
bool openPage(const std::string& address) { return gacha_open_page(address.c_str()) != 0; }
void share(const std::string& pngPath, const std::string& text) { gacha_share(pngPath.c_str(), text.c_str()); }
void gameShown() { gacha_game_shown(); }
bool copyText(const std::string& text) { return gacha_copy_text(text.c_str()) != 0; }
void startingUp(int done, int total) { gacha_starting_up(done, total); }
bool makeCanvasContext() { return gacha_make_canvas_context() != 0; }
bool makeAudioContext() { return gacha_make_audio_context() != 0; }

// The names cross as one newline-separated text, split here; empty pieces are skipped, so an empty
// list gives an empty vector. The view points into the malloc'ed buffer, which is therefore freed
// only after the loop has copied the names out.
std::vector<std::string> comingFiles() {
  char* text = gacha_coming_files();
  std::vector<std::string> out;
  if (!text) return out;
  std::string_view all(text);
  while (!all.empty()) {
    const std::size_t end = std::min(all.find('\n'), all.size());
    if (end > 0) out.emplace_back(all.substr(0, end));
    // Steps over the newline too, but not past the end: "a.png\nb.ogg" drops 6 characters, then
    // the last 5, where no newline follows.
    all.remove_prefix(std::min(end + 1, all.size()));
  }
  std::free(text);
  return out;
}

void wantFile(const std::string& path) { gacha_want_file(path.c_str()); }

}  // namespace gacha::web::browser
