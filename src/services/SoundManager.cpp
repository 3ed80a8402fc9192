/*
 * Routes static calls to the single instance: one-shots go through a pool whose sound ids are
 * loaded in Start, loops through an audio source settled in Awake. Both paths check Mute and the
 * type at the moment of playing, so a delayed request is judged when its wait ends. The delayed
 * one-shot, the delayed loop and the loop's stop timer each run in a slot of their own, so one can
 * be replaced or stopped without the others. Two initialisers at load time tie the sound switch to
 * vibration and button presses to a sound.
 */
#include "services/SoundManager.h"

#include <string>
#include <utility>

#include "common/SequenceUtil.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundPool.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace {

// Vibration follows the sound switch; the device layer asks here.
const bool muteQueryInstalled = (DeviceManager::SetMuteQuery([] { return SoundManager::Mute(); }), true);

// Every press of a button sounds the same, whichever screen it is on.
const bool clickSoundInstalled =
    (engine::Button::SetClickFeedback([] { SoundManager::PlayOneShot(SoundType::Button, 1.0f); }), true);

int Index(SoundType type) { return static_cast<int>(type); }

// Keeps a type usable as an index into soundIds_: 0 to 5 pass, negative values and Count (6) do
// not.
bool Known(SoundType type) { return Index(type) >= 0 && Index(type) < kSoundTypeCount; }

// Looks at direct children only and ends at the first one with that name; null when no child has
// it.
engine::AudioSource* SourceOfChild(const engine::GameObject& owner, const char* name) {
  const engine::Transform* transform = owner.GetTransform();
  for (int i = 0, n = transform->ChildCount(); i < n; ++i) {
    engine::GameObject* child = transform->GetChild(i)->GetGameObject();
    if (child->Name() == name) return child->GetComponent<engine::AudioSource>();
  }
  return nullptr;
}

}  // namespace

SoundManager* SoundManager::Instance() { return engine::Singleton<SoundManager>::Instance(); }

bool SoundManager::Mute() {
  const SoundManager* instance = Instance();
  // The hold wins over the saved setting. Without an instance there is no hold, and the saved
  // setting alone answers.
  if (instance != nullptr && instance->holdingSoundOff_) return true;
  return !PlayerPrefsManager::SoundState();
}

void SoundManager::RestoreSoundState() {
  if (SoundManager* instance = Instance()) instance->holdingSoundOff_ = false;
}

void SoundManager::Awake() {
  // An object whose claim fails stops here and sets up neither the hold nor the sources.
  if (!engine::Singleton<SoundManager>::ClaimInstance(this)) return;
  // Each instance that claims the place starts silent, so RestoreSoundState has to be called again
  // after a new one takes over.
  holdingSoundOff_ = true;
  // Sources set in the scene data are kept; the lookup by child name only fills the gaps.
  if (oneShotAudioSource == nullptr) oneShotAudioSource = SourceOfChild(*GetGameObject(), "OneShotAudio");
  if (loopAudioSource == nullptr) loopAudioSource = SourceOfChild(*GetGameObject(), "LoopAudio");
}

void SoundManager::Start() {
  // Only the claiming instance builds a pool. With no paths there is no pool either, and
  // PlayOneShotNow then warns instead of playing.
  if (Instance() != this || audioClipsPaths.empty()) return;
  pool_ = std::make_unique<engine::SoundPool>(kPoolStreams);
  // Ends at the shorter of the two counts: with 4 paths, types 4 and 5 keep the id 0, which
  // PlayOneShotNow takes as not loaded, and paths beyond the sixth are ignored.
  for (int i = 0; i < kSoundTypeCount && i < static_cast<int>(audioClipsPaths.size()); ++i) {
    soundIds_[static_cast<std::size_t>(i)] = pool_.Get()->Load(audioClipsPaths[static_cast<std::size_t>(i)]);
  }
}

void SoundManager::OnDestroy() {
  // Done while the claim still stands, because the check compares against the current instance.
  if (Instance() == this) pool_.Get().reset();
  engine::Singleton<SoundManager>::ReleaseInstance(this);
}

// ---- One-shots.

void SoundManager::PlayOneShot(SoundType type, float volume) {
  if (SoundManager* instance = Instance()) instance->PlayOneShotNow(type, volume);
}

