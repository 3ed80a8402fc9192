/*
 * Holds a star's lit flag and keeps its outline and colour in step with it: Rate stores the flag,
 * and Paint derives both from it, skipping a part that was not found.
 */
#include "ui/menus/RateStar.h"

#include "engine/ui/Image.h"
#include "ui/toolkit/ChildLookup.h"

void RateStar::Awake() {
  starImage = GetComponent<engine::Image>();
  if (border == nullptr) border = ChildLookup::FindObject(*GetGameObject(), "Border");
}

void RateStar::Start() {
  if (starImage != nullptr) starImage->SetColor(normalColor);
  if (border != nullptr) border->SetActive(true);
  // A star lit before its first frame keeps its light.
  if (rate) Paint();
}

void RateStar::Rate(bool on) {
  rate = on;
  Paint();
}

void RateStar::Paint() {
  if (border != nullptr) border->SetActive(!rate);
  if (starImage != nullptr) starImage->SetColor(rate ? rateColor : normalColor);
}
