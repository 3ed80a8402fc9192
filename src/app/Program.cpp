#include "app/Program.h"

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/demo/DemoScene.h"
#include "app/scenes/BiteFightScene.h"
#include "app/scenes/CharacterScene.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/IngameSceneBuilder.h"
#include "app/scenes/MatchScene.h"
#include "app/scenes/IntroScene.h"
#include "app/scenes/PopupsScene.h"
#include "app/scenes/TestScene.h"
#include "app/scenes/MenuPreviewScene.h"
#include "backend/headless/HeadlessApplication.h"
#include "backend/headless/HeadlessDisplay.h"
#include "backend/headless/HeadlessRunner.h"
#include "backend/headless/InputScript.h"
#include "backend/headless/ScriptedInputSource.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Summary.h"
#include "engine/net/CurlHttpClient.h"
#include "services/Analytics.h"
#include "services/DesktopAdNetwork.h"
#include "services/FacebookManager.h"
#include "services/HeadlessAdNetwork.h"
#include "services/JsonLinesAnalytics.h"
#include "services/MemoryAnalytics.h"
#include "services/NotificationManager.h"
#include "services/PublishManager.h"
#include "services/RecordingNotificationService.h"
#include "services/RecordingSocialService.h"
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

constexpr const char* kProductName = "Sea Feast";

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The notification, social and analytics services of this run. None of
// them has an SDK here: notifications and the social start-up are recorded
// (and logged on the desktop), analytics go to a JSON lines file a
// developer can read, or stay in memory for runs that keep nothing.
void InstallPlatformServices(bool desktop, bool keepAnalytics) {
  NotificationManager::SetService(std::make_shared<RecordingNotificationService>(desktop));
  RecordingSocialService::Options social;
  social.log = desktop;
  FacebookManager::SetService(std::make_shared<RecordingSocialService>(social));
  const std::filesystem::path analytics = keepAnalytics ? JsonLinesAnalytics::DefaultPath() : std::filesystem::path();
  if (analytics.empty()) {
    Analytics::SetService(std::make_shared<MemoryAnalytics>());
  } else {
    Analytics::SetService(std::make_shared<JsonLinesAnalytics>(analytics));
  }
}

