/*
 * Counts the capsules of one colour by walking the area's direct children; the name test leaves
 * out the ejected capsule, which is named differently.
 */
#include "collection/capsule_area_script.h"

#include "collection/capsule.h"

namespace gacha {

std::int32_t CapsuleAreaScript::isCapsuleExist(std::int32_t kind) const {
  std::int32_t count = 0;
  for (const GameObject* child : gameObject().children()) {
    if (child->name != "Capsule(Clone)") continue;
    if (const auto* capsule = child->getComponent<Capsule>(); capsule && capsule->capsleKind == kind) ++count;
  }
  return count;
}

}  // namespace gacha
