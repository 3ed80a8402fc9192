#include "ui/hud/HouseAdNative.h"

#include "engine/scene/GameObject.h"
#include "ui/toolkit/SetShown.h"

void HouseAdNative::Init() {
  GetGameObject()->SetActive(true);
  SetShown(ad, false);
  SetShown(noAd, false);
  SetShown(loadingImage, false);
  SetShown(commingSoonText, false);
  // No house advert is ever due while no advert list exists.
  GetGameObject()->SetActive(false);
}
