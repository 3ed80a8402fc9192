/*
 * Joins the map screen and the view's planet in both directions: drags and the previous and next
 * buttons go to the planet, and the planet's selected place comes back to the screen. The handlers
 * hold object references and test them at each event, so one that has gone is skipped.
 */
#include "game/scenes/MapLink.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "game/scenes/OrthoView.h"
#include "game/scenes/Planet.h"
#include "ui/menus/MapScreen.h"

void MapLink::Connect(OrthoView& view, MapScreen& screen) {
  ::Planet* planet = view.Planet != nullptr ? view.Planet->GetComponent<::Planet>() : nullptr;
  // Without a planet nothing is connected, not even the back button's HideEarth.
  if (planet == nullptr) return;
  const engine::ObjectRef<::Planet> globe(planet);
  const engine::ObjectRef<MapScreen> map(&screen);
  const engine::ObjectRef<OrthoView> overlay(&view);
  planet->CheckPoint = screen.Noti();
  view.Listen(screen.TouchAction, [globe](engine::Vector2 drag) {
    if (::Planet* live = globe.Get()) live->Rotate(drag);
  });
  view.Listen(screen.PrevAction, [globe] {
    if (::Planet* live = globe.Get()) live->ChangeToPrevModel();
  });
  view.Listen(screen.NextAction, [globe] {
    if (::Planet* live = globe.Get()) live->ChangeToNextModel();
  });
  view.Listen(planet->SelectPlaceAction, [map](int stage, const std::string& name) {
    if (MapScreen* live = map.Get()) live->SelectStage(stage, name);
  });
  view.Listen(screen.BackButtonAction, [overlay] {
    if (OrthoView* live = overlay.Get()) live->HideEarth();
  });
}
