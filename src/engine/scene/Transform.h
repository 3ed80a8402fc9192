#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/TransformList.h"
#include "engine/scene/TransformWatch.h"

namespace engine {

class RectTransform;
class Scene;

enum class Space { World, Self };

// The scene data of a Transform, copied whole with it.
struct TransformSettings {
  Vector3 localPosition_ = Vector3::Zero();
  Quaternion localRotation_ = Quaternion::Identity();
  Vector3 localScale_ = Vector3::One();
};

// Places an object in the hierarchy: its parent, its ordered children, and its
// position, rotation and scale relative to the parent. Every object has one;
// subclasses (RectTransform) add layout data.
//
// World values compose the local ones up the parent chain exactly for points
// and directions; LossyScale is the product of the local scales (exact unless
// a non-uniformly scaled ancestor is rotated relative to its child).
class Transform : public ComponentClone<Transform, Component>, protected TransformSettings {
 public:
  Transform() = default;
  // A copy takes the local placement only: no parent, no children.
  Transform(const Transform& other);
  ~Transform() override;

  // This transform as a UI rectangle, or null; the UI's per-frame walks use
  // it in place of a cast.
  virtual RectTransform* AsRectTransform() { return nullptr; }
  virtual const RectTransform* AsRectTransform() const { return nullptr; }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation);
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& scale);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees);
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 Position() const;
  void SetPosition(const Vector3& position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  Vector3 LossyScale() const;

  // The object's axes in world space.
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  // Turns the object so that the axis points along direction.
  void SetForward(const Vector3& direction);
  void SetRight(const Vector3& direction);
  void SetUp(const Vector3& direction);

  // Moves on whenever the world placement may have changed: this transform's
  // own values, an ancestor's, or the parent itself. Values are unique over
  // all transforms, so a cache that keeps the stamp it was filled at is
  // current exactly while the stamp still matches.
  std::uint64_t ChangeStamp() const;
  // Moves on whenever the names or the order of the transforms below this one
  // may have changed (a descendant linked, unlinked, moved among its siblings
  // or renamed), so a path found below it holds while the stamp stays.
  std::uint64_t SubtreeStamp() const { return subtreeStamp_; }

  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  // Rotation only.
  Vector3 TransformDirection(const Vector3& direction) const;
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  // Rotation and scale, no translation.
  Vector3 TransformVector(const Vector3& vector) const;
  Vector3 InverseTransformVector(const Vector3& vector) const;

  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());

  Transform* Parent() const { return parent_; }
  // Null moves the object to the root of its scene. Keeping the world placement
  // recomputes the local values; otherwise the local values stay. A parent
  // below the object itself, a destroyed object, or a move between a template
  // and a scene is logged and refused. Enable or disable steps that the move
  // causes run inside the call.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Makes room for that many children, so that parenting up to that many
  // later allocates nothing (holders that pooled objects come and go under).
  void ReserveChildren(int count);
  // A bad index is logged and gives null.
  Transform* GetChild(int index) const {
    if (static_cast<unsigned>(index) >= children_.size()) return ChildOutOfBounds(index);
    return children_[static_cast<std::size_t>(index)];
  }
  // The direct child of that exact name; a path "a/b/c" descends one level per
  // segment. Inactive children are found too. Null if none.
  Transform* Find(std::string_view path) const;
  // Position among the parent's children (or the scene's roots).
  int GetSiblingIndex() const;
  // Clamped into range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // True for this transform itself and for any descendant of parent.
  bool IsChildOf(const Transform& parent) const;
  // Moves every child to the root of the scene, keeping world placement.
  void DetachChildren();

 protected:
  // Runs before SetParent moves the transform (the UI's rectangles take in
  // what moved through the Transform against the parent they leave) and after
  // it was linked under a parent (or among a scene's roots) or moved among
  // its siblings (they take their place in the new parent and their canvases
  // collect again).
  virtual void OnBeforeParentChange() {}
  virtual void OnHierarchyLinked() {}

 private:
  friend class GameObject;
  friend class ObjectCloner;
  friend class Lifecycle;
  friend class SceneManager;
  friend class TransformWatch;

  void MarkWorldDirty();
  // Called wherever the local rotation or scale is written: animated bones
  // write theirs every frame, and only levels that points pass through ask.
  void ForgetShape() { shape_ = Shape::Unknown; }
  // The rotation is (0, 0, 0, 1), zeros of either sign, and the scale exactly
  // 1: points pass through this level with only its position added or taken
  // away, which the full step does bit for bit for most points.
  bool IsPlain() const;
  // Tells the watches of this transform alone that something they keep from
  // it may have changed (its object's layer, the object's transform itself).
  // Kept out of the marking walk, which stays small enough to be inlined.
  [[gnu::noinline]] void TellWatches();
  // The lossy scale has a cache of its own: objects that only move or turn
  // (most of them, every frame) keep it.
  void MarkScaleDirty();
  void UpdateWorldCache() const;
  // Moves the subtree stamps of this transform and its ancestors on.
  void MarkSubtreeChanged();
  void UpdateScaleCache() const;
  Transform* ChildOutOfBounds(int index) const;
  // Unlinks from the parent or the scene's roots without lifecycle steps.
  void Unlink();
  // Links under parent (or the roots of scene) at index (-1: last).
  void LinkTo(Transform* parent, Scene* scene, int index);
  // The parent's children, or the scene's roots or templates; null while the
  // transform is not linked anywhere (a copy under construction).
  TransformList* SiblingListOrNull() const;

  Transform* parent_ = nullptr;
  TransformList children_;

  mutable bool worldDirty_ = true;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable bool scaleDirty_ = true;
  mutable Vector3 lossyScale_ = Vector3::One();
  // Filled on demand like the values above, with a flag of its own since
  // most transforms are asked for one and not the other.
  mutable bool matrixDirty_ = true;
  mutable Matrix4x4 worldMatrix_;
  std::uint64_t changeStamp_ = NextStamp();
  // Someone read the stamp since it last moved. An unread stamp on a dirty
  // transform means the stamps below it have moved on too, so marking it
  // again can stop there; reading marks the ancestors read as well.
  mutable bool stampRead_ = false;
  std::uint64_t subtreeStamp_ = NextStamp();
  enum class Shape : std::uint8_t { Unknown, Plain, Shaped };
  mutable Shape shape_ = Shape::Plain;
  // Told whenever the stamp above moves; not copied with the transform.
  TransformWatch* watches_ = nullptr;

  static std::uint64_t NextStamp();
};

}  // namespace engine
