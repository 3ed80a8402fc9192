/*
 * Builds the in-game HUD from code: it paints a small sprite atlas, creates the trees of rects,
 * images and texts, and stores the parts in the fields of the components that run them. Build is
 * the entry; it first makes sure that the shared canvas and the sprite manager exist, then fills
 * one canvas with the world HUD and one with the play overlay. Components that need their parts on
 * waking are added to inactive objects, and both HUD roots are returned inactive. Creation order
 * matters throughout, since later siblings draw over earlier ones.
 */
#include "app/content/HudContent.h"

#include <array>
#include <memory>
#include <string>

#include "data/SpriteAtlasBuilder.h"
#include "data/SpriteAtlasManager.h"
#include "engine/artkit/ImageCanvas.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "common/ObjectPoolPusher.h"
#include "ui/hud/BoosterIndicator.h"
#include "ui/hud/EnemyIndicator.h"
#include "ui/hud/IngameProfile.h"
#include "ui/hud/PlayPopup.h"
#include "ui/hud/RankIndicator.h"
#include "ui/hud/WorldUI.h"
#include "ui/menus/CommonUI.h"
#include "ui/toolkit/UIMoveAnimation.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr const char* kAtlasName = "HudAtlas";

const Color kInk(0.05f, 0.09f, 0.18f, 1.0f);
const Color kPanel(0.04f, 0.10f, 0.22f, 0.62f);
const Color kGold(1.0f, 0.84f, 0.2f, 1.0f);
const Color kExpGreen(0.45f, 0.92f, 0.35f, 1.0f);
const Color kBoost(0.2f, 0.85f, 1.0f, 1.0f);
const Color kDanger(1.0f, 0.18f, 0.2f, 1.0f);

// Sprites of the HUD, painted once per run.
std::shared_ptr<engine::SpriteAtlas>& Atlas() {
  // Empty until HudAtlas fills it. Being static, it keeps the atlas alive for the rest of the run,
  // which is what lets HudAtlas hand out a plain reference.
  static std::shared_ptr<engine::SpriteAtlas> atlas;
  return atlas;
}

// Sizes are fractions of the canvas, so the key follows a change of the sprite's size. At 96 x 64
// the bow is a disc of radius 19.2 around x 28.8, so it ends at 48, just where the shaft begins.
// Both teeth reach to 28.16 and overlap the shaft, which starts at 26.88, so no gap shows.
void PaintKey(engine::ImageCanvas& canvas) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  const Color white = Color::White();
  canvas.FillCircle(Vector2(w * 0.3f, h * 0.5f), h * 0.3f, white);
  // Has to follow the filled disc, as it cuts the hole out of what is already painted.
  canvas.EraseCircle(Vector2(w * 0.3f, h * 0.5f), h * 0.13f);
  canvas.FillRoundedRect(engine::Rect(w * 0.5f, h * 0.42f, w * 0.45f, h * 0.16f), h * 0.05f, white);
  canvas.FillRoundedRect(engine::Rect(w * 0.72f, h * 0.22f, w * 0.08f, h * 0.22f), h * 0.02f, white);
  canvas.FillRoundedRect(engine::Rect(w * 0.86f, h * 0.26f, w * 0.08f, h * 0.18f), h * 0.02f, white);
}

// Points towards +x, so an image that shows it needs no turn to point right. The third point, at
// 0.32 of the width, is the notch that makes the tail concave.
void PaintArrow(engine::ImageCanvas& canvas) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  const std::array<Vector2, 4> points{Vector2(w * 0.98f, h * 0.5f), Vector2(w * 0.1f, h * 0.95f),
                                      Vector2(w * 0.32f, h * 0.5f), Vector2(w * 0.1f, h * 0.05f)};
  canvas.FillPolygon(points, Color::White());
}

// Paints the atlas on the first call and returns the stored one after that. A sprite name used by
// the helpers below must be added here first.
const engine::SpriteAtlas& HudAtlas() {
  std::shared_ptr<engine::SpriteAtlas>& atlas = Atlas();
  if (atlas) return *atlas;
  engine::SpriteSheetBuilder builder(kAtlasName, 1024);
  // The shapes are painted white so that an image's colour decides how they look: the same "Bar"
  // serves as the dark back and as the green or blue fill of a gauge.
  builder.AddRoundedPanel("Panel", 64, 64, 24.0f, Color::White());
  // A clear middle with a white border of 4, so it can be laid over other elements without hiding
  // them.
  builder.AddRoundedPanel("Frame", 64, 64, 24.0f, Color::Clear(), Color::White(), 4.0f);
  builder.AddCircle("Disc", 128, Color::White());
  builder.AddRing("Ring", 240, 12.0f, Color::White());
  builder.AddGauge("Bar", 256, 32, Color::White());
  builder.Add("Key", 96, 64, PaintKey);
  builder.Add("Arrow", 64, 64, PaintArrow);
  builder.AddIcon("Star", 64, engine::IconShape::Star);
  atlas = builder.Build();
  return *atlas;
}

