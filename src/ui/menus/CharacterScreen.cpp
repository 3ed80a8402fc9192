/*
 * Lets the player browse characters and colours, saves an owned pick as the selection, and unlocks
 * characters by a paid draw, a rewarded advert or a visit to a social page. Ownership, selection
 * and gold live in PlayerPrefsManager; the screen keeps only what is being previewed and reports
 * changes of model, colour and gold through its actions. Show rebuilds the view from the saved
 * state, and both kinds of draw and the page visits end in UnlockCharacter. Closing takes two
 * steps, with a delay between them during which the leaving flag blocks purchases, adverts and a
 * second close.
 */
#include "ui/menus/CharacterScreen.h"

#include <string>
#include <utility>

#include "common/SequenceUtil.h"
#include "data/ItemState.h"
#include "data/PlayerPrefsManager.h"
#include "data/ResourceManager.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/PublishManager.h"
#include "ui/menus/CharacterPanel.h"
#include "ui/menus/ColorPanel.h"
#include "ui/menus/SocialScreen.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/UIAnimationReverser.h"
#include "ui/toolkit/UIButtonAnimation.h"
#include "ui/toolkit/UIMoveAnimation.h"

namespace {

// The scroll functions turn an id into a row with this, so it has to agree with the number of
// columns in both grids.
constexpr int kPanelsPerRow = 3;

int CharacterCount() { return static_cast<int>(ResourceManager::CharacterModelList().size()); }
int ColorCount() { return static_cast<int>(ResourceManager::CharacterColorList().size()); }
bool Owned(int characterId) { return PlayerPrefsManager::GetCharacterState(characterId) != ItemState::Lock; }

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

template <class T>
void SetShown(T* component, bool shown) {
  if (component != nullptr) component->GetGameObject()->SetActive(shown);
}

// Unwraps the reference and lets overloading choose: a GameObject is switched itself, a component
// through the object it sits on. A null part is ignored in both cases.
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
  SetShown(part.Get(), shown);
}

}  // namespace

// The added one allows for the social panel, which BuildLists moves near the front. Integer
// division gives the row: ids 0 and 1 give row 0, id 2 gives 3 / 3 = 1 and id 5 gives 6 / 3 = 2.
// The social character itself needs no scrolling, whatever its id.
float CharacterScreen::CharacterScrollY(int characterId, int socialId) {
  if (characterId == socialId) return 0.0f;
  return static_cast<float>((characterId + 1) / kPanelsPerRow) * kCharacterRowPitch;
}

// Works as CharacterScrollY does, with the colour grid's own row height; the colour that shares
// the social character's id is moved to the front in the same way.
float CharacterScreen::ColorScrollY(int colorId, int socialId) {
  if (colorId == socialId) return 0.0f;
  return static_cast<float>((colorId + 1) / kPanelsPerRow) * kColorRowPitch;
}

// The social character is left out because UnlockSocialCharacter hands it out instead. With five
// characters, social id 3 and only 0 owned, the result is 1, 2, 4. An empty result means that
// nothing is left to draw.
std::vector<int> CharacterScreen::DrawCandidates(int characterCount, int socialId) {
  std::vector<int> ids;
  for (int id = 0; id < characterCount; ++id) {
    if (id != socialId && !Owned(id)) ids.push_back(id);
  }
  return ids;
}

engine::GameObject* CharacterScreen::Part(const char* name) const {
  return ChildLookup::FindObject(*GetGameObject(), name);
}

CharacterPanel* CharacterScreen::CharacterPanelOf(int id) const {
  const auto found = characterPanels.find(id);
  return found != characterPanels.end() ? found->second : nullptr;
}

ColorPanel* CharacterScreen::ColorPanelOf(int id) const {
  const auto found = colorPanels.find(id);
  return found != colorPanels.end() ? found->second : nullptr;
}

void CharacterScreen::Awake() { FindParts(); }

