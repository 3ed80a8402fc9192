/*
 * Turns the play screen's plain layout into working UI by finding parts by name and storing
 * pointers to them in game components. BuildIngameUI makes the HUD, the canvas and an inactive
 * screen, has Wire attach the popups, then hands over the HUD's pointers and switches the pieces
 * on below a root that stays inactive. Wire runs one function per popup, and these share the
 * lookup helpers and WireResultParts. A part that is not found is logged and leaves a null
 * pointer, so a faulty layout gives an incomplete screen rather than stopping the build.
 */
#include "app/content/PlayScreenContent.h"

#include <memory>
#include <string>

#include "app/content/HouseAdContent.h"
#include "app/content/HudContent.h"
#include "app/content/UIArt.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/NextWorld.h"
#include "ui/hud/ContinuePopup.h"
#include "ui/hud/DeadPopup.h"
#include "ui/hud/HouseAdNative.h"
#include "ui/hud/IngameUI.h"
#include "ui/hud/NewSharkPopup.h"
#include "ui/hud/NewWorldPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/ScorePanel.h"
#include "ui/hud/ScorePopup.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/RotateMe.h"
#include "ui/toolkit/UILayout.h"
#include "ui/toolkit/UINumberAnimation.h"

namespace {

// Canvas units of the score popup's room for the house advert card.
constexpr float kHouseAdSlotHeight = 240.0f;

using engine::GameObject;

// The result can be null, and callers either test it or pass it to a helper that accepts null. The
// log names both the searched root and the part, which tells apart equal names in different
// popups.
GameObject* Part(const GameObject& root, const char* name) {
  GameObject* found = ChildLookup::FindObject(root, name);
  if (found == nullptr) engine::Log::Error(std::string("PlayScreenContent: \"") + root.Name() + "\" has no part \"" + name + "\"");
  return found;
}

// Null has two causes here: a missing object, which Part logs, and an object without the
// component, which passes silently.
template <class T>
T* PartOf(const GameObject& root, const char* name) {
  GameObject* object = Part(root, name);
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

engine::Transform* TransformOf(const GameObject* object) { return object != nullptr ? object->GetTransform() : nullptr; }

// Lets a lookup be passed straight in: a null object gives a null component instead of a crash.
template <class T>
T* AddTo(GameObject* object) {
  return object != nullptr ? object->AddComponent<T>() : nullptr;
}

// Builds a zigzag of steps + 1 evenly spaced keys, with base at even keys and base + amplitude at
// odd ones. steps must be above zero because it divides the length, and even if the curve is to
// loop without a jump, since only then do the first and last keys agree.
engine::AnimationCurve Wave(float length, float base, float amplitude, int steps) {
  engine::AnimationCurve curve;
  for (int i = 0; i <= steps; ++i) {
    const float t = length * static_cast<float>(i) / static_cast<float>(steps);
    const float value = (i % 2 == 0) ? base : base + amplitude;
    curve.AddKey(t, value);
  }
  return curve;
}

// A clip that scales its object up to a peak and back to its size.
std::shared_ptr<engine::AnimationClip> Swell(const char* name, float length, float peakTime, float peak, bool loop) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->SetName(name);
  clip->SetLength(length);
  clip->SetLoop(loop);
  // Only x and y get a curve; the z scale is left as it is. Both start and end at 1, so a looping
  // clip repeats without a jump.
  for (int axis = 0; axis < 2; ++axis) {
    engine::AnimationCurve curve;
    curve.AddKey(0.0f, 1.0f);
    curve.AddKey(peakTime, peak);
    curve.AddKey(length, 1.0f);
    clip->SetCurve("", engine::AnimationProperty::LocalScale, axis, curve);
  }
  return clip;
}

// A button that wants the press: it swells a little and back, over and over.
void AddInvitePulse(engine::Button* button) {
  // Callers pass the looked-up button unchecked, so a button missing from the layout ends here.
  if (button == nullptr) return;
  auto clip = Swell("Pulse", 1.2f, 0.6f, 1.06f, true);
  auto* animation = button->GetGameObject()->AddComponent<engine::Animation>();
  animation->SetClip(clip);
}

// The gauge's gentle sway while it fills, and its pop when the world is cleared.
void AddNextWorldClips(GameObject* widget) {
  if (widget == nullptr) return;
  auto* animation = widget->AddComponent<engine::Animation>();
  // Keeps the looping sway from starting by itself when the widget is enabled; both clips wait to
  // be played. The invitation pulse leaves this setting alone.
  animation->SetPlayAutomatically(false);
  auto sway = std::make_shared<engine::AnimationClip>();
  sway->SetName("Fill");
  sway->SetLength(0.4f);
  sway->SetLoop(true);
  // The keys are -1, 1, -1, 1, -1 at times 0, 0.1, 0.2, 0.3 and 0.4: two full sways per loop about
  // the z axis, ending where they began.
  sway->SetCurve("", engine::AnimationProperty::LocalRotation, 2, Wave(0.4f, -1.0f, 2.0f, 4));
  animation->SetClip(sway);
  animation->AddClip(Swell(NextWorld::kClearClip, 0.5f, 0.2f, 1.12f, false));
}

// Adds a new ScorePanel on each call, so a row should be wired once. The names repeat from row to
// row, which is why each search starts at the row itself.
void WireRow(GameObject& row) {
  auto* panel = row.AddComponent<ScorePanel>();
  panel->NameBackImage = PartOf<engine::Image>(row, "NameBack");
  panel->FoodBackImage = PartOf<engine::Image>(row, "FoodBack");
  panel->RankText = PartOf<engine::Text>(row, "RankText");
  panel->NameText = PartOf<engine::Text>(row, "NameText");
  panel->FlagImage = PartOf<engine::Image>(row, "FlagImage");
  panel->LevelText = PartOf<engine::Text>(row, "LevelText");
  panel->SkullIcon = Part(row, "SkullIcon");
}

// The parts both result popups have: the reward counting up, where its
// coins fly from, the match's experience and the key slots.
template <class TSettings>
void WireResultParts(const GameObject& popup, TSettings& settings) {
  // The layout holds only the text; the counting component is added here, and its timing is set
  // only if the text was found.
  settings.rewardText = AddTo<UINumberAnimation>(Part(popup, "RewardText"));
  if (settings.rewardText != nullptr) {
    settings.rewardText->useRealTime = false;
    settings.rewardText->animTime = 0.8f;
    settings.rewardText->delayTime = 0.3f;
  }
  settings.rewardImage = PartOf<engine::RectTransform>(popup, "RewardImage");
  settings.expText = PartOf<engine::Text>(popup, "ExpText");
  settings.expGauge = PartOf<engine::Image>(popup, "ExpGauge");
  for (int i = 0; i < ResultKeySlots::kCount; ++i) {
    // Layout names count from 1, so slot 0 takes "Key1". The temporary string lives until the end
    // of the statement, long enough for the lookup to use its characters.
    settings.keyImages[static_cast<std::size_t>(i)] = PartOf<engine::Image>(popup, ("Key" + std::to_string(i + 1)).c_str());
  }
  settings.keyOnColor = engine::Color(1.0f, 0.76f, 0.1f, 1.0f);
  settings.keyOffColor = engine::Color(0.05f, 0.16f, 0.31f, 0.18f);
}

// A null object gives a null popup, so Wire can go on with the others. Optional blocks such as the
// next-world widget, the ranking rows and the advert slot are skipped when their holder is
// missing, and their fields then keep the defaults of ScorePopup.
ScorePopup* WireScorePopup(GameObject* object) {
  if (object == nullptr) return nullptr;
  GameObject& root = *object;
  auto* popup = root.AddComponent<ScorePopup>();
  popup->normalTitle = Part(root, "NormalTitle");
  popup->battleTitle = Part(root, "BattleTitle");
  GameObject* rank = Part(root, "RankParent");
  popup->rankParent = rank != nullptr ? rank->GetComponent<engine::RectTransform>() : nullptr;
  // These two texts are sought below RankParent, not below the popup, because every ranking row
  // also has a "RankText" and a wider search could return one of those.
  if (rank != nullptr) {
    popup->rankText = PartOf<engine::Text>(*rank, "RankText");
    popup->maxRankText = PartOf<engine::Text>(*rank, "MaxRankText");
  }
  popup->rank1stEffect = Part(root, "Rank1stEffect");
  if (popup->rank1stEffect != nullptr) popup->rank1stEffect->AddComponent<RotateMe>();
  popup->rank1stPerfectText = PartOf<engine::Text>(root, "Rank1stPerfectText");
  popup->crownsParent = TransformOf(Part(root, "Crowns"));
  popup->killPlayerText = PartOf<engine::Text>(root, "KillPlayerText");
  WireResultParts(root, *popup);
  popup->overtimeButton = PartOf<engine::Button>(root, "OvertimeButton");
  popup->bonusButton = PartOf<engine::Button>(root, "BonusButton");
  popup->collectButton = PartOf<engine::Button>(root, "CollectButton");
  AddInvitePulse(popup->bonusButton);
  AddInvitePulse(popup->overtimeButton);
  // The widget's parts are looked up inside the widget, and its clips go on the same object as
  // NextWorld, so the whole gauge sways and pops as one.
  if (GameObject* widget = Part(root, "NextWorld")) {
    auto* next = widget->AddComponent<NextWorld>();
    next->worldImage = PartOf<engine::Image>(*widget, "WorldImage");
    next->nextWorldImage = PartOf<engine::Image>(*widget, "NextWorldImage");
    next->gaugeBar = PartOf<engine::Image>(*widget, "GaugeBar");
    next->shineEffect = Part(*widget, "ShineEffect");
    next->nextWorldOpenEffect = Part(*widget, "NextWorldOpenEffect");
    next->gaugeMaxLength = 260.0f;
    AddNextWorldClips(widget);
    popup->nextWorld = next;
  }
  popup->newSharkPos = TransformOf(Part(root, "NewSharkPos"));
  popup->newSharkPercent = PartOf<engine::Text>(root, "NewSharkPercent");
  if (GameObject* rows = Part(root, "ScorePanelParent")) {
    popup->ScorePanelParent = rows->GetTransform();
    engine::Transform* list = rows->GetTransform();
    // The number of rows comes from the layout, not from kRankingRows, and each direct child is
    // treated as a row. Anything else put under this parent would be placed and wired as one too.
    for (int i = 0, n = list->ChildCount(); i < n; ++i) {
      GameObject* row = list->GetChild(i)->GetGameObject();
      if (auto* rect = row->GetComponent<engine::RectTransform>()) {
        // Row 0 stays at 0, row 1 goes to -38 and row 9 to -342. Only the position is set, so the
        // rows' anchors in the layout decide where the list starts.
        rect->SetAnchoredPosition(engine::Vector2(0.0f, -PlayScreenContent::kRowPitch * static_cast<float>(i)));
      }
      WireRow(*row);
    }
  }
  popup->scorePanelLocalColor = engine::Color(1.0f, 0.55f, 0.1f, 1.0f);
  popup->scorePanelOtherColor = engine::Color(0.16f, 0.42f, 0.72f, 1.0f);
  popup->nameTextLocalColor = engine::Color::White();
  popup->nameTextOtherColor = engine::Color(0.9f, 0.95f, 1.0f, 1.0f);
  if (GameObject* slot = Part(root, "HouseAdSlot")) {
    // The menus' house advert card, scaled to the room between the reward
    // and the next-world gauge.
    HouseAdNative* panel = HouseAdContent::Build(slot->GetTransform());
    // One factor for x and y keeps the card's proportions: a card 480 units high would be drawn at
    // 0.5. Only the height is fitted; the width follows from it.
    const float scale = kHouseAdSlotHeight / HouseAdContent::kHeight;
    panel->GetTransform()->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
    popup->houseAdNative = panel;
  }
  return popup;
}

// Button and reward names here repeat those of the score popup. They do not clash because each
// search starts at the popup's own root.
DeadPopup* WireDeadPopup(GameObject* object) {
  if (object == nullptr) return nullptr;
  GameObject& root = *object;
  auto* popup = root.AddComponent<DeadPopup>();
  popup->enemyNameText = PartOf<engine::Text>(root, "EnemyNameText");
  popup->enemyFlagImage = PartOf<engine::Image>(root, "EnemyFlagImage");
  WireResultParts(root, *popup);
  popup->collectButton = PartOf<engine::Button>(root, "CollectButton");
  popup->collect2Button = PartOf<engine::Button>(root, "Collect2Button");
  popup->bonusButton = PartOf<engine::Button>(root, "BonusButton");
  AddInvitePulse(popup->bonusButton);
  popup->killText = PartOf<engine::Text>(root, "KillText");
  return popup;
}

// Of the two buttons only the revive one gets the pulse, which draws the eye to it rather than to
// the refusal.
ContinuePopup* WireContinuePopup(GameObject* object) {
  if (object == nullptr) return nullptr;
  auto* popup = object->AddComponent<ContinuePopup>();
  popup->noThanksButton = PartOf<engine::Button>(*object, "NoThanksButton");
  popup->reviveButton = PartOf<engine::Button>(*object, "ReviveButton");
  AddInvitePulse(popup->reviveButton);
  popup->countText = PartOf<engine::Text>(*object, "CountText");
  popup->countGauge = PartOf<engine::Image>(*object, "CountGauge");
  popup->countTime = 5;
  return popup;
}

NewSharkPopup* WireNewSharkPopup(GameObject* object) {
  if (object == nullptr) return nullptr;
  auto* popup = object->AddComponent<NewSharkPopup>();
  popup->getItButton = PartOf<engine::Button>(*object, "GetItButton");
  popup->noThanksButton = PartOf<engine::Button>(*object, "NoThanksButton");
  AddInvitePulse(popup->getItButton);
  return popup;
}

NewWorldPopup* WireNewWorldPopup(GameObject* object) {
  if (object == nullptr) return nullptr;
  auto* popup = object->AddComponent<NewWorldPopup>();
  popup->WorldImage = PartOf<engine::Image>(*object, "WorldImage");
  popup->GreatButton = PartOf<engine::Button>(*object, "GreatButton");
  return popup;
}

}  // namespace

