/*
 * Hooks the scene's events to the driver's methods, so that a button press, a popup closing or a
 * death ends up in one place. ConnectMenus covers the UI, with local helpers for the title, the
 * character screen and the result popups; ConnectMatch covers the world, the play HUD and the test
 * controls. Handlers that go through the driver read its world, view and UI again when an event
 * fires and test them for null. Parts that are absent at wiring time are skipped, some with an
 * error in the log, and get no connection later from this code.
 */
#include "game/scenes/MainSceneWiring.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/creatures/NewShark.h"
#include "game/creatures/TryShark.h"
#include "game/flow/GameManager.h"
#include "game/flow/World.h"
#include "game/scenes/CharacterScreenLink.h"
#include "game/scenes/GiftBoxLink.h"
#include "game/scenes/GoldCounterLink.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MapLink.h"
#include "game/scenes/OrthoView.h"
#include "game/scenes/PlayHudLink.h"
#include "tools/TestModule.h"
#include "ui/hud/DeadPopup.h"
#include "ui/hud/NewSharkPopup.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/ScorePopup.h"
#include "ui/hud/WorldUI.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/GiftBoxScreen.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/MapScreen.h"
#include "ui/menus/ShopPopup.h"
#include "ui/menus/SocialScreen.h"
#include "ui/menus/TitleScreen.h"
#include "ui/menus/UpgradeButtons.h"

namespace {

// Asks the world at each call instead of keeping a pointer from wiring time, so a handler gets the
// local player of that moment. The result is null when there is no world, so callers test it
// before use.
LocalPlayer* Local(const MainScene& d) { return d.world != nullptr ? d.world->LocalPlayer() : nullptr; }

// The title's buttons, its name field and its upgrades.
void ConnectTitle(MainScene& driver, TitleScreen& title) {
  // Handlers capture this plain pointer by value. That holds because connections made through the
  // driver's Listen end with the driver.
  MainScene* d = &driver;
  // With SEAFEAST_DEV_TOOLS at zero this is false whatever the driver's own flag says.
  title.unblockNoInternetPlay = SEAFEAST_DEV_TOOLS && driver.unblockNoInternetPlay;
  driver.Listen(title.TapToStartAction, [d] { d->ReadyToStart(); });
  // A second handler on the same tap: the start itself and hiding the view stay independent, so a
  // scene without the view can still start.
  driver.Listen(title.TapToStartAction, [d] {
    if (d->orthoView != nullptr) d->orthoView->Hide();
  });
  driver.Listen(title.SettingsButtonAction, [d] { d->OnSettingsButton(); });
  driver.Listen(title.CharacterButtonAction, [d] { d->ShowCharacterScreen(false); });
  driver.Listen(title.StageButtonAction, [d] { d->OnStageButton(); });
  driver.Listen(title.NameChangedAction, [d](const std::string& text) { d->OnNameChanged(text); });
  driver.Listen(title.BattleModeButtonAction, [d] { d->OnBattleModeButton(); });
  // One upgrade reaches four handlers: the gold text, the player's effect, the camera's animation
  // and the driver's own step. Each tests only its own target, so a missing camera, for instance,
  // doesn't keep the gold text from being refreshed.
  if (UpgradeButtons* upgrades = title.UpgradeButtons) {
    driver.Listen(upgrades->UpgradeAction, [d] {
      if (d->mainUI != nullptr && d->mainUI->GoldInfo() != nullptr) d->mainUI->GoldInfo()->InitText();
    });
    driver.Listen(upgrades->UpgradeAction, [d] {
      if (LocalPlayer* local = Local(*d)) local->ShowLevelUpEffect();
    });
    driver.Listen(upgrades->UpgradeAction, [d] {
      if (d->world != nullptr && d->world->Camera() != nullptr) d->world->Camera()->LevelUpAnimWithoutZoomOut();
    });
    driver.Listen(upgrades->UpgradeAction, [d] { d->OnUpgradeBought(); });
  }
  driver.Listen(title.BackgroundOnOffButtonAction, [d] {
    if (d->world != nullptr) d->world->ToggleStageModel();
  });
}

// The character screen through its link, which the driver keeps on its own object.
void ConnectCharacterScreen(MainScene& driver, CharacterScreen& screen) {
  MainScene* d = &driver;
  // The link lives on the driver's own object. It takes plain copies of the driver's references as
  // they stand now, so a reference the driver sets later doesn't reach it.
  CharacterScreenLink* link = driver.GetGameObject()->AddComponent<CharacterScreenLink>();
  link->mainUI = driver.mainUI.Get();
  link->world = driver.world.Get();
  link->orthoView = driver.orthoView.Get();
  link->gacha = driver.gacha.Get();
  // Stored on the driver because the try-out handler below and the social screen's handler reach
  // the link through CharacterLink().
  driver.SetCharacterLink(link);
  driver.Listen(link->ShowTitleAction, [d] { d->ShowTitle(); });
  driver.Listen(link->ShowTitleNewCharacterNotiAction, [d] { d->ShowTitleNewCharacterNoti(); });
  // The action carries an int that the driver's step doesn't need, so it is dropped here.
  driver.Listen(link->TryReadyAction, [d](int) { d->ReadyToStartAfterTry(); });
  // Comes after the fields and the driver's handlers are set, so nothing Connect does can meet a
  // half-filled link or raise an action that has no listener yet.
  link->Connect();
  // A change of gold on this screen sets up the title's upgrade buttons again, so they don't go on
  // showing a state based on the old amount.
  driver.Listen(screen.ChangeGoldAction, [d] {
    TitleScreen* title = d->mainUI != nullptr ? d->mainUI->TitleScreen() : nullptr;
    if (title != nullptr && title->UpgradeButtons != nullptr) title->UpgradeButtons->Init();
  });
  if (driver.world != nullptr && driver.world->tryShark != nullptr) {
    // The link is looked up when the try-out happens, and the id is passed on unchanged.
    driver.Listen(driver.world->tryShark->TryAction, [d](int id) {
      if (d->CharacterLink() != nullptr) d->CharacterLink()->TryCharacter(id);
    });
  }
}

// The result popups and the new character's reveal.
void ConnectResults(MainScene& driver, PlayScreen& play) {
  MainScene* d = &driver;
  ScorePopup* score = play.ScorePopup;
  // The reveal belongs to the view and the percentage to the popup, so this connection needs both
  // at wiring time. The popup is captured directly, not looked up again through the driver.
  if (driver.orthoView != nullptr && score != nullptr) {
    if (NewShark* reveal = driver.orthoView->NewShark()) {
      driver.Listen(reveal->UpdatePercentAction, [score](int percent) { score->UpdateNewSharkPercent(percent); });
    }
  }
  if (score != nullptr) {
    driver.Listen(score->ShowBlindAction, [d](float fade) {
      if (d->orthoView != nullptr) d->orthoView->ShowBlind(fade);
    });
    // The follow-up action is moved along to the gold effect, which then holds it; this handler
    // doesn't run it itself.
    driver.Listen(score->GoldAnimAction,
                  [d](engine::Vector3 from, engine::Action<> then) { d->PlayGoldEffect(from, std::move(then)); });
    // The popup hands over a follow-up in done. With a view it travels with the gauge animation;
    // without one it is run at once, since otherwise the popup's next step would never come.
    driver.Listen(score->NewSharkAnimAction, [d](engine::Action<> done) {
      if (d->orthoView != nullptr) {
        d->orthoView->StartRiseNewSharkGauge(std::move(done));
      } else {
        done.Invoke();
      }
    });
    // The score popup and the dead popup both close into the same driver method, so the way on to
    // the gift box or the title doesn't depend on which result was shown.
    driver.Listen(score->CloseAction, [d](bool flag) { d->OnResultPopupClosed(flag); });
    driver.Listen(score->OvertimeAction, [d] { d->OnOvertime(); });
  }
  if (NewSharkPopup* offer = play.NewSharkPopup) {
    driver.Listen(offer->ShowNewSharkEffectAction, [d] {
      if (d->orthoView != nullptr) d->orthoView->ShowNewSharkBackEffect();
    });
  }
  if (DeadPopup* dead = play.DeadPopup) {
    driver.Listen(dead->GoldAnimAction,
                  [d](engine::Vector3 from, engine::Action<> then) { d->PlayGoldEffect(from, std::move(then)); });
    driver.Listen(dead->CloseAction, [d](bool flag) { d->OnResultPopupClosed(flag); });
  }
}

}  // namespace