void CharacterScreen::FindParts() {
  // Awake, Init and Show all come through here; the flag keeps the listeners below from being
  // attached more than once.
  if (found) return;
  found = true;
  const engine::GameObject& self = *GetGameObject();
  const auto button = [&](const char* name) { return ChildLookup::Find<engine::Button>(self, name); };
  const auto rect = [&](const char* name) { return ChildLookup::Find<engine::RectTransform>(self, name); };
  backButton = button("Back_Button");
  animationReverser = GetComponent<UIAnimationReverser>();
  characterTab = button("CharacterTab");
  colorTab = button("ColorTab");
  colorTabNoti = Part("ColorTabNoti");
  characterListView = Part("CharacterListView");
  colorListView = Part("ColorListView");
  characterContents = rect("CharacterContents");
  colorContents = rect("ColorContents");
  characterPosRect = rect("CharacterPos");
  topButtons = Part("TopButtons");
  buyButton = button("BuyButton");
  buyPriceText = ChildLookup::Find<engine::Text>(self, "BuyPriceText");
  buyButtonLock = Part("BuyButtonLock");
  buyButtonBackgroundShadow = ChildLookup::Find<engine::Shadow>(self, "BuyButtonBackground");
  if (buyButton != nullptr) {
    buyButtonPressAnimation = buyButton->GetComponent<UIButtonAnimation>();
    buyButtonMoveAnimation = buyButton->GetComponent<UIMoveAnimation>();
    // Remembered before anything here moves the button: the tutorial layout puts it at (0, 0), and
    // RefreshBuyArea uses this value to bring it back.
    buyButtonHomePosition = buyButton->GetComponent<engine::RectTransform>()->AnchoredPosition();
  }
  tutorialBuyButton = Part("TutorialBuyButton");
  if (engine::GameObject* pos = Part("TutorialBuyBlindPos")) tutorialBuyBlindPos = pos->GetTransform();
  tutorialBackButton = Part("TutorialBackButton");
  buyButtonNoti = Part("BuyButtonNoti");
  buyAllCharacter = Part("BuyAllCharacter");
  rewardButton = button("RewardButton");
  rewardLock = Part("RewardLock");
  tryButton = button("TryButton");
  twitterButton = button("TwitterButton");
  facebookButton = button("FacebookButton");
  instagramButton = button("InstagramButton");
  tiktokButton = button("TikTokButton");
  characterPanelParent = rect("CharacterPanelParent");
  // Without a parent of their own the panels go straight into the scrolled contents.
  if (characterPanelParent == nullptr) characterPanelParent = characterContents;
  colorPanelParent = rect("ColorPanelParent");
  if (colorPanelParent == nullptr) colorPanelParent = colorContents;
  blindMaskParent = Part("BlindMaskParent");
  if (engine::GameObject* mask = Part("BlindMask")) blindMask = mask->GetTransform();

  const auto wire = [this](engine::Button* target, void (CharacterScreen::*handler)()) {
    if (target != nullptr) Listen(target->onClick, [this, handler] { (this->*handler)(); });
  };
  wire(characterTab, &CharacterScreen::ShowCharacterTab);
  wire(colorTab, &CharacterScreen::ShowColorTab);
  wire(backButton, &CharacterScreen::OnClickBackButton);
  wire(buyButton, &CharacterScreen::OnClickBuyButton);
  wire(rewardButton, &CharacterScreen::OnClickRewardButton);
  wire(tryButton, &CharacterScreen::OnClickTryButton);
  wire(twitterButton, &CharacterScreen::OnClickTwitterButton);
  wire(facebookButton, &CharacterScreen::OnClickFacebookButton);
  wire(instagramButton, &CharacterScreen::OnClickInstagramButton);
  wire(tiktokButton, &CharacterScreen::OnClickTikTokButton);
  // Short of gold, the locked buy button leads to the gold shop.
  goldShopButton = buyButtonLock != nullptr ? buyButtonLock->GetComponent<engine::Button>() : nullptr;
  if (goldShopButton != nullptr) Listen(goldShopButton->onClick, [this] {
    if (!leaving) OpenGoldShopAction.Invoke();
  });
  SetShown(characterListView, true);
  SetShown(colorListView, false);
}

