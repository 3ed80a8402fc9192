/*
 * Checks that Instantiate carries over the settings of a component, for a table of component
 * kinds. Each row can add a component, move its settings off their defaults, and read them back as
 * text lines. The test reads an untouched template, a configured one and a copy of the configured
 * one: the first two must differ in every line, the last two in none. Comparing text lets one test
 * serve components that have nothing in common, and a failure names the value that went wrong. A
 * new setting needs both a setter call and a read line in its row.
 */
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// One "name=value" line per scene value of a component.
using Values = std::vector<std::string>;

// Gathers the lines for one object tree. The order of the calls matters, since two results are
// compared line by line.
struct ValueWriter {
  Values values;
  // The tree that AddRef judges references against. It must be set before a row with references is
  // read, as AddRef dereferences it for any non-null target.
  GameObject* root = nullptr;

  // Takes whatever has a stream operator. Bools come out as 0 or 1, and floats with the stream's
  // usual six significant digits, so a smaller difference than that goes unseen. Enums are cast to
  // int by the callers.
  template <class T>
  void Add(const char* name, const T& value) {
    std::ostringstream line;
    line << name << '=' << value;
    values.push_back(line.str());
  }
  // Chosen over the template for a Color, as a plain overload wins when both match equally well.
  // All four channels go in one line, so a change to a single channel, such as alpha, alters it.
  void Add(const char* name, const Color& c) {
    std::ostringstream line;
    line << name << '=' << c.r << ',' << c.g << ',' << c.b << ',' << c.a;
    values.push_back(line.str());
  }
  // Works as for a Color: the rect set in the Camera row reads as "rect=0.1,0.2,0.5,0.6".
  void Add(const char* name, const Rect& r) {
    std::ostringstream line;
    line << name << '=' << r.x << ',' << r.y << ',' << r.width << ',' << r.height;
    values.push_back(line.str());
  }
  // A reference reads as where it leads: into the copied tree or out of it.
  void AddRef(const char* name, const Component* target) {
    if (target == nullptr) {
      Add(name, "none");
      return;
    }
    const bool inside = target->GetTransform()->IsChildOf(*root->GetTransform());
    Add(name, std::string(inside ? "own:" : "other:") + target->GetGameObject()->Name());
  }
  // Lists the names in slot order, each closed by a semicolon, so two materials give
  // "materials=Blue;Red;" and an empty slot shows as "null;". No materials at all gives an empty
  // value. Names are compared and not pointers, so this doesn't tell a shared material from a
  // duplicate with the same name.
  void AddMaterials(const Renderer& renderer) {
    std::string names;
    for (const auto& material : renderer.GetSharedMaterials()) names += (material ? material->Name() : "null") + ";";
    Add("materials", names);
  }
};

// The name is what AddMaterials prints, so it is what makes the material recognizable in the
// results.
std::shared_ptr<Material> Named(const char* name) {
  auto material = Material::Create("Standard");
  material->SetName(name);
  return material;
}

// One row of the table. The functions run in the order add, configure, read, and configure is left
// out when the defaults are wanted.
struct CopyCase {
  // Also names the template's root object and ends the name of the generated test, so it must be
  // unique in the table and made of letters and digits, without spaces.
  const char* name;
  // Adds the component (and the children it refers to) with its defaults.
  std::function<void(GameObject& root)> add;
  // Moves every scene value away from its default.
  std::function<void(GameObject& root)> configure;
  // Must write the same number of lines in the same order whatever the values are, because
  // defaults and set values are matched by index. A null reference therefore still gets a line,
  // "none".
  std::function<void(GameObject& root, ValueWriter& out)> read;
};

// GoogleTest picks this up by its name and signature when it prints the parameter; without it the
// output would be the raw bytes of the struct.
void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

RectTransform* Child(GameObject& root, const char* name) {
  return GameObject::Create<RectTransform>(name, root.GetTransform())->GetComponent<RectTransform>();
}

// The cast isn't checked. It holds for children made by Child, which creates them with a
// RectTransform; a name that isn't there gives null, which callers don't test for.
RectTransform* FindChild(GameObject& root, const char* name) {
  return static_cast<RectTransform*>(root.GetTransform()->Find(name));
}

