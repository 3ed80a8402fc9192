/*
 * Reads the game's sound files from the resource folder and checks that each is a short, audible
 * 16-bit mono recording without a jump at its ends. Sounds lists the files with their limits,
 * ReadWav turns one into samples from -1 to 1, and Peak and LoudestRms measure those samples. The
 * list is built when the tests are registered, so each file becomes a test of its own.
 */
#include "app/content/SoundContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"

namespace {

// The samples of a 16-bit PCM mono WAV file, as -1..1; none when the file is
// missing or of another kind.
struct Wav {
  // Stays 0 until a format chunk is read. ReadWav refuses a rate of 0, so Seconds does not divide
  // by zero on a sound it returned.
  int rate = 0;
  std::vector<float> samples;
  float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(rate); }
};

// Copies the bytes instead of casting the pointer, because a chunk may start at any alignment. The
// value takes the host's byte order, which must be little-endian to match WAV. The caller makes
// sure the bytes exist.
std::uint32_t U32(const std::vector<char>& d, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, d.data() + at, 4);
  return v;
}
std::uint16_t U16(const std::vector<char>& d, std::size_t at) {
  std::uint16_t v = 0;
  std::memcpy(&v, d.data() + at, 2);
  return v;
}

std::optional<Wav> ReadWav(const std::string& resourcePath) {
  std::ifstream file(engine::Resources::Root() / resourcePath, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<char> d((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // 44 bytes is the smallest usual layout: 12 for the RIFF header, 24 for the format chunk and 8
  // for the header of the data chunk.
  if (d.size() < 44 || std::string(d.data(), 4) != "RIFF" || std::string(d.data() + 8, 4) != "WAVE") {
    return std::nullopt;
  }
  Wav wav;
  bool pcm16Mono = false;
  // Walks the chunks instead of assuming fixed offsets, since other chunks may stand before the
  // samples; unknown ones are stepped over.
  for (std::size_t at = 12; at + 8 <= d.size();) {
    const std::string id(d.data() + at, 4);
    const std::uint32_t size = U32(d, at + 4);
    // A chunk that claims more bytes than the file holds is refused before its contents are read.
    if (at + 8 + size > d.size()) return std::nullopt;
    if (id == "fmt ") {
      pcm16Mono = U16(d, at + 8) == 1 && U16(d, at + 10) == 1 && U16(d, at + 22) == 16;
      wav.rate = static_cast<int>(U32(d, at + 12));
    } else if (id == "data") {
      // Stops before an odd last byte: a size of 5 gives samples at 0 and 2 only.
      for (std::size_t i = 0; i + 1 < size; i += 2) {
        std::int16_t v = 0;
        std::memcpy(&v, d.data() + at + 8 + i, 2);
        wav.samples.push_back(static_cast<float>(v) / 32767.0f);
      }
    }
    // Chunks are padded to an even length, and the padding is not part of the size: a size of 5
    // moves on by 14 bytes.
    at += 8 + size + (size & 1u);
  }
  if (!pcm16Mono || wav.rate <= 0 || wav.samples.empty()) return std::nullopt;
  return wav;
}

float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (const float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// The loudest 10 ms stretch of the sound, as RMS.
float LoudestRms(const Wav& wav) {
  const std::size_t window = static_cast<std::size_t>(wav.rate / 100);
  float best = 0.0f;
  // Windows overlap by half, so a short burst across the border of one window falls more fully
  // into the next. At 44100 Hz a window is 441 samples and the step 220. A sound shorter than one
  // window yields 0.
  for (std::size_t start = 0; start + window <= wav.samples.size(); start += window / 2) {
    double sum = 0.0;
    for (std::size_t i = start; i < start + window; ++i) sum += wav.samples[i] * wav.samples[i];
    best = std::max(best, static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
  }
  return best;
}

struct SoundCase {
  std::string path;
  bool loops;
  float maxSeconds;
};

// GoogleTest calls this to print the parameter, so a failure shows the path instead of raw bytes.
void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.path; }

std::vector<SoundCase> Sounds() {
  std::vector<SoundCase> cases;
  for (int i = 0; i < kSoundTypeCount; ++i) {
    cases.push_back({SoundContent::OneShotPath(static_cast<SoundType>(i)), false, 1.0f});
    cases.push_back({SoundContent::LoopPath(static_cast<SoundType>(i)), true, 2.0f});
  }
  cases.push_back({SoundContent::ScenePath("JumpInWater"), false, 1.5f});
  cases.push_back({SoundContent::ScenePath("JumpOutOfWater"), false, 1.5f});
  cases.push_back({SoundContent::ScenePath("UnderWaterAmbience"), true, 6.0f});
  return cases;
}

class SoundFileTest : public ::testing::TestWithParam<SoundCase> {};

// Shipped, audible, short, and without a click where it starts, ends or wraps.
TEST_P(SoundFileTest, IsAShortAudibleSoundWithoutClicks) {
  const SoundCase& c = GetParam();
  const std::optional<Wav> wav = ReadWav(c.path);
  ASSERT_TRUE(wav.has_value()) << "missing or not 16-bit mono PCM (run scripts/make_sounds.py)";
  EXPECT_GT(wav->Seconds(), 0.05f);
  EXPECT_LT(wav->Seconds(), c.maxSeconds);
  EXPECT_GT(Peak(wav->samples), 0.3f);
  EXPECT_LT(Peak(wav->samples), 0.95f) << "too close to clipping";
  EXPECT_GT(LoudestRms(*wav), 0.05f) << "too quiet to hear on a phone";
  const float first = wav->samples.front();
  const float last = wav->samples.back();
  EXPECT_LT(std::abs(first), 0.01f);
  // A loop goes from its last sample straight to its first, so the gap between them counts, not
  // silence at the end: a last sample of 0.04 after a first of 0 passes here but would fail as a
  // one-shot.
  if (c.loops) {
    EXPECT_LT(std::abs(last - first), 0.05f) << "the loop jumps where it wraps";
  } else {
    EXPECT_LT(std::abs(last), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SoundFileTest, ::testing::ValuesIn(Sounds()));

}  // namespace