void CharacterScreen::Start() { BuildLists(); }

void CharacterScreen::BuildLists() {
  // Start and Show both ask for the lists, and whichever comes first builds them; a second build
  // would add every panel again.
  if (listsBuilt) return;
  listsBuilt = true;
  const int socialId = SocialScreen::CharacterId();
  const auto build = [socialId](engine::GameObject* prefab, engine::RectTransform* parent, int count,
                                auto&& init) {
    if (prefab == nullptr || parent == nullptr) return;
    for (int id = 0; id < count; ++id) {
      engine::GameObject* copy = engine::Instantiate(*prefab, parent);
      copy->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      copy->SetName(prefab->Name() + std::to_string(id));
      copy->SetActive(true);
      init(*copy, id);
      // Moves the social panel to second place as soon as it is made. In an empty parent with
      // social id 3 the order becomes 0, 3, 1, 2, and the later ids follow.
      if (id == socialId) copy->GetTransform()->SetSiblingIndex(1);
    }
  };
  build(characterPanelTemplate, characterPanelParent, CharacterCount(), [this](engine::GameObject& copy, int id) {
    auto* panel = copy.GetComponent<CharacterPanel>();
    // A copy without the component stays in the grid but not in the map, so a lookup by id can
    // give null.
    if (panel == nullptr) return;
    panel->Init(id, [this](int tapped) { OnClickCharacterPanel(tapped); });
    characterPanels[id] = panel;
  });
  build(colorPanelTemplate, colorPanelParent, ColorCount(), [this](engine::GameObject& copy, int id) {
    auto* panel = copy.GetComponent<ColorPanel>();
    if (panel == nullptr) return;
    panel->Init(id, [this](int tapped) { OnClickColorPanel(tapped); });
    colorPanels[id] = panel;
  });
}

// Keeps the amount charged and the amount shown the same: OnClickBuyButton pays from this stored
// price and does not ask for a new one first.
void CharacterScreen::SetPrice(int value) {
  price = value;
  if (buyPriceText != nullptr) buyPriceText->SetText(std::to_string(price));
}

void CharacterScreen::Init() {
  FindParts();
  LockBackButton = false;
  SetPrice(PlayerPrefsManager::GachaPrice());
  boughtInTutorial = false;
  SetShown(blindMaskParent, false);
}

void CharacterScreen::Show(bool tutorial) {
  FindParts();
  if (animationReverser != nullptr) animationReverser->StopAnimation();
  // Among the sequences ended here is a TutorialHoleFollower from an earlier opening, which would
  // otherwise run on beside a new one.
  StopAllSequences();
  leaving = false;
  GetGameObject()->SetActive(true);
  SetShown(topButtons, false);
  SetShown(colorTabNoti, PlayerPrefsManager::NewColor());
  // Read before the next line clears it, so the mark lasts for one opening each time it is set.
  SetShown(buyButtonNoti, PlayerPrefsManager::CanBuy());
  PlayerPrefsManager::SetCanBuy(false);
  // The first time the screen is up: after the marks were read, since
  // building the colour panels marks every owned colour seen.
  BuildLists();
  // Places the panels now instead of in a later layout pass, ahead of the scroll offset that
  // ShowCharacterTab sets.
  if (characterPanelParent != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*characterPanelParent);
  // ShowCharacterTab ignores a tab that is already selected, so this is cleared to make it run in
  // full and reset the preview, panels and scroll position.
  characterTabSelected = false;
  ShowCharacterTab();
  RefreshBuyArea(tutorial);
}

