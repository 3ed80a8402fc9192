#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Reads the video stream of a local file frame by frame as RGBA pictures,
// starting over from the first frame after the last. The file is outside
// input: anything it holds that cannot be decoded ends in an error, never a
// crash.
class VideoDecoder {
 public:
  // Pictures are scaled down to fit this side, keeping their shape.
  static constexpr int kMaxSide = 1024;
  // Files larger than this are not opened.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the file's best video stream; false with the reason in error.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const;

  // The size of the pictures DecodeNext writes.
  int Width() const;
  int Height() const;
  // Seconds a frame shows for, from the stream's frame rate (1/30 when it
  // names none).
  double FrameDuration() const;

  // Writes the next frame into rgba (Width × Height × 4 bytes, bottom row
  // first); after the last frame it starts over. False (and the reason in
  // error) when no frame can be had.
  bool DecodeNext(std::span<std::uint8_t> rgba, std::string& error);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
