#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "services/AdNetwork.h"

namespace engine {
class Text;
}  // namespace engine

// The advert network of desktop runs: every advert loads at once from the
// game itself and nothing reaches a network. A full-screen advert is a
// modal panel over everything (a title, a plain picture in the house style
// and a countdown); its close control appears when the countdown ends, and
// a rewarded advert pays only when watched to the end (its skip control
// closes it early without the reward). The banner is a strip along the
// bottom edge of the window.
class DesktopAdNetwork : public AdNetwork {
 public:
  float interstitialSeconds = 3.0f;
  float rewardedSeconds = 5.0f;

  DesktopAdNetwork();
  ~DesktopAdNetwork() override;

  void Initialize(const std::string& appId, std::function<void()> onInitialized) override;
  std::shared_ptr<Advert> Create(Kind kind, const std::string& unitId) override;
  void Update(float realDelta) override;

  // The panel's controls, as a click on them does.
  void ClickClose();
  void ClickSkip();
  bool PanelOpen() const;
  bool BannerVisible() const;
  float CountdownLeft() const { return countdown_; }

 private:
  class WindowAdvert;
  friend class WindowAdvert;

  void OpenPanel(WindowAdvert& advert);
  void ClosePanel(bool rewarded);
  void EnsureUi();
  void SetBannerVisible(bool visible);

  std::function<void()> onInitialized_;
  bool initializing_ = false;
  std::vector<std::weak_ptr<WindowAdvert>> adverts_;
  std::weak_ptr<WindowAdvert> showing_;
  float countdown_ = 0.0f;
  bool watched_ = false;
  enum class Click { None, Close, Skip };
  Click click_ = Click::None;

  engine::ObjectRef<engine::GameObject> root_;
  engine::ObjectRef<engine::GameObject> panel_;
  engine::ObjectRef<engine::GameObject> banner_;
  engine::ObjectRef<engine::GameObject> closeButton_;
  engine::ObjectRef<engine::GameObject> skipButton_;
  engine::ObjectRef<engine::Text> title_;
  engine::ObjectRef<engine::Text> countdownText_;
  int shownSecond_ = -1;
};
