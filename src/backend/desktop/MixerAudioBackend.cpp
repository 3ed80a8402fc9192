/*
 * Plays clips, pooled sound effects and audio sources on the channels of SDL_mixer. Loading turns
 * a path into a Sample with an id, and the play methods look that id up and pass its chunk to
 * StartVoice, which picks a channel and records a Voice at the same index in voices_. Later calls
 * search those records for a stream id or a source and act on the channel found. A record outlives
 * its sound, so the searches also ask the mixer whether the channel still plays. When no device
 * opens, loading still hands out ids, but nothing sounds.
 */
#include "backend/desktop/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"

namespace backend::desktop {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMixerVolume = MIX_MAX_VOLUME;

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64; values outside the range are clamped first.
int ToMixer(float volume) {
  return std::clamp(static_cast<int>(std::lround(engine::Mathf::Clamp01(volume) * kMixerVolume)), 0, kMixerVolume);
}

// A short tone whose pitch follows the name, with a soft attack and decay,
// so two different missing sounds still sound different.
std::vector<std::int16_t> GenerateTone(std::string_view name, int frequency, float seconds) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const float pitch = 330.0f + static_cast<float>(hash % 600u);
  // At least one frame, so the envelope never divides by zero and the buffer is never empty.
  const int frames = std::max(1, static_cast<int>(seconds * static_cast<float>(frequency)));
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2);
  const float attack = 0.01f * static_cast<float>(frequency);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frequency);
    // Rises over the first hundredth of a second while a straight fade runs across the whole tone,
    // so it starts at silence and ends close to it, without clicks.
    const float envelope =
        std::min(1.0f, static_cast<float>(i) / attack) * (1.0f - static_cast<float>(i) / static_cast<float>(frames));
    const float value = 0.25f * envelope * std::sin(2.0f * engine::Mathf::PI * pitch * t);
    const auto sample = static_cast<std::int16_t>(value * 32767.0f);
    samples[static_cast<std::size_t>(i) * 2] = sample;
    samples[static_cast<std::size_t>(i) * 2 + 1] = sample;
  }
  return samples;
}

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("No audio: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  // With no format changes allowed, SDL converts to whatever the hardware wants, and the mixer
  // keeps 16-bit stereo at frequency_. The tone generator and the length calculation in Load both
  // depend on that.
  if (Mix_OpenAudioDevice(frequency_, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    engine::Log::Warning(std::string("No audio: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Set only after both steps succeed; the destructor and the playing code use it to decide
  // whether the mixer may be called.
  open_ = true;
  Mix_AllocateChannels(kInitialChannels);
  // voices_ is indexed by mixer channel, so it grows together with the channel count.
  voices_.resize(kInitialChannels);
}

MixerAudioBackend::~MixerAudioBackend() {
  if (!open_) return;
  // Channels stop first, then chunks are freed while the mixer is still open, and only then is the
  // device closed.
  Mix_HaltChannel(-1);
  for (auto& sample : samples_) {
    if (sample->chunk != nullptr) Mix_FreeChunk(sample->chunk);
  }
  samples_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Always returns a Sample with a fresh id. Without a device it has no chunk; otherwise a file that
// is absent or can't be decoded is replaced by a tone of generatedSeconds. The caller sets the
// pool and stores the sample.
std::unique_ptr<MixerAudioBackend::Sample> MixerAudioBackend::Load(std::string_view resourcePath,
                                                                  float generatedSeconds) {
  auto sample = std::make_unique<Sample>();
  sample->id = NextId();
  if (!open_) return sample;
  const std::filesystem::path file = engine::Resources::Root() / std::filesystem::path(std::string(resourcePath));
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) {
    sample->chunk = Mix_LoadWAV(file.string().c_str());
    if (sample->chunk == nullptr) {
      engine::Log::Warning("Audio file \"" + std::string(resourcePath) + "\" cannot be read: " + Mix_GetError());
    }
  }
  if (sample->chunk == nullptr) {
    const std::string path(resourcePath);
    // Each path is reported once, however often it is loaded.
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), path) == reportedMissing_.end()) {
      reportedMissing_.push_back(path);
      engine::Log::Warning("Audio file not found: \"" + path + "\"; a generated tone plays instead");
    }
    sample->generated = GenerateTone(resourcePath, frequency_, generatedSeconds);
    // The mixer plays straight from this memory without copying it, so the vector must stay
    // unchanged and outlive the chunk. Keeping both in one Sample ensures that, and freeing the
    // chunk leaves the vector's memory alone.
    sample->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sample->generated.data()),
                                      static_cast<Uint32>(sample->generated.size() * sizeof(std::int16_t)));
  }
  if (sample->chunk != nullptr) {
    // 16-bit stereo at the device rate: 4 bytes a frame.
    sample->seconds = static_cast<float>(sample->chunk->alen) / (4.0f * static_cast<float>(frequency_));
  }
  return sample;
}

