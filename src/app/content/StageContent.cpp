/*
 * Turns stage descriptions written as JSON into templates of game objects and puts them, with the
 * level-up item and the key box, into the resource registry. Each stage file is loaded as text,
 * parsed into a Spec with the shape and range of its fields checked, validated against the number
 * of models the registry holds, and then built into a tree with a Stage component on its root. The
 * limits come from the registry's model lists, so those have to be filled before Fill runs. One
 * Reader carries the first error through a whole parse. Colliders and drawn boxes are made
 * separately from the same rectangles, so a change to one does not move the other.
 */
#include "app/content/StageContent.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/content/FishContent.h"
#include "app/content/GameLayers.h"
#include "app/content/JumperContent.h"
#include "app/content/PropBuilder.h"
#include "app/content/WaterContent.h"
#include "data/ResourceManager.h"
#include "engine/core/Log.h"
#include "engine/artkit/ProceduralMesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/actors/ContinueArea.h"
#include "game/creatures/FishFlockArea.h"
#include "game/flow/Stage.h"
#include "game/flow/StickmanArea.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Json = nlohmann::json;

// Deep enough across the play plane for the actors' probes along z.
constexpr float kVolumeDepth = 4.0f;

// Reads fields of one file and keeps the first error, naming the file and
// the field's path.
class Reader {
 public:
  explicit Reader(std::string_view file) : file_(file) {}

  // The error text doubles as the failure flag. Readers hand back placeholders such as 0 or an
  // empty list after a failure, so callers ask here before they trust or compare a value.
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

  // Later errors are dropped, as they may only follow from the first one. A message reads like
  // "Stages/Stage1: field 'water.size' must be above 0".
  void Fail(const std::string& path, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": field '" + path + "' " + what;
  }

