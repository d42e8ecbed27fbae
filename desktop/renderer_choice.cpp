/*
 * Decides whether OpenGL would draw on the processor, either from a renderer's name or beforehand
 * from the environment and the X server's extensions. The rules are plain functions of their
 * inputs; only the outermost calls touch the system.
 */
#include "desktop/renderer_choice.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace gacha::desktop {
namespace {

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

/// Asks the window's X server which extensions it has, through the libX11 that SDL's X11 driver has loaded
/// (the game itself does not link it).
bool x11SaysSoftware(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL needs the caller's version filled in before the query, to know the struct's layout.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // RTLD_NOLOAD gives a handle only if the library is already in the process. The handle still
  // counts as a reference, hence the dlclose below.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return false;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
  bool software = false;
  // Without the function nothing can be asked, and the answer stays false, meaning "not known to
  // be software".
  if (query) {
    Display* display = info.info.x11.display;
    software = x11GlIsSoftware([&](const char* extension) {
      int opcode = 0, event = 0, error = 0;
      return query(display, extension, &opcode, &event, &error) != 0;
    });
  }
  dlclose(x11);
  return software;
}

}  // namespace

bool isSoftwareGlRenderer(std::string_view glRenderer) {
  const std::string name = lowered(glRenderer);
  constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                         "gdi generic"};
  // A substring match, because real names carry more, as in "llvmpipe (LLVM 15.0.7, 256 bits)".
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

bool x11GlIsSoftware(const std::function<bool(const char*)>& serverHas) {
  if (!serverHas("GLX")) return true;
  return !serverHas("DRI3") && !serverHas("DRI2") && !serverHas("NV-GLX");
}

bool softwareGlForced(const char* value) {
  if (!value || !*value) return false;
  const std::string v = lowered(value);
  // Lowering comes first, so "TRUE" counts as yes, while "on" does not.
  return v == "1" || v == "true" || v == "yes" || v == "y";
}

bool glSurelyDrawsInSoftware(SDL_Window* window) {
  return softwareGlForced(std::getenv("LIBGL_ALWAYS_SOFTWARE")) || x11SaysSoftware(window);
}

}  // namespace gacha::desktop
