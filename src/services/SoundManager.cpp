#include "services/SoundManager.h"

#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/scene/Singleton.h"

namespace {

// Vibration follows the sound switch; the device layer asks here.
const bool muteQueryInstalled = (DeviceManager::SetMuteQuery([] { return SoundManager::Mute(); }), true);

}  // namespace

SoundManager* SoundManager::Instance() { return engine::Singleton<SoundManager>::Instance(); }

bool SoundManager::Mute() {
  const SoundManager* instance = Instance();
  if (instance != nullptr && instance->holdingSoundOff_) return true;
  return !PlayerPrefsManager::SoundState();
}

void SoundManager::RestoreSoundState() {
  if (SoundManager* instance = Instance()) instance->holdingSoundOff_ = false;
}

void SoundManager::Awake() {
  if (!engine::Singleton<SoundManager>::ClaimInstance(this)) return;
  holdingSoundOff_ = true;
}

void SoundManager::OnDestroy() { engine::Singleton<SoundManager>::ReleaseInstance(this); }
