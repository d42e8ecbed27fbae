#pragma once
// Which of SDL's renderers the window draws with.

#include <string_view>

namespace gacha::desktop {

/// True for a GL_RENDERER string of a GL that draws on the processor: Mesa's llvmpipe, softpipe and swrast,
/// and the generic software drivers of other systems.
bool isSoftwareGlRenderer(std::string_view glRenderer);

}  // namespace gacha::desktop