std::shared_ptr<engine::Sprite> Sprite(const char* name) { return engine::SpriteSheetBuilder::Share(HudAtlas(), name); }

// The anchors coincide, so size is the real size and position is the offset of the pivot from the
// anchor. Corner elements pass the matching corner as pivot: with anchor and pivot both at the top
// left, (16, -16) is a margin of 16 from both edges.
RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                    Vector2 pivot = Vector2(0.5f, 0.5f)) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  auto* rect = object->GetComponent<RectTransform>();
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  auto* rect = object->GetComponent<RectTransform>();
  rect->SetAnchorMin(Vector2(0.0f, 0.0f));
  rect->SetAnchorMax(Vector2(1.0f, 1.0f));
  // The anchors span the parent, so the size delta is only the difference from its size, and zero
  // makes the rect fill it.
  rect->SetSizeDelta(Vector2());
  // A new element's local position would otherwise decide its anchored one.
  rect->SetAnchoredPosition(Vector2());
  return rect;
}

// A container anchored at the canvas centre: its children's anchored
// positions are the HUD's centre-relative canvas positions.
RectTransform* Centre(const std::string& name, engine::Transform* parent) {
  return Rect(name, parent, Vector2(0.5f, 0.5f), Vector2(), Vector2());
}

// Raycasts are off so that the HUD's pictures do not take touches; an element that is to be
// pressed must switch them on again. Sliced is the default because it keeps the corners of panels
// and frames in shape at different sizes, while discs, rings, keys and arrows pass Simple to be
// scaled as a whole.
engine::Image* AddImage(RectTransform* rect, const char* sprite, const Color& color,
                        engine::Image::Type type = engine::Image::Type::Sliced) {
  auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
  image->SetSprite(Sprite(sprite));
  image->SetType(type);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

// Puts the text on the given rect itself, not on a child. Text may run past its rect in both
// directions, so a caller that needs it kept inside must change the overflow modes afterwards.
engine::Text* AddText(RectTransform* rect, const std::string& text, int size, const Color& color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true,
                      float outline = 2.0f) {
  auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
  label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  label->SetRaycastTarget(false);
  // Zero or less leaves the outline component out altogether.
  if (outline > 0.0f) {
    auto* edge = rect->GetGameObject()->AddComponent<engine::Outline>();
    edge->SetEffectColor(Color(0.0f, 0.0f, 0.0f, 0.75f));
    edge->SetEffectDistance(Vector2(outline, -outline));
  }
  return label;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                    const std::string& text, int fontSize, const Color& color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true) {
  return AddText(Rect(name, parent, anchor, position, size), text, fontSize, color, alignment, bold);
}

// Returns the fill image, since that is the part whose amount changes, and not the object that
// bears the given name. The name belongs to the dark back, which is the fill's parent; a caller
// that wants to add to the gauge has to go up one step. Back, fill and frame are created in that
// order, so the frame stays on top of the fill.
engine::Image* Gauge(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                     const Color& fill) {
  RectTransform* back = Rect(name, parent, anchor, position, size);
  AddImage(back, "Bar", Color(0.0f, 0.0f, 0.0f, 0.45f));
  RectTransform* bar = Stretch("Fill", back->GetTransform());
  engine::Image* image = AddImage(bar, "Bar", fill, engine::Image::Type::Filled);
  image->SetFillMethod(engine::Image::FillMethod::Horizontal);
  image->SetFillOrigin(0);
  // Starts empty; whoever holds the image raises the amount towards 1.
  image->SetFillAmount(0.0f);
  RectTransform* frame = Stretch("Frame", back->GetTransform());
  AddImage(frame, "Frame", Color(1.0f, 1.0f, 1.0f, 0.85f));
  return image;
}

// Anchors are fractions of the parent with y upwards, so (0, 1) is the upper left corner. Offsets
// from a top anchor are negative to go down, and those from a right anchor negative to go left.
const Vector2 kTopLeft(0.0f, 1.0f);
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kTopRight(1.0f, 1.0f);
const Vector2 kMiddle(0.5f, 0.5f);
const Vector2 kBottom(0.5f, 0.0f);
const Vector2 kRight(1.0f, 0.5f);

// The rank counts from 1 and sets the row: rank 1 hangs at -112, rank 2 at -162, rank 3 at -212.
// Badges are 44 high, which leaves a gap of 6 between rows. The badge is returned switched off.
RankIndicator* BuildRankBadge(engine::Transform* parent, int rank) {
  RectTransform* root = Rect("Rank" + std::to_string(rank), parent, kTopLeft,
                             Vector2(16.0f, -112.0f - 50.0f * static_cast<float>(rank - 1)), Vector2(300.0f, 44.0f),
                             Vector2(0.0f, 1.0f));
  auto* badge = root->GetGameObject()->AddComponent<RankIndicator>();
  badge->Background = AddImage(root, "Panel", kPanel);
  badge->LocalPlayerColor = Color(0.95f, 0.5f, 0.08f, 0.88f);
  badge->OtherPlayerColor = kPanel;
  engine::Transform* t = root->GetTransform();
  const Vector2 left(0.0f, 0.5f);
  badge->RankNumText = Label("Num", t, left, Vector2(28.0f, 1.0f), Vector2(40.0f, 44.0f), "1", 35, kGold,
                             engine::TextAnchor::MiddleRight);
  badge->RankSuffixText = Label("Suffix", t, left, Vector2(64.0f, 7.0f), Vector2(28.0f, 26.0f), "st", 17, kGold,
                                engine::TextAnchor::MiddleLeft);
  RectTransform* flag = Rect("Flag", t, left, Vector2(100.0f, 0.0f), Vector2(33.0f, 22.0f));
  badge->FlagImage = AddImage(flag, "Panel", Color::White(), engine::Image::Type::Simple);
  badge->NameText = Label("Name", t, left, Vector2(182.0f, 0.0f), Vector2(124.0f, 40.0f), "", 19, Color::White(),
                          engine::TextAnchor::MiddleLeft, false);
  // Undoes the overflow that AddText sets. The box spans 120 to 244 from the badge's left edge,
  // and a long name is cut there instead of running across the level at the right.
  badge->NameText->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  badge->NameText->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  Label("Lv", t, Vector2(1.0f, 0.5f), Vector2(-46.0f, 0.0f), Vector2(30.0f, 40.0f), "Lv", 15,
        Color(0.8f, 0.85f, 1.0f, 1.0f), engine::TextAnchor::MiddleRight, false);
  badge->LevelText = Label("Level", t, Vector2(1.0f, 0.5f), Vector2(-22.0f, 0.0f), Vector2(40.0f, 40.0f), "1", 22,
                           Color::White(), engine::TextAnchor::MiddleCenter);
  RectTransform* frame = Stretch("YouFrame", t);
  // Lies over the whole badge, created last so that its gold border is not covered. It goes into
  // the list of objects for the local player, which the badge's component keeps.
  badge->LocalPlayerObjects.push_back(AddImage(frame, "Frame", kGold));
  root->GetGameObject()->SetActive(false);
  return badge;
}

// Reads popup.keyOffColor, so that colour must be set before the call. The row is laid out from
// the right: the last slot sits at -36 from the edge and the one before it at -94, so "Key1" is
// the leftmost. A pitch of 58 with slots 52 wide leaves 6 between them.
void BuildKeySlots(PlayPopup& popup, engine::Transform* parent) {
  for (int i = 0; i < PlayPopup::KeySlotCount; ++i) {
    RectTransform* slot = Rect("Key" + std::to_string(i + 1), parent, kTopRight,
                               Vector2(-36.0f - 58.0f * static_cast<float>(PlayPopup::KeySlotCount - 1 - i), -134.0f),
                               Vector2(52.0f, 36.0f));
    popup.keyImages[static_cast<std::size_t>(i)] = AddImage(slot, "Key", popup.keyOffColor, engine::Image::Type::Simple);
    RectTransform* glow = Rect("KeyEffect", slot->GetTransform(), kMiddle, Vector2(), Vector2(80.0f, 80.0f));
    AddImage(glow, "Ring", Color(1.0f, 0.9f, 0.4f, 0.8f), engine::Image::Type::Simple);
    auto* particles = glow->GetGameObject()->AddComponent<engine::ParticleSystem>();
    // Stopped and then hidden with its ring, so no effect plays while the HUD is being built.
    particles->Stop();
    glow->GetGameObject()->SetActive(false);
  }
}

// Adds the two buttons only when SEAFEAST_DEV_TOOLS is set to a non-zero value. Otherwise it does
// nothing and leaves both button fields as the popup's constructor set them, so code that uses
// them has to allow for that.
void BuildDevButtons(PlayPopup& popup, engine::Transform* parent) {
#if SEAFEAST_DEV_TOOLS
  const auto button = [&](const char* name, const char* text, float y) {
    RectTransform* rect = Rect(name, parent, kRight, Vector2(-16.0f, y), Vector2(92.0f, 48.0f), Vector2(1.0f, 0.5f));
    engine::Image* back = AddImage(rect, "Panel", Color(0.3f, 0.3f, 0.35f, 0.7f));
    // AddImage switches raycasts off, and without a raycast target the button would get no
    // presses.
    back->SetRaycastTarget(true);
    auto* clickable = rect->GetGameObject()->AddComponent<engine::Button>();
    Label("Text", rect->GetTransform(), kMiddle, Vector2(), Vector2(92.0f, 48.0f), text, 20, Color::White());
    return clickable;
  };
  popup.DecreaseTimeButton = button("DecreaseTime", "-10s", 60.0f);
  popup.LevelUpButton = button("LevelUp", "LV+", 0.0f);
#else
  (void)popup;
  (void)parent;
#endif
}

// The object is switched off before the component is added, so PlayPopup does not wake until its
// fields are filled. It is still inactive on return, and the caller has to switch it on.
PlayPopup* BuildPlayPopup(engine::Transform* canvas) {
  RectTransform* root = Stretch("PlayPopup", canvas);
  GameObject* object = root->GetGameObject();
  object->SetActive(false);
  auto* popup = object->AddComponent<PlayPopup>();
  engine::Transform* r = root->GetTransform();

  // Joystick, under everything else.
  RectTransform* stick = Centre("JoystickArea", r);
  // The area has no size and sits at the canvas centre, so the joystick's anchored position is
  // directly a point measured from the middle of the screen.
  popup->joystick = Rect("Joystick", stick->GetTransform(), kMiddle, Vector2(), Vector2(230.0f, 230.0f));
  AddImage(popup->joystick, "Disc", Color(0.0f, 0.1f, 0.25f, 0.28f), engine::Image::Type::Simple);
  RectTransform* ring = Stretch("Ring", popup->joystick->GetTransform());
  AddImage(ring, "Ring", Color(1.0f, 1.0f, 1.0f, 0.55f), engine::Image::Type::Simple);
  // A child of the joystick, so it moves along with it and its own position is just its offset
  // from the disc's centre.
  popup->joystickHandle = Rect("Handle", popup->joystick->GetTransform(), kMiddle, Vector2(), Vector2(104.0f, 104.0f));
  AddImage(popup->joystickHandle, "Disc", Color(1.0f, 1.0f, 1.0f, 0.8f), engine::Image::Type::Simple);
  popup->joystick->GetGameObject()->SetActive(false);

  // Top bar: players left, timer, kills.
  RectTransform* alive = Rect("Alive", r, kTopLeft, Vector2(16.0f, -16.0f), Vector2(150.0f, 84.0f), Vector2(0.0f, 1.0f));
  AddImage(alive, "Panel", kPanel);
  Label("Caption", alive->GetTransform(), kTop, Vector2(0.0f, -16.0f), Vector2(150.0f, 24.0f), "ALIVE", 18,
        Color(0.75f, 0.88f, 1.0f, 1.0f));
  // Despite the field's name this rect carries the text itself, because AddText adds the component
  // to the rect it is given. Moving or scaling it therefore acts on the number directly.
  popup->rankTextParent = Rect("Count", alive->GetTransform(), kBottom, Vector2(0.0f, 26.0f), Vector2(150.0f, 44.0f));
  popup->rankText = AddText(popup->rankTextParent, "70", 38, Color::White());
  // Hangs below the panel: centred 20 under its lower edge and 30 high, it covers 5 to 35 beneath
  // it.
  popup->topRank = Label("TopRank", alive->GetTransform(), kBottom, Vector2(0.0f, -20.0f), Vector2(150.0f, 30.0f), "TOP",
                         20, kGold)->GetGameObject();

  RectTransform* clock = Rect("Clock", r, kTop, Vector2(0.0f, -16.0f), Vector2(200.0f, 68.0f), Vector2(0.5f, 1.0f));
  AddImage(clock, "Panel", kPanel);
  popup->timerText = Label("Timer", clock->GetTransform(), kMiddle, Vector2(0.0f, 0.0f), Vector2(200.0f, 68.0f), "01:00",
                           44, Color::White());

  RectTransform* kills = Rect("Kills", r, kTopRight, Vector2(-16.0f, -16.0f), Vector2(150.0f, 84.0f), Vector2(1.0f, 1.0f));
  AddImage(kills, "Panel", kPanel);
  Label("Caption", kills->GetTransform(), kTop, Vector2(0.0f, -16.0f), Vector2(150.0f, 24.0f), "KILLS", 18,
        Color(1.0f, 0.78f, 0.72f, 1.0f));
  popup->killNumText = Label("Count", kills->GetTransform(), kBottom, Vector2(0.0f, 26.0f), Vector2(150.0f, 44.0f), "0",
                             38, Color::White());

  // Experience under the clock.
  popup->expGauge = Gauge("ExpGauge", r, kTop, Vector2(0.0f, -108.0f), Vector2(300.0f, 30.0f), kExpGreen);
  // expGauge is the fill image, so its parent is the gauge's back. Attached there after Gauge has
  // returned, the number becomes the last child and draws over both the fill and the frame.
  popup->expText = Label("ExpText", popup->expGauge->GetTransform()->Parent(), kMiddle, Vector2(0.0f, 1.0f),
                         Vector2(300.0f, 30.0f), "0", 22, Color::White());

  // Ranks run from 1 while the array starts at 0, so rank 1 is stored at index 0.
  for (int rank = 1; rank <= RankIndicator::RankCount; ++rank) {
    popup->rankIndicators[static_cast<std::size_t>(rank - 1)] = BuildRankBadge(r, rank);
  }
  // Both colours come before BuildKeySlots, which paints the slots with keyOffColor. Set later,
  // the slots would start in whatever colour the popup held before.
  popup->keyOnColor = kGold;
  popup->keyOffColor = Color(1.0f, 1.0f, 1.0f, 0.28f);
  BuildKeySlots(*popup, r);

  // The key that flies to its slot, in centre-relative canvas units.
  RectTransform* flyLayer = Centre("KeyFlight", r);
  // Placed in a layer of its own, created after the slots, so the key passes over them in flight.
  RectTransform* flying = Rect("TakeKey", flyLayer->GetTransform(), kMiddle, Vector2(), Vector2(60.0f, 40.0f));
  AddImage(flying, "Key", kGold, engine::Image::Type::Simple);
  popup->takeKeyImage = flying->GetGameObject()->AddComponent<UIMoveAnimation>();
  popup->takeKeyImage->rectTransform = flying;
  popup->takeKeyImage->animTime = 0.8f;
  popup->takeKeyImage->useRealTime = false;
  flying->GetGameObject()->SetActive(false);

  // Kill message below the gauge.
  RectTransform* message = Rect("KillMessage", r, kTop, Vector2(0.0f, -276.0f), Vector2(380.0f, 56.0f), Vector2(0.5f, 1.0f));
  AddImage(message, "Panel", Color(0.55f, 0.05f, 0.08f, 0.78f));
  Label("Caption", message->GetTransform(), Vector2(0.0f, 0.5f), Vector2(62.0f, 0.0f), Vector2(100.0f, 40.0f), "ATE",
        24, kGold);
  RectTransform* victimFlag = Rect("Flag", message->GetTransform(), Vector2(0.0f, 0.5f), Vector2(138.0f, 0.0f),
                                   Vector2(42.0f, 28.0f));
  popup->killPlayerFlagImage = AddImage(victimFlag, "Panel", Color::White(), engine::Image::Type::Simple);
  popup->killPlayerNameText = Label("Name", message->GetTransform(), Vector2(0.0f, 0.5f), Vector2(170.0f, 0.0f),
                                    Vector2(180.0f, 40.0f), "", 24, Color::White(), engine::TextAnchor::MiddleLeft);
  // Label centres the pivot, which would spread the 180-wide box from 80 to 260 and across the
  // flag. With the pivot on the left edge, 170 is where the name begins, 11 past the flag's right
  // edge at 159.
  popup->killPlayerNameText->GetTransform()->GetGameObject()->GetComponent<RectTransform>()->SetPivot(Vector2(0.0f, 0.5f));
  popup->killMessage = message->GetGameObject();

  // Centre: countdown, go sign, hint and the large last seconds.
  popup->startCounterText = Label("StartCounter", r, kMiddle, Vector2(0.0f, 80.0f), Vector2(300.0f, 220.0f), "3", 180,
                                  Color::White());
  popup->goText = Label("Go", r, kMiddle, Vector2(0.0f, 80.0f), Vector2(400.0f, 200.0f), "GO!", 150, kGold)
                      ->GetGameObject();
  popup->endCounterText = Label("EndCounter", r, kMiddle, Vector2(0.0f, 250.0f), Vector2(300.0f, 220.0f), "10", 170,
                                Color(1.0f, 0.35f, 0.3f, 0.85f));
  RectTransform* hint = Rect("SwipeToMove", r, kMiddle, Vector2(0.0f, -260.0f), Vector2(460.0f, 70.0f));
  AddImage(hint, "Panel", kPanel);
  Label("Text", hint->GetTransform(), kMiddle, Vector2(), Vector2(460.0f, 70.0f), "DRAG TO SWIM", 32, Color::White());
  popup->swipeToMove = hint->GetGameObject();
  popup->swipeToMove->SetActive(false);

  // Booster above the banner's band.
  RectTransform* booster = Rect("Booster", r, kBottom, Vector2(0.0f, 150.0f), Vector2(340.0f, 64.0f));
  popup->BoosterIndicator = booster->GetGameObject()->AddComponent<BoosterIndicator>();
  Label("Caption", booster->GetTransform(), kTop, Vector2(0.0f, -10.0f), Vector2(340.0f, 24.0f), "BOOST", 20, kBoost);
  popup->BoosterIndicator->gauge = Gauge("Gauge", booster->GetTransform(), kBottom, Vector2(0.0f, 16.0f),
                                         Vector2(320.0f, 26.0f), kBoost);
  // Shares the gauge's centre but is 332 x 36 against 320 x 26, so its border stands 6 outside the
  // gauge at the sides and 5 above and below. The clear middle of "Frame" keeps the fill visible.
  RectTransform* highlight = Rect("WhitePanel", booster->GetTransform(), kBottom, Vector2(0.0f, 16.0f),
                                  Vector2(332.0f, 36.0f));
  AddImage(highlight, "Frame", Color(1.0f, 1.0f, 1.0f, 0.9f));
  popup->BoosterIndicator->whitePanelAnim = highlight->GetGameObject();

  // Comes last so that the buttons lie over the rest of the popup and are not covered by it.
  BuildDevButtons(*popup, r);
  return popup;
}

// Returns an inactive marker with the same child names as the enemy indicator: "Image", "Enemy"
// and "Surrender", the last two each with an "Others" child. Keep the names alike when either tree
// changes.
RectTransform* BuildBossIndicator(engine::Transform* parent) {
  RectTransform* root = Rect("BossIndicator", parent, kMiddle, Vector2(), Vector2(84.0f, 84.0f));
  // Offset towards +x, the way the arrow points, so turning the root swings it round the centre.
  // It reaches to 48 while the disc, drawn over it, ends at 31, so just the tip shows.
  RectTransform* arrow = Rect("Image", root->GetTransform(), kMiddle, Vector2(26.0f, 0.0f), Vector2(44.0f, 44.0f));
  AddImage(arrow, "Arrow", kDanger, engine::Image::Type::Simple);
  RectTransform* enemy = Rect("Enemy", root->GetTransform(), kMiddle, Vector2(), Vector2(84.0f, 84.0f));
  RectTransform* others = Rect("Others", enemy->GetTransform(), kMiddle, Vector2(), Vector2(84.0f, 84.0f));
  AddImage(Rect("Disc", others->GetTransform(), kMiddle, Vector2(), Vector2(62.0f, 62.0f)), "Disc", kDanger,
           engine::Image::Type::Simple);
  Label("Text", others->GetTransform(), kMiddle, Vector2(), Vector2(84.0f, 40.0f), "BOSS", 18, Color::White());
  // Mirrors the layout of "Enemy" but has no picture in it, and starts hidden.
  RectTransform* surrender = Rect("Surrender", root->GetTransform(), kMiddle, Vector2(), Vector2(84.0f, 84.0f));
  Rect("Others", surrender->GetTransform(), kMiddle, Vector2(), Vector2(84.0f, 84.0f));
  surrender->GetGameObject()->SetActive(false);
  root->GetGameObject()->SetActive(false);
  return root;
}

// Creates the four layers first, because their order fixes what covers what no matter when an
// element is added to one of them later. The component is added while the object is inactive, and
// the object is still inactive on return.
WorldUI* BuildWorldUI(engine::Transform* canvas) {
  RectTransform* root = Stretch("WorldUI", canvas);
  GameObject* object = root->GetGameObject();
  object->SetActive(false);
  engine::Transform* r = root->GetTransform();
  // Bottom to top: attack range, tags, indicators, texts.
  RectTransform* rangeLayer = Centre("AttackRange", r);
  RectTransform* tags = Centre("Tags", r);
  RectTransform* indicators = Centre("Indicators", r);
  RectTransform* texts = Centre("Texts", r);

  auto* hud = object->AddComponent<WorldUI>();
  hud->playerProfileParent = tags;
  hud->enemyIndicatorParent = indicators;
  // Experience and kill texts share one layer, so among themselves the order in which they are
  // added decides which is on top.
  hud->expTextParent = texts;
  hud->killTextParent = texts;
  // The templates are made anew on each call, so two HUDs do not share them.
  hud->playerProfileTemplate = HudContent::TagTemplate();
  hud->enemyIndicatorTemplate = HudContent::IndicatorTemplate();
  hud->expTextTemplate = HudContent::ExpTextTemplate();
  hud->killTextTemplate = HudContent::KillTextTemplate();
  hud->killComboTextColor = Color(1.0f, 0.45f, 0.15f, 1.0f);
  hud->levelUpTextShowTime = 1.0f;

  // Belongs to the topmost layer, so tags and indicators do not hide it. It is one object kept
  // hidden between uses, not a template to copy.
  hud->levelUpText = Rect("LevelUpText", texts->GetTransform(), kMiddle, Vector2(), Vector2(320.0f, 70.0f));
  AddText(hud->levelUpText, "LEVEL UP!", 42, kGold);
  hud->levelUpText->GetGameObject()->SetActive(false);

  hud->BossIndicator = BuildBossIndicator(indicators->GetTransform());
  // The pivot is the middle of the left edge, so the box starts at its position and extends 2400
  // towards +x. Turning it aims the strip from that starting point, and its height is the strip's
  // width, 100 at first.
  hud->BossAttackRangeBox = Rect("BossAttackRangeBox", rangeLayer->GetTransform(), kMiddle, Vector2(),
                                 Vector2(2400.0f, 100.0f), Vector2(0.0f, 0.5f));
  AddImage(hud->BossAttackRangeBox, "Panel", Color(1.0f, 0.1f, 0.1f, 0.28f));
  hud->BossAttackRangeBox->GetGameObject()->SetActive(false);
  return hud;
}

}  // namespace