  // The key does the lookup and the path only names the place in messages, for example key
  // "minNum" with path "stickmanAreas[2].minNum". A JSON null counts as absent. After any failure
  // this returns null at once, which turns the remaining reads of the file into no-ops. The result
  // points into the given object, so the parsed document has to outlive it.
  const Json* Field(const Json& object, const std::string& path, const char* key, bool optional = false) {
    if (Failed()) return nullptr;
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
      if (!optional) Fail(path, "is missing");
      return nullptr;
    }
    return &*found;
  }

  // Returns 0 for a missing, mistyped or out-of-range value. Since 0 can also be a real value,
  // only Failed tells the two apart.
  float Number(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    if (value == nullptr) return 0.0f;
    if (!value->is_number()) {
      Fail(path, "must be a number");
      return 0.0f;
    }
    const std::optional<float> number = ToFloat(*value);
    if (!number) {
      Fail(path, NumberRule());
      return 0.0f;
    }
    return *number;
  }

  // Judges by how the number is written: 3 is accepted, while 3.0 is stored as a floating-point
  // number and refused.
  int Integer(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    if (value == nullptr) return 0;
    if (!value->is_number_integer()) {
      Fail(path, "must be a whole number");
      return 0;
    }
    const std::optional<int> number = ToInt(*value);
    if (!number) {
      Fail(path, WholeNumberRule());
      return 0;
    }
    return *number;
  }

  // A missing or null flag gives the fallback without an error, but a present value of another
  // type, such as 1 or "true", is a failure.
  bool Flag(const Json& object, const std::string& path, const char* key, bool fallback) {
    const Json* value = Field(object, path, key, true);
    if (value == nullptr) return fallback;
    if (!value->is_boolean()) {
      Fail(path, "must be true or false");
      return fallback;
    }
    return value->get<bool>();
  }

  // The list must have exactly count entries. An empty result means either an absent optional
  // field or an error, and only the latter sets Failed.
  std::optional<std::vector<float>> Numbers(const Json& object, const std::string& path, const char* key,
                                            std::size_t count, bool optional = false) {
    const Json* value = Field(object, path, key, optional);
    if (value == nullptr) return std::nullopt;
    if (!value->is_array() || value->size() != count) {
      Fail(path, "must be a list of " + std::to_string(count) + " numbers");
      return std::nullopt;
    }
    std::vector<float> out;
    for (const Json& item : *value) {
      if (!item.is_number()) {
        Fail(path, "must be a list of " + std::to_string(count) + " numbers");
        return std::nullopt;
      }
      // Checked entry by entry, so one number outside the extent refuses the whole list and no
      // partly filled list gets out.
      const std::optional<float> number = ToFloat(item);
      if (!number) {
        Fail(path, "must be a list of " + std::to_string(count) + " numbers from " + ExtentText(-kExtent) +
                       " to " + ExtentText(kExtent));
        return std::nullopt;
      }
      out.push_back(*number);
    }
    return out;
  }

  // Gives the zero vector on failure, so a size read this way must not be judged before Failed has
  // been checked.
  Vector2 Pair(const Json& object, const std::string& path, const char* key) {
    const auto values = Numbers(object, path, key, 2);
    return values ? Vector2((*values)[0], (*values)[1]) : Vector2::Zero();
  }

  // Red, green, blue and alpha from 0 to 1.
  std::optional<engine::Color> Colour(const Json& object, const std::string& path, const char* key,
                                      bool optional = false) {
    // Alpha has to be written out: a list of three channels is refused by the count. With optional
    // set, an absent colour gives an empty result and no error.
    const auto values = Numbers(object, path, key, 4, optional);
    if (!values) return std::nullopt;
    for (float channel : *values) {
      if (channel < 0.0f || channel > 1.0f) {
        Fail(path, "must hold colour channels from 0 to 1");
        return std::nullopt;
      }
    }
    return engine::Color((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
  }

  // An empty list in the file is accepted here and looks the same as the result of a failed read.
  // Whether a list may be empty is decided later, in Validate.
  std::vector<int> Integers(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    std::vector<int> out;
    if (value == nullptr) return out;
    if (!value->is_array()) {
      Fail(path, "must be a list of whole numbers");
      return out;
    }
    // Comes before the loop so that an overlong list is refused without converting its entries.
    if (!ShortEnough(*value, path)) return out;
    for (const Json& item : *value) {
      if (!item.is_number_integer()) {
        Fail(path, "must be a list of whole numbers");
        return {};
      }
      const std::optional<int> number = ToInt(item);
      if (!number) {
        Fail(path, "must be a list of whole numbers from " + std::to_string(std::numeric_limits<int>::min()) +
                       " to " + std::to_string(std::numeric_limits<int>::max()));
        return {};
      }
      out.push_back(*number);
    }
    return out;
  }

  // The caller gets null both for a missing object and for a value of another type. The failure is
  // already recorded by then, so it can simply skip the part.
  const Json* Object(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    if (value != nullptr && !value->is_object()) {
      Fail(path, "must be an object");
      return nullptr;
    }
    return value;
  }

  // Caps the length as well as checking the type, so the loops over a returned list have at most
  // kMaxListLength rounds. The entries themselves are left for the caller to check.
  const Json* List(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    if (value != nullptr && !value->is_array()) {
      Fail(path, "must be a list");
      return nullptr;
    }
    if (value != nullptr && !ShortEnough(*value, path)) return nullptr;
    return value;
  }

  // A rectangle with a positive size.
  StageContent::Box Box(const Json& object, const std::string& path) {
    // Entries of a list arrive here without a type check, so this is where a number or a text in
    // place of a rectangle is caught.
    if (!object.is_object()) {
      Fail(path, "must be an object with a centre and a size");
      return {};
    }
    StageContent::Box box;
    box.center = Pair(object, path + ".center", "center");
    box.size = Pair(object, path + ".size", "size");
    // A failed Pair leaves a zero size, so the size is judged only when both reads worked. A width
    // or height of exactly 0 is refused.
    if (!Failed() && (box.size.x <= 0.0f || box.size.y <= 0.0f)) Fail(path + ".size", "must be above 0");
    return box;
  }

  std::vector<StageContent::Box> Boxes(const Json& object, const std::string& path, const char* key) {
    std::vector<StageContent::Box> out;
    const Json* list = List(object, path, key);
    if (list == nullptr) return out;
    // Stops at the first bad entry. The list returned then may be short and end in a placeholder
    // box, which does no harm because Parse discards the whole Spec after a failure.
    for (std::size_t i = 0; i < list->size() && !Failed(); ++i) {
      out.push_back(Box((*list)[i], path + "[" + std::to_string(i) + "]"));
    }
    return out;
  }

 private:
  static constexpr float kExtent = StageContent::kMaxExtent;

  // The cast drops the decimals: std::to_string on a float of 100 would put "100.000000" into the
  // message instead of "100".
  static std::string ExtentText(float extent) { return std::to_string(static_cast<long long>(extent)); }
  static std::string NumberRule() {
    return "must be a number from " + ExtentText(-kExtent) + " to " + ExtentText(kExtent);
  }
  static std::string WholeNumberRule() {
    return "must be a whole number from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
           std::to_string(std::numeric_limits<int>::max());
  }

  // Whole numbers beyond the int range are refused, never wrapped.
  static std::optional<int> ToInt(const Json& value) {
    // Non-negative whole numbers are stored as unsigned by the parser. They are compared as
    // unsigned first, because a value above the signed 64-bit range would turn negative if it were
    // read as int64. For example 3000000000 is above 2147483647 and gives no result.
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
      return static_cast<int>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  }

  // Within the stage's extent, so no later sum or product leaves the float range.
  static std::optional<float> ToFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    // Read as a double and compared before narrowing, so a value too large for a float is refused
    // instead of being converted.
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(kExtent)) return std::nullopt;
    return static_cast<float>(number);
  }

  // Records the failure itself, so callers only have to return. A list of exactly kMaxListLength
  // entries still passes.
  bool ShortEnough(const Json& list, const std::string& path) {
    if (list.size() <= static_cast<std::size_t>(StageContent::kMaxListLength)) return true;
    Fail(path, "must hold at most " + std::to_string(StageContent::kMaxListLength) + " entries");
    return false;
  }

  std::string file_;
  // Set once, by the first Fail, and not cleared again, so a Reader serves one parse of one file.
  std::string error_;
};

