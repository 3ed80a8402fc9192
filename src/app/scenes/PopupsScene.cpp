/*
 * Plays a short match and then opens one chosen result popup over it, writing how it ended to the
 * run's summary. Configure leaves the choice in a static that the scene's builder copies into the
 * driver component, so it has to run before the load it is meant for. Start wires the play screen,
 * HUD and overlay view together and begins the match; Update counts the play time and hands over
 * once to OpenResults, which branches on the popup's name. The popups answer through callbacks
 * that look the driver up again through an ObjectRef and do nothing if it has gone.
 */
#include "app/scenes/PopupsScene.h"

#include <string>
#include <utility>

#include "app/content/HudContent.h"
#include "app/content/OrthoViewContent.h"
#include "app/content/UIContent.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/MatchHud.h"
#include "app/scenes/MatchScene.h"
#include "app/content/WaterContent.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/LocalPlayer.h"
#include "game/actors/Player.h"
#include "game/creatures/NewShark.h"
#include "game/flow/World.h"
#include "game/scenes/GoldCounterLink.h"
#include "game/scenes/OrthoView.h"
#include "services/AdMobManager.h"
#include "ui/hud/ContinuePopup.h"
#include "ui/hud/DeadPopup.h"
#include "ui/hud/NewSharkPopup.h"
#include "ui/hud/NewWorldPopup.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/PlayScreen.h"
#include "ui/hud/ScorePopup.h"
#include "ui/hud/WorldUI.h"
#include "ui/menus/GoldInfo.h"
#include "ui/menus/MainUI.h"
#include "ui/menus/ScreenType.h"

namespace {

using engine::GameObject;

// The choice for the next load; these defaults apply when Configure was never called.
struct Configured {
  std::string popup = "score";
  int stageNum = 1;
  bool battle = false;
};

// One instance for the whole program, so a choice stays in force for later loads until Configure
// replaces it.
Configured& Next() {
  static Configured next;
  return next;
}

// Builds the objects and fills in the driver's fields, but starts nothing: the play screen does
// not exist yet, so the wiring that needs it waits for Start.
void Build(engine::Scene& /*scene*/) {
  World* world = MatchScene::BuildWorld();
  GameObject* services = GameObject::Create("Services");
  auto* adverts = services->AddComponent<AdMobManager>();
  // With no network made, the manager is left as it was created.
  if (auto network = GameScene::MakeAdNetwork()) adverts->SetNetwork(std::move(network));
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  // As in the game: the play screen among the menus, drawn between the
  // overlay view's back layer and its coins and reveal; the HUD over all.
  MainUI* mainUI = UIContent::BuildMainUI();
  OrthoView* view = OrthoViewContent::Build();
  OrthoViewContent::BuildMenuCamera(*mainUI);
  const HudContent::Hud built = HudContent::Build();
  auto* driver = GameObject::Create("Popups")->AddComponent<PopupsScene>();
  driver->world = world;
  driver->mainUI = mainUI;
  driver->view = view;
  // Copied rather than read later, so a Configure call during the match affects the next load and
  // not this one.
  driver->popup = Next().popup;
  driver->stageNum = Next().stageNum;
  driver->battle = Next().battle;
  driver->hud = built.canvas->AddComponent<MatchHud>();
  driver->hud->world = world;
  driver->hud->playPopup = built.playPopup;
  driver->hud->worldUI = built.worldUI;
}

}  // namespace

void PopupsScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }

void PopupsScene::Configure(std::string newPopup, int newStageNum, bool newBattle) {
  // Stages count from 1, so 0 or -3 becomes 1. The popup's name is not checked here; OpenResults
  // sends an unknown one to the score popup.
  Next() = Configured{std::move(newPopup), newStageNum < 1 ? 1 : newStageNum, newBattle};
}

