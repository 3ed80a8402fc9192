#pragma once

class MainScene;
class Player;

// The game scene driver's end of a match: the continue offer when the local
// player is eaten, the end camera, the interstitial, the result popups with
// the new-character gauge, the overtime and the turn to the gift box or the
// title. A value held by the driver, which hands itself to each handler: its
// delayed steps run as the driver's sequences, so a new cycle stops them.
class MatchEnd {
 public:
  // A new match cycle: no continue taken, no overtime, no end under way.
  void Reset();

  void OnLocalPlayerKilled(MainScene& driver, Player* attacker);
  void OnContinue(MainScene& driver);
  void OnOvertime(MainScene& driver);
  void EndMatch(MainScene& driver, Player* attacker);
  void FinishMatch(MainScene& driver);
  void ShowResult(MainScene& driver);
  void OnResultPopupClosed(MainScene& driver, bool flag);
  void ShowGiftBox(MainScene& driver, bool flag);

  int ContinueCount() const { return continueCount; }
  bool Continued() const { return continued; }
  bool OvertimePlayed() const { return overtimePlayed; }
  int NewCharacterIdShown() const { return newCharacterId; }

 private:
  void OfferContinue(MainScene& driver, Player* attacker);
  static void StartEndCamera(MainScene& driver, Player* attacker);

  int continueCount = 0;
  bool continued = false;
  bool overtimePlayed = false;
  int newCharacterId = -1;
  // A match is being ended: a second end in the same match is ignored.
  bool ending = false;
};
