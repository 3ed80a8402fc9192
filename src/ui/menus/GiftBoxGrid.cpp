/*
 * Runs the box half of the bonus game, from a tap to the reward. Awake gathers the boxes, Show
 * resets everything that belongs to one showing, and Update turns a released tap into a ray, a box
 * index and a call to OpenBox, which spends a key and pays out through TryGiveSkin or GiveGold.
 * Keys start at zero, so no box opens until Show or FillKey has run. Rewards go straight to the
 * saved player data, while opened boxes, remaining keys and unused gold slots live only here.
 */
#include "ui/menus/GiftBoxGrid.h"

#include <algorithm>
#include <cmath>

#include "data/DeviceManager.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/creatures/GiftBox.h"

void GiftBoxGrid::Awake() {
  // Waking again must not list a box twice. Child order fixes the index by which openedBoxes
  // remembers a box.
  boxes.clear();
  engine::Transform* t = GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) {
    if (auto* box = t->GetChild(i)->GetGameObject()->GetComponent<GiftBox>()) boxes.push_back(box);
  }
  // The scene driver may hand over the fly-in before the grid first wakes.
  for (GiftBox* box : boxes) box->GoldAnimAction = goldAnimAction;
  openedBoxes.reserve(boxes.size());
  unusedGoldSlots.reserve(kGoldCount);
  lockedColors.reserve(ResourceManager::CharacterColorList().size());
}

std::array<int, GiftBoxGrid::kGoldCount> GiftBoxGrid::GoldValues(int baseGold) {
  // Single precision throughout: 100 x 0.3f is 30.000002, whose tenth rounds up to 4.
  static constexpr std::array<float, kGoldCount> kFactors = {0.3f, 0.3f, 0.3f, 0.6f, 0.6f, 0.6f, 1.0f, 2.0f};
  std::array<int, kGoldCount> values{};
  const float base = static_cast<float>(baseGold);
  for (int i = 0; i < kGoldCount; ++i) {
    const float x = base * kFactors[static_cast<std::size_t>(i)];
    // A base of 125 at factor 1 gives 12.5 tenths, rounded up to 13, so the box pays 130.
    const float tenths = std::ceil(x * 0.1f);
    values[static_cast<std::size_t>(i)] = static_cast<int>(tenths * 10.0f);
  }
  return values;
}

void GiftBoxGrid::Show(int baseGold) {
  GetGameObject()->SetActive(true);
  remainingKeys = kKeysPerFill;
  openedBoxes.clear();
  skinGiven = false;
  // The last game's boxes would still stand open.
  for (GiftBox* box : boxes) box->Close();
  // Counted before any box can open, so OpenBox already sees 1 during the very first showing.
  PlayerPrefsManager::SetGiftScreenNum(PlayerPrefsManager::GiftScreenNum() + 1);
  unusedGoldSlots.clear();
  // Slots are indices into goldValues, not amounts, because amounts repeat: the three 0.3 shares
  // stay three separate prizes.
  for (int i = 0; i < kGoldCount; ++i) unusedGoldSlots.push_back(i);
  goldValues = GoldValues(baseGold);
}

void GiftBoxGrid::SetGoldAnimAction(const engine::Action<engine::Vector3>& action) {
  goldAnimAction = action;
  // Reaches the boxes already gathered; the kept action serves those that Awake gathers later.
  for (GiftBox* box : boxes) box->GoldAnimAction = action;
}

int GiftBoxGrid::BoxIndexOf(const engine::GameObject* hit) const {
  if (hit == nullptr) return -1;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i]->GetGameObject() == hit) return static_cast<int>(i);
  }
  return -1;
}

void GiftBoxGrid::Update() {
  if (!engine::Input::GetMouseButtonUp(0) || cam == nullptr) return;
  const engine::Ray ray = cam->ScreenPointToRay(engine::Input::MousePosition());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, kTouchLength, touchLayer)) return;
  const int index = BoxIndexOf(hit.gameObject);
  if (index >= 0) OpenBox(index);
}

void GiftBoxGrid::OpenBox(int index) {
  if (index < 0 || index >= static_cast<int>(boxes.size())) return;
  // Checked before the key is spent, so tapping a box that is already open costs nothing.
  if (remainingKeys <= 0 || std::find(openedBoxes.begin(), openedBoxes.end(), index) != openedBoxes.end()) return;
  --remainingKeys;
  openedBoxes.push_back(index);
  GiftBox& box = *boxes[static_cast<std::size_t>(index)];
  const int draw = engine::Random::Range(0, 101);
  // Besides the draw, the first showing and an empty gold table also call for a skin. With nine
  // boxes and eight gold slots, the ninth box gets there if no skin came earlier. When no colour
  // is locked, TryGiveSkin answers false and the box falls through to gold.
  const bool skinDue = draw <= kSkinChance || PlayerPrefsManager::GiftScreenNum() == 1 || unusedGoldSlots.empty();
  if (!skinGiven && skinDue && TryGiveSkin(box)) return;
  GiveGold(box);
}

bool GiftBoxGrid::TryGiveSkin(GiftBox& box) {
  // Rebuilt on each try because colour states change between showings. A false return leaves the
  // saved data and the box untouched, so the caller can still give gold.
  lockedColors.clear();
  const int colorCount = static_cast<int>(ResourceManager::CharacterColorList().size());
  for (int c = 0; c < colorCount; ++c) {
    if (PlayerPrefsManager::GetColorState(c) == ItemState::Lock) lockedColors.push_back(c);
  }
  if (lockedColors.empty()) return false;
  skinGiven = true;
  wonColor = lockedColors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lockedColors.size())))];
  // Leaving the Lock state keeps this colour out of later draws.
  PlayerPrefsManager::SetColorState(wonColor, ItemState::New);
  PlayerPrefsManager::SetSelectedColor(wonColor);
  box.ShowSkin(wonColor);
  SelectAction.Invoke();
  DeviceManager::Vibrate(kVibrateMilliseconds);
  return true;
}

void GiftBoxGrid::GiveGold(GiftBox& box) {
  // Used only when all eight slots are gone and no skin could be given; for a base of 100 it is
  // 40.
  int amount = goldValues[0];
  if (!unusedGoldSlots.empty()) {
    const int position = engine::Random::Range(0, static_cast<int>(unusedGoldSlots.size()));
    amount = goldValues[static_cast<std::size_t>(unusedGoldSlots[static_cast<std::size_t>(position)])];
    // Erasing the slot makes each amount pay once. With slot 0 gone the list is 1 to 7, so
    // position 6 now picks slot 7, the double share.
    unusedGoldSlots.erase(unusedGoldSlots.begin() + position);
  }
  PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() + amount);
  box.ShowGold(amount);
  SelectAction.Invoke();
  DeviceManager::Vibrate(kVibrateMilliseconds);
}
