#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Subscription.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"

class PlayPopup;
class World;
class WorldUI;

// Hosts the in-match HUD over a running match: readies and starts the play
// overlay and the world HUD with the match, and connects the world's, the
// players', the camera's and the boss's events to them, each connection
// ending with the HUD or with the object that raises it.
class MatchHud : public engine::ComponentClone<MatchHud> {
 public:
  static constexpr float kPlayTime = 60.0f;

  engine::Ref<World> world;
  engine::Ref<PlayPopup> playPopup;
  engine::Ref<WorldUI> worldUI;
  // Connects as it wakes, for a scene whose driver sets the match up and
  // runs the screen without knowing of the HUD; the world must be made (and
  // so wake) before the HUD.
  bool connectOnAwake = false;
  // Raised when the overlay's clock runs out.
  engine::Action<> TimeOverAction;

  MatchHud() = default;
  // A copy takes the references; the connections are the original's.
  MatchHud(const MatchHud& other)
      : ComponentClone(other),
        world(other.world),
        playPopup(other.playPopup),
        worldUI(other.worldUI),
        connectOnAwake(other.connectOnAwake) {}

  // Connects the world's, the players', the camera's and the boss's events
  // to the HUD, before the world sets up its first match.
  void Connect();
  // Sets both layers up for the world's match (after World.Init) and starts
  // the countdown, whose end starts the clock.
  void Begin();
  // Drops every connection made by Begin.
  void Disconnect();

  void Awake() override;
  void OnDestroy() override;

 private:
  // Keeps the handler on the action until Disconnect or the HUD's end,
  // whichever comes first; an action that dies first takes it along.
  template <class... Args, class F>
  void Hook(engine::Action<Args...>& action, F&& handler) {
    subscriptions.push_back(action.Subscribe(std::forward<F>(handler)));
  }

  std::vector<engine::Subscription> subscriptions;
  engine::ObjectRef<World> servedWorld;
};
