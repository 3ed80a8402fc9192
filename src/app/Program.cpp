#include "app/Program.h"

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/demo/DemoScene.h"
#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsRecovery.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr const char* kInMemory = ":memory:";

// An empty path means the default location; a damaged or unavailable file is
// handled (and logged) by the prefs module, and the run goes on.
void OpenPreferences(const std::string& path) {
  std::filesystem::path file = path.empty() ? engine::SqlitePrefsStore::DefaultPath() : std::filesystem::path(path);
  if (file.empty()) {
    engine::Log::Error("No home folder for the saved preferences; keeping them in memory");
    file = kInMemory;
  }
  engine::PlayerPrefs::SetStore(engine::OpenPrefsStoreOrRecover(file));
}

}  // namespace

int Program::Run(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err) {
  const CommandLine::Result parsed = CommandLine::Parse(arguments);
  if (!parsed.ok) {
    err << "seafeast: " << parsed.error << "\n" << CommandLine::Usage();
    return CommandLine::kUsageExitCode;
  }
  const CommandLine::Options& options = parsed.options;
  if (options.help) {
    out << CommandLine::Usage();
    return 0;
  }
  if (!options.headless) {
    err << "seafeast: the desktop window is not built yet; running headless\n";
  }

  DemoScene::Register();
  if (!engine::SceneManager::HasScene(options.scene)) {
    err << "seafeast: unknown scene '" << options.scene << "'\n";
    return CommandLine::kUsageExitCode;
  }
  if (options.seed) engine::Random::InitState(*options.seed);
  // Headless runs keep nothing unless asked: they are tests and benchmarks.
  OpenPreferences(options.prefs.empty() && options.headless ? std::string(kInMemory) : options.prefs);

  engine::Application::RunStartupHooks();
  engine::SceneManager::LoadScene(options.scene);
  backend::headless::HeadlessRunner runner(static_cast<float>(1.0 / options.fps));
  const auto result = runner.Run(options.seconds);
  engine::Runtime::Shutdown();
  out << backend::headless::HeadlessRunner::FormatSummary(result) << std::endl;
  return 0;
}