void SoundManager::PlayOneShotNow(SoundType type, float volume) {
  if (Mute() || !Known(type)) return;
  const int soundId = soundIds_[static_cast<std::size_t>(Index(type))];
  if (pool_.Get() == nullptr || soundId == 0) {
    engine::Log::Once(engine::LogLevel::Warning,
                      "SoundManager: no sound loaded for type " + std::to_string(Index(type)) + "; not played");
    return;
  }
  oneShotStreamId_ = pool_.Get()->Play(soundId, 1.0f, 1.0f, 1, 0, 1.0f);
  // The volume is set on the stream that Play has just returned. Only this latest id is kept, so
  // StopOneShot and SetVolumeOneShot do not reach earlier one-shots that still sound.
  pool_.Get()->SetVolume(oneShotStreamId_, volume, volume);
}

engine::Sequence SoundManager::DelayedOneShot(float delay, SoundType type) {
  co_await SequenceUtil::Wait(delay, true);
  PlayOneShotNow(type, defaultVolumeScale);
}

void SoundManager::DelayPlayOneShot(float delay, SoundType type) {
  SoundManager* instance = Instance();
  if (instance == nullptr) return;
  SequenceUtil::RunInSlot(instance, instance->delayedOneShot_, instance->DelayedOneShot(delay, type));
}

void SoundManager::StopOneShot() {
  SoundManager* instance = Instance();
  if (instance == nullptr) return;
  // The waiting one-shot is cancelled first, and even when there is no pool to stop a stream in.
  SequenceUtil::StopInSlot(instance, instance->delayedOneShot_);
  if (instance->pool_.Get() != nullptr) instance->pool_.Get()->Stop(instance->oneShotStreamId_);
}

void SoundManager::SetVolumeOneShot(float volume) {
  SoundManager* instance = Instance();
  if (instance == nullptr || instance->pool_.Get() == nullptr) return;
  instance->pool_.Get()->SetVolume(instance->oneShotStreamId_, volume, volume);
}

// ---- The loop.

void SoundManager::PlayLoop(float time, SoundType type) {
  if (SoundManager* instance = Instance()) instance->PlayLoopNow(time, type);
}

void SoundManager::PlayLoopNow(float time, SoundType type) {
  // These checks come before anything is touched, so a dropped request leaves a loop already
  // playing, and its stop timer, as they were.
  if (Mute() || !Known(type)) return;
  const auto index = static_cast<std::size_t>(Index(type));
  // The clip list comes from scene data and may be shorter than the enum, so a known type still
  // needs this bounds check.
  if (index >= audioClips.size() || audioClips[index] == nullptr || loopAudioSource == nullptr) {
    engine::Log::Once(engine::LogLevel::Warning,
                      "SoundManager: no loop clip or loop source for type " + std::to_string(Index(type)) +
                          "; not played");
    return;
  }
  // The old loop's timer would otherwise cut this one short.
  SequenceUtil::StopInSlot(this, loopStopTimer_);
  loopAudioSource->SetClip(audioClips[index]);
  loopAudioSource->SetLoop(true);
  loopAudioSource->Play();
  if (time != 0.0f) SequenceUtil::RunInSlot(this, loopStopTimer_, LoopStopTimer(time));
}

engine::Sequence SoundManager::LoopStopTimer(float time) {
  co_await SequenceUtil::Wait(time, true);
  // Only the loop it was started for: a delayed loop still waiting is another request.
  StopLoopSource();
}

engine::Sequence SoundManager::DelayedLoop(float delay, float time, SoundType type) {
  co_await SequenceUtil::Wait(delay, true);
  PlayLoopNow(time, type);
}

// The three-argument form waits first: PlayLoop(2, 5, type) starts the loop after two seconds and
// stops it five seconds later. A loop already playing goes on during the wait.
void SoundManager::PlayLoop(float delay, float time, SoundType type) {
  SoundManager* instance = Instance();
  if (instance == nullptr) return;
  SequenceUtil::RunInSlot(instance, instance->delayedLoop_, instance->DelayedLoop(delay, time, type));
}

void SoundManager::StopLoopSource() {
  if (loopAudioSource == nullptr) return;
  loopAudioSource->SetLoop(false);
  loopAudioSource->Stop();
}

void SoundManager::StopLoop() {
  SoundManager* instance = Instance();
  if (instance == nullptr) return;
  // Both sequences are stopped along with the source; a delayed loop left waiting would start
  // playing after the stop.
  SequenceUtil::StopInSlot(instance, instance->delayedLoop_);
  SequenceUtil::StopInSlot(instance, instance->loopStopTimer_);
  instance->StopLoopSource();
}

void SoundManager::Stop() {
  StopLoop();
  StopOneShot();
}

void SoundManager::SetVolumeLoop(float volume) {
  SoundManager* instance = Instance();
  // PlayLoopNow sets no volume of its own, so this one carries over to later loops.
  if (instance != nullptr && instance->loopAudioSource != nullptr) instance->loopAudioSource->SetVolume(volume);
}
