/*
 * Checks the HUD drawn over a running match: tags and edge indicators for opponents and the boss,
 * the blinking attack range bar, and the experience, kill and level-up texts. Edge placement and
 * blinking are static functions tested on plain numbers. The other tests use a fixture that wakes
 * a real HUD and calls Init with a level 5 local player. They place players by canvas position,
 * push them in through an update call and read which objects are shown, stepping frames where time
 * matters.
 */
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "common/ObjectManager.h"
#include "common/ObjectPoolPusher.h"
#include "ui/hud/EnemyIndicator.h"
#include "ui/hud/HudTestSupport.h"
#include "ui/hud/IngameProfile.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// One canvas position with the advert setting and the wanted answer; position is read only when
// shown is true.
struct EdgeCase {
  const char* name;
  Vector2 canvasPos;
  bool adsOff;
  bool shown;
  Vector2 position;
};

class EdgeIndicatorTest : public ::testing::TestWithParam<EdgeCase> {};

// The canvas of a 540 x 960 window: 720 x 1280, so the area is 620 x 1180
// (edges at ±310, ±590) and the range 1720 x 2280.
TEST_P(EdgeIndicatorTest, ClampsToTheAreaBorderInsideTheRange) {
  const EdgeCase& c = GetParam();
  const Vector2 area(620.0f, 1180.0f);
  const Vector2 range(1720.0f, 2280.0f);
  Vector2 position;
  ASSERT_EQ(WorldUI::EdgeIndicatorPosition(c.canvasPos, area, range, c.adsOff, position), c.shown);
  if (!c.shown) return;
  EXPECT_FLOAT_EQ(position.x, c.position.x);
  EXPECT_FLOAT_EQ(position.y, c.position.y);
}

// With adverts on, the bottom edge is raised by 100, from -590 to -490. It clamps points that the
// lower edge would let through: in the last case y -560 moves up to -490.
INSTANTIATE_TEST_SUITE_P(
    Positions, EdgeIndicatorTest,
    ::testing::Values(EdgeCase{"OnScreen", {100.0f, 100.0f}, false, false, {}},
                      EdgeCase{"Right", {500.0f, 40.0f}, false, true, {310.0f, 40.0f}},
                      EdgeCase{"Left", {-800.0f, -40.0f}, false, true, {-310.0f, -40.0f}},
                      EdgeCase{"Top", {0.0f, 1000.0f}, false, true, {0.0f, 590.0f}},
                      EdgeCase{"TopRightCorner", {700.0f, 900.0f}, false, true, {310.0f, 590.0f}},
                      EdgeCase{"BeyondTheRange", {2000.0f, 0.0f}, false, false, {}},
                      // Off screen on one axis beyond the range, inside on the other: none.
                      EdgeCase{"FarRightInsideVertically", {1800.0f, 300.0f}, false, false, {}},
                      // Off on both axes, beyond the range on one: that axis keeps its raw value.
                      EdgeCase{"FarRightAbove", {1800.0f, 700.0f}, false, true, {1800.0f, 590.0f}},
                      EdgeCase{"BelowWithAdverts", {0.0f, -900.0f}, false, true, {0.0f, -490.0f}},
                      EdgeCase{"BelowAdvertsOff", {0.0f, -900.0f}, true, true, {0.0f, -590.0f}},
                      EdgeCase{"LeftNearTheBottomWithAdverts", {-700.0f, -560.0f}, false, true, {-310.0f, -490.0f}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

struct BlinkCase {
  int level;
  float period;
};

class AttackRangeBlinkTest : public ::testing::TestWithParam<BlinkCase> {};

// Sampling mid-period keeps float rounding at the boundaries out of the result. With a period of
// 0.3, i = 1 samples 0.45 s and must be visible, i = 2 samples 0.75 s and must be hidden.
TEST_P(AttackRangeBlinkTest, StartsHiddenAndAlternatesEveryPeriod) {
  const BlinkCase& c = GetParam();
  for (int i = 0; i < 6; ++i) {
    const float middle = (static_cast<float>(i) + 0.5f) * c.period;
    EXPECT_EQ(WorldUI::AttackRangeVisible(middle, c.level), i % 2 == 1) << "period " << i;
  }
}

// Level 15 gives 0.3, halfway between 0.5 at level 0 and 0.1 at level 30. Levels 45 and -5 take
// the value of the nearer end.
INSTANTIATE_TEST_SUITE_P(Levels, AttackRangeBlinkTest,
                         ::testing::Values(BlinkCase{0, 0.5f}, BlinkCase{15, 0.3f}, BlinkCase{30, 0.1f},
                                           BlinkCase{45, 0.1f}, BlinkCase{-5, 0.5f}));

class WorldUITest : public hudtest::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    local = MakePlayer("Me", 5, 0, true);
    ui = hud.worldUI;
    // Runs before the HUD is activated, so a derived fixture can still change templates that the
    // HUD reads on waking. Init follows the waking and needs the local player made above.
    BeforeWake();
    ui->GetGameObject()->SetActive(true);
    ui->Init(local);
  }

  // A point of the play plane at that canvas position.
  Vector3 WorldAt(Vector2 canvasPos) const {
    const Vector2 screen = ScreenOf(canvasPos);
    // The depth of 10 puts the point on the play plane; another depth would place the player in
    // front of or behind it.
    return camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 10.0f));
  }

  virtual void BeforeWake() {}

  // No range check here or in Tag: index must be below 70, and slot 0 holds null.
  EnemyIndicator* Indicator(int index) const { return ui->EnemyIndicators()[static_cast<std::size_t>(index)]; }
  IngameProfile* Tag(int index) const { return ui->PlayerProfiles()[static_cast<std::size_t>(index)]; }

  Player* local = nullptr;
  WorldUI* ui = nullptr;
};

