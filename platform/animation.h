#pragma once
// Animation clips and controllers. A clip keys properties of an object and of objects below it over time and
// raises events that call named operations; a controller is a small state machine of clips switched by boolean
// parameters. `Animator` plays a controller on its object; the `AnimationSystem` frame system advances every
// animator in the `advance` phase on scaled time.
//
// Events go to the behaviours of the animator's own object through `sendMessage`, each exactly once per pass
// over its time, however long the frame.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace gacha {

/// The property a track writes. Colours go to the SpriteRenderer or, for the Widget channels, the first widget
/// of the target object; `Active` switches the object on when the value is 0.5 or more.
enum class AnimChannel {
  PositionX, PositionY, PositionZ,  ///< local position
  ScaleX, ScaleY, ScaleZ,           ///< local scale
  RotationZ,                        ///< local Euler angle about the screen axis, degrees
  SpriteR, SpriteG, SpriteB, SpriteA,
  WidgetR, WidgetG, WidgetB, WidgetA,
  Active,
};

enum class Interpolation {
  Linear,    ///< straight between keys
  Constant,  ///< holds each key's value until the next key
};

struct AnimationTrack {
  struct Key {
    float time;
    float value;
  };
  /// Child path from the animator's object ("lid/shine"); empty: the object itself.
  std::string path;
  AnimChannel channel = AnimChannel::PositionX;
  Interpolation interpolation = Interpolation::Linear;
  /// In increasing time.
  std::vector<Key> keys;

  /// The value at a time: the first key's before it, the last key's after it.
  float evaluate(float time) const;
};

/// A named operation called at a time of the clip, with an optional number.
struct AnimationEvent {
  float time = 0;
  std::string operation;
  OpArg value;
};

struct AnimationClip {
  std::string name;
  /// Seconds of one pass.
  float length = 1;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  /// Adds a track of one channel.
  AnimationClip& track(std::string path, AnimChannel channel, std::vector<AnimationTrack::Key> keys,
                       Interpolation interpolation = Interpolation::Linear);
  /// Adds three tracks (x, y, z) for the local position or scale from vector keys.
  struct VecKey {
    float time;
    Vec3 value;
  };
  AnimationClip& position(std::string path, const std::vector<VecKey>& keys,
                          Interpolation interpolation = Interpolation::Linear);
  AnimationClip& scale(std::string path, const std::vector<VecKey>& keys,
                       Interpolation interpolation = Interpolation::Linear);
  /// Adds four tracks for a SpriteRenderer colour (`widget` false) or a widget colour (true).
  struct ColorKey {
    float time;
    Color value;
  };
  AnimationClip& color(std::string path, const std::vector<ColorKey>& keys, bool widget = false,
                       Interpolation interpolation = Interpolation::Linear);
  AnimationClip& event(float time, std::string operation, OpArg value = std::nullopt);
};

/// A condition of a transition: the parameter must have this value.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

/// A switch between states. Taken when every condition holds and, with an exit time, once the source state
/// has played that fraction of its clip (for a looping clip: of its current pass). A transition without
/// conditions needs an exit time. An empty `from` means any state other than `to`.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  ///< null: a state that keys nothing
  float speed = 1;
};

/// The definition shared by every animator that plays it (templates share one controller).
struct AnimatorController {
  std::vector<AnimatorState> states;
  /// Entered on start and whenever the animator is switched on again; empty: the first state.
  std::string defaultState;
  std::vector<AnimatorTransition> transitions;
  /// Boolean parameters with their starting values.
  std::vector<std::pair<std::string, bool>> parameters;

  AnimatorController& state(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
  AnimatorController& transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                                 std::optional<float> exitTime = std::nullopt);
  AnimatorController& parameter(std::string name, bool initial = false);
  const AnimatorState* find(std::string_view name) const;
};

/// Plays a controller on its object. Switched off, it stops; switched on again it starts over from the default
/// state with the parameters at their starting values.
class Animator : public Behaviour {
 public:
  std::shared_ptr<const AnimatorController> controller;
  /// Multiplies the speed of every state.
  float speed = 1;

  void setBool(std::string_view parameter, bool value);
  /// False for a parameter the controller does not have.
  bool getBool(std::string_view parameter) const;
  /// How many times the parameters went back to their starting values (each switch-off): lets a caller that
  /// writes a parameter only on change know when to write it again.
  std::uint64_t parameterResets() const { return parameterResets_; }
  /// Jumps to a state, at a fraction of its clip; false (and nothing changes) when there is no such state.
  bool play(std::string_view state, float normalizedTime = 0);
  /// The state playing now; empty before the first frame or without a controller.
  const std::string& currentState() const { return current_; }
  bool isInState(std::string_view state) const { return current_ == state; }
  /// Seconds played in the current state (not wrapped).
  double stateTime() const { return time_; }
  /// Fraction of the current clip played: 1.5 is halfway through a looping clip's second pass.
  float normalizedTime() const;

  /// Advances by `dt` seconds of game time: transitions, then time, events and the pose. The system calls it.
  void step(float dt);

  void awake() override;
  void onDisable() override;

 private:
  void initialise();
  void enter(const AnimatorState& state, double startSeconds);
  bool hasParameter(std::string_view name) const;
  void warnOnce(const std::string& what);
  void takeTransitions();
  void fireEvents(const AnimatorState& state, double from, double to);
  void applyPose(const AnimationClip& clip, double time);
  const std::vector<GameObject*>& targets(const AnimationClip& clip);
  float clipLength(const AnimatorState* state) const;

  const AnimatorState* state_ = nullptr;
  std::string current_;
  double time_ = 0;
  double eventCursor_ = 0;  // events at or before this time of the current state have fired
  std::uint64_t entry_ = 0;  // counts state entries, so an event that switches state ends the old one's events
  const AnimatorController* initialisedFor_ = nullptr;  // the controller the state belongs to
  std::unordered_map<std::string, bool> params_;
  std::vector<std::string> warned_;
  std::uint64_t parameterResets_ = 0;
  // Each track's target in the current state, found once per entry and again after the hierarchy changed.
  std::vector<GameObject*> targets_;
  std::uint64_t targetsForEntry_ = 0;
  std::uint64_t targetsForHierarchy_ = 0;
};

/// Advances every active animator once per frame on scaled time. Made by the first animator that awakens.
class AnimationSystem : public FrameSystem {
 public:
  explicit AnimationSystem(Scene& scene) : scene_(scene) {}
  void advance() override;

 private:
  friend class Animator;
  Scene& scene_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace gacha
