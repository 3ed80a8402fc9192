/*
 * Composes world placement from local values up the parent chain and edits the hierarchy those
 * values depend on. World position and rotation, the matrix and the lossy scale are filled on
 * demand, parent first, and setters that change a local value mark the affected caches of the
 * whole subtree. The marking walk stops early at a transform already dirty, so a cache filled
 * ahead of its parent's would go stale unnoticed. World setters convert into the parent's space
 * and go through the local setters. SetParent reads the old world placement, unlinks, links,
 * rewrites the local values and then refreshes the lifecycle.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A divisor under 1e-12 in size gives 0 instead of an infinity, so an axis scaled to nothing maps
// back to 0: 6 by 2 gives 3, 6 by 0 gives 0.
float SafeDivide(float value, float by) { return std::fabs(by) < 1e-12f ? 0.0f : value / by; }

Vector3 Divide(const Vector3& v, const Vector3& by) {
  return {SafeDivide(v.x, by.x), SafeDivide(v.y, by.y), SafeDivide(v.z, by.z)};
}

// Exactly the same components: objects that set their placement every frame
// to what it already is (pooled fish, units) then leave their trees' world
// caches alone.
bool SameValue(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Bit for bit, so a turn that only flips the sign of a zero is still stored.
bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }

// A level with rotation (0, 0, 0, 1) (zeros of either sign) and scale exactly
// 1: most holders above the moving objects.
bool NeitherTurnsNorScales(const Quaternion& rotation, const Vector3& scale) {
  const std::uint32_t one = std::bit_cast<std::uint32_t>(1.0f);
  // The mask drops the sign bits, so -0 counts as 0 in x, y and z. The w and scale tests below
  // keep the sign: a w of -1 is not plain.
  const std::uint32_t axis = (std::bit_cast<std::uint32_t>(rotation.x) | std::bit_cast<std::uint32_t>(rotation.y) |
                              std::bit_cast<std::uint32_t>(rotation.z)) &
                             0x7fffffffu;
  return (axis | (std::bit_cast<std::uint32_t>(rotation.w) ^ one) | (std::bit_cast<std::uint32_t>(scale.x) ^ one) |
          (std::bit_cast<std::uint32_t>(scale.y) ^ one) | (std::bit_cast<std::uint32_t>(scale.z) ^ one)) == 0u;
}

// Scaling a point by 1, turning it by (0, 0, 0, 1) and dividing it by 1 give
// it back bit for bit when it is finite and holds no -0: the terms the turn
// adds are all zeros, and adding a zero of either sign keeps every other
// value. (A sum that overflows only sends a finite point the full way.)
bool PassesPlainLevelUnchanged(const Vector3& point) {
  constexpr std::uint32_t negativeZero = 0x80000000u;
  // An infinite or NaN component makes the comparison false. So does a sum that overflows, such as
  // 3e38 + 3e38, which costs the short way but not the result.
  const bool finite = std::fabs(point.x + point.y + point.z) <= std::numeric_limits<float>::max();
  // The full step can turn a -0 into +0 while the short way would keep it, so such points are sent
  // the full way.
  const bool anyNegativeZero = (std::bit_cast<std::uint32_t>(point.x) == negativeZero) |
                               (std::bit_cast<std::uint32_t>(point.y) == negativeZero) |
                               (std::bit_cast<std::uint32_t>(point.z) == negativeZero);
  return finite & !anyNegativeZero;
}

}  // namespace

// The shape starts as Plain, which fits the default local values but perhaps not the copied ones,
// so it has to be worked out again. The links, caches, stamps and watches take their initial
// values.
Transform::Transform(const Transform& other) : ComponentClone(other), TransformSettings(other) { ForgetShape(); }

// Classified at the first question after a rotation or scale write. Code that writes either field
// directly must call ForgetShape, or points would skip a turn or scale that is there.
bool Transform::IsPlain() const {
  if (shape_ == Shape::Unknown) shape_ = NeitherTurnsNorScales(localRotation_, localScale_) ? Shape::Plain : Shape::Shaped;
  return shape_ == Shape::Plain;
}

// The loop relies on Stop taking the watch off this list, since it reads the head again each time.
Transform::~Transform() {
  // What the watches kept from this transform no longer holds.
  TellWatches();
  while (watches_ != nullptr) watches_->Stop();
}

void Transform::ReserveChildren(int count) {
  // A negative count would become a huge size in the cast, so only positive counts pass.
  if (count > 0) children_.reserve(static_cast<std::size_t>(count));
}

// One counter serves change stamps and subtree stamps alike. The first value is 1, so a cache that
// starts at 0 matches no stamp.
std::uint64_t Transform::NextStamp() {
  static std::uint64_t last = 0;
  return ++last;
}

std::uint64_t Transform::ChangeStamp() const {
  // Stops at the first ancestor already marked read, because the ones above it were marked with
  // it. This keeps the rule that the early return in MarkWorldDirty rests on.
  for (const Transform* t = this; t != nullptr && !t->stampRead_; t = t->parent_) t->stampRead_ = true;
  return changeStamp_;
}

void Transform::MarkWorldDirty() {
  // A dirty transform's descendants are all dirty already: a cache is only
  // filled after its parent's, and a stamp is only read after its parent's.
  if (worldDirty_ && matrixDirty_ && !stampRead_) return;
  // Flags and stamp are set before the watches are told, so a watch that asks for the placement
  // gets fresh values rather than the old cache.
  worldDirty_ = true;
  matrixDirty_ = true;
  changeStamp_ = NextStamp();
  stampRead_ = false;
  if (watches_ != nullptr) TellWatches();
  for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::TellWatches() {
  for (TransformWatch* watch = watches_; watch != nullptr; watch = watch->next_) watch->OnTransformChanged();
}

void Transform::MarkSubtreeChanged() {
  // Starts at the transform whose children changed, and each level up gets a stamp of its own.
  // Transforms below are left alone, as nothing under them moved.
  for (Transform* t = this; t != nullptr; t = t->parent_) t->subtreeStamp_ = NextStamp();
}

void Transform::MarkScaleDirty() {
  // As with the world cache, a dirty scale's descendants are all dirty already.
  if (scaleDirty_) return;
  // Set before descending. It is cleared only in UpdateScaleCache, after the parent's cache has
  // been filled, which is what lets the check above stop the walk.
  scaleDirty_ = true;
  for (Transform* child : children_) child->MarkScaleDirty();
}

void Transform::UpdateWorldCache() const {
  if (!worldDirty_) return;
  if (parent_ != nullptr) {
    parent_->UpdateWorldCache();
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // The position goes through the parents' full scale and rotation steps, not through
    // lossyScale_, so it stays right under a rotated, unevenly scaled ancestor.
    worldPosition_ = parent_->TransformPoint(localPosition_);
  } else {
    worldRotation_ = localRotation_;
    worldPosition_ = localPosition_;
  }
  worldDirty_ = false;
}

void Transform::UpdateScaleCache() const {
  if (!scaleDirty_) return;
  if (parent_ != nullptr) {
    parent_->UpdateScaleCache();
    // Multiplied axis by axis: a parent of (2, 2, 2) and a local (3, 1, 1) give (6, 2, 2).
    lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
  } else {
    lossyScale_ = localScale_;
  }
  scaleDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
  // A NaN component equals nothing, itself included, so such a position is stored and marks the
  // subtree on each call.
  if (SameValue(position, localPosition_)) return;
  localPosition_ = position;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  // Animated bones and turning models are given the rotation they already
  // hold on many frames.
  const Quaternion normalized = rotation.Normalized();
  // The stored rotation is already normalized, so the comparison must use the normalized input; a
  // scaled copy of the same rotation would otherwise look new.
  if (SameBits(normalized, localRotation_)) return;
  localRotation_ = normalized;
  ForgetShape();
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  if (SameValue(scale, localScale_)) return;
  localScale_ = scale;
  ForgetShape();
  // A scale moves the descendants' world positions and changes the matrices, so the world caches
  // go stale along with the lossy scale.
  MarkWorldDirty();
  MarkScaleDirty();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

// Both values are written before a single marking, so watches are told at most once. There is no
// equality check here, unlike in the single setters.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = position;
  localRotation_ = rotation.Normalized();
  ForgetShape();
  MarkWorldDirty();
}

Vector3 Transform::Position() const {
  UpdateWorldCache();
  return worldPosition_;
}

void Transform::SetPosition(const Vector3& position) {
  // With a parent at x = 10 and scale 2, a world x of 14 becomes a local x of (14 - 10) / 2 = 2.
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
  UpdateWorldCache();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  // Takes the parent's turn off from the left, since world rotation is parent * local. Under a
  // parent turned 90 degrees about y, asking for that same world rotation gives the identity
  // locally.
  SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
  UpdateScaleCache();
  return lossyScale_;
}

void Transform::SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

void Transform::SetRight(const Vector3& direction) {
  // The turn is measured from the unrotated axis, not from the current one, so the earlier
  // rotation is replaced altogether, roll included.
  SetRotation(Quaternion::FromToRotation(Vector3::Right(), direction));
}

void Transform::SetUp(const Vector3& direction) {
  SetRotation(Quaternion::FromToRotation(Vector3::Up(), direction));
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  if (matrixDirty_) {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Asking the parent first fills the matrices from the root down, the order that MarkWorldDirty
    // counts on.
    worldMatrix_ = parent_ != nullptr ? parent_->LocalToWorldMatrix() * local : local;
    matrixDirty_ = false;
  }
  return worldMatrix_;
}

// The inverse is not cached; each call computes it anew, so a caller with many points does better
// to keep the result.
Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
  // Scale, then turn, then move: with scale 2, no rotation and position x = 1, a point at x = 3
  // comes out at 1 + 2 * 3 = 7 in the parent.
  const Vector3 inParent = IsPlain() && PassesPlainLevelUnchanged(point)
                               ? localPosition_ + point
                               : localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
  return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  // Ancestors are undone first, from the root down, then this level in reverse order: move, turn,
  // scale. An x of 7 at position 1 and scale 2 gives (7 - 1) / 2 = 3.
  const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(point) : point;
  const Vector3 offset = inParent - localPosition_;
  if (IsPlain() && PassesPlainLevelUnchanged(offset)) return offset;
  return Divide(Quaternion::Inverse(localRotation_) * offset, localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, vector);
  return parent_ != nullptr ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformVector(vector) : vector;
  return Divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // Uses the rotation alone, so a scaled object still moves by the length given, in world units.
  const Vector3 offset = relativeTo == Space::Self ? TransformDirection(translation) : translation;
  SetPosition(Position() + offset);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as in the other
    // branch, about the world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // The offset from the pivot is turned and added back: an object at x = 2 turned 180 degrees
  // about y around the origin lands at x = -2.
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 direction = worldPosition - Position();
  // Looking at one's own position has no direction: keep the rotation.
  if (direction.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.Position(), worldUp); }

TransformList* Transform::SiblingListOrNull() const {
  if (parent_ != nullptr) return &parent_->children_;
  GameObject* object = GetGameObject();
  Scene* scene = object != nullptr ? object->GetScene() : nullptr;
  if (scene == nullptr) return nullptr;
  return object->IsTemplate() ? &scene->templates_ : &scene->roots_;
}

void Transform::Unlink() {
  // Done while parent_ still names the old parent, which the lookup of the sibling list below
  // needs as well.
  if (parent_ != nullptr) parent_->MarkSubtreeChanged();
  if (auto* siblings = SiblingListOrNull()) {
    const std::size_t at = siblings->IndexOf(this);
    if (at != siblings->size()) siblings->erase(at);
  }
  parent_ = nullptr;
}

void Transform::LinkTo(Transform* parent, Scene* scene, int index) {
  TransformList* siblings = nullptr;
  if (parent != nullptr) {
    siblings = &parent->children_;
  } else if (scene != nullptr) {
    siblings = GetGameObject()->IsTemplate() ? &scene->templates_ : &scene->roots_;
  }
  parent_ = parent;
  if (siblings != nullptr) {
    const auto size = static_cast<int>(siblings->size());
    // With three siblings, 1 inserts before the second, while -1 and 7 both append at 3.
    const int at = (index < 0 || index > size) ? size : index;
    siblings->insert(static_cast<std::size_t>(at), this);
  }
  if (parent != nullptr) parent->MarkSubtreeChanged();
  MarkWorldDirty();
  MarkScaleDirty();
  // Runs last, so an override sees the new parent, the place in the list and the caches already
  // marked.
  OnHierarchyLinked();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* object = GetGameObject();
  if (object == nullptr || object->IsDestroyed()) {
    Log::Error("SetParent on a destroyed object");
    return;
  }
  // A null parent is a no-op only for a transform already listed in a scene; one linked nowhere
  // goes on and gets linked.
  if (parent == parent_ && (parent != nullptr || SiblingListOrNull() != nullptr)) return;
  if (parent != nullptr) {
    GameObject* parentObject = parent->GetGameObject();
    if (parentObject->IsDestroyed()) {
      Log::Error("SetParent: the new parent of '" + object->Name() + "' has been destroyed");
      return;
    }
    // Also true when parent is this transform. A cycle would leave the walks up and down the
    // hierarchy without an end.
    if (parent->IsChildOf(*this)) {
      Log::Error("SetParent: '" + object->Name() + "' cannot become a child of itself or of its own descendant");
      return;
    }
    if (parentObject->IsTemplate() != object->IsTemplate()) {
      Log::Error("SetParent: '" + object->Name() + "' cannot move between a template and a scene");
      return;
    }
  }
  OnBeforeParentChange();
  // Read before unlinking, because the link to the new parent marks these caches dirty.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();

  Scene* scene = parent != nullptr ? parent->GetGameObject()->GetScene() : object->GetScene();
  Unlink();
  // Must come after Unlink, which finds a root's list through the object's current scene.
  if (scene != object->GetScene()) object->SetSceneForHierarchy(scene);
  LinkTo(parent, scene, -1);

  if (worldPositionStays) {
    if (parent != nullptr) {
      localPosition_ = parent->InverseTransformPoint(position);
      localRotation_ = (Quaternion::Inverse(parent->Rotation()) * rotation).Normalized();
      // A world scale of 2 under a parent whose lossy scale is 4 becomes 0.5 locally.
      localScale_ = Divide(scale, parent->LossyScale());
    } else {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    }
    ForgetShape();
    // LinkTo has marked once already, but its hook may have filled caches from the old local
    // values. If nothing was read since, this returns at once.
    MarkWorldDirty();
    MarkScaleDirty();
  }
  // Comes last so that the steps it triggers see the final parent and placement.
  Lifecycle::Refresh(*object);
}

Transform* Transform::Root() const {
  const Transform* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return const_cast<Transform*>(root);
}

Transform* Transform::ChildOutOfBounds(int index) const {
  Log::Error("Transform child out of bounds: index " + std::to_string(index) + " of " +
             std::to_string(ChildCount()));
  return nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    // The first child of that name is taken with no way back: if two children are named "a" and
    // only the second holds "b", "a/b" gives null. A trailing slash is ignored, so "a/" finds "a".
    for (Transform* child : current->children_) {
      if (child->GetGameObject()->Name() == segment) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  const auto* siblings = SiblingListOrNull();
  if (siblings == nullptr) return 0;
  const std::size_t at = siblings->IndexOf(this);
  // A transform that is linked nowhere also reports 0.
  return at == siblings->size() ? 0 : static_cast<int>(at);
}

void Transform::SetSiblingIndex(int index) {
  auto* siblings = SiblingListOrNull();
  if (siblings == nullptr) return;
  const std::size_t found = siblings->IndexOf(this);
  if (found == siblings->size()) return;
  siblings->erase(found);
  // The index counts places after the removal: moving A to 2 in A, B, C leaves B, C and gives B,
  // C, A.
  const int at = std::clamp(index, 0, static_cast<int>(siblings->size()));
  siblings->insert(static_cast<std::size_t>(at), this);
  if (parent_ != nullptr) parent_->MarkSubtreeChanged();
  OnHierarchyLinked();
}

void Transform::SetAsLastSibling() {
  if (auto* siblings = SiblingListOrNull()) SetSiblingIndex(static_cast<int>(siblings->size()));
}

bool Transform::IsChildOf(const Transform& parent) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == &parent) return true;
  }
  return false;
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.front()->SetParent(nullptr, true);
}

}  // namespace engine
