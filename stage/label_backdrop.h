#pragma once
// A bar behind a label that fades with it, so a message drawn over a busy picture (the book's page) stays
// readable. Put it on a picture that is a child of the label's object: it shows and hides with the label.

#include "platform/scene.h"
#include "platform/ui.h"

namespace gacha {

class LabelBackdrop : public Behaviour {
 public:
  Ref<Label> label;
  float opacity = 0.9f;  ///< the bar's alpha when the label is fully shown

  void update() override {
    auto* bar = gameObject().getComponent<Picture>();
    if (bar && label) bar->color.a = label->color.a * opacity;
  }
};

}  // namespace gacha
