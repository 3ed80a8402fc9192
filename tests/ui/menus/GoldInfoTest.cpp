/*
 * Exercises a gold counter that counts its number up, plays a sparkle, slides in and out and
 * reports where its coin sits. The saved gold is the input: InitText shows it at once, while
 * UpdateText starts the count toward it, so the count test calls InitText first to fix the
 * starting number. The fixture hangs the parts on an inactive panel and activates it last.
 * Animations move on with Step, and the counter's actions tell the tests what happened.
 */
#include "ui/menus/GoldInfo.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/PlayerPrefsManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/ToolkitTestSupport.h"
#include "ui/toolkit/UIMoveAnimation.h"
#include "ui/toolkit/UINumberAnimation.h"

namespace {

using engine::GameObject;

// A counter laid out as the game's: the number, the coin socket with its
// sparkle, the buy button and the slide on the panel.
class GoldInfoTest : public toolkittest::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    engine::RectTransform* panel = InactiveElement("GoldInfo");
    GameObject* root = panel->GetGameObject();
    engine::RectTransform* text = Element("GoldText", panel);
    text->GetGameObject()->AddComponent<engine::Text>();
    number = text->GetGameObject()->AddComponent<UINumberAnimation>();
    // The count test allows six steps for the whole count, so this time has to fit into them.
    number->animTime = 0.5f;
    number->useRealTime = false;
    engine::RectTransform* socket = Element("GoldPos", panel);
    socket->SetAnchoredPosition({-80.0f, 0.0f});
    sparkle = GameObject::Create("GoldSparkle", socket)->AddComponent<engine::ParticleSystem>();
    buy = Element("BuyButton", panel)->GetGameObject()->AddComponent<engine::Button>();
    slide = root->AddComponent<UIMoveAnimation>();
    slide->moveToInitPos = true;
    slide->deltaPos = {0.0f, -200.0f};
    // The slide test expects each slide to be over after three steps; a longer time here would
    // need more of them.
    slide->animTime = 0.25f;
    counter = root->AddComponent<GoldInfo>();
    root->SetActive(true);
  }

  // Reads the text component that shares the object with the number animation, so it checks what
  // is displayed and not just the animation's value.
  std::string Shown() const { return number->GetComponent<engine::Text>()->GetText(); }

  UINumberAnimation* number = nullptr;
  engine::ParticleSystem* sparkle = nullptr;
  engine::Button* buy = nullptr;
  UIMoveAnimation* slide = nullptr;
  GoldInfo* counter = nullptr;
};

// The first amount is saved before InitText and the second before UpdateText, so the count runs
// from one to the other.
struct CountCase {
  int from;
  int to;
};

class GoldInfoCountTest : public GoldInfoTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(GoldInfoCountTest, CountsUpAndEndsExactlyOnTheSavedGold) {
  const CountCase& c = GetParam();
  PlayerPrefsManager::SetGold(c.from);
  counter->InitText();
  EXPECT_EQ(Shown(), std::to_string(c.from));
  PlayerPrefsManager::SetGold(c.to);
  int plays = 0;
  counter->PlayAnimAction.Add([&] { ++plays; });
  counter->UpdateText();
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(sparkle->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(sparkle->IsPlaying());
  std::vector<long long> seen;
  // Six steps outlast the half-second count, so the values recorded include the final one and the
  // number must have settled on the target.
  for (int i = 0; i < 6; ++i) {
    Step();
    seen.push_back(number->Number());
  }
  // Neighbors may be equal but never fall. From 16777216 to 16777217 there is a single unit to
  // gain, so most frames have to repeat a number.
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "frame " << i;
  EXPECT_EQ(number->Number(), c.to);
  EXPECT_EQ(Shown(), std::to_string(c.to));
}

// 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. The last case ends on
// the largest int, which a float would round up to 2147483648, beyond the int range.
INSTANTIATE_TEST_SUITE_P(Amounts, GoldInfoCountTest,
                         ::testing::Values(CountCase{0, 100}, CountCase{120, 3370},
                                           // A float would stop a step short of these.
                                           CountCase{16777216, 16777217},
                                           CountCase{2147483000, std::numeric_limits<int>::max()}));

TEST_F(GoldInfoTest, InitTextShowsSpentGoldAtOnce) {
  PlayerPrefsManager::SetGold(500);
  counter->InitText();
  PlayerPrefsManager::SetGold(120);
  // No frame is stepped after this call, so the lower amount has to be written by the call itself
  // and not by a count down from 500.
  counter->InitText();
  EXPECT_EQ(Shown(), "120");
}

TEST_F(GoldInfoTest, TheEndOfTheFlyInStopsTheSparkleAndKeepsOtherHandlers) {
  int others = 0;
  counter->StopAnimAction.Add([&] { ++others; });
  counter->UpdateText();
  // Invoking the action by hand stands for the end of the coins' flight. It must stop the sparkle
  // and also reach the handler added above.
  counter->StopAnimAction.Invoke();
  EXPECT_FALSE(sparkle->IsPlaying());
  EXPECT_EQ(others, 1);
}

TEST_F(GoldInfoTest, ShowSlidesInOnlyFromAwayAndHideSlidesOutBeforeItEnds) {
  int activations = 0, deactivations = 0;
  counter->ActivateAction.Add([&] { ++activations; });
  counter->DeactivateAction.Add([&] { ++deactivations; });
  // Read before the first slide, as the place the counter must return to at the end.
  const engine::Vector2 home = slide->InitPos();
  counter->Show();
  EXPECT_EQ(activations, 1);
  EXPECT_FALSE(slide->animating) << "already at home: no slide";
  EXPECT_FALSE(sparkle->GetGameObject()->ActiveSelf());

  counter->Hide();
  EXPECT_TRUE(counter->GetGameObject()->ActiveSelf()) << "still sliding out";
  Step(3);
  EXPECT_FALSE(counter->GetGameObject()->ActiveSelf());
  EXPECT_EQ(deactivations, 1);

  counter->Hide();
  Step(3);
  EXPECT_EQ(deactivations, 1) << "hiding an inactive counter does nothing";

  // The earlier Hide left the panel at its away position, so this Show has a distance to cover,
  // unlike the first one.
  counter->Show();
  EXPECT_TRUE(slide->animating) << "away from home: slides in";
  Step(3);
  const engine::Vector2 now = counter->GetComponent<engine::RectTransform>()->AnchoredPosition();
  // The slide is computed in floats, so the return is compared with a small tolerance instead of
  // exactly.
  EXPECT_NEAR(now.x, home.x, 1e-3f);
  EXPECT_NEAR(now.y, home.y, 1e-3f);
}

TEST_F(GoldInfoTest, TheBuyButtonAndThePositionReportOnlyWhenConnected) {
  buy->onClick.Invoke();  // nothing connected: nothing happens
  Step();
  GoldInfo* pressed = nullptr;
  counter->BuyButtonAction.Add([&](GoldInfo& info) { pressed = &info; });
  buy->onClick.Invoke();
  EXPECT_EQ(pressed, counter);

  std::vector<engine::Vector3> reports;
  counter->UpdateGoldPosAction.Add([&](const engine::Vector3& p) { reports.push_back(p); });
  // Two frames must give exactly two reports, one per frame. The Step at the top of the test ran
  // before a handler was connected and adds none.
  Step(2);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports.back(), counter->GetGoldPos());
  EXPECT_EQ(counter->GetGoldPosRef()->GetGameObject()->Name(), "GoldPos");
}

}  // namespace