// Index 0 is the local player's in this fixture, so slot 0 stays null and opponents use 1 to 69.
// The sizes follow from the 720 x 1280 canvas: 720 - 100 = 620, 1280 + 1000 = 2280 and 720 + 50 =
// 770.
TEST_F(WorldUITest, MakesATagAndIndicatorPerOpponentSlot) {
  ASSERT_EQ(ui->EnemyIndicators().size(), 70u);
  ASSERT_EQ(ui->PlayerProfiles().size(), 70u);
  EXPECT_EQ(ui->EnemyIndicators()[0], nullptr);
  EXPECT_EQ(ui->PlayerProfiles()[0], nullptr);
  for (std::size_t i = 1; i < 70; ++i) {
    EXPECT_FALSE(Shown(ui->EnemyIndicators()[i]));
    EXPECT_FALSE(Shown(ui->PlayerProfiles()[i]));
  }
  EXPECT_NE(ui->NormalBossIndicator(), nullptr);
  EXPECT_FLOAT_EQ(ui->IndicatorArea().x, 620.0f);
  EXPECT_FLOAT_EQ(ui->IndicatorRange().y, 2280.0f);
  EXPECT_FLOAT_EQ(ui->ProfileArea().x, 770.0f);
}

struct TagCase {
  const char* name;
  int level;
  Vector2 canvasPos;
  bool tagShown;
  bool red;
  bool indicatorShown;
};

class WorldUITagTest : public WorldUITest, public ::testing::WithParamInterface<TagCase> {};

// Strength is measured against the local level 5: an equal level is not stronger, 6 is.
TEST_P(WorldUITagTest, TagsAreRedAndIndicatedOnlyForStrongerPlayers) {
  const TagCase& c = GetParam();
  Player* rival = MakePlayer("Rival", c.level, 7);
  rival->GetTransform()->SetPosition(WorldAt(c.canvasPos));
  ui->UpdateEnemyInfos(7, rival);
  IngameProfile* tag = Tag(7);
  EXPECT_EQ(Shown(tag), c.tagShown);
  EXPECT_EQ(Shown(Indicator(7)), c.indicatorShown);
  if (c.tagShown) {
    // Comparing green is enough to tell the two colours apart: 0 for red, 1 for white.
    const engine::Color expected = c.red ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f) : engine::Color::White();
    EXPECT_EQ(tag->nameText->GetColor().g, expected.g);
    EXPECT_EQ(tag->levelText->GetColor().g, expected.g);
    EXPECT_EQ(TextOf(tag->levelText), "Lv." + std::to_string(c.level));
    EXPECT_EQ(TextOf(tag->nameText), "Rival");
    EXPECT_NEAR(tag->TagRect()->AnchoredPosition().x, c.canvasPos.x, 0.5f);
  }
  if (c.indicatorShown) {
    EXPECT_TRUE(Shown(Indicator(7)->Warning));
  }
}

