#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/NotCopied.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The scene data of a Renderer, copied whole with it.
struct RendererSettings {
  std::vector<std::shared_ptr<Material>> materials_;
};

// What makes an object visible: its list of materials and its world bounds.
// The shared list points at material assets; the per-renderer list is this
// renderer's own copies, made the first time game code asks for them, so a
// colour change shows on this object alone. The culling pass tells the
// object's components when it comes into or goes out of every camera's view.
class Renderer : public Behaviour, protected RendererSettings {
 public:
  Renderer() = default;
  // A copy shares the source's materials; it makes its own copies on first ask.
  Renderer(const Renderer& other);
  ~Renderer() override;

  // The material assets, one per slot.
  const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0, or null without slots.
  std::shared_ptr<Material> GetSharedMaterial() const;
  // Replaces slot 0 (makes it when there are no slots).
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // Every slot as this renderer's own copy; slots still holding a shared
  // material are copied now (named "<name> (Instance)").
  const std::vector<std::shared_ptr<Material>>& GetMaterials();
  // Takes the list as this renderer's own materials: they are not copied again.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0 as this renderer's own copy; null without slots.
  Material* GetMaterial();
  void SetMaterial(std::shared_ptr<Material> material);
  int MaterialCount() const { return static_cast<int>(materials_.size()); }

  // The world-space box that holds what this renderer draws.
  virtual Bounds GetBounds() const = 0;
  // Seen by at least one camera at the last culling pass. The pass works
  // this out only for renderers whose object listens for the visibility
  // calls; for the others it is worked out when first asked after the pass,
  // against the cameras' views of that pass, with the renderer where it is then.
  bool IsVisible() const;

  void OnEnable() override;
  void OnDisable() override;

  // Works out for every enabled renderer on an object that listens whether
  // any enabled camera sees it, and tells the objects whose answer changed
  // (or that have just been enabled, or have just gained a listener) through
  // OnBecameVisible / OnBecameInvisible.
  static void UpdateVisibility();
  // In the order they were enabled (a renderer enabled again goes last).
  static const std::vector<Renderer*>& EnabledRenderers();
  // How many times a renderer's placement was worked out for a view test
  // rather than taken from its cache of world bounds (the bounds themselves,
  // or a box around an ancestor that settled the test without them), over
  // the program's run (tests compare two readings).
  static std::uint64_t WorldBoundsComputed();

 protected:
  // The box in this object's space whose LocalToWorldBounds GetBounds gives;
  // false when the world bounds are not made that way.
  virtual bool GetLocalBounds(Bounds& local) const {
    (void)local;
    return false;
  }
  // The world box of local bounds under this object's transform, kept until
  // the transform or the local box changes.
  Bounds LocalToWorldBounds(const Bounds& local) const;

 private:
  std::shared_ptr<Material> MakeOwnCopy(const std::shared_ptr<Material>& shared) const;
  void List();
  void Unlist();
  // Closes the gaps unlisting leaves, keeping the order of the rest.
  static void CloseListGaps();
  // Whether a camera of the last culling pass that draws the layer sees it.
  bool SeenInPass(int layer) const;
  // Settles the pass's answer for the layer from an ancestor a few levels up
  // and bounds that hold however the transforms in between turn; false when
  // the renderer lies too near a plane for that.
  bool QuickTest(const Bounds& local, int layer, bool& seen) const;

  // Per slot: the material is this renderer's own.
  std::vector<bool> owned_;
  mutable bool visible_ = false;
  // visible_ answers for the last culling pass; false when that pass left a
  // renderer nobody listens to for IsVisible to work out.
  mutable bool visibleKnown_ = true;
  // False until the culling pass after an enable has reported the first state.
  bool visibilityReported_ = false;
  // One past this renderer's place in the list of enabled renderers; 0 while
  // it is not listed. Whole fish shoals switch on and off at once, so
  // leaving the list must not search it.
  NotCopied<std::size_t> listSlot_;

  struct WorldBoundsCache {
    Bounds local;
    Bounds world;
    // The transform's change stamp at filling; 0 while empty.
    std::uint64_t stamp = 0;
  };
  mutable NotCopied<WorldBoundsCache> worldBounds_;
  // The product of the largest scales from the quick test's anchor's parent
  // up, kept with that parent's change stamp (0 while empty).
  struct HolderScale {
    const Transform* above = nullptr;
    std::uint64_t stamp = 0;
    float scale = 1.0f;
  };
  mutable NotCopied<HolderScale> holderScale_;
};

}  // namespace engine
