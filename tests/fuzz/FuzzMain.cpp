// The driver of the fuzz targets where libFuzzer is not built in: a seeded
// mutation loop over the seed files, for a given time.
//
//   fuzz_X [--seconds S] [--seed N] [--max-bytes B] SEED_DIR_OR_FILE...   mutates for S seconds
//   fuzz_X --replay FILE...                                            runs each file once
// Before each run the input is kept in memory; when a sanitizer stops the
// program, that input is written to "fuzz-crash-<seed>-<run>" in the
// current folder, so the failure can be replayed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <chrono>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "engine/core/Log.h"

// Each fuzz target defines this function under libFuzzer's standard entry point name, and this
// driver links against it and calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// Points at the input buffer in main while the mutation loop runs, so that the death callback,
// which takes no arguments, can find the bytes.
const Bytes* currentInput = nullptr;
// Set before each run, so the name is ready when the callback needs it.
std::string crashName;

// Used only in builds with AddressSanitizer, hence the attribute; other builds would warn about an
// unused function.
[[maybe_unused]] void WriteCurrentInput() {
  if (currentInput == nullptr) return;
  std::ofstream out(crashName, std::ios::binary);
  out.write(reinterpret_cast<const char*>(currentInput->data()), static_cast<std::streamsize>(currentInput->size()));
  std::fprintf(stderr, "fuzz: the failing input is in %s\n", crashName.c_str());
}

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Texts that tend to reach the edges of a reader: numbers beyond every
// type, empty and broken structures, control and multi-byte characters.
const std::vector<std::string>& Tokens() {
  // Built once, on the first call. Some numbers sit on either side of a limit: 2147483647 fits a
  // signed 32-bit integer and 2147483648 does not, and 3.5e38 is beyond float but not double.
  static const std::vector<std::string> tokens = {
      "0", "-1", "1", "2147483647", "2147483648", "-2147483649", "4294967338", "18446744073709551616",
      "1e400", "-1e400", "1e38", "3.5e38", "NaN", "0.0000001", "null", "true", "false", "[]", "{}", "[",
      "]", "{", "}", "\"", ",", ":", "\\u0000", "\\", "\n", "\r\n", "\t", "\x7f", "\xc3\xa9", "\xff",
      "\xe2\x80\x8b", "..", "/", "?", "#", "%2e", "http://", "https://", "file:", "99.99.99", "21.02.30.25",
      "00.01.01.00"};
  return tokens;
}