// Joins the named kinds with a bitwise or: ["Glass", "Tank"] gives the values of both combined,
// and naming one twice changes nothing. Leaving the field out means None, while an empty list is
// an error.
Equipment ParseEquipment(Reader& reader, const Json& object, const std::string& path) {
  const Json* value = reader.Field(object, path, "equipment", true);
  if (value == nullptr) return Equipment::None;
  if (!value->is_array() || value->empty() || value->size() > static_cast<std::size_t>(StageContent::kMaxListLength)) {
    reader.Fail(path, "must be a list of \"None\", \"Glass\", \"Flippers\" or \"Tank\"");
    return Equipment::None;
  }
  std::int32_t set = 0;
  for (const Json& item : *value) {
    // An entry that is not a string becomes an empty name, matches none of the kinds and ends in
    // the error branch. Without the check, get would throw on it.
    const std::string name = item.is_string() ? item.get<std::string>() : std::string();
    if (name == "None") {
      set |= static_cast<std::int32_t>(Equipment::None);
    } else if (name == "Glass") {
      set |= static_cast<std::int32_t>(Equipment::Glass);
    } else if (name == "Flippers") {
      set |= static_cast<std::int32_t>(Equipment::Flippers);
    } else if (name == "Tank") {
      set |= static_cast<std::int32_t>(Equipment::Tank);
    } else {
      reader.Fail(path, "must be a list of \"None\", \"Glass\", \"Flippers\" or \"Tank\"");
      return Equipment::None;
    }
  }
  return static_cast<Equipment>(set);
}

// The box is in stage coordinates, whatever the parent. It is centred on z 0 and kVolumeDepth
// deep, so it covers z -2 to 2. The collider is returned so that a caller can still change it, as
// the start areas do.
engine::BoxCollider* MakeBox(const std::string& name, engine::Transform* parent, const StageContent::Box& box,
                         int layer, bool trigger) {
  GameObject* object = GameObject::Create(name, parent);
  object->SetLayer(layer);
  object->GetTransform()->SetPosition(Vector3(box.center.x, box.center.y, 0.0f));
  auto* collider = object->AddComponent<engine::BoxCollider>();
  collider->SetSize(Vector3(box.size.x, box.size.y, kVolumeDepth));
  collider->SetIsTrigger(trigger);
  return collider;
}

// How far the drawn ground, obstacles and water reach back from the play
// plane, so the perspective view shows their tops and the depth of the sea.
constexpr float kLookDepth = 10.0f;
constexpr float kSurfaceLookDepth = 6.0f;
// The ground is drawn this far below its collider, so no sky shows under it.
constexpr float kGroundSkirt = 60.0f;
// The water's body starts just behind the actors, who swim at z 0.
constexpr float kWaterBackZ = 1.5f;
constexpr float kWaterLineHeight = 0.25f;

// A box drawn from the front of the play volume back by depth, in one colour.
void DrawBox(const std::string& name, engine::Transform* parent, const StageContent::Box& box, float depth,
             float skirt, const std::shared_ptr<engine::Material>& material) {
  // The front face lies on the front of the colliders, at z -2. With a depth of 10 the centre is
  // at z 3 and the box ends at z 8.
  const float front = -kVolumeDepth * 0.5f;
  // The height grows by the skirt while the centre sinks by half of it, so the top edge stays on
  // the collider's. A box at y 0 with height 2 and skirt 60 gets height 62 and centre -30: its top
  // is still at 1 and its bottom at -61.
  const Vector3 size(box.size.x, box.size.y + skirt, depth);
  const Vector3 centre(box.center.x, box.center.y - skirt * 0.5f, front + depth * 0.5f);
  GameObject* part = PropBuilder::Part(name, parent, engine::ProceduralMesh::Box(), material, Vector3::Zero(),
                                       Vector3::Zero(), size);
  part->GetTransform()->SetPosition(centre);
}

// Only a colour with alpha below 1 goes to the transparent queue. At full alpha the material stays
// as Flat made it.
std::shared_ptr<engine::Material> SeeThrough(std::string name, const engine::Color& color) {
  auto material = PropBuilder::Flat(std::move(name), color);
  if (color.a < 1.0f) material->SetRenderQueue(engine::Shader::TransparentQueue);
  return material;
}

