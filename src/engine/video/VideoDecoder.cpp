/*
 * Reads a local video file through FFmpeg and delivers its pictures one by one as RGBA with the
 * bottom row first, going back to the start when the file ends. Open builds a State on the side
 * and installs it once every step has succeeded. DecodeNext then feeds packets to the codec until
 * a frame comes out, which Convert scales and flips into the caller's buffer.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

// Reading and decoding steps one frame may take before the file counts as
// broken: a sound stream interleaved with the picture, or a few damaged
// packets, stay well below it.
constexpr int kMaxStepsPerFrame = 4096;
// Containers a promoted game's clip comes in; anything else (playlists,
// image sequences, raw streams) is refused before a byte of it is parsed.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The static's initialiser runs on the first call only. The log level is global to the process, so
// other users of the library are quieted too.
void QuietLibraryOnce() {
  // The library's own lines about a damaged file would go to stderr beside
  // ours; the reason we log is enough.
  static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
  (void)quiet;
}

}  // namespace

// Owns the FFmpeg objects of one open file. The free functions in the destructor accept null, so
// Open can return at any step and let a half-built State clean up after itself.
struct VideoDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  int width = 0;
  int height = 0;
  // Stands when the file gives no usable frame rate.
  double frameDuration = 1.0 / 30.0;
  // Set once the codec has been told that no more packets follow; StartOver clears it.
  bool draining = false;
  // Frames decoded since the file last started over.
  int framesThisPass = 0;
  // One picture top row first, as the scaler writes it.
  std::vector<std::uint8_t> scratch;

  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  }

  bool StartOver(std::string& error) {
    AVStream* video = format->streams[stream];
    // In the stream's own time base, which is what av_seek_frame expects when given a stream
    // index. A stream without a start time is taken to begin at 0.
    const std::int64_t start = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    const int result = av_seek_frame(format, stream, start, AVSEEK_FLAG_BACKWARD);
    if (result < 0) {
      error = "cannot go back to the start: " + ErrorText(result);
      return false;
    }
    // After its end the codec takes no new packets until it is flushed. The flush also drops
    // pictures held from before the seek.
    avcodec_flush_buffers(codec);
    draining = false;
    framesThisPass = 0;
    return true;
  }

  // The caller must have checked that rgba holds width * height * 4 bytes; DecodeNext does.
  bool Convert(std::span<std::uint8_t> rgba, std::string& error) {
    // Reuses the scaler while the frame's size and format stay the same and replaces it when they
    // change, so a change in mid-file still yields pictures of width by height.
    scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                  width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler == nullptr) {
      error = "no conversion from the file's pixel format";
      return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    scratch.resize(row * static_cast<std::size_t>(height));
    std::uint8_t* planes[4] = {scratch.data(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(row), 0, 0, 0};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    // Textures hold their bottom row first.
    for (int y = 0; y < height; ++y) {
      // With a height of 4, row 0 of scratch lands in row 3 of rgba.
      std::memcpy(rgba.data() + static_cast<std::size_t>(height - 1 - y) * row,
                  scratch.data() + static_cast<std::size_t>(y) * row, row);
    }
    return true;
  }
};

VideoDecoder::VideoDecoder() = default;
// Defined here because destroying state_ needs the complete State type.
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const { return state_ != nullptr; }
int VideoDecoder::Width() const { return state_ ? state_->width : 0; }
int VideoDecoder::Height() const { return state_ ? state_->height : 0; }
double VideoDecoder::FrameDuration() const { return state_ ? state_->frameDuration : 0.0; }

void VideoDecoder::Close() { state_.reset(); }

bool VideoDecoder::Open(const std::string& path, std::string& error) {
  // The previous file is closed first, so a failed Open leaves the decoder closed.
  Close();
  QuietLibraryOnce();
  std::error_code fileError;
  const auto status = std::filesystem::status(path, fileError);
  if (fileError || !std::filesystem::is_regular_file(status)) {
    error = "not a file";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, fileError);
  if (fileError || size == 0 || size > kMaxFileBytes) {
    error = fileError ? fileError.message() : "size " + std::to_string(size) + " bytes is outside 1.." +
                                                  std::to_string(kMaxFileBytes);
    return false;
  }

  auto state = std::make_unique<State>();
  state->format = avformat_alloc_context();
  if (state->format == nullptr) {
    error = "out of memory";
    return false;
  }
  // Only the local file itself is read: no other protocol (network, pipes,
  // concatenations) that a crafted file could name.
  state->format->protocol_whitelist = av_strdup("file");
  // FFmpeg frees both lists together with the context, so they have to come from its own
  // allocator.
  state->format->format_whitelist = av_strdup(kFormats);
  // The explicit prefix keeps a path with a colon in it from being read as a protocol name.
  const std::string address = "file:" + path;
  // On failure this call frees the context and nulls the pointer, so the State's destructor does
  // not free it again.
  int result = avformat_open_input(&state->format, address.c_str(), nullptr, nullptr);
  if (result < 0) {
    error = "cannot open: " + ErrorText(result);
    return false;
  }
  result = avformat_find_stream_info(state->format, nullptr);
  if (result < 0) {
    error = "cannot read the streams: " + ErrorText(result);
    return false;
  }
  const AVCodec* decoder = nullptr;
  state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (state->stream < 0 || decoder == nullptr) {
    error = "holds no video stream that can be decoded";
    return false;
  }
  AVStream* video = state->format->streams[state->stream];
  state->codec = avcodec_alloc_context3(decoder);
  if (state->codec == nullptr || avcodec_parameters_to_context(state->codec, video->codecpar) < 0) {
    error = "cannot set up the decoder";
    return false;
  }
  state->codec->thread_count = 1;
  result = avcodec_open2(state->codec, decoder, nullptr);
  if (result < 0) {
    error = "cannot open the decoder: " + ErrorText(result);
    return false;
  }
  const int sourceWidth = state->codec->width;
  const int sourceHeight = state->codec->height;
  if (sourceWidth <= 0 || sourceHeight <= 0 || sourceWidth > 16384 || sourceHeight > 16384) {
    error = "picture size " + std::to_string(sourceWidth) + "x" + std::to_string(sourceHeight) + " is not usable";
    return false;
  }
  // Shrinks the longer side to kMaxSide and never enlarges. If kMaxSide were 1024, a 2048x1000
  // picture would become 1024x500. The lower bound of 1 below keeps a very thin picture from
  // rounding to nothing.
  const double fit = std::min(1.0, static_cast<double>(kMaxSide) / std::max(sourceWidth, sourceHeight));
  state->width = std::max(1, static_cast<int>(sourceWidth * fit));
  state->height = std::max(1, static_cast<int>(sourceHeight * fit));

  AVRational rate = video->avg_frame_rate;
  // The average rate is preferred; the stream's base rate is the fallback.
  if (rate.num <= 0 || rate.den <= 0) rate = video->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) {
    // Seconds per frame is the inverse of the rate: 25/1 gives 0.04. The clamp holds it between
    // 1/120 and 1 second.
    state->frameDuration = std::clamp(av_q2d(av_inv_q(rate)), 1.0 / 120.0, 1.0);
  }
  state->packet = av_packet_alloc();
  state->frame = av_frame_alloc();
  if (state->packet == nullptr || state->frame == nullptr) {
    error = "out of memory";
    return false;
  }
  state_ = std::move(state);
  return true;
}

bool VideoDecoder::DecodeNext(std::span<std::uint8_t> rgba, std::string& error) {
  if (!state_) {
    error = "no file open";
    return false;
  }
  State& s = *state_;
  if (rgba.size() < static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4) {
    error = "the picture buffer is too small";
    return false;
  }
  // Each step asks for a frame first and reads a packet only when the codec wants input, because
  // one packet may yield no frame or several.
  for (int step = 0; step < kMaxStepsPerFrame; ++step) {
    int result = avcodec_receive_frame(s.codec, s.frame);
    if (result == 0) {
      ++s.framesThisPass;
      // The frame is released whether or not the conversion worked.
      const bool converted = s.Convert(rgba, error);
      av_frame_unref(s.frame);
      return converted;
    }
    if (result == AVERROR_EOF) {
      // A whole pass without a frame would repeat forever, so it ends here rather than starting
      // over.
      if (s.framesThisPass == 0) {
        error = "holds no frame that decodes";
        return false;
      }
      if (!s.StartOver(error)) return false;
      continue;
    }
    if (result != AVERROR(EAGAIN)) {
      error = "decoding failed: " + ErrorText(result);
      return false;
    }
    if (s.draining) {
      error = "the decoder wants input after the end";
      return false;
    }
    result = av_read_frame(s.format, s.packet);
    if (result == AVERROR_EOF) {
      // A null packet marks the end of input: the codec then hands out the frames it still holds
      // back, and after them reports AVERROR_EOF, which leads to StartOver above.
      avcodec_send_packet(s.codec, nullptr);
      s.draining = true;
      continue;
    }
    if (result < 0) {
      error = "reading failed: " + ErrorText(result);
      return false;
    }
    // A damaged packet is skipped: the next key frame mends the picture.
    if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);
    av_packet_unref(s.packet);
  }
  error = "no frame came out of " + std::to_string(kMaxStepsPerFrame) + " steps";
  return false;
}

}  // namespace engine
