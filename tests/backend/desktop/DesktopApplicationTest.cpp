/*
 * Sends addresses through OpenURL with a small shell script standing in for the system's opener,
 * then reads back from a file what the script was given. Openers run as processes of their own, so
 * the tests wait with ReapOpeners(true) before they read that file or delete its folder. The cache
 * folder tests change environment variables of the whole process and put them back afterwards. All
 * of it is compiled only when SEAFEAST_HAVE_DESKTOP is defined.
 */
#if defined(SEAFEAST_HAVE_DESKTOP)

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>
#include <sstream>
#include <string>

#include "backend/desktop/DesktopApplication.h"
#include "engine/core/Log.h"
#include "support/SceneTestSupport.h"

namespace {

// A fake opener that writes how many arguments it got and each one on its
// own line, so the test sees exactly what reached it.
class DesktopOpenerTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A parameterized test's name holds a slash and its index, such as
    // "OnlyWebAndMailAddressesReachTheOpener/3", so the folder can be nested; create_directories
    // makes the parents too.
    folder = std::filesystem::temp_directory_path() /
             ("seafeast-opener-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    record = folder / "opened.txt";
    opener = folder / "fake-opener";
    std::ofstream script(opener);
    // The script appends, so several openings in one test add up in order. The count comes first:
    // one address gives "1" and then the address, while an address split at a space would give "2"
    // and two lines.
    script << "#!/bin/sh\n"
           << "printf '%s\\n' \"$#\" >> '" << record.string() << "'\n"
           << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record.string() << "'; done\n";
    // Closing flushes the script to disk and ends the write access, both needed before it can be
    // run.
    script.close();
    chmod(opener.c_str(), 0755);
    application.SetOpenerProgram(opener.string());
  }
  void TearDown() override {
    // Waits for openers still running, so that none writes into the folder while it is removed.
    application.ReapOpeners(true);
    std::filesystem::remove_all(folder);
    EngineTest::TearDown();
  }

  // Waits for the openers to finish, then returns all they wrote. If no opener ran, the file does
  // not exist and the result is empty; an opener run without arguments would still leave a "0".
  std::string Recorded() {
    application.ReapOpeners(true);
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder;
  std::filesystem::path record;
  std::filesystem::path opener;
  backend::desktop::DesktopApplication application{"Test"};
};

struct UrlCase {
  const char* url;
  bool opened;
};

// WithParamInterface adds only GetParam(); TestWithParam would bring in a second ::testing::Test
// base next to the one the fixture already has.
class DesktopOpenerSchemeTest : public DesktopOpenerTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(DesktopOpenerSchemeTest, OnlyWebAndMailAddressesReachTheOpener) {
  const UrlCase& c = GetParam();
  engine::LogCapture log;
  application.OpenURL(c.url);
  if (c.opened) {
    EXPECT_EQ(Recorded(), "1\n" + std::string(c.url) + "\n");
  } else {
    EXPECT_EQ(Recorded(), "");
    // A refusal must be logged as well as leave the record empty.
    EXPECT_TRUE(log.Contains("OpenURL refused")) << c.url;
  }
}

INSTANTIATE_TEST_SUITE_P(Schemes, DesktopOpenerSchemeTest,
                         ::testing::Values(UrlCase{"https://example.com/game?id=1&x=2", true},
                                           UrlCase{"HTTP://example.com", true},
                                           UrlCase{"mailto:help@example.com?subject=Hi%20there", true},
                                           // A space could make the opener read two addresses.
                                           UrlCase{"mailto:help@example.com?subject=Hi there", false},
                                           UrlCase{"https://example.com/a\tb", false},
                                           UrlCase{"market://details?id=com.example", false},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"https://", false},
                                           UrlCase{"ftp://example.com", false},
                                           UrlCase{"https://example.com/\nrm -rf /", false}));

TEST_F(DesktopOpenerTest, TheAddressIsOneArgumentAndNoShellReadsIt) {
  // Everything a shell would act on stays in the one argument, untouched.
  const std::string url = "https://example.com/a;touch'" + (folder / "pwned").string() + "'$(id)`id`&|>x";
  application.OpenURL(url);
  EXPECT_EQ(Recorded(), "1\n" + url + "\n");
  // A shell reading the address would run touch and create "pwned", or follow the ">x" and create
  // "x" in the working directory.
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(DesktopOpenerTest, AnOpenerThatCannotStartIsLogged) {
  application.SetOpenerProgram((folder / "no-such-opener").string());
  engine::LogCapture log;
  application.OpenURL("https://example.com");
  // Reaping comes before the log is checked, so a failure noticed only when the child ends is
  // counted too.
  application.ReapOpeners(true);
  EXPECT_TRUE(log.Contains("OpenURL: could not")) << (log.Lines().empty() ? "" : log.Lines().back().text);
  EXPECT_EQ(application.RunningOpeners(), 0);
}

TEST_F(DesktopOpenerTest, OpenersRunOnTheirOwnAndAreReapedWhenDone) {
  application.OpenURL("https://example.com/1");
  // The game does not wait for the opener.
  EXPECT_EQ(application.RunningOpeners(), 1);
  // Reaping here also fixes the order of the record: the first opener has written its lines before
  // the second one starts.
  application.ReapOpeners(true);
  EXPECT_EQ(application.RunningOpeners(), 0);
  application.OpenURL("https://example.com/2");
  EXPECT_EQ(Recorded(), "1\nhttps://example.com/1\n1\nhttps://example.com/2\n");
  EXPECT_EQ(application.RunningOpeners(), 0);
}

struct CacheFolderCase {
  const char* name;
  const char* xdgCacheHome;  // null: unset
  const char* home;          // null: unset
  const char* expected;
};

// Saves both variables before each case and restores them after it, since they belong to the
// process and would otherwise leak into later tests.
class DesktopCacheFolderTest : public ::testing::TestWithParam<CacheFolderCase> {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_CACHE_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // The value is copied because a later setenv may invalidate getenv's pointer; nullopt keeps
      // "unset" distinct from "set but empty".
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  static void Put(const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// Downloads belong to the user, never to the shared temporary folder.
TEST_P(DesktopCacheFolderTest, IsTheUsersOwnCacheFolder) {
  // Both variables are set before the application is constructed, so the result holds whether it
  // reads them then or on the later call.
  Put("XDG_CACHE_HOME", GetParam().xdgCacheHome);
  Put("HOME", GetParam().home);
  backend::desktop::DesktopApplication application("Sea Feast");
  EXPECT_EQ(application.TemporaryCachePath(), GetParam().expected);
}

// The product name "Sea Feast" becomes the folder "seafeast". An absolute XDG_CACHE_HOME wins over
// HOME; a relative one such as "cache" falls back to .cache under HOME.
INSTANTIATE_TEST_SUITE_P(
    Variables, DesktopCacheFolderTest,
    ::testing::Values(CacheFolderCase{"XdgCacheHome", "/x/cache", "/home/a", "/x/cache/seafeast"},
                      CacheFolderCase{"HomeOnly", nullptr, "/home/a", "/home/a/.cache/seafeast"},
                      CacheFolderCase{"RelativeXdgIsIgnored", "cache", "/home/a", "/home/a/.cache/seafeast"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopApplicationDefaults, UsesTheDesktopOpenerAndTheProductName) {
  backend::desktop::DesktopApplication application("Sea Feast");
  EXPECT_EQ(application.OpenerProgram(), "xdg-open");
  EXPECT_EQ(application.ProductName(), "Sea Feast");
}

}  // namespace

#endif
