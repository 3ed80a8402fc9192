/*
 * Turns a JSON layout into a tree of scene objects with their UI components. LoadTemplate reads
 * the text, BuildTemplate parses it and lets a Builder walk it: Element makes an object, adds its
 * components in a fixed order and calls itself for the children, while Include swaps in another
 * file's root. The small readers above the Builder check field types and ranges, and carry a path
 * so an error names the exact field. The first problem throws; BuildTemplate turns it into an
 * error text and destroys what was built, so a caller gets a whole tree or null.
 */
#include "ui/toolkit/UILayout.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/artkit/SpriteSheetBuilder.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/RectTransformByResolution.h"
#include "ui/toolkit/UIAnimationReverser.h"
#include "ui/toolkit/UIButtonAnimation.h"
#include "ui/toolkit/UIFadeAnimation.h"
#include "ui/toolkit/UIMoveAnimation.h"
#include "ui/toolkit/UIScaleAnimation.h"

namespace {

using Json = nlohmann::json;

// A layout error: the field path and what is wrong with it.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Ends the whole build: the exception passes through the nested Element calls and is caught in
// BuildTemplate. Being noreturn, it lets functions with a result, such as CurveNamed and ChoiceAt,
// finish on a call to it.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
  throw LayoutError(path + ": " + problem);
}

// Extends a field's path for error texts: an empty path gives "image", then "image.color"; a field
// of the third child reads "children[2].text.size".
std::string Join(const std::string& path, std::string_view key) {
  if (path.empty()) return std::string(key);
  // An included file's own fields read "UI/File.json: field".
  if (path.back() == ':') return path + " " + std::string(key);
  return path + "." + std::string(key);
}

// Refuses unknown keys, so a misspelt one stops the build rather than quietly leaving a default in
// place. A new field must therefore be added to the key list of its element as well as to the code
// that reads it.
void AllowOnly(const Json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view allowed : keys) known = known || key == allowed;
    if (!known) Fail(Join(path, key), "is not a field of this element");
  }
}

// Callers test contains first, since at throws on an absent key. The result refers into the
// parent, so the parsed document must stay alive while it is used.
const Json& ObjectAt(const Json& parent, const std::string& path, std::string_view key) {
  const Json& value = parent.at(std::string(key));
  if (!value.is_object()) Fail(Join(path, key), "expected an object");
  return value;
}

float NumberAt(const Json& object, const std::string& path, std::string_view key, float fallback) {
  const auto found = object.find(std::string(key));
  if (found == object.end()) return fallback;
  if (!found->is_number()) Fail(Join(path, key), "expected a number");
  return found->get<float>();
}

