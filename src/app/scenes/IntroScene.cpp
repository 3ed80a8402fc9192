#include "app/scenes/IntroScene.h"

#include <cstdio>
#include <string>

#include "app/scenes/GameScene.h"
#include "common/SequenceUtil.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Summary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/Intro.h"
#include "game/flow/World.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/OrthoView.h"
#include "ui/menus/MainUI.h"

namespace {

// The battle intro plays in thick water, as the game plays it.
constexpr float kBattleFogDensity = 0.125f;

IntroKind& ConfiguredKind() {
  static IntroKind kind = IntroKind::ToPlay;
  return kind;
}

template <class T>
T* Find(const char* name) {
  engine::GameObject* object = engine::GameObject::Find(name);
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

std::string Seconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
  return text;
}

// What the preview does once the launch has shown the title: what the main
// scene does before an intro, the intro, then the world and the title back.
void PlayIntro(engine::ObjectRef<Intro> ref, IntroKind kind) {
  Intro* intro = ref.Get();
  World* world = World::Instance();
  MainUI* ui = Find<MainUI>("MainUI");
  if (intro == nullptr || world == nullptr || ui == nullptr) return;
  const float start = engine::Time::GameTime();
  engine::Summary::Set("intro_start", Seconds(engine::Time::TimeSinceLevelLoad()));
  intro->Init(world->CameraBackgroundColor());
  ui->HideGoldInfo();
  ui->GetGameObject()->SetActive(false);
  if (OrthoView* view = Find<OrthoView>("OrthoView")) view->GetGameObject()->SetActive(false);
  world->StartIntroView();
  const float savedFog = engine::RenderSettings::FogDensity();
  if (kind == IntroKind::ToBattleMode) engine::RenderSettings::SetFogDensity(kBattleFogDensity);

  auto mark = [start](const char* key) { engine::Summary::Set(key, Seconds(engine::Time::GameTime() - start)); };
  auto showTitle = [] {
    if (MainScene* driver = Find<MainScene>("MainScene")) driver->ShowTitle();
  };
  engine::Action<> onTitle;
  if (kind == IntroKind::ToTitle) {
    onTitle = [mark, showTitle] {
      mark("intro_title");
      showTitle();
    };
  }
  intro->Show([mark] { mark("intro_ready"); },
              [mark, showTitle, ref, kind, savedFog] {
                mark("intro_end");
                engine::RenderSettings::SetFogDensity(savedFog);
                World* live = World::Instance();
                if (live != nullptr && ref.Get() != nullptr) live->EndIntroView(*ref.Get(), kind != IntroKind::ToTitle);
                if (kind != IntroKind::ToTitle) showTitle();
              },
              onTitle);
}

void Build(engine::Scene& scene) {
  GameScene::Build(scene);
  // The launch lands on the title, never in the first launch's own intro, so
  // that the preview plays the one asked for.
  if (MainScene* driver = Find<MainScene>("MainScene")) driver->hideIntro = true;
  const IntroKind kind = ConfiguredKind();
  const engine::ObjectRef<Intro> intro(IntroContent::Build(kind));
  engine::Summary::Set("intro_end", "-");
  // The main scene shows the title where the logo ends, after which the
  // preview takes the world over.
  GameManager::EndLogoScreenAction += [intro, kind] {
    if (GameManager* manager = GameManager::Instance()) {
      SequenceUtil::InvokeDelayed(manager, 0.05f, [intro, kind] { PlayIntro(intro, kind); }, true);
    }
  };
}

}  // namespace

void IntroScene::Register() { engine::SceneManager::RegisterScene(kName, Build); }

void IntroScene::Configure(IntroKind kind) { ConfiguredKind() = kind; }

std::optional<IntroKind> IntroScene::KindOf(std::string_view name) {
  if (name == "play") return IntroKind::ToPlay;
  if (name == "title") return IntroKind::ToTitle;
  if (name == "battle") return IntroKind::ToBattleMode;
  return std::nullopt;
}
