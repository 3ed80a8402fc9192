/*
 * Turns the gold counter's actions into calls on the overlay view, and brings world positions into
 * the view's own space before the view uses them.
 */
#include "game/scenes/GoldCounterLink.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "game/scenes/OrthoView.h"
#include "ui/menus/GoldInfo.h"

void GoldCounterLink::Connect(OrthoView& view, GoldInfo& goldInfo) {
  // A plain pointer is enough here, because connections made through view.Listen end with the view
  // they call.
  OrthoView* target = &view;
  // The counter reports world positions; the view places its coin in its own space.
  view.Listen(goldInfo.UpdateGoldPosAction, [target](const engine::Vector3& world) {
    target->UpdateGold(target->GetTransform()->InverseTransformPoint(world));
  });
  view.Listen(goldInfo.ActivateAction, [target] { target->ShowGold(); });
  view.Listen(goldInfo.DeactivateAction, [target] { target->HideGold(); });
  view.Listen(goldInfo.PlayAnimAction, [target] { target->PlayGoldAnim(); });
  view.Listen(goldInfo.StopAnimAction, [target] { target->StopGoldAnim(); });
}

void GoldCounterLink::PlayGoldEffect(OrthoView& view, GoldInfo& goldInfo, const engine::Vector3& from,
                                     engine::Action<> then) {
  const engine::ObjectRef<GoldInfo> counter(&goldInfo);
  engine::Action<> first = [counter] {
    if (GoldInfo* live = counter.Get()) live->UpdateText();
  };
  // StopAnimAction comes before then, so the caller's follow-up finds the counter's animation
  // already told to stop. The follow-up doesn't depend on the counter: it is invoked even when the
  // counter is gone.
  engine::Action<> finish = [counter, then = std::move(then)] {
    if (GoldInfo* live = counter.Get()) live->StopAnimAction.Invoke();
    then.Invoke();
  };
  view.ShowGoldEffect(view.GetTransform()->InverseTransformPoint(from), goldInfo.GetGoldPosRef(), std::move(first),
                      std::move(finish));
}