// The pattern for one off-screen marker, with the arrow to the right of the centre so that it
// orbits when the root turns. The component gets its rect, arrow and warning here.
GameObject* HudContent::IndicatorTemplate() {
  GameObject* root = GameObject::CreateTemplate<RectTransform>("EnemyIndicator");
  auto* rect = root->GetComponent<RectTransform>();
  rect->SetSizeDelta(Vector2(72.0f, 72.0f));
  auto* marker = root->AddComponent<EnemyIndicator>();
  marker->RectTrans = rect;
  RectTransform* arrow = Rect("Image", root->GetTransform(), kMiddle, Vector2(22.0f, 0.0f), Vector2(40.0f, 40.0f));
  marker->Arrow = AddImage(arrow, "Arrow", Color::White(), engine::Image::Type::Simple);
  // Shifted 8 to the left, so it spans -28 to 12 and overlaps just the tail of the arrow, which
  // begins at 2. Being created after the arrow, it is drawn over it.
  RectTransform* warning = Rect("Warning", root->GetTransform(), kMiddle, Vector2(-8.0f, 0.0f), Vector2(40.0f, 40.0f));
  AddImage(warning, "Disc", kDanger, engine::Image::Type::Simple);
  Label("Text", warning->GetTransform(), kMiddle, Vector2(0.0f, 1.0f), Vector2(40.0f, 40.0f), "!", 30, Color::White());
  marker->Warning = warning->GetGameObject();
  warning->GetGameObject()->SetActive(false);
  // Gives both states the same shape, an empty "Others" child in a hidden part.
  for (const char* name : {"Enemy", "Surrender"}) {
    RectTransform* part = Rect(name, root->GetTransform(), kMiddle, Vector2(), Vector2(72.0f, 72.0f));
    Rect("Others", part->GetTransform(), kMiddle, Vector2(), Vector2(72.0f, 72.0f));
    part->GetGameObject()->SetActive(false);
  }
  return root;
}