// Built on the first call and kept for the whole run. The lambdas capture nothing and find their
// component through the root they are given, so the same row works on a template and on its copy.
const std::vector<CopyCase>& Cases() {
  static const std::vector<CopyCase> cases = {
      {"Text", [](GameObject& root) { root.AddComponent<Text>(); },
       [](GameObject& root) {
         auto* text = root.GetComponent<Text>();
         text->SetText("Copied");
         // Carries a name of its own so that the font line differs from the default, whether that
         // is another font or none.
         text->SetFont(Font::FromFiles("Copied", Font::FindFontFile("DejaVuSans.ttf")));
         text->SetFontSize(22);
         text->SetFontStyle(FontStyle::Bold);
         text->SetLineSpacing(1.5f);
         text->SetAlignment(TextAnchor::MiddleCenter);
         text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
         text->SetVerticalOverflow(VerticalWrapMode::Overflow);
         text->SetResizeTextForBestFit(true);
         text->SetResizeTextMinSize(6);
         text->SetResizeTextMaxSize(30);
         text->SetSupportRichText(true);
       },
       [](GameObject& root, ValueWriter& out) {
         const auto* text = root.GetComponent<Text>();
         out.Add("text", text->GetText());
         // A Text without a font must still yield a line, hence the check before asking for the
         // name.
         out.Add("font", text->GetFont() ? text->GetFont()->Name() : "none");
         out.Add("fontSize", text->FontSize());
         out.Add("fontStyle", static_cast<int>(text->GetFontStyle()));
         out.Add("lineSpacing", text->LineSpacing());
         out.Add("alignment", static_cast<int>(text->Alignment()));
         out.Add("horizontalOverflow", static_cast<int>(text->HorizontalOverflow()));
         out.Add("verticalOverflow", static_cast<int>(text->VerticalOverflow()));
         out.Add("bestFit", text->ResizeTextForBestFit());
         out.Add("minSize", text->ResizeTextMinSize());
         out.Add("maxSize", text->ResizeTextMaxSize());
         out.Add("richText", text->SupportRichText());
       }},
      {"ScrollRect",
       [](GameObject& root) {
         // The children belong to add and not to configure, so the default template has them as
         // well and the two differ in settings alone. Configure then looks them up by name.
         Child(root, "Viewport");
         Child(root, "Content");
         root.AddComponent<ScrollRect>();
       },
       [](GameObject& root) {
         auto* scroll = root.GetComponent<ScrollRect>();
         // Both references point inside the template, so the copy has to redirect them to its own
         // children to read the same.
         scroll->SetContent(FindChild(root, "Content"));
         scroll->SetViewport(FindChild(root, "Viewport"));
         scroll->SetHorizontal(false);
         scroll->SetVertical(false);
         scroll->SetMovementType(ScrollRect::MovementType::Clamped);
         scroll->SetInertia(false);
         scroll->SetDecelerationRate(0.5f);
       },
       [](GameObject& root, ValueWriter& out) {
         const auto* scroll = root.GetComponent<ScrollRect>();
         out.AddRef("content", scroll->Content());
         out.AddRef("viewport", scroll->Viewport());
         out.Add("horizontal", scroll->Horizontal());
         out.Add("vertical", scroll->Vertical());
         out.Add("movementType", static_cast<int>(scroll->GetMovementType()));
         out.Add("inertia", scroll->Inertia());
         out.Add("decelerationRate", scroll->DecelerationRate());
       }},
      {"Selectable",
       [](GameObject& root) {
         // The graphic sits on a child and not on the root, so the reference can go wrong in a
         // copy: it must read "own:Check" there too.
         Child(root, "Check")->GetGameObject()->AddComponent<Image>();
         root.AddComponent<Selectable>();
       },
       [](GameObject& root) {
         auto* selectable = root.GetComponent<Selectable>();
         selectable->SetInteractable(false);
         selectable->SetTargetGraphic(FindChild(root, "Check")->GetGameObject()->GetComponent<Image>());
         selectable->SetTransition(Selectable::Transition::None);
         // Set as one block but read back field by field, so a single field lost in copying shows
         // up under its own name.
         ColorBlock colors;
         colors.normalColor = Color::Red();
         colors.highlightedColor = Color::Green();
         colors.pressedColor = Color::Blue();
         colors.selectedColor = Color::Black();
         colors.disabledColor = Color::Clear();
         colors.colorMultiplier = 2.0f;
         colors.fadeDuration = 0.3f;
         selectable->SetColors(colors);
       },
       [](GameObject& root, ValueWriter& out) {
         const auto* selectable = root.GetComponent<Selectable>();
         out.Add("interactable", selectable->Interactable());
         out.AddRef("targetGraphic", selectable->TargetGraphic());
         out.Add("transition", static_cast<int>(selectable->GetTransition()));
         const ColorBlock& colors = selectable->Colors();
         out.Add("normalColor", colors.normalColor);
         out.Add("highlightedColor", colors.highlightedColor);
         out.Add("pressedColor", colors.pressedColor);
         out.Add("selectedColor", colors.selectedColor);
         out.Add("disabledColor", colors.disabledColor);
         out.Add("colorMultiplier", colors.colorMultiplier);
         out.Add("fadeDuration", colors.fadeDuration);
       }},
      {"Camera", [](GameObject& root) { root.AddComponent<Camera>(); },
       [](GameObject& root) {
         auto* camera = root.GetComponent<Camera>();
         camera->SetOrthographic(true);
         camera->SetFieldOfView(40.0f);
         camera->SetOrthographicSize(7.0f);
         camera->SetAspect(1.25f);
         camera->SetNearClipPlane(0.5f);
         camera->SetFarClipPlane(300.0f);
         camera->SetClearFlags(CameraClearFlags::SolidColor);
         camera->SetBackgroundColor(Color::Red());
         // A mask with bit 3 alone, which reads as 8.
         camera->SetCullingMask(1 << 3);
         camera->SetDepth(2.0f);
         camera->SetDepthTextureMode(DepthTextureMode::Depth);
         camera->SetRect({0.1f, 0.2f, 0.5f, 0.6f});
       },
       [](GameObject& root, ValueWriter& out) {
         const auto* camera = root.GetComponent<Camera>();
         out.Add("orthographic", camera->Orthographic());
         out.Add("fieldOfView", camera->FieldOfView());
         out.Add("orthographicSize", camera->OrthographicSize());
         out.Add("aspect", camera->Aspect());
         out.Add("nearClipPlane", camera->NearClipPlane());
         out.Add("farClipPlane", camera->FarClipPlane());
         out.Add("clearFlags", static_cast<int>(camera->ClearFlags()));
         out.Add("backgroundColor", camera->BackgroundColor());
         out.Add("cullingMask", camera->CullingMask());
         out.Add("depth", camera->Depth());
         out.Add("depthTextureMode", static_cast<int>(camera->GetDepthTextureMode()));
         out.Add("rect", camera->GetRect());
       }},
      {"MeshRenderer", [](GameObject& root) { root.AddComponent<MeshRenderer>(); },
       [](GameObject& root) {
         // Two materials, so that the number of slots and their order are checked along with the
         // names.
         root.GetComponent<MeshRenderer>()->SetSharedMaterials({Named("Blue"), Named("Red")});
       },
       [](GameObject& root, ValueWriter& out) { out.AddMaterials(*root.GetComponent<MeshRenderer>()); }},
      {"ParticleSystem", [](GameObject& root) { root.AddComponent<ParticleSystem>(); },
       [](GameObject& root) {
         auto* system = root.GetComponent<ParticleSystem>();
         system->SetEmissionEnabled(false);
         system->SetEmissionRate(3.0f);
         // The two ends differ, and each has its own line below, so a copy that kept one end or
         // swapped them would fail.
         system->SetStartColor(ParticleColorRange(Color::Red(), Color::Blue()));
         system->SetStartRotation(0.5f);
         system->SetStartSize(2.0f);
         system->SetStartLifetime(1.5f);
         system->SetStartSpeed(0.25f);
         system->SetMaxParticles(40);
         system->SetGravityModifier(0.5f);
         system->SetSimulationSpace(ParticleSystemSimulationSpace::World);
         system->SetDuration(2.0f);
         system->SetLoop(false);
         system->SetPlayOnAwake(false);
       },
       [](GameObject& root, ValueWriter& out) {
         const auto* system = root.GetComponent<ParticleSystem>();
         out.Add("emissionEnabled", system->EmissionEnabled());
         out.Add("emissionRate", system->EmissionRate());
         out.Add("startColorMin", system->StartColor().min);
         out.Add("startColorMax", system->StartColor().max);
         out.Add("startRotation", system->StartRotation());
         out.Add("startSize", system->StartSize());
         out.Add("startLifetime", system->StartLifetime());
         out.Add("startSpeed", system->StartSpeed());
         out.Add("maxParticles", system->MaxParticles());
         out.Add("gravityModifier", system->GravityModifier());
         out.Add("simulationSpace", static_cast<int>(system->SimulationSpace()));
         out.Add("duration", system->Duration());
         out.Add("loop", system->Loop());
         out.Add("playOnAwake", system->PlayOnAwake());
       }},
      {"TrailRenderer", [](GameObject& root) { root.AddComponent<TrailRenderer>(); },
       [](GameObject& root) {
         auto* trail = root.GetComponent<TrailRenderer>();
         // Set through the single-material call but read with AddMaterials like the mesh's list,
         // giving "materials=Trail;".
         trail->SetSharedMaterial(Named("Trail"));
         trail->SetTime(0.75f);
         trail->SetStartWidth(0.5f);
         trail->SetEndWidth(0.25f);
         trail->SetMinVertexDistance(0.3f);
       },
       [](GameObject& root, ValueWriter& out) {
         const auto* trail = root.GetComponent<TrailRenderer>();
         out.AddMaterials(*trail);
         out.Add("time", trail->Time());
         out.Add("startWidth", trail->StartWidth());
         out.Add("endWidth", trail->EndWidth());
         out.Add("minVertexDistance", trail->MinVertexDistance());
       }},
  };
  return cases;
}

