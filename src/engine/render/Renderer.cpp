#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "engine/core/ReusedBuffer.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Renderers enabled at once in a crowded scene: the lists start at that size
// so a new high in play does not grow them.
constexpr std::size_t kRendererRoom = 4096;

// The enabled renderers in the order they were enabled. Unlisting leaves a
// gap (null) where the renderer was, so the others keep their places; the
// gaps close before anyone reads the list.
struct RendererList {
  RendererList() { renderers.reserve(kRendererRoom); }
  std::vector<Renderer*> renderers;
  std::size_t gaps = 0;
};

RendererList& Registry() {
  // Never destroyed: a renderer freed while the program exits still unlists itself.
  alignas(RendererList) static unsigned char storage[sizeof(RendererList)];
  static auto* const list = ::new (static_cast<void*>(storage)) RendererList();
  return *list;
}

// What one camera of a culling pass sees: its six planes and its layers.
struct View {
  std::array<Vector4, 6> planes;
  // Per plane, the lengths of its normal: the sum of its parts (how far a
  // box's corner can move the distance per unit of half size) and its own.
  std::array<float, 6> spread;
  std::array<float, 6> length;
  int cullingMask = 0;
};

// Scratch lists of the culling pass, kept so a steady frame allocates nothing.
struct CullingScratch {
  // Room for the few cameras a scene has, so a camera switched on in play
  // does not grow the lists.
  static constexpr std::size_t kCameraRoom = 8;
  CullingScratch() {
    cameras.reserve(kCameraRoom);
    views.reserve(kCameraRoom);
    renderers.reserve(kRendererRoom);
  }
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  // The views of the last pass.
  std::vector<View> views;
};

CullingScratch& Scratch() {
  static CullingScratch scratch;
  return scratch;
}

std::uint64_t gWorldBoundsComputed = 0;

bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The six planes (inside where a*x + b*y + c*z + d >= 0) of a view-projection matrix.
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& m) {
  const Vector4 r0 = m.GetRow(0);
  const Vector4 r1 = m.GetRow(1);
  const Vector4 r2 = m.GetRow(2);
  const Vector4 r3 = m.GetRow(3);
  auto add = [](const Vector4& a, const Vector4& b) { return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); };
  auto sub = [](const Vector4& a, const Vector4& b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); };
  return {add(r3, r0), sub(r3, r0), add(r3, r1), sub(r3, r1), add(r3, r2), sub(r3, r2)};
}

bool Intersects(const std::array<Vector4, 6>& planes, const Bounds& bounds) {
  const Vector3 c = bounds.center;
  const Vector3 e = bounds.extents;
  for (const Vector4& p : planes) {
    // Distance of the box corner furthest along the plane's normal.
    const float reach = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0.0f) return false;
  }
  return true;
}

bool SeenBy(const std::vector<View>& views, int layer, const Bounds& bounds) {
  if (layer < 0 || layer >= 32) return false;
  for (const View& view : views) {
    if ((view.cullingMask & (1 << layer)) != 0 && Intersects(view.planes, bounds)) return true;
  }
  return false;
}

// Ancestors the quick test places a renderer from: a crowd's parts sit this
// far below the object that moves them, whose placement is usually known already.
constexpr int kReachLevels = 2;

// The quick test stands for the box test only where it is this far (relative
// to the sums involved) clear of a plane, well beyond the rounding of either.
constexpr float kQuickTolerance = 1e-4f;

enum class QuickVerdict { Unseen, Seen, Unsure };

// Where a renderer's world box can be, whatever the turns of the transforms
// from it up to an ancestor: its centre within centreReach of the ancestor's
// origin, its half size along each axis at most extentReach.
struct Reach {
  Vector3 origin;
  float centreReach = 0.0f;
  float extentReach = 0.0f;
};

// What the box test would answer for every box the reach allows: unseen when
// each lies wholly outside a plane of every view that draws the layer, seen
// when each centre lies inside every plane of one such view (a box whose
// centre is inside a plane passes it).
QuickVerdict TestReach(const std::vector<View>& views, int layer, const Reach& r) {
  const Vector3& o = r.origin;
  const float size = std::fabs(o.x) + std::fabs(o.y) + std::fabs(o.z) + r.centreReach + r.extentReach;
  bool unsure = false;
  for (const View& view : views) {
    if ((view.cullingMask & (1 << layer)) == 0) continue;
    bool inside = true;
    bool outside = false;
    for (std::size_t i = 0; i < view.planes.size(); ++i) {
      const Vector4& p = view.planes[i];
      const float distance = p.x * o.x + p.y * o.y + p.z * o.z + p.w;
      const float centreSpread = r.centreReach * view.length[i];
      const float tolerance = kQuickTolerance * (view.spread[i] * size + std::fabs(p.w));
      if (distance + centreSpread + r.extentReach * view.spread[i] < -tolerance) {
        outside = true;
        break;
      }
      // Written so that NaN leaves it unsure.
      if (!(distance - centreSpread > tolerance)) inside = false;
    }
    if (outside) continue;
    if (inside) return QuickVerdict::Seen;
    unsure = true;
  }
  return unsure ? QuickVerdict::Unsure : QuickVerdict::Unseen;
}

