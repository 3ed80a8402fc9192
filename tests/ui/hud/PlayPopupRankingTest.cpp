/*
 * Plays short ranking scenarios against the play popup and compares its living and eaten lists,
 * the rank numbers and the badges. A player's level is written first and then reported through
 * UpdateRank, while an eaten one goes through RemoveRankedPlayer. The lists are ordered by level,
 * and equal levels keep the order of arrival. Rank numbers are stored in the players and can lag
 * behind the lists, so the two are checked separately.
 */
#include <string>
#include <vector>

#include "ui/hud/HudTestSupport.h"
#include "ui/hud/RankIndicator.h"

namespace {

// One step of a ranking scenario: a player reaches a level and is ranked,
// or is eaten; then the ranked and eaten lists read as given (names, best first).
struct RankStep {
  // The level is used by Rank steps only; Eat steps carry 0 as a filler.
  enum Kind { Rank, Eat } kind;
  const char* name;
  int level;
};

// Only the players named in ranks have their number checked, so a scenario can leave out those
// that do not matter to it.
struct RankingCase {
  const char* name;
  std::vector<RankStep> steps;
  std::vector<std::string> ranked;
  std::vector<std::string> eaten;
  // Rank of each named player after the steps.
  std::vector<std::pair<std::string, int>> ranks;
};

class RankingTest : public hudtest::HudTest, public ::testing::WithParamInterface<RankingCase> {
 protected:
  // Init without a player starts from empty lists. The four players exist from the start but are
  // not ranked until a step reports them, so unused ones do not disturb the expected lists.
  void SetUp() override {
    HudTest::SetUp();
    popup = hud.playPopup;
    popup->GetGameObject()->SetActive(true);
    popup->Init(nullptr);
    for (const char* name : {"A", "B", "C", "D"}) players.push_back(MakePlayer(name, 1, ++index));
  }

  // Gives null for an unknown name, and the scenario loop uses the result unchecked, so steps may
  // name only A to D.
  Player* Named(const std::string& name) const {
    for (Player* p : players) {
      if (p->Name == name) return p;
    }
    return nullptr;
  }

  static std::vector<std::string> Names(const std::list<Player*>& list) {
    std::vector<std::string> names;
    for (const Player* p : list) names.push_back(p->Name);
    return names;
  }

  PlayPopup* popup = nullptr;
  std::vector<Player*> players;
  int index = 0;
};

// The level is set before UpdateRank and the alive flag before RemoveRankedPlayer, because the
// popup is told about a change that has already happened to the player.
TEST_P(RankingTest, OrdersByLevelAndKeepsArrivalOrderInTies) {
  const RankingCase& c = GetParam();
  for (const RankStep& step : c.steps) {
    Player* player = Named(step.name);
    if (step.kind == RankStep::Rank) {
      player->Level = step.level;
      popup->UpdateRank(player);
    } else {
      player->IsAlive = false;
      popup->RemoveRankedPlayer(player);
    }
  }
  EXPECT_EQ(Names(popup->RankedPlayerList), c.ranked);
  EXPECT_EQ(Names(popup->DiePlayerList), c.eaten);
  for (const auto& [name, rank] : c.ranks) EXPECT_EQ(Named(name)->Rank(), rank) << name;
}

using S = RankStep;
// In the newcomer case, C with level 3 goes behind A with 3 but ahead of B with 2, and D with 5
// then takes the front: D, A, C, B. In the eaten case, B enters an empty dead list and reads 1; A,
// with a higher level, goes ahead of it and reads 1 too, while B is not moved to 2. The last case
// shows that a player eaten before being ranked still enters the dead list.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, RankingTest,
    ::testing::Values(
        RankingCase{"FirstGetsRankOne", {{S::Rank, "A", 3}}, {"A"}, {}, {{"A", 1}}},
        RankingCase{"TieWithoutLevelChangeKeepsOrder",
                    {{S::Rank, "A", 3}, {S::Rank, "B", 3}, {S::Rank, "B", 3}},
                    {"A", "B"},
                    {},
                    {{"A", 1}, {"B", 2}}},
        RankingCase{"HigherLevelPassesTheTie",
                    {{S::Rank, "A", 3}, {S::Rank, "B", 3}, {S::Rank, "B", 4}},
                    {"B", "A"},
                    {},
                    {{"B", 1}, {"A", 2}}},
        RankingCase{"NewcomerGoesBehindItsLevel",
                    {{S::Rank, "A", 3}, {S::Rank, "B", 2}, {S::Rank, "C", 3}, {S::Rank, "D", 5}},
                    {"D", "A", "C", "B"},
                    {},
                    {{"D", 1}, {"A", 2}, {"C", 3}, {"B", 4}}},
        RankingCase{"EatenLeaveForTheDeadListByLevel",
                    {{S::Rank, "A", 5}, {S::Rank, "B", 3}, {S::Rank, "C", 4}, {S::Eat, "B", 0}, {S::Eat, "A", 0}},
                    {"C"},
                    {"A", "B"},
                    // Eating renumbers nobody: C keeps its place until the next
                    // renumbering, and the dead list is never renumbered.
                    {{"C", 2}, {"A", 1}, {"B", 1}}},
        RankingCase{"NullAndRepeatsChangeNothing",
                    {{S::Rank, "A", 2}, {S::Rank, "A", 2}, {S::Eat, "C", 0}},
                    {"A"},
                    {"C"},
                    {{"A", 1}}}),
    [](const ::testing::TestParamInfo<RankingCase>& info) { return std::string(info.param.name); });

