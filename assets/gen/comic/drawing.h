#pragma once

// What every comic drawing file uses from the art library, and the int-to-float step its
// pixel arithmetic needs everywhere.

#include "parts.h"

namespace comic {

using art::Canvas;
using art::Rgba;
using art::rgb;
namespace pal = art::pal;

inline float fl(int v) { return static_cast<float>(v); }

}  // namespace comic
