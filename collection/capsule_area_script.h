#pragma once
// CapsuleAreaScript: the parent object of every capsule in the machine (the game controller's
// `capsulesArea`). Capsules in the machine are its direct children named "Capsule(Clone)".

#include <cstdint>

#include "platform/scene.h"

namespace gacha {

class CapsuleAreaScript : public Behaviour {
 public:
  /// How many capsules of colour `kind` lie in the machine (a count, not a flag).
  std::int32_t isCapsuleExist(std::int32_t kind) const;
};

}  // namespace gacha
