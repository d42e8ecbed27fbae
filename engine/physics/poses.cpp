// World matrices of objects, worked out once per sync.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/world.h"

namespace gacha::physics_detail {

// Builds local and world matrices and caches the world ones by object address in an
// open-addressing hash table. A slot counts as filled only while its generation equals
// generation_, so changing that number empties the table without touching it. world() climbs to
// the root and stores each ancestor on the way, so siblings share the work.
Mat4 Poses::local(const Transform& t) {
  const Vec3 e = t.localEulerAngles, s = t.localScale, p = t.localPosition;
  if (e.x != 0 || e.y != 0) return Mat4::trs(p, e, s);
  Mat4 m;
  // Skipping the trigonometry at angle 0 gives exact ones and zeros for unrotated objects.
  const float c = e.z == 0 ? 1.0f : std::cos(e.z * kDegToRad);
  const float n = e.z == 0 ? 0.0f : std::sin(e.z * kDegToRad);
  m.at(0, 0) = c * s.x;
  m.at(0, 1) = -n * s.y;
  m.at(1, 0) = n * s.x;
  m.at(1, 1) = c * s.y;
  m.at(2, 2) = s.z;
  m.at(0, 3) = p.x;
  m.at(1, 3) = p.y;
  m.at(2, 3) = p.z;
  return m;
}

Poses::Slot* Poses::find(const GameObject* key) {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  // Masking needs a power-of-two size. The probe ends because store() keeps the table at most half
  // full, so a free slot always turns up.
  for (std::size_t i = (reinterpret_cast<std::uintptr_t>(key) >> 4) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.generation != generation_) return nullptr;
    if (slot.key == key) return &slot;
  }
}

void Poses::store(const GameObject* key, const Mat4& m) {
  if (Slot* slot = find(key)) {
    slot->matrix = m;
    return;
  }
  // The 33rd entry in 64 slots gives 66 > 64 and doubles the table. Only live entries move over,
  // and pointers from find() are invalid afterwards.
  if ((used_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(64, slots_.size() * 2)));
    const std::uint32_t live = generation_;
    used_ = 0;
    for (const Slot& s : old)
      if (s.generation == live) store(s.key, s.matrix);
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = (reinterpret_cast<std::uintptr_t>(key) >> 4) & mask;
  while (slots_[i].generation == generation_) i = (i + 1) & mask;
  slots_[i] = {key, generation_, m};
  ++used_;
}

namespace {

/// a * b for transforms whose last row is (0, 0, 0, 1).
Mat4 affineProduct(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col)
      r.at(row, col) = a.at(row, 0) * b.at(0, col) + a.at(row, 1) * b.at(1, col) + a.at(row, 2) * b.at(2, col);
    r.at(row, 3) += a.at(row, 3);
  }
  return r;
}

}  // namespace

Mat4 Poses::world(const GameObject& object) {
  if (const Slot* slot = find(&object)) return slot->matrix;
  const Mat4 local = Poses::local(object.transform());
  const Mat4 m = object.parent() ? affineProduct(world(*object.parent()), local) : local;
  store(&object, m);
  return m;
}

// Replaces this object's matrix only. Cached descendants keep their old ones, so refresh parents
// before children.
void Poses::refresh(const GameObject& object) {
  const Mat4 local = Poses::local(object.transform());
  store(&object, object.parent() ? affineProduct(world(*object.parent()), local) : local);
}

float Poses::angle(const GameObject& object) {
  float a = 0;
  for (const GameObject* o = &object; o; o = o->parent()) a += o->transform().localEulerAngles.z;
  return a;
}

Vec3 Poses::scale(const GameObject& object) {
  Vec3 s = Vec3::one();
  for (const GameObject* o = &object; o; o = o->parent()) s = s.scaled(o->transform().localScale);
  return s;
}

}  // namespace gacha::physics_detail