// Samples are held by unique_ptr, so the returned pointer stays valid when samples_ grows, until
// that sample is unloaded.
const MixerAudioBackend::Sample* MixerAudioBackend::FindSample(int id) const {
  for (const auto& sample : samples_) {
    if (sample->id == id) return sample.get();
  }
  return nullptr;
}

// The sample id becomes the clip's native handle, which is how PlaySource and PlayOneShot find the
// sound again. A missing file still counts as loaded, with the one-second tone in its place.
bool MixerAudioBackend::LoadClip(engine::AudioClip& clip, std::string_view resourcePath) {
  auto sample = Load(resourcePath, 1.0f);
  clip.SetNativeHandle(static_cast<std::uintptr_t>(sample->id));
  clip.SetLength(sample->seconds);
  samples_.push_back(std::move(sample));
  return true;
}

int MixerAudioBackend::CreateSoundPool(int maxStreams) {
  const int id = NextId();
  // A limit of zero or less is raised to 1, so a pool can always play something.
  pools_.push_back(Pool{id, std::max(maxStreams, 1)});
  return id;
}

void MixerAudioBackend::ReleaseSoundPool(int pool) {
  // The pool's streams are halted and their records cleared before the chunks they play from are
  // freed below.
  for (std::size_t channel = 0; channel < voices_.size(); ++channel) {
    if (voices_[channel].kind == Voice::Kind::Stream && voices_[channel].pool == pool) {
      Mix_HaltChannel(static_cast<int>(channel));
      voices_[channel] = Voice{};
    }
  }
  for (auto it = samples_.begin(); it != samples_.end();) {
    if ((*it)->pool == pool) {
      if ((*it)->chunk != nullptr) Mix_FreeChunk((*it)->chunk);
      it = samples_.erase(it);
    } else {
      ++it;
    }
  }
  pools_.erase(std::remove_if(pools_.begin(), pools_.end(), [&](const Pool& p) { return p.id == pool; }),
               pools_.end());
}

int MixerAudioBackend::LoadSound(int pool, std::string_view resourcePath) {
  auto sample = Load(resourcePath, 0.15f);
  sample->pool = pool;
  const int id = sample->id;
  samples_.push_back(std::move(sample));
  return id;
}

bool MixerAudioBackend::UnloadSound(int pool, int soundId) {
  for (auto it = samples_.begin(); it != samples_.end(); ++it) {
    // Both must match, so one pool can't unload another's sound.
    if ((*it)->id != soundId || (*it)->pool != pool) continue;
    // The mixer stops the channels that play a chunk before it frees it.
    if ((*it)->chunk != nullptr) Mix_FreeChunk((*it)->chunk);
    samples_.erase(it);
    return true;
  }
  return false;
}

bool MixerAudioBackend::Sounding(int channel) const {
  // A paused channel still counts as playing, so pausing doesn't make a voice look finished. The
  // open_ test comes first to keep the mixer from being asked when there is no device.
  return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

// A negative pool matches any pool. Returns -1 once the stream has ended, even though its record
// is still there.
int MixerAudioBackend::ChannelOf(Voice::Kind kind, int id, int pool) const {
  for (std::size_t channel = 0; channel < voices_.size(); ++channel) {
    const Voice& voice = voices_[channel];
    if (voice.kind == kind && voice.id == id && (pool < 0 || voice.pool == pool) &&
        Sounding(static_cast<int>(channel))) {
      return static_cast<int>(channel);
    }
  }
  return -1;
}

// The source pointer serves only as an identity to compare; it is never followed through the
// record.
int MixerAudioBackend::ChannelOfSource(const engine::AudioSource& source) const {
  for (std::size_t channel = 0; channel < voices_.size(); ++channel) {
    const Voice& voice = voices_[channel];
    if (voice.kind == Voice::Kind::Source && voice.source == &source && Sounding(static_cast<int>(channel))) {
      return static_cast<int>(channel);
    }
  }
  return -1;
}

// The louder side sets the channel volume and panning carries just the ratio. With volume and
// master_ at 1, left 0.5 and right 0.25 give a channel volume of 64 and panning of 255 and 128.
// Reads the record in voices_, so that must be up to date before the call.
void MixerAudioBackend::ApplyVolume(int channel) const {
  const Voice& voice = voices_[static_cast<std::size_t>(channel)];
  const float loudest = std::max(voice.left, voice.right);
  Mix_Volume(channel, ToMixer(voice.volume * loudest * master_));
  // Panning only when the sides differ; equal sides leave the mixer's effect off.
  if (voice.left == voice.right) {
    Mix_SetPanning(channel, 255, 255);
  } else {
    const float scale = loudest > 0.0f ? 255.0f / loudest : 0.0f;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(voice.left * scale)),
                   static_cast<Uint8>(std::lround(voice.right * scale)));
  }
}

