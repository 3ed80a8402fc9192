/*
 * Plays adverts inside the game's own window, with a banner strip and one full-screen panel on a
 * canvas built on first need. Loads, failed shows and button clicks are only noted when they
 * happen; Update, called once per frame, turns them into reports. A full-screen show opens the
 * panel at once, then Update counts down, offers the close button and, on a click, has ClosePanel
 * report the reward and the close. Interstitial and rewarded adverts share the panel and its
 * countdown state, so one can be open at a time.
 */
#include "services/DesktopAdNetwork.h"

#include <cmath>
#include <utility>

#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The game's own pictures when they are there; plain shapes otherwise.
std::shared_ptr<engine::Sprite> HouseSprite(const char* name) {
  // Null when the atlas or the picture is missing; callers then keep a plain coloured shape.
  const auto atlas = engine::Resources::FindAtlas("UIAtlas");
  if (atlas == nullptr || atlas->GetSprite(name) == nullptr) return nullptr;
  return engine::SpriteSheetBuilder::Share(*atlas, name);
}

RectTransform* Element(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  auto* rect = object->GetComponent<RectTransform>();
  // Both anchors sit on one point, so size is the element's own size and position its offset from
  // that point in the parent.
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

engine::Image* Fill(RectTransform* rect, const Color& color, const char* sprite = nullptr) {
  auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
  if (sprite != nullptr) {
    if (auto shared = HouseSprite(sprite)) {
      image->SetSprite(std::move(shared));
      image->SetType(engine::Image::Type::Sliced);
    }
  }
  image->SetColor(color);
  return image;
}

engine::Text* Label(RectTransform* rect, const std::string& text, int size, const Color& color, bool bold) {
  auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Labels lie over buttons and must not take the click meant for them.
  label->SetRaycastTarget(false);
  return label;
}

void Stretch(RectTransform* rect) {
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

// An advert drawn in the shared banner or panel. Load has nothing to fetch: it sets a mark, and
// Deliver makes the advert loaded on the next Update.
class DesktopAdNetwork::WindowAdvert : public AdNetwork::Advert {
 public:
  WindowAdvert(DesktopAdNetwork& network, Kind kind, std::string unitId)
      : Advert(kind, std::move(unitId)), network_(network) {}

  void Load() override { loadPending_ = true; }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (GetKind() == Kind::Banner) {
      if (loaded_) network_.SetBannerVisible(true);
      return;
    }
    // There is one panel, so a second full-screen advert fails while the first is open. The
    // failure is reported from Deliver, not from inside this call.
    if (!loaded_ || network_.PanelOpen()) {
      showFailed_ = true;
      return;
    }
    loaded_ = false;
    network_.OpenPanel(*this);
  }
  void Hide() override {
    if (GetKind() == Kind::Banner) network_.SetBannerVisible(false);
  }

  void Deliver() {
    // The mark is cleared before the handler runs: a handler that calls Load again sets it anew
    // for the next Update instead of having it wiped.
    if (std::exchange(loadPending_, false)) {
      loaded_ = true;
      OnLoaded.Invoke();
    }
    if (std::exchange(showFailed_, false)) OnShowFailed.Invoke();
  }

 private:
  // Borrowed: the network must outlive any Show or Hide call on its adverts.
  DesktopAdNetwork& network_;
  bool loadPending_ = false;
  bool loaded_ = false;
  bool showFailed_ = false;
};

DesktopAdNetwork::DesktopAdNetwork() = default;

DesktopAdNetwork::~DesktopAdNetwork() {
  // The canvas is kept across scene changes, so it has to be removed here; Get gives null when it
  // was never built.
  if (GameObject* root = root_.Get()) engine::Destroy(root);
}

void DesktopAdNetwork::Initialize(const std::string& /*appId*/, std::function<void()> onInitialized) {
  onInitialized_ = std::move(onInitialized);
  initializing_ = true;
}

std::shared_ptr<AdNetwork::Advert> DesktopAdNetwork::Create(Kind kind, const std::string& unitId) {
  auto advert = std::make_shared<WindowAdvert>(*this, kind, unitId);
  // Only weak references are kept, so an advert lives as long as its caller holds it. Dead entries
  // are dropped before each new one, which keeps the list short.
  std::erase_if(adverts_, [](const std::weak_ptr<WindowAdvert>& weak) { return weak.expired(); });
  adverts_.push_back(advert);
  return advert;
}

void DesktopAdNetwork::EnsureUi() {
  if (root_) return;
  GameObject* root = GameObject::Create<RectTransform>("AdvertCanvas");
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  // Above every canvas of the game, the common dialogs included.
  canvas->SetSortingOrder(30000);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({720.0f, 1280.0f});
  root_ = root;
  engine::Transform* top = root->GetTransform();

  RectTransform* banner = Element("AdvertBanner", top, {0.5f, 0.0f}, {0.0f, 55.0f}, {720.0f, 110.0f});
  // Anchored anew to the whole bottom edge: a width of 0 now means as wide as the parent, with 110
  // units of height.
  banner->SetAnchorMin({0.0f, 0.0f});
  banner->SetAnchorMax({1.0f, 0.0f});
  banner->SetSizeDelta({0.0f, 110.0f});
  Fill(banner, Color(0.03f, 0.12f, 0.25f, 0.96f));
  RectTransform* bannerTag = Element("Tag", banner, {0.0f, 0.5f}, {62.0f, 0.0f}, {84.0f, 44.0f});
  Fill(bannerTag, Color(1.0f, 0.76f, 0.1f, 1.0f), "PanelSmall");
  Label(Element("Text", bannerTag, {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 44.0f}), "AD", 26,
        Color(0.03f, 0.12f, 0.25f, 1.0f), true);
  Label(Element("Text", banner, {0.5f, 0.5f}, {40.0f, 0.0f}, {560.0f, 100.0f}), "Dive deeper: new worlds await!",
        30, Color::White(), true);
  banner_ = banner->GetGameObject();
  banner->GetGameObject()->SetActive(false);

  RectTransform* panel = Element("AdvertPanel", top, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  Stretch(panel);
  Fill(panel, Color(0.02f, 0.08f, 0.18f, 0.97f));
  RectTransform* card = Element("Card", panel, {0.5f, 0.5f}, {0.0f, 20.0f}, {600.0f, 860.0f});
  Fill(card, Color::White(), "Panel");
  Label(Element("Sponsored", card, {0.5f, 1.0f}, {0.0f, -48.0f}, {560.0f, 40.0f}), "ADVERTISEMENT", 24,
        Color(0.55f, 0.6f, 0.68f, 1.0f), true);
  RectTransform* picture = Element("Picture", card, {0.5f, 1.0f}, {0.0f, -330.0f}, {520.0f, 480.0f});
  Fill(picture, Color(0.11f, 0.56f, 0.88f, 1.0f), "Panel");
  RectTransform* art = Element("Art", picture, {0.5f, 0.5f}, {0.0f, 0.0f}, {360.0f, 360.0f});
  engine::Image* artImage = Fill(art, Color::White());
  if (auto logo = HouseSprite("Logo")) {
    artImage->SetSprite(std::move(logo));
  } else {
    artImage->SetColor(Color(0.9f, 0.96f, 1.0f, 1.0f));
  }
  title_ = Label(Element("Title", card, {0.5f, 0.0f}, {0.0f, 230.0f}, {560.0f, 70.0f}), "", 40,
                 Color(0.05f, 0.2f, 0.4f, 1.0f), true);
  countdownText_ = Label(Element("Countdown", card, {0.5f, 0.0f}, {0.0f, 160.0f}, {560.0f, 50.0f}), "", 30,
                         Color(0.4f, 0.45f, 0.52f, 1.0f), false);

  RectTransform* close = Element("CloseButton", card, {0.5f, 0.0f}, {0.0f, 80.0f}, {300.0f, 90.0f});
  Fill(close, Color(0.24f, 0.78f, 0.35f, 1.0f), "Button");
  Label(Element("Label", close, {0.5f, 0.5f}, {0.0f, 4.0f}, {300.0f, 90.0f}), "CLOSE", 36, Color::White(), true);
  // The click is only noted; the next Update acts on it, so the close is reported from there and
  // not from inside the button.
  close->GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { click_ = Click::Close; });
  closeButton_ = close->GetGameObject();

  RectTransform* skip = Element("SkipButton", card, {1.0f, 1.0f}, {-70.0f, -48.0f}, {110.0f, 56.0f});
  Fill(skip, Color(0.85f, 0.87f, 0.9f, 1.0f), "PanelSmall");
  Label(Element("Label", skip, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 56.0f}), "Skip", 26,
        Color(0.3f, 0.34f, 0.4f, 1.0f), true);
  skip->GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([this] { click_ = Click::Skip; });
  skipButton_ = skip->GetGameObject();
  panel_ = panel->GetGameObject();
  panel->GetGameObject()->SetActive(false);
}

