#pragma once
// MachinePicScript: a marker on a machine picture, saying which series the picture belongs to.

#include <cstdint>

#include "platform/scene.h"

namespace gacha {

class MachinePicScript : public Behaviour {
 public:
  std::int32_t seriesNo = 0;
};

}  // namespace gacha
