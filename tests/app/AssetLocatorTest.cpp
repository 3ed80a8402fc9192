/*
 * Checks the order in which AssetLocator::Find tries its candidate folders, and when it logs that
 * the variable was no use. Each LookupCase supplies the inputs and the set of folders that exist;
 * the single test body passes Find a lambda that looks paths up in that set, so no real folders
 * are needed.
 */
#include "app/AssetLocator.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

struct LookupCase {
  // Becomes the test's name suffix, so it must be unique in the suite and hold only letters,
  // digits or underscores.
  const char* name;
  std::string environment;
  std::string executable;
  std::set<std::string> folders;  // the folders that exist
  std::string expected;
  bool logs;
};

class AssetLocatorTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(AssetLocatorTest, TakesTheFirstFolderThatExists) {
  const LookupCase& c = GetParam();
  // Created before the call so that it is there when Find logs.
  engine::LogCapture log;
  const auto found =
      AssetLocator::Find({c.environment, c.executable, "/src/tree/assets"},
                         [&](const std::filesystem::path& path) { return c.folders.count(path.string()) > 0; });
  EXPECT_EQ(found, std::filesystem::path(c.expected));
  // Compared both ways: "/missing" must log, while an empty variable must stay silent.
  EXPECT_EQ(log.Contains("SEAFEAST_ASSETS names no folder"), c.logs);
}

// With every candidate present, the result depends on order alone.
const std::set<std::string> kEverywhere = {"/elsewhere", "/opt/sf/share/seafeast/assets", "/opt/sf/bin/assets",
                                           "/src/tree/assets"};

INSTANTIATE_TEST_SUITE_P(
    Orders, AssetLocatorTest,
    ::testing::Values(
        LookupCase{"TheVariableComesFirst", "/elsewhere", "/opt/sf/bin/seafeast", kEverywhere, "/elsewhere", false},
        LookupCase{"ThenTheInstallTree", "", "/opt/sf/bin/seafeast", kEverywhere, "/opt/sf/share/seafeast/assets",
                   false},
        LookupCase{"ThenAFolderBesideTheProgram", "", "/opt/sf/bin/seafeast",
                   {"/opt/sf/bin/assets", "/src/tree/assets"}, "/opt/sf/bin/assets", false},
        LookupCase{"ThenTheSourceTree", "", "/opt/sf/bin/seafeast", {"/src/tree/assets"}, "/src/tree/assets", false},
        LookupCase{"AVariableNamingNoFolderIsPassedOver", "/missing", "/opt/sf/bin/seafeast", kEverywhere,
                   "/opt/sf/share/seafeast/assets", true},
        LookupCase{"AnUnknownProgramFallsBackToTheSourceTree", "", "", kEverywhere, "/src/tree/assets", false},
        LookupCase{"NothingExistsStillGivesTheSourceTree", "", "/opt/sf/bin/seafeast", {}, "/src/tree/assets", false}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

}  // namespace