void DesktopAdNetwork::OpenPanel(WindowAdvert& advert) {
  EnsureUi();
  // Finds the shared owner of the advert, as showing_ cannot be made from a plain reference.
  for (const auto& weak : adverts_) {
    if (const auto live = weak.lock(); live.get() == &advert) showing_ = live;
  }
  const bool rewarded = advert.GetKind() == Kind::Rewarded;
  countdown_ = rewarded ? rewardedSeconds : interstitialSeconds;
  watched_ = false;
  // A click left from the advert before must not act on this one.
  click_ = Click::None;
  // Matches no real second, so the first Update writes the countdown.
  shownSecond_ = -1;
  if (engine::Text* title = title_.Get()) {
    title->SetText(rewarded ? "Watch to the end" : "Dive in again!");
  }
  if (GameObject* close = closeButton_.Get()) close->SetActive(false);
  if (GameObject* skip = skipButton_.Get()) skip->SetActive(rewarded);
  if (GameObject* panel = panel_.Get()) panel->SetActive(true);
}

void DesktopAdNetwork::ClosePanel(bool rewarded) {
  if (GameObject* panel = panel_.Get()) panel->SetActive(false);
  const std::shared_ptr<WindowAdvert> advert = showing_.lock();
  // The panel is hidden and showing_ emptied before the reports, so a handler may show another
  // advert at once. The local shared pointer keeps this one alive even if a handler replaces it.
  showing_.reset();
  if (advert == nullptr) return;
  // Reward first: whoever reacts to the close must already find it recorded.
  if (rewarded && advert->GetKind() == Kind::Rewarded) advert->OnRewardEarned.Invoke();
  advert->OnClosed.Invoke();
}