void CharacterScreen::SetTabLook(engine::Button* tab, float scale, const engine::Color& background,
                                 const engine::Color& icon) {
  if (tab == nullptr) return;
  engine::Transform* t = tab->GetTransform();
  t->SetLocalScale({scale, scale, 1.0f});
  if (auto* image = tab->GetComponent<engine::Image>()) image->SetColor(background);
  // The icon is taken to be the tab's first child; a tab without children only gets its background
  // coloured.
  if (t->ChildCount() > 0) {
    if (auto* iconImage = t->GetChild(0)->GetGameObject()->GetComponent<engine::Image>()) iconImage->SetColor(icon);
  }
}

void CharacterScreen::ShowCharacterTab() {
  if (characterTabSelected) return;
  characterTabSelected = true;
  SetTabLook(characterTab, 1.0f, selectedColor, selectedIconColor);
  SetTabLook(colorTab, 0.9f, normalColor, normalIconColor);
  SetShown(characterListView, true);
  SetShown(colorListView, false);
  ShowCharacterPanels();
}

void CharacterScreen::ShowColorTab() {
  if (!characterTabSelected) return;
  characterTabSelected = false;
  SetShown(colorTabNoti, false);
  SetTabLook(characterTab, 0.9f, normalColor, normalIconColor);
  SetTabLook(colorTab, 1.0f, selectedColor, selectedIconColor);
  SetShown(characterListView, false);
  SetShown(colorListView, true);
  // The try and social buttons belong to the previewed character, so they go away with its list.
  SetShown(topButtons, false);
  ShowColorPanels();
}

// Puts the preview back on the saved selection, which also drops a locked character that was only
// being looked at, then repaints every panel and scrolls to the selected one.
void CharacterScreen::ShowCharacterPanels() {
  const int selected = PlayerPrefsManager::SelectedCharacter();
  previousCharacterId = selected;
  shownCharacterId = selected;
  // Needs shownCharacterId to be set already, since it is compared with the social character
  // there.
  UpdateTopButtons(false);
  ChangeModelAction.Invoke(shownCharacterId);
  ChangeColorAction.Invoke(PlayerPrefsManager::SelectedColor());
  for (const auto& [id, panel] : characterPanels) panel->UpdateState(id == selected);
  if (characterContents != nullptr) {
    characterContents->SetAnchoredPosition({0.0f, CharacterScrollY(shownCharacterId, SocialScreen::CharacterId())});
  }
}

void CharacterScreen::ShowColorPanels() {
  const int selected = PlayerPrefsManager::SelectedColor();
  previousColorId = selected;
  shownColorId = selected;
  // The character tab may have left a locked character in the preview; colours are shown on the
  // selected one.
  ChangeModelAction.Invoke(PlayerPrefsManager::SelectedCharacter());
  ChangeColorAction.Invoke(shownColorId);
  for (const auto& [id, panel] : colorPanels) panel->UpdateState(id == selected);
  if (colorContents != nullptr) {
    colorContents->SetAnchoredPosition({0.0f, ColorScrollY(shownColorId, SocialScreen::CharacterId())});
  }
}

void CharacterScreen::OnClickCharacterPanel(int id) {
  if (id == shownCharacterId) return;
  previousCharacterId = shownCharacterId;
  shownCharacterId = id;
  const bool owned = Owned(id);
  UpdateTopButtons(!owned);
  ChangeModelAction.Invoke(id);
  if (owned) {
    // Read before the selection moves. The selected and the previewed panel can differ: with 2
    // selected and locked 5 in the preview, a tap on owned 1 must take the check off 2 here and
    // the outline off 5 further down.
    const int oldSelected = PlayerPrefsManager::SelectedCharacter();
    PlayerPrefsManager::SetSelectedCharacter(id);
    if (CharacterPanel* old = CharacterPanelOf(oldSelected)) old->UpdateState(false);
    ChangeColorAction.Invoke(PlayerPrefsManager::SelectedColor());
  } else {
    // A locked character is only previewed: the saved character and colour stay as they are, and
    // -1 goes out in place of a colour id, which starts at 0.
    ChangeColorAction.Invoke(-1);
  }
  if (CharacterPanel* previous = CharacterPanelOf(previousCharacterId)) previous->UpdateState(false);
  // Repainted after the selection was saved, because UpdateState reads it to place the check.
  if (CharacterPanel* tapped = CharacterPanelOf(id)) tapped->UpdateState(true);
}

