/*
 * Keeps one list for players in the match and one for players out of it, moving list nodes between
 * them and a pool of spares. UpdateRank and RemoveRankedPlayer both go through PlaceInList, which
 * sets the rank of the placed player alone. UpdateRankIndicator then renumbers from the top and
 * refreshes the badges; RemoveRankedPlayer does not call it.
 */
#include <iterator>

#include "game/actors/Player.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/RankIndicator.h"

// Ranking of the play overlay: players by level, highest first, and a player
// never passes another of its own level.

void PlayPopup::TakeOutOfList(std::list<Player*>& list, Player* player) {
  for (auto node = list.begin(); node != list.end(); ++node) {
    if (*node != player) continue;
    // The node now belongs to spareNodes, so the search must end here: stepping on from it would
    // never meet list.end().
    spareNodes.splice(spareNodes.end(), list, node);
    return;
  }
}

void PlayPopup::PlaceInList(std::list<Player*>& list, Player* player) {
  auto insert = [&](std::list<Player*>::iterator before, int rank) {
    if (player->Rank() != -1) TakeOutOfList(list, player);
    if (spareNodes.empty()) spareNodes.push_back(nullptr);
    spareNodes.front() = player;
    list.splice(before, spareNodes, spareNodes.begin());
    player->SetRank(rank);
  };
  if (list.empty()) {
    insert(list.end(), 1);
    return;
  }
  int position = 1;
  for (auto node = list.begin(); node != list.end(); ++node, ++position) {
    if (*node == player) return;
    // Only the first node can match here, as the look-ahead below catches lower levels further
    // down. With levels 5, 3, 3 and the last player now at 4, the look-ahead from 5 places that
    // player at position 2.
    if ((*node)->Level < player->Level) {
      insert(node, position);
      return;
    }
    const auto next = std::next(node);
    if (next == list.end() || (*next)->Level < player->Level) {
      insert(next, position + 1);
      return;
    }
  }
}

void PlayPopup::UpdateRank(Player* player) {
  if (player != nullptr) PlaceInList(RankedPlayerList, player);
  UpdateRankIndicator();
}

void PlayPopup::RemoveRankedPlayer(Player* player) {
  if (player == nullptr) return;
  // Comes first because PlaceInList searches only the list it is given; the freed node is then
  // there for it to reuse.
  TakeOutOfList(RankedPlayerList, player);
  PlaceInList(DiePlayerList, player);
}

void PlayPopup::UpdateRankIndicator() {
  int position = 1;
  for (Player* player : RankedPlayerList) {
    player->SetRank(position);
    if (position <= RankIndicator::RankCount) {
      RankIndicator* badge = rankIndicators[static_cast<std::size_t>(position - 1)];
      if (badge != nullptr) {
        badge->Init(position, *player);
        badge->Show();
      }
    }
    if (position == MaxRenumbered) break;
    ++position;
  }
  if (static_cast<int>(RankedPlayerList.size()) < RankIndicator::RankCount) {
    HideRankBadges(static_cast<int>(RankedPlayerList.size()) + 1);
  }
}

void PlayPopup::HideRankBadges(int fromPosition) {
  for (int p = fromPosition; p <= RankIndicator::RankCount; ++p) {
    RankIndicator* badge = rankIndicators[static_cast<std::size_t>(p - 1)];
    if (badge != nullptr) badge->Hide();
  }
}
