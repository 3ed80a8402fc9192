#include "app/content/UIContent.h"

#include <array>
#include <string>

#include "app/content/CharacterScreenContent.h"
#include "app/content/HouseAdContent.h"
#include "app/content/OrthoViewContent.h"
#include "app/content/PlayScreenContent.h"
#include "app/content/UIArt.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "app/content/GameLayers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/hud/PlayScreen.h"
#include "ui/menus/CautionScreen.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/CommonUI.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/ListIndicator.h"
#include "ui/menus/LogoScreen.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/MapScreen.h"
#include "ui/menus/RateAppBox.h"
#include "ui/menus/RateAppScreen.h"
#include "ui/menus/RateStar.h"
#include "ui/menus/SettingsScreen.h"
#include "ui/menus/ShopPopup.h"
#include "ui/menus/SocialScreen.h"
#include "ui/hud/HouseAdNative.h"
#include "ui/menus/ShopItem.h"
#include "ui/menus/TitleScreen.h"
#include "ui/menus/UnlockScreen.h"
#include "ui/menus/UpgradeButton.h"
#include "ui/menus/UpgradeButtons.h"
#include "ui/toolkit/UIBlinkAnimation.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UILayout.h"
#include "ui/toolkit/UIMoveAnimation.h"
#include "ui/toolkit/UINumberAnimation.h"

namespace {

using engine::GameObject;

// The fallback is a bare RectTransform, and withCanvas matters for that path alone: a layout that
// loads is returned as it is and must bring its own canvas and scaler. Register runs on each call
// here and in Art, so it has to tolerate repetition.
GameObject* LoadOrBare(const char* name, bool withCanvas) {
  UIArt::Register();
  if (GameObject* loaded = UILayout::LoadTemplate(name)) return loaded;
  GameObject* bare = GameObject::CreateTemplate<engine::RectTransform>(name);
  if (withCanvas) {
    bare->AddComponent<engine::Canvas>();
    auto* scaler = bare->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720.0f, 1280.0f});
  }
  return bare;
}

// The part by child name, or a bare inactive child of that name when the
// layout lacks it.
GameObject* Part(GameObject& root, const char* name) {
  // The search starts at root, and a replacement becomes root's direct child. Passing a nearer
  // ancestor therefore narrows the search and also decides where a replacement hangs.
  if (GameObject* found = ChildLookup::FindObject(root, name)) return found;
  engine::Log::Error(std::string("UIContent: \"") + root.Name() + "\" has no part \"" + name + "\"");
  GameObject* bare = GameObject::Create<engine::RectTransform>(name, root.GetTransform());
  bare->SetActive(false);
  return bare;
}

// The screen class goes on the root at once, so callers can fetch it with GetComponent right
// afterwards, as SettingsTemplate and SocialTemplate do. Parts that need components are dressed
// later by the caller.
template <class TScreen>
GameObject* ScreenTemplate(const char* name) {
  GameObject* screen = LoadOrBare(name, false);
  screen->AddComponent<TScreen>();
  return screen;
}

// The map's select button beats gently to ask for a tap.
GameObject* MapScreenTemplate() {
  GameObject* screen = ScreenTemplate<MapScreen>("MapScreen");
  auto* dots = Part(*screen, "PlanetListIndicator")->AddComponent<ListIndicator>();
  dots->selectedColor = engine::Color(1.0f, 0.84f, 0.2f, 1.0f);
  dots->deselectedColor = engine::Color(1.0f, 1.0f, 1.0f, 0.45f);
  GameObject* select = Part(*screen, "SelectButton");
  auto clip = std::make_shared<engine::AnimationClip>("SelectBeat", 0.9f, true);
  // Swells to 1.08 at 0.3 seconds, is back at 1 by 0.6 and rests until 0.9. The last key equals
  // the first and falls on the clip's length, so the loop has no jump.
  const engine::AnimationCurve beat({{0.0f, 1.0f}, {0.3f, 1.08f}, {0.6f, 1.0f}, {0.9f, 1.0f}});
  // Axes 0 and 1 are x and y; z keeps its scale.
  for (int axis = 0; axis < 2; ++axis) clip->SetCurve("", engine::AnimationProperty::LocalScale, axis, beat);
  auto* animation = select->AddComponent<engine::Animation>();
  animation->SetClip(clip);
  // The beat does not start by itself; other code has to play it.
  animation->SetPlayAutomatically(false);
  return screen;
}