TEST_F(RankingTest, NullPlayersAreIgnored) {
  popup->UpdateRank(nullptr);
  popup->RemoveRankedPlayer(nullptr);
  EXPECT_TRUE(popup->RankedPlayerList.empty());
  EXPECT_TRUE(popup->DiePlayerList.empty());
}

// A badge without a ranked player is hidden, and a new Init hides the two that were in use, so a
// new match does not open with the old names.
TEST_F(RankingTest, BadgesShowTheTopThreeAndHideTheRest) {
  Named("A")->Level = 4;
  Named("B")->Level = 2;
  popup->UpdateRank(Named("A"));
  popup->UpdateRank(Named("B"));
  EXPECT_TRUE(Shown(popup->rankIndicators[0]));
  EXPECT_TRUE(Shown(popup->rankIndicators[1]));
  EXPECT_FALSE(Shown(popup->rankIndicators[2])) << "only two players ranked";
  EXPECT_EQ(TextOf(popup->rankIndicators[0]->NameText), "A");
  EXPECT_EQ(TextOf(popup->rankIndicators[0]->LevelText), "4");
  popup->Init(nullptr);
  for (RankIndicator* badge : popup->rankIndicators) EXPECT_FALSE(Shown(badge));
  EXPECT_TRUE(popup->RankedPlayerList.empty());
}

// P0 to P101 arrive with equal levels, and then P101 rises to the front. P0 moves to 2 and P98
// from 99 to 100. P99 is now in place 101, past the limit, so it keeps the 100 it had before and
// two players share that number. The fixture's A to D are never ranked here and do not count.
TEST_F(RankingTest, RenumbersAtMostOneHundredPlayers) {
  std::vector<Player*> many;
  for (int i = 0; i < 102; ++i) {
    Player* p = MakePlayer("P" + std::to_string(i), 1, i + 1);
    popup->UpdateRank(p);
    many.push_back(p);
  }
  // Every newcomer of level 1 went to the end; a rise of the last renumbers all.
  many.back()->Level = 2;
  popup->UpdateRank(many.back());
  EXPECT_EQ(many.back()->Rank(), 1);
  EXPECT_EQ(many[0]->Rank(), 2);
  EXPECT_EQ(many[98]->Rank(), 100);
  EXPECT_EQ(many[99]->Rank(), 100) << "beyond 100 the old rank stays";
}

}  // namespace
