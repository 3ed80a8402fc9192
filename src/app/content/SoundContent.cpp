#include "app/content/SoundContent.h"

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "services/SoundManager.h"

namespace {

// By sound type; the files are written by scripts/make_sounds.py.
constexpr std::array<const char*, kSoundTypeCount> kNames = {"TickTock", "Button", "Flap", "Ring", "Slide", "Wall"};

engine::AudioSource* QuietSource(engine::GameObject* parent, const char* name) {
  auto* source = engine::GameObject::Create(name, parent->GetTransform())->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

}  // namespace

std::string SoundContent::OneShotPath(SoundType type) {
  return std::string(kFolder) + "/" + kNames[static_cast<std::size_t>(type)] + ".wav";
}

std::string SoundContent::LoopPath(SoundType type) {
  return std::string(kFolder) + "/" + kNames[static_cast<std::size_t>(type)] + "Loop.wav";
}

std::string SoundContent::ScenePath(const char* name) { return std::string(kFolder) + "/" + name + ".wav"; }

SoundManager* SoundContent::AddSoundManager(engine::GameObject* parent) {
  // The children first: the manager finds them by name as it wakes (in a
  // scene being built, after the build).
  QuietSource(parent, "OneShotAudio");
  QuietSource(parent, "LoopAudio");
  auto* manager = parent->AddComponent<SoundManager>();
  for (int i = 0; i < kSoundTypeCount; ++i) {
    const auto type = static_cast<SoundType>(i);
    manager->audioClipsPaths.push_back(OneShotPath(type));
    manager->audioClips.push_back(engine::AudioClip::Load(LoopPath(type)));
  }
  return manager;
}