// The counter's number counts up, the panel slides in from above the screen,
// and a sparkle bursts at its coin when flying coins land.
void DressGoldInfo(GameObject& gold) {
  Part(gold, "GoldText")->AddComponent<UINumberAnimation>()->animTime = 0.6f;
  auto* slide = gold.AddComponent<UIMoveAnimation>();
  slide->moveToInitPos = true;
  slide->deltaPos = {0.0f, -180.0f};
  slide->animTime = 0.3f;
  GameObject* socket = Part(gold, "GoldPos");
  GameObject* sparkle = GameObject::Create("GoldSparkle", socket->GetTransform());
  sparkle->SetLayer(GameLayers::Ortho);
  sparkle->GetTransform()->SetLocalPosition({0.0f, 0.0f, -20.0f});
  auto* particles = sparkle->AddComponent<engine::ParticleSystem>();
  particles->SetPlayOnAwake(false);
  particles->SetLoop(false);
  particles->SetDuration(0.5f);
  // 40 a second over half a second gives about 20 particles, inside the limit of 32. With a
  // lifetime of 0.45 the last one is gone about 0.95 seconds after the start.
  particles->SetEmissionRate(40.0f);
  particles->SetStartColor(engine::ParticleColorRange(engine::Color(1.0f, 0.9f, 0.4f, 1.0f),
                                                      engine::Color(1.0f, 1.0f, 0.85f, 1.0f)));
  particles->SetStartSize(0.09f);
  particles->SetStartLifetime(0.45f);
  particles->SetStartSpeed(0.9f);
  particles->SetMaxParticles(32);
  // Sparks already in flight stay where they are in the world if the panel moves under them.
  particles->SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  // Inactive, and not set to play on awake, so a burst needs the object activated and the system
  // played.
  sparkle->SetActive(false);
}

// Gives null, after logging, when the atlas or the sprite is absent. Callers store the result
// unchecked, so the picture fields of the settings and unlock screens can be null. The atlas test
// must come first, since the second test reads through it.
std::shared_ptr<engine::Sprite> Art(std::string_view name) {
  UIArt::Register();
  const auto atlas = engine::Resources::FindAtlas(UIArt::kAtlasName);
  if (atlas == nullptr || atlas->GetSprite(name) == nullptr) {
    engine::Log::Error("UIContent: no sprite \"" + std::string(name) + "\" in the UI atlas");
    return nullptr;
  }
  return engine::SpriteSheetBuilder::Share(*atlas, name);
}

GameObject* SettingsTemplate() {
  GameObject* screen = ScreenTemplate<SettingsScreen>("SettingsScreen");
  auto* settings = screen->GetComponent<SettingsScreen>();
  settings->SoundOn = Art("SoundOn");
  settings->SoundOff = Art("SoundOff");
  return screen;
}

GameObject* SocialTemplate() {
  GameObject* screen = ScreenTemplate<SocialScreen>("SocialScreen");
  screen->GetComponent<SocialScreen>()->characterId = UIContent::kSocialCharacterId;
  return screen;
}

// The stars, the box and the screen, each on its part.
void AddRateApp(GameObject& layout) {
  GameObject* screen = Part(layout, "RateAppScreen");
  // The box is sought inside the screen and the stars inside the box, so replacements nest the
  // same way. Star names count from 1, unlike the shop's tiles, which count from 0.
  GameObject* box = Part(*screen, "RateAppBox");
  for (int i = 1; i <= RateAppBox::kStarCount; ++i) {
    Part(*box, ("Star" + std::to_string(i)).c_str())->AddComponent<RateStar>();
  }
  box->AddComponent<RateAppBox>();
  screen->AddComponent<RateAppScreen>();
}

GameObject* TitleTemplate() {
  GameObject* screen = LoadOrBare("TitleScreen", false);
  for (const char* name : {"Upgrade1Button", "Upgrade2Button", "Upgrade3Button"}) {
    Part(*screen, name)->AddComponent<UpgradeButton>();
  }
  Part(*screen, "UpgradeButtons")->AddComponent<UpgradeButtons>();
  GameObject* nameField = Part(*screen, "NameField");
  auto* field = nameField->AddComponent<engine::InputField>();
  field->SetCharacterLimit(TitleScreen::kMaxNameLength);
  // The search begins at the field itself, so a child named "Text" elsewhere on the screen is not
  // picked up.
  field->SetTextComponent(ChildLookup::Find<engine::Text>(*nameField, "Text"));
  auto* blink = Part(*screen, "TapToStart")->AddComponent<UIBlinkAnimation>();
  blink->intervalTime = 0.55f;
  // The blink begins with the text visible, and starts over whenever the object is enabled.
  blink->startFromTransparent = false;
  blink->animateOnEnable = true;
  // At half size in the top right corner, under the gold counter, where the
  // logo and the creature leave room; it stays hidden while nothing is promoted.
  if (HouseAdNative* advert = HouseAdContent::Build(screen->GetTransform(), engine::Vector2(1.0f, 1.0f),
                                                    engine::Vector2(-130.0f, -225.0f))) {
    advert->GetTransform()->SetLocalScale(engine::Vector3(0.5f, 0.5f, 1.0f));
  }
  // Added last, when the named parts exist, whether from the layout or as replacements.
  screen->AddComponent<TitleScreen>();
  return screen;
}

