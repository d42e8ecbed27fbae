/*
 * Does the plain arithmetic behind positions, colours and object transforms, all inline and by
 * value, with no state kept between calls. A 2D vector converts to a 3D one on its own, so the two
 * mix in one expression, but going back takes an explicit `xy()`. `Mat4::trs` combines `rotation`
 * with scale and translation into one matrix. `transformPoint` then carries a local point through
 * it, and the matrix from `affineInverse` carries it back. Nothing here clamps or checks ranges,
 * so callers keep their own limits.
 */
#pragma once
// Small value types shared by every subsystem: vectors, colours, rectangles, a 4x4 transform.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gacha {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  // Exact comparison, component by component; use `nearlyEqual` per component for computed values,
  // where rounding makes equal results differ slightly.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::hypot(x, y); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point at z 0
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3&) const = default;
  /// Component-wise product (used for scales).
  constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

// Also takes one 2D and one 3D point: the 2D one is converted and counts as lying at z 0. Two 2D
// points pick the overload below.
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
// `t` is not clamped, so a fraction outside 0..1 runs past the ends: `lerp(10, 20, 1.5)` gives 25.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// True when two floats differ by less than a tolerance suited to game coordinates.
inline bool nearlyEqual(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }

/// A colour with components in 0..1, as the scene sets them.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Tints: white leaves the other colour unchanged, and alphas multiply too, so two
  // half-transparent colours give alpha 0.25.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  /// From 0..255 components.
  static constexpr Color bytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  // Transparent black, not transparent white: blending white halfway to it gives (0.5, 0.5, 0.5,
  // 0.5), which darkens as it fades. To fade without a colour shift, blend to `withAlpha(0)` of
  // the same colour.
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

constexpr Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

/// An axis-aligned rectangle: x, y is the lower-left corner in world units (upper-left in screen pixels).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // All four edges count as inside, so two rectangles that touch both contain a point on the
  // shared edge. A negative width or height contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

/// Column-major 4x4 matrix for object transforms.
struct Mat4 {
  // Starts as the identity; `rotation` and `trs` rely on this and write only the entries that
  // differ.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  // Columns lie one after another in `m`, so the translation, `at(0, 3)` to `at(2, 3)`, is `m[12]`
  // to `m[14]`.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  // The product applies `o` first, then this matrix, so order matters.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
        r.at(row, col) = s;
      }
    return r;
  }
  // Treats the bottom row as 0, 0, 0, 1: it is never read and there is no perspective divide.
  Vec3 transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  // Leaves out the translation, as suits directions and offsets; scale still applies, so a unit
  // vector may not stay one.
  Vec3 transformVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }

  /// Rotation from Euler angles in degrees, applied z first, then x, then y (the scene's convention).
  static Mat4 rotation(Vec3 eulerDeg) {
    const float cx = std::cos(eulerDeg.x * kDegToRad), sx = std::sin(eulerDeg.x * kDegToRad);
    const float cy = std::cos(eulerDeg.y * kDegToRad), sy = std::sin(eulerDeg.y * kDegToRad);
    const float cz = std::cos(eulerDeg.z * kDegToRad), sz = std::sin(eulerDeg.z * kDegToRad);
    Mat4 rx, ry, rz;
    rx.at(1, 1) = cx; rx.at(1, 2) = -sx; rx.at(2, 1) = sx; rx.at(2, 2) = cx;
    ry.at(0, 0) = cy; ry.at(0, 2) = sy; ry.at(2, 0) = -sy; ry.at(2, 2) = cy;
    rz.at(0, 0) = cz; rz.at(0, 1) = -sz; rz.at(1, 0) = sz; rz.at(1, 1) = cz;
    // The rightmost factor reaches the point first, which gives the z, x, y order. Angles of (0,
    // 0, 90) turn (1, 0, 0) into (0, 1, 0).
    return ry * rx * rz;
  }
  /// Inverse of a transform made of rotation, scale and translation (non-zero scale).
  Mat4 affineInverse() const {
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e = at(1, 1), f = at(1, 2), g = at(2, 0),
                h = at(2, 1), i = at(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    // A flattened transform, such as one with a scale component of 0, has no inverse; the result
    // is then the identity.
    if (det == 0) return r;
    const float inv = 1.0f / det;
    // The 3x3 part is inverted as the transposed cofactors divided by the determinant.
    r.at(0, 0) = (e * i - f * h) * inv; r.at(0, 1) = (c * h - b * i) * inv; r.at(0, 2) = (b * f - c * e) * inv;
    r.at(1, 0) = (f * g - d * i) * inv; r.at(1, 1) = (a * i - c * g) * inv; r.at(1, 2) = (c * d - a * f) * inv;
    r.at(2, 0) = (d * h - e * g) * inv; r.at(2, 1) = (b * g - a * h) * inv; r.at(2, 2) = (a * e - b * d) * inv;
    const Vec3 t{at(0, 3), at(1, 3), at(2, 3)};
    // Undoing p' = R p + t gives p = R⁻¹ p' - R⁻¹ t, so the offset must go through the inverted
    // 3x3 part before it is negated. With scale 2 and translation 4 along x, the inverse has scale
    // 0.5 and translation -2, and 4 maps back to 0.
    const Vec3 it = r.transformVector(t);
    r.at(0, 3) = -it.x; r.at(1, 3) = -it.y; r.at(2, 3) = -it.z;
    return r;
  }
  static Mat4 trs(Vec3 t, Vec3 eulerDeg, Vec3 s) {
    Mat4 scale;
    scale.at(0, 0) = s.x; scale.at(1, 1) = s.y; scale.at(2, 2) = s.z;
    // Scale sits on the right so that it acts along the object's own axes before the turn. With t
    // (10, 0, 0), 90 degrees about z and s (2, 1, 1), the point (1, 0, 0) becomes (2, 0, 0), then
    // (0, 2, 0), then (10, 2, 0).
    Mat4 r = rotation(eulerDeg) * scale;
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    return r;
  }
};

}  // namespace gacha
