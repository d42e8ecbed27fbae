#pragma once
// Easing curves for tweens: Robert Penner's set, plus the spring and punch curves of the named-parameter
// tween style. Every curve maps progress 0..1 to an eased fraction; all reach exactly 0 at 0 and exactly 1
// at 1 (Punch returns to 0 at both ends: it is an overshoot that settles back).

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace gacha {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,  // overshoot 1.70158
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Spring,  // overshoots and wobbles into the end value
  Punch,   // a decaying shake that ends where it started
};

/// The eased fraction of `t` (clamped to 0..1).
float evaluate(Ease ease, float t);
/// "OutBack" and so on.
std::string_view easeName(Ease ease);

using EaseCurve = std::function<float(float)>;

/// A tween's easing: one of the standard curves, or a custom curve (0..1 to an eased fraction).
class Easing {
 public:
  Easing(Ease ease = Ease::Linear) : ease_(ease) {}  // NOLINT: `.ease(Ease::OutBack)` reads naturally
  template <class F>
    requires(std::is_invocable_r_v<float, F, float> && !std::is_same_v<std::decay_t<F>, Easing> &&
             !std::is_same_v<std::decay_t<F>, Ease>)
  Easing(F&& curve) : ease_(Ease::Linear), curve_(std::forward<F>(curve)) {}  // NOLINT

  float operator()(float t) const {
    if (curve_) return curve_(t < 0 ? 0 : (t > 1 ? 1 : t));
    return evaluate(ease_, t);
  }
  bool isCustom() const { return static_cast<bool>(curve_); }
  /// The standard curve (Linear for a custom one).
  Ease ease() const { return ease_; }
  /// Two custom curves never compare equal: functions cannot be compared.
  bool operator==(const Easing& o) const { return !curve_ && !o.curve_ && ease_ == o.ease_; }

 private:
  Ease ease_;
  EaseCurve curve_;
};

}  // namespace gacha
