/*
 * Drives the shark offer through a whole built world: the fixture scripts the pointer, fakes the
 * adverts and steps the runtime, so a tap travels through camera, input and offer to the fake
 * advert and back as a TryAction call. ShowOnTitle has to come before taps, because it makes the
 * world present the offer. Some tests call FixedUpdate directly to measure a single swim step,
 * while the tap tests let whole frames pass. The parameterised suites share the fixture and vary
 * one condition per case.
 */
#include "game/creatures/TryShark.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/GameLayers.h"
#include "app/scenes/MatchScene.h"
#include "backend/headless/HeadlessPlatform.h"
#include "backend/headless/ScriptedInputSource.h"
#include "common/ObjectManager.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/actors/LocalPlayer.h"
#include "game/camera/MainCamera.h"
#include "game/flow/World.h"
#include "support/FakeAdManager.h"
#include "support/SceneTestSupport.h"
#include "ui/menus/SocialScreen.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// The game's world with its offer on a phone-sized screen, a pointer the
// test moves and an advert front end the test plays.
class TrySharkTest : public scenetest::EngineTest {
 protected:
  // The base fixture comes first, then the screen size, input source and advert manager, all in
  // place before BuildWorld creates the world that is tested against them. The offer and camera
  // pointers can only be read once the world exists.
  void SetUp() override {
    EngineTest::SetUp();
    platform = backend::headless::HeadlessPlatform::Install();
    platform.display->SetSize(540, 960);
    input = std::make_shared<backend::headless::ScriptedInputSource>();
    engine::Input::SetSource(input);
    ads = GameObject::Create("AdManager")->AddComponent<adtest::FakeAdManager>();
    world = MatchScene::BuildWorld();
    offer = world->tryShark;
    camera = world->Camera();
    // The first character is owned, as on every first launch.
    PlayerPrefsManager::SetCharacterState(0, ItemState::Unlock);
  }
  void TearDown() override {
    // Input is given no source before the base teardown, so the scripted source of one test is not
    // still installed when the next one begins.
    engine::Input::SetSource(nullptr);
    EngineTest::TearDown();
  }

  // Runs whole frames, rounding to the nearest count: 0.5 s gives 30 steps and 0.1 s gives 6.
  // Without the added 0.5 the cast would drop a frame whenever the division lands just under a
  // whole number.
  static void Seconds(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::Step(kFrame);
  }

  // A title with the offer, as the world shows it on the third match.
  void ShowOnTitle() {
    // The play number is stored before Init and ShowTryShark, which has to agree to the offer
    // before the title view comes up. A failed ASSERT here leaves only this helper, not the
    // calling test.
    PlayerPrefsManager::SetPlayNum(3);
    world->Init(1, false);
    ASSERT_TRUE(world->ShowTryShark());
    world->ShowTitleView();
  }

  // Press and release over a world point, where the follow camera draws it.
  void TapAt(const Vector3& world) {
    // The point is projected once, before the press, so the pointer stays put for both frames even
    // if the target swims on. Press and release each get their own step, so that each is seen in a
    // frame of its own. The parameter hides the fixture's world field in this method.
    const Vector3 at = camera->Cam()->WorldToScreenPoint(world);
    input->MovePointer({at.x, at.y});
    input->PressMouseButton(0);
    engine::Runtime::Step(kFrame);
    input->ReleaseMouseButton(0);
    engine::Runtime::Step(kFrame);
  }
  // Reads the model's position anew on each call, since the offer moves between taps.
  void TapOffer() { TapAt(offer->modelPosition->Position()); }

  void CountTries() {
    // The handler captures the fixture, and the ids pile up in tried, so a test can check both how
    // often a try was granted and for which character.
    offer->TryAction += [this](int id) { tried.push_back(id); };
  }

  backend::headless::HeadlessPlatform platform;
  std::shared_ptr<backend::headless::ScriptedInputSource> input;
  // These raw pointers refer to objects of the scene; the fixture fills them in SetUp and never
  // deletes them.
  adtest::FakeAdManager* ads = nullptr;
  World* world = nullptr;
  TryShark* offer = nullptr;
  MainCamera* camera = nullptr;
  std::vector<int> tried;
};

