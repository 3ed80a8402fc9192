#include "app/Program.h"

#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/demo/DemoScene.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsRecovery.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/EffectShaders.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#if SEAFEAST_HAVE_DESKTOP
#include "backend/desktop/DesktopRunner.h"
#endif

namespace {

constexpr const char* kInMemory = ":memory:";
// The folder below the user's data folder that holds the saved progress.
constexpr const char* kDataFolder = "seafeast";

// An empty path means the default location; a damaged or unavailable file is
// handled (and logged) by the prefs module, and the run goes on.
void OpenPreferences(const std::string& path) {
  std::filesystem::path file =
      path.empty() ? engine::SqlitePrefsStore::DefaultPath(kDataFolder) : std::filesystem::path(path);
  if (file.empty()) {
    engine::Log::Error("No home folder for the saved preferences; keeping them in memory");
    file = kInMemory;
  }
  engine::PlayerPrefs::SetStore(engine::OpenPrefsStoreOrRecover(file));
}

bool IsSomeOtherFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return false;
  if (!std::filesystem::is_regular_file(status)) return true;
  return std::filesystem::file_size(path, error) > 0 && !error && !engine::SqlitePrefsStore::LooksLikeDatabase(path);
}

// Closing the store saves what a failed write left unsaved, or names it in the log.
void ClosePreferences() { engine::PlayerPrefs::SetStore(nullptr); }

// A match without its stage would play an empty sea and look like a pass.
int ReportMissingStage(std::ostream& err) {
  err << "seafeast: the stage to play could not be loaded (the log says why)\n";
  return 1;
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
#if !SEAFEAST_HAVE_DESKTOP
  if (!options.screenshot.empty()) {
    err << "seafeast: this build has no desktop renderer to take screenshots with\n";
    return 1;
  }
  if (!options.headless) {
    err << "seafeast: the desktop window is not built yet; running headless\n";
  }
#endif

  DemoScene::Register();
  GameScene::Register();
  MatchScene::Register();
  MatchScene::Configure(options.stage, options.battle);
  if (!engine::SceneManager::HasScene(options.scene)) {
    err << "seafeast: unknown scene '" << options.scene << "'\n";
    return CommandLine::kUsageExitCode;
  }
  if (options.seed) engine::Random::InitState(*options.seed);
  // Headless and screenshot runs keep nothing unless asked: they are tests and benchmarks.
  const bool throwaway = options.headless || !options.screenshot.empty();
  // A file named on the command line that is not a database is the user's
  // own file given by mistake: it is not ours to move aside.
  if (!options.prefs.empty() && options.prefs != kInMemory && IsSomeOtherFile(options.prefs)) {
    err << "seafeast: --prefs " << options.prefs
        << " is not a preferences file (not an SQLite database); it is left as it is\n";
    return CommandLine::kUsageExitCode;
  }
  OpenPreferences(options.prefs.empty() && throwaway ? std::string(kInMemory) : options.prefs);
  engine::EffectShaders::Register();

#if SEAFEAST_HAVE_DESKTOP
  // The window comes before the scene: its objects may read the screen size as they wake.
  std::unique_ptr<backend::desktop::DesktopRunner> desktop;
  if (!options.headless) {
    backend::desktop::DesktopRunner::Options desktopOptions;
    desktopOptions.title = "Sea Feast";
    desktopOptions.width = options.width;
    desktopOptions.height = options.height;
    desktopOptions.offscreen = !options.screenshot.empty();
    std::string error;
    desktop = backend::desktop::DesktopRunner::Create(desktopOptions, error);
    if (!desktop && !options.screenshot.empty()) {
      err << "seafeast: no OpenGL context for the screenshot: " << error << "\n";
      return 1;
    }
    if (!desktop) err << "seafeast: no window could be opened (" << error << "); running headless\n";
  }
#endif

  engine::Application::RunStartupHooks();
  engine::SceneManager::LoadScene(options.scene);
#if SEAFEAST_HAVE_DESKTOP
  if (desktop) {
    bool ok = true;
    if (!options.screenshot.empty()) {
      const auto result = desktop->RunScreenshot(options.seconds, static_cast<float>(1.0 / options.fps),
                                                 options.screenshot);
      ok = result.ok;
      if (ok) out << "screenshot " << options.screenshot << " frames=" << result.frames << std::endl;
    } else {
      const std::uint64_t fixedBefore = engine::Runtime::FixedStepCount();
      const auto run = desktop->RunWindow(options.secondsGiven ? options.seconds : 0.0);
      backend::headless::HeadlessRunner::Result summary;
      summary.frames = run.frames;
      summary.fixedSteps = engine::Runtime::FixedStepCount() - fixedBefore;
      summary.simSeconds = run.seconds;
      summary.wallMs = run.seconds * 1000.0;
      out << backend::headless::HeadlessRunner::FormatSummary(summary) << std::endl;
    }
    engine::Runtime::Shutdown();
    ClosePreferences();
    desktop.reset();
    if (MatchScene::StageMissing()) return ReportMissingStage(err);
    return ok ? 0 : 1;
  }
#endif
  backend::headless::HeadlessRunner runner(static_cast<float>(1.0 / options.fps));
  const auto result = runner.Run(options.seconds);
  engine::Runtime::Shutdown();
  ClosePreferences();
  if (MatchScene::StageMissing()) return ReportMissingStage(err);
  out << backend::headless::HeadlessRunner::FormatSummary(result) << std::endl;
  return 0;
}
