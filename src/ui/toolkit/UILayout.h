#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"

namespace engine {
class Sprite;
}  // namespace engine

// Reads the screens, dialogs and popups a designer lays out as JSON files
// under "UI/" (one element tree per file: rect transforms, images, texts,
// buttons, canvas groups, shadows and the toolkit's animations) and builds
// them into UI templates. The game's classes are added to a template's root
// afterwards and find their parts in it by child name.
//
// An element is an object with "name" (required) and any of:
//   "active": bool; "anchorMin", "anchorMax", "pivot", "position" (the
//   anchored position), "size" (the size delta), "scale": two numbers;
//   "stretch": true (anchors 0..1, no size delta);
//   "image": {"sprite", "color", "type": "simple" | "sliced" | "filled",
//             "fillAmount", "fillMethod": "horizontal" | "vertical" |
//             "radial360", "fillOrigin": 0..3, "raycastTarget",
//             "preserveAspect"};
//   "text": {"text", "size", "color", "style": "normal" | "bold" | "italic"
//            | "boldItalic", "align": "upperLeft" … "lowerRight",
//            "lineSpacing", "bestFit": [min, max], "raycastTarget"};
//   "button": {"interactable", "pressAnimation"};
//   "canvasGroup": {"alpha", "blocksRaycasts", "interactable"};
//   "shadow", "outline": {"color", "distance": two numbers};
//   "animations": [{"type": "scale" | "move" | "fade", "animTime",
//                   "delayTime", "useRealTime", "animateOnEnable",
//                   "curve": "linear" | "easeOut" | "pop", and per type
//                   "deltaScale" / "toInit" (scale), "deltaPos" / "toInit"
//                   (move), "fadeOutValue" / "fromTransparent" (fade)}];
//   "reverser": true (an animation reverser over every animation below);
//   "children": [elements];
//   "include": "OtherFile" (that file's root element here, renamed by a
//   "name" and hidden by an "active" beside it);
//   "canvas": {"sortingOrder", "referenceResolution", "match"} (a screen
//   overlay canvas scaled with the screen size).
//   "byScreen": {"standard" | "galaxy" | "galaxyTab" | "ipad": {"position",
//   "size": two numbers, "scale": one}} (what differs on that class of
//   screen, applied once when a copy is made and before the element's
//   animations take their starting place; a value of 0 keeps the element's
//   own).
// Colours are "#RRGGBB" or "#RRGGBBAA". Sprites are looked up by name in the
// atlas the file names in "atlas" (default "UIAtlas"). Any other key is an
// error, so a misspelt field is never silently dropped.
class UILayout {
 public:
  UILayout() = delete;

  static constexpr std::string_view kDefaultAtlas = "UIAtlas";

  // The template of "UI/<name>.json"; null when the file is missing or
  // wrong, with one log line naming the file and the field.
  static engine::GameObject* LoadTemplate(std::string_view name);
  // The same from text; error receives "<file>: <field path>: <problem>".
  static engine::GameObject* BuildTemplate(std::string_view text, std::string_view file, std::string& error);
};
