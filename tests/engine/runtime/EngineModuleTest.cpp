/*
 * Checks that modules are called in the order they were added and that the module list may change
 * while a frame is walking it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/EngineModule.h"
#include "engine/runtime/Runtime.h"
#include "support/SceneTestSupport.h"

namespace {

using engine::Runtime;

class NamedModule : public engine::EngineModule {
 public:
  NamedModule(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void OnInput() override {
    // Logged before the callback, so a module's own name comes ahead of whatever its callback sets
    // off.
    log_.push_back(name_);
    if (onInput) onInput();
  }
  std::function<void()> onInput;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class EngineModuleTest : public scenetest::EngineTest {};

TEST_F(EngineModuleTest, ModulesRunInOrderAndMayComeAndGoDuringAFrame) {
  std::vector<std::string> log;
  NamedModule first("first", log);
  NamedModule second("second", log);
  auto third = std::make_unique<NamedModule>("third", log);
  Runtime::AddModule(first);
  // Adding the same module twice has no effect: "first" appears once in the log.
  Runtime::AddModule(first);
  Runtime::AddModule(second);
  // Runs while the input phase is under way. The removed module has not had its turn and is
  // skipped, while the added one is still called in this frame.
  first.onInput = [&] {
    Runtime::RemoveModule(second);
    Runtime::AddModule(*third);
  };
  Runtime::Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));

  // Must come before the reset below, as the callback would otherwise dereference an empty pointer
  // in the next frame.
  first.onInput = nullptr;
  log.clear();
  third.reset();  // removes itself
  Runtime::Step(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

}  // namespace