void DesktopAdNetwork::SetBannerVisible(bool visible) {
  EnsureUi();
  if (GameObject* banner = banner_.Get()) banner->SetActive(visible);
}

void DesktopAdNetwork::ClickClose() { click_ = Click::Close; }
void DesktopAdNetwork::ClickSkip() { click_ = Click::Skip; }

bool DesktopAdNetwork::PanelOpen() const {
  const GameObject* panel = panel_.Get();
  return panel != nullptr && panel->ActiveSelf();
}

bool DesktopAdNetwork::BannerVisible() const {
  const GameObject* banner = banner_.Get();
  return banner != nullptr && banner->ActiveSelf();
}

void DesktopAdNetwork::Update(float realDelta) {
  if (initializing_) {
    initializing_ = false;
    if (const std::function<void()> done = std::exchange(onInitialized_, nullptr)) done();
  }
  // Iterates over a copy, since a handler may call Create, which changes adverts_.
  const std::vector<std::weak_ptr<WindowAdvert>> adverts = adverts_;
  for (const auto& weak : adverts) {
    if (const auto advert = weak.lock()) advert->Deliver();
  }
  if (!PanelOpen()) return;
  // Read and cleared on each Update with the panel open, so a click that does not fit the moment
  // is dropped: a Close before the countdown has ended does not take effect later.
  const Click click = std::exchange(click_, Click::None);
  if (click == Click::Skip && !watched_) {
    ClosePanel(false);
    return;
  }
  if (click == Click::Close && watched_) {
    // Passes true for an interstitial as well; ClosePanel reports a reward only for a rewarded
    // advert.
    ClosePanel(true);
    return;
  }
  // After the countdown the panel stays open until Close is clicked.
  if (watched_) return;
  countdown_ -= realDelta;
  if (countdown_ <= 0.0f) {
    countdown_ = 0.0f;
    watched_ = true;
    const auto advert = showing_.lock();
    const bool rewarded = advert != nullptr && advert->GetKind() == Kind::Rewarded;
    if (engine::Text* text = countdownText_.Get()) text->SetText(rewarded ? "Reward earned!" : "Thanks for watching");
    if (GameObject* close = closeButton_.Get()) close->SetActive(true);
    if (GameObject* skip = skipButton_.Get()) skip->SetActive(false);
    return;
  }
  // Rounded up: 2.3 s left shows 3 and 0.4 s shows 1, so 0 never appears while counting. The text
  // is rewritten only when the number changes.
  const int second = static_cast<int>(std::ceil(countdown_));
  if (second != shownSecond_) {
    shownSecond_ = second;
    if (engine::Text* text = countdownText_.Get()) {
      text->SetText((showing_.lock() && showing_.lock()->GetKind() == Kind::Rewarded ? "Reward in " : "Close in ") +
                    std::to_string(second));
    }
  }
}