float LargestScale(const Vector3& scale) {
  return std::max(std::fabs(scale.x), std::max(std::fabs(scale.y), std::fabs(scale.z)));
}

}  // namespace

Renderer::Renderer(const Renderer& other)
    : Behaviour(other), RendererSettings(other), owned_(other.materials_.size(), false) {}

Renderer::~Renderer() { Unlist(); }

void Renderer::List() {
  if (listSlot_ != 0) return;
  RendererList& list = Registry();
  // Many gaps at once (a crowd switched off and on between culling passes):
  // closing them keeps the list inside the room it was given.
  if (list.gaps > list.renderers.size() / 2) CloseListGaps();
  list.renderers.push_back(this);
  listSlot_ = list.renderers.size();
}

void Renderer::Unlist() {
  if (listSlot_ == 0) return;
  RendererList& list = Registry();
  list.renderers[listSlot_ - 1] = nullptr;
  ++list.gaps;
  listSlot_ = 0;
  while (!list.renderers.empty() && list.renderers.back() == nullptr) {
    list.renderers.pop_back();
    --list.gaps;
  }
}

void Renderer::CloseListGaps() {
  RendererList& list = Registry();
  if (list.gaps == 0) return;
  std::size_t kept = 0;
  for (Renderer* renderer : list.renderers) {
    if (renderer == nullptr) continue;
    list.renderers[kept++] = renderer;
    renderer->listSlot_ = kept;
  }
  list.renderers.resize(kept);
  list.gaps = 0;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
    return;
  }
  materials_.front() = std::move(material);
  owned_.front() = false;
}

std::shared_ptr<Material> Renderer::MakeOwnCopy(const std::shared_ptr<Material>& shared) const {
  if (!shared) return nullptr;
  auto copy = std::make_shared<Material>(*shared);
  copy->SetName(shared->Name() + " (Instance)");
  return copy;
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (!owned_[i]) {
      materials_[i] = MakeOwnCopy(materials_[i]);
      owned_[i] = true;
    }
  }
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), true);
}

Material* Renderer::GetMaterial() {
  if (materials_.empty()) return nullptr;
  if (!owned_.front()) {
    materials_.front() = MakeOwnCopy(materials_.front());
    owned_.front() = true;
  }
  return materials_.front().get();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(std::move(material));
  owned_.front() = true;
}

void Renderer::OnEnable() {
  RenderModule::Ensure();
  List();
  visibilityReported_ = false;
}

void Renderer::OnDisable() {
  Unlist();
  visible_ = false;
  visibleKnown_ = true;
}

const std::vector<Renderer*>& Renderer::EnabledRenderers() {
  CloseListGaps();
  return Registry().renderers;
}

std::uint64_t Renderer::WorldBoundsComputed() { return gWorldBoundsComputed; }

