/*
 * One process-wide slot holds the back end that the audio classes reach through Current. The slot
 * is created on first use with the silent base in it and is never left null, which lets Current
 * dereference it unchecked. The remaining methods are the silent base's answers: success or a
 * fresh id.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/core/StaticResets.h"

namespace engine {
namespace {

// Returns the slot by reference so that SetCurrent can assign to it. The second static makes the
// reset callback register once, on the first call.
std::shared_ptr<AudioBackend>& Slot() {
  static std::shared_ptr<AudioBackend> backend = std::make_shared<AudioBackend>();
  static const bool registered = [] {
    StaticResets::Register([] { AudioBackend::SetCurrent(nullptr); });
    return true;
  }();
  (void)registered;
  return backend;
}

}  // namespace

// The reference is good only until SetCurrent replaces the back end; hold CurrentShared to keep it
// alive longer.
AudioBackend& AudioBackend::Current() { return *Slot(); }

std::shared_ptr<AudioBackend> AudioBackend::CurrentShared() { return Slot(); }

void AudioBackend::SetCurrent(std::shared_ptr<AudioBackend> backend) {
  Slot() = backend ? std::move(backend) : std::make_shared<AudioBackend>();
}

// The clip is left untouched, so one loaded through AudioClip::Load keeps length 0 and no handle.
bool AudioBackend::LoadClip(AudioClip& /*clip*/, std::string_view /*resourcePath*/) { return true; }
int AudioBackend::CreateSoundPool(int /*maxStreams*/) { return NextId(); }
void AudioBackend::ReleaseSoundPool(int /*pool*/) {}
int AudioBackend::LoadSound(int /*pool*/, std::string_view /*resourcePath*/) { return NextId(); }
bool AudioBackend::UnloadSound(int /*pool*/, int /*soundId*/) { return true; }
int AudioBackend::PlaySound(int /*pool*/, int /*soundId*/, float /*leftVolume*/,
                            float /*rightVolume*/, int /*priority*/, int /*loop*/, float /*rate*/) {
  return NextId();
}
void AudioBackend::SetStreamVolume(int /*pool*/, int /*streamId*/, float /*leftVolume*/,
                                   float /*rightVolume*/) {}
void AudioBackend::StopStream(int /*pool*/, int /*streamId*/) {}
void AudioBackend::PlaySource(const AudioSource& /*source*/) {}
void AudioBackend::StopSource(const AudioSource& /*source*/) {}
void AudioBackend::UpdateSource(const AudioSource& /*source*/) {}
void AudioBackend::PlayOneShot(const AudioSource& /*source*/, const AudioClip& /*clip*/,
                               float /*volumeScale*/) {}
void AudioBackend::SetListener(float /*volume*/, bool /*paused*/) {}

}  // namespace engine