// What the player sees of the stage: the ground and obstacles as shaded
// solids, the surfaces, the water's body behind the actors with a bright
// line along its surface. Only drawing: nothing here collides.
void BuildLook(const StageContent::Spec& spec, engine::Transform* model) {
  const StageContent::Look& look = spec.look;
  const std::string& stage = spec.name;
  const auto groundMaterial = PropBuilder::Flat(stage + "_Ground", look.ground);
  for (const StageContent::Box& box : spec.ground) {
    DrawBox("GroundLook", model, box, kLookDepth, kGroundSkirt, groundMaterial);
  }
  const auto obstacleMaterial = PropBuilder::Flat(stage + "_Obstacle", look.obstacle);
  for (const StageContent::Box& box : spec.obstacles) {
    DrawBox("ObstacleLook", model, box, kLookDepth, 0.0f, obstacleMaterial);
  }
  const auto surfaceMaterial = PropBuilder::Flat(stage + "_Surface", look.surface);
  for (const StageContent::Box& box : spec.surfaces) {
    DrawBox("SurfaceLook", model, box, kSurfaceLookDepth, 0.0f, surfaceMaterial);
  }

  // The far side of the sea, opaque so that no sky shows through the water,
  // and in front of it the water's see-through body, which tints what lies
  // in the water behind the actors: the sea floor and the walls.
  const StageContent::Box& water = spec.water;
  // The back wall is centred at z 11.5, the far end of the water's body, which runs from z 1.5 to
  // 11.5.
  const float backZ = kWaterBackZ + kLookDepth;
  // The upper edge of the water box is the surface. BuildTemplate works it out the same way for
  // the air volume, and the two must agree or the drawn line leaves the real surface.
  const float surfaceY = water.center.y + water.size.y * 0.5f;
  // Goes down as far as the ground's skirt, so the wall also fills the view below the sea floor.
  const float bottomY = water.center.y - water.size.y * 0.5f - kGroundSkirt;
  // Wider than the water, so the walls at its sides stand against it.
  const float backWidth = water.size.x + kLookDepth * 4.0f;
  engine::Color deep = look.water;
  // The water colour's own alpha is for the body in front. Kept here, it would let the sky show
  // through the wall.
  deep.a = 1.0f;
  GameObject* back = PropBuilder::Part("WaterBack", model, engine::ProceduralMesh::Box(),
                                       PropBuilder::Flat(stage + "_WaterBack", deep), Vector3::Zero(), Vector3::Zero(),
                                       Vector3(backWidth, surfaceY - bottomY, 0.2f));
  back->GetTransform()->SetPosition(Vector3(water.center.x, (surfaceY + bottomY) * 0.5f, backZ));
  GameObject* body = PropBuilder::Part("WaterLook", model, engine::ProceduralMesh::Box(),
                                       SeeThrough(stage + "_Water", look.water), Vector3::Zero(), Vector3::Zero(),
                                       Vector3(water.size.x, water.size.y, kLookDepth));
  // Centred at z 6.5, so the front face is at 1.5 and the actors at z 0 stay in front of the tint.
  body->GetTransform()->SetPosition(Vector3(water.center.x, water.center.y, kWaterBackZ + kLookDepth * 0.5f));
  // The surface seen from below, and its bright edge across the play volume.
  engine::Color under = look.waterLine;
  // Half the line's alpha is at most 0.5 for a parsed colour, so the underside is see-through even
  // where the line itself is opaque.
  under.a *= 0.5f;
  // Reaches from the front of the play volume to the back wall: 11.5 + 2 = 13.5 deep, centred at z
  // 4.75, which covers z -2 to 11.5.
  const float underDepth = backZ + kVolumeDepth * 0.5f;
  GameObject* underside = PropBuilder::Part("WaterUnderside", model,
                                            engine::ProceduralMesh::Plane(backWidth, underDepth, 1, 1),
                                            SeeThrough(stage + "_WaterUnderside", under), Vector3::Zero(),
                                            Vector3(180.0f, 0.0f, 0.0f));
  underside->GetTransform()->SetPosition(Vector3(water.center.x, surfaceY, backZ - underDepth * 0.5f));
  GameObject* line = PropBuilder::Part("WaterLine", model, engine::ProceduralMesh::Box(),
                                       SeeThrough(stage + "_WaterLine", look.waterLine), Vector3::Zero(),
                                       Vector3::Zero(), Vector3(water.size.x, kWaterLineHeight, 0.2f));
  // In front of the play volume: the line runs across what floats in it.
  line->GetTransform()->SetPosition(
      Vector3(water.center.x, surfaceY - kWaterLineHeight * 0.5f, -kVolumeDepth * 0.5f - 0.15f));
}

// Builds the path of a list entry for messages, counting from 0 as the JSON does: the first jumper
// is "jumpers[0]".
std::string Indexed(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Both ends are included. An empty list passes, so callers that need at least one entry test for
// that themselves.
bool InRange(const std::vector<int>& numbers, int low, int high) {
  for (int n : numbers) {
    if (n < low || n > high) return false;
  }
  return true;
}

}  // namespace

