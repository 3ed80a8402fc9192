/*
 * Checks three HUD pieces in a headless game: the booster gauge, the rank badges with the enemy
 * marker, and the name tag drawn at a player. The booster and the badges belong to the built play
 * popup, which has to be switched on first, while markers and tags are copied from templates
 * because a test needs its own. Time passes only through Step and Seconds, so a check made without
 * them sees the immediate effect of a call. Several tests call the same object twice with
 * different input, to prove that the second call undoes what the first one left behind.
 */
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "data/SpriteAtlasManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "ui/hud/BoosterIndicator.h"
#include "ui/hud/EnemyIndicator.h"
#include "ui/hud/HudTestSupport.h"
#include "ui/hud/IngameProfile.h"
#include "ui/hud/RankIndicator.h"

namespace {

// Activates the popup before Init, so that the drain runs on a live object when frames are
// stepped. The base SetUp must come first because it builds the hud that the booster is taken
// from.
class BoosterTest : public hudtest::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    hud.playPopup->GetGameObject()->SetActive(true);
    booster = hud.playPopup->BoosterIndicator;
    booster->Init();
  }
  // Reads the fill of the gauge image itself, so the tests judge what is drawn and not a value
  // kept beside it.
  float Fill() const { return booster->gauge->FillAmount(); }

  BoosterIndicator* booster = nullptr;
};

// The fill is the share of time left: half of the 5 s drain gives 0.5. The charge set before the
// start does not matter, since 0.7 jumps to 1.0 when the drain begins.
TEST_F(BoosterTest, DrainEmptiesOverItsDuration) {
  booster->SetGauge(0.7f);
  EXPECT_FLOAT_EQ(Fill(), 0.7f);
  booster->StartDecrease(5.0f);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_TRUE(Shown(booster->whitePanelAnim));
  Seconds(2.5f);
  EXPECT_NEAR(Fill(), 0.5f, 0.01f);
  // A charge report during the drain is overwritten by the next drain frame.
  booster->SetGauge(0.9f);
  Step();
  // One frame takes 1/64 s out of 5 s, about 0.003, so the expected fill is about 0.497. Had the
  // report of 0.9 survived, the value would be far outside the tolerance.
  EXPECT_NEAR(Fill(), 0.5f - hudtest::kFrame / 5.0f, 0.01f);
  // With the single step above, the total is one frame more than 5 s, so the drain has certainly
  // finished and the exact zero can be expected.
  Seconds(2.5f);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_FALSE(Shown(booster->whitePanelAnim));
}

// The first drain would end 2 s after the restart. The panel still showing 4 s after it proves
// that the old drain no longer runs to its end and hides the panel of the new one.
TEST_F(BoosterTest, SecondDrainRestartsFromFull) {
  booster->StartDecrease(5.0f);
  Seconds(3.0f);
  booster->StartDecrease(5.0f);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  Seconds(4.0f);
  EXPECT_TRUE(Shown(booster->whitePanelAnim));
}

// No frame is stepped here: a duration of zero or less must empty the gauge and hide the panel
// inside the call itself, without dividing by the duration or waiting for an update.
TEST_F(BoosterTest, DrainOfNoTimeLeavesItEmptyAtOnce) {
  booster->SetGauge(1.0f);
  for (float duration : {0.0f, -2.0f}) {
    booster->StartDecrease(duration);
    EXPECT_FLOAT_EQ(Fill(), 0.0f) << duration;
    EXPECT_FALSE(Shown(booster->whitePanelAnim)) << duration;
  }
}

// The expected look of one rank. Only the green channel of the number and the blue channel of the
// suffix are compared with the colour, so a change to the other channels goes unnoticed.
struct BadgeCase {
  int rank;
  int fontSize;
  const char* suffix;
  engine::Color color;
};

class RankBadgeTest : public hudtest::HudTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(RankBadgeTest, ShowsTheRankInItsStyle) {
  const BadgeCase& c = GetParam();
  hud.playPopup->GetGameObject()->SetActive(true);
  // The first badge serves for each tested rank, because the style must follow the rank passed to
  // Init and not the badge's position in the array.
  RankIndicator* badge = hud.playPopup->rankIndicators[0];
  // MakePlayer leaves the local flag off by default, so this player gets the look of an opponent.
  Player* other = MakePlayer("Ann", 12, 3);
  badge->Init(c.rank, *other);
  EXPECT_EQ(TextOf(badge->RankNumText), std::to_string(c.rank));
  EXPECT_EQ(badge->RankNumText->FontSize(), c.fontSize);
  EXPECT_EQ(TextOf(badge->RankSuffixText), c.suffix);
  EXPECT_FLOAT_EQ(badge->RankNumText->GetColor().g, c.color.g);
  EXPECT_FLOAT_EQ(badge->RankSuffixText->GetColor().b, c.color.b);
  EXPECT_EQ(TextOf(badge->LevelText), "12");
  EXPECT_EQ(TextOf(badge->NameText), "Ann");
  EXPECT_EQ(badge->NameText->GetFontStyle(), engine::FontStyle::Italic);
  EXPECT_FLOAT_EQ(badge->Background->GetColor().a, badge->OtherPlayerColor.a);
  for (engine::Behaviour* part : badge->LocalPlayerObjects) EXPECT_FALSE(part->Enabled());
  EXPECT_TRUE(badge->FlagImage->Enabled()) << "Japan has a flag";

