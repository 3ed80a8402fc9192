/*
 * Keeps a list of live particles, capped at maxParticles_, and steps it on each Update. Simulate
 * first ages and moves what is there, then advances the playback clock and emits, so a particle
 * emitted in a step does not move until the next one. Emission by rate and by request meet in
 * EmitInternal, which builds each particle with MakeParticle and enforces the cap. Play and Stop
 * change only the playback state, not the particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"

namespace engine {

ParticleSystem::ParticleSystem() { particles_.reserve(static_cast<std::size_t>(maxParticles_)); }

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentClone<ParticleSystem, Component>(other), ParticleSystemSettings(other) {
  // Follows the copied maxParticles_, so the copy can fill to its cap without the list
  // reallocating.
  particles_.reserve(static_cast<std::size_t>(maxParticles_));
}

void ParticleSystem::Play() {
  // Ignored mid-run, but a run whose duration has ended restarts even while its last particles are
  // still alive.
  if (playing_ && !durationOver_) return;
  playing_ = true;
  durationOver_ = false;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitDebt_ = 0.0f;
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::IsEmitting() const { return playing_ && !durationOver_ && emissionEnabled_; }

void ParticleSystem::SetEmissionRate(float perSecond) {
  // Negated so that NaN, which fails the comparison, is caught as well.
  if (!(perSecond >= 0.0f) || !std::isfinite(perSecond)) {
    Log::Warning("ParticleSystem.SetEmissionRate: the rate must be 0 or more, using 0");
    perSecond = 0.0f;
  }
  emissionRate_ = perSecond;
}

void ParticleSystem::SetMaxParticles(int count) {
  if (count < 0) {
    Log::Warning("ParticleSystem.SetMaxParticles: " + std::to_string(count) + " is below 0, using 0");
    count = 0;
  }
  maxParticles_ = count;
  if (particles_.size() > static_cast<std::size_t>(count)) particles_.resize(static_cast<std::size_t>(count));
  particles_.reserve(static_cast<std::size_t>(count));
}

void ParticleSystem::SetDuration(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
    Log::Warning("ParticleSystem.SetDuration: the duration must be above 0, keeping " +
                 std::to_string(duration_));
    return;
  }
  duration_ = seconds;
}

Particle ParticleSystem::MakeParticle() const {
  Particle particle;
  // Both random calls are made for each particle, even when EmitParams later replaces the velocity
  // or colour, so overrides do not shift the sequence of a seeded run.
  const Vector3 direction = Random::OnUnitSphere();
  const float colorBlend = Random::Value();
  if (simulationSpace_ == ParticleSystemSimulationSpace::World && GetTransform()) {
    const Transform* transform = GetTransform();
    particle.position = transform->Position();
    particle.velocity = transform->Rotation() * direction * startSpeed_;
  } else {
    particle.velocity = direction * startSpeed_;
  }
  particle.startSize = startSize_;
  particle.startColor = Color32(Color::Lerp(startColor_.min, startColor_.max, colorBlend));
  particle.rotation = startRotation_;
  particle.startLifetime = startLifetime_;
  particle.remainingLifetime = startLifetime_;
  return particle;
}

void ParticleSystem::EmitInternal(const EmitParams* params, int count) {
  if (count < 0) {
    Log::Warning("ParticleSystem.Emit: a negative count " + std::to_string(count) + " emits nothing");
    return;
  }
  // With a cap of 1000 and 990 alive, a request for 20 adds 10; the other 10 are lost, not queued.
  const auto room = static_cast<int>(static_cast<std::size_t>(maxParticles_) - particles_.size());
  count = std::min(count, std::max(room, 0));
  for (int i = 0; i < count; ++i) {
    Particle particle = MakeParticle();
    if (params) {
      if (params->position) particle.position = *params->position;
      if (params->velocity) particle.velocity = *params->velocity;
      if (params->startSize) particle.startSize = *params->startSize;
      if (params->startLifetime) {
        particle.startLifetime = *params->startLifetime;
        particle.remainingLifetime = *params->startLifetime;
      }
      if (params->startColor) particle.startColor = *params->startColor;
      if (params->rotation) particle.rotation = *params->rotation;
    }
    particles_.push_back(particle);
  }
}

void ParticleSystem::Emit(int count) { EmitInternal(nullptr, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) { EmitInternal(&params, count); }

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
  if (size < 0 || (buffer == nullptr && size > 0)) {
    Log::Warning("ParticleSystem.GetParticles: no buffer or a negative size");
    return 0;
  }
  const int count = std::min(size, ParticleCount());
  std::copy_n(particles_.begin(), count, buffer);
  return count;
}

void ParticleSystem::SetParticles(const Particle* buffer, int count) {
  if (count < 0 || (buffer == nullptr && count > 0)) {
    Log::Warning("ParticleSystem.SetParticles: no buffer or a negative count");
    return;
  }
  if (count > maxParticles_) {
    Log::Warning("ParticleSystem.SetParticles: " + std::to_string(count) + " particles given, keeping " +
                 std::to_string(maxParticles_));
    count = maxParticles_;
  }
  particles_.assign(buffer, buffer + count);
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;

  const Vector3 gravity(0.0f, Gravity * gravityModifier_ * seconds, 0.0f);
  // Ages and moves the particles, closing up behind the dead ones in place.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle particle = particles_[i];
    particle.remainingLifetime -= seconds;
    // A particle at exactly 0 or with a NaN lifetime dies; infinity minus the step stays infinite
    // and lives on.
    if (!(particle.remainingLifetime > 0.0f)) continue;
    // Velocity changes before position: at modifier 1 a 0.1 s step adds -0.981 to velocity.y, and
    // the move in the same step already uses it.
    particle.velocity += gravity;
    particle.position += particle.velocity * seconds;
    particles_[kept++] = particle;
  }
  particles_.resize(kept);

  if (!playing_) return;
  float emitSeconds = seconds;
  if (!durationOver_) {
    time_ += seconds;
    if (time_ >= duration_) {
      if (loop_) {
        // With a duration of 5 s, a 0.3 s step from 4.9 wraps to 0.2 and still emits for the full
        // 0.3 s.
        time_ = std::fmod(time_, duration_);
      } else {
        // Only the part of the step inside the duration emits.
        emitSeconds = seconds - (time_ - duration_);
        // Clamped only after emitSeconds has used the overshoot: from 4.9, the same step passes 5
        // by 0.2 and emits for 0.1 s.
        time_ = duration_;
        durationOver_ = true;
      }
    }
    if (emissionEnabled_ && emissionRate_ > 0.0f) {
      emitDebt_ += emissionRate_ * emitSeconds;
      // The slack keeps float rounding of the frame times from losing a
      // particle that is due exactly at the end of a frame.
      const auto due = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
      // The fraction carries over: 10 per second over 0.25 s owes 2.5, emits 2 and keeps 0.5. The
      // slack can leave the debt slightly negative, which the next step makes up.
      emitDebt_ -= static_cast<float>(due);
      EmitInternal(nullptr, due);
    }
  }
  // Checked after emission, so particles born in the final step keep the system playing until they
  // die.
  if (durationOver_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) Play();
}

void ParticleSystem::OnDisable() {
  // A pooled effect comes back fresh, as if new.
  Stop();
  Clear();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

}  // namespace engine