void CharacterScreen::UpdateTopButtons(bool locked) {
  SetShown(topButtons, false);
  SetShown(tryButton, false);
  for (engine::Button* social : {twitterButton.Get(), facebookButton.Get(), instagramButton.Get(), tiktokButton.Get()}) {
    SetShown(social, false);
  }
  // The social character is tested first, so it gets the page buttons whether owned or not, and
  // never the try button.
  if (shownCharacterId == SocialScreen::CharacterId()) {
    SetShown(topButtons, true);
    for (engine::Button* social :
         {twitterButton.Get(), facebookButton.Get(), instagramButton.Get(), tiktokButton.Get()}) {
      SetShown(social, true);
    }
  } else if (locked) {
    SetShown(topButtons, true);
    SetShown(tryButton, true);
  }
}

void CharacterScreen::OnClickColorPanel(int id) {
  // Unlike a locked character, a locked colour cannot be previewed: the tap changes nothing.
  if (id == shownColorId || PlayerPrefsManager::GetColorState(id) == ItemState::Lock) return;
  previousColorId = shownColorId;
  shownColorId = id;
  PlayerPrefsManager::SetSelectedColor(id);
  ChangeColorAction.Invoke(id);
  if (ColorPanel* previous = ColorPanelOf(previousColorId)) previous->UpdateState(false);
  if (ColorPanel* tapped = ColorPanelOf(id)) tapped->UpdateState(true);
}

// Decides in three steps: whether anything is left to draw, whether the gold covers the price, and
// whether the normal or the tutorial layout applies. It also refills lockedCharacterIds, which
// DrawCharacter relies on.
void CharacterScreen::RefreshBuyArea(bool tutorial) {
  lockedCharacterIds = DrawCandidates(CharacterCount(), SocialScreen::CharacterId());
  if (lockedCharacterIds.empty()) {
    SetShown(buyButton, false);
    SetShown(buyAllCharacter, true);
    SetShown(rewardButton, false);
    SetShown(rewardLock, true);
    return;
  }
  SetShown(buyButton, true);
  SetShown(buyAllCharacter, false);
  // Exactly enough gold is enough: at a price of 100, 99 is short and 100 is not. OnClickBuyButton
  // applies the same test.
  const bool goldShort = PlayerPrefsManager::Gold() < price;
  SetShown(buyButtonLock, goldShort);
  // Enabled exactly when the buy button is not, so a tap on this spot either buys or leads to the
  // shop, not both.
  if (goldShopButton != nullptr) goldShopButton->SetEnabled(goldShort);
  if (buyButtonBackgroundShadow != nullptr) buyButtonBackgroundShadow->SetEnabled(!goldShort);
  if (buyButton != nullptr) buyButton->SetEnabled(!goldShort);
  if (buyButtonPressAnimation != nullptr) buyButtonPressAnimation->SetEnabled(!goldShort);
  if (goldShort) SetShown(buyButtonNoti, false);
  SetShown(rewardButton, true);
  SetShown(rewardLock, false);
  SetShown(tutorialBuyButton, tutorial);
  SetShown(tutorialBackButton, false);
  auto* buyRect = buyButton != nullptr ? buyButton->GetComponent<engine::RectTransform>() : nullptr;
  if (!tutorial) {
    if (buyButtonMoveAnimation != nullptr) buyButtonMoveAnimation->SetEnabled(true);
    if (buyRect != nullptr) buyRect->SetAnchoredPosition(buyButtonHomePosition);
    return;
  }
  if (buyButtonMoveAnimation != nullptr) buyButtonMoveAnimation->SetEnabled(false);
  if (buyButton != nullptr) {
    buyButton->GetGameObject()->SetActive(false);
    buyButton->GetGameObject()->SetActive(true);
  }
  // Set after the move animation is disabled and the button has been switched off and on, so this
  // position is the last one written.
  if (buyRect != nullptr) buyRect->SetAnchoredPosition({0.0f, 0.0f});
  SetShown(rewardButton, false);
  if (boughtInTutorial) {
    SetShown(tutorialBuyButton, false);
    SetShown(tutorialBackButton, true);
    SetShown(blindMaskParent, false);
  } else {
    StartSequence(TutorialHoleFollower());
  }
}

