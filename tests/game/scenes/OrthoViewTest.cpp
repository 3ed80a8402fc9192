/*
 * Drives the overlay view through its public calls and steps the runtime by fixed frames to see
 * what its blind, coin, gold effects and shark reveal do over time. The fixture builds the view
 * from the game's own content, after the layers, the object pool and the effect shaders it relies
 * on. The view starts hidden, and calls such as ShowTitleView or ShowGoldEffect switch it on. Gold
 * effects are drawn from ObjectManager and go back to it either when they land or when Init
 * collects those still flying.
 */
#include "game/scenes/OrthoView.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "app/content/OrthoViewContent.h"
#include "backend/headless/HeadlessPlatform.h"
#include "common/ObjectManager.h"
#include "engine/animation/Animation.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/creatures/NewShark.h"
#include "support/SceneTestSupport.h"
#include "ui/hud/GoldEffect.h"
#include "ui/toolkit/UIFadeAnimation.h"

namespace {

// At this step a blind fade of 0.25 s takes five frames, so the waits of six frames in the blind
// cases leave one to spare.
constexpr float kFrame = 0.05f;

// The game's overlay view, built as the scenes build it.
class OrthoViewTest : public scenetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    GameLayers::Setup();
    // The pool must exist before gold effects are shown, since they are pulled from it and
    // returned to it.
    engine::GameObject::Create("ObjectManager")->AddComponent<ObjectManager>();
    // As the program does at start-up, so the glows get their own shader.
    engine::EffectShaders::Register();
    view = OrthoViewContent::Build();
    blind = view->blind;
    target = engine::GameObject::Create<engine::RectTransform>("GoldPos")->GetComponent<engine::RectTransform>();
    target->SetPosition({2.5f, 5.5f, 0.0f});
  }
  void TearDown() override {
    // The scene is taken down first, while the platform is still installed. The reset then keeps
    // this platform from reaching the next test.
    EngineTest::TearDown();
    engine::Platform::ResetForTests();
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Runtime::Step(kFrame);
  }
  bool BlindOn() const { return blind->GetGameObject()->ActiveSelf(); }

  backend::headless::HeadlessPlatform platform;
  OrthoView* view = nullptr;
  UIFadeAnimation* blind = nullptr;
  engine::RectTransform* target = nullptr;
};

