#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How a texture is sampled outside 0..1: stretched edge pixels, or tiled
// (patterns laid many times over a surface, such as the caustics).
enum class TextureWrapMode { Clamp, Repeat };

// Anything a material can sample: the size and name the game reads, and a
// slot where the back end keeps its own handle for the pixels.
class Texture {
 public:
  Texture() = default;
  Texture(int width, int height) : width_(width), height_(height) {}
  virtual ~Texture() = default;
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  TextureWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
  std::uintptr_t NativeHandle() const { return nativeHandle_; }
  void SetNativeHandle(std::uintptr_t handle) { nativeHandle_ = handle; }

 protected:
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
  std::uintptr_t nativeHandle_ = 0;
};

}  // namespace engine