// Applies one to eight random edits in a row, each to the result of the one before. All choices
// come from the one generator, so the same seed and files repeat the same sequence within a build.
// The seed list must not be empty.
void Mutate(Bytes& data, const std::vector<Bytes>& seeds, std::mt19937_64& random, std::size_t maxBytes) {
  std::uniform_int_distribution<int> steps(1, 8);
  const int count = steps(random);
  for (int i = 0; i < count; ++i) {
    // Picks an index from 0 to size - 1, or 0 when size is 0. Insertions pass size() + 1, which
    // makes the end of the data a possible place and also works for empty data.
    const auto at = [&](std::size_t size) {
      return size == 0 ? std::size_t{0} : std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    switch (std::uniform_int_distribution<int>(0, 6)(random)) {
      case 0:
        if (!data.empty()) data[at(data.size())] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 1:
        if (!data.empty()) data[at(data.size())] = static_cast<std::uint8_t>(random());
        break;
      case 2: {
        const std::string& token = Tokens()[at(Tokens().size())];
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at(data.size() + 1)), token.begin(), token.end());
        break;
      }
      case 3:
        if (!data.empty()) {
          const std::size_t from = at(data.size());
          // Takes 1 to 64 bytes but stops at the end: from index 8 of 10 bytes, at most 2 are
          // removed.
          const std::size_t length = std::min<std::size_t>(data.size() - from, 1 + random() % 64);
          data.erase(data.begin() + static_cast<std::ptrdiff_t>(from),
                     data.begin() + static_cast<std::ptrdiff_t>(from + length));
        }
        break;
      case 4:
        if (!data.empty()) {
          const std::size_t from = at(data.size());
          const std::size_t length = std::min<std::size_t>(data.size() - from, 1 + random() % 256);
          // The piece is copied out first because a vector must not insert a range of its own
          // elements into itself.
          const Bytes piece(data.begin() + static_cast<std::ptrdiff_t>(from),
                            data.begin() + static_cast<std::ptrdiff_t>(from + length));
          data.insert(data.begin() + static_cast<std::ptrdiff_t>(at(data.size() + 1)), piece.begin(), piece.end());
        }
        break;
      case 5: {
        // A digit run replaced by a token: numbers are where bounds live.
        const std::size_t from = at(data.size());
        // The run starts at the chosen byte, not at the start of the number: in "1234" with index
        // 2, only "34" is replaced. If that byte is neither a digit nor a point, the run is empty
        // and the token is simply inserted.
        std::size_t end = from;
        while (end < data.size() && ((data[end] >= '0' && data[end] <= '9') || data[end] == '.')) ++end;
        const std::string& token = Tokens()[at(Tokens().size())];
        data.erase(data.begin() + static_cast<std::ptrdiff_t>(from), data.begin() + static_cast<std::ptrdiff_t>(end));
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(from), token.begin(), token.end());
        break;
      }
      default: {
        // Splices in part of another seed, which mixes the structures of two files. An empty seed
        // leaves the data as it is.
        const Bytes& other = seeds[at(seeds.size())];
        if (other.empty()) break;
        const std::size_t from = at(other.size());
        const std::size_t length = std::min<std::size_t>(other.size() - from, 1 + random() % 512);
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at(data.size() + 1)),
                    other.begin() + static_cast<std::ptrdiff_t>(from),
                    other.begin() + static_cast<std::ptrdiff_t>(from + length));
        break;
      }
    }
  }
  // The limit is applied once, after all edits, so the data may grow past it in between.
  if (data.size() > maxBytes) data.resize(maxBytes);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5.0;
  std::uint64_t seed = 1;
  std::size_t maxBytes = 65536;
  bool replay = false;
  std::vector<std::filesystem::path> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (argument == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (argument == "--max-bytes" && i + 1 < argc) {
      maxBytes = std::strtoull(argv[++i], nullptr, 10);
    } else if (argument == "--replay") {
      replay = true;
    } else {
      paths.emplace_back(argument);
    }
  }
  engine::Log::SetQuiet(true);

  // The list begins with an empty input. It gets tested like any seed, and it keeps the list from
  // being empty when no path is given, which the index range 0 to size() - 1 depends on.
  std::vector<Bytes> seeds{Bytes{}};
  for (const auto& path : paths) {
    if (std::filesystem::is_directory(path)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) seeds.push_back(ReadFile(entry.path()));
      }
    } else {
      seeds.push_back(ReadFile(path));
    }
  }
  if (replay) {
    // Starts at 1 to pass over the built-in empty input, so only the given files are run and
    // counted.
    for (std::size_t i = 1; i < seeds.size(); ++i) LLVMFuzzerTestOneInput(seeds[i].data(), seeds[i].size());
    std::printf("fuzz: replayed %zu inputs\n", seeds.size() - 1);
    return 0;
  }

#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer calls this just before it ends the process. Replay has returned by now, as its
  // inputs are already files.
  __sanitizer_set_death_callback(&WriteCurrentInput);
#endif
  std::mt19937_64 random(seed);
  Bytes input;
  // One buffer serves every run, so the pointer stays valid as the contents change.
  currentInput = &input;
  // The time starts before the seeds are run, but only the mutation loop checks it, so every seed
  // gets its run even when the time is short.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::uint64_t runs = 0;
  // Each seed as it stands first, then mutations of them.
  for (const Bytes& original : seeds) {
    input = original;
    // The run number goes on from the seeds into the mutations, so no two runs share a name. With
    // seed 1 the first is "fuzz-crash-1-0".
    crashName = "fuzz-crash-" + std::to_string(seed) + "-" + std::to_string(runs);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++runs;
  }
  while (std::chrono::steady_clock::now() < until) {
    // Each mutation starts from a fresh copy of a seed, so edits do not pile up from run to run
    // and the seeds stay unchanged.
    input = seeds[std::uniform_int_distribution<std::size_t>(0, seeds.size() - 1)(random)];
    Mutate(input, seeds, random, maxBytes);
    crashName = "fuzz-crash-" + std::to_string(seed) + "-" + std::to_string(runs);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++runs;
  }
  // The seed count includes the built-in empty input, so three files are reported as four seeds.
  std::printf("fuzz: %llu runs from %zu seeds in %.1f s, no failure\n", static_cast<unsigned long long>(runs),
              seeds.size(), seconds);
  return 0;
}
