/*
 * Creates one new service of each kind, registers them with engine::Platform and returns the same
 * shared pointers, so a test scripts the very objects that were registered. Each call starts again
 * with default state.
 */
#include "backend/headless/HeadlessPlatform.h"

#include "engine/platform/Platform.h"

namespace backend::headless {

HeadlessPlatform HeadlessPlatform::Install() {
  HeadlessPlatform platform{
      std::make_shared<HeadlessClock>(),       std::make_shared<HeadlessDevice>(),
      std::make_shared<HeadlessDisplay>(),     std::make_shared<HeadlessApplication>(),
      std::make_shared<FakeHttpService>(),
  };
  engine::Platform::SetClock(platform.clock);
  engine::Platform::SetDevice(platform.device);
  engine::Platform::SetDisplay(platform.display);
  engine::Platform::SetApplication(platform.application);
  engine::Platform::SetHttp(platform.http);
  return platform;
}

}  // namespace backend::headless
