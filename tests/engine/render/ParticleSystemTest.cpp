/*
 * Drives a ParticleSystem through emission, ageing, playback and buffer access, advancing time
 * with Runtime::Step. The fixture starts from a stopped system whose particles live one second and
 * have no speed, so a test changes just the setting it is about. Particles get in through Emit or,
 * while the system plays, through its emission rate; GetParticles, SetParticles and EditParticles
 * then read or alter the live ones. Expected counts follow from the elapsed time, ten frames of
 * 0.1 s making one second.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/SceneTestSupport.h"

namespace {

using namespace engine;

class ParticleSystemTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed keeps the random draws the same from run to run.
    Random::InitState(7);
    object = GameObject::Create("Bubbles");
    // Set up while inactive, so that play-on-awake is already off when the last line activates the
    // object; otherwise activation would start playback.
    object->SetActive(false);
    system = object->AddComponent<ParticleSystem>();
    system->SetPlayOnAwake(false);
    system->SetMaxParticles(100);
    system->SetStartLifetime(1.0f);
    system->SetStartSpeed(0.0f);
    object->SetActive(true);
  }

  // Advances count * delta seconds: Frames(9) is 0.9 s at the default step.
  void Frames(int count, float delta = 0.1f) {
    for (int i = 0; i < count; ++i) Runtime::Step(delta);
  }

  GameObject* object = nullptr;
  ParticleSystem* system = nullptr;
};

// The expected count is the smaller of emit and max: asking a pool of 10 for 25 yields 10, and the
// other 15 are not created.
struct EmitCase {
  int max;
  int emit;
  int expected;
};

class ParticleEmitTest : public ParticleSystemTest, public ::testing::WithParamInterface<EmitCase> {};

TEST_P(ParticleEmitTest, EmitsUpToThePoolSize) {
  const auto& c = GetParam();
  system->SetMaxParticles(c.max);
  system->Emit(c.emit);
  EXPECT_EQ(system->ParticleCount(), c.expected);
  // Emit adds particles by hand and does not start playback.
  EXPECT_FALSE(system->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Counts, ParticleEmitTest,
                         ::testing::Values(EmitCase{100, 5, 5}, EmitCase{100, 100, 100}, EmitCase{10, 25, 10},
                                           EmitCase{0, 3, 0}, EmitCase{100, 0, 0}));

TEST_F(ParticleSystemTest, NegativeEmitCountIsLogged) {
  LogCapture log;
  system->Emit(-2);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_TRUE(log.Contains("negative count"));
}

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeRunsOut) {
  system->Emit(3);
  // The counts are taken at 0.9 s and 1.1 s, either side of the one-second lifetime, so rounding
  // in the summed steps cannot decide the result. The particles age although Play was not called.
  Frames(9);
  EXPECT_EQ(system->ParticleCount(), 3);
  Frames(2);
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, InfiniteLifetimeNeverRunsOut) {
  EmitParams params;
  // Subtracting a frame from infinity leaves infinity, so the lifetime never reaches zero. The 5 s
  // simulated here would outlast the fixture's one second.
  params.startLifetime = std::numeric_limits<float>::infinity();
  system->Emit(params, 4);
  Frames(50);
  EXPECT_EQ(system->ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, PlayingEmitsAtTheRate) {
  system->SetEmissionRate(10.0f);
  // Long enough that no particle dies during the 2 s of the test, so the count equals the number
  // emitted: 10 per second for 1 s.
  system->SetStartLifetime(100.0f);
  system->Play();
  Frames(10);
  EXPECT_EQ(system->ParticleCount(), 10);
  system->SetEmissionEnabled(false);
  Frames(10);
  EXPECT_EQ(system->ParticleCount(), 10);
  // Switching emission off does not stop the system: it still plays, but no longer emits.
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_FALSE(system->IsEmitting());
}

TEST_F(ParticleSystemTest, StopLetsTheParticlesPlayOutAndClearRemovesThem) {
  system->SetEmissionRate(20.0f);
  system->Play();
  Frames(5);
  system->Stop();
  const int alive = system->ParticleCount();
  EXPECT_GT(alive, 0);
  EXPECT_FALSE(system->IsPlaying());
  // The oldest particle is at most 0.6 s old here, within its one second, so an equal count means
  // that Stop ended emission without removing anything.
  Frames(1);
  EXPECT_EQ(system->ParticleCount(), alive);
  system->Clear();
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDurationAndLastParticle) {
  system->SetLoop(false);
  system->SetDuration(0.5f);
  system->SetEmissionRate(10.0f);
  system->Play();
  // Emission ends after 0.5 s, giving 10 * 0.5 = 5 particles. At 1.0 s they are still alive, which
  // keeps the system playing past its duration; by 2.0 s the last has died and it stops by itself.
  Frames(10);
  EXPECT_EQ(system->ParticleCount(), 5);
  EXPECT_TRUE(system->IsPlaying());
  Frames(10);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, ActivationPlaysWhenAskedAndDeactivationClears) {
  // Set after the fixture's activation, so it takes effect at the next one. The three emitted
  // particles give the deactivation something to clear.
  system->SetPlayOnAwake(true);
  system->Emit(3);
  object->SetActive(false);
  EXPECT_EQ(system->ParticleCount(), 0);
  object->SetActive(true);
  EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, EmitParamsReplaceTheStartSettings) {
  system->SetStartColor(ParticleColorRange(Color::Red()));
  // Fields left unset fall back to the system's settings, which is why startLifetime reads 1.0
  // below.
  EmitParams params;
  params.position = Vector3(1, 2, 3);
  params.velocity = Vector3(0, 1, 0);
  params.startSize = 0.4f;
  params.startColor = Color32(0, 74, 190, 255);
  system->Emit(params, 1);
  // A plain Emit afterwards shows that the params held for one call: this particle takes the
  // system's red again.
  system->Emit(1);
  Particle particles[2];
  ASSERT_EQ(system->GetParticles(particles, 2), 2);
  EXPECT_EQ(particles[0].position, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(particles[0].startSize, 0.4f);
  EXPECT_EQ(particles[0].startColor, Color32(0, 74, 190, 255));
  EXPECT_FLOAT_EQ(particles[0].startLifetime, 1.0f);
  EXPECT_EQ(particles[1].startColor, Color32(255, 0, 0, 255));
  Frames(1);
  system->GetParticles(particles, 1);
  // One frame at velocity 1 moves y from 2 to 2.1 and takes 0.1 s off the lifetime.
  EXPECT_NEAR(particles[0].position.y, 2.1f, 1e-5f);
  EXPECT_NEAR(particles[0].remainingLifetime, 0.9f, 1e-5f);
}

TEST_F(ParticleSystemTest, TwoColourStartPicksBetweenTheColours) {
  system->SetStartColor(ParticleColorRange(Color(0, 0, 0, 1), Color(1, 1, 1, 1)));
  system->Emit(50);
  std::vector<Particle> particles(50);
  system->GetParticles(particles.data(), 50);
  bool varied = false;
  for (const Particle& p : particles) {
    // Black to white gives greys when one random blend serves the whole colour; a separate draw
    // per channel would make r and g differ.
    EXPECT_EQ(p.startColor.r, p.startColor.g);
    varied = varied || p.startColor.r != particles.front().startColor.r;
  }
  EXPECT_TRUE(varied);
}

TEST_F(ParticleSystemTest, GravityModifierPullsDown) {
  system->SetGravityModifier(1.0f);
  system->Emit(1);
  Frames(5);
  Particle particle;
  system->GetParticles(&particle, 1);
  // After five frames, 0.5 s, the speed is 9.81 * 0.5 = 4.905 downwards. The position is checked
  // by sign alone, as its value depends on how the steps are integrated.
  EXPECT_NEAR(particle.velocity.y, -9.81f * 0.5f, 1e-3f);
  EXPECT_LT(particle.position.y, 0.0f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  system->SetSimulationSpace(ParticleSystemSimulationSpace::World);
  object->GetTransform()->SetPosition({5, 0, 0});
  system->Emit(1);
  // The object moves on before the step, so the particle must keep x = 5 from its emission and not
  // follow to 9.
  object->GetTransform()->SetPosition({9, 0, 0});
  Frames(1);
  Particle particle;
  system->GetParticles(&particle, 1);
  EXPECT_EQ(particle.position, Vector3(5, 0, 0));
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
  system->SetStartSpeed(3.0f);
  auto run = [&] {
    // The first run's particles are still alive after 0.2 s, so without Clear the second run would
    // read those back. The seed is set right before Emit so that both runs draw the same sequence.
    system->Clear();
    Random::InitState(42);
    system->Emit(5);
    Frames(2);
    std::vector<Particle> particles(5);
    system->GetParticles(particles.data(), 5);
    return particles;
  };
  const auto first = run();
  const auto second = run();
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);
  EXPECT_NEAR(first[0].velocity.Magnitude(), 3.0f, 1e-4f);
}

// Expects the smaller of live and bufferSize, or 0 when the buffer is null or the size negative.
struct BufferCase {
  const char* name;
  int live;
  int bufferSize;
  bool nullBuffer;
  int expected;
};

class ParticleGetTest : public ParticleSystemTest, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(ParticleGetTest, CopiesAsManyAsFit) {
  const auto& c = GetParam();
  system->Emit(c.live);
  // The spare element keeps data() non-null even for the size of -1, so that case tests the size
  // and not a null pointer.
  std::vector<Particle> buffer(static_cast<std::size_t>(std::max(c.bufferSize, 0)) + 1);
  LogCapture log;
  EXPECT_EQ(system->GetParticles(c.nullBuffer ? nullptr : buffer.data(), c.bufferSize), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Buffers, ParticleGetTest,
                         ::testing::Values(BufferCase{"larger buffer", 3, 10, false, 3},
                                           BufferCase{"smaller buffer", 8, 5, false, 5},
                                           BufferCase{"exact", 4, 4, false, 4},
                                           BufferCase{"empty system", 0, 4, false, 0},
                                           BufferCase{"no buffer", 3, 4, true, 0},
                                           BufferCase{"negative size", 3, -1, false, 0}));

TEST_F(ParticleSystemTest, SetParticlesReplacesTheLiveOnes) {
  system->Emit(6);
  std::vector<Particle> buffer(6);
  const int count = system->GetParticles(buffer.data(), 6);
  for (Particle& p : buffer) p.startColor.a = 0;
  // A lifetime of zero does not remove the particle on SetParticles, which still counts six; the
  // next step does.
  buffer[2].remainingLifetime = 0.0f;
  system->SetParticles(buffer.data(), count);
  EXPECT_EQ(system->ParticleCount(), 6);
  Frames(1);
  // The particle given no lifetime dies at the next step; the others keep their change.
  ASSERT_EQ(system->ParticleCount(), 5);
  system->GetParticles(buffer.data(), 5);
  EXPECT_EQ(buffer[0].startColor.a, 0);

  // The count passed in becomes the live count, so a shorter list discards the rest. Null with a
  // count of 0 is accepted as an empty list.
  system->SetParticles(buffer.data(), 2);
  EXPECT_EQ(system->ParticleCount(), 2);
  system->SetParticles(nullptr, 0);
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EditedInPlaceTheParticlesKeepTheirChanges) {
  system->Emit(5);
  // The span gives direct access to the live particles: what is written through it counts without
  // a SetParticles call.
  const auto particles = system->EditParticles();
  ASSERT_EQ(particles.size(), 5u);
  for (Particle& p : particles) p.startColor.a = 7;
  particles[1].remainingLifetime = 0.0f;
  Frames(1);
  // The particle given no lifetime dies at the next step; the others kept their change.
  ASSERT_EQ(system->ParticleCount(), 4);
  std::vector<Particle> buffer(4);
  system->GetParticles(buffer.data(), 4);
  for (const Particle& p : buffer) EXPECT_EQ(p.startColor.a, 7);
  system->Clear();
  EXPECT_TRUE(system->EditParticles().empty());
}

TEST_F(ParticleSystemTest, SetParticlesKeepsToThePoolAndRefusesBadArguments) {
  system->SetMaxParticles(4);
  Particle alive;
  alive.remainingLifetime = 1.0f;
  std::vector<Particle> buffer(10, alive);
  LogCapture log;
  system->SetParticles(buffer.data(), 10);
  EXPECT_EQ(system->ParticleCount(), 4);
  // Null with a count above zero is refused, as is a negative count, and the four particles stay.
  // Exactly two messages also shows that the overlong list before them was cut to the pool without
  // this complaint.
  system->SetParticles(nullptr, 3);
  system->SetParticles(buffer.data(), -1);
  EXPECT_EQ(system->ParticleCount(), 4);
  EXPECT_EQ(log.Count("no buffer or a negative count"), 2);
}

}  // namespace
