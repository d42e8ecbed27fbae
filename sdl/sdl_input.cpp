#include "sdl/sdl_input.h"

#include <cmath>

namespace gacha::sdl {
namespace {

// More queued presses than this in one frame are an auto-clicker; the oldest are dropped.
constexpr std::size_t kMaxEdges = 16;

}  // namespace

SdlInput::SdlInput() = default;

SdlInput::~SdlInput() {
  if (sensor_) SDL_SensorClose(sensor_);
}

bool SdlInput::openSensor() {
  if (!SDL_WasInit(SDL_INIT_SENSOR)) return false;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    sensor_ = SDL_SensorOpen(i);
    if (sensor_) return true;
  }
  return false;
}

void SdlInput::pointerDown(Vec2 position) {
  if (physicallyDown_) return;
  physicallyDown_ = true;
  if (edges_.size() >= kMaxEdges) edges_.pop_front();
  edges_.push_back({true, position});
  position_ = position;
}

void SdlInput::pointerUp(Vec2 position) {
  if (!physicallyDown_) return;
  physicallyDown_ = false;
  if (edges_.size() >= kMaxEdges) edges_.pop_front();
  edges_.push_back({false, position});
  position_ = position;
}

void SdlInput::cancelPointer() {
  fingerDown_ = false;
  pointerUp(position_);
}

void SdlInput::handle(const SDL_Event& event, const GameScreen& screen, Vec2 pointsToPixels) {
  auto fromPoints = [&](float x, float y) { return screen.fromOutput(x * pointsToPixels.x, y * pointsToPixels.y); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's mouse copies of them would count twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = fromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        pointerDown(at);
      else
        pointerUp(at);
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      position_ = fromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      const float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
      wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger coordinates are 0..1 of the window, which the output covers whole.
      const Vec2 at = screen.fromOutput(event.tfinger.x * static_cast<float>(screen.outputWidth()),
                                        event.tfinger.y * static_cast<float>(screen.outputHeight()));
      if (event.type == SDL_FINGERDOWN) {
        if (fingerDown_) break;
        fingerDown_ = true;
        finger_ = event.tfinger.fingerId;
        pointerDown(at);
      } else if (fingerDown_ && event.tfinger.fingerId == finger_) {
        if (event.type == SDL_FINGERUP) {
          fingerDown_ = false;
          pointerUp(at);
        } else {
          position_ = at;
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      switch (event.key.keysym.sym) {
        case SDLK_LEFT: left_ = down; break;
        case SDLK_RIGHT: right_ = down; break;
        case SDLK_UP: up_ = down; break;
        case SDLK_DOWN: down_ = down; break;
        default: break;
      }
      break;
    }
    default: break;
  }
}

Vec3 SdlInput::keyTilt() const {
  // Gravity points where the arrows say; with none held the phone stands upright (gravity down the screen).
  float x = static_cast<float>(right_) - static_cast<float>(left_);
  float y = static_cast<float>(up_) - static_cast<float>(down_);
  if (x == 0 && y == 0) y = -1;
  const float length = std::hypot(x, y);
  return {x / length, y / length, 0};
}

InputState SdlInput::sample() {
  InputState state;
  state.pointer.held = held_;
  state.pointer.screenPosition = position_;
  state.pointer.wheel = wheel_;
  wheel_ = 0;
  // One press or release per frame, each at the place it happened.
  if (!edges_.empty()) {
    const Edge edge = edges_.front();
    edges_.pop_front();
    state.pointer.pressed = edge.down;
    state.pointer.released = !edge.down;
    state.pointer.held = held_ = edge.down;
    state.pointer.screenPosition = edge.position;
  }
  if (outsideReading_) {
    state.acceleration = *outsideReading_;
    state.hasAccelerometer = true;
    return state;
  }
  if (sensor_) {
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) == 0) {
      // SDL reports m/s^2 with a phone lying face up reading +g on z; the game reads -1 g there.
      state.acceleration = {-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY,
                            -data[2] / SDL_STANDARD_GRAVITY};
      state.hasAccelerometer = true;
      return state;
    }
  }
  state.acceleration = keyTilt();
  return state;
}

}  // namespace gacha::sdl