// The tag's root is placed on a creature while its contents sit about 100 units higher. The level
// is a child of the root and not of the row, so it stays when the row is left out.
GameObject* HudContent::TagTemplate() {
  GameObject* root = GameObject::CreateTemplate<RectTransform>("PlayerTag");
  root->GetComponent<RectTransform>()->SetSizeDelta(Vector2(260.0f, 76.0f));
  auto* tag = root->AddComponent<IngameProfile>();
  // The first child is the flag and name row, which the local player's own tag leaves out.
  RectTransform* info = Rect("Info", root->GetTransform(), kMiddle, Vector2(0.0f, 128.0f), Vector2(260.0f, 34.0f));
  auto* row = info->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->SetSpacing(6.0f);
  row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The row sets its children's widths but not their heights, so a short name takes little room
  // and the flag moves up next to it, with the pair centred as a whole.
  row->SetChildControlWidth(true);
  row->SetChildControlHeight(false);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(false);
  RectTransform* flag = Rect("Flag", info->GetTransform(), kMiddle, Vector2(), Vector2(33.0f, 22.0f));
  tag->countryFlag = AddImage(flag, "Panel", Color::White(), engine::Image::Type::Simple);
  // Since the row controls widths, the 33 in the flag's rect is not enough; the preferred width
  // states it again for the layout. Change both together.
  auto* flagSize = flag->GetGameObject()->AddComponent<engine::LayoutElement>();
  flagSize->SetPreferredWidth(33.0f);
  RectTransform* name = Rect("Name", info->GetTransform(), kMiddle, Vector2(), Vector2(180.0f, 34.0f));
  tag->nameText = AddText(name, "", 22, Color::White());
  // Above the creature's body, which the tag is placed on.
  tag->levelText = Label("Level", root->GetTransform(), kMiddle, Vector2(0.0f, 100.0f), Vector2(160.0f, 30.0f), "Lv.1",
                         24, Color::White());
  return root;
}