// The order matters: the screen gets its HUD parts and the overlay connections first, then the
// world is set up, then the screen is given the players, and last the match starts.
void PopupsScene::Start() {
  // The root makes its screens as the scene's objects wake, after the build.
  screen = mainUI != nullptr ? mainUI->PlayScreen() : nullptr;
  if (screen != nullptr) {
    screen->PlayPopup = hud->playPopup;
    screen->WorldUI = hud->worldUI;
    mainUI->SetScreensActive(false);
    mainUI->Init();
    // Stays inside this check because the connections read the popups from the screen without
    // testing it.
    ConnectOverlayView();
  }
  if (world == nullptr || world->LocalPlayer() == nullptr || screen == nullptr) {
    engine::Log::Error("PopupsScene: no world with a local player, or no play screen");
    // Leaving here keeps started false, so Update never counts time or opens results on a
    // half-built scene.
    return;
  }
  const engine::ObjectRef<PopupsScene> self(this);
  // The refresher is held outside this component and may run after it is gone, hence the ObjectRef
  // in place of a plain this.
  engine::Summary::SetRefresher([self] {
    const PopupsScene* scene = self.Get();
    if (scene == nullptr) return;
    engine::Summary::Set("screen", scene->shownScreen);
    engine::Summary::Set("popup", scene->popup);
    engine::Summary::Set("result", scene->result);
    engine::Summary::Set("gold", std::to_string(PlayerPrefsManager::Gold()));
  });
  hud->Connect();
  world->Init(stageNum, battle);
  if (engine::Camera* camera = engine::Camera::Main()) {
    WaterContent::AddSubmergedEffect(camera->GetGameObject());
    // The match camera leaves the overlay view's layers to the view's own cameras.
    camera->SetCullingMask(OrthoViewContent::WorldCameraMask());
  }
  LocalPlayer* local = world->LocalPlayer();
  // Remembers who ate the local player, for the dead popup; it stays null if the match ends on
  // time.
  Listen(local->KilledAction, [this](Player* eater) { killer = eater; });
  screen->Init(local, world->OtherPlayers());
  mainUI->ShowScreen(ScreenType::Play);
  // The counter belongs to the results; during play the HUD has the top.
  mainUI->HideGoldInfo();
  screen->ReadyToStart([self] {
    if (PopupsScene* scene = self.Get()) {
      // The 60 seconds given to the screen exceed the 12 or 30 that Update allows, so Update's
      // limit is reached first.
      scene->screen->StartGame(kPlayTime, false);
      // Play time counts from this callback, not from Start, so the lead-in does not shorten the
      // match.
      scene->started = true;
    }
  }, false);
  world->ReadyToStart(false);
  // The script's presses are for the popups; the creature steers itself.
  local->AutoInput = true;
  world->StartGame(false);
  SetResult("pending");
}

void PopupsScene::Update() {
  // resultsOpen is never cleared, so the results open once per load, and a match resumed from the
  // continue popup does not open them again.
  if (!started || resultsOpen || world == nullptr) return;
  elapsed += engine::Time::DeltaTime();
  if (elapsed >= (battle ? kBattleMatchSeconds : kMatchSeconds) || !world->LocalPlayer()->IsAlive) OpenResults();
}

// The place shown in the score and dead popups: the player's own rank when it has one, otherwise
// its position in the play popup's list, so third in the list gives 3. A player missing from the
// list gives -1.
int PopupsScene::LocalRank() const {
  const LocalPlayer* local = world->LocalPlayer();
  if (local->Rank() >= 1) return local->Rank();
  // Ranks are handed out as players level up; before that the ranking's order stands.
  int place = 1;
  for (const Player* player : screen->PlayPopup->RankedPlayerList) {
    if (player == local) return place;
    ++place;
  }
  return -1;
}

Player* PopupsScene::Killer() const {
  if (killer != nullptr) return killer;
  // Still alive after the short match: the strongest opponent stands in for the eater.
  Player* best = nullptr;
  for (Player* opponent : world->OtherPlayers()) {
    // The strict comparison keeps the first of several opponents with equal levels. With none
    // alive the result is null.
    if (opponent->IsAlive && (best == nullptr || opponent->Level > best->Level)) best = opponent;
  }
  return best;
}