Bounds Renderer::LocalToWorldBounds(const Bounds& local) const {
  const Transform* transform = GetTransform();
  if (!transform) return local;
  WorldBoundsCache& cache = worldBounds_.Get();
  const std::uint64_t stamp = transform->ChangeStamp();
  if (stamp == cache.stamp && SameBits(local.center, cache.local.center) &&
      SameBits(local.extents, cache.local.extents)) {
    return cache.world;
  }
  ++gWorldBoundsComputed;
  const Matrix4x4 m = transform->LocalToWorldMatrix();
  const Vector3 center = m.MultiplyPoint3x4(local.center);
  // Each world extent is the sum of the local extents projected on that axis.
  Vector3 extents;
  for (int row = 0; row < 3; ++row) {
    extents[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                   std::fabs(m(row, 2)) * local.extents.z;
  }
  Bounds world;
  world.center = center;
  world.extents = extents;
  cache.local = local;
  cache.world = world;
  cache.stamp = stamp;
  return world;
}

bool Renderer::QuickTest(const Bounds& local, int layer, bool& seen) const {
  const Transform* anchor = GetTransform();
  if (!anchor || local.extents.x < 0.0f || local.extents.y < 0.0f || local.extents.z < 0.0f) return false;
  // The renderer's own scale stretches its box before any turn, so under it
  // the box's centre and half diagonal have exact lengths (a box's extent
  // along any axis is at most its half diagonal, however it is turned).
  const Transform* own = anchor;
  const Vector3 ownScale = own->LocalScale();
  float centreReach = Vector3::Scale(ownScale, local.center).Magnitude();
  const float ownExtent = Vector3::Scale(ownScale, local.extents).Magnitude();
  // Turns keep lengths, so each level's offset and largest scale bound how
  // far from the ancestor's origin the box's centre can be, and how far the
  // scales below can stretch the box.
  float scaleBelow = 1.0f;
  for (int level = 0; level < kReachLevels; ++level) {
    const Transform* parent = anchor->Parent();
    if (parent == nullptr) break;
    const float scale = anchor == own ? 1.0f : LargestScale(anchor->LocalScale());
    centreReach = anchor->LocalPosition().Magnitude() + scale * centreReach;
    scaleBelow *= scale;
    anchor = parent;
  }
  // The holders above the anchor seldom change: their product is kept until
  // the stamp of the one right above moves (it moves with any of theirs).
  float scaleAbove = anchor == own ? 1.0f : LargestScale(anchor->LocalScale());
  if (const Transform* above = anchor->Parent()) {
    HolderScale& holders = holderScale_.Get();
    const std::uint64_t stamp = above->ChangeStamp();
    if (holders.above != above || holders.stamp != stamp) {
      holders.scale = 1.0f;
      for (const Transform* t = above; t != nullptr; t = t->Parent()) holders.scale *= LargestScale(t->LocalScale());
      holders.above = above;
      holders.stamp = stamp;
    }
    scaleAbove *= holders.scale;
  }
  Reach reach;
  reach.origin = anchor->Position();
  reach.centreReach = scaleAbove * centreReach;
  reach.extentReach = scaleAbove * scaleBelow * ownExtent;
  const QuickVerdict verdict = TestReach(Scratch().views, layer, reach);
  if (verdict == QuickVerdict::Unsure) return false;
  seen = verdict == QuickVerdict::Seen;
  return true;
}

bool Renderer::SeenInPass(int layer) const {
  if (layer < 0 || layer >= 32) return false;
  const std::vector<View>& views = Scratch().views;
  Bounds local;
  const Transform* transform = GetTransform();
  if (!transform || !GetLocalBounds(local)) return SeenBy(views, layer, GetBounds());
  const WorldBoundsCache& cache = worldBounds_.Get();
  const bool cached = cache.stamp == transform->ChangeStamp() && SameBits(local.center, cache.local.center) &&
                      SameBits(local.extents, cache.local.extents);
  // A renderer well inside or well outside every view needs no world
  // bounds: most of a moving crowd is one or the other.
  bool seen = false;
  if (!cached && QuickTest(local, layer, seen)) {
    ++gWorldBoundsComputed;
    return seen;
  }
  return SeenBy(views, layer, LocalToWorldBounds(local));
}

bool Renderer::IsVisible() const {
  if (!visibleKnown_) {
    const GameObject* object = GetGameObject();
    visible_ = object != nullptr && SeenInPass(object->Layer());
    visibleKnown_ = true;
  }
  return visible_;
}

void Renderer::UpdateVisibility() {
  CullingScratch& scratch = Scratch();
  Camera::CamerasInDrawOrder(scratch.cameras);
  scratch.views.clear();
  for (Camera* camera : scratch.cameras) {
    View view;
    view.planes = FrustumPlanes(camera->ProjectionMatrix() * camera->WorldToCameraMatrix());
    for (std::size_t i = 0; i < view.planes.size(); ++i) {
      const Vector4& p = view.planes[i];
      view.spread[i] = std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z);
      view.length[i] = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    }
    view.cullingMask = camera->CullingMask();
    scratch.views.push_back(view);
  }
  // A message below may enable or disable renderers; work on a snapshot.
  CopyIntoReusedBuffer(scratch.renderers, EnabledRenderers());
  for (Renderer* renderer : scratch.renderers) {
    if (renderer->IsDestroyed() || !renderer->IsActiveAndEnabled()) continue;
    GameObject* object = renderer->GetGameObject();
    if (!object) continue;
    if ((object->ComponentHooks() & kHookVisibility) == 0) {
      // Most parts of a crowd have no one to tell. Should a listener join,
      // it hears the state first, as after an enable.
      renderer->visibilityReported_ = false;
      renderer->visibleKnown_ = false;
      continue;
    }
    const bool visible = renderer->SeenInPass(object->Layer());
    const bool changed = !renderer->visibilityReported_ || visible != renderer->visible_;
    renderer->visible_ = visible;
    renderer->visibleKnown_ = true;
    renderer->visibilityReported_ = true;
    if (!changed) continue;
    if (visible) {
      object->SendBecameVisible();
    } else {
      object->SendBecameInvisible();
    }
  }
}

}  // namespace engine
