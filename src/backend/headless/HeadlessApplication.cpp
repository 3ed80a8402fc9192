#include "backend/headless/HeadlessApplication.h"

#include <unistd.h>

namespace backend::headless {

// One folder per process: test cases run side by side as separate processes.
HeadlessApplication::HeadlessApplication()
    : temporaryCachePath_(engine::ApplicationService::TemporaryCachePath() + "/seafeast-headless-" +
                          std::to_string(::getpid())) {}

void HeadlessApplication::Quit() {
  ++quitCount_;
  engine::ApplicationService::Quit();
}

}  // namespace backend::headless