// Checks what can be judged from the file alone; Validate does what depends on the registry. The
// fields are read in sequence without stopping at an error, because the Reader skips everything
// after the first one and the outcome is tested once at the end.
bool StageContent::Parse(std::string_view file, std::string_view text, Spec& out, std::string& error) {
  Json root;
  // The parser reports bad text by throwing. Catching it here turns broken JSON into an ordinary
  // false with a message, so one bad file does not end the loading of the others.
  try {
    root = Json::parse(text);
  } catch (const std::exception& e) {
    error = std::string(file) + ": not valid JSON: " + e.what();
    return false;
  }
  if (!root.is_object()) {
    error = std::string(file) + ": must hold one JSON object";
    return false;
  }
  Reader reader(file);
  Spec spec;
  if (const Json* name = reader.Field(root, "name", "name")) {
    if (name->is_string() && !name->get<std::string>().empty()) {
      spec.name = name->get<std::string>();
    } else {
      reader.Fail("name", "must be a text that is not empty");
    }
  }
  spec.viewSize = reader.Pair(root, "viewSize", "viewSize");
  if (const Json* area = reader.Object(root, "spawnArea", "spawnArea")) spec.spawnArea = reader.Box(*area, "spawnArea");
  spec.fishModels = reader.Integers(root, "fishModels", "fishModels");
  // The sky colour is optional, and hasSky records that it was given, so BuildTemplate can tell a
  // missing sky from a black one. The fog and background colours below are required.
  if (const auto sky = reader.Colour(root, "skyColor", "skyColor", true)) {
    spec.hasSky = true;
    spec.skyColor = *sky;
  }
  if (const auto fog = reader.Colour(root, "fogColor", "fogColor")) spec.fogColor = *fog;
  spec.fogDensity = reader.Number(root, "fogDensity", "fogDensity");
  if (!reader.Failed() && spec.fogDensity < 0.0f) reader.Fail("fogDensity", "must be 0 or more");
  if (const auto background = reader.Colour(root, "cameraBackgroundColor", "cameraBackgroundColor")) {
    spec.cameraBackgroundColor = *background;
  }
  // Has to be read before keyBoxes, which are checked against this rectangle.
  if (const Json* water = reader.Object(root, "water", "water")) spec.water = reader.Box(*water, "water");
  spec.airHeight = reader.Number(root, "airHeight", "airHeight");
  // An air height of 0 would leave no room above the surface. The failure test comes first because
  // a failed read also gives 0.
  if (!reader.Failed() && spec.airHeight <= 0.0f) reader.Fail("airHeight", "must be above 0");
  spec.ground = reader.Boxes(root, "ground", "ground");
  spec.obstacles = reader.Boxes(root, "obstacles", "obstacles");
  spec.startAreas = reader.Boxes(root, "startAreas", "startAreas");
  if (!reader.Failed() && spec.startAreas.empty()) reader.Fail("startAreas", "must hold at least one area");
  spec.surfaces = reader.Boxes(root, "surfaces", "surfaces");
  if (const Json* list = reader.List(root, "keyBoxes", "keyBoxes")) {
    for (std::size_t i = 0; i < list->size() && !reader.Failed(); ++i) {
      const std::string path = Indexed("keyBoxes", i);
      const Json& item = (*list)[i];
      // The order of the tests matters: indexing a value that is not an array throws, so the type
      // and the size are settled before the entries are touched.
      if (!item.is_array() || item.size() != 2 || !item[0].is_number() || !item[1].is_number()) {
        reader.Fail(path, "must be a list of 2 numbers");
        break;
      }
      const Vector2 point(item[0].get<float>(), item[1].get<float>());
      const Box& water = spec.water;
      // Points on the edge count as inside: water centred at x 0 with width 10 accepts x from -5
      // to 5.
      const bool inWater = std::fabs(point.x - water.center.x) <= water.size.x * 0.5f &&
                           std::fabs(point.y - water.center.y) <= water.size.y * 0.5f;
      if (!inWater) {
        reader.Fail(path, "must lie in the water");
        break;
      }
      spec.keyBoxes.push_back(point);
    }
  }

  if (const Json* list = reader.List(root, "stickmanAreas", "stickmanAreas")) {
    for (std::size_t i = 0; i < list->size() && !reader.Failed(); ++i) {
      const Json& item = (*list)[i];
      const std::string path = Indexed("stickmanAreas", i);
      StickmanAreaSpec area;
      area.box = reader.Box(item, path);
      // Leaves before the other fields are read, so an area with a broken box is not added to the
      // list.
      if (reader.Failed()) break;
      area.unitTypes = reader.Integers(item, path + ".unitTypes", "unitTypes");
      // The ground and surface flags are independent of each other and both default to false.
      // Setting both is accepted.
      area.isGround = reader.Flag(item, path + ".ground", "ground", false);
      area.isSurface = reader.Flag(item, path + ".surface", "surface", false);
      area.equipment = ParseEquipment(reader, item, path + ".equipment");
      area.minNum = reader.Integer(item, path + ".minNum", "minNum");
      area.maxNum = reader.Integer(item, path + ".maxNum", "maxNum");
      spec.stickmanAreas.push_back(std::move(area));
    }
  }
  if (const Json* list = reader.List(root, "fishFlockAreas", "fishFlockAreas")) {
    for (std::size_t i = 0; i < list->size() && !reader.Failed(); ++i) {
      const Json& item = (*list)[i];
      const std::string path = Indexed("fishFlockAreas", i);
      FishFlockAreaSpec area;
      area.box = reader.Box(item, path);
      if (reader.Failed()) break;
      area.special = reader.Flag(item, path + ".special", "special", false);
      area.fishTypes = reader.Integers(item, path + ".fishTypes", "fishTypes");
      area.flockSize = reader.Pair(item, path + ".flockSize", "flockSize");
      area.minFishNum = reader.Integer(item, path + ".minFishNum", "minFishNum");
      area.maxFishNum = reader.Integer(item, path + ".maxFishNum", "maxFishNum");
      spec.fishFlockAreas.push_back(std::move(area));
    }
  }
  // The same JSON object holds the rectangle and the flag side by side, so it is passed to both
  // Box and Flag.
  if (const Json* area = reader.Object(root, "continueArea", "continueArea")) {
    spec.continueArea.box = reader.Box(*area, "continueArea");
    spec.continueArea.outOfWater = reader.Flag(*area, "continueArea.outOfWater", "outOfWater", false);
  }
  // Asked for as optional first, because List treats a missing field as an error. Stage files
  // without jumpers stay valid this way, and the same is done for look below.
  if (reader.Field(root, "jumpers", "jumpers", true) != nullptr) {
    if (const Json* list = reader.List(root, "jumpers", "jumpers")) {
      for (std::size_t i = 0; i < list->size() && !reader.Failed(); ++i) {
        const std::string path = Indexed("jumpers", i);
        JumperSpec jumper;
        jumper.box = reader.Box((*list)[i], path);
        if (reader.Failed()) break;
        // Unlike the other flags, this one defaults to true: a jumper without the field moves
        // right.
        jumper.moveRight = reader.Flag((*list)[i], path + ".moveRight", "moveRight", true);
        spec.jumpers.push_back(jumper);
      }
    }
  }
  if (reader.Field(root, "look", "look", true) != nullptr) {
    if (const Json* look = reader.Object(root, "look", "look")) {
      const auto colour = [&](const char* key, engine::Color& into) {
        // A colour that is left out keeps the value Look starts with, so a file may change one
        // colour and leave the rest.
        if (const auto value = reader.Colour(*look, std::string("look.") + key, key, true)) into = *value;
      };
      colour("ground", spec.look.ground);
      colour("obstacle", spec.look.obstacle);
      colour("surface", spec.look.surface);
      colour("water", spec.look.water);
      colour("waterLine", spec.look.waterLine);
    }
  }
  if (reader.Failed()) {
    error = reader.Error();
    return false;
  }
  // The caller's Spec is written only here, after everything succeeded, so a failed parse leaves
  // it untouched.
  out = std::move(spec);
  return true;
}