// A number that starts itself each time it is enabled: it rises by 90 in 0.7 and is handed back to
// its pool after 0.8. Nothing else has to time it.
GameObject* HudContent::ExpTextTemplate() {
  GameObject* root = GameObject::CreateTemplate<RectTransform>("ExpText");
  auto* rect = root->GetComponent<RectTransform>();
  rect->SetSizeDelta(Vector2(160.0f, 50.0f));
  auto* move = root->AddComponent<UIMoveAnimation>();
  move->rectTransform = rect;
  move->deltaPos = Vector2(0.0f, 90.0f);
  move->animTime = 0.7f;
  move->useRealTime = false;
  move->animateOnEnable = true;
  auto* pusher = root->AddComponent<ObjectPoolPusher>();
  pusher->pushOnEnable = true;
  // Must stay longer than the move's 0.7, or the text would vanish before it reaches the top.
  pusher->delayTime = 0.8f;
  Label("Text", root->GetTransform(), kMiddle, Vector2(), Vector2(160.0f, 50.0f), "+0", 30, kExpGreen);
  return root;
}

// Has no move animation, unlike the experience text, and leaves pushOnEnable at the component's
// default, setting just the delay.
GameObject* HudContent::KillTextTemplate() {
  GameObject* root = GameObject::CreateTemplate<RectTransform>("KillText");
  root->GetComponent<RectTransform>()->SetSizeDelta(Vector2(260.0f, 64.0f));
  auto* pusher = root->AddComponent<ObjectPoolPusher>();
  pusher->delayTime = 0.6f;
  Label("Text", root->GetTransform(), kMiddle, Vector2(), Vector2(260.0f, 64.0f), "1 KILL", 44, Color::White());
  return root;
}

