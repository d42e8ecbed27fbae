#pragma once
// GetAreaScript: a 2D trigger area that remembers the first machine capsule that enters it, until cleared.

#include "platform/scene.h"

namespace gacha {

class GetAreaScript : public Behaviour {
 public:
  GetAreaScript();

  bool isGetCapsule = false;
  Ref<GameObject> getCapsule;

  void start() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void ClearGetCapsule();
};

}  // namespace gacha
