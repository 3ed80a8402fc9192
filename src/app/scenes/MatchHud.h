#pragma once

#include <functional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"

class PlayPopup;
class Player;
class World;
class WorldUI;

// Hosts the in-match HUD over a running match: readies and starts the play
// overlay and the world HUD with the match, and connects the world's, the
// players', the camera's and the boss's events to them, each connection
// ending with the HUD or with the object that raises it.
class MatchHud : public engine::ComponentClone<MatchHud> {
 public:
  static constexpr float kPlayTime = 60.0f;

  World* world = nullptr;
  PlayPopup* playPopup = nullptr;
  WorldUI* worldUI = nullptr;
  // Raised when the overlay's clock runs out.
  engine::Action<> TimeOverAction;

  MatchHud() = default;
  MatchHud(const MatchHud& other)
      : ComponentClone(other), world(other.world), playPopup(other.playPopup), worldUI(other.worldUI) {}

  // Connects the world's, the players', the camera's and the boss's events
  // to the HUD, before the world sets up its first match.
  void Connect();
  // Sets both layers up for the world's match (after World.Init) and starts
  // the countdown, whose end starts the clock.
  void Begin();
  // Drops every connection made by Begin.
  void Disconnect();

  void OnDestroy() override;

 private:
  template <class Owner, class... Args, class F>
  void Listen(Owner* owner, engine::Action<Args...>& action, F&& handler) {
    const engine::ActionId id = action.Add(std::forward<F>(handler));
    engine::ObjectRef<Owner> ref(owner);
    engine::Action<Args...>* raw = &action;
    disconnects.emplace_back([ref, raw, id] {
      // An action dies with its owner; only a living owner still has it.
      if (ref.Get() != nullptr) raw->Remove(id);
    });
  }
  void ConnectPlayer(Player* player, bool local);

  std::vector<std::function<void()>> disconnects;
};