// Copies the target's position every frame, so the mask follows the button if it moves. The loop
// has no end of its own and runs until the sequence is stopped, as Show does with
// StopAllSequences.
engine::Sequence CharacterScreen::TutorialHoleFollower() {
  SetShown(blindMaskParent, true);
  while (true) {
    if (blindMask != nullptr && tutorialBuyBlindPos != nullptr) blindMask->SetPosition(tutorialBuyBlindPos->Position());
    co_await engine::NextFrame();
  }
}

void CharacterScreen::OnClickBuyButton() {
  if (leaving) return;
  // The candidates and the gold are read afresh and paid in the same step as
  // the draw: a list left over from an earlier refresh could charge for a
  // draw that has nothing left to give.
  lockedCharacterIds = DrawCandidates(CharacterCount(), SocialScreen::CharacterId());
  if (lockedCharacterIds.empty() || PlayerPrefsManager::Gold() < price) return;
  // Must be read before DrawCharacter, whose RefreshBuyArea(false) hides the very button tested
  // here.
  boughtInTutorial = tutorialBuyButton != nullptr && tutorialBuyButton->ActiveInHierarchy();
  // Tested before the count goes up, so the event is sent for the first purchase only.
  if (PlayerPrefsManager::BuyNum() == 0) Analytics::NewDesignEvent("Buy");
  PlayerPrefsManager::SetBuyNum(PlayerPrefsManager::BuyNum() + 1);
  PlayerPrefsManager::SetGold(PlayerPrefsManager::Gold() - price);
  ChangeGoldAction.Invoke();
  DrawCharacter();
  // Raised before the price is read again, so GachaPrice sees the new count.
  PlayerPrefsManager::SetGoldRandomPickNum(PlayerPrefsManager::GoldRandomPickNum() + 1);
  SetPrice(PlayerPrefsManager::GachaPrice());
}

// Takes no gold itself: OnClickBuyButton has paid before calling it, and the advert reward calls
// it without payment.
void CharacterScreen::DrawCharacter() {
  RefreshBuyArea(false);
  // Nothing is left to draw: the reward of an advert that closed after the
  // last character was obtained some other way gives nothing.
  if (lockedCharacterIds.empty()) return;
  // RefreshBuyArea has just refilled the list, so the index falls among the characters that are
  // locked now.
  const int index = engine::Random::Range(0, static_cast<int>(lockedCharacterIds.size()));
  UnlockCharacter(lockedCharacterIds[static_cast<std::size_t>(index)]);
}

// Unlocks and selects the character together with the colour of the same id. All four values are
// saved before the actions and ShowCharacterPanels run, because the panels read them back to drop
// the lock and move the check.
void CharacterScreen::UnlockCharacter(int id) {
  PlayerPrefsManager::SetCharacterState(id, ItemState::Unlock);
  PlayerPrefsManager::SetSelectedCharacter(id);
  PlayerPrefsManager::SetColorState(id, ItemState::Unlock);
  PlayerPrefsManager::SetSelectedColor(id);
  BuyCharacterAction.Invoke(id);
  ChangeModelAction.Invoke(id);
  ShowCharacterPanels();
}