// Compares the parsed stage with what the registry really holds, so that model numbers in the file
// point at existing entries. Numbers count from 1: with 8 fish models, 1 to 8 are valid and 0 is
// not. It stops at the first problem and changes nothing but the error text.
bool StageContent::Validate(const Spec& spec, const Limits& limits, std::string& error) {
  // Returns false so that each check can report and leave in one statement.
  const auto fail = [&](const std::string& field, const std::string& what) {
    error = "Stage " + spec.name + ": field '" + field + "' " + what;
    return false;
  };
  if (limits.characterCount < kMinCharacterCount) {
    return fail("characters", "needs at least " + std::to_string(kMinCharacterCount) +
                                  " character models, the registry has " + std::to_string(limits.characterCount));
  }
  // The length has to match exactly, not just suffice. This also settles the empty list, which
  // InRange would let through.
  if (static_cast<int>(spec.fishModels.size()) != limits.backgroundFishGroupCount) {
    return fail("fishModels", "must name one fish model per background fish group (" +
                                  std::to_string(limits.backgroundFishGroupCount) + ")");
  }
  if (!InRange(spec.fishModels, 1, limits.fishModelCount)) {
    return fail("fishModels", "must hold fish model numbers from 1 to " + std::to_string(limits.fishModelCount));
  }
  for (std::size_t i = 0; i < spec.fishFlockAreas.size(); ++i) {
    const FishFlockAreaSpec& area = spec.fishFlockAreas[i];
    const std::string path = Indexed("fishFlockAreas", i);
    // Special areas number their fish in a list of their own, so the same number can be valid in
    // one kind of area and out of range in the other.
    const int models = area.special ? limits.specialFishModelCount : limits.fishModelCount;
    if (area.fishTypes.empty() || !InRange(area.fishTypes, 1, models)) {
      return fail(path + ".fishTypes", "must hold fish model numbers from 1 to " + std::to_string(models));
    }
    // The maximum must be strictly above the minimum: 3 and 3 is refused here, while 3 and 4
    // passes. The stickman areas below do accept equal numbers.
    if (area.minFishNum < 1 || area.maxFishNum <= area.minFishNum) {
      return fail(path + ".maxFishNum", "must be above minFishNum, which must be 1 or more");
    }
    if (area.maxFishNum > kMaxFishNum) {
      return fail(path + ".maxFishNum", "must be at most " + std::to_string(kMaxFishNum));
    }
    if (area.flockSize.x < 0.0f || area.flockSize.y < 0.0f) return fail(path + ".flockSize", "must be 0 or more");
  }
  for (std::size_t i = 0; i < spec.stickmanAreas.size(); ++i) {
    const StickmanAreaSpec& area = spec.stickmanAreas[i];
    const std::string path = Indexed("stickmanAreas", i);
    if (area.unitTypes.empty() || !InRange(area.unitTypes, 1, limits.walkableUnitCount)) {
      return fail(path + ".unitTypes", "must hold unit types from 1 to " + std::to_string(limits.walkableUnitCount));
    }
    // A minimum of 0 is allowed, so an area may be set up to hold no units at all.
    if (area.minNum < 0 || area.maxNum < area.minNum) {
      return fail(path + ".maxNum", "must be at least minNum, which must be 0 or more");
    }
    if (area.maxNum > kMaxUnitNum) return fail(path + ".maxNum", "must be at most " + std::to_string(kMaxUnitNum));
  }
  if (spec.viewSize.x <= 0.0f || spec.viewSize.y <= 0.0f) return fail("viewSize", "must be above 0");
  return true;
}

// Validation runs on the caller's Spec after Parse has filled it. When that second step fails, out
// already holds the refused stage, so it may be used only if this returns true.
bool StageContent::Load(std::string_view file, const Limits& limits, Spec& out, std::string& error) {
  const std::optional<std::string> text = engine::Resources::LoadText(file);
  if (!text) {
    error = std::string(file) + ": no such stage file";
    return false;
  }
  return Parse(file, *text, out, error) && Validate(out, limits, error);
}