// "state t=… screen=… gold=…": the moment in the run's seconds, then what the
// scene reports of itself.
std::string StateLine(double seconds) {
  engine::Summary::Refresh();
  std::ostringstream line;
  line << "state t=" << std::fixed << std::setprecision(2) << seconds;
  for (const char* key : {"screen", "gold", "popup", "result", "match", "play_num", "giftbox"}) {
    if (engine::Summary::Has(key)) line << ' ' << key << '=' << engine::Summary::Get(key);
  }
  return line.str();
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

  std::vector<backend::headless::InputScript::Command> script;
  if (!options.inputScript.empty()) {
    const std::optional<std::string> text = ReadFile(options.inputScript);
    if (!text) {
      err << "seafeast: cannot read the input script '" << options.inputScript << "'\n";
      return CommandLine::kUsageExitCode;
    }
    auto parsed = backend::headless::InputScript::Parse(*text);
    if (!parsed.error.empty()) {
      err << "seafeast: " << options.inputScript << ": " << parsed.error << "\n";
      return CommandLine::kUsageExitCode;
    }
    script = std::move(parsed.commands);
  }
  HeadlessAdNetwork::Script adScript;
  if (!options.ads.empty()) {
    const std::optional<std::string> text = ReadFile(options.ads);
    if (!text) {
      err << "seafeast: cannot read the advert script '" << options.ads << "'\n";
      return CommandLine::kUsageExitCode;
    }
    const auto parsed = HeadlessAdNetwork::ParseScript(*text);
    if (!parsed.script) {
      err << "seafeast: " << options.ads << ": " << parsed.error << "\n";
      return CommandLine::kUsageExitCode;
    }
    adScript = *parsed.script;
  }

  if (!options.publish.empty() && !ReadFile(options.publish)) {
    err << "seafeast: cannot read the publishing settings '" << options.publish << "'\n";
    return CommandLine::kUsageExitCode;
  }

  DemoScene::Register();
  GameScene::Register();
  MatchScene::Register();
  BiteFightScene::Register();
  TestScene::Register();
  CharacterScene::Register();
  PopupsScene::Register();
  MenuPreviewScene::Register();
  IngameSceneBuilder::Register();
  IntroScene::Register();
  MatchScene::Configure(options.stage, options.battle);
  IngameSceneBuilder::Configure(options.stage);
  PopupsScene::Configure(options.popup, options.stage, options.battle);
  IntroScene::Configure(IntroScene::KindOf(options.intro).value_or(IntroKind::ToPlay));
  // In a window, or with a script of pointer moves, the joystick steers; runs
  // with no pointer keep the bot.
  MatchScene::ConfigureHud(true, (!options.headless && options.screenshot.empty()) || !options.inputScript.empty());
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

  // What this run puts into the engine's slots is taken out again when it ends.
  struct RunSlots {
    ~RunSlots() {
      engine::Input::SetSource(nullptr);
      engine::Platform::SetDisplay(nullptr);
      engine::Platform::SetApplication(nullptr);
      engine::Platform::SetHttp(nullptr);
      engine::AudioBackend::SetCurrent(nullptr);
      GameScene::Configure({});
      NotificationManager::SetService(nullptr);
      FacebookManager::SetService(nullptr);
      Analytics::SetService(nullptr);
      PublishManager::SetSettingsOverride({});
      CharacterScene::Configure({});
    }
  } runSlots;
  PublishManager::SetSettingsOverride(options.publish);
  InstallPlatformServices(!options.headless, !throwaway);
  // Headless runs have no network: their downloads fail as offline ones do.
  if (!options.headless) engine::Platform::SetHttp(std::make_shared<engine::CurlHttpClient>());
  const auto fakeInput = std::make_shared<backend::headless::ScriptedInputSource>();
  const double frameDelta = 1.0 / options.fps;
  if (options.headless) {
    // The window a phone-shaped headless run stands for: the script's pixels are its pixels.
    auto display = std::make_shared<backend::headless::HeadlessDisplay>();
    display->SetSize(options.width, options.height);
    engine::Platform::SetDisplay(display);
    auto application = std::make_shared<backend::headless::HeadlessApplication>();
    application->SetProductName(kProductName);
    engine::Platform::SetApplication(application);
    engine::Input::SetSource(fakeInput);
    // Nothing sounds headless; what would have sounded is written down.
    engine::AudioBackend::SetCurrent(std::make_shared<engine::RecordingAudioBackend>());
    GameScene::Configure({[adScript] { return std::make_shared<HeadlessAdNetwork>(adScript); }});
    CharacterScene::Configure([adScript] { return std::make_shared<HeadlessAdNetwork>(adScript); });
  } else {
#if SEAFEAST_HAVE_DESKTOP
    GameScene::Configure({[] { return std::make_shared<DesktopAdNetwork>(); }});
    CharacterScene::Configure([] { return std::make_shared<DesktopAdNetwork>(); });
#endif
  }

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
    if (desktop && !script.empty()) {
      // A screenshot run plays its script in place of the window's own input.
      engine::Input::SetSource(fakeInput);
      backend::headless::InputScript::Schedule(script, *fakeInput, frameDelta, options.height);
    }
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
  backend::headless::HeadlessRunner runner(static_cast<float>(frameDelta));
  if (options.headless) {
    backend::headless::InputScript::Schedule(script, *fakeInput, frameDelta, engine::Platform::Display().Height());
    // Without a script of its own, a headless bite fight plays its demo.
    if (script.empty() && options.scene == BiteFightScene::kName) BiteFightScene::ScheduleDemoInput(*fakeInput, frameDelta);
    std::vector<int> printFrames;
    for (const auto& command : script) {
      if (command.kind == backend::headless::InputScript::Kind::Print) {
        printFrames.push_back(backend::headless::InputScript::FrameOf(command.time, frameDelta));
      }
    }
    runner.SetBeforeFrame([&out, printFrames, frameDelta](std::uint64_t frame) {
      for (const int due : printFrames) {
        if (static_cast<std::uint64_t>(due) == frame) out << StateLine(static_cast<double>(frame) * frameDelta) << "\n";
      }
    });
  }
  const auto result = runner.Run(options.seconds);
  // The scene reports its state as the run ended, before it is unloaded.
  engine::Summary::Refresh();
  engine::Summary::SetRefresher(nullptr);
  engine::Runtime::Shutdown();
  ClosePreferences();
  if (MatchScene::StageMissing()) return ReportMissingStage(err);
  out << backend::headless::HeadlessRunner::FormatSummary(result) << std::endl;
  return 0;
}
