#pragma once

#include <array>
#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class GiftBox;

// The scene data of a GiftBoxGrid, copied whole with it.
struct GiftBoxGridSettings {
  // Draws the boxes; taps are cast through it.
  engine::Ref<engine::Camera> cam;
  // Layers a tap may hit.
  int touchLayer = 0;
};

// The bonus game's boxes in the overlay view: it picks the box a tap hits,
// decides what the box holds (gold from this showing's table or a locked
// colour), credits it and has the box open to it.
class GiftBoxGrid : public engine::ComponentClone<GiftBoxGrid>, public GiftBoxGridSettings {
 public:
  static constexpr int kBoxCount = 9;
  static constexpr int kGoldCount = 8;
  static constexpr int kKeysPerFill = 3;
  static constexpr float kTouchLength = 100.0f;
  // Out of a draw of 0..100: 21 in 101 boxes hold a skin.
  static constexpr int kSkinChance = 20;
  static constexpr int kVibrateMilliseconds = 60;

  GiftBoxGrid() = default;
  GiftBoxGrid(const GiftBoxGrid& o) : ComponentClone<GiftBoxGrid>(o), GiftBoxGridSettings(o) {}

  // Raised after every opened box.
  engine::Action<> SelectAction;

  // A fresh set of closed boxes worth shares of baseGold; counts one more
  // showing of the bonus game.
  void Show(int baseGold);
  void FillKey() { remainingKeys = kKeysPerFill; }
  void SetGoldAnimAction(const engine::Action<engine::Vector3>& action);
  void OpenBox(int index);

  // The eight amounts of a showing: 0.3, 0.3, 0.3, 0.6, 0.6, 0.6, 1 and 2
  // times the base, each rounded up to a multiple of 10 in single precision.
  static std::array<int, kGoldCount> GoldValues(int baseGold);

  // The box whose own object is hit, or -1 for anything else (a collider
  // below a box, another object).
  int BoxIndexOf(const engine::GameObject* hit) const;

  const std::vector<GiftBox*>& Boxes() const { return boxes; }
  int RemainingKeys() const { return remainingKeys; }
  const std::vector<int>& OpenedBoxes() const { return openedBoxes; }
  bool SkinGiven() const { return skinGiven; }
  int WonColor() const { return wonColor; }
  const std::array<int, kGoldCount>& CurrentGoldValues() const { return goldValues; }

  void Awake() override;
  void Update() override;

 private:
  bool TryGiveSkin(GiftBox& box);
  void GiveGold(GiftBox& box);

  std::vector<GiftBox*> boxes;
  engine::Action<engine::Vector3> goldAnimAction;
  int remainingKeys = 0;
  std::vector<int> openedBoxes;
  bool skinGiven = false;
  std::array<int, kGoldCount> goldValues{};
  std::vector<int> unusedGoldSlots;
  std::vector<int> lockedColors;
  int wonColor = -1;
};
