/*
 * Works out world placement by climbing the parents at each call; nothing is cached, so the public
 * local fields can be written directly. Place in the picture plane goes through 2D matrices, while
 * depth and angles are summed and scales multiplied along the chain. SetParent combines these: it
 * measures, relinks through the world, restores, then runs activation steps.
 */
#include "engine/object/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"

namespace engine {

Affine2D Transform::LocalMatrix() const {
  Vec2 s{localScale.x, localScale.y};
  // A half turn about x or y shows the picture mirrored.
  if (std::cos(localEulerAngles.y * kDegToRad) < 0) s.x = -s.x;
  // Only the cosine's sign counts: 60 degrees changes nothing, 180 negates the scale.
  if (std::cos(localEulerAngles.x * kDegToRad) < 0) s.y = -s.y;
  return Affine2D::TRS(localPosition.xy(), localEulerAngles.z * kDegToRad, s);
}

Affine2D Transform::WorldMatrix() const {
  Affine2D m = LocalMatrix();
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

// Depth is a plain sum that no parent's scale touches: local z 2 under a parent at 5 gives 7.
Vec3 Transform::position() const {
  float z = localPosition.z;
  for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition.z;
  const Affine2D m = WorldMatrix();
  return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  const Vec2 local = parent_->WorldMatrix().inverse().apply(world.xy());
  localPosition = {local.x, local.y, world.z - parent_->position().z};
}

// The sum is not wrapped: 350 under a parent turned by 20 gives 370.
Vec3 Transform::eulerAngles() const {
  Vec3 e = localEulerAngles;
  for (const Transform* p = parent_; p; p = p->parent_) e += p->localEulerAngles;
  return e;
}

void Transform::SetEulerAngles(Vec3 world) { localEulerAngles = parent_ ? world - parent_->eulerAngles() : world; }

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (const Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec2 p = WorldMatrix().apply(local.xy());
  return {p.x, p.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec2 p = WorldMatrix().inverse().apply(world.xy());
  return {p.x, p.y, world.z - position().z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& self = *owner_;
  World& world = self.world();
  if (parent == parent_) return;
  // Starts at the new parent itself, so an object cannot become its own parent either; a loop in
  // the chain would make every climb endless.
  for (const Transform* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log::Error("SetParent: '" + self.Path() + "' cannot become a child of its own descendant");
      return;
    }
  }
  // Read before Unlink, which clears the parent these values depend on.
  const Vec3 pos = position();
  const Vec3 rot = eulerAngles();
  const Vec3 scale = lossyScale();
  const bool was = self.activeInHierarchy();
  world.Unlink(&self);
  world.Link(&self, parent);
  if (worldPositionStays) {
    SetPosition(pos);
    SetEulerAngles(rot);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
    // World scale 6 under a parent of 2 becomes 3; under a parent of 0 it stays 6 instead of
    // dividing by zero.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  // Activation steps come last, so they see the final place and parent.
  const bool now = self.activeInHierarchy();
  if (was != now) {
    if (now) {
      world.Activated(self);
    } else {
      world.Deactivated(self);
    }
  }
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw SceneContentError("child " + std::to_string(index) + " of '" + owner_->Path() + "' is out of range (" +
                            std::to_string(childCount()) + " children)");
  return children_[index]->transform();
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : owner_->world().roots();
  auto it = std::find(list.begin(), list.end(), owner_);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts after the object is taken out: moving A to 1 in A, B, C gives B, A, C. No
// life-cycle steps run.
void Transform::SetSiblingIndex(int index) {
  World& world = owner_->world();
  Transform* parent = parent_;
  const bool isRoot = !parent && [&] {
    const auto& r = world.roots();
    return std::find(r.begin(), r.end(), owner_) != r.end();
  }();
  if (!parent && !isRoot) return;  // staging objects have no siblings
  world.Unlink(owner_);
  world.Link(owner_, parent, index);
}

}  // namespace engine