// Returns the channel, or -1 when nothing could start. A loops value of 0 plays once and -1
// repeats until stopped.
int MixerAudioBackend::StartVoice(Mix_Chunk* chunk, int loops, const Voice& voice) {
  if (!open_ || chunk == nullptr) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) {
    // Every channel busy: make more rather than cut a sound short.
    const int count = static_cast<int>(voices_.size()) + 16;
    Mix_AllocateChannels(count);
    voices_.resize(static_cast<std::size_t>(count));
    channel = Mix_PlayChannel(-1, chunk, loops);
  }
  if (channel < 0) return -1;
  if (static_cast<std::size_t>(channel) >= voices_.size()) voices_.resize(static_cast<std::size_t>(channel) + 1);
  voices_[static_cast<std::size_t>(channel)] = voice;
  // A rising number rather than a time, so PlaySound can tell which of two streams is older.
  voices_[static_cast<std::size_t>(channel)].started = ++playCount_;
  ApplyVolume(channel);
  // Mix_Pause(-1) in SetListener reached only the sounds playing at that moment, so one started
  // during a pause must be paused here.
  if (paused_) Mix_Pause(channel);
  return channel;
}

// Returns a stream id for the other stream methods, or 0 when the sound isn't in this pool, the
// pool is unknown, or the stream was refused or couldn't start. Without a device a valid request
// still gets an id, though the stream never counts as playing.
int MixerAudioBackend::PlaySound(int pool, int soundId, float leftVolume, float rightVolume, int priority, int loop,
                                 float /*rate*/) {
  const Sample* sample = FindSample(soundId);
  const auto poolIt = std::find_if(pools_.begin(), pools_.end(), [&](const Pool& p) { return p.id == pool; });
  if (sample == nullptr || sample->pool != pool || poolIt == pools_.end()) return 0;
  const int streamId = NextId();
  if (!open_) return streamId;

  // A full pool gives way: its weakest (then oldest) stream stops, unless
  // the new one is weaker still.
  int active = 0;
  int weakest = -1;
  for (std::size_t channel = 0; channel < voices_.size(); ++channel) {
    const Voice& voice = voices_[channel];
    // Ended streams keep their records, so they are skipped here or they would fill the pool.
    if (voice.kind != Voice::Kind::Stream || voice.pool != pool || !Sounding(static_cast<int>(channel))) continue;
    ++active;
    if (weakest < 0 || voice.priority < voices_[static_cast<std::size_t>(weakest)].priority ||
        (voice.priority == voices_[static_cast<std::size_t>(weakest)].priority &&
         voice.started < voices_[static_cast<std::size_t>(weakest)].started)) {
      weakest = static_cast<int>(channel);
    }
  }
  if (active >= poolIt->maxStreams && weakest >= 0) {
    // With a limit of 2 and streams of priority 1 and 3 playing, a new one of priority 2 replaces
    // the 1, while one of priority 0 is refused. On a tie the new stream wins.
    if (voices_[static_cast<std::size_t>(weakest)].priority > priority) return 0;
    Mix_HaltChannel(weakest);
    voices_[static_cast<std::size_t>(weakest)] = Voice{};
  }
  Voice voice;
  voice.kind = Voice::Kind::Stream;
  voice.id = streamId;
  voice.pool = pool;
  voice.priority = priority;
  voice.left = leftVolume;
  voice.right = rightVolume;
  return StartVoice(sample->chunk, loop, voice) >= 0 ? streamId : 0;
}