TEST_F(TrySharkTest, OffersOnlyLockedCharactersOtherThanTheSocialOne) {
  const int count = static_cast<int>(ResourceManager::CharacterModelList().size());
  for (int id = 0; id < count; ++id) {
    // Every even id becomes owned, which leaves only odd ids to offer. Played is used here, where
    // other tests use Unlock, so both states are shown to count as owned.
    if (id % 2 == 0) PlayerPrefsManager::SetCharacterState(id, ItemState::Played);
  }
  const int social = SocialScreen::CharacterId();
  ASSERT_TRUE(offer->Init(world->LocalPlayer(), camera));
  // The pick is random, so one draw proves little; forty rounds make a wrong candidate likely to
  // turn up. The loop over CandidateIds below then checks the list itself, including ids that were
  // never drawn.
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(offer->ChangeToRandomModel());
    EXPECT_EQ(offer->ModelId % 2, 1) << "owned characters are never offered";
    EXPECT_NE(offer->ModelId, social);
  }
  for (int id : offer->CandidateIds()) {
    EXPECT_EQ(PlayerPrefsManager::GetCharacterState(id), ItemState::Lock);
    EXPECT_NE(id, social);
  }
  // The shown model is the offered character's, in its own colour, under the spot.
  GameObject* model = offer->ModelInstance();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Name(), ResourceManager::GetCharacterModel(offer->ModelId)->Name());
  EXPECT_EQ(model->GetTransform()->Parent(), offer->modelParent.Get());
  EXPECT_TRUE(model->ActiveSelf());
}

TEST_F(TrySharkTest, ANewModelGivesTheOldOneBackToThePool) {
  ASSERT_TRUE(offer->Init(world->LocalPlayer(), camera));
  GameObject* first = offer->ModelInstance();
  ASSERT_TRUE(offer->ChangeToRandomModel());
  // The old model is pooled, not destroyed, so the pointer taken before the change can still be
  // compared. A child count of 1 shows that it has also left modelParent.
  EXPECT_TRUE(ObjectManager::IsWaiting(first));
  EXPECT_NE(offer->ModelInstance(), first);
  EXPECT_EQ(offer->modelParent->ChildCount(), 1);
}

TEST_F(TrySharkTest, WithNothingLockedBesidesTheSocialRewardThereIsNoOffer) {
  const int count = static_cast<int>(ResourceManager::CharacterModelList().size());
  for (int id = 0; id < count; ++id) {
    if (id != SocialScreen::CharacterId()) PlayerPrefsManager::SetCharacterState(id, ItemState::Unlock);
  }
  // Switched on first, so that finding it inactive afterwards proves that Init itself turned it
  // off.
  offer->GetGameObject()->SetActive(true);
  EXPECT_FALSE(offer->Init(world->LocalPlayer(), camera));
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf());
  offer->Show();
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf()) << "nothing to show";

  // The same play number and Init call as in ShowOnTitle, so the refusal comes from the lack of
  // candidates and not from the match count.
  PlayerPrefsManager::SetPlayNum(3);
  world->Init(1, false);
  EXPECT_FALSE(world->ShowTryShark());
}

TEST_F(TrySharkTest, ComesIntoViewTwoUnitsBelowThePlayerWithItsVisualsOn) {
  ShowOnTitle();
  EXPECT_TRUE(offer->GetGameObject()->ActiveSelf());
  const float playerY = world->LocalPlayer()->GetTransform()->Position().y;
  EXPECT_NEAR(offer->GetTransform()->Position().y, playerY - TryShark::kSwimDepth, 1e-3f);
  EXPECT_TRUE(offer->modelPosition->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(offer->iconImage->ActiveSelf());
  EXPECT_TRUE(offer->tryText->ActiveSelf());
  EXPECT_TRUE(offer->backEffect->ActiveSelf());
  world->StartGame(false);
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf()) << "a match sends the offer away";
}

// The swim speed by the camera's state, the player's heading and level.
struct SpeedCase {
  // Becomes the end of the generated test's name.
  const char* name;
  int level;
  bool title;
  // The x part of the player's MoveDirection: positive is right, negative left, zero standing
  // still.
  float playerHeading;
  // Signed units per second along x, so a negative value moves the offer left.
  float speed;
};

class TrySharkSpeedTest : public TrySharkTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TrySharkSpeedTest, SwimsAtTheSpeedOfTheMoment) {
  const SpeedCase& c = GetParam();
  ShowOnTitle();
  if (!c.title) camera->ReadyToStart();
  LocalPlayer* player = world->LocalPlayer();
  player->Level = c.level;
  player->MoveDirection = Vector3(c.playerHeading, 0.0f, 0.0f);
  const float before = offer->GetTransform()->Position().x;
  // Called directly instead of stepping the runtime, so exactly one step lies between the two
  // positions and the distance must equal speed times the fixed time step.
  offer->FixedUpdate();
  EXPECT_NEAR(offer->SwimSpeed(), c.speed, 1e-4f);
  EXPECT_NEAR(offer->GetTransform()->Position().x - before, c.speed * engine::Time::FixedDeltaTime(), 1e-4f);
}

