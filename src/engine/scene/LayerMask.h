#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 layers as bits, and the table of layer names the scenes use
// ("Default", "UI", and the game's own such as "PlayerBody").
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(int bits) : value_(bits) {}

  constexpr int Value() const { return value_; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (value_ & (1 << layer)) != 0;
  }
  constexpr bool operator==(const LayerMask&) const = default;

  // The layer of that name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of the layer; empty for an unnamed or out-of-range layer.
  static const std::string& LayerToName(int layer);
  // The bits of the named layers; an unknown name is logged and adds nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a layer; an empty name clears it. A bad index or a name already
  // used by another layer is logged and ignored.
  static void SetLayerName(int layer, std::string name);
  // Back to the built-in names only: 0 "Default", 1 "TransparentFX",
  // 2 "Ignore Raycast", 4 "Water", 5 "UI".
  static void ResetForTests();

 private:
  int value_ = 0;
};

}  // namespace engine
