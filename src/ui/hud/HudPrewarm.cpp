#include "ui/hud/HudPrewarm.h"

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Longer than any name, level or count the HUD writes.
constexpr const char* kLongestText = "WWWWWWWWWWWWWWWW 00:00";
// Every character a name, a level or a number may use.
constexpr const char* kCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:+-!'";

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

void HudPrewarm::Graphics(engine::GameObject& root, bool wakeInactive) {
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
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    if (auto* text = dynamic_cast<engine::Text*>(graphics[i])) {
      kept[i] = text->GetText();
      if (const auto& font = text->GetFont()) font->RequestCharactersInTexture(kCharacters, text->FontSize(), text->GetFontStyle());
      text->SetText(kLongestText);
    }
    graphics[i]->SetVerticesDirty();
    graphics[i]->Rebuild();
  }
  std::vector<engine::LayoutGroup*> groups;
  root.GetComponentsInChildren(groups, true);
  for (engine::LayoutGroup* group : groups) {
    if (auto* rect = group->GetGameObject()->GetComponent<engine::RectTransform>()) {
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    group->CheckForChanges();
  }
  for (std::size_t i = 0; i < graphics.size(); ++i) {
    if (auto* text = dynamic_cast<engine::Text*>(graphics[i])) text->SetText(kept[i]);
  }
  for (auto it = woken.rbegin(); it != woken.rend(); ++it) (*it)->SetActive(false);
}