// On the title the offer makes 4 when the player heads its way and -1 otherwise; in play it makes
// 15 whatever the heading. Level adds up to a fifth, evenly from level 1 to 4: level 2 gives 4 *
// (1 + 0.2 / 3), about 4.27, level 4 gives 4 * 1.2 = 4.8 and 15 * 1.2 = 18. Level 10 stays at 18,
// which pins the cap.
INSTANTIATE_TEST_SUITE_P(Moments, TrySharkSpeedTest,
                         ::testing::Values(SpeedCase{"TitleSameWay", 1, true, 1.0f, 4.0f},
                                           SpeedCase{"TitleOtherWay", 1, true, -1.0f, -1.0f},
                                           SpeedCase{"TitleStandingStill", 1, true, 0.0f, -1.0f},
                                           SpeedCase{"Play", 1, false, -1.0f, 15.0f},
                                           SpeedCase{"TitleLevelTwo", 2, true, 1.0f, 4.0f * (1.0f + 0.2f / 3.0f)},
                                           SpeedCase{"TitleLevelFour", 4, true, 1.0f, 4.8f},
                                           SpeedCase{"PlayLevelFour", 4, false, 1.0f, 18.0f},
                                           SpeedCase{"PlayLevelTen", 10, false, 1.0f, 18.0f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST_F(TrySharkTest, TurnsAScreenWidthPastThePlayerAndComesBackBelowIt) {
  ShowOnTitle();
  LocalPlayer* player = world->LocalPlayer();
  player->MoveDirection = Vector3(1.0f, 0.0f, 0.0f);
  const Vector3 at = player->GetTransform()->Position();
  // The turning distance is the visible width at the model's own depth, hence the z offset of
  // modelPosition.
  const float width = camera->ScreenWorldSizeWithAdditionalLength(std::fabs(offer->modelPosition->LocalPosition().z)).x;
  // Starts 0.01 short of the limit, so the step itself carries it across. The height is 5 units
  // off on purpose, to show that the turn puts it back below the player.
  offer->GetTransform()->SetPosition(Vector3(at.x + width - 0.01f, at.y + 5.0f, 0.0f));
  offer->FixedUpdate();
  EXPECT_FALSE(offer->MovingRight());
  EXPECT_NEAR(offer->modelPosition->LocalEulerAngles().y, 180.0f, 1e-3f);
  EXPECT_NEAR(offer->GetTransform()->Position().y, at.y - TryShark::kSwimDepth, 1e-3f);
  EXPECT_TRUE(offer->GetGameObject()->ActiveSelf()) << "on the title it swims back";

  // In play, the turn out of view is the offer's last.
  camera->ReadyToStart();
  // The offer now heads left, so it is placed beyond the left limit; the same turn happens, but
  // this time it also deactivates the object.
  offer->GetTransform()->SetPosition(Vector3(at.x - width - 1.0f, at.y, 0.0f));
  offer->FixedUpdate();
  EXPECT_TRUE(offer->MovingRight());
  EXPECT_NEAR(offer->modelPosition->LocalEulerAngles().y, 0.0f, 1e-3f);
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf());
}

TEST_F(TrySharkTest, ATapAfterTwoSecondsPlaysAnAdvertWhoseRewardIsTriedOnce) {
  CountTries();
  ShowOnTitle();
  ads->SetRewardedReady(true);
  Seconds(TryShark::kTouchDelay + 0.1f);
  TapOffer();
  EXPECT_EQ(ads->RewardedShows(), 1);
  EXPECT_TRUE(offer->AdPending());
  // The first advert is still open, so this tap must not ask for a second one.
  TapOffer();
  EXPECT_EQ(ads->RewardedShows(), 1) << "one request at a time";

  ads->EarnReward();
  ads->CloseRewarded();
  Seconds(0.1f);
  ASSERT_EQ(tried.size(), 1u);
  EXPECT_EQ(tried[0], offer->ModelId);
  EXPECT_FALSE(offer->GetGameObject()->ActiveSelf());
  // Repeats the whole reward sequence after the try was granted; tried must stay at one entry.
  ads->EarnReward();
  ads->CloseRewarded();
  Seconds(0.2f);
  EXPECT_EQ(tried.size(), 1u) << "the advert pays once";
}

TEST_F(TrySharkTest, AnAdvertClosedWithoutItsRewardGrantsNothingAndLetsTheNextTapTryAgain) {
  CountTries();
  ShowOnTitle();
  Seconds(TryShark::kTouchDelay + 0.1f);
  TapOffer();  // nothing ready: closed at once
  EXPECT_EQ(ads->RewardedShows(), 0);
  EXPECT_FALSE(offer->AdPending());
  ads->SetRewardedReady(true);
  TapOffer();
  EXPECT_EQ(ads->RewardedShows(), 1);
  // Closed without EarnReward: the request ends, no id is reported and the offer stays active for
  // another tap.
  ads->CloseRewarded();
  Seconds(0.1f);
  EXPECT_TRUE(tried.empty());
  EXPECT_FALSE(offer->AdPending());
  EXPECT_TRUE(offer->GetGameObject()->ActiveSelf());
  ads->SetRewardedReady(true);
  TapOffer();
  EXPECT_EQ(ads->RewardedShows(), 2);
  ads->EarnReward();
  ads->CloseRewarded();
  Seconds(0.1f);
  EXPECT_EQ(tried.size(), 1u);
}

// Taps that start no advert.
struct IgnoredCase {
  const char* name;
  // Each value breaks one condition for a tap to count.
  enum class Why { TooEarly, Selected, IntroShowing, Hidden, Missed } why;
};

class TrySharkIgnoredTapTest : public TrySharkTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(TrySharkIgnoredTapTest, StartsNoAdvert) {
  using Why = IgnoredCase::Why;
  const Why why = GetParam().why;
  ShowOnTitle();
  ads->SetRewardedReady(true);
  // Every case but TooEarly waits out the delay, so the delay cannot be what stops those taps.
  if (why != Why::TooEarly) Seconds(TryShark::kTouchDelay + 0.1f);
  if (why == Why::Selected) {
    auto* events = GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    events->SetSelectedGameObject(GameObject::Create("Button"));
  }
  if (why == Why::IntroShowing) offer->introToPlay = GameObject::Create("IntroToPlay");
  if (why == Why::Hidden) {
    // A tap target outside the hidden parts, as a scene may place it.
    offer->GetGameObject()->SetLayer(GameLayers::Touch);
    // Hide leaves the root object active, so this collider can still be hit and the refusal has to
    // come from the hidden state.
    offer->GetGameObject()->AddComponent<engine::BoxCollider>()->SetSize(Vector3(6.0f, 4.0f, 6.0f));
    offer->Hide();
  }
  if (why == Why::Missed) {
    // Six units above the model, clear of its tap target.
    TapAt(offer->modelPosition->Position() + Vector3(0.0f, 6.0f, 0.0f));
  } else {
    TapOffer();
  }
  EXPECT_EQ(ads->RewardedShows(), 0);
  EXPECT_FALSE(offer->AdPending());
}

INSTANTIATE_TEST_SUITE_P(Taps, TrySharkIgnoredTapTest,
                         ::testing::Values(IgnoredCase{"InTheFirstTwoSeconds", IgnoredCase::Why::TooEarly},
                                           IgnoredCase{"OnASelectedElement", IgnoredCase::Why::Selected},
                                           IgnoredCase{"WhileTheIntroToPlayShows", IgnoredCase::Why::IntroShowing},
                                           IgnoredCase{"WhileHidden", IgnoredCase::Why::Hidden},
                                           IgnoredCase{"BesideTheOffer", IgnoredCase::Why::Missed}),
                         [](const ::testing::TestParamInfo<IgnoredCase>& info) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(TrySharkTest, HidingTurnsTheVisualsOffButTheOfferSwimsOnAndShowsAgain) {
  ShowOnTitle();
  offer->Hide();
  EXPECT_TRUE(offer->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(offer->modelPosition->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(offer->iconImage->ActiveSelf());
  EXPECT_FALSE(offer->tryText->ActiveSelf());
  EXPECT_FALSE(offer->backEffect->ActiveSelf());
  const float before = offer->GetTransform()->Position().x;
  // Thirty frames with the visuals off; the changed x shows that hiding does not pause the swim.
  Seconds(0.5f);
  EXPECT_NE(offer->GetTransform()->Position().x, before);

  ads->SetRewardedReady(true);
  offer->Show();
  Seconds(TryShark::kTouchDelay + 0.1f);
  TapOffer();
  EXPECT_EQ(ads->RewardedShows(), 1) << "shown again, it takes taps";
}

}  // namespace