// Expects a Spec that passed both Parse and Validate, as nothing is checked again here. The parts
// hang under named group objects, and the Stage component comes last because it keeps pointers to
// some of them.
GameObject* StageContent::BuildTemplate(const Spec& spec) {
  GameObject* root = GameObject::CreateTemplate(spec.name);
  engine::Transform* own = root->GetTransform();

  GameObject* starts = GameObject::Create("StartAreas", own);
  // The colliders are switched off, so these boxes only carry a place and a size and do not take
  // part in collisions.
  for (const Box& box : spec.startAreas) MakeBox("StartArea", starts->GetTransform(), box, 0, true)->SetEnabled(false);

  GameObject* surfaces = GameObject::Create("Surfaces", own);
  // Surfaces, ground and obstacles are all solid and share the Obstacle layer, so a query by layer
  // alone does not tell them apart. Water and air are triggers on layers of their own.
  for (const Box& box : spec.surfaces) MakeBox("Surface", surfaces->GetTransform(), box, GameLayers::Obstacle, false);

  GameObject* stickmen = GameObject::Create("StickmanAreas", own);
  for (const StickmanAreaSpec& spec2 : spec.stickmanAreas) {
    GameObject* object = GameObject::Create("StickmanArea", stickmen->GetTransform());
    // The object sits at the middle of its rectangle and the component gets only the size, so
    // position and Size together describe the area. Flock areas and the continue area follow the
    // same scheme.
    object->GetTransform()->SetPosition(Vector3(spec2.box.center.x, spec2.box.center.y, 0.0f));
    auto* area = object->AddComponent<StickmanArea>();
    area->Size = spec2.box.size;
    area->UnitTypes = spec2.unitTypes;
    area->IsGround = spec2.isGround;
    area->IsSurface = spec2.isSurface;
    area->EquipType = spec2.equipment;
    area->MinNum = spec2.minNum;
    area->MaxNum = spec2.maxNum;
  }

  GameObject* flockAreas = GameObject::Create("FishFlockAreas", own);
  for (const FishFlockAreaSpec& spec2 : spec.fishFlockAreas) {
    GameObject* object =
        GameObject::Create(spec2.special ? "SpecialFishArea" : "FishArea", flockAreas->GetTransform());
    object->GetTransform()->SetPosition(Vector3(spec2.box.center.x, spec2.box.center.y, 0.0f));
    auto* area = object->AddComponent<FishFlockArea>();
    area->Size = spec2.box.size;
    area->SpecialFish = spec2.special;
    area->FishType = spec2.fishTypes;
    area->FlockSize = spec2.flockSize;
    area->MinFishNum = spec2.minFishNum;
    area->MaxFishNum = spec2.maxFishNum;
  }
  // Left empty here; it is a sibling of the flock areas and not their parent.
  GameObject::Create("FishFlocks", own);

  // The actors read the surface height from the air volume's parent.
  MakeBox("Water", own, spec.water, GameLayers::WaterArea, true);
  const float surfaceY = spec.water.center.y + spec.water.size.y * 0.5f;
  GameObject* surface = GameObject::Create("WaterSurface", own);
  surface->GetTransform()->SetPosition(Vector3(spec.water.center.x, surfaceY, 0.0f));
  // The air reaches 0.2 below the surface, so the two volumes overlap and leave no gap at the
  // water line. With the surface at 10 and an air height of 5 the centre is 12.4 and the height
  // 5.2, which spans 9.8 to 15.
  MakeBox("Air", surface->GetTransform(),
      StageContent::Box{{spec.water.center.x, surfaceY + spec.airHeight * 0.5f - 0.1f},
                        {spec.water.size.x, spec.airHeight + 0.2f}},
      GameLayers::AirArea, true);
  WaterContent::AddSurface(surface->GetTransform(), spec.water);
  GameObject* caustic = GameObject::Create("WaterCaustic", own);
  WaterContent::AddCaustics(caustic->GetTransform(), spec.ground, spec.water);

  GameObject* ground = GameObject::Create("Ground", own);
  for (const Box& box : spec.ground) MakeBox("Ground", ground->GetTransform(), box, GameLayers::Obstacle, false);
  GameObject* obstacles = GameObject::Create("Obstacles", own);
  for (const Box& box : spec.obstacles) MakeBox("Obstacle", obstacles->GetTransform(), box, GameLayers::Obstacle, false);
  GameObject* jumpers = GameObject::Create("Jumpers", own);
  for (const JumperSpec& jumper : spec.jumpers) {
    // Jumpers get the same depth as the other volumes, so they cover the play plane in the same
    // way.
    JumperContent::AddJumper(jumpers->GetTransform(), Vector3(jumper.box.center.x, jumper.box.center.y, 0.0f),
                             Vector3(jumper.box.size.x, jumper.box.size.y, kVolumeDepth), jumper.moveRight);
  }
  GameObject* model = GameObject::Create("Model", own);
  BuildLook(spec, model->GetTransform());

  GameObject* continueObject = GameObject::Create("ContinueArea", own);
  continueObject->GetTransform()->SetPosition(
      Vector3(spec.continueArea.box.center.x, spec.continueArea.box.center.y, 0.0f));
  auto* continueArea = continueObject->AddComponent<ContinueArea>();
  continueArea->Size = spec.continueArea.box.size;
  continueArea->OutOfWater = spec.continueArea.outOfWater;

  // Hands over the values that belong to the stage as a whole. The model, surface and caustic
  // pointers refer to objects inside this same tree, so those objects must stay part of it.
  auto* stage = root->AddComponent<Stage>();
  stage->ViewSize = spec.viewSize;
  stage->SpawnAreaCenter = spec.spawnArea.center;
  stage->SpawnAreaSize = spec.spawnArea.size;
  stage->FishModels = spec.fishModels;
  // Without a sky colour the material is left unset. With one, the colour is applied only if the
  // material could be created.
  if (spec.hasSky) {
    stage->SkyboxMaterial = engine::Material::Create("Unlit/Color");
    if (stage->SkyboxMaterial != nullptr) stage->SkyboxMaterial->SetColor(spec.skyColor);
  }
  stage->FogColor = spec.fogColor;
  stage->FogDensity = spec.fogDensity;
  stage->CameraBackgroundColor = spec.cameraBackgroundColor;
  stage->model = model;
  stage->waterSurface = surface;
  stage->waterCaustic = caustic;
  stage->KeyBoxPoints = spec.keyBoxes;
  return root;
}

