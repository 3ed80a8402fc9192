#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

// An 8-bit-per-channel RGBA colour: textures, vertex colours and saved colour values.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  // Each channel clamped to 0..1, scaled by 255 and rounded half to even (NaN gives 0).
  explicit Color32(const Color& c)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  explicit operator Color() const { return ToColor(); }

  // Channel-wise blend with t clamped to 0..1; fractions are truncated.
  static Color32 Lerp(const Color32& from, const Color32& to, float t) {
    t = t == t ? Mathf::Clamp01(t) : 0.0f;  // NaN would not survive the byte cast
    return {Blend(from.r, to.r, t), Blend(from.g, to.g, t), Blend(from.b, to.b, t),
            Blend(from.a, to.a, t)};
  }

  constexpr bool operator==(const Color32&) const = default;

 private:
  static std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(
        Mathf::Clamp(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f), 0, 255));
  }
  static std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(static_cast<float>(from) +
                                     static_cast<float>(to - from) * t);
  }
};

}  // namespace engine
