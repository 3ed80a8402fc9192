#pragma once

#include <memory>

#include "backend/headless/FakeHttpService.h"
#include "backend/headless/HeadlessApplication.h"
#include "backend/headless/HeadlessClock.h"
#include "backend/headless/HeadlessDevice.h"
#include "backend/headless/HeadlessDisplay.h"

namespace backend::headless {

// The full set of headless platform services, put into engine::Platform in
// one call and kept here so a test can script and inspect them.
struct HeadlessPlatform {
  std::shared_ptr<HeadlessClock> clock;
  std::shared_ptr<HeadlessDevice> device;
  std::shared_ptr<HeadlessDisplay> display;
  std::shared_ptr<HeadlessApplication> application;
  std::shared_ptr<FakeHttpService> http;

  // Fresh services in every slot of engine::Platform.
  static HeadlessPlatform Install();
};

}  // namespace backend::headless
