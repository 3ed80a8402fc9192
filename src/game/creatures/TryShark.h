#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Vector2.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MainCamera;
class Player;

// The scene data of a TryShark, copied whole with it.
struct TrySharkSettings {
  // Carries the model: turned (0, 180, 0) while the offer swims left; its
  // local z is the model's depth behind the play plane.
  engine::Ref<engine::Transform> modelPosition;
  // Where the shown model hangs.
  engine::Ref<engine::Transform> modelParent;
  engine::Ref<engine::GameObject> iconImage;
  engine::Ref<engine::GameObject> tryText;
  engine::Ref<engine::GameObject> backEffect;
  // The layers a tap's ray looks for the offer on.
  int touchLayer = 0;
  // The character the social screen gives away, never offered here; the
  // menus that own it tell the offer. None (-1) when empty.
  std::function<int()> socialCharacterId;
  // While this object shows (the intro before the first match), taps are
  // not for the offer.
  engine::ObjectRef<engine::GameObject> introToPlay;
};

// The try-a-shark offer: a locked character that swims beside the local
// player and, for a rewarded advert, lets the player try it for a match.
class TryShark : public engine::ComponentClone<TryShark>, public TrySharkSettings {
 public:
  // Taps count from this long after the offer shows.
  static constexpr float kTouchDelay = 2.0f;
  static constexpr float kRayLength = 100.0f;
  // Below the player's height when the offer comes into view.
  static constexpr float kSwimDepth = 2.0f;
  static constexpr float kTitleSpeed = 4.0f;
  static constexpr float kBackSpeed = -1.0f;
  static constexpr float kPlaySpeed = 15.0f;

  TryShark() = default;
  TryShark(const TryShark& o) : ComponentClone<TryShark>(o), TrySharkSettings(o) {}

  // The character id of the shown model.
  int ModelId = 0;
  // Run with the character id when the player takes the offer.
  engine::Action<int> TryAction;

  // Prepares the offer beside the player; true when a character can be offered.
  // Virtual so a test can count the world's preparations.
  virtual bool Init(Player* player, MainCamera* camera);
  void Show();
  // Hides what the offer shows; it keeps swimming, and ignores taps until shown again.
  void Hide();
  // Another random locked character; false when none is left.
  bool ChangeToRandomModel();

  void FixedUpdate() override;
  void Update() override;

  const std::vector<int>& CandidateIds() const { return candidateIds; }
  engine::GameObject* ModelInstance() const { return modelInstance.Get(); }
  bool AdPending() const { return adPending; }
  bool MovingRight() const { return movingRight; }
  float SwimSpeed() const { return swimSpeed; }
  float ShownTime() const { return shownTime; }

 private:
  void CollectCandidates();
  void SetSwimHeight(float y);
  void SetVisualsActive(bool active);
  void SwimStep();
  void OnTryRewarded(std::uint32_t request);
  void OnTryAdClosed(std::uint32_t request);
  bool TouchedThisFrame() const;

  std::vector<int> candidateIds;
  const engine::GameObject* modelTemplate = nullptr;
  engine::ObjectRef<engine::GameObject> modelInstance;
  engine::ObjectRef<Player> player;
  engine::ObjectRef<MainCamera> mainCamera;
  void (TryShark::*stepAction)() = nullptr;
  float shownTime = 0.0f;
  bool adPending = false;
  bool movingRight = true;
  float swimSpeed = 0.0f;
  engine::Vector2 screenWorldSize;
  float levelSpeedFactor = 1.0f;
  bool visualsShown = false;
  // Each advert request has its number; its reward pays only once, and only
  // while it is the latest request.
  std::uint32_t adRequest = 0;
  std::uint32_t paidRequest = 0;
};
