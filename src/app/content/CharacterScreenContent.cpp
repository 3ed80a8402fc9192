/*
 * Assembles the character screen by loading layouts and adding the behaviour to them in code.
 * BuildTemplate registers the art, dresses the two lists of the screen as scrolling grids, then
 * adds the screen component and gives it the two panel templates and the tab colours. Layout
 * objects are found by child name, so the names used here must match those in the layouts.
 */
#include "app/content/CharacterScreenContent.h"

#include <string>

#include "app/content/UIArt.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/menus/CharacterPanel.h"
#include "ui/menus/CharacterScreen.h"
#include "ui/menus/ColorPanel.h"
#include "ui/toolkit/ChildLookup.h"
#include "ui/toolkit/ScrollWheel.h"
#include "ui/toolkit/UILayout.h"

namespace {

using engine::GameObject;

// Falls back to a bare object of the same name when the layout does not load, so callers can add
// their components without a null check.
GameObject* LoadOrBare(const char* name) {
  if (GameObject* loaded = UILayout::LoadTemplate(name)) return loaded;
  return GameObject::CreateTemplate<engine::RectTransform>(name);
}

// A grid of three cells a row in a clipped, vertically scrolled view.
void DressList(GameObject& screen, const char* viewName, const char* contentsName, float cell, float rowPitch) {
  GameObject* view = ChildLookup::FindObject(screen, viewName);
  GameObject* contents = ChildLookup::FindObject(screen, contentsName);
  // A missing list is logged and left undressed; the rest of the screen is still built.
  if (view == nullptr || contents == nullptr) {
    engine::Log::Error(std::string("CharacterScreenContent: no list \"") + viewName + "\" with \"" + contentsName +
                       "\"");
    return;
  }
  // The viewport is optional: without it the list still gets its grid and scrolling, but no
  // clipping mask.
  GameObject* viewport = ChildLookup::FindObject(*view, "Viewport");
  if (viewport != nullptr) viewport->AddComponent<engine::RectMask2D>();
  auto* grid = contents->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({cell, cell});
  // The gap is what the row pitch leaves beside the cell: a pitch of 200 with a cell of 165 gives
  // 35. A pitch below the cell size would make rows overlap.
  grid->SetSpacing({36.0f, rowPitch - cell});
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
  grid->SetPadding(engine::RectOffset{0, 0, 10, 16});
  // Lets the contents grow with the number of rows; the scroll range comes from that height.
  contents->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->SetContent(contents->GetComponent<engine::RectTransform>());
  if (viewport != nullptr) scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
  scroll->SetHorizontal(false);
  // Clamped stops the list at its ends instead of letting it spring past them.
  scroll->SetMovementType(engine::ScrollRectMovementType::Clamped);
  view->AddComponent<ScrollWheel>()->scrollRect = scroll;
}

GameObject* CharacterPanelTemplate() {
  GameObject* panel = LoadOrBare("CharacterPanel");
  // The highlight is two outlines: the layout's wide one, and a fine dark
  // one inside it that keeps the cell's edge readable on light pictures.
  auto* inner = panel->AddComponent<engine::Outline>();
  inner->SetEffectColor({0.04f, 0.16f, 0.31f, 0.9f});
  inner->SetEffectDistance({2.0f, -2.0f});
  panel->AddComponent<CharacterPanel>();
  return panel;
}

GameObject* ColorPanelTemplate() {
  GameObject* panel = LoadOrBare("ColorPanel");
  panel->AddComponent<ColorPanel>();
  return panel;
}

}  // namespace

GameObject* CharacterScreenContent::BuildTemplate() {
  UIArt::Register();
  GameObject* screen = LoadOrBare("CharacterScreen");
  // The pitch comes from CharacterScreen rather than from a number here, so the grid and the
  // screen class work with the same row step.
  DressList(*screen, "CharacterListView", "CharacterContents", kCharacterCell, CharacterScreen::kCharacterRowPitch);
  DressList(*screen, "ColorListView", "ColorContents", kColorCell, CharacterScreen::kColorRowPitch);
  auto* characterScreen = screen->AddComponent<CharacterScreen>();
  characterScreen->characterPanelTemplate = CharacterPanelTemplate();
  characterScreen->colorPanelTemplate = ColorPanelTemplate();
  characterScreen->normalColor = {0.62f, 0.7f, 0.8f, 1.0f};
  characterScreen->selectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
  characterScreen->normalIconColor = {0.9f, 0.94f, 0.98f, 1.0f};
  characterScreen->selectedIconColor = {0.16f, 0.55f, 0.9f, 1.0f};
  characterScreen->GachaEndDelayTime = 1.5f;
  return screen;
}