// Each screen is looked up and connected on its own, so one that is missing costs only its own
// connections. With no main UI at all, an error is logged and just the game manager's two events
// are connected.
void MainSceneWiring::ConnectMenus(MainScene& driver) {
  MainScene* d = &driver;
  MainUI* ui = driver.mainUI;
  OrthoView* view = driver.orthoView;
  if (ui == nullptr) {
    engine::Log::Error("MainScene: no main UI to drive");
  } else {
    GoldInfo* gold = ui->GoldInfo();
    ShopPopup* shop = ui->ShopPopup();
    // The counter is drawn by both the view and the menu, so the link is made only when both are
    // there.
    if (gold != nullptr && view != nullptr) GoldCounterLink::Connect(*view, *gold);
    if (shop != nullptr) {
      driver.Listen(shop->ShowAction, [d] {
        if (d->orthoView != nullptr) d->orthoView->ShowBlind();
      });
      driver.Listen(shop->HideAction, [d] {
        if (d->orthoView != nullptr) d->orthoView->HideBlind();
      });
      // A single action set on the shop, not a listener: only the start position is passed, with
      // no follow-up action.
      shop->SetGoldAnimAction([d](engine::Vector3 from) { d->PlayGoldEffect(from); });
      // The gold counter's buy button is the shop's way in.
      if (gold != nullptr) {
        // The counter that raised the event is passed on to Show, so the shop knows which one
        // opened it.
        driver.Listen(gold->BuyButtonAction, [shop](GoldInfo& counter) { shop->Show(&counter); });
      }
    }
    if (TitleScreen* title = ui->TitleScreen()) ConnectTitle(driver, *title);
    if (CharacterScreen* characters = ui->CharacterScreen()) ConnectCharacterScreen(driver, *characters);
    if (MapScreen* map = ui->MapScreen()) {
      // MapLink listens to this same button to put the planet away. One press therefore runs two
      // handlers: the title returns here and the view cleans up there.
      driver.Listen(map->BackButtonAction, [d] { d->ShowTitle(); });
      if (view != nullptr) MapLink::Connect(*view, *map);
      driver.Listen(map->ChangeStageAction, [d](int stage) { d->OnChangeStage(stage); });
    }
    if (SocialScreen* social = ui->SocialScreen()) {
      // Taking a character plays its draw and puts its model on the local player. The two steps
      // are guarded separately, so either can happen without the other.
      driver.Listen(social->TakeAction, [d](int id) {
        if (d->CharacterLink() != nullptr) d->CharacterLink()->PlayCharacterDraw(id);
        if (LocalPlayer* local = Local(*d)) local->ChangeCharacterModel(id);
      });
    }
    if (PlayScreen* play = ui->PlayScreen()) {
      if (PlayPopup* popup = play->PlayPopup) {
        driver.Listen(popup->ShowAllPlayerInfoAction, [d] {
          if (d->world != nullptr) d->world->ShowAllPlayerInfo();
        });
        driver.Listen(popup->MoveTakeKeyAction, [d](engine::RectTransform* key) {
          if (d->world != nullptr) d->world->MoveKeyTrailEffect(key);
        });
        driver.Listen(popup->TimeOverAction, [d] { d->OnTimeOver(); });
      }
      ConnectResults(driver, *play);
    }
    // The link spans three objects, so all of them must exist; a missing counter or view leaves
    // the gift box screen unlinked.
    if (GiftBoxScreen* giftBox = ui->GiftBoxScreen(); giftBox != nullptr && gold != nullptr && view != nullptr) {
      GiftBoxLink::Connect(*view, *giftBox, *gold);
    }
  }
  // These actions belong to the GameManager class, not to an object in the scene, so they sit
  // outside the UI check. Going through the driver's Listen is what ends them with the scene.
  driver.Listen(GameManager::EndLogoScreenAction, [d] { d->OnLogoEnd(); });
  driver.Listen(GameManager::BackButtonAction, [d] { d->OnClickBackButton(); });
}

