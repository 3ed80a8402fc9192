/*
 * Draws frames in memory, encodes them with libavcodec and has libavformat store them as an mp4
 * file. Write sets up the output, encoder and stream, opens the file, writes the header, sends
 * each frame, flushes the encoder and ends with the trailer; FFmpeg needs this order. Writer owns
 * the FFmpeg objects and frees them in its destructor, so Write can return at any step. A failure
 * after the file is opened leaves a partial file at the path.
 */
#include "support/SampleVideo.h"

#include <cstdint>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

namespace sample_video {
namespace {

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct Writer {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  // Owned by format and freed with it, so the destructor does not touch it.
  AVStream* stream = nullptr;
  bool headerWritten = false;

  // Also runs on a half-built Writer: the FFmpeg free functions used here accept null. The file is
  // closed before its format context is freed, because freeing the context does not close it.
  ~Writer() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format != nullptr) {
      if (format->pb != nullptr) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  // Sends frame (null to flush) and writes every packet that comes out.
  bool Send(const AVFrame* input, std::string& error) {
    int result = avcodec_send_frame(codec, input);
    if (result < 0) {
      error = "encoding failed: " + ErrorText(result);
      return false;
    }
    // One frame may yield no packet, one or several. EAGAIN means the encoder wants more input and
    // EOF that a flush is complete, so both end the loop as success.
    for (;;) {
      result = avcodec_receive_packet(codec, packet);
      if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
      if (result < 0) {
        error = "encoding failed: " + ErrorText(result);
        return false;
      }
      // Packet times count encoder ticks, but the muxer may have chosen another stream time base.
      // For example, time 5 at 1/25 becomes 2560 at 1/12800; both are 0.2 seconds.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves the packet blank, so it can be used again without
      // an unref.
      result = av_interleaved_write_frame(format, packet);
      if (result < 0) {
        error = "writing failed: " + ErrorText(result);
        return false;
      }
    }
  }
};

}  // namespace

bool Write(const std::string& path, double seconds, int width, int height, int framesPerSecond, std::string& error) {
  Writer w;
  int result = avformat_alloc_output_context2(&w.format, nullptr, "mp4", path.c_str());
  if (result < 0 || w.format == nullptr) {
    error = "no mp4 writer: " + ErrorText(result);
    return false;
  }
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (encoder == nullptr) {
    error = "no MPEG-4 encoder";
    return false;
  }
  w.stream = avformat_new_stream(w.format, nullptr);
  w.codec = avcodec_alloc_context3(encoder);
  w.frame = av_frame_alloc();
  w.packet = av_packet_alloc();
  if (w.stream == nullptr || w.codec == nullptr || w.frame == nullptr || w.packet == nullptr) {
    error = "out of memory";
    return false;
  }
  w.codec->width = width;
  w.codec->height = height;
  w.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick lasts one frame, which lets the frame index serve as the timestamp below.
  w.codec->time_base = AVRational{1, framesPerSecond};
  w.codec->framerate = AVRational{framesPerSecond, 1};
  w.codec->gop_size = framesPerSecond;
  w.codec->bit_rate = 400000;
  // Has to be set before the encoder opens, as it makes the encoder put its setup data in the
  // context for the file header instead of in the stream.
  if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  result = avcodec_open2(w.codec, encoder, nullptr);
  if (result < 0) {
    error = "cannot open the encoder: " + ErrorText(result);
    return false;
  }
  // Copied after opening, when the encoder has filled in its setup data, and before the header
  // that stores it.
  avcodec_parameters_from_context(w.stream->codecpar, w.codec);
  w.stream->time_base = w.codec->time_base;
  w.stream->avg_frame_rate = w.codec->framerate;
  result = avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE);
  if (result < 0) {
    error = "cannot create " + path + ": " + ErrorText(result);
    return false;
  }
  result = avformat_write_header(w.format, nullptr);
  if (result < 0) {
    error = "cannot write the header: " + ErrorText(result);
    return false;
  }

  w.frame->format = w.codec->pix_fmt;
  w.frame->width = width;
  w.frame->height = height;
  // Needs the format and size set above. Rows may be padded, so the loops below step by linesize
  // and not by width.
  if (av_frame_get_buffer(w.frame, 0) < 0) {
    error = "out of memory";
    return false;
  }
  // Rounds to the nearest frame: 0.5 seconds at 25 frames per second gives 12.5 + 0.5, so 13.
  const int frames = static_cast<int>(seconds * framesPerSecond + 0.5);
  for (int i = 0; i < frames; ++i) {
    // The encoder may still hold the last frame's buffer; this gives the frame a buffer of its own
    // before drawing over it.
    if (av_frame_make_writable(w.frame) < 0) {
      error = "frame not writable";
      return false;
    }
    // A bright bar sweeping left to right over a hue that turns with time.
    const int bar = width * i / (frames > 1 ? frames - 1 : 1);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The bar reaches a tenth of the width to each side of its centre. At width 320 and 50
        // frames the centre runs from 0 to 320, so the first frame lights columns 0 to 32.
        const bool onBar = x >= bar - width / 10 && x <= bar + width / 10;
        w.frame->data[0][y * w.frame->linesize[0] + x] =
            static_cast<std::uint8_t>(onBar ? 235 : 60 + (y * 100) / height);
      }
    }
    // YUV420P stores colour at half size in both directions. Over 50 frames the first plane climbs
    // from 83 to 171 and the second falls from 200 to 83, so both stay within a byte.
    for (int y = 0; y < height / 2; ++y) {
      for (int x = 0; x < width / 2; ++x) {
        w.frame->data[1][y * w.frame->linesize[1] + x] = static_cast<std::uint8_t>(128 + 90 * i / frames - 45);
        w.frame->data[2][y * w.frame->linesize[2] + x] = static_cast<std::uint8_t>(200 - 120 * i / frames);
      }
    }
    w.frame->pts = i;
    if (!w.Send(w.frame, error)) return false;
  }
  // Frames still held in the encoder come out only on this flush, which must precede the trailer.
  if (!w.Send(nullptr, error)) return false;
  result = av_write_trailer(w.format);
  if (result < 0) {
    error = "cannot finish the file: " + ErrorText(result);
    return false;
  }
  return true;
}

}  // namespace sample_video
