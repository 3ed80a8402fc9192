#pragma once

#include <map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "ui/toolkit/BaseScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Shadow;
class Text;
class Transform;
}  // namespace engine

class CharacterPanel;
class ColorPanel;
class UIAnimationReverser;
class UIButtonAnimation;
class UIMoveAnimation;

// The scene data of a CharacterScreen, copied whole with it.
struct CharacterScreenSettings {
  engine::Color normalColor{0.55f, 0.62f, 0.72f, 1.0f};
  engine::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color normalIconColor{0.85f, 0.9f, 0.95f, 1.0f};
  engine::Color selectedIconColor{0.05f, 0.3f, 0.6f, 1.0f};
  // One panel of each is made per character and per colour.
  engine::Ref<engine::GameObject> characterPanelTemplate;
  engine::Ref<engine::GameObject> colorPanelTemplate;
  // Seconds between the end of the draw's reveal and the screen's return.
  float GachaEndDelayTime = 1.5f;
};

// The menu screen where the player looks through every character and every
// colour, plays with the owned ones, draws a new character for gold or after
// a rewarded advert, tries a locked one for a match after an advert, and takes
// the social character by opening a social page. Drawing a character also
// gives and selects its colour. It only tells its owner what the preview must
// show and what happened; the owner plays the draw and starts the try.
class CharacterScreen : public engine::ComponentClone<CharacterScreen, BaseScreen>, public CharacterScreenSettings {
 public:
  static constexpr float kCloseDelay = 0.5f;
  static constexpr float kCharacterRowPitch = 178.85f;
  static constexpr float kColorRowPitch = 187.0f;

  CharacterScreen() = default;
  CharacterScreen(const CharacterScreen& o)
      : ComponentClone<CharacterScreen, BaseScreen>(o), CharacterScreenSettings(o) {}

  engine::Action<> DeactivateAction;
  engine::Action<int> ChangeModelAction;
  // -1: the character's uncoloured look.
  engine::Action<int> ChangeColorAction;
  engine::Action<int> BuyCharacterAction;
  engine::Action<int> TryAction;
  engine::Action<> ChangeGoldAction;
  // Gold flies from this world point; the owner plays it.
  engine::Action<engine::Vector3> GoldAnimAction;
  engine::Action<> OpenGoldShopAction;
  // The back action after a draw made in the tutorial: the title's character
  // button shows its new-character mark.
  engine::Action<> ShowTitleNewCharacterNotiAction;
  // While set, the back action does nothing (the owner sets it during the draw).
  bool LockBackButton = false;

  void Init() override;
  void Show() override { Show(boughtInTutorial); }
  // tutorial: the layout that leads to the first gold draw.
  void Show(bool tutorial);
  void OnClickBackButton() override;

  void ShowCharacterTab();
  void ShowColorTab();
  void ShowCharacterPanels();
  void ShowColorPanels();
  void OnClickCharacterPanel(int id);
  void OnClickColorPanel(int id);
  void OnClickBuyButton();
  void OnClickRewardButton();
  void OnClickTryButton();
  void OnClickTwitterButton();
  void OnClickFacebookButton();
  void OnClickInstagramButton();
  void OnClickTikTokButton();

  // The contents' scroll that shows a character's or a colour's row.
  static float CharacterScrollY(int characterId, int socialId);
  static float ColorScrollY(int colorId, int socialId);
  // Every locked character but the social one, ascending.
  static std::vector<int> DrawCandidates(int characterCount, int socialId);

  // What tests and the owner read.
  engine::RectTransform* characterPos() const { return characterPosRect; }
  int ShownCharacterId() const { return shownCharacterId; }
  int ShownColorId() const { return shownColorId; }
  bool CharacterTabSelected() const { return characterTabSelected; }
  bool AdvertPending() const { return advertPending; }
  bool BoughtInTutorial() const { return boughtInTutorial; }
  bool Leaving() const { return leaving; }
  const std::vector<int>& LockedCharacterIds() const { return lockedCharacterIds; }
  CharacterPanel* CharacterPanelOf(int id) const;
  ColorPanel* ColorPanelOf(int id) const;
  engine::GameObject* Part(const char* name) const;
  engine::RectTransform* CharacterContents() const { return characterContents; }
  engine::RectTransform* ColorContents() const { return colorContents; }

  void Awake() override;
  void Start() override;

 private:
  void FindParts();
  void BuildLists();
  void UpdateTopButtons(bool locked);
  void RefreshBuyArea(bool tutorial);
  void DrawCharacter();
  void UnlockCharacter(int id);
  void UnlockSocialCharacter(bool pageOpened);
  void OnTryRewarded();
  // force: the try leaves even while the back button is locked.
  void Close(bool force);
  void FinishClose();
  void RequestRewarded(engine::Action<> onReward);
  void SetTabLook(engine::Button* tab, float scale, const engine::Color& background, const engine::Color& icon);
  engine::Sequence TutorialHoleFollower();
  void SetPrice(int value);

  engine::Ref<engine::Button> backButton;
  engine::Ref<UIAnimationReverser> animationReverser;
  engine::Ref<engine::Button> characterTab;
  engine::Ref<engine::Button> colorTab;
  engine::Ref<engine::GameObject> colorTabNoti;
  engine::Ref<engine::GameObject> characterListView;
  engine::Ref<engine::GameObject> colorListView;
  engine::Ref<engine::RectTransform> characterContents;
  engine::Ref<engine::RectTransform> colorContents;
  engine::Ref<engine::RectTransform> characterPosRect;
  engine::Ref<engine::GameObject> topButtons;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Text> buyPriceText;
  engine::Ref<engine::GameObject> buyButtonLock;
  engine::Ref<engine::Shadow> buyButtonBackgroundShadow;
  engine::Ref<UIButtonAnimation> buyButtonPressAnimation;
  engine::Ref<UIMoveAnimation> buyButtonMoveAnimation;
  engine::Ref<engine::GameObject> tutorialBuyButton;
  engine::Ref<engine::Transform> tutorialBuyBlindPos;
  engine::Ref<engine::GameObject> tutorialBackButton;
  engine::Ref<engine::GameObject> buyButtonNoti;
  engine::Ref<engine::GameObject> buyAllCharacter;
  engine::Ref<engine::Button> goldShopButton;
  engine::Ref<engine::Button> rewardButton;
  engine::Ref<engine::GameObject> rewardLock;
  engine::Ref<engine::Button> tryButton;
  engine::Ref<engine::Button> twitterButton;
  engine::Ref<engine::Button> facebookButton;
  engine::Ref<engine::Button> instagramButton;
  engine::Ref<engine::Button> tiktokButton;
  engine::Ref<engine::RectTransform> characterPanelParent;
  engine::Ref<engine::RectTransform> colorPanelParent;
  engine::Ref<engine::GameObject> blindMaskParent;
  engine::Ref<engine::Transform> blindMask;

  std::map<int, CharacterPanel*> characterPanels;
  std::map<int, ColorPanel*> colorPanels;
  int previousCharacterId = 0;
  int shownCharacterId = 0;
  int previousColorId = 0;
  int shownColorId = 0;
  std::vector<int> lockedCharacterIds;
  bool characterTabSelected = false;
  int price = 0;
  engine::Vector2 buyButtonHomePosition;
  bool boughtInTutorial = false;
  bool advertPending = false;
  // Set by the back action until the next Show: presses wait for the screen to open again.
  bool leaving = false;
  bool found = false;
  bool listsBuilt = false;
};