// Runs the one test below once per row; GetParam gives the row at hand.
class SettingsCopyTest : public uitest::UiTest, public ::testing::WithParamInterface<CopyCase> {
 protected:
  // Uses a fresh writer whose root is the object being read, so "own" means the template's tree
  // for the template and the copy's tree for the copy.
  Values Read(GameObject& root) const {
    ValueWriter out;
    out.root = &root;
    GetParam().read(root, out);
    return out.values;
  }
  // Makes a new template each time, so the default and the configured one never share a component.
  // The RectTransform root lets the UI components and their children be laid out as in a canvas.
  GameObject* Template(bool configured) const {
    GameObject* root = GameObject::CreateTemplate<RectTransform>(GetParam().name);
    GetParam().add(*root);
    if (configured) GetParam().configure(*root);
    return root;
  }
};

// Every scene value a template sets reaches the copy, references to the
// template's own children lead to the copy's children, and the table itself
// moves each value it reads off its default (or a dropped field would pass).
TEST_P(SettingsCopyTest, ACopyKeepsEverySceneValueTheTemplateSet) {
  // Read from a template that went through add alone; it is the baseline that shows whether
  // configure did its work.
  const Values defaults = Read(*Template(false));
  GameObject* original = Template(true);
  const Values set = Read(*original);
  // Has to stop the test, as the loop indexes defaults by the size of set.
  ASSERT_EQ(set.size(), defaults.size());
  // For Text this compares, say, "fontSize=22" with the default's line. If the two were equal, a
  // copy that dropped the size would still match, so the row has to choose another value.
  for (std::size_t i = 0; i < set.size(); ++i) EXPECT_NE(set[i], defaults[i]) << "left at its default";

  GameObject* copy = Instantiate(*original, CanvasRect());
  ASSERT_NE(copy, nullptr);
  // Compares all lines at once, in order. The copy is read against its own root, so references
  // count as right only when they lead into the copy.
  EXPECT_EQ(Read(*copy), set);
}

// The row's name becomes the last part of the test's name, as in
// Components/SettingsCopyTest.ACopyKeepsEverySceneValueTheTemplateSet/Text, which lets one row be
// run by filter.
INSTANTIATE_TEST_SUITE_P(Components, SettingsCopyTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