GameObject* ShopTemplate() {
  GameObject* shop = LoadOrBare("ShopPopup", false);
  // The tile number is both the child's name and the item's index, so "Tile0" stands for entry 0
  // of ShopPopup::Golds. A longer table needs as many tiles in the layout, or the extra items land
  // on inactive replacements.
  for (int index = 0; index < static_cast<int>(ShopPopup::Golds.size()); ++index) {
    const std::string name = "Tile" + std::to_string(index);
    Part(*shop, name.c_str())->AddComponent<ShopItem>()->index = index;
  }
  shop->AddComponent<ShopPopup>();
  return shop;
}

GameObject* UnlockTemplate() {
  GameObject* screen = LoadOrBare("UnlockScreen", false);
  auto* unlock = screen->AddComponent<UnlockScreen>();
  unlock->firstPicture = Art("BurstA");
  unlock->secondPicture = Art("BurstB");
  return screen;
}

}  // namespace

CommonUI* UIContent::BuildCommonCanvas(GameObject* parent) {
  GameObject* layout = LoadOrBare("CommonUI", true);
  // The results are dropped on purpose: the calls make sure that both parts exist, bare if need
  // be, before the canvas is copied.
  Part(*layout, "CanvasPosReference");
  Part(*layout, "Blind");
  Part(*layout, "LogoScreen")->AddComponent<LogoScreen>();
  // Three dialogs share one class and differ by the part they sit on.
  for (const char* dialog : {"ExitScreen", "CautionScreen", "InternetCautionScreen"}) {
    Part(*layout, dialog)->AddComponent<CautionScreen>();
  }
  AddRateApp(*layout);
  layout->AddComponent<CommonUI>();
  // Without a parent the canvas is created at the top of the scene.
  GameObject* canvas = engine::Instantiate(*layout, parent != nullptr ? parent->GetTransform() : nullptr);
  canvas->SetName("CommonUI");
  return canvas->GetComponent<CommonUI>();
}

MainUI* UIContent::BuildMainUI() {
  GameObject* layout = LoadOrBare("MainUI", true);
  auto* root = layout->AddComponent<MainUI>();
  // Built ahead of the list because Wire has to work on the template first; it then takes the
  // second place.
  GameObject* play = ScreenTemplate<PlayScreen>("PlayScreen");
  PlayScreenContent::Wire(*play);
  // Registry order: the screen types' order.
  root->screenPrefabs = {TitleTemplate(),   play,
                         SettingsTemplate(),
                         CharacterScreenContent::BuildTemplate(),
                         MapScreenTemplate(),       ScreenTemplate<GiftBoxScreen>("GiftBoxScreen"),
                         SocialTemplate()};
  // The unlock screen, shop popup and gold counter have fields of their own, outside the list, so
  // they do not shift the positions of the screens in it.
  root->UnlockScreenPrefab = UnlockTemplate();
  root->ShopPopupPrefab = ShopTemplate();
  GameObject* gold = LoadOrBare("GoldInfo", false);
  DressGoldInfo(*gold);
  gold->AddComponent<GoldInfo>();
  root->GoldInfoPrefab = gold;
  // Taken after the prefab fields are filled, so the copy is made from a complete root. The new
  // name keeps it findable as "MainUI" whatever Instantiate calls it.
  GameObject* copy = engine::Instantiate(*layout);
  copy->SetName("MainUI");
  auto* mainUI = copy->GetComponent<MainUI>();
  // Between the overlay view's two cameras, so its coins show over the menus.
  if (mainUI != nullptr) OrthoViewContent::BuildMenuCamera(*mainUI);
  // Null when the copy carries no MainUI; the menu camera is then not built either.
  return mainUI;
}
