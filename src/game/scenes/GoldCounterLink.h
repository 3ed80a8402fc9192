#pragma once

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"

class GoldInfo;
class OrthoView;

// Connects the gold counter to the overlay view, the way the scene drivers
// share: the view's coin shows, hides, follows and spins with the counter,
// and a gold request flies coins from its point to the counter, which counts
// up when the first lands.
class GoldCounterLink {
 public:
  GoldCounterLink() = delete;

  // Once per pair; the connections end with the view.
  static void Connect(OrthoView& view, GoldInfo& goldInfo);
  // from: the world position the request names (a popup's or shop tile's
  // element). then, when set, runs after the counter's end-of-animation action.
  static void PlayGoldEffect(OrthoView& view, GoldInfo& goldInfo, const engine::Vector3& from,
                             engine::Action<> then = nullptr);
};