void PopupsScene::SetResult(std::string value) {
  result = std::move(value);
  // Written at once as well as by the refresher, so the summary has the outcome and the gold as
  // they stand at this moment.
  engine::Summary::Set("result", result);
  engine::Summary::Set("gold", std::to_string(PlayerPrefsManager::Gold()));
}

// The scene driver's connections of the popups to the overlay view and the
// gold counter: the blind, the coins' fly-in, the new character's rise and
// its lit reveal.
void PopupsScene::ConnectOverlayView() {
  GoldInfo* gold = mainUI->GoldInfo();
  if (view == nullptr || gold == nullptr) return;
  GoldCounterLink::Connect(*view, *gold);
  OrthoView* overlay = view;
  ScorePopup* score = screen->ScorePopup;
  // Shared by the score and dead popups; done is passed along so that the popup hears when the
  // coins have landed.
  const auto flyIn = [overlay, gold](engine::Vector3 from, engine::Action<> done) {
    GoldCounterLink::PlayGoldEffect(*overlay, *gold, from, std::move(done));
  };
  if (score != nullptr) {
    Listen(score->ShowBlindAction, [overlay](float fade) { overlay->ShowBlind(fade); });
    Listen(score->GoldAnimAction, flyIn);
    Listen(score->NewSharkAnimAction, [overlay](engine::Action<> done) { overlay->StartRiseNewSharkGauge(done); });
    if (NewShark* reveal = overlay->NewShark()) {
      Listen(reveal->UpdatePercentAction, [score](int percent) { score->UpdateNewSharkPercent(percent); });
    }
  }
  if (DeadPopup* dead = screen->DeadPopup) Listen(dead->GoldAnimAction, flyIn);
  if (NewSharkPopup* offer = screen->NewSharkPopup) {
    Listen(offer->ShowNewSharkEffectAction, [overlay] { overlay->ShowNewSharkBackEffect(); });
  }
}

void PopupsScene::OpenResults() {
  // Set before anything opens, so the next Update cannot come in here a second time.
  resultsOpen = true;
  shownScreen = popup;
  // The continue popup goes without the overlay view, since play may resume; its refusal branch
  // brings the view up instead.
  if (popup != "continue" && view != nullptr) {
    view->GetGameObject()->SetActive(true);
    view->Init();
    view->HideBubbleEffect();
    mainUI->ShowGoldInfo();
  }
  if (popup == "continue") {
    OpenContinue();
    return;
  }
  // Ends the match for good, which is why the continue case has already returned: it needs a match
  // that can go on.
  world->GameOver();
  if (popup == "dead") {
    OpenDead();
  } else if (popup == "newshark") {
    // This match fills the gauge: it stood at half before it.
    if (PlayerPrefsManager::NewCharacterId() < 0) PlayerPrefsManager::UpdateNewCharacterId();
    // With the gauge at 50, the step of 50 in AdvanceNewCharacter reaches 100, so the offered
    // character counts as complete.
    PlayerPrefsManager::SetNewCharacterGauge(50);
    OpenScore(AdvanceNewCharacter());
  } else if (popup == "newworld") {
    screen->WorldUI->GetGameObject()->SetActive(false);
    screen->PlayPopup->GetGameObject()->SetActive(false);
    const int stages = static_cast<int>(ResourceManager::StageList().size());
    // Wraps round after the last stage: with 5 stages, stage 2 leads to 3 and stage 5 back to 1.
    // An empty stage list gives 1.
    const int next = stages > 0 ? stageNum % stages + 1 : 1;
    const engine::ObjectRef<PopupsScene> self(this);
    screen->NewWorldPopup->Show(next, [self] {
      if (PopupsScene* scene = self.Get()) scene->SetResult("closed");
    });
  } else {
    OpenScore(AdvanceNewCharacter());
  }
}

