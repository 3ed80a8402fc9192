#pragma once

#include <string>
#include <vector>

#include "engine/platform/ApplicationService.h"

namespace backend::headless {

// An application that records the addresses it was asked to open and the
// quit requests, and reports the name and cache folder the test sets.
class HeadlessApplication : public engine::ApplicationService {
 public:
  HeadlessApplication();

  std::string ProductName() const override { return productName_; }
  std::string TemporaryCachePath() const override { return temporaryCachePath_; }
  void Quit() override;

  void SetProductName(std::string name) { productName_ = std::move(name); }
  void SetTemporaryCachePath(std::string path) { temporaryCachePath_ = std::move(path); }

  // Every address that passed the address check, in order.
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  int QuitCount() const { return quitCount_; }

 protected:
  void Open(std::string_view url) override { openedUrls_.emplace_back(url); }

 private:
  std::string productName_ = "Headless";
  std::string temporaryCachePath_;
  std::vector<std::string> openedUrls_;
  int quitCount_ = 0;
};

}  // namespace backend::headless
