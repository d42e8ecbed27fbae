#pragma once
// Which of SDL's renderers the window draws with.

#include <functional>
#include <string_view>

struct SDL_Window;

namespace gacha::desktop {

/// True for a GL_RENDERER string of a GL that draws on the processor: Mesa's llvmpipe, softpipe and swrast,
/// and the generic software drivers of other systems.
bool isSoftwareGlRenderer(std::string_view glRenderer);

/// True when the window's GL could only draw on the processor, told without loading any GL: loading Mesa's
/// software driver just to ask costs some 55 MiB and tens of milliseconds, which the software path then
/// never gets back. On X11 that is a server offering no direct rendering; `LIBGL_ALWAYS_SOFTWARE` says so
/// anywhere. False when the system cannot tell (other video drivers): the renderer's GL_RENDERER decides.
bool glSurelyDrawsInSoftware(SDL_Window* window);

/// The rule for an X server, from the extensions it offers: Mesa draws on the GPU only through DRI3 or DRI2,
/// NVIDIA's own GL through its NV-GLX; a server without GLX has no GL at all.
bool x11GlIsSoftware(const std::function<bool(const char* extension)>& serverHas);

/// Mesa's reading of LIBGL_ALWAYS_SOFTWARE: 1, true, yes or y; anything else, or unset (nullptr), is no.
bool softwareGlForced(const char* libglAlwaysSoftware);

}  // namespace gacha::desktop
