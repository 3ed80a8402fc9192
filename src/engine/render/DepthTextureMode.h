#pragma once

#include <cstdint>

namespace engine {

// Which extra textures a camera renders for shaders that read the scene's
// depth; flags combine, so one component's request keeps another's.
enum class DepthTextureMode : std::uint32_t { None = 0, Depth = 1, DepthNormals = 2 };

constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
  return static_cast<DepthTextureMode>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr DepthTextureMode& operator|=(DepthTextureMode& a, DepthTextureMode b) { return a = a | b; }
constexpr bool HasFlag(DepthTextureMode mode, DepthTextureMode flag) {
  return (mode & flag) == flag && flag != DepthTextureMode::None;
}

}  // namespace engine
