/*
 * Checks how Resources turns a path into text or bytes, using real files that each test writes
 * under a temporary root. Resources is called through static functions, so its root and registered
 * content are shared state: SetUp points the root at the test's folder and TearDown resets it
 * before the folder goes. A missing resource shows as an empty optional, and a refused path also
 * leaves a log message.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace {

using engine::Resources;

// An asset root of its own per test, removed afterwards.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix makes it unlikely that test processes running at once share a folder and
    // delete each other's files.
    root_ = std::filesystem::temp_directory_path() /
            ("sf-resources-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_ / "Data");
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    Resources::ResetForTests();
    std::filesystem::remove_all(root_);
  }

  void Write(const std::string& relative, const std::string& content) {
    // An ofstream creates no folders, and SetUp makes just Data, so a case such as
    // Stages/Stage1.json needs its parent made here.
    std::filesystem::create_directories((root_ / relative).parent_path());
    // Binary mode keeps "\r\n" as written on every platform. The temporary stream closes at the
    // end of the statement, so the file is complete before a test loads it.
    std::ofstream(root_ / relative, std::ios::binary) << content;
  }

  std::filesystem::path root_;
};

TEST_F(ResourcesTest, TellsMissingFromEmpty) {
  Write("Data/empty.txt", "");
  const auto empty = Resources::LoadText("Data/empty");
  // Must stop the test on failure, since dereferencing an optional without a value is undefined.
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, "");
  EXPECT_EQ(Resources::LoadText("Data/absent"), std::nullopt);
  EXPECT_EQ(Resources::LoadBytes("Data/absent"), std::nullopt);
}

struct ExtensionCase {
  const char* file;
  const char* asked;
};

class ResourcesExtensionTest : public ResourcesTest,
                               public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(ResourcesExtensionTest, FindsAFileByItsNameWithOrWithoutExtension) {
  Write(GetParam().file, "content");
  EXPECT_EQ(Resources::LoadText(GetParam().asked), "content");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ResourcesExtensionTest,
    ::testing::Values(ExtensionCase{"Data/country_names", "Data/country_names"},
                      ExtensionCase{"Data/country_names.txt", "Data/country_names"},
                      ExtensionCase{"Data/country_names.txt", "Data/country_names.txt"},
                      ExtensionCase{"Stages/Stage1.json", "Stages/Stage1"},
                      ExtensionCase{"Data/table.bytes", "Data/table"}));

TEST_F(ResourcesTest, ADirectoryIsNotAResource) {
  std::filesystem::create_directories(root_ / "Data" / "folder");
  EXPECT_EQ(Resources::LoadText("Data/folder"), std::nullopt);
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
  // The file exists, so spellings such as Data//inside or Data/../Data/inside would find it if
  // they were resolved instead of refused.
  Write("Data/inside.txt", "secret");
  engine::LogCapture log;
  for (const char* path : {"/etc/passwd", "../outside", "Data/../Data/inside", "Data/..",
                           "Data\\inside", "C:/Windows/win.ini", "", "Data//inside", "./Data/inside"}) {
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
  }
  // One message for each of the nine paths above, which tells a refusal from a plain miss. Adding
  // a path means raising this count.
  EXPECT_EQ(log.Count("Resources: refused path"), 9);
}

TEST_F(ResourcesTest, RegisteredContentHidesTheFileAndCanBeEmpty) {
  Write("Data/names.txt", "from file");
  Resources::Register("Data/names", "from memory");
  Resources::Register("Data/generated.txt", "");
  EXPECT_EQ(Resources::LoadText("Data/names"), "from memory");
  EXPECT_EQ(Resources::LoadText("Data/generated"), "");
  EXPECT_EQ(Resources::LoadText("Data/generated.txt"), "");

  // The reset drops the root along with the registered content, so the root has to be set again
  // before the file can be found.
  Resources::ResetForTests();
  Resources::SetRoot(root_);
  EXPECT_EQ(Resources::LoadText("Data/names"), "from file");
  EXPECT_EQ(Resources::LoadText("Data/generated"), std::nullopt);
}

TEST_F(ResourcesTest, TextDropsAByteOrderMarkButBytesKeepIt) {
  // The literal is split because a hex escape takes in every hex digit after it, and the "f" of
  // "first" is one.
  Write("Data/bom.txt", "\xEF\xBB\xBF" "first\r\nsecond");
  EXPECT_EQ(Resources::LoadText("Data/bom"), "first\r\nsecond");
  const auto bytes = Resources::LoadBytes("Data/bom");
  ASSERT_TRUE(bytes.has_value());
  // Three bytes of mark, then 5 for "first", 2 for the line break and 6 for "second".
  EXPECT_EQ(bytes->size(), 3u + 13u);
  EXPECT_EQ((*bytes)[0], 0xEF);
}

TEST_F(ResourcesTest, DefaultRootIsTheBuildsAssetFolder) {
  Resources::ResetForTests();
  EXPECT_EQ(Resources::Root(), std::filesystem::path(SEAFEAST_ASSET_DIR));
}

}  // namespace