// Returns the existing CommonUI if there is one, so repeated calls do not stack up canvases. A new
// one is created without a parent and so does not belong to the HUD's tree.
CommonUI* HudContent::EnsureCommonCanvas() {
  if (CommonUI* existing = CommonUI::Instance()) return existing;
  GameObject* canvasObject = GameObject::Create<RectTransform>("CommonUI");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  // Far above the HUD's canvases at 10 and 11, so shared UI is drawn over them.
  canvas->SetSortingOrder(100);
  auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
  // Zero means that the width alone sets the scale: a screen twice as wide as the reference is
  // drawn at scale 2 whatever its height, and a taller one just shows more canvas units
  // vertically.
  scaler->SetMatchWidthOrHeight(0.0f);
  // An empty rect that draws nothing; CommonUI gets it as its reference for canvas positions,
  // anchored at the centre like the HUD's own layers.
  GameObject* probe = GameObject::Create<RectTransform>("CanvasPosReference", canvasObject->GetTransform());
  auto* probeRect = probe->GetComponent<RectTransform>();
  probeRect->SetAnchorMin(kMiddle);
  probeRect->SetAnchorMax(kMiddle);
  // Off while the component is added and its reference set, then on again, so CommonUI wakes with
  // canvasPosReference already filled.
  canvasObject->SetActive(false);
  auto* common = canvasObject->AddComponent<CommonUI>();
  common->canvasPosReference = probeRect;
  canvasObject->SetActive(true);
  return common;
}

