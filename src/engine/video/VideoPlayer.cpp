/*
 * Turns elapsed time into video frames inside one texture. Update first takes up a source that was
 * set while playing, then hands the unscaled delta to Advance, which decodes the frames that have
 * fallen due. The prepared and failed flags gate the opening: Prepare returns early while either
 * is set, and Stop clears both. Fail drops the decoder, so nothing after a failed DecodeFrame may
 * touch it.
 */
#include "engine/video/VideoPlayer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace engine {

VideoPlayer::VideoPlayer(const VideoPlayer& other) : ComponentClone<VideoPlayer>(other), VideoPlayerSettings(other) {}

void VideoPlayer::SetSource(std::string path) {
  if (path == source_) return;
  const bool wasPlaying = playing_;
  Stop();
  source_ = std::move(path);
  // Stop has just cleared the flag, so the wish to play is put back and the next Update prepares
  // the new source.
  playing_ = wasPlaying;
}

void VideoPlayer::Fail(const std::string& why) {
  Log::Error("VideoPlayer: cannot play " + Log::Quoted(source_) + ": " + why);
  failed_ = true;
  prepared_ = false;
  decoder_.Get().reset();
}

void VideoPlayer::Prepare() {
  if (prepared_ || failed_) return;
  if (source_.empty()) {
    Log::Once(LogLevel::Error, "VideoPlayer: no source to prepare");
    return;
  }
  auto decoder = std::make_unique<VideoDecoder>();
  std::string error;
  if (!decoder->Open(source_, error)) {
    Fail(error);
    return;
  }
  std::shared_ptr<Texture2D>& texture = texture_.Get();
  // Stop keeps the texture, so a video of the same size decodes into the existing one; any other
  // size needs new pixels, since DecodeNext fills exactly Width × Height × 4 bytes.
  if (!texture || texture->Width() != decoder->Width() || texture->Height() != decoder->Height()) {
    texture = std::make_shared<Texture2D>("Video " + source_, decoder->Width(), decoder->Height());
  }
  decoder_ = std::move(decoder);
  prepared_ = true;
  decodedFrames_ = 0;
  playedSeconds_ = 0.0;
  // The first frame shows at once, so a prepared player never shows an empty picture.
  if (!DecodeFrame()) return;
  untilNextFrame_ = decoder_.Get()->FrameDuration();
  ShowOnTarget();
}

void VideoPlayer::Play() {
  // Without a source yet (its download is on the way) it plays once one is set and prepared.
  if (!source_.empty()) Prepare();
  playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  prepared_ = false;
  failed_ = false;
  decoder_.Get().reset();
}

void VideoPlayer::SetPlaybackSpeed(float speed) {
  // The negated test also catches NaN, which ends as 0 like a negative speed, while 12 becomes 10.
  if (!(speed >= 0.0f && speed <= 10.0f)) {
    Log::Warning("VideoPlayer: playback speed " + std::to_string(speed) + " is outside 0..10");
    speed = speed > 10.0f ? 10.0f : 0.0f;
  }
  playbackSpeed_ = speed;
}

void VideoPlayer::SetTargetImage(RawImage* image) {
  targetImage = image;
  ShowOnTarget();
}

void VideoPlayer::ShowOnTarget() {
  RawImage* image = targetImage.Get();
  if (image == nullptr || !texture_.Get() || !prepared_) return;
  if (image->GetTexture() != texture_.Get()) image->SetTexture(texture_.Get());
}

bool VideoPlayer::DecodeFrame() {
  std::string error;
  Texture2D& texture = *texture_.Get();
  if (!decoder_.Get()->DecodeNext(texture.Pixels(), error)) {
    Fail(error);
    return false;
  }
  texture.MarkChanged();
  ++decodedFrames_;
  return true;
}

void VideoPlayer::Advance(double seconds) {
  if (!IsPlaying() || !(seconds > 0.0)) return;
  const double step = seconds * playbackSpeed_;
  playedSeconds_ += step;
  untilNextFrame_ -= step;
  const double frame = decoder_.Get()->FrameDuration();
  int decoded = 0;
  // With frames of 0.1 s and 0.05 s left, a step of 0.2 s leaves -0.15; two frames are decoded and
  // 0.05 s remains, so the fraction carries over.
  while (untilNextFrame_ <= 0.0 && prepared_) {
    if (decoded == kMaxFramesPerUpdate) {
      // Far behind (a long frame, a fast speed): skip rather than decode a backlog.
      untilNextFrame_ = frame;
      break;
    }
    if (!DecodeFrame()) return;
    ++decoded;
    untilNextFrame_ += frame;
  }
}

void VideoPlayer::Update() {
  // A source set while playing (its download arrived) is taken up here.
  if (playing_ && !prepared_ && !failed_ && !source_.empty()) Prepare();
  Advance(Time::UnscaledDeltaTime());
}

void VideoPlayer::OnDestroy() { Stop(); }

}  // namespace engine
