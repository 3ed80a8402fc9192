/*
 * Checks WaterParticles in two static functions and in a running cloud. The fade and the alpha
 * byte are tested on plain numbers, the byte against the engine's own rounding. The component
 * tests then build a cloud beside a ParticleSystem that emits nothing by itself, step the runtime
 * and read the particles back. The count is set before the first step, because that is when the
 * cloud emits.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/camera/WaterParticles.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// With velocities of at most 1 on each axis, a speck drifts at most about 0.035 units in such a
// step, which is why the position checks allow 0.05 and 0.1.
constexpr float kStep = 0.02f;

struct FadeCase {
  const char* name;
  float d, fadeDistance, respawnDistance;
  // Inside the band the alpha is 1 - (d - fade) / (putBack - fade): at 50 with a band from 40 to
  // 80 that is 1 - 10 / 40 = 0.75.
  float expected;
};

class WaterParticlesFadeTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(WaterParticlesFadeTest, FallsOffBetweenTheFadeAndThePutBackDistance) {
  const FadeCase& c = GetParam();
  EXPECT_NEAR(WaterParticles::FadeAlpha(c.d, c.fadeDistance, c.respawnDistance), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Specks, WaterParticlesFadeTest,
    ::testing::Values(FadeCase{"NearIsOpaque", 30.0f, 50.0f, 50.0f, 1.0f},
                      FadeCase{"AtTheFadeDistanceIsOpaque", 50.0f, 50.0f, 50.0f, 1.0f},
                      // The defaults make both distances 50: no band, so beyond is invisible.
                      FadeCase{"BeyondEqualDistancesIsInvisible", 70.0f, 50.0f, 50.0f, 0.0f},
                      FadeCase{"InsideTheBand", 60.0f, 40.0f, 80.0f, 0.5f},
                      FadeCase{"AQuarterIntoTheBand", 50.0f, 40.0f, 80.0f, 0.75f},
                      FadeCase{"PastThePutBackDistance", 90.0f, 40.0f, 80.0f, 0.0f},
                      // A put-back sphere inside the fade distance: no division, just invisible.
                      FadeCase{"PutBackBelowTheFadeDistance", 45.0f, 40.0f, 20.0f, 0.0f},
                      FadeCase{"PutBackBelowTheFadeDistanceNear", 10.0f, 40.0f, 20.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The specks' alpha byte skips the rounding's branches: it must round every
// alpha as the plain rounding does, halves to even included.
TEST(WaterParticlesAlphaTest, RoundsAsThePlainRoundingDoes) {
  std::vector<float> alphas = {0.0f, 1.0f, 0.5f, 1.0f / 255.0f, 254.5f / 255.0f, 0.999999f, 1e-7f};
  // Every half step of the byte, and the floats either side of each.
  for (int k = 0; k <= 510; ++k) {
    // 510 is twice 255, so an even k lands on a whole byte and an odd k midway between two: k = 1
    // is 0.5, which goes to 0, and k = 3 is 1.5, which goes to 2. The neighbouring floats catch a
    // tie broken the wrong way.
    const float alpha = static_cast<float>(k) / 510.0f;
    alphas.push_back(alpha);
    alphas.push_back(std::nextafter(alpha, 0.0f));
    alphas.push_back(std::nextafter(alpha, 1.0f));
  }
  // An even sweep over the whole range, to catch errors away from the ties.
  for (int k = 0; k <= 100000; ++k) alphas.push_back(static_cast<float>(k) / 100000.0f);
  for (const float alpha : alphas) {
    if (alpha > 1.0f) continue;
    const auto plain = static_cast<std::uint8_t>(engine::Mathf::RoundToInt(alpha * 255.0f));
    ASSERT_EQ(WaterParticles::AlphaByte(alpha), plain) << "alpha " << alpha;
  }
  // Checked against a fixed result, because C++ does not define the conversion of NaN to an
  // integer and so gives nothing to compare with.
  EXPECT_EQ(WaterParticles::AlphaByte(std::nanf("")), 0);
}

class WaterParticlesComponentTest : public scenetest::EngineTest {
 protected:
  // Turns off the system's own emission and gravity, so that the particles seen come from the
  // cloud and move by their velocity alone. World space lets positions be compared directly with
  // the cloud's world position.
  WaterParticles* MakeCloud(int count) {
    GameObject* object = GameObject::Create("Specks");
    system = object->AddComponent<engine::ParticleSystem>();
    system->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    // Leaves ample room above the counts used here, so the system's limit does not cut the
    // emission short.
    system->SetMaxParticles(5000);
    system->SetPlayOnAwake(false);
    system->SetEmissionRate(0.0f);
    system->SetGravityModifier(0.0f);
    auto* cloud = object->AddComponent<WaterParticles>();
    cloud->maxParticles = count;
    return cloud;
  }
  engine::ParticleSystem* system = nullptr;
};

TEST_F(WaterParticlesComponentTest, EmitsItsCountInsideThePutBackSphere) {
  WaterParticles* cloud = MakeCloud(300);
  // Moved away from the origin before the first step, so a sphere centred on the origin would fail
  // the distance check.
  cloud->GetTransform()->SetPosition(Vector3(5.0f, -3.0f, 0.0f));
  engine::Runtime::Step(kStep);
  ASSERT_EQ(system->ParticleCount(), 300);
  EXPECT_FLOAT_EQ(cloud->respawnDistance, 50.0f);
  EXPECT_FLOAT_EQ(cloud->fadeDistance, 50.0f);
  std::vector<engine::Particle> particles(300);
  system->GetParticles(particles.data(), 300);
  for (const engine::Particle& p : particles) {
    EXPECT_LE(Vector3::Distance(p.position, Vector3(5.0f, -3.0f, 0.0f)), 50.0f + 0.1f);
    EXPECT_GE(p.startSize, 0.3f);
    EXPECT_LE(p.startSize, 0.6f);
    // No component is negative, so the drift never runs backwards along an axis.
    for (float v : {p.velocity.x, p.velocity.y, p.velocity.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LE(v, 1.0f);
    }
  }
}

class WaterParticlesCountTest : public WaterParticlesComponentTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaterParticlesCountTest, NoneOrFewerEmitsNothing) {
  // A negative count must behave like zero rather than reach the particle system as a size.
  MakeCloud(GetParam());
  engine::Runtime::Step(kStep);
  EXPECT_EQ(system->ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Specks, WaterParticlesCountTest, ::testing::Values(0, -5));

TEST_F(WaterParticlesComponentTest, PutsBackWhatDriftedOffAndFadesByDistance) {
  MakeCloud(1);
  // Lets the start-up emission happen first; otherwise it would add to the three specks placed
  // below.
  engine::Runtime::Step(kStep);
  // Three still specks: beyond the range, in the invisible shell, near.
  std::vector<engine::Particle> particles(3);
  // The cloud sits at the origin, so these x positions are also the distances from it.
  const float distances[3] = {101.0f, 70.0f, 30.0f};
  for (int i = 0; i < 3; ++i) {
    particles[static_cast<std::size_t>(i)].position = Vector3(distances[i], 0.0f, 0.0f);
    // Long enough that no speck dies during the test.
    particles[static_cast<std::size_t>(i)].remainingLifetime = 1e9f;
    particles[static_cast<std::size_t>(i)].startLifetime = 1e9f;
  }
  system->SetParticles(particles.data(), 3);
  engine::Runtime::Step(kStep);
  ASSERT_EQ(system->ParticleCount(), 3);
  system->GetParticles(particles.data(), 3);
  // Moved onto the put-back sphere (and on by one frame of its new drift).
  EXPECT_NEAR(particles[0].position.Magnitude(), 50.0f, 0.05f);
  // Past both default distances of 50, yet not moved: putting back begins farther out than 70.
  EXPECT_NEAR(particles[1].position.x, 70.0f, 1e-4f);
  EXPECT_EQ(particles[1].startColor.a, 0);
  EXPECT_EQ(particles[2].startColor.a, 255);
}

}  // namespace