  // The same badge is filled again for the local player. This catches parts that Init sets in one
  // case and forgets to set back in the other, which matters as badges change hands when ranks
  // change.
  Player* me = MakePlayer("Somebody", 3, 0, true);
  badge->Init(c.rank, *me);
  // The local player's own name, here "Somebody", must not appear.
  EXPECT_EQ(TextOf(badge->NameText), "YOU");
  EXPECT_EQ(badge->NameText->GetFontStyle(), engine::FontStyle::BoldAndItalic);
  EXPECT_FLOAT_EQ(badge->Background->GetColor().r, badge->LocalPlayerColor.r);
  for (engine::Behaviour* part : badge->LocalPlayerObjects) EXPECT_TRUE(part->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, RankBadgeTest,
    ::testing::Values(BadgeCase{1, 50, "st", engine::Color(1.0f, 0.8823529f, 0.0f, 1.0f)},
                      BadgeCase{2, 35, "nd", engine::Color(0.8396226f, 0.8396226f, 0.8396226f, 1.0f)},
                      BadgeCase{3, 35, "rd", engine::Color(0.745283f, 0.5343103f, 0.2988163f, 1.0f)}));

class EnemyIndicatorTest : public hudtest::HudTest {};

// A marker turned by 135 degrees has a quaternion z of sin(67.5°), about 0.92. The warning's world
// rotation near 0 therefore shows that it does not turn along with the marker that points the way.
TEST_F(EnemyIndicatorTest, WarningLookStaysUprightAndNormalLookUndoesIt) {
  engine::GameObject* object = engine::Instantiate(*HudContent::IndicatorTemplate());
  auto* marker = object->GetComponent<EnemyIndicator>();
  ASSERT_NE(marker->RectTrans, nullptr);
  marker->RectTrans->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 135.0f));
  marker->ShowWarning();
  EXPECT_TRUE(Shown(marker->Warning));
  EXPECT_NEAR(marker->Warning->GetTransform()->Rotation().z, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(marker->Arrow->GetColor().g, 0.0f);
  // ShowNormal is called on a marker already in the warning look, so both the hidden warning and
  // the restored arrow colour have to come from this call.
  marker->ShowNormal();
  EXPECT_FALSE(Shown(marker->Warning));
  EXPECT_FLOAT_EQ(marker->Arrow->GetColor().g, 1.0f);
}

class TagTest : public hudtest::HudTest {
 protected:
  // Each call gives a separate copy of the template, so colours and flags set by one test do not
  // reach another tag.
  IngameProfile* NewTag() {
    return engine::Instantiate(*HudContent::TagTemplate())->GetComponent<IngameProfile>();
  }
};

// The body is a child of the player 2 units to the right, while the player stays at the origin in
// front of the camera. A tag placed by the player's root would sit at the middle of the canvas, so
// the x above 1 tells the two apart.
TEST_F(TagTest, FillsFromThePlayerAndSitsAtItsBody) {
  IngameProfile* tag = NewTag();
  Player* player = MakePlayer("Ann", 7, 2);
  engine::GameObject* body = engine::GameObject::Create("Body", player->GetTransform());
  body->GetTransform()->SetLocalPosition(engine::Vector3(2.0f, 0.0f, 0.0f));
  player->BodyColid = body->AddComponent<engine::SphereCollider>();
  tag->UpdateState(*player, true);
  EXPECT_EQ(TextOf(tag->levelText), "Lv.7");
  EXPECT_EQ(TextOf(tag->nameText), "Ann");
  EXPECT_FLOAT_EQ(tag->nameText->GetColor().g, 0.0f);
  EXPECT_FLOAT_EQ(tag->levelText->GetColor().b, 0.0f);
  const engine::Vector2 atBody = CanvasSpace::WorldToCanvasPos(body->GetTransform()->Position());
  EXPECT_NEAR(tag->TagRect()->AnchoredPosition().x, atBody.x, 0.01f);
  EXPECT_GT(atBody.x, 1.0f) << "the body, not the player's root";
  EXPECT_TRUE(Shown(tag->FirstChild())) << "only the local player's tag drops it";
  // The second argument selects the text colour: with true the checked green and blue channels are
  // 0, with false green returns to 1.
  tag->UpdateState(*player, false);
  EXPECT_FLOAT_EQ(tag->nameText->GetColor().g, 1.0f);
  EXPECT_TRUE(tag->countryFlag->Enabled());
  // A country missing from the atlas must clear the sprite and also disable the image, even though
  // this tag has just shown a valid flag.
  player->CountryName = "Nowhere";
  tag->UpdateState(*player, false);
  EXPECT_EQ(tag->countryFlag->GetSprite(), nullptr);
  EXPECT_FALSE(tag->countryFlag->Enabled()) << "no picture, nothing drawn";
}