// low and high are both allowed values. A number written with a fraction part, such as 3.0, is not
// an integer to the parser and is refused.
int IntAt(const Json& object, const std::string& path, std::string_view key, int fallback, int low, int high) {
  const auto found = object.find(std::string(key));
  if (found == object.end()) return fallback;
  if (!found->is_number_integer()) Fail(Join(path, key), "expected a whole number");
  const auto value = found->get<std::int64_t>();
  // The comparison is made in 64 bits before narrowing: 3000000000 fails here instead of turning
  // into some other int.
  if (value < low || value > high) {
    Fail(Join(path, key), "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return static_cast<int>(value);
}

bool BoolAt(const Json& object, const std::string& path, std::string_view key, bool fallback) {
  const auto found = object.find(std::string(key));
  if (found == object.end()) return fallback;
  if (!found->is_boolean()) Fail(Join(path, key), "expected true or false");
  return found->get<bool>();
}

std::string TextAt(const Json& object, const std::string& path, std::string_view key, std::string fallback) {
  const auto found = object.find(std::string(key));
  if (found == object.end()) return fallback;
  if (!found->is_string()) Fail(Join(path, key), "expected a text");
  return found->get<std::string>();
}

// An absent pair gives nullopt instead of a fallback, so callers can leave the component's own
// value alone or choose a default with value_or.
std::optional<engine::Vector2> PairAt(const Json& object, const std::string& path, std::string_view key) {
  const auto found = object.find(std::string(key));
  if (found == object.end()) return std::nullopt;
  if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number()) {
    Fail(Join(path, key), "expected two numbers");
  }
  return engine::Vector2((*found)[0].get<float>(), (*found)[1].get<float>());
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A value that is not a string becomes an empty text and fails the length test, so wrong types and
// wrong lengths share one error.
engine::Color ColorAt(const Json& object, const std::string& path, std::string_view key, engine::Color fallback) {
  const auto found = object.find(std::string(key));
  if (found == object.end()) return fallback;
  const std::string text = found->is_string() ? found->get<std::string>() : std::string();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
    Fail(Join(path, key), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
  // Alpha starts at 1, so the short form is opaque. "#FF8000" runs the loop for i = 1, 3, 5 and
  // gives 1, 128 / 255 (about 0.502) and 0; the nine-character form adds a fourth turn for alpha.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) Fail(Join(path, key), "\"" + text + "\" is not a hexadecimal colour");
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// Maps a text to an enum value by exact, case-sensitive match. A value that is not a string is
// treated as an empty text, matches none of the names in use and gets the error that lists them.
template <class E>
E ChoiceAt(const Json& object, const std::string& path, std::string_view key, E fallback,
           std::initializer_list<std::pair<std::string_view, E>> choices) {
  const auto found = object.find(std::string(key));
  if (found == object.end()) return fallback;
  const std::string text = found->is_string() ? found->get<std::string>() : std::string();
  for (const auto& [name, value] : choices) {
    if (text == name) return value;
  }
  std::string names;
  for (const auto& [name, value] : choices) names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  Fail(Join(path, key), "expected one of " + names);
}

// Makes a new curve on each call, so animations do not share one. "linear" is returned without
// keys.
std::shared_ptr<engine::AnimationCurve> CurveNamed(const std::string& name, const std::string& path) {
  auto curve = std::make_shared<engine::AnimationCurve>();
  if (name == "linear") return curve;
  if (name == "easeOut") {
    curve->AddKey(engine::Keyframe(0.0f, 0.0f, 2.0f, 2.0f));
    curve->AddKey(engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f));
    return curve;
  }
  if (name == "pop") {
    // Overshoots a little and settles, as a casual game's panels land.
    curve->AddKey(engine::Keyframe(0.0f, 0.0f, 3.0f, 3.0f));
    // The peak of 1.08 falls at 65% of the time, so a 0.3 s animation is 8% past its end at 0.195
    // s; the zero tangents make it turn and land smoothly.
    curve->AddKey(engine::Keyframe(0.65f, 1.08f, 0.0f, 0.0f));
    curve->AddKey(engine::Keyframe(1.0f, 1.0f, 0.0f, 0.0f));
    return curve;
  }
  Fail(path, "expected \"linear\", \"easeOut\" or \"pop\"");
}

// Holds the state of one build: the atlas that sprites come from, the root for cleaning up after a
// failure, and the current include depth. It serves a single document and is then dropped.
class Builder {
 public:
  explicit Builder(std::string atlasName) : atlasName_(std::move(atlasName)) {}

  // Builds one element and, by recursion, its children. A null parent marks the root of the whole
  // layout, made as a template; everything below is created under its parent's transform. The
  // order of the blocks carries meaning, so a new component belongs where those it depends on
  // already exist.
  engine::GameObject* Element(const Json& element, const std::string& path, engine::Transform* parent) {
    if (!element.is_object()) Fail(path.empty() ? "(root)" : path, "expected an element object");
    AllowOnly(element, path,
              {"name", "active", "anchorMin", "anchorMax", "pivot", "position", "size", "scale", "stretch", "image",
               "text", "button", "canvasGroup", "shadow", "outline", "animations", "reverser", "children",
               "atlas", "comment", "include", "canvas", "byScreen"});
    // Before the name check, since an include may go without a name and take the one in its file.
    if (element.contains("include")) return Include(element, path, parent);
    const auto name = element.find("name");
    if (name == element.end() || !name->is_string() || name->get<std::string>().empty()) {
      Fail(Join(path, "name"), "every element needs a name");
    }
    engine::GameObject* object =
        parent == nullptr ? engine::GameObject::CreateTemplate<engine::RectTransform>(name->get<std::string>())
                          : engine::GameObject::Create<engine::RectTransform>(name->get<std::string>(), parent);
    // Recorded at once, before more fields are read, so that BuildTemplate can destroy the tree if
    // a later field fails.
    if (parent == nullptr) root_ = object;
    auto* rect = object->GetComponent<engine::RectTransform>();
    // stretch comes before the separate keys, so they can override it: with stretch true and
    // "anchorMin" [0, 0.5] the anchors run from (0, 0.5) to (1, 1).
    if (BoolAt(element, path, "stretch", false)) {
      rect->SetAnchorMin({0.0f, 0.0f});
      rect->SetAnchorMax({1.0f, 1.0f});
      rect->SetSizeDelta({0.0f, 0.0f});
    }
    if (auto v = PairAt(element, path, "anchorMin")) rect->SetAnchorMin(*v);
    if (auto v = PairAt(element, path, "anchorMax")) rect->SetAnchorMax(*v);
    if (auto v = PairAt(element, path, "pivot")) rect->SetPivot(*v);
    if (auto v = PairAt(element, path, "size")) rect->SetSizeDelta(*v);
    if (auto v = PairAt(element, path, "position")) rect->SetAnchoredPosition(*v);
    if (auto v = PairAt(element, path, "scale")) rect->SetLocalScale({v->x, v->y, 1.0f});

    if (element.contains("canvas")) Canvas(*object, ObjectAt(element, path, "canvas"), Join(path, "canvas"));
    if (element.contains("image")) Image(*object, ObjectAt(element, path, "image"), Join(path, "image"));
    if (element.contains("text")) Text(*object, ObjectAt(element, path, "text"), Join(path, "text"));
    if (element.contains("shadow")) {
      Effect(object->AddComponent<engine::Shadow>(), ObjectAt(element, path, "shadow"), Join(path, "shadow"));
    }
    if (element.contains("outline")) {
      Effect(object->AddComponent<engine::Outline>(), ObjectAt(element, path, "outline"), Join(path, "outline"));
    }
    // Has to come before the animations: a fade adds a group of its own when it finds none, and a
    // second one would follow if this block ran later.
    if (element.contains("canvasGroup")) {
      const std::string at = Join(path, "canvasGroup");
      const Json& group = ObjectAt(element, path, "canvasGroup");
      AllowOnly(group, at, {"alpha", "blocksRaycasts", "interactable"});
      auto* canvasGroup = object->AddComponent<engine::CanvasGroup>();
      canvasGroup->SetAlpha(NumberAt(group, at, "alpha", 1.0f));
      canvasGroup->SetBlocksRaycasts(BoolAt(group, at, "blocksRaycasts", true));
      canvasGroup->SetInteractable(BoolAt(group, at, "interactable", true));
    }
    if (element.contains("button")) Button(*object, ObjectAt(element, path, "button"), Join(path, "button"));
    // The screen's record first: the animations take the place it gives as
    // the one they start from and come back to.
    if (element.contains("byScreen")) ByScreen(*object, ObjectAt(element, path, "byScreen"), Join(path, "byScreen"));
    if (element.contains("animations")) Animations(*object, element.at("animations"), Join(path, "animations"));

    if (element.contains("children")) {
      const Json& children = element.at("children");
      if (!children.is_array()) Fail(Join(path, "children"), "expected a list of elements");
      for (std::size_t i = 0; i < children.size(); ++i) {
        Element(children[i], Join(path, "children") + "[" + std::to_string(i) + "]", rect);
      }
    }
    // Needs the finished children, because it collects animations from the tree below; placed
    // before the loop above it would miss theirs.
    if (BoolAt(element, path, "reverser", false)) {
      auto* reverser = object->AddComponent<UIAnimationReverser>();
      std::vector<UIAnimation*> animations;
      object->GetComponentsInChildren(animations, true);
      for (UIAnimation* animation : animations) reverser->animations.emplace_back(animation);
    }
    // Last, so that every child exists when a component looks for its parts.
    object->SetActive(BoolAt(element, path, "active", true));
    return object;
  }

  engine::GameObject* Root() const { return root_; }

 private:
  // {"include": "OtherFile"} stands for the root element of "UI/OtherFile.json";
  // only "name" and "active" may sit beside it, to rename or hide the copy.
  engine::GameObject* Include(const Json& element, const std::string& path, engine::Transform* parent) {
    // The element has passed the wide key list in Element; this narrower one turns away fields
    // such as "position" that would otherwise be ignored.
    AllowOnly(element, path, {"include", "name", "active", "comment"});
    const std::string file = TextAt(element, path, "include", "");
    if (parent == nullptr) Fail(Join(path, "include"), "a file's root cannot be an include");
    // Stops files that include each other in a circle. The count is of nesting and not of the
    // total: it drops again after each finished include, so twenty siblings are fine, while a
    // ninth level fails. A throw skips the decrement, but it also ends the build.
    if (++depth_ > 8) Fail(Join(path, "include"), "includes nest more than 8 deep");
    const std::string included = "UI/" + file + ".json";
    const std::optional<std::string> text = engine::Resources::LoadText(included);
    if (!text) Fail(Join(path, "include"), "\"" + included + "\" not found");
    Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) Fail(Join(path, "include"), included + " is not valid JSON");
    // The parsed document is local to this call and may be changed: name and active are written
    // into it before Element reads them, so they pass the same checks as fields from the file.
    if (element.contains("name")) document["name"] = element.at("name");
    if (element.contains("active")) document["active"] = element.at("active");
    // The path starts anew with the included file's name, so errors point to the file to edit. Its
    // sprites still come from the atlas of the outermost file, since the Builder keeps atlasName_
    // for the whole build.
    engine::GameObject* object = Element(document, included + ":", parent);
    --depth_;
    return object;
  }

  static void Canvas(engine::GameObject& object, const Json& settings, const std::string& path) {
    AllowOnly(settings, path, {"sortingOrder", "referenceResolution", "match"});
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(IntAt(settings, path, "sortingOrder", 0, -32768, 32767));
    auto* scaler = object.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    const engine::Vector2 reference =
        PairAt(settings, path, "referenceResolution").value_or(engine::Vector2(720.0f, 1280.0f));
    if (reference.x < 1.0f || reference.y < 1.0f) Fail(Join(path, "referenceResolution"), "expected a size above 0");
    scaler->SetReferenceResolution(reference);
    const float match = NumberAt(settings, path, "match", 0.0f);
    if (match < 0.0f || match > 1.0f) Fail(Join(path, "match"), "expected a number from 0 to 1");
    scaler->SetMatchWidthOrHeight(match);
  }

  // Not static like its neighbours, because it needs atlasName_. The atlas is looked up just when
  // a sprite is named, so a layout of plain coloured images builds with no atlas registered.
  void Image(engine::GameObject& object, const Json& image, const std::string& path) {
    AllowOnly(image, path,
              {"sprite", "color", "type", "fillAmount", "fillMethod", "fillOrigin", "raycastTarget", "preserveAspect"});
    auto* graphic = object.AddComponent<engine::Image>();
    if (image.contains("sprite")) {
      const std::string sprite = TextAt(image, path, "sprite", "");
      const auto atlas = engine::Resources::FindAtlas(atlasName_);
      if (atlas == nullptr) Fail(Join(path, "sprite"), "no sprite atlas \"" + atlasName_ + "\" is registered");
      if (atlas->GetSprite(sprite) == nullptr) {
        Fail(Join(path, "sprite"), "no sprite \"" + sprite + "\" in the atlas \"" + atlasName_ + "\"");
      }
      graphic->SetSprite(engine::SpriteSheetBuilder::Share(*atlas, sprite));
    }
    graphic->SetColor(ColorAt(image, path, "color", engine::Color::White()));
    graphic->SetType(ChoiceAt(image, path, "type", engine::Image::Type::Simple,
                              {{"simple", engine::Image::Type::Simple},
                               {"sliced", engine::Image::Type::Sliced},
                               {"filled", engine::Image::Type::Filled}}));
    graphic->SetFillAmount(NumberAt(image, path, "fillAmount", 1.0f));
    graphic->SetFillMethod(ChoiceAt(image, path, "fillMethod", engine::Image::FillMethod::Horizontal,
                                    {{"horizontal", engine::Image::FillMethod::Horizontal},
                                     {"vertical", engine::Image::FillMethod::Vertical},
                                     {"radial360", engine::Image::FillMethod::Radial360}}));
    graphic->SetFillOrigin(IntAt(image, path, "fillOrigin", 0, 0, 3));
    graphic->SetRaycastTarget(BoolAt(image, path, "raycastTarget", true));
    graphic->SetPreserveAspect(BoolAt(image, path, "preserveAspect", false));
  }

  void Text(engine::GameObject& object, const Json& text, const std::string& path) {
    AllowOnly(text, path, {"text", "size", "color", "style", "align", "lineSpacing", "bestFit", "raycastTarget"});
    auto* label = object.AddComponent<engine::Text>();
    label->SetText(TextAt(text, path, "text", ""));
    label->SetFontSize(IntAt(text, path, "size", 32, 1, 400));
    label->SetColor(ColorAt(text, path, "color", engine::Color::White()));
    label->SetFontStyle(ChoiceAt(text, path, "style", engine::FontStyle::Normal,
                                 {{"normal", engine::FontStyle::Normal},
                                  {"bold", engine::FontStyle::Bold},
                                  {"italic", engine::FontStyle::Italic},
                                  {"boldItalic", engine::FontStyle::BoldAndItalic}}));
    using engine::TextAnchor;
    label->SetAlignment(ChoiceAt(text, path, "align", TextAnchor::MiddleCenter,
                                 {{"upperLeft", TextAnchor::UpperLeft},
                                  {"upperCenter", TextAnchor::UpperCenter},
                                  {"upperRight", TextAnchor::UpperRight},
                                  {"middleLeft", TextAnchor::MiddleLeft},
                                  {"middleCenter", TextAnchor::MiddleCenter},
                                  {"middleRight", TextAnchor::MiddleRight},
                                  {"lowerLeft", TextAnchor::LowerLeft},
                                  {"lowerCenter", TextAnchor::LowerCenter},
                                  {"lowerRight", TextAnchor::LowerRight}}));
    label->SetLineSpacing(NumberAt(text, path, "lineSpacing", 1.0f));
    if (auto fit = PairAt(text, path, "bestFit")) {
      // [12, 40] passes, [40, 12] and [0, 40] fail. Fractions are cut off by the casts, so 12.9
      // becomes 12, and the lower limit of 1 keeps the smallest size from becoming 0.
      if (fit->x < 1.0f || fit->y < fit->x) Fail(Join(path, "bestFit"), "expected [smallest, largest] sizes");
      label->SetResizeTextForBestFit(true);
      label->SetResizeTextMinSize(static_cast<int>(fit->x));
      label->SetResizeTextMaxSize(static_cast<int>(fit->y));
    }
    label->SetRaycastTarget(BoolAt(text, path, "raycastTarget", false));
  }

  // Serves both shadow and outline, as an Outline is passed here as a Shadow. Without a distance
  // the component keeps its own; without a colour it gets half-transparent black.
  static void Effect(engine::Shadow* effect, const Json& settings, const std::string& path) {
    AllowOnly(settings, path, {"color", "distance"});
    effect->SetEffectColor(ColorAt(settings, path, "color", {0.0f, 0.0f, 0.0f, 0.5f}));
    if (auto distance = PairAt(settings, path, "distance")) effect->SetEffectDistance(*distance);
  }

  // One record per screen class; what a record leaves out stays as the
  // element sets it.
  static void ByScreen(engine::GameObject& object, const Json& classes, const std::string& path) {
    AllowOnly(classes, path, {"standard", "galaxy", "galaxyTab", "ipad"});
    auto* fit = object.AddComponent<RectTransformByResolution>();
    // References let one reader fill the fields of all four classes. An absent record leaves its
    // fields alone; in a record that is present, a missing scale is written as 0, while a missing
    // position or size leaves the field as it was.
    const auto record = [&](const char* key, engine::Vector2& pos, float& scale, engine::Vector2& size) {
      if (!classes.contains(key)) return;
      const std::string at = Join(path, key);
      const Json& values = ObjectAt(classes, path, key);
      AllowOnly(values, at, {"position", "scale", "size"});
      if (auto v = PairAt(values, at, "position")) pos = *v;
      scale = NumberAt(values, at, "scale", 0.0f);
      if (auto v = PairAt(values, at, "size")) size = *v;
    };
    record("standard", fit->posStandard, fit->scaleStandard, fit->sizeStandard);
    record("galaxy", fit->posGalaxy, fit->scaleGalaxy, fit->sizeGalaxy);
    record("galaxyTab", fit->posGalaxyTab, fit->scaleGalaxyTab, fit->sizeGalaxyTab);
    record("ipad", fit->posIpad, fit->scaleIpad, fit->sizeIpad);
  }

  static void Button(engine::GameObject& object, const Json& button, const std::string& path) {
    AllowOnly(button, path, {"interactable", "pressAnimation"});
    auto* control = object.AddComponent<engine::Button>();
    control->SetInteractable(BoolAt(button, path, "interactable", true));
    // A button gets the press animation unless the layout sets pressAnimation to false.
    if (BoolAt(button, path, "pressAnimation", true)) object.AddComponent<UIButtonAnimation>();
  }

  // Each type has its own key list, so "curve" on a fade or "deltaPos" on a scale stops the build.
  // The branches set what is special to the type; the settings shared through UIAnimation follow
  // once at the end.
  static void Animations(engine::GameObject& object, const Json& list, const std::string& path) {
    if (!list.is_array()) Fail(path, "expected a list of animations");
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      const Json& settings = list[i];
      if (!settings.is_object()) Fail(at, "expected an animation object");
      const std::string type = TextAt(settings, at, "type", "");
      UIAnimation* animation = nullptr;
      if (type == "scale") {
        AllowOnly(settings, at,
                  {"type", "animTime", "delayTime", "useRealTime", "animateOnEnable", "curve", "deltaScale", "toInit"});
        auto* scale = object.AddComponent<UIScaleAnimation>();
        const engine::Vector2 delta = PairAt(settings, at, "deltaScale").value_or(engine::Vector2(0.0f, 0.0f));
        scale->deltaScale = {delta.x, delta.y, 0.0f};
        scale->scaleToInitScale = BoolAt(settings, at, "toInit", true);
        scale->animCurve = CurveNamed(TextAt(settings, at, "curve", "linear"), Join(at, "curve"));
        animation = scale;
      } else if (type == "move") {
        AllowOnly(settings, at,
                  {"type", "animTime", "delayTime", "useRealTime", "animateOnEnable", "curve", "deltaPos", "toInit"});
        auto* move = object.AddComponent<UIMoveAnimation>();
        move->deltaPos = PairAt(settings, at, "deltaPos").value_or(engine::Vector2(0.0f, 0.0f));
        move->moveToInitPos = BoolAt(settings, at, "toInit", true);
        move->animCurve = CurveNamed(TextAt(settings, at, "curve", "linear"), Join(at, "curve"));
        animation = move;
      } else if (type == "fade") {
        AllowOnly(settings, at,
                  {"type", "animTime", "delayTime", "useRealTime", "animateOnEnable", "fadeOutValue",
                   "fromTransparent"});
        // The group must exist before the fade, whose Awake looks it up and logs an error if it is
        // missing. A group from "canvasGroup" is reused.
        if (object.GetComponent<engine::CanvasGroup>() == nullptr) object.AddComponent<engine::CanvasGroup>();
        auto* fade = object.AddComponent<UIFadeAnimation>();
        fade->fadeOutValue = NumberAt(settings, at, "fadeOutValue", 1.0f);
        // The layout's default is true, while the component's own is false, so without this key a
        // forward pass goes from 0 to fadeOutValue.
        fade->startFromTransparent = BoolAt(settings, at, "fromTransparent", true);
        animation = fade;
      } else {
        Fail(Join(at, "type"), "expected \"scale\", \"move\" or \"fade\"");
      }
      animation->animTime = NumberAt(settings, at, "animTime", 0.3f);
      if (animation->animTime < 0.0f) Fail(Join(at, "animTime"), "expected 0 or more seconds");
      animation->delayTime = NumberAt(settings, at, "delayTime", 0.0f);
      animation->useRealTime = BoolAt(settings, at, "useRealTime", false);
      animation->animateOnEnable = BoolAt(settings, at, "animateOnEnable", true);
    }
  }

  std::string atlasName_;
  engine::GameObject* root_ = nullptr;
  int depth_ = 0;
};

}  // namespace

