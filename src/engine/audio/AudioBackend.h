#pragma once

#include <memory>
#include <string_view>

namespace engine {

class AudioClip;
class AudioSource;

// Where the engine's audio calls end: the desktop back end mixes them, the
// headless one records them. This base plays nothing but accepts every call,
// handing out fresh ids, so a run without sound behaves like one with it.
// Ids are positive; 0 means failure. Main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // The back end in use; the silent base until one is set.
  static AudioBackend& Current();
  static std::shared_ptr<AudioBackend> CurrentShared();
  // Null puts the silent base back.
  static void SetCurrent(std::shared_ptr<AudioBackend> backend);

  // Fills in the clip's length and native handle; false when the file cannot be read.
  virtual bool LoadClip(AudioClip& clip, std::string_view resourcePath);

  // Sound pools: short sounds loaded once and played on a fixed number of streams.
  virtual int CreateSoundPool(int maxStreams);
  virtual void ReleaseSoundPool(int pool);
  virtual int LoadSound(int pool, std::string_view resourcePath);
  virtual bool UnloadSound(int pool, int soundId);
  // loop: 0 plays once, n repeats n more times, -1 repeats until stopped.
  virtual int PlaySound(int pool, int soundId, float leftVolume, float rightVolume, int priority,
                        int loop, float rate);
  virtual void SetStreamVolume(int pool, int streamId, float leftVolume, float rightVolume);
  virtual void StopStream(int pool, int streamId);

  // Audio sources: their settings are read from the source at each call.
  virtual void PlaySource(const AudioSource& source);
  virtual void StopSource(const AudioSource& source);
  // Volume, mute or loop of a playing source changed.
  virtual void UpdateSource(const AudioSource& source);
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale);
  virtual void SetListener(float volume, bool paused);

 protected:
  int NextId() { return ++lastId_; }

 private:
  int lastId_ = 0;
};

}  // namespace engine
