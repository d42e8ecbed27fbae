/*
 * Recognises a GL that draws on the processor by finding a known driver name anywhere in its
 * renderer string, whatever the case; an empty or unknown string gives false.
 */
#include "desktop/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace gacha::desktop {

bool isSoftwareGlRenderer(std::string_view glRenderer) {
  std::string name(glRenderer);
  // Taken as unsigned char because tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                                         "gdi generic"};
  return std::any_of(kSoftware.begin(), kSoftware.end(), [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

}  // namespace gacha::desktop
