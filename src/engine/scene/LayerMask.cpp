/*
 * Keeps one process-wide table of layer names and translates between names, indices and bit masks.
 * An empty string marks an unnamed layer.
 */
#include "engine/scene/LayerMask.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace engine {
namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names BuiltInNames() {
  Names names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// Built on first use, which also registers the reset exactly once.
Names& LayerNames() {
  static Names names = [] {
    StaticResets::Register([] { LayerMask::ResetForTests(); });
    return BuiltInNames();
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot, layer 3 in the built-in
  // table.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  // The function returns a reference, so the empty result needs static storage.
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  return LayerNames()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int bits = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
      continue;
    }
    // "Default" and "UI" give 1 | 32 = 33. Layer 31 sets the sign bit, so test masks against zero
    // with != and not >.
    bits |= 1 << layer;
  }
  return bits;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is not in [0...31]");
    return;
  }
  // Renaming a layer to its current name passes, and so does an empty name, for which the lookup
  // gives -1; several layers can thus be unnamed.
  const int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log::Error("LayerMask.SetLayerName: '" + name + "' already names layer " + std::to_string(existing));
    return;
  }
  LayerNames()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetForTests() { LayerNames() = BuiltInNames(); }

}  // namespace engine
