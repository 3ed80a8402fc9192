/*
 * Load checks the path, derives the clip's name from it and lets the current back end fill in the
 * rest; a refused path or a failed load gives null.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ResourcePathCheck.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)), length_(0.0f) {
  SetLength(lengthSeconds);
}

void AudioClip::SetLength(float seconds) {
  // Infinity and NaN are refused too: AudioSource compares its play time with the length, and that
  // comparison would never end a clip.
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Log::Warning("AudioClip '" + name_ + "': invalid length, using 0");
    seconds = 0.0f;
  }
  length_ = seconds;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  if (!IsSafeResourcePath(resourcePath)) {
    Log::Warning("AudioClip.Load: refused resource path \"" + std::string(resourcePath) + "\"");
    return nullptr;
  }
  std::string_view stem = resourcePath;
  // The folder goes first so that a dot in it is not taken for the extension. "ui/click.wav"
  // becomes "click", while ".wav" keeps its name because its dot is at 0.
  if (const auto slash = stem.find_last_of('/'); slash != std::string_view::npos) {
    stem.remove_prefix(slash + 1);
  }
  if (const auto dot = stem.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
    stem = stem.substr(0, dot);
  }
  auto clip = std::make_shared<AudioClip>(std::string(stem), 0.0f);
  clip->resourcePath_ = std::string(resourcePath);
  if (!AudioBackend::Current().LoadClip(*clip, resourcePath)) {
    Log::Warning("AudioClip.Load: cannot load \"" + std::string(resourcePath) + "\"");
    return nullptr;
  }
  return clip;
}

}  // namespace engine
