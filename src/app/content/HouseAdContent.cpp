/*
 * Assembles a small tree of UI objects under the caller's parent and returns the HouseAdNative
 * component wired to its parts. The helpers create a placed or stretched rect and put an image or
 * a text on it, and Build combines them. Siblings are created back to front, so the order of the
 * calls decides what covers what. The advert area starts switched on and the three other states
 * start switched off, all below a root that is itself inactive.
 */
#include "app/content/HouseAdContent.h"

#include <memory>
#include <string>

#include "app/content/UIArt.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "ui/hud/HouseAdNative.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

const Color kCard(0.05f, 0.16f, 0.33f, 0.94f);
const Color kScreen(0.0f, 0.0f, 0.0f, 1.0f);
const Color kInk(1.0f, 1.0f, 1.0f, 1.0f);
const Color kMuted(0.70f, 0.82f, 0.95f, 1.0f);
const Color kAccent(1.0f, 0.84f, 0.2f, 1.0f);

// The video's picture, 16:9, in the upper part of the card.
constexpr float kVideoWidth = 400.0f;
// Follows from the width: 400 * 9 / 16 = 225. Change the two together or the picture is distorted.
constexpr float kVideoHeight = 225.0f;

// Registration runs before each lookup, so callers need no set-up step of their own. If the atlas
// is not found the result is null, and AddImage passes that on as the image's sprite.
std::shared_ptr<engine::Sprite> Sprite(const char* name) {
  UIArt::Register();
  const auto atlas = engine::Resources::FindAtlas(UIArt::kAtlasName);
  return atlas != nullptr ? engine::SpriteSheetBuilder::Share(*atlas, name) : nullptr;
}

// Both anchors are the same point, so the size delta is the rect's real size. The centred pivot
// makes position the offset of the rect's centre from that point.
RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  auto* rect = object->GetComponent<RectTransform>();
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetPivot(Vector2(0.5f, 0.5f));
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

RectTransform* Stretch(const std::string& name, engine::Transform* parent) {
  GameObject* object = GameObject::Create<RectTransform>(name, parent);
  auto* rect = object->GetComponent<RectTransform>();
  rect->SetAnchorMin(Vector2(0.0f, 0.0f));
  rect->SetAnchorMax(Vector2(1.0f, 1.0f));
  // With the anchors on the parent's opposite corners this is a difference from the parent's size,
  // so zero means an exact fit.
  rect->SetSizeDelta(Vector2());
  rect->SetAnchoredPosition(Vector2());
  return rect;
}

// A null name leaves the image without a sprite. Raycasts are off unless asked for, so decoration
// does not take a tap meant for the button.
engine::Image* AddImage(RectTransform* rect, const char* sprite, const Color& color, bool raycast = false) {
  auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
  image->SetSprite(sprite != nullptr ? Sprite(sprite) : nullptr);
  image->SetType(engine::Image::Type::Sliced);
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Text* AddText(RectTransform* rect, const std::string& text, int size, const Color& color, bool bold) {
  auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetFontStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
  label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  label->SetRaycastTarget(false);
  auto* edge = rect->GetGameObject()->AddComponent<engine::Outline>();
  edge->SetEffectColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
  edge->SetEffectDistance(Vector2(2.0f, -2.0f));
  return label;
}

}  // namespace

HouseAdNative* HouseAdContent::Build(engine::Transform* parent, Vector2 anchor, Vector2 position) {
  RectTransform* root = Rect("HouseAdNative", parent, anchor, position, Vector2(kWidth, kHeight));
  AddImage(root, "Panel", kCard);
  // The panel wakes when its screen first shows it, with its parts in place.
  root->GetGameObject()->SetActive(false);
  auto* panel = root->GetGameObject()->AddComponent<HouseAdNative>();

  // Measured from the card's centre: (300 - 225) / 2 would put the picture flush with the top edge
  // at 37.5, and the 12 lowers it to 25.5. That leaves a margin of 12 above it and a strip of 63
  // below it for the title.
  const float videoY = (kHeight - kVideoHeight) * 0.5f - 12.0f;
  RectTransform* ad = Stretch("Ad", root->GetTransform());
  // The screen behind the video, so the picture never floats on the card.
  AddImage(Rect("Screen", ad->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.0f, videoY),
                Vector2(kVideoWidth + 8.0f, kVideoHeight + 8.0f)),
           "PanelSmall", kScreen);
  RectTransform* videoRect =
      Rect("Video", ad->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.0f, videoY), Vector2(kVideoWidth, kVideoHeight));
  auto* picture = videoRect->GetGameObject()->AddComponent<engine::RawImage>();
  picture->SetRaycastTarget(false);
  auto* video = videoRect->GetGameObject()->AddComponent<engine::VideoPlayer>();
  video->SetTargetImage(picture);
  // Starts empty. The box is 44 high around 34, so it spans 12 to 56 above the card's lower edge
  // and stays clear of the picture, which begins at 63.
  engine::Text* name = AddText(Rect("Name", ad->GetTransform(), Vector2(0.5f, 0.0f), Vector2(0.0f, 34.0f),
                                    Vector2(kWidth - 40.0f, 44.0f)),
                               "", 30, kInk, true);
  // Over everything else of the advert, so a tap anywhere on it counts.
  RectTransform* tap = Stretch("Button", ad->GetTransform());
  // Fully transparent but a raycast target: the image is there only to give the button a surface
  // that receives taps.
  AddImage(tap, nullptr, Color(1.0f, 1.0f, 1.0f, 0.0f), true);
  auto* button = tap->GetGameObject()->AddComponent<engine::Button>();

  RectTransform* noAd = Stretch("NoAd", root->GetTransform());
  // Takes raycasts as well. It is created after "Ad" and so lies over the advert's button, which
  // keeps taps from reaching that button while this state shows.
  AddImage(noAd, "Panel", Color(0.02f, 0.06f, 0.14f, 0.85f), true);
  AddText(Stretch("Text", noAd->GetTransform()), "No advert", 30, kMuted, false);

  RectTransform* loading = Rect("Loading", root->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                                Vector2(kWidth - 40.0f, 60.0f));
  AddText(loading, "Loading...", 30, kMuted, false);

  RectTransform* soon = Rect("CommingSoon", root->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.0f, 0.0f),
                             Vector2(kWidth - 40.0f, 60.0f));
  AddText(soon, "Comming Soon", 34, kAccent, true);

  panel->ad = ad->GetGameObject();
  panel->noAd = noAd->GetGameObject();
  panel->button = button;
  panel->gameName = name;
  panel->video = video;
  panel->image = picture;
  panel->loadingImage = loading->GetGameObject();
  panel->commingSoonText = soon->GetGameObject();
  // "Ad" is the one state left switched on, so the card opens on the advert unless the panel
  // changes that.
  noAd->GetGameObject()->SetActive(false);
  loading->GetGameObject()->SetActive(false);
  soon->GetGameObject()->SetActive(false);
  return panel;
}