// Registration comes first and runs even when the manager exists; the two lookups further down
// depend on it.
void HudContent::EnsureSprites() {
  SpriteAtlasBuilder::RegisterAtlases();
  if (SpriteAtlasManager::Instance() != nullptr) return;
  // The manager reads its atlases as it wakes.
  GameObject* object = GameObject::Create("SpriteAtlasManager");
  // Without this the manager would wake inside AddComponent, before either atlas is assigned.
  object->SetActive(false);
  auto* sprites = object->AddComponent<SpriteAtlasManager>();
  sprites->spriteAtlas = engine::Resources::FindAtlas(SpriteAtlasBuilder::kMainAtlasName);
  sprites->flagAtlas = engine::Resources::FindAtlas(SpriteAtlasBuilder::kFlagAtlasName);
  object->SetActive(true);
}

namespace {

// A screen-space canvas of the HUD's reference size.
GameObject* HudCanvas(const char* name, engine::Transform* parent, int sortingOrder) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(sortingOrder);
  auto* scaler = object->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({HudContent::kReferenceWidth, HudContent::kReferenceHeight});
  // The same width-only scaling as the common canvas, so one unit is equally large on both and
  // positions can be carried from one to the other.
  scaler->SetMatchWidthOrHeight(0.0f);
  return object;
}

}  // namespace

// The common canvas and the sprite manager are made outside parent, so a second call finds and
// reuses them, while the two HUD canvases are created anew each time. The caller receives the
// world HUD and the popup inactive and must switch them on.
HudContent::Hud HudContent::Build(engine::Transform* parent) {
  EnsureCommonCanvas();
  EnsureSprites();
  Hud hud;
  // Two canvases: the world HUD moves every frame, the overlay seldom
  // changes, and a canvas whose elements stand still keeps its draw list.
  hud.worldCanvas = HudCanvas("WorldCanvas", parent, 10);
  // One above the world canvas, so the clock, the joystick and the messages cover tags and
  // indicators.
  hud.canvas = HudCanvas("PlayCanvas", parent, 11);
  hud.worldUI = BuildWorldUI(hud.worldCanvas->GetTransform());
  hud.playPopup = BuildPlayPopup(hud.canvas->GetTransform());
  return hud;
}
