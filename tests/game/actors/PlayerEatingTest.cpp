/*
 * Checks what an actor may eat, what it earns and what happens to the thing eaten, from a direct
 * EatShark call up to a bite found by a physics step. Most tests place the prey out of reach and
 * hand its collider to OnTriggerEnter themselves, so one contact is judged at a time. Effects that
 * come at once, such as experience and disabled colliders, are checked before stepping, and
 * delayed ones, such as removal, after it. The expected rewards depend on the level tables in the
 * game code and change with them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "game/actors/Character.h"
#include "game/actors/PlayerTestSupport.h"

namespace {

using engine::Vector3;
using playertest::PlayerSceneTest;
using playertest::TestActor;

// The levels and flags of both sides, followed by whether the prey is eaten and the reward
// reported.
struct SharkCase {
  const char* name;
  int eaterLevel;
  int preyLevel;
  bool eaterGod;
  bool preyGod;
  bool preyBoss;
  bool eaten;
  float reward;
};

class PlayerEatSharkTest : public PlayerSceneTest, public ::testing::WithParamInterface<SharkCase> {};

TEST_P(PlayerEatSharkTest, OnlyTheBiggerOrAGodEatsARival) {
  const SharkCase& c = GetParam();
  TestActor* eater = Spawn({0.0f, -50.0f, 0.0f}, false, 1);
  TestActor* prey = Spawn({3.0f, -50.0f, 0.0f}, false, 2);
  eater->SetLevel(c.eaterLevel);
  prey->SetLevel(c.preyLevel);
  eater->God = c.eaterGod;
  prey->God = c.preyGod;
  prey->IsBoss = c.preyBoss;
  std::vector<std::string> events;
  // Each listener records a question mark when its argument is wrong, so the one comparison of the
  // list checks order and arguments together.
  eater->KillBossPlayerAction.Add([&events] { events.push_back("boss"); });
  eater->KillOtherPlayerAction.Add(
      [&events, prey](Player* victim) { events.push_back(victim == prey ? "other" : "?"); });
  eater->KillAction.Add([&events, eater](Player* by) { events.push_back(by == eater ? "kill" : "?"); });
  eater->UpdateRankAction.Add([&events](Player* who) { events.push_back(who == nullptr ? "rank" : "?"); });

  // The start value of -1 is no valid result: a refused bite has to write 0 itself for the check
  // to pass.
  float reward = -1.0f;
  // With false as the last argument the prey is switched off within the call instead of hanging in
  // the mouth first.
  const bool eaten = eater->EatShark(prey, reward, false);

  EXPECT_EQ(eaten, c.eaten);
  EXPECT_FLOAT_EQ(reward, c.reward);
  EXPECT_EQ(prey->IsAlive, !c.eaten);
  EXPECT_EQ(prey->Enabled(), !c.eaten);
  EXPECT_EQ(prey->GetGameObject()->ActiveSelf(), !c.eaten);
  EXPECT_EQ(eater->KillNum, c.eaten ? 1 : 0);
  if (c.eaten) {
    // A boss raises its own event in place of the one for other players, never both. The kill
    // event with the eater and the rank event with null follow in either case.
    EXPECT_EQ(events, (std::vector<std::string>{c.preyBoss ? "boss" : "other", "kill", "rank"}));
    EXPECT_EQ(prey->KillPlayer, eater);
  } else {
    EXPECT_TRUE(events.empty());
  }
}

// A god ignores levels but not another god: the level 5 god gets nothing from the level 1 god,
// although it is bigger as well.
INSTANTIATE_TEST_SUITE_P(
    Rivals, PlayerEatSharkTest,
    ::testing::Values(SharkCase{"Bigger", 3, 2, false, false, false, true, 20.0f},
                      SharkCase{"Equal", 2, 2, false, false, false, false, 0.0f},
                      SharkCase{"Smaller", 2, 3, false, false, false, false, 0.0f},
                      // A rival of level 5 pays 10 + 0.25 x 100.
                      SharkCase{"GodEatsHigher", 1, 5, true, false, false, true, 35.0f},
                      SharkCase{"GodsDoNotEatGods", 5, 1, true, true, false, false, 0.0f},
                      SharkCase{"NobodyEatsAGod", 5, 1, false, true, false, false, 0.0f},
                      SharkCase{"Boss", 3, 2, false, false, true, true, 20.0f},
                      // The last level of the tables still pays from them.
                      SharkCase{"TopLevel", 49, 49, true, false, false, true, 255.0f}),
    [](const ::testing::TestParamInfo<SharkCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerSceneTest, AnEatenRivalHangsInTheMouthThenGoesHome) {
  TestActor* eater = Spawn({0.0f, -50.0f, 0.0f}, false, 1);
  TestActor* prey = Spawn({3.0f, -50.0f, 0.0f}, false, 2);
  eater->SetLevel(3);
  float reward = 0.0f;
  // The prey still has its starting level of 1, so level 3 is enough. The last argument of true
  // asks for the prey to be carried in the mouth.
  ASSERT_TRUE(eater->EatShark(prey, reward, true));

  ASSERT_NE(eater->Character, nullptr);
  EXPECT_EQ(prey->GetTransform()->Parent(), eater->Character->eatSharkPos);
  EXPECT_TRUE(eater->GetAnimator()->GetBool("AttackPlayer"));
  // After 1.1 seconds the attack pose is over, but the prey still hangs at the mouth's origin. It
  // is let go between there and 1.5 seconds.
  StepSeconds(1.1f);
  EXPECT_FALSE(eater->GetAnimator()->GetBool("AttackPlayer"));
  EXPECT_EQ(prey->GetTransform()->LocalPosition(), Vector3::Zero());
  EXPECT_TRUE(prey->GetGameObject()->ActiveSelf());

  // The release does not depend on the eater staying awake.
  eater->GetGameObject()->SetActive(false);
  StepSeconds(0.4f);
  // Back under its old parent, the prey no longer depends on the eater, whose object may be reused
  // or destroyed.
  EXPECT_EQ(prey->GetTransform()->Parent(), home);
  EXPECT_FALSE(prey->GetGameObject()->ActiveSelf());
}

TEST_F(PlayerSceneTest, DieRaisesTheDeathEventsInOrderAndSilencesTheColliders) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f});
  TestActor* killer = Spawn({5.0f, -50.0f, 0.0f}, false, 2);
  std::vector<std::string> order;
  actor->RemoveRankAction.Add([&order](Player*) { order.push_back("RemoveRank"); });
  actor->DieAction.Add([&order] { order.push_back("Die"); });
  actor->DieAction2.Add([&order](Player*) { order.push_back("Die2"); });
  actor->KilledAction.Add([&order, killer](Player* by) { order.push_back(by == killer ? "Killed" : "?"); });
  actor->UpdateInfoAction.Add([&order](int index, Player*) { order.push_back("Info" + std::to_string(index)); });

  actor->Die(killer);

  // Listeners can rely on this order: the rank entry goes first, both death events follow, then
  // the killer is named, and the info update closes the list.
  EXPECT_EQ(order, (std::vector<std::string>{"RemoveRank", "Die", "Die2", "Killed", "Info1"}));
  EXPECT_FALSE(actor->IsAlive);
  EXPECT_TRUE(actor->GetAnimator()->GetBool("Die"));
  std::vector<engine::Collider*> colliders;
  // The flag includes inactive children, so a collider on a hidden part is checked too.
  actor->GetComponentsInChildren(colliders, true);
  // An empty list would let the loop below pass without checking a single collider.
  ASSERT_FALSE(colliders.empty());
  for (engine::Collider* collider : colliders) EXPECT_FALSE(collider->Enabled()) << collider->GetGameObject()->Name();
}

// What each kind of contact pays, and what becomes of the thing touched.
enum class Prey { PlainFood, Fish, SpecialFish, Seagull, Stickman };

// The flag at the end tells whether the object itself is switched off after the bite; plain food
// loses its collider but stays in view.
struct RewardCase {
  const char* name;
  Prey prey;
  float reward;
  bool removed;
};

class PlayerRewardTest : public PlayerSceneTest, public ::testing::WithParamInterface<RewardCase> {
 protected:
  engine::Collider* Make(Prey prey) {
    // Twenty units from the actor at the origin, so the bite comes from the test's own call and
    // not from a touch in the steps that follow.
    const Vector3 at{20.0f, -50.0f, 0.0f};
    switch (prey) {
      case Prey::PlainFood:
        return MakeFood("Kelp", at);
      case Prey::Fish:
        // Both kinds of fish hand over their box, while a stickman is touched through its body
        // collider.
        return MakeFish(at)->GetComponent<engine::BoxCollider>();
      case Prey::SpecialFish:
        return MakeFish(at, nullptr, true)->GetComponent<engine::BoxCollider>();
      case Prey::Seagull:
        return MakeFood("ToonSeagull_01", at);
      case Prey::Stickman:
        return MakeUnit(at)->BodyCollider();
    }
    return nullptr;
  }
};

TEST_P(PlayerRewardTest, PaysForTheBite) {
  const RewardCase& c = GetParam();
  PlayerPrefsManager::SetSoundState(true);
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  engine::Collider* collider = Make(c.prey);
  ASSERT_NE(collider, nullptr);
  engine::GameObject* object = collider->GetGameObject();

  actor->OnTriggerEnter(*collider);

  EXPECT_FLOAT_EQ(actor->TotalExp, c.reward);
  // The collider goes off within the bite, which keeps the same thing from being paid for again by
  // a second contact. The object's own removal is read after two steps.
  EXPECT_FALSE(collider->Enabled());
  Step(2);
  EXPECT_EQ(object->ActiveSelf(), !c.removed);
  // The list must hold exactly one entry, so a bite that vibrated twice would fail as well.
  EXPECT_EQ(platform.device->Vibrations(), std::vector<int>{c.prey == Prey::Stickman ? 20 : 10});
}

INSTANTIATE_TEST_SUITE_P(
    Prey, PlayerRewardTest,
    ::testing::Values(RewardCase{"PlainFood", Prey::PlainFood, 1.0f, false},
                      RewardCase{"Fish", Prey::Fish, 1.0f, true},
                      RewardCase{"SpecialFish", Prey::SpecialFish, 5.0f, true},
                      RewardCase{"Seagull", Prey::Seagull, 5.0f, true},
                      RewardCase{"Stickman", Prey::Stickman, 5.0f, true}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerSceneTest, AnEatenFishDiesAndSetsTheBloodFactor) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  Fish* special = MakeFish({20.0f, -50.0f, 0.0f}, nullptr, true);
  actor->OnTriggerEnter(*special->GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(special->IsAlive);
  EXPECT_FALSE(special->Enabled());
  // The special fish leaves a blood factor of 2 on the actor, where it can still be read after the
  // bite.
  EXPECT_FLOAT_EQ(actor->EatEffectScale(), 2.0f);
  EXPECT_EQ(ActiveEffects(Effects::kEatBloodName), 1);
}

TEST_F(PlayerSceneTest, ASeagullBeforeAnyFishBleedsAtFactorZero) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  actor->OnTriggerEnter(*MakeFood("ToonSeagull", {20.0f, -50.0f, 0.0f}));
  // A seagull does not set the factor, so it bleeds with what the actor holds already, which is 0
  // before the first fish.
  EXPECT_FLOAT_EQ(actor->EatEffectScale(), 0.0f);
  bool found = false;
  for (engine::ParticleSystem* blood : engine::FindObjectsOfType<engine::ParticleSystem>()) {
    if (blood->GetGameObject()->Name() != Effects::kEatBloodName) continue;
    found = true;
    EXPECT_FLOAT_EQ(blood->GetTransform()->LocalScale().x, 0.0f);
  }
  // Shows that the effect was really spawned; otherwise the loop would have compared nothing.
  EXPECT_TRUE(found);
}

TEST_F(PlayerSceneTest, NothingIsEatenOutsidePlay) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  engine::BoxCollider* food = MakeFood("Kelp", {20.0f, -50.0f, 0.0f});
  // Three conditions are tried one after another, each undone before the next: out of play, match
  // over, actor disabled. Each has to stop the bite by itself, and the same food serves for all
  // three because it must stay untouched.
  World::IsPlay = false;
  actor->OnTriggerEnter(*food);
  World::IsPlay = true;
  World::IsOver = true;
  actor->OnTriggerEnter(*food);
  World::IsOver = false;
  actor->SetEnabled(false);
  actor->OnTriggerEnter(*food);

  EXPECT_FLOAT_EQ(actor->TotalExp, 0.0f);
  EXPECT_TRUE(food->Enabled());
}

TEST_F(PlayerSceneTest, AnUneatableRivalChangesNothing) {
  PlayerPrefsManager::SetSoundState(true);
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  TestActor* rival = Spawn({5.0f, -50.0f, 0.0f}, false, 2);
  // Both actors are still at level 1, and equal levels do not eat each other. The second contact
  // is the actor's own body, which must not count as a rival.
  actor->OnTriggerEnter(*rival->BodyColid);
  actor->OnTriggerEnter(*actor->BodyColid);

  EXPECT_TRUE(rival->IsAlive);
  EXPECT_TRUE(rival->BodyColid->Enabled());
  EXPECT_TRUE(actor->IsAlive);
  EXPECT_FLOAT_EQ(actor->TotalExp, 0.0f);
  EXPECT_TRUE(platform.device->Vibrations().empty());
}

TEST_F(PlayerSceneTest, ARivalEatenThroughTheMouthPaysAndVibrates) {
  PlayerPrefsManager::SetSoundState(true);
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  TestActor* rival = Spawn({5.0f, -50.0f, 0.0f}, false, 2);
  actor->SetLevel(2);
  actor->OnTriggerEnter(*rival->BodyColid);

  EXPECT_FALSE(rival->IsAlive);
  // SetLevel also raises the experience to the table's value for level 2. The bite adds 15 for a
  // rival of level 1.
  EXPECT_FLOAT_EQ(actor->TotalExp, Player::LevelExpList[2] + 15.0f);
  EXPECT_EQ(platform.device->Vibrations(), std::vector<int>{30});
}

// The whole road of a bite: the physics step reports the mouth's touch to
// the actor on the root.
TEST_F(PlayerSceneTest, TheMouthBitesWhatItTouchesInTheStep) {
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, true, 0);
  TestActor* rival = Spawn({30.0f, -50.0f, 0.0f}, false, 2);
  actor->SetLevel(2);
  actor->TurnImmediately({1.0f, 0.0f, 0.0f});
  // The mouth moved with the turn, so the transforms are synchronised before its position is used
  // to place the prey.
  engine::Physics::SyncTransforms();
  const Vector3 mouth = actor->MouthCollider()->GetTransform()->Position();
  engine::BoxCollider* food = MakeFood("Kelp", mouth);
  food->SetSize({0.2f, 0.2f, 0.2f});
  // The rival was spawned 30 units away and is moved in last, so the step below is the first to
  // find it in the mouth.
  rival->SetPosition(mouth + Vector3(0.0f, 0.0f, 0.0f));

  Step();

  EXPECT_FALSE(food->Enabled());
  EXPECT_FALSE(rival->IsAlive);
  // Both bites fall into the one step: 1 for the food and 15 for the rival of level 1. The kill
  // count rises for the rival alone.
  EXPECT_FLOAT_EQ(actor->TotalExp, Player::LevelExpList[2] + 1.0f + 15.0f);
  EXPECT_EQ(actor->KillNum, 1);
}

// The name is given to the object and is what makes it an item; the collider is built like that of
// any food.
struct ItemCase {
  const char* name;
  bool local;
  bool eaten;
};

class PlayerItemTest : public PlayerSceneTest, public ::testing::WithParamInterface<ItemCase> {};

// The level-up item and the treasure box are the local player's alone.
TEST_P(PlayerItemTest, OnlyTheLocalPlayerTakesAnItem) {
  const ItemCase& c = GetParam();
  PlayerPrefsManager::SetSoundState(true);
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, c.local, c.local ? 0 : 1);
  const Vector3 at{20.0f, -50.0f, 0.0f};
  engine::BoxCollider* item = MakeFood(c.name, at);
  std::vector<Vector3> keys;
  actor->TakeKeyAction.Add([&keys](Vector3 where) { keys.push_back(where); });
  const bool box = std::string(c.name) == "World_TresureBox";

  actor->OnTriggerEnter(*item);

  EXPECT_EQ(item->Enabled(), !c.eaten);
  // An item pays no experience with the bite, not even the one that raises the level.
  EXPECT_FLOAT_EQ(actor->TotalExp, 0.0f);
  // An opponent leaves the item as it was, collider included, so the local player can still take
  // it.
  if (!c.eaten) {
    EXPECT_EQ(actor->Level, 1);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(platform.device->Vibrations().empty());
    return;
  }
  EXPECT_EQ(platform.device->Vibrations(), std::vector<int>{box ? 30 : 10});
  if (box) {
    EXPECT_EQ(keys, std::vector<Vector3>{at});
    EXPECT_EQ(actor->Level, 1);
  } else {
    EXPECT_TRUE(keys.empty());
    // The item is worth two levels, one with the bite and the other within the next quarter of a
    // second, so reading the level once right after the bite shows half the gain.
    EXPECT_EQ(actor->Level, 2);
    StepSeconds(0.25f);
    EXPECT_EQ(actor->Level, 3);
  }
  Step(2);
  EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Items, PlayerItemTest,
                         ::testing::Values(ItemCase{"LevelUpItem", true, true}, ItemCase{"LevelUpItem", false, false},
                                           ItemCase{"World_TresureBox", true, true},
                                           ItemCase{"World_TresureBox", false, false}));

// The local player's level, the experience the opponent then gains, and whether the fish's
// collider is switched off.
struct GateCase {
  int localLevel;
  float gained;
  bool colliderOff;
};

class PlayerOpponentGateTest : public PlayerSceneTest, public ::testing::WithParamInterface<GateCase> {};

// Opponents start growing once the local player has reached level 2; the
// fish is eaten either way.
TEST_P(PlayerOpponentGateTest, OpponentsGainOnceTheLocalPlayerHasGrown) {
  const GateCase& c = GetParam();
  // The gate looks at the local player's level and not at the opponent's own, which stays the same
  // in both cases.
  SetLocalLevel(c.localLevel);
  TestActor* opponent = Spawn({0.0f, -50.0f, 0.0f});
  Fish* fish = MakeFish({20.0f, -50.0f, 0.0f});
  engine::BoxCollider* collider = fish->GetComponent<engine::BoxCollider>();

  opponent->OnTriggerEnter(*collider);

  EXPECT_FALSE(fish->IsAlive);
  EXPECT_FLOAT_EQ(opponent->TotalExp, c.gained);
  // The collider goes off together with the gain: at local level 1 the fish dies, but its collider
  // stays on and nothing is paid.
  EXPECT_EQ(collider->Enabled(), !c.colliderOff);
}

INSTANTIATE_TEST_SUITE_P(LocalLevels, PlayerOpponentGateTest,
                         ::testing::Values(GateCase{1, 0.0f, false}, GateCase{2, 1.0f, true}));

struct ProbeCase {
  const char* name;
  int kind;  // 0 plain food, 1 fish, 2 special fish, 3 stickman, 4 smaller rival, 5 equal rival
  bool opens;
};

class PlayerMouthProbeTest : public PlayerSceneTest, public ::testing::WithParamInterface<ProbeCase> {};

// The mouth opens for stickmen, special fish and smaller rivals just ahead.
TEST_P(PlayerMouthProbeTest, OpensForWhatItMayEat) {
  const ProbeCase& c = GetParam();
  TestActor* actor = Spawn({0.0f, -50.0f, 0.0f}, false, 1);
  actor->SetLevel(3);
  actor->TurnImmediately({1.0f, 0.0f, 0.0f});
  engine::Physics::SyncTransforms();
  // The distance grows with the creature's scale, so the target stays just in front of the mouth
  // at level 3 too.
  const Vector3 ahead = actor->MouthPos() + Vector3(0.6f * actor->GetTransform()->LocalScale().x, 0.0f, 0.0f);
  // Something behind the creature is never seen.
  MakeUnit(actor->MouthPos() - Vector3(4.0f, 0.0f, 0.0f));
  switch (c.kind) {
    case 0: MakeFood("Kelp", ahead); break;
    case 1: MakeFish(ahead); break;
    case 2: MakeFish(ahead, nullptr, true); break;
    case 3: MakeUnit(ahead); break;
    // The actor has level 3: a rival of level 2 opens the mouth, one of level 3 does not.
    case 4: Spawn(ahead, false, 2)->SetLevel(2); break;
    case 5: Spawn(ahead, false, 2)->SetLevel(3); break;
    default: break;
  }
  // The target was placed after the first synchronisation, so the probe needs this second one to
  // find it.
  engine::Physics::SyncTransforms();

  actor->ProbeMouth();

  EXPECT_EQ(actor->GetAnimator()->GetBool("DetectPlayer"), c.opens);
}

// Opening is narrower than eating: plain food and ordinary fish are eaten on contact, yet the
// mouth stays shut for them.
INSTANTIATE_TEST_SUITE_P(Ahead, PlayerMouthProbeTest,
                         ::testing::Values(ProbeCase{"PlainFood", 0, false}, ProbeCase{"Fish", 1, false},
                                           ProbeCase{"SpecialFish", 2, true}, ProbeCase{"Stickman", 3, true},
                                           ProbeCase{"SmallerRival", 4, true}, ProbeCase{"EqualRival", 5, false}),
                         [](const ::testing::TestParamInfo<ProbeCase>& info) { return std::string(info.param.name); });

}  // namespace