// The tag area reaches 770 / 2 = 385 from the centre, the indicator area 620 / 2 = 310. At x 370 a
// stronger rival is inside the first and outside the second, so it has both; at 600 only the
// indicator remains.
INSTANTIATE_TEST_SUITE_P(
    Rivals, WorldUITagTest,
    ::testing::Values(TagCase{"SameLevelOnScreen", 5, {100.0f, 0.0f}, true, false, false},
                      TagCase{"StrongerOnScreen", 6, {100.0f, 0.0f}, true, true, false},
                      TagCase{"SameLevelOffScreen", 5, {600.0f, 0.0f}, false, false, false},
                      TagCase{"StrongerOffScreen", 6, {600.0f, 0.0f}, false, false, true},
                      TagCase{"WeakerOffScreen", 2, {600.0f, 0.0f}, false, false, false},
                      TagCase{"StrongerJustInsideTheTagArea", 9, {370.0f, 0.0f}, true, true, true}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

TEST_F(WorldUITest, DeadOrSleepingOpponentsAndBadSlotsAreHidden) {
  Player* rival = MakePlayer("Rival", 9, 3);
  rival->GetTransform()->SetPosition(WorldAt({600.0f, 0.0f}));
  ui->UpdateEnemyInfos(3, rival);
  ASSERT_TRUE(Shown(Indicator(3)));
  rival->IsAlive = false;
  ui->UpdateEnemyInfos(3, rival);
  EXPECT_FALSE(Shown(Indicator(3)));
  EXPECT_FALSE(Shown(Tag(3)));
  // A slot outside 1 .. 69 belongs to no opponent and is ignored.
  rival->IsAlive = true;
  for (int index : {0, -1, 70, 500}) ui->UpdateEnemyInfos(index, rival);
  // A live update comes first, so that the last check depends on the inactive object and not on
  // the earlier death.
  ui->UpdateEnemyInfos(3, rival);
  rival->GetGameObject()->SetActive(false);
  ui->UpdateEnemyInfos(3, rival);
  EXPECT_FALSE(Shown(Indicator(3)));
}

TEST_F(WorldUITest, HidePlayerInfosIgnoresIndicesOutsideTheSlots) {
  Player* rival = MakePlayer("Rival", 9, 4);
  rival->GetTransform()->SetPosition(WorldAt({0.0f, 100.0f}));
  ui->UpdateEnemyInfos(4, rival);
  ASSERT_TRUE(Shown(Tag(4)));
  // Index 90 lies past the 70 slots, so hiding the stray must neither reach outside the list nor
  // touch slot 4.
  Player* stray = MakePlayer("Stray", 9, 90);
  ui->HidePlayerInfos(stray);
  EXPECT_TRUE(Shown(Tag(4)));
  ui->HidePlayerInfos(rival);
  EXPECT_FALSE(Shown(Tag(4)));
  ui->UpdateLocalPlayerInfo(0, local);
  ASSERT_TRUE(Shown(ui->LocalPlayerProfile()));
  ui->HidePlayerInfos(local);
  EXPECT_FALSE(Shown(ui->LocalPlayerProfile()));
}

// The tag drops only its first child, the name row, so the level stays readable. An update after
// death hides the whole tag.
TEST_F(WorldUITest, LocalTagLosesItsNameRowAndHidesWhenDead) {
  ui->UpdateLocalPlayerInfo(0, local);
  IngameProfile* tag = ui->LocalPlayerProfile();
  EXPECT_TRUE(Shown(tag));
  EXPECT_FALSE(Shown(tag->FirstChild()));
  EXPECT_EQ(TextOf(tag->levelText), "Lv.5");
  EXPECT_EQ(tag->levelText->GetColor().g, 1.0f) << "never red";
  local->IsAlive = false;
  ui->UpdateLocalPlayerInfo(0, local);
  EXPECT_FALSE(Shown(tag));
}

TEST_F(WorldUITest, BossTagAndIndicatorFollowItsDepth) {
  // The boss is made at level 39, yet its tag must read Lv.30 both in front and in the background.
  Player* boss = MakePlayer("Boss", 39, 0);
  boss->GetTransform()->SetPosition(WorldAt({600.0f, 0.0f}) + Vector3(0.0f, 0.0f, 0.0f));
  ui->UpdateBossInfos(0, boss);
  EXPECT_TRUE(Shown(ui->BossIndicator)) << "in front: the boss-style indicator";
  EXPECT_TRUE(ui->BossIndicator->GetTransform()->Find("Enemy")->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(ui->BossIndicator->GetTransform()->Find("Surrender")->GetGameObject()->ActiveSelf());
  EXPECT_EQ(ui->BossProfile()->nameText->GetColor().g, 0.0f) << "red";
  EXPECT_EQ(TextOf(ui->BossProfile()->levelText), "Lv.30");

  // Far beyond the normal range it still has an indicator.
  boss->GetTransform()->SetPosition(WorldAt({20000.0f, 0.0f}));
  ui->UpdateBossInfos(0, boss);
  EXPECT_TRUE(Shown(ui->BossIndicator));

  // In the background: no indicator, the tag in its muted colours.
  boss->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, 6.0f));
  ui->UpdateBossInfos(0, boss);
  EXPECT_FALSE(Shown(ui->BossIndicator));
  ASSERT_TRUE(Shown(ui->BossProfile()));
  EXPECT_NEAR(ui->BossProfile()->nameText->GetColor().r, 169.0f / 255.0f, 1e-5f);
  EXPECT_NEAR(ui->BossProfile()->countryFlag->GetColor().b, 203.0f / 255.0f, 1e-5f);
  EXPECT_EQ(TextOf(ui->BossProfile()->levelText), "Lv.30");
}

// One second holds five hidden and five shown periods of 0.1 s, so about 32 of 64 frames are
// shown. A period is 6.4 frames long, and the margin of 4 absorbs boundaries that fall between
// frames.
TEST_F(WorldUITest, AttackRangeBarBlinksAndRestartsHiddenAfterHide) {
  int shownFrames = 0;
  // Level 30: a 0.1 s period; 64 frames make a second.
  for (int i = 0; i < 64; ++i) {
    ui->ShowBossAttackRange(WorldAt({0.0f, 0.0f}), Vector3(0.0f, 1.0f, 0.0f), 80.0f, 30);
    shownFrames += Shown(ui->BossAttackRangeBox) ? 1 : 0;
    Step();
  }
  EXPECT_NEAR(shownFrames, 32, 4);
  EXPECT_FLOAT_EQ(ui->BossAttackRangeBox->SizeDelta().y, 80.0f);
  ui->HideBossAttackRange();
  EXPECT_FALSE(Shown(ui->BossAttackRangeBox));
  Step();
  ui->ShowBossAttackRange(WorldAt({0.0f, 0.0f}), Vector3(1.0f, 0.0f, 0.0f), 80.0f, 0);
  EXPECT_FALSE(Shown(ui->BossAttackRangeBox)) << "the blink clock starts again hidden";
}

struct ExpTextCase {
  float amount;
  const char* text;
};

class WorldUIExpTextTest : public WorldUITest, public ::testing::WithParamInterface<ExpTextCase> {};

TEST_P(WorldUIExpTextTest, RoundsToWholeExperience) {
  ui->ShowExpText(GetParam().amount);
  ASSERT_EQ(ui->ExpTexts().size(), 1u);
  EXPECT_EQ(TextOf(ui->ExpTexts()[0]->GetComponentInChildren<engine::Text>(true)), GetParam().text);
  EXPECT_TRUE(ui->ExpTexts()[0]->ActiveSelf());
}

// Amounts go to the nearest whole number, and a gain that rounds to zero still shows its text, as
// +0.
INSTANTIATE_TEST_SUITE_P(Amounts, WorldUIExpTextTest,
                         ::testing::Values(ExpTextCase{7.4f, "+7"}, ExpTextCase{12.6f, "+13"}, ExpTextCase{20.0f, "+20"},
                                           ExpTextCase{0.2f, "+0"}));

// The pooled texts are built with room for the gains they show; a longer one
// grows its buffers and still draws every character, outline and all.
TEST_F(WorldUITest, AGainLongerThanTheTextsRoomStillDrawsEveryCharacter) {
  // "+7" has 2 characters and "+100000000" has 10, hence the factor 5 below. A float holds
  // 100000000 exactly, so no digit changes on the way.
  ui->ShowExpText(7.0f);
  ui->ShowExpText(100000000.0f);
  Step();
  ASSERT_EQ(ui->ExpTexts().size(), 2u);
  const auto* shortText = ui->ExpTexts()[0]->GetComponentInChildren<engine::Text>(true);
  const auto* longText = ui->ExpTexts()[1]->GetComponentInChildren<engine::Text>(true);
  ASSERT_EQ(TextOf(longText), "+100000000");
  // Guards the premise: with room enough for this text, the buffers would not have to grow and the
  // test would prove nothing.
  ASSERT_GT(std::string(TextOf(longText)).size(), std::string(WorldUI::kLongestExpText).size());
  const int shortVertices = shortText->BuiltMesh().CurrentVertCount();
  ASSERT_GT(shortVertices, 0);
  EXPECT_EQ(longText->BuiltMesh().CurrentVertCount(), shortVertices * 5) << "five times the characters of \"+7\"";
}

// A tag's level is built with a level's room, its name with a name's; a
// level longer than its room grows the buffers and draws every character.
TEST_F(WorldUITest, ALevelLongerThanTheTagsRoomStillDrawsEveryCharacter) {
  ASSERT_GT(ui->PlayerProfiles().size(), 1u);
  IngameProfile* tag = ui->PlayerProfiles()[1];
  ASSERT_NE(tag, nullptr);
  engine::Text* level = tag->levelText.Get();
  level->SetText("Lv.1");
  // Rebuilding by hand makes the mesh current without stepping a frame or showing the tag.
  level->Rebuild();
  const int shortVertices = level->BuiltMesh().CurrentVertCount();
  ASSERT_GT(shortVertices, 0);
  tag->SetLevelText(1234567);
  level->Rebuild();
  ASSERT_EQ(TextOf(level), "Lv.1234567");
  ASSERT_GT(std::string(TextOf(level)).size(), std::string(WorldUI::kLongestLevelText).size());
  // "Lv.1" has 4 characters, the long text 10. Multiplying crosswise compares the ratio without
  // integer division.
  EXPECT_EQ(level->BuiltMesh().CurrentVertCount() * 4, shortVertices * 10) << "every character of ten, outline and all";
}

// Texts give themselves back to the pool after showing; one handed out anew
// since must not be given back by Init while it shows for its new user.
TEST_F(WorldUITest, InitNeverGivesBackATextTwice) {
  for (int i = 0; i < 3; ++i) ui->ShowExpText(5.0f);
  // Long enough for the three texts to return themselves, so the next call can hand one of them
  // out again.
  Seconds(1.5f);
  for (engine::GameObject* text : ui->ExpTexts()) EXPECT_TRUE(ObjectManager::IsWaiting(text));
  ui->ShowExpText(6.0f);
  engine::GameObject* reused = ui->ExpTexts().back();
  ui->Init(local);
  EXPECT_TRUE(ui->ExpTexts().empty());
  EXPECT_TRUE(ObjectManager::IsWaiting(reused));
  // Every text now comes out once: as many distinct objects as were made.
  std::vector<engine::GameObject*> pulled;
  // A text given back twice would show up here as the same pointer coming out of two pulls.
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* text = ObjectManager::Pull(ui->expTextTemplate);
    for (engine::GameObject* earlier : pulled) EXPECT_NE(text, earlier);
    pulled.push_back(text);
  }
}