engine::GameObject* UILayout::BuildTemplate(std::string_view text, std::string_view file, std::string& error) {
  error.clear();
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    error = std::string(file) + ": not valid JSON";
    return nullptr;
  }
  std::string atlas(kDefaultAtlas);
  // Declared outside the try so that the cleanup at the end can still ask it for the root. It is
  // replaced once the atlas name is known; a failure before that finds a null root and destroys
  // nothing.
  Builder builder(atlas);
  try {
    // A document that is not an object keeps the default atlas and goes on to Element, which
    // reports "(root)".
    if (document.is_object()) atlas = TextAt(document, "", "atlas", atlas);
    builder = Builder(atlas);
    return builder.Element(document, "", nullptr);
  } catch (const LayoutError& problem) {
    error = std::string(file) + ": " + problem.what();
  } catch (const Json::exception& problem) {
    error = std::string(file) + ": " + problem.what();
  }
  // A half-built template is of no use to anyone.
  if (engine::GameObject* partial = builder.Root()) engine::DestroyImmediate(partial);
  return nullptr;
}

// Logs both a missing file and a failed build, so callers just need to test for null. The full
// path goes into BuildTemplate so that error texts name the file.
engine::GameObject* UILayout::LoadTemplate(std::string_view name) {
  const std::string path = "UI/" + std::string(name) + ".json";
  const std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("UILayout: \"" + path + "\" not found");
    return nullptr;
  }
  std::string error;
  engine::GameObject* root = BuildTemplate(*text, path, error);
  if (root == nullptr) engine::Log::Error("UILayout: " + error);
  return root;
}
