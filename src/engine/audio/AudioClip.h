#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound asset as game code sees it: a name and a length. The samples live in
// the audio back end, which loads them from the resource path and keeps its
// handle here.
class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds);

  // Asks the current back end to load the file; null (logged) when it cannot.
  // The clip is named after the file without folder and extension.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  void SetLength(float seconds);
  const std::string& ResourcePath() const { return resourcePath_; }

  std::uintptr_t NativeHandle() const { return nativeHandle_; }
  void SetNativeHandle(std::uintptr_t handle) { nativeHandle_ = handle; }

 private:
  std::string name_;
  float length_;
  std::string resourcePath_;
  std::uintptr_t nativeHandle_ = 0;
};

}  // namespace engine