// An existing PlayScreen is reused, but the popup components are added without looking for earlier
// ones, so wire a given screen once. On return the screen surely has a PlayScreen, which
// BuildIngameUI relies on.
void PlayScreenContent::Wire(GameObject& screen) {
  auto* play = screen.GetComponent<PlayScreen>();
  if (play == nullptr) play = screen.AddComponent<PlayScreen>();
  play->ScorePopup = WireScorePopup(Part(screen, "ScorePopup"));
  play->ContinuePopup = WireContinuePopup(Part(screen, "ContinuePopup"));
  play->NewWorldPopup = WireNewWorldPopup(Part(screen, "NewWorldPopup"));
  play->NewSharkPopup = WireNewSharkPopup(Part(screen, "NewSharkPopup"));
  play->DeadPopup = WireDeadPopup(Part(screen, "DeadPopup"));
  play->PerfectClearText = Part(screen, "PerfectClearText");
}

IngameUI* PlayScreenContent::BuildIngameUI(engine::Transform* parent) {
  UIArt::Register();
  GameObject* root = GameObject::Create("IngameUI", parent);
  // With the root off, the activations at the end only set the children's own flags, and nothing
  // becomes active in the scene until the caller switches the root on.
  root->SetActive(false);
  const HudContent::Hud hud = HudContent::Build(root->GetTransform());
  GameObject* canvasObject = GameObject::Create<engine::RectTransform>("PlayScreenCanvas", root->GetTransform());
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(kSortingOrder);
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({HudContent::kReferenceWidth, HudContent::kReferenceHeight});
  // Zero matches the width alone: the canvas keeps the reference width in units on every screen,
  // and its height varies with the aspect ratio.
  scaler->SetMatchWidthOrHeight(0.0f);
  GameObject* layout = UILayout::LoadTemplate("PlayScreen");
  GameObject* screen = nullptr;
  if (layout != nullptr) {
    // The copy is created inactive so that Wire can add components and fill their pointers before
    // the screen is switched on.
    screen = engine::Instantiate(*layout, engine::Inactive, canvasObject->GetTransform());
    screen->SetName("PlayScreen");
  } else {
    // Without a layout an empty screen takes its place. Wire then logs all six parts it looks for
    // and leaves those pointers null, but the HUD still gets built and connected.
    screen = GameObject::Create<engine::RectTransform>("PlayScreen", canvasObject->GetTransform());
    screen->SetActive(false);
  }
  Wire(*screen);
  auto* play = screen->GetComponent<PlayScreen>();
  play->WorldUI = hud.worldUI;
  play->PlayPopup = hud.playPopup;
  hud.worldCanvas->SetActive(true);
  hud.canvas->SetActive(true);
  screen->SetActive(true);
  // Added last, when the HUD and the wired screen are already in place below the root.
  return root->AddComponent<IngameUI>();
}