void CharacterScreen::UnlockSocialCharacter(bool pageOpened) {
  // The character is the reward for visiting the page: no page, no reward.
  if (!pageOpened) return;
  // When the character is already owned, a visit opens the page and leaves the selection alone.
  if (!Owned(SocialScreen::CharacterId())) UnlockCharacter(SocialScreen::CharacterId());
}

void CharacterScreen::OnClickTwitterButton() { UnlockSocialCharacter(PublishManager::OpenTwitterPage()); }
void CharacterScreen::OnClickFacebookButton() { UnlockSocialCharacter(PublishManager::OpenFacebookPage()); }
void CharacterScreen::OnClickInstagramButton() { UnlockSocialCharacter(PublishManager::OpenInstagramPage()); }
void CharacterScreen::OnClickTikTokButton() { UnlockSocialCharacter(PublishManager::OpenTikTokPage()); }

void CharacterScreen::RequestRewarded(engine::Action<> onReward) {
  // One advert at a time: a second tap while one is pending is dropped, so its reward callback
  // cannot be queued twice.
  if (advertPending || leaving) return;
  advertPending = true;
  // The advert may close after the screen is gone, so the callback holds a reference it can test
  // instead of a bare this.
  const engine::ObjectRef<CharacterScreen> self(this);
  // Cleared on every close, refused and failed adverts included, so the
  // buttons never stay dead for the rest of the session.
  AdManager::ShowRewardedAd(std::move(onReward), [self] {
    if (CharacterScreen* screen = self.Get()) screen->advertPending = false;
  });
}

void CharacterScreen::OnClickRewardButton() {
  const engine::ObjectRef<CharacterScreen> self(this);
  RequestRewarded([self] {
    if (CharacterScreen* screen = self.Get()) screen->DrawCharacter();
  });
}

void CharacterScreen::OnClickTryButton() {
  const engine::ObjectRef<CharacterScreen> self(this);
  RequestRewarded([self] {
    if (CharacterScreen* screen = self.Get()) screen->OnTryRewarded();
  });
}

void CharacterScreen::OnTryRewarded() {
  // Taken before Close, which invokes actions whose listeners could change the preview.
  const int tried = shownCharacterId;
  // The match starts now, so the screen leaves even while the back button is locked.
  Close(true);
  // Comes after Close, which has just sent the saved model and colour for a locked preview; the
  // tried character is therefore announced last.
  TryAction.Invoke(tried);
}

void CharacterScreen::OnClickBackButton() { Close(false); }

void CharacterScreen::Close(bool force) {
  if (leaving || (!force && LockBackButton)) return;
  // Set before any action goes out, so a listener that calls back into Close finds it already
  // under way. Show clears it again.
  leaving = true;
  // A locked character was never saved as the selection, so the saved model and colour are sent
  // out again to replace it.
  if (!Owned(shownCharacterId)) {
    ChangeModelAction.Invoke(PlayerPrefsManager::SelectedCharacter());
    ChangeColorAction.Invoke(PlayerPrefsManager::SelectedColor());
  }
  SetShown(topButtons, false);
  if (animationReverser != nullptr) animationReverser->StartAnimation();
  const engine::ObjectRef<CharacterScreen> self(this);
  // The object stays active for kCloseDelay so that the reversed animation can be seen;
  // FinishClose then switches it off.
  SequenceUtil::InvokeDelayed(
      this, kCloseDelay,
      [self] {
        if (CharacterScreen* screen = self.Get()) screen->FinishClose();
      },
      false);
  BackButtonAction.Invoke();
  if (boughtInTutorial) ShowTitleNewCharacterNotiAction.Invoke();
  // Cleared once reported, so a later close does not announce the same purchase again.
  boughtInTutorial = false;
}

void CharacterScreen::FinishClose() {
  GetGameObject()->SetActive(false);
  // Sent after the object is off, so listeners find the screen already closed; BackButtonAction
  // went out earlier, when closing began.
  DeactivateAction.Invoke();
}