// The game's step before a stage match's score: the offered character's
// gauge shows where it stood and gains half, and a full one draws the next.
int PopupsScene::AdvanceNewCharacter() {
  // A result of -1 means no character to offer: a battle does not feed the gauge, and neither does
  // a match with no character on offer.
  if (battle) return -1;
  const int id = PlayerPrefsManager::NewCharacterId();
  if (id < 0) return -1;
  const int gauge = PlayerPrefsManager::NewCharacterGauge();
  // Shown with the gauge from before this match, so it has to come before the gauge is saved
  // below.
  if (view != nullptr) view->ShowNewShark(id, gauge);
  // From 0 the gauge goes to 50 and the same character stays on offer; from 50 it would reach 100,
  // so it restarts at 0 for a newly drawn one.
  if (gauge + kGaugeStep >= 100) {
    PlayerPrefsManager::SetNewCharacterGauge(0);
    PlayerPrefsManager::UpdateNewCharacterId();
  } else {
    PlayerPrefsManager::SetNewCharacterGauge(gauge + kGaugeStep);
  }
  // This is the id read at the top, the character whose gauge was just shown, even when the next
  // one has already been drawn.
  return id;
}

void PopupsScene::OpenContinue() {
  // The match is stopped and not ended, so that the first callback can continue it and the second
  // can end it.
  world->StopGame();
  screen->WorldUI->GetGameObject()->SetActive(false);
  screen->PlayPopup->GetGameObject()->SetActive(false);
  const engine::ObjectRef<PopupsScene> self(this);
  screen->ShowContinuePopup(
      [self] {
        PopupsScene* scene = self.Get();
        if (scene == nullptr) return;
        scene->SetResult("continued");
        scene->shownScreen = "Play";
        scene->world->Continue();
        scene->screen->WorldUI->GetGameObject()->SetActive(true);
        scene->screen->PlayPopup->GetGameObject()->SetActive(true);
        // A continued match gets the full play time again, not what was left.
        scene->screen->PlayPopup->StartGame(kPlayTime);
      },
      [self] {
        PopupsScene* scene = self.Get();
        if (scene == nullptr) return;
        scene->SetResult("gave-up");
        // The screen's name changes but popup stays "continue", and OpenDead's close handler
        // relies on that to keep the "gave-up" result.
        scene->shownScreen = "dead";
        scene->world->GameOver();
        if (scene->view != nullptr) {
          scene->view->GetGameObject()->SetActive(true);
          scene->view->Init();
          scene->mainUI->ShowGoldInfo();
        }
        scene->OpenDead();
      });
}

void PopupsScene::OpenScore(int newCharacterId) {
  const engine::ObjectRef<PopupsScene> self(this);
  ScorePopup* score = screen->ScorePopup;
  // Connected before the popup is shown, so a close cannot be missed. The id is captured because
  // the saved offer may already have moved on to the next character.
  Listen(score->CloseAction, [self, newCharacterId](bool) {
    PopupsScene* scene = self.Get();
    if (scene == nullptr) return;
    if (scene->popup == "newshark") {
      // For the new character, the result is read from its saved state after closing: unlocked, or
      // else declined.
      const bool unlocked = PlayerPrefsManager::GetCharacterState(newCharacterId) == ItemState::Unlock;
      scene->SetResult(unlocked ? "unlocked" : "declined");
    } else {
      scene->SetResult(scene->screen->ScorePopup->BonusPaid() ? "bonus" : "collected");
    }
  });
  screen->ShowScorePopup(LocalRank(), battle, battle ? -1 : newCharacterId);
  // Placed after the popup is shown, so the overlay's character lines up with the marker's height
  // in the open popup.
  if (newCharacterId >= 0 && view != nullptr && score->newSharkPos != nullptr) {
    view->InitNewSharkPosY(score->newSharkPos->Position().y);
  }
}

// Reached in two ways: directly for the "dead" popup, and from the continue popup when the player
// gives up.
void PopupsScene::OpenDead() {
  const engine::ObjectRef<PopupsScene> self(this);
  DeadPopup* dead = screen->DeadPopup;
  Listen(dead->CloseAction, [self](bool watched) {
    PopupsScene* scene = self.Get();
    if (scene == nullptr) return;
    // A continue that was refused keeps its own result.
    if (scene->popup == "dead") scene->SetResult(watched ? "bonus" : "collected");
  });
  screen->ShowDeadPopup(LocalRank(), Killer(), false);
}
