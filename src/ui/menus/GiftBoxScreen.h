#pragma once

#include <array>
#include <functional>

#include "engine/core/Action.h"
#include "engine/math/Color.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// The scene data of a GiftBoxScreen, copied whole with it.
struct GiftBoxScreenSettings {
  engine::Color activateKeyColor = engine::Color(1.0f, 0.84f, 0.2f, 1.0f);
  engine::Color deactivateKeyColor = engine::Color(0.1f, 0.16f, 0.28f, 0.55f);
};

// The canvas half of the bonus game after a match: three key icons that go
// dark as boxes open, and, once they are used, a bar to leave or to watch an
// advert for three more keys; after the ninth box it closes by itself.
class GiftBoxScreen : public engine::ComponentClone<GiftBoxScreen, BaseScreen>, public GiftBoxScreenSettings {
 public:
  static constexpr int kKeyCount = 3;
  static constexpr int kBoxCount = 9;
  static constexpr float kCloseDelay = 4.5f;

  GiftBoxScreen() = default;
  GiftBoxScreen(const GiftBoxScreen& o) : ComponentClone<GiftBoxScreen, BaseScreen>(o), GiftBoxScreenSettings(o) {}

  // Raised when three fresh keys are given.
  engine::Action<> FillKeysAction;

  // Opened only through Show(closeAction, adWatched); the back key leaves it open.
  void Init() override {}
  void Show() override {}
  void OnClickBackButton() override {}

  // Spends the saved keys on this game; closeAction gets adWatched back on leaving.
  void Show(std::function<void(bool)> closeAction, bool adWatched);
  void DecreaseKey();
  void FillKeys();
  void Close();
  void OnClickOneMoreButton();

  int KeyCount() const { return keyCount; }
  int OpenedCount() const { return openedCount; }
  bool AdWatched() const { return adWatched; }
  engine::GameObject* Bottom() const { return bottom; }
  engine::Image* KeyImage(int i) const { return keyImages[static_cast<std::size_t>(i)]; }

  // Its "Key1".."Key3" icons, "Bottom" bar, "NextButton" and "OneMoreButton".
  void Awake() override;

 private:
  void UpdateKeyImages();
  void OnOneMoreAdClosed();

  std::array<engine::Ref<engine::Image>, kKeyCount> keyImages{};
  engine::Ref<engine::GameObject> bottom;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> oneMoreButton;
  std::function<void(bool)> closeAction;
  int keyCount = 0;
  int openedCount = 0;
  bool adWatched = false;
};
