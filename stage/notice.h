#pragma once
// A short message over the game on a dark bar, for what a button did where the phone would have shown
// something of its own (a browser that did not open, a share without a share sheet). It fades in, stays
// a few seconds and fades out; a new message replaces the one showing. It takes no touches.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace gacha {

class Notice : public Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.25f;
  float showSeconds = 3.5f;  ///< fully shown, between the fades
  Ref<Label> text;
  Ref<Picture> back;  ///< the bar behind the text

  /// Shows `message` now (lines break at "\n" and where the bar is full).
  void show(const std::string& message);
  /// True while a message is on screen.
  bool isShowing() const { return remaining_ > 0; }

  void awake() override;
  void update() override;

 private:
  void setAlpha(float a);
  float remaining_ = 0;  ///< seconds until it is gone
};

}  // namespace gacha