struct KillTextCase {
  float showTime;
  float visibleFor;
};

class WorldUIKillTextTest : public WorldUITest, public ::testing::WithParamInterface<KillTextCase> {
 protected:
  // The show time is the template's pool-return delay, read as the HUD wakes.
  void BeforeWake() override {
    auto* kill = const_cast<engine::GameObject*>(ui->killTextTemplate);
    kill->GetComponent<ObjectPoolPusher>()->delayTime = GetParam().showTime;
  }
};

TEST_P(WorldUIKillTextTest, ShowsForItsTimeWithinASecond) {
  const KillTextCase& c = GetParam();
  ASSERT_NE(ui->KillComboText(), nullptr);
  EXPECT_FLOAT_EQ(ui->KillTextShowTime(), c.showTime);
  EXPECT_EQ(ui->KillComboText()->GetComponent<ObjectPoolPusher>(), nullptr) << "the HUD keeps this one";
  ui->ShowKillComboText(1);
  int visible = 0;
  // Visible frames times the frame length give the time on screen. A hundred frames outlast the
  // one-second limit, so a text asked to stay 2.0 s is seen to vanish after 1.0 s.
  for (int i = 0; i < 100; ++i) {
    visible += Shown(ui->KillComboText()) ? 1 : 0;
    Step();
  }
  EXPECT_NEAR(static_cast<float>(visible) * hudtest::kFrame, c.visibleFor, 2.0f * hudtest::kFrame);
}

