#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
class VideoPlayer;
}  // namespace engine

// The scene data of a HouseAdNative, copied whole with it.
struct HouseAdNativeSettings {
  // The advert area; the video's parent while it plays.
  engine::Ref<engine::GameObject> ad;
  // While this is shown, taps do nothing.
  engine::Ref<engine::GameObject> noAd;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> gameName;
  engine::Ref<engine::VideoPlayer> video;
  // Handed to the manager, which does not use it.
  engine::Ref<engine::RawImage> image;
  engine::Ref<engine::GameObject> loadingImage;
  engine::Ref<engine::GameObject> commingSoonText;
};

// The panel inside a menu that promotes one of our other games: its video,
// its title and a tap that opens its store page. Which game it shows is the
// house advert manager's choice; the panel counts each display and records
// a tap.
class HouseAdNative : public engine::ComponentClone<HouseAdNative>, public HouseAdNativeSettings {
 public:
  // Seconds of real time between the checks of a video that is not ready yet.
  static constexpr float kVideoCheckInterval = 0.2f;

  HouseAdNative() = default;
  HouseAdNative(const HouseAdNative& other);

  // Resets the panel and shows the current house advert, if there is one.
  void Init();
  // Shows the current entry (loading it when it changed) and counts one display.
  void ShowAd();
  void OnClickButton();

  // The page a tap opens; empty until content loaded.
  const std::string& StoreUrl() const { return storeUrl_; }
  bool NeedLoad() const { return needLoad_; }
  int ShownIndex() const { return shownIndex_; }

  void Awake() override;
  void OnDisable() override;

 private:
  engine::Sequence PlayVideoRoutine();
  // Puts the video back in the advert area, where it was laid out.
  void AttachVideo();

  engine::Vector2 videoAnchoredPosition_;
  float videoScale_ = 1.0f;
  std::string storeUrl_;
  bool needLoad_ = true;
  int shownIndex_ = 0;
  engine::SequenceHandle playVideoRoutine_;
};
