#include "ui/hud/HudPrewarm.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/hud/RankIndicator.h"

namespace {

}  // namespace

// Longer than any name, level or count the HUD writes.
const char* const HudPrewarm::kLongestText = "WWWWWWWWWWWWWWWW 00:00";

namespace {
// A fill below 1 with the most pieces a radial fill cuts.
constexpr float kNearlyFull = 0.999f;
// Every character a name, a level or a number may use.
constexpr const char* kCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:+-!'";
// Texts this large are the counts and signs across the middle of the screen:
// they show digits and their own words only. The whole set at these sizes
// would take most of the font's atlas (2.3 million of its pixels).
constexpr int kDisplaySize = 100;
constexpr const char* kDigits = "0123456789";

// The characters text may show at size: a display text's digits and its own
// words, every character for the rest.
void WarmGlyphs(const engine::Text& text, int size) {
  if (size < kDisplaySize) {
    HudPrewarm::Glyphs(text, size, text.GetFontStyle());
    return;
  }
  if (const auto& font = text.GetFont()) {
    font->RequestCharactersInTexture(kDigits, size, text.GetFontStyle());
    font->RequestCharactersInTexture(text.GetText(), size, text.GetFontStyle());
  }
}

void WakeInactive(engine::Transform& transform, std::vector<engine::GameObject*>& woken) {
  for (int i = 0; i < transform.ChildCount(); ++i) {
    engine::Transform* child = transform.GetChild(i);
    engine::GameObject* object = child->GetGameObject();
    if (!object->ActiveSelf()) {
      object->SetActive(true);
      woken.push_back(object);
    }
    WakeInactive(*child, woken);
  }
}

}  // namespace

void HudPrewarm::Glyphs(const engine::Text& text, int size, engine::FontStyle style) {
  if (const auto& font = text.GetFont()) font->RequestCharactersInTexture(kCharacters, size, style);
}

void HudPrewarm::Graphics(engine::GameObject& root, bool wakeInactive, std::string_view longest,
                          std::initializer_list<Room> rooms) {
  // Parts that first show during play would make their first-time
  // subscriptions and lists then; woken now, they are put back at once.
  std::vector<engine::GameObject*> woken;
  if (wakeInactive) {
    if (!root.ActiveSelf()) {
      root.SetActive(true);
      woken.push_back(&root);
    }
    WakeInactive(*root.GetTransform(), woken);
  }

  std::vector<engine::Graphic*> graphics;
  root.GetComponentsInChildren(graphics, true);
  std::vector<std::string> kept(graphics.size());
  std::vector<float> keptFill(graphics.size(), -1.0f);
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    // A gauge empty now builds no mesh; nearly full, its mesh has every
    // piece a fill can take.
    if (auto* image = dynamic_cast<engine::Image*>(graphics[i]); image != nullptr && image->GetType() == engine::Image::Type::Filled) {
      keptFill[i] = image->FillAmount();
      image->SetFillAmount(kNearlyFull);
    }
    if (auto* text = dynamic_cast<engine::Text*>(graphics[i])) {
      kept[i] = text->GetText();
      WarmGlyphs(*text, text->FontSize());
      if (text->ResizeTextForBestFit()) {
        for (int size = text->ResizeTextMinSize(); size <= text->ResizeTextMaxSize(); ++size) WarmGlyphs(*text, size);
      }
      std::string_view room = longest;
      for (const Room& own : rooms) {
        if (own.text == text) room = own.longest;
      }
      if (!room.empty()) text->SetText(std::string(room));
    }
    graphics[i]->SetVerticesDirty();
    graphics[i]->Rebuild();
    // Parts whose canvas is hidden while the HUD is made build without their
    // outlines and shadows; their buffers get that room too.
    graphics[i]->BuildForRoom();
  }
  std::vector<engine::LayoutGroup*> groups;
  root.GetComponentsInChildren(groups, true);
  for (engine::LayoutGroup* group : groups) {
    if (auto* rect = group->GetGameObject()->GetComponent<engine::RectTransform>()) {
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    group->CheckForChanges();
  }
  // Every part is built at its largest now: the canvas makes room for all of them shown at once.
  if (auto* canvas = root.GetComponentInParent<engine::Canvas>(true)) canvas->ReserveForEveryGraphic();
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    if (auto* text = dynamic_cast<engine::Text*>(graphics[i])) text->SetText(kept[i]);
    if (keptFill[i] >= 0.0f) static_cast<engine::Image*>(graphics[i])->SetFillAmount(keptFill[i]);
  }
  std::vector<RankIndicator*> badges;
  root.GetComponentsInChildren(badges, true);
  for (const RankIndicator* badge : badges) badge->PrewarmGlyphs();
  for (auto it = woken.rbegin(); it != woken.rend(); ++it) (*it)->SetActive(false);
}
