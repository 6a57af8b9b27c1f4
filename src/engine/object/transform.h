#pragma once
// Transform: local position, rotation and scale, with the parent and the ordered children.
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition;
  Vec3 localEulerAngles;  // degrees; z turns in the picture plane, 180 about x or y mirrors
  Vec3 localScale = Vec3::one();

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the object keeps its place, turn and size on screen.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws a scene-content error out of range.
  Transform& GetChild(int index) const;
  const std::vector<GameObject*>& children() const { return children_; }
  // Room for this many children in all, for a copy that knows how many it adds.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const;  // world rotation (sums of the parents' turns)
  void SetEulerAngles(Vec3 world);
  float rotationZ() const { return eulerAngles().z; }
  Vec3 lossyScale() const;

  // Local to parent, and local to world, as 2D affine transforms.
  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<GameObject*> children_;
};

}  // namespace engine
