/*
 * Checks which of the process's file mappings ResidentTrim lets go of, and when. Hand-written
 * kernel text goes through ParseMappings and CanRelease; a real temporary file, mapped three ways,
 * shows what ReleaseIdleFileMappings does to live memory. The schedule tests count AfterFrame
 * calls against kWarmupFrames, a countdown that a scene load or a program build starts again. The
 * last tests make sure that drawing, compiling and the window loop carry on around a trim.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "backend/desktop/DesktopRunner.h"
#include "backend/desktop/GlProgram.h"
#include "backend/desktop/ResidentTrim.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "support/SceneTestSupport.h"

namespace {

using backend::desktop::ResidentTrim;

// One mapping's lines as the kernel writes them.
std::string Entry(const std::string& header, int rss, int anonymous, int swap = 0, int locked = 0) {
  // The header holds the address range, permissions, offset, device, inode and path; the numbers
  // are in kB. The text ends with a newline, so entries can be joined into a longer listing.
  return header + "\nSize:               1024 kB\nRss:            " + std::to_string(rss) +
         " kB\nPss:                 12 kB\nShared_Clean:          0 kB\nAnonymous:      " + std::to_string(anonymous) +
         " kB\nSwap:           " + std::to_string(swap) + " kB\nLocked:         " + std::to_string(locked) +
         " kB\nVmFlags: rd mr mw me\n";
}

// The label is printed when the case fails, as the entry alone doesn't say which rule it tests.
struct MappingCase {
  const char* what;
  std::string entry;
  bool releasable;
};

class ResidentTrimMappingTest : public ::testing::TestWithParam<MappingCase> {};

// An entry that must be kept still has to parse into one mapping: the parser reports everything
// and CanRelease decides.
TEST_P(ResidentTrimMappingTest, OnlyUnwritablePrivateFilePagesWithNothingOfTheirOwnGo) {
  const auto mappings = ResidentTrim::ParseMappings(GetParam().entry);
  ASSERT_EQ(mappings.size(), 1u);
  EXPECT_EQ(ResidentTrim::CanRelease(mappings[0]), GetParam().releasable) << GetParam().what;
}

// The first two cases may go; every other one breaks a condition. The numbers after the header are
// resident, anonymous, swapped and locked kB, so "40, 4" means 4 kB of private copies that the
// file can't give back, and "40, 0, 0, 40" means 40 kB locked. In the permissions, a final p is a
// private mapping and s a shared one.
INSTANTIATE_TEST_SUITE_P(
    Mappings, ResidentTrimMappingTest,
    ::testing::Values(
        MappingCase{"code", Entry("7f00-7f10 r-xp 00000000 fe:00 332525   /usr/lib/libLLVM.so.1", 400, 0), true},
        MappingCase{"read-only data", Entry("7f10-7f20 r--p 00010000 fe:00 332525   /usr/lib/libLLVM.so.1", 40, 0),
                    true},
        MappingCase{"relocated data made read-only",
                    Entry("7f20-7f30 r--p 00020000 fe:00 332525   /usr/lib/libLLVM.so.1", 40, 4), false},
        MappingCase{"writable data", Entry("7f30-7f40 rw-p 00030000 fe:00 332525   /usr/lib/libLLVM.so.1", 40, 0),
                    false},
        MappingCase{"writable and never written",
                    Entry("7f30-7f40 rwxp 00030000 fe:00 332525   /usr/lib/libLLVM.so.1", 40, 0), false},
        MappingCase{"shared", Entry("7f40-7f50 r--s 00000000 fe:00 1234   /var/cache/fonts.cache", 40, 0), false},
        MappingCase{"nothing resident", Entry("7f50-7f60 r-xp 00000000 fe:00 332525   /usr/lib/libz.so", 0, 0),
                    false},
        MappingCase{"swapped pages", Entry("7f60-7f70 r--p 00000000 fe:00 332525   /usr/lib/libz.so", 40, 0, 8),
                    false},
        MappingCase{"locked pages", Entry("7f70-7f80 r--p 00000000 fe:00 332525   /usr/lib/libz.so", 40, 0, 0, 40),
                    false},
        MappingCase{"the heap", Entry("5500-5600 rw-p 00000000 00:00 0   [heap]", 400, 400), false},
        MappingCase{"anonymous", Entry("7e00-7e10 r-xp 00000000 00:00 0", 40, 0), false},
        MappingCase{"the vdso", Entry("7ff0-7ff2 r-xp 00000000 00:00 0   [vdso]", 8, 0), false},
        MappingCase{"a device", Entry("7d00-7d10 r--p 00000000 00:05 812   /dev/dri/renderD128", 40, 0), false},
        MappingCase{"a deleted file", Entry("7c00-7c10 r-xp 00000000 00:01 99   /memfd:jit (deleted)", 40, 0),
                    false},
        MappingCase{"no pages in the range", Entry("7b00-7b00 r-xp 00000000 fe:00 17   /usr/lib/libm.so", 4, 0),
                    false}));

TEST(ResidentTrimParseTest, ReadsEachMappingsRangeFileAndSizes) {
  // The first path contains a space, so it has to be read to the end of the line and not just to
  // the next blank.
  const std::string smaps = Entry("55da6e996000-55da6e9e5000 r--p 00000000 fe:00 5408812    /opt/sea feast/bin", 316, 0) +
                            Entry("7fc539200000-7fc53f97c000 r-xp 00000000 fe:00 332525   /usr/lib/libLLVM-15.so.1",
                                  49084, 0, 2, 1) +
                            Entry("7ffd1000-7ffd3000 rw-p 00000000 00:00 0", 8, 8) + "not a mapping line\n";
  const auto mappings = ResidentTrim::ParseMappings(smaps);
  // The last line of the text has no address range, so it must not count as a fourth mapping.
  ASSERT_EQ(mappings.size(), 3u);
  // The kernel writes the range in hexadecimal without a prefix, but the inode in decimal.
  EXPECT_EQ(mappings[0].start, 0x55da6e996000u);
  EXPECT_EQ(mappings[0].end, 0x55da6e9e5000u);
  EXPECT_EQ(mappings[0].permissions, "r--p");
  EXPECT_EQ(mappings[0].inode, 5408812u);
  EXPECT_EQ(mappings[0].path, "/opt/sea feast/bin");
  EXPECT_EQ(mappings[0].residentKiB, 316u);
  EXPECT_EQ(mappings[1].residentKiB, 49084u);
  EXPECT_EQ(mappings[1].swapKiB, 2u);
  EXPECT_EQ(mappings[1].lockedKiB, 1u);
  EXPECT_EQ(mappings[2].path, "");
  EXPECT_EQ(mappings[2].anonymousKiB, 8u);
  EXPECT_TRUE(ResidentTrim::ParseMappings("").empty());
  // Size lines that come before any mapping header belong to nothing and must be ignored.
  EXPECT_TRUE(ResidentTrim::ParseMappings("Rss: 4 kB\ngarbage\n").empty());
}

// The mapping of this process that starts at the address, as the kernel reports it now.
ResidentTrim::Mapping MappingAt(const void* address) {
  std::ifstream file("/proc/self/smaps");
  const std::string smaps{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  for (const auto& mapping : ResidentTrim::ParseMappings(smaps)) {
    if (mapping.start == reinterpret_cast<std::uintptr_t>(address)) return mapping;
  }
  // An address that starts no mapping gives an empty result, so a caller should first see resident
  // pages there before it reads a later zero as released.
  return {};
}

// A file of four pages mapped three ways: read-only and only read; written
// through a private copy and then made read-only (as relocated data is); and
// written and left writable.
class ResidentTrimLiveTest : public ::testing::Test {
 protected:
  // Four pages of 4096 bytes, 16 KiB in all.
  static constexpr std::size_t kSize = 4 * 4096;

  void SetUp() override {
    // The process id keeps test processes running at the same time from sharing a file.
    path = std::filesystem::temp_directory_path() / ("resident_trim_" + std::to_string(getpid()));
    std::vector<char> bytes(kSize);
    // The 26 letters don't divide a page evenly (4096 % 26 = 14), so the pages start with a, o, c
    // and q, and a page read back from the wrong offset would show.
    for (std::size_t i = 0; i < kSize; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the file is opened for mapping.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    readOnly = Map(fd, PROT_READ);
    // Writing is allowed although the file is opened read-only, because a private mapping writes
    // to its own copies and never to the file.
    relocated = Map(fd, PROT_READ | PROT_WRITE);
    writable = Map(fd, PROT_READ | PROT_WRITE);
    // The mappings stay valid after the descriptor is closed.
    close(fd);
    // Reading one byte in each page brings it into memory; the sum goes to a member so that the
    // reads have a use and aren't optimised away.
    for (std::size_t i = 0; i < kSize; i += 4096) sum += readOnly[i];
    std::memset(relocated, 'R', kSize);
    // From here its permissions match those of the plain read-only mapping, and only the anonymous
    // size tells that its pages were written.
    ASSERT_EQ(mprotect(relocated, kSize, PROT_READ), 0);
    std::memset(writable, 'W', kSize);
  }
  void TearDown() override {
    for (char* mapping : {readOnly, relocated, writable}) {
      // The pointers are null where a mapping failed or SetUp stopped early.
      if (mapping != nullptr) munmap(mapping, kSize);
    }
    std::filesystem::remove(path);
  }

  static char* Map(int fd, int protection) {
    void* mapping = mmap(nullptr, kSize, protection, MAP_PRIVATE, fd, 0);
    // mmap reports failure with MAP_FAILED, which isn't null, so it is turned into the null that
    // TearDown and the test check for.
    return mapping == MAP_FAILED ? nullptr : static_cast<char*>(mapping);
  }

  std::filesystem::path path;
  char* readOnly = nullptr;
  char* relocated = nullptr;
  char* writable = nullptr;
  int sum = 0;
};

TEST_F(ResidentTrimLiveTest, LetsGoOfReadPagesAndKeepsEveryWrittenOne) {
  ASSERT_NE(readOnly, nullptr);
  // Without resident pages beforehand, the zero expected after the release would prove nothing.
  ASSERT_GT(MappingAt(readOnly).residentKiB, 0u);
  engine::LogCapture log;
  const ResidentTrim::Released released = ResidentTrim::ReleaseIdleFileMappings();

  // The sizes must be checked before the loop over the contents, because reading the pages brings
  // them back into memory.
  EXPECT_EQ(MappingAt(readOnly).residentKiB, 0u) << "the read-only pages are still resident";
  EXPECT_GT(MappingAt(relocated).residentKiB, 0u);
  EXPECT_GT(MappingAt(writable).residentKiB, 0u);
  for (std::size_t i = 0; i < kSize; ++i) {
    // Had a written page been dropped, the file's letters would show here instead of the R or W.
    ASSERT_EQ(relocated[i], 'R') << "a copied page was dropped at " << i;
    ASSERT_EQ(writable[i], 'W') << "a written page was dropped at " << i;
    ASSERT_EQ(readOnly[i], static_cast<char>('a' + i % 26)) << "the file reads wrong at " << i;
  }
  // These are lower limits, because libraries mapped into the process may be released too; the
  // test's own mapping accounts for one mapping and 16 KiB.
  EXPECT_GE(released.mappings, 1);
  EXPECT_GE(released.kib, kSize / 1024);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("Desktop: let go of "), std::string::npos) << log.Lines()[0].text;
  EXPECT_NE(log.Lines()[0].text.find(std::to_string(released.files) + " files"), std::string::npos);
}

// The schedule: a trim once the frames after the start, a scene load or a
// program build have run, and none while nothing new has come.
class ResidentTrimScheduleTest : public scenetest::EngineTest {
 protected:
  static void Frames(ResidentTrim& trim, int count) {
    for (int i = 0; i < count; ++i) trim.AfterFrame();
  }
};

TEST_F(ResidentTrimScheduleTest, TrimsOnceAfterTheWarmUpAndAgainAfterEachSceneLoad) {
  engine::Log::SetQuiet(true);
  engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
  ResidentTrim trim;
  // Stops one frame short of the warm-up, so the single frame after it pins the trim to the exact
  // count.
  Frames(trim, ResidentTrim::kWarmupFrames - 1);
  EXPECT_EQ(trim.Trims(), 0);
  Frames(trim, 1);
  EXPECT_EQ(trim.Trims(), 1);
  Frames(trim, 3 * ResidentTrim::kWarmupFrames);
  EXPECT_EQ(trim.Trims(), 1) << "nothing new was loaded";

  // Loads are compared with this starting value because the count carries on through a reset and
  // may already be above zero.
  const std::uint64_t loads = engine::SceneManager::LoadCount();
  engine::SceneManager::LoadScene("Empty");
  EXPECT_EQ(engine::SceneManager::LoadCount(), loads + 1);
  Frames(trim, ResidentTrim::kWarmupFrames / 2);
  // A second load during the warm-up starts it again.
  engine::SceneManager::LoadScene("Empty");
  // Half a warm-up and this run together are longer than one warm-up since the first load, so a
  // trim would already have happened if the second load hadn't restarted the count.
  Frames(trim, ResidentTrim::kWarmupFrames - 1);
  EXPECT_EQ(trim.Trims(), 1);
  Frames(trim, 1);
  EXPECT_EQ(trim.Trims(), 2);
  engine::SceneManager::ResetForTests();
  EXPECT_EQ(engine::SceneManager::LoadCount(), loads + 2) << "a reset must not look like no load";
}

class ResidentTrimGlTest : public desktoptest::DesktopGlTest {};

TEST_F(ResidentTrimGlTest, DrawingAndCompilingGoOnAfterTheTrimWithTheSamePicture) {
  engine::Log::SetQuiet(true);
  MakeCamera("Camera", engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
  MakeObject("Lit", Quad(1.0f), Colored("Standard", engine::Color(0.9f, 0.4f, 0.1f, 1.0f)),
             engine::Vector3(-0.3f, 0.0f, 3.0f));
  MakeObject("Unlit", Quad(0.6f), Colored("Unlit/Color", engine::Color(0.2f, 0.8f, 0.3f, 1.0f)),
             engine::Vector3(0.4f, 0.2f, 2.5f));
  RenderFrame();
  const std::vector<std::uint8_t> before = pixels;

  ResidentTrim trim;
  // Read after the first frame, so programs built for drawing the two objects are already counted
  // and only the one built below adds to it.
  const std::uint64_t builds = backend::desktop::GlProgram::BuildCount();
  for (int i = 0; i < ResidentTrim::kWarmupFrames; ++i) trim.AfterFrame();
  ASSERT_EQ(trim.Trims(), 1);
  RenderFrame();
  // Drawing again uses code and data whose pages may have been released, and they must come back
  // from their files unchanged, down to the last byte of the picture.
  EXPECT_EQ(pixels, before);

  // The compiler's pages come back when a program is built after the trim, and
  // the build restarts the warm-up.
  backend::desktop::GlProgram program;
  EXPECT_TRUE(program.Build("After the trim", {"void main() { gl_Position = vec4(0.0); }\n"},
                            {"out vec4 colour;\nvoid main() { colour = vec4(1.0); }\n"}));
  EXPECT_EQ(backend::desktop::GlProgram::BuildCount(), builds + 1);
  // Again one frame short of the warm-up, now counted from the program build, with no scene load
  // involved.
  for (int i = 0; i < ResidentTrim::kWarmupFrames - 1; ++i) trim.AfterFrame();
  EXPECT_EQ(trim.Trims(), 1);
  trim.AfterFrame();
  EXPECT_EQ(trim.Trims(), 2);
  RenderFrame();
  EXPECT_EQ(pixels, before);
}

TEST(ResidentTrimRunnerTest, TheWindowLoopTrimsOnceItsFirstFramesHaveRun) {
  // The drivers are set only where the environment names none, and before the runner is created,
  // since SDL reads them when it starts up.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
  // This test has no fixture to clean up for it, so it resets the engine itself at the start and
  // the end.
  scenetest::ResetEngine();
  backend::desktop::DesktopRunner::Options options;
  options.width = 64;
  options.height = 64;
  options.offscreen = true;
  std::string error;
  auto runner = backend::desktop::DesktopRunner::Create(options, error);
  if (!runner) GTEST_SKIP() << "no window with an OpenGL 3.3 context can be opened here: " << error;
  engine::LogCapture log;
  for (int i = 0; i < ResidentTrim::kWarmupFrames - 1; ++i) runner->StepFrame(1.0f / 60.0f);
  EXPECT_EQ(log.Count("Desktop: let go of "), 0);
  // Two more warm-ups leave room for a countdown restarted by something built or loaded in the
  // early frames, and the count of exactly one also shows that idle frames don't trim again.
  for (int i = 0; i < 2 * ResidentTrim::kWarmupFrames; ++i) runner->StepFrame(1.0f / 60.0f);
  EXPECT_EQ(log.Count("Desktop: let go of "), 1);
  runner.reset();
  scenetest::ResetEngine();
}

}  // namespace

#endif