// UpdateState owns the texts and their colours but not the tint of the flag: after the second
// update the level text is back at 1.0 red and "Lv.7", while the flag still has its 0.5.
TEST_F(TagTest, ColoursSetAfterAnUpdateLastUntilTheNext) {
  IngameProfile* tag = NewTag();
  Player* player = MakePlayer("Ann", 7, 2);
  tag->UpdateState(*player, false);
  tag->SetTextColor(engine::Color(0.2f, 0.3f, 0.4f, 1.0f));
  tag->SetFlagColor(engine::Color(0.5f, 0.6f, 0.7f, 1.0f));
  tag->SetLevelText(30);
  EXPECT_EQ(TextOf(tag->levelText), "Lv.30");
  EXPECT_FLOAT_EQ(tag->levelText->GetColor().r, 0.2f);
  tag->UpdateState(*player, false);
  EXPECT_FLOAT_EQ(tag->levelText->GetColor().r, 1.0f) << "texts recoloured";
  EXPECT_FLOAT_EQ(tag->countryFlag->GetColor().r, 0.5f) << "the flag keeps its tint";
  EXPECT_EQ(TextOf(tag->levelText), "Lv.7");
}

// The tag keeps the flag it looked up; every change of where the flag comes
// from (the player's country, the manager and its tables) must show at the
// next update as a fresh look-up would give it.
TEST_F(TagTest, FlagFollowsTheCountryAndTheManagerItComesFrom) {
  IngameProfile* tag = NewTag();
  Player* player = MakePlayer("Ann", 7, 2);
  // Compares the tag with a look-up made at that moment, so a flag kept too long fails at the step
  // that made it stale. Without a manager the expected sprite is null and the image is off.
  const auto expectFreshLookUp = [&](const char* step) {
    SCOPED_TRACE(step);
    tag->UpdateState(*player, false);
    const SpriteAtlasManager* sprites = SpriteAtlasManager::Instance();
    const auto fresh = sprites != nullptr ? sprites->GetCountryFlag(player->CountryName) : nullptr;
    EXPECT_EQ(tag->countryFlag->GetSprite(), fresh);
    EXPECT_EQ(tag->countryFlag->Enabled(), fresh != nullptr);
  };
  expectFreshLookUp("first look-up");
  const auto japan = tag->countryFlag->GetSprite();
  ASSERT_NE(japan, nullptr);
  player->CountryName = "France";
  expectFreshLookUp("another country");
  EXPECT_NE(tag->countryFlag->GetSprite(), japan);
  player->CountryName = "Nowhere";
  expectFreshLookUp("a country without a flag");
  player->CountryName = "Japan";
  expectFreshLookUp("back to the first");
  EXPECT_EQ(tag->countryFlag->GetSprite(), japan);

  // Immediate destruction makes the manager disappear before the next update, with the country
  // unchanged, so the country name alone cannot decide whether the kept flag is still valid.
  engine::DestroyImmediate(SpriteAtlasManager::Instance()->GetGameObject());
  expectFreshLookUp("no manager");
  EXPECT_EQ(tag->countryFlag->GetSprite(), nullptr);

  // A new manager whose "Japan" is another picture.
  engine::GameObject* object = engine::GameObject::Create("SpriteAtlasManager");
  // The object stays inactive until both atlases are assigned, so that the manager is not
  // activated with empty tables.
  object->SetActive(false);
  auto* sprites = object->AddComponent<SpriteAtlasManager>();
  sprites->spriteAtlas = std::make_shared<engine::SpriteAtlas>("Main");
  auto flags = std::make_shared<engine::SpriteAtlas>("Flags");
  flags->Add(engine::Sprite("Japan", nullptr, engine::Sprite::Rect{0, 0, 4, 4}));
  sprites->flagAtlas = flags;
  object->SetActive(true);
  expectFreshLookUp("a new manager");
  // Needed beside the next check, since a null sprite would also differ from the old picture.
  EXPECT_NE(tag->countryFlag->GetSprite(), nullptr);
  EXPECT_NE(tag->countryFlag->GetSprite(), japan);
}

}  // namespace
