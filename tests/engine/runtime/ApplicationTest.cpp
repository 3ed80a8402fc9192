/*
 * Checks the process-wide Application state: the quit request, the startup hooks and two plain
 * settings. Each test drives the static functions and reads the result back, so the tests depend
 * on that state being at its defaults when they begin.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Application.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Application;

class ApplicationTest : public scenetest::EngineTest {};

TEST_F(ApplicationTest, QuitAsksTheHandlerWhichMayRefuse) {
  struct Case {
    const char* name;
    bool hasHandler;
    bool handlerAnswer;
    bool expectedQuit;
  };
  const Case cases[] = {
      {"NoHandler", false, false, true},
      {"Accepts", true, true, true},
      {"Refuses", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler and the quit flag outlive a loop turn, so without this the accepted quit of one
    // row would still be set when "Refuses" expects false.
    Application::ResetForTests();
    int asked = 0;
    if (c.hasHandler) {
      Application::SetWantsToQuit([&asked, answer = c.handlerAnswer] {
        ++asked;
        return answer;
      });
    }
    EXPECT_EQ(Application::Quit(), c.expectedQuit);
    EXPECT_EQ(Application::IsQuitRequested(), c.expectedQuit);
    // Checked after both calls, so reading the flag must not ask the handler a second time.
    EXPECT_EQ(asked, c.hasHandler ? 1 : 0);
  }
}

TEST_F(ApplicationTest, StartupHooksRunOnceInOrder) {
  std::vector<std::string> ran;
  Application::AddStartupHook([&] {
    ran.push_back("first");
    // Registered while "first" is running, when "second" is already queued, so it lands behind it.
    Application::AddStartupHook([&] { ran.push_back("added by first"); });
  });
  Application::AddStartupHook([&] { ran.push_back("second"); });
  Application::RunStartupHooks();
  Application::RunStartupHooks();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "added by first"}));
  Application::AddStartupHook([&] { ran.push_back("late"); });
  Application::RunStartupHooks();
  EXPECT_EQ(ran.back(), "late");
  EXPECT_EQ(ran.size(), 4u);
}

TEST_F(ApplicationTest, SettingsArePlainValues) {
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  // Zero reads back as -1, the value that also stands for no target set.
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  EXPECT_FALSE(Application::RunInBackground());
  Application::SetRunInBackground(true);
  EXPECT_TRUE(Application::RunInBackground());
}

}  // namespace
