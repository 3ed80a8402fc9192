#pragma once

#include <span>
#include <vector>

#include "engine/render/EmitParams.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleColorRange.h"
#include "engine/scene/ComponentClone.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };

// The scene data of a ParticleSystem, copied whole with it.
struct ParticleSystemSettings {
  bool emissionEnabled_ = true;
  float emissionRate_ = 10.0f;
  ParticleColorRange startColor_;
  float startRotation_ = 0.0f;
  float startSize_ = 1.0f;
  float startLifetime_ = 5.0f;
  float startSpeed_ = 5.0f;
  int maxParticles_ = 1000;
  float gravityModifier_ = 0.0f;
  ParticleSystemSimulationSpace simulationSpace_ = ParticleSystemSimulationSpace::Local;
  float duration_ = 5.0f;
  bool loop_ = true;
  bool playOnAwake_ = true;
};

// A cloud of simple particles simulated on the CPU every frame: emitted at a
// rate while it plays or on request, moving with their velocity and gravity,
// dying when their lifetime runs out. The particles live in a pool the size of
// MaxParticles, so a running system never allocates. Random start values come
// from engine::Random, so a seeded run repeats exactly.
//
// New particles start at the system's origin and fly in a random direction at
// the start speed. Particles of a stopped system still move and age; Clear
// removes them.
class ParticleSystem : public ComponentClone<ParticleSystem, Component>, protected ParticleSystemSettings {
 public:
  // Gravity that a modifier of 1 applies, in units per second squared.
  static constexpr float Gravity = -9.81f;

  ParticleSystem();
  // A copy takes the settings, not the live particles or the playing state.
  ParticleSystem(const ParticleSystem& other);

  // Starts (or restarts after Stop) emission from the beginning of the duration.
  void Play();
  // Stops emitting; the live particles play out.
  void Stop();
  // Removes every live particle.
  void Clear();
  // Playing: started and not stopped; a system that does not loop stops by
  // itself once its duration is over and its last particle has died.
  bool IsPlaying() const { return playing_; }
  // Playing and inside the duration with emission on.
  bool IsEmitting() const;

  bool EmissionEnabled() const { return emissionEnabled_; }
  void SetEmissionEnabled(bool enabled) { emissionEnabled_ = enabled; }
  // Particles per second while emitting.
  float EmissionRate() const { return emissionRate_; }
  void SetEmissionRate(float perSecond);

  const ParticleColorRange& StartColor() const { return startColor_; }
  void SetStartColor(const ParticleColorRange& color) { startColor_ = color; }
  // Radians.
  float StartRotation() const { return startRotation_; }
  void SetStartRotation(float radians) { startRotation_ = radians; }
  float StartSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  float StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float StartSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  int MaxParticles() const { return maxParticles_; }
  // Resizes the pool (not a per-frame call); particles past the new size are dropped.
  void SetMaxParticles(int count);
  float GravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
  ParticleSystemSimulationSpace SimulationSpace() const { return simulationSpace_; }
  void SetSimulationSpace(ParticleSystemSimulationSpace space) { simulationSpace_ = space; }
  float Duration() const { return duration_; }
  void SetDuration(float seconds);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Play each time the object becomes active.
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // Seconds into the current duration.
  float PlaybackTime() const { return time_; }

  // Emits now with the start settings, whether or not the system plays; what
  // does not fit in the pool is dropped.
  void Emit(int count);
  void Emit(const EmitParams& params, int count);

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Copies up to size live particles into buffer and returns how many it copied.
  int GetParticles(Particle* buffer, int size) const;
  // Replaces the live particles by the first count of buffer (at most
  // MaxParticles); an empty count clears them.
  void SetParticles(const Particle* buffer, int count);
  // The live particles themselves, for code that adjusts each of them every
  // frame without copying them out and back; valid until the system next
  // emits, steps, clears or takes a list.
  std::span<Particle> EditParticles() { return particles_; }

  // Advances the system by seconds; the frame step calls it with the frame's delta.
  void Simulate(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Particle MakeParticle() const;
  void EmitInternal(const EmitParams* params, int count);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0.0f;
  bool durationOver_ = false;
  float emitDebt_ = 0.0f;
};

}  // namespace engine