// The item is built by the fish builder from a fixed look, so changes to how fish are put together
// reach it too.
GameObject* StageContent::BuildLevelUpItem() {
  static const FishContent::FishLook look = {
      kLevelUpItemName, {1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.25f, 0.25f, 0.25f}, false};
  return FishContent::BuildFish(look, FishContent::BuildController());
}

GameObject* StageContent::BuildKeyBox() {
  GameObject* root = GameObject::CreateTemplate(kKeyBoxName);
  root->SetTag("Food");
  root->SetLayer(GameLayers::Food);
  engine::Transform* own = root->GetTransform();
  const auto wood = PropBuilder::Flat("KeyBox_Wood", engine::Color(0.55f, 0.3f, 0.12f, 1.0f));
  const auto gold = PropBuilder::Flat("KeyBox_Gold", engine::Color(1.0f, 0.8f, 0.2f, 1.0f));
  PropBuilder::Part("Chest", own, engine::ProceduralMesh::Box(), wood, Vector3::Zero(), Vector3::Zero(),
                    Vector3(0.9f, 0.6f, 0.6f));
  // The lid covers y 0.29 to 0.47 and the chest ends at 0.3, so they overlap slightly and show no
  // gap.
  PropBuilder::Part("Lid", own, engine::ProceduralMesh::Box(), gold, Vector3(0.0f, 0.38f, 0.0f), Vector3::Zero(),
                    Vector3(0.95f, 0.18f, 0.65f));
  // Placed at negative z, the side that faces the viewer. It covers z -0.345 to -0.295 and so
  // stands out from the chest's front at -0.3.
  PropBuilder::Part("Lock", own, engine::ProceduralMesh::Box(), gold, Vector3(0.0f, 0.12f, -0.32f), Vector3::Zero(),
                    Vector3(0.2f, 0.24f, 0.05f));
  auto* collider = root->AddComponent<engine::BoxCollider>();
  // One box around all three parts, a little larger than the chest in width and depth. The parts
  // themselves are given no collider here.
  collider->SetSize({1.0f, 0.9f, 0.8f});
  // Held still like the food fish, so the players' mouths meet it the same way.
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  return root;
}

// Stage numbers start at 1, and the name carries no file extension: 3 gives "Stages/Stage3".
std::string StageContent::StageFile(int stageNum) { return "Stages/Stage" + std::to_string(stageNum); }

// Takes a snapshot of the list sizes, so models added afterwards are not counted. The number of
// background fish groups is not read from the registry.
StageContent::Limits StageContent::LimitsOf(const ResourceManager& registry) {
  Limits limits;
  limits.characterCount = static_cast<int>(registry.characterModelList.size());
  limits.fishModelCount = static_cast<int>(registry.fishModelList.size());
  limits.specialFishModelCount = static_cast<int>(registry.specialFishModelList.size());
  limits.walkableUnitCount = static_cast<int>(registry.walkableUnitList.size());
  return limits;
}

void StageContent::Fill(ResourceManager& registry) {
  const Limits limits = LimitsOf(registry);
  // A stage that cannot be loaded is logged and becomes null, and the remaining files are still
  // tried.
  const auto load = [&](const std::string& file) -> GameObject* {
    Spec spec;
    std::string error;
    if (!Load(file, limits, spec, error)) {
      engine::Log::Error("Stage " + file + " not loaded: " + error);
      return nullptr;
    }
    return BuildTemplate(spec);
  };
  registry.stageList.clear();
  // Failed stages are stored as null and not skipped, so stage n stays at index n - 1. If stage 2
  // fails, stage 3 is still at index 2, and users of the list have to expect null entries.
  for (int stageNum = 1; stageNum <= kStageCount; ++stageNum) registry.stageList.push_back(load(StageFile(stageNum)));
  registry.battleModeStage = load(kBattleStageFile);
  // The two prefabs are built only when the registry has none, so ones set earlier are kept when
  // Fill runs again, whereas the stages are built anew each time.
  if (registry.levelUpItemPrefab == nullptr) registry.levelUpItemPrefab = BuildLevelUpItem();
  if (registry.keyBoxPrefab == nullptr) registry.keyBoxPrefab = BuildKeyBox();
}