void MixerAudioBackend::SetStreamVolume(int pool, int streamId, float leftVolume, float rightVolume) {
  const int channel = ChannelOf(Voice::Kind::Stream, streamId, pool);
  // A stream that has ended, or belongs to another pool, is ignored.
  if (channel < 0) return;
  voices_[static_cast<std::size_t>(channel)].left = leftVolume;
  voices_[static_cast<std::size_t>(channel)].right = rightVolume;
  ApplyVolume(channel);
}

void MixerAudioBackend::StopStream(int pool, int streamId) {
  const int channel = ChannelOf(Voice::Kind::Stream, streamId, pool);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voices_[static_cast<std::size_t>(channel)] = Voice{};
}

void MixerAudioBackend::PlaySource(const engine::AudioSource& source) {
  // Stopping first keeps a source to one channel, so playing it again restarts the sound instead
  // of layering it.
  StopSource(source);
  const auto& clip = source.GetClip();
  if (!clip) return;
  const Sample* sample = FindSample(static_cast<int>(clip->NativeHandle()));
  if (sample == nullptr) {
    // A clip made in code rather than loaded: it sounds as a generated tone.
    engine::AudioClip& loaded = *clip;
    // Stores a new handle and length in the clip, so the lookup is repeated below and later plays
    // find the sample without loading again.
    LoadClip(loaded, loaded.Name());
    sample = FindSample(static_cast<int>(clip->NativeHandle()));
  }
  if (sample == nullptr) return;
  Voice voice;
  voice.kind = Voice::Kind::Source;
  voice.source = &source;
  // Muting only sets the volume to 0; the sound keeps running and UpdateSource can bring it back
  // in mid-play.
  voice.volume = source.Mute() ? 0.0f : source.Volume();
  StartVoice(sample->chunk, source.Loop() ? -1 : 0, voice);
}

void MixerAudioBackend::StopSource(const engine::AudioSource& source) {
  const int channel = ChannelOfSource(source);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voices_[static_cast<std::size_t>(channel)] = Voice{};
}

void MixerAudioBackend::UpdateSource(const engine::AudioSource& source) {
  const int channel = ChannelOfSource(source);
  if (channel < 0) return;
  voices_[static_cast<std::size_t>(channel)].volume = source.Mute() ? 0.0f : source.Volume();
  ApplyVolume(channel);
}

// The record holds no source, so one-shots can overlap, and StopSource and UpdateSource don't
// reach them. The source's volume and mute are taken once at the start; later only the listener's
// volume and pause affect the sound. A clip without a loaded sample stays silent.
void MixerAudioBackend::PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip,
                                    float volumeScale) {
  const Sample* sample = FindSample(static_cast<int>(clip.NativeHandle()));
  if (sample == nullptr) return;
  Voice voice;
  voice.kind = Voice::Kind::OneShot;
  voice.volume = source.Mute() ? 0.0f : source.Volume() * volumeScale;
  StartVoice(sample->chunk, 0, voice);
}

void MixerAudioBackend::SetListener(float volume, bool paused) {
  master_ = engine::Mathf::Clamp01(volume);
  if (!open_) {
    paused_ = paused;
    return;
  }
  for (std::size_t channel = 0; channel < voices_.size(); ++channel) {
    // The master volume is multiplied into each channel's volume, so a change must be applied
    // again to every recorded voice.
    if (voices_[channel].kind != Voice::Kind::None) ApplyVolume(static_cast<int>(channel));
  }
  // The mixer is told only when the state changes, so this can be called repeatedly with the same
  // values.
  if (paused != paused_) {
    if (paused) {
      Mix_Pause(-1);
    } else {
      Mix_Resume(-1);
    }
  }
  paused_ = paused;
}

bool MixerAudioBackend::IsStreamPlaying(int streamId) const {
  return ChannelOf(Voice::Kind::Stream, streamId, -1) >= 0;
}

bool MixerAudioBackend::IsSourcePlaying(const engine::AudioSource& source) const {
  return ChannelOfSource(source) >= 0;
}

// Volume on the mixer's 0..128 scale, or -1 if the stream isn't playing. Passing -1 to Mix_Volume
// reads the value without setting it.
int MixerAudioBackend::StreamVolume(int streamId) const {
  const int channel = ChannelOf(Voice::Kind::Stream, streamId, -1);
  return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

int MixerAudioBackend::SourceVolume(const engine::AudioSource& source) const {
  const int channel = ChannelOfSource(source);
  return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

}  // namespace backend::desktop