INSTANTIATE_TEST_SUITE_P(Times, WorldUIKillTextTest,
                         ::testing::Values(KillTextCase{0.6f, 0.6f}, KillTextCase{2.0f, 1.0f}));

// A null argument still counts as a kill. Init hides the label and sets the count back, so the
// next kill reads 1 again.
TEST_F(WorldUITest, KillCountTextCountsEveryKillSinceInit) {
  engine::Text* label = ui->KillComboText()->GetComponentInChildren<engine::Text>(true);
  ui->ShowKillText(nullptr);
  EXPECT_EQ(TextOf(label), "1 KILL");
  Seconds(0.3f);
  ui->ShowKillText(nullptr);
  ui->ShowKillText(nullptr);
  EXPECT_EQ(TextOf(label), "3 KILL");
  EXPECT_TRUE(Shown(ui->KillComboText()));
  EXPECT_EQ(ui->KillCount(), 3);
  ui->Init(local);
  EXPECT_FALSE(Shown(ui->KillComboText()));
  ui->ShowKillText(nullptr);
  EXPECT_EQ(TextOf(label), "1 KILL");
  ui->ShowKillComboText(0);
  EXPECT_EQ(TextOf(label), "1 KILL") << "a count of 0 does nothing";
}

// A call keeps the text up for somewhere between 0.8 and 1.1 s. The second call comes at 0.6 s and
// must restart that time: at 1.4 s the first showing would be over, yet the text is still there,
// and at 1.7 s it is gone.
TEST_F(WorldUITest, LevelUpTextGrowsWithTheLevelAndRestarts) {
  ui->ShowLevelUpText(10, 0);
  EXPECT_TRUE(Shown(ui->levelUpText));
  EXPECT_FLOAT_EQ(ui->levelUpText->LocalScale().x, 1.5f);
  Seconds(0.6f);
  ui->ShowLevelUpText(25, 0);
  EXPECT_FLOAT_EQ(ui->levelUpText->LocalScale().x, 2.0f);
  Seconds(0.8f);
  EXPECT_TRUE(Shown(ui->levelUpText)) << "the second one keeps it up for its own time";
  Seconds(0.3f);
  EXPECT_FALSE(Shown(ui->levelUpText));
  ui->GetGameObject()->SetActive(false);
  ui->ShowLevelUpText(3, 0);
  EXPECT_FALSE(Shown(ui->levelUpText)) << "nothing while the HUD is hidden";
}

}  // namespace
