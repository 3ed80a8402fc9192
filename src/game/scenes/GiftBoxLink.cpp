/*
 * Joins the gift box screen, the view's box grid and the gold counter through callbacks. Each
 * callback holds engine::ObjectRef handles and asks for the live object when it runs, so one that
 * outlasts its target does nothing.
 */
#include "game/scenes/GiftBoxLink.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "game/scenes/GoldCounterLink.h"
#include "game/scenes/OrthoView.h"
#include "ui/menus/GiftBoxGrid.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/GoldInfo.h"

void GiftBoxLink::Connect(OrthoView& view, GiftBoxScreen& screen, GoldInfo& goldInfo) {
  GiftBoxGrid* grid = view.giftBoxGrid != nullptr ? view.giftBoxGrid->GetComponent<GiftBoxGrid>() : nullptr;
  if (grid == nullptr) return;
  const engine::ObjectRef<GiftBoxGrid> boxes(grid);
  const engine::ObjectRef<GiftBoxScreen> keys(&screen);
  const engine::ObjectRef<OrthoView> overlay(&view);
  const engine::ObjectRef<GoldInfo> counter(&goldInfo);
  view.Listen(screen.FillKeysAction, [boxes] {
    if (GiftBoxGrid* live = boxes.Get()) live->FillKey();
  });
  view.Listen(grid->SelectAction, [keys] {
    if (GiftBoxScreen* live = keys.Get()) live->DecreaseKey();
  });
  // This callback sits on the grid itself instead of going through view.Listen, so it has to check
  // the view as well as the grid and the counter; with one of them gone, no coins fly.
  grid->SetGoldAnimAction([boxes, overlay, counter](const engine::Vector3& local) {
    GiftBoxGrid* liveGrid = boxes.Get();
    OrthoView* liveView = overlay.Get();
    GoldInfo* liveGold = counter.Get();
    if (liveGrid == nullptr || liveView == nullptr || liveGold == nullptr) return;
    // A box reports its place among its siblings; the coins start from its point of the world.
    GoldCounterLink::PlayGoldEffect(*liveView, *liveGold, liveGrid->GetTransform()->TransformPoint(local));
  });
}