// The HUD link and the player's events need the world, the overlay and the world HUD together. The
// play screen's test switches need only the play screen, and the tuning panel none of these.
void MainSceneWiring::ConnectMatch(MainScene& driver) {
  MainScene* d = &driver;
  World* world = driver.world;
  PlayScreen* play = driver.mainUI != nullptr ? driver.mainUI->PlayScreen() : nullptr;
  PlayPopup* popup = play != nullptr ? play->PlayPopup.Get() : nullptr;
  WorldUI* hud = play != nullptr ? play->WorldUI.Get() : nullptr;
  if (world != nullptr && popup != nullptr && hud != nullptr) {
    // PlayHudLink gets a function instead of the driver: each connection it makes through it is
    // registered with driver.Listen and so ends with the driver.
    PlayHudLink::Connect(*world, *popup, *hud, [&driver](auto& source, auto&& handler) {
      driver.Listen(source, std::forward<decltype(handler)>(handler));
    });
    if (LocalPlayer* local = world->LocalPlayer()) {
      driver.Listen(local->KillBossPlayerAction, [d] { d->OnBossKilled(); });
      driver.Listen(local->KilledAction, [d](Player* attacker) { d->OnLocalPlayerKilled(attacker); });
    }
    driver.Listen(world->UpdateAliveOtherPlayerNumAction, [d] { d->OnAliveOtherPlayerNumChanged(); });
  } else if (world != nullptr) {
    engine::Log::Error("MainScene: no play screen with its overlay and world HUD to connect the match to");
  }
  if (play != nullptr) {
    play->overExp = SEAFEAST_DEV_TOOLS && driver.overExp;
    driver.Listen(play->SwitchStageBackgroundAction, [d] { d->SwitchStageBackground(); });
    driver.Listen(play->SwitchWaterSurfaceAction, [d] { d->SwitchWaterSurface(); });
    driver.Listen(play->SwitchWaterCausticAction, [d] { d->SwitchWaterCaustic(); });
    // Flips a setting held by the MainScene class, so the handler captures no driver.
    driver.Listen(play->SwitchFishAnimAction, [] { MainScene::SetUseFishAnim(!MainScene::UseFishAnim()); });
  }
  // The tuning panel rebuilds the scene as a fresh title cycle would.
  if (TestModule* module = engine::FindObjectOfType<TestModule>(true)) {
    driver.Listen(module->RebuildSceneAction, [d] { d->Init(false, false); });
  }
}
