#include "engine/math/Random.h"

#include "engine/core/StaticResets.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr std::uint32_t kDefaultSeed = 0x9E3779B9u;

std::uint32_t RotateLeft(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A queue of scripted values; consumed entries stay allocated so draws never allocate.
template <class T>
struct Script {
  std::vector<T> values;
  std::size_t next = 0;

  bool Take(T& out) {
    if (next >= values.size()) return false;
    out = values[next++];
    if (next == values.size()) {
      values.clear();
      next = 0;
    }
    return true;
  }
  void Append(std::initializer_list<T> more) { values.insert(values.end(), more.begin(), more.end()); }
  void Reset() {
    values.clear();
    next = 0;
  }
};

struct State {
  std::uint32_t s[4] = {};
  Script<int> ints;
  Script<float> floats;

  State() { Seed(kDefaultSeed); }

  void Seed(std::uint32_t seed) {
    // SplitMix spreads a small seed over the whole state, which xoshiro needs non-zero.
    std::uint64_t mix = seed;
    const std::uint64_t a = SplitMix64(mix);
    const std::uint64_t b = SplitMix64(mix);
    s[0] = static_cast<std::uint32_t>(a);
    s[1] = static_cast<std::uint32_t>(a >> 32);
    s[2] = static_cast<std::uint32_t>(b);
    s[3] = static_cast<std::uint32_t>(b >> 32);
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
  }

  std::uint32_t Next() {
    const std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
  }

  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  float Unit() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

  // Uniform in [0, span) without modulo bias (Lemire's multiply-and-reject).
  std::uint32_t Below(std::uint32_t span) {
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
      const std::uint32_t threshold = (0u - span) % span;
      while (low < threshold) {
        product = static_cast<std::uint64_t>(Next()) * span;
        low = static_cast<std::uint32_t>(product);
      }
    }
    return static_cast<std::uint32_t>(product >> 32);
  }
};

State& GetState() {
  static State state;
  return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { GetState().Seed(seed); }

int Random::Range(int min, int max) {
  State& state = GetState();
  int scripted = 0;
  if (state.ints.Take(scripted)) return scripted;
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + state.Below(span));
}

float Random::Range(float min, float max) {
  State& state = GetState();
  float scripted = 0.0f;
  if (state.floats.Take(scripted)) return scripted;
  const float t = state.Unit();
  // This form lands exactly on min at 0 and on max at 1.
  return (1.0f - t) * min + t * max;
}

float Random::Value() {
  State& state = GetState();
  float scripted = 0.0f;
  if (state.floats.Take(scripted)) return scripted;
  return state.Unit();
}

Vector2 Random::InsideUnitCircle() {
  State& state = GetState();
  // The square root spreads the radius so equal areas are equally likely.
  const float radius = std::sqrt(state.Unit());
  const float angle = state.Unit() * 2.0f * Mathf::PI;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::OnUnitSphere() {
  State& state = GetState();
  // Uniform height on the sphere gives uniform area (Archimedes).
  const float z = state.Unit() * 2.0f - 1.0f;
  const float angle = state.Unit() * 2.0f * Mathf::PI;
  const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vector3 Random::InsideUnitSphere() {
  const Vector3 direction = OnUnitSphere();
  return direction * std::cbrt(GetState().Unit());
}

Quaternion Random::RotationUniform() {
  State& state = GetState();
  // Shoemake's construction: uniform over the unit 3-sphere of quaternions.
  const float u1 = state.Unit();
  const float a = state.Unit() * 2.0f * Mathf::PI;
  const float b = state.Unit() * 2.0f * Mathf::PI;
  const float r1 = std::sqrt(1.0f - u1);
  const float r2 = std::sqrt(u1);
  return Quaternion{r1 * std::sin(a), r1 * std::cos(a), r2 * std::sin(b), r2 * std::cos(b)}
      .Normalized();
}

void Random::ScriptInts(std::initializer_list<int> values) { GetState().ints.Append(values); }

void Random::ScriptFloats(std::initializer_list<float> values) { GetState().floats.Append(values); }

namespace {
// Scripted draws left by one test must not steer the next one.
const bool kResetRegistered = (StaticResets::Register([] { Random::ResetForTests(); }), true);
}  // namespace

void Random::ResetForTests() {
  State& state = GetState();
  state.ints.Reset();
  state.floats.Reset();
  state.Seed(kDefaultSeed);
}

}  // namespace engine
