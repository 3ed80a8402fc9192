#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/toolkit/BaseScreen.h"
#include "ui/toolkit/ChildLookup.h"

// What a screen does before its own content exists: Init has nothing to
// rebuild, Show activates it, and the back key (or its "BackButton") leaves
// it through BackButtonAction and hides it.
class PlaceholderScreen : public BaseScreen {
 public:
  void Init() override {}
  void Show() override { GetGameObject()->SetActive(true); }
  void OnClickBackButton() override {
    GetGameObject()->SetActive(false);
    BackButtonAction.Invoke();
  }

  void Awake() override {
    if (auto* back = ChildLookup::Find<engine::Button>(*GetGameObject(), "BackButton")) {
      Listen(back->onClick, [this] { OnClickBackButton(); });
    }
  }
};