TEST_F(OrthoViewTest, BuildsHiddenAndResetWithAFadeThatEnds) {
  EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
  EXPECT_GE(blind->repeatNum, 1) << "a fade that never ends would never switch the blind off";
  EXPECT_TRUE(blind->startFromTransparent);
  view->ShowTitleView();
  EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(view->bubbleEffect->ActiveSelf());
  EXPECT_TRUE(view->GodRays()->ActiveSelf());
  // The upper camera belongs to the coin: ShowGold switches it on and HideGold switches it off, so
  // the title view leaves it dark.
  EXPECT_FALSE(view->UpperCamera->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(view->LowerCamera->IsActiveAndEnabled());
  view->HideBubbleEffect();
  EXPECT_FALSE(view->bubbleEffect->ActiveSelf());
  // Init puts the parts back to their starting state, here switching the light rays off again, but
  // does not touch whether the view itself is shown.
  view->Init();
  EXPECT_TRUE(view->GetGameObject()->ActiveSelf()) << "Init keeps the view's own state";
  EXPECT_FALSE(view->GodRays()->ActiveSelf());
  EXPECT_TRUE(view->UIRoot()->ActiveSelf());
  view->Hide();
  EXPECT_FALSE(view->GetGameObject()->ActiveSelf());
}

// Additive glows draw twice their tint: one left at the shader's default grey
// paints the light rays and the reveal's halo as opaque white.
TEST_F(OrthoViewTest, TheGlowsAreTintedSeeThroughColours) {
  std::vector<engine::MeshRenderer*> renderers;
  // The flag includes inactive objects. The view is still hidden here, so a search without it
  // would find nothing.
  view->GetGameObject()->GetComponentsInChildren(renderers, true);
  int glows = 0;
  for (const engine::MeshRenderer* renderer : renderers) {
    const auto& material = renderer->GetSharedMaterial();
    if (material == nullptr || material->GetShader() == nullptr ||
        material->GetShader()->Name() != "Particles/Additive") {
      continue;
    }
    ++glows;
    // Since the shader doubles the tint, an alpha below 0.5 stays below 1 after doubling and the
    // glow remains see-through.
    EXPECT_LT(material->GetColor("_TintColor").a, 0.5f) << material->Name();
  }
  // The count keeps the test from passing when the loop matches no renderer at all, for instance
  // after a change of shader name.
  EXPECT_GE(glows, 6) << "five light rays and the reveal's halo";
}

TEST_F(OrthoViewTest, ThePartsOfLaterScreensAreOptional) {
  // Both references are cleared to show that the map and gift box calls cope with a null part and
  // still do the rest of their work, such as raising the blind.
  view->Planet = nullptr;
  view->giftBoxGrid = nullptr;
  view->ShowMapView();
  EXPECT_TRUE(BlindOn());
  view->HideEarth();
  view->ShowGiftBoxView(120);
  view->HideGiftBoxGrid();
  EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
}

struct BlindStep {
  enum Kind { Show, Hide, Wait } kind;
  float alpha;  // for Show
  int frames;   // for Wait
  bool on;      // the blind after the step
  float expectedAlpha;  // below 0: not checked
};

struct BlindCase {
  const char* name;
  std::vector<BlindStep> steps;
};

class OrthoViewBlindTest : public OrthoViewTest, public ::testing::WithParamInterface<BlindCase> {};

// Fades of 0.25 s in frames of 0.05 s.
TEST_P(OrthoViewBlindTest, FadesInAndOutAndSwitchesItselfOff) {
  view->ShowTitleView();
  int index = 0;
  // The checks follow each step directly. A Show or Hide row therefore states what holds before a
  // frame has run, and only a Wait row lets the fade move on.
  for (const BlindStep& step : GetParam().steps) {
    if (step.kind == BlindStep::Show) view->ShowBlind(step.alpha);
    if (step.kind == BlindStep::Hide) view->HideBlind();
    if (step.kind == BlindStep::Wait) Step(step.frames);
    EXPECT_EQ(BlindOn(), step.on) << "step " << index;
    if (step.expectedAlpha >= 0.0f) {
      EXPECT_NEAR(blind->Alpha(), step.expectedAlpha, 1e-4f) << "step " << index;
    }
    ++index;
  }
}

// Hide leaves the blind on until its fade has run out, which is why it reads on right after the
// call and off six frames later. In ShowAgainWhileFadingOut the second Show comes two frames into
// the fade-out, 0.1 s of 0.25 s, and starts again from 0. The ten frames after it run well past
// the point where the old fade would have switched the blind off. Showing a blind that is fully up
// goes on from its present 0.3.
INSTANTIATE_TEST_SUITE_P(
    Steps, OrthoViewBlindTest,
    ::testing::Values(
        BlindCase{"ShowThenHide",
                  {{BlindStep::Show, 0.3f, 0, true, 0.0f},
                   {BlindStep::Wait, 0, 6, true, 0.3f},
                   {BlindStep::Hide, 0, 0, true, 0.3f},
                   {BlindStep::Wait, 0, 6, false, 0.0f}}},
        BlindCase{"DefaultDimming", {{BlindStep::Show, 0.55f, 0, true, 0.0f}, {BlindStep::Wait, 0, 6, true, 0.55f}}},
        // Switching on a blind that is still on would leave its fade-out running.
        BlindCase{"ShowAgainWhileFadingOut",
                  {{BlindStep::Show, 0.3f, 0, true, -1.0f},
                   {BlindStep::Wait, 0, 6, true, 0.3f},
                   {BlindStep::Hide, 0, 0, true, -1.0f},
                   {BlindStep::Wait, 0, 2, true, -1.0f},
                   {BlindStep::Show, 0.5f, 0, true, 0.0f},
                   {BlindStep::Wait, 0, 10, true, 0.5f}}},
        BlindCase{"ShowWhileShownKeepsItOn",
                  {{BlindStep::Show, 0.3f, 0, true, -1.0f},
                   {BlindStep::Wait, 0, 6, true, 0.3f},
                   {BlindStep::Show, 0.55f, 0, true, 0.3f},
                   {BlindStep::Hide, 0, 0, true, -1.0f},
                   {BlindStep::Wait, 0, 6, false, 0.0f}}},
        BlindCase{"HideWhenOffDoesNothing", {{BlindStep::Hide, 0, 0, false, -1.0f}, {BlindStep::Wait, 0, 6, false, -1.0f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrthoViewTest, ABlindThatFadesWithoutEndIsGivenAnEnd) {
  engine::GameObject* copyTemplate = engine::GameObject::CreateTemplate("View");
  engine::GameObject* panel = engine::GameObject::Create<engine::RectTransform>("Blind", copyTemplate->GetTransform());
  panel->AddComponent<engine::CanvasGroup>();
  auto* fade = panel->AddComponent<UIFadeAnimation>();
  // Zero stands for a fade without end. It is set on the template before copying, so the copy
  // brings it along and the view has to correct it to 1, or the blind would never switch off.
  fade->repeatNum = 0;
  copyTemplate->AddComponent<OrthoView>()->blind = fade;
  engine::GameObject* copy = engine::Instantiate(*copyTemplate);
  EXPECT_EQ(copy->GetComponent<OrthoView>()->blind->repeatNum, 1);
}

TEST_F(OrthoViewTest, TheCoinFollowsTheCounterAndRestsTurnedTowardTheCamera) {
  view->ShowGold();
  EXPECT_TRUE(view->UpperCamera->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(view->gold->ActiveSelf());
  // Only x and y follow the counter. The depth passed in, 7, is dropped and the coin stays at -2.
  view->UpdateGold({1.5f, 5.0f, 7.0f});
  EXPECT_EQ(view->gold->GetTransform()->LocalPosition(), engine::Vector3(1.5f, 5.0f, -2.0f));
  view->PlayGoldAnim();
  Step(7);
  const float spun = view->goldModel->GetTransform()->LocalEulerAngles().y;
  // The spin must have left the rest angle by now, otherwise the checks after StopGoldAnim would
  // prove nothing.
  EXPECT_GT(std::abs(spun - 68.5f), 1.0f) << "the spin turned it";
  const auto expectRest = [this] {
    const engine::Vector3 angles = view->goldModel->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 68.5f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
  };
  view->StopGoldAnim();
  expectRest();
  // A spin that had only been set back and not stopped would turn the coin again within these
  // frames.
  Step(3);
  expectRest();
  view->HideGold();
  EXPECT_FALSE(view->UpperCamera->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(view->gold->ActiveSelf());
}

TEST_F(OrthoViewTest, InitGivesBackTheGoldEffectsStillOutAndNoneTwice) {
  const std::string name = view->goldEffectTemplate->Name();
  // Null actions are accepted, so an effect can be shown just for its looks.
  view->ShowGoldEffect({}, target, nullptr, nullptr);
  engine::GameObject* landed = view->CurrentGoldEffect()->GetGameObject();
  Step(static_cast<int>(4.5f / kFrame));  // it lands and goes back by itself
  ASSERT_TRUE(ObjectManager::IsWaiting(landed));
  view->ShowGoldEffect({}, target, nullptr, nullptr);
  view->ShowGoldEffect({}, target, nullptr, nullptr);
  Step(20);  // both still flying
  // Taken while two effects are out, so that Init must raise it by exactly two. Giving the landed
  // effect back again would make it three.
  const std::size_t waiting = ObjectManager::FindGroup(name)->Objects.size();
  view->Init();
  EXPECT_EQ(view->GoldEffectCount(), 0u);
  EXPECT_EQ(ObjectManager::FindGroup(name)->Objects.size(), waiting + 2) << "the two in flight, not the landed one";
  std::set<engine::GameObject*> handedOut;
  // The number is fixed before the loop because pulling objects can change the group. An object
  // that waits twice would come out twice, and the set would then be smaller than this number.
  const std::size_t all = ObjectManager::FindGroup(name)->Objects.size();
  for (std::size_t i = 0; i < all; ++i) handedOut.insert(ObjectManager::Pull(view->goldEffectTemplate));
  EXPECT_EQ(handedOut.size(), all) << "no effect is handed out twice";
}

TEST_F(OrthoViewTest, AGoldFlyInRunsItsActionsUnderTheView) {
  int firsts = 0, seconds = 0;
  view->ShowGoldEffect({0.0f, -2.0f, 0.0f}, target, [&] { ++firsts; }, [&] { ++seconds; });
  // The view was built hidden, so showing the effect has to switch it on as well.
  EXPECT_TRUE(view->GetGameObject()->ActiveSelf());
  GoldEffect* effect = view->CurrentGoldEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetTransform()->Parent(), view->GetTransform());
  EXPECT_EQ(effect->IntervalTime, 0.05f);
  // Four seconds, about 80 frames, cover the whole flight, and each action must have run exactly
  // once by then.
  Step(static_cast<int>(4.0f / kFrame));
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(seconds, 1);
}

TEST_F(OrthoViewTest, TheRevealShowsOnTheOverlayLayerAndItsEffectDimsTheBlind) {
  view->ShowNewShark(0, 20);
  // Without character models the reveal logs and shows nothing of a model,
  // but the view and the reveal are on.
  EXPECT_TRUE(view->newShark->GetGameObject()->ActiveSelf());
  view->ShowBlind(0.2f);
  view->ShowNewSharkBackEffect();
  // No frame has run since ShowBlind, so the back effect sets the alpha to 0.55 directly and does
  // not wait for the fade toward 0.2.
  EXPECT_NEAR(blind->Alpha(), 0.55f, 1e-5f);
  view->InitNewSharkPosY(1.0f);
  // The height passed in is raised by 0.2: 1.0 becomes 1.2.
  EXPECT_NEAR(view->newShark->GetTransform()->Position().y, 1.2f, 1e-5f);
  int ended = 0;
  view->StartRiseNewSharkGauge([&] { ++ended; });
  // Three seconds are enough for the gauge to finish rising, and its callback must come just once.
  Step(60);
  EXPECT_EQ(ended, 1);
  view->HideNewShark();
  EXPECT_FALSE(view->newShark->GetGameObject()->ActiveSelf());
  EXPECT_EQ(view->newShark->GetGameObject()->Layer(), GameLayers::Ortho);
}

}  // namespace

