/*
 * Makes the five flat status materials first, then walks the creature catalog once and appends a
 * model and a top and bottom colour pair for each entry. Both lists grow in step, so one id
 * indexes either. The first-place crown material must exist before the loop, since the models are
 * built with it.
 */
#include "app/content/CharacterContent.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/content/CharacterModelBuilder.h"
#include "app/content/CreatureAnimation.h"
#include "app/content/CreatureCatalog.h"
#include "app/content/PropBuilder.h"
#include "data/ResourceManager.h"

namespace {

// Pads the id to two digits: 7 with "Top" gives "Color07_Top", and 123 stays as it is. The size
// check keeps the unsigned subtraction from wrapping.
std::string ColorName(std::size_t id, const char* part) {
  std::string number = std::to_string(id);
  if (number.size() < 2) number.insert(0, 2 - number.size(), '0');
  return "Color" + number + "_" + part;
}

}  // namespace

void CharacterContent::Fill(ResourceManager& registry) {
  registry.characterUnlockMaterial = PropBuilder::Flat("CharacterLocked", {0.12f, 0.13f, 0.18f, 1.0f});
  registry.rank1stCrownMaterial = PropBuilder::Flat("Crown1st", {1.0f, 0.84f, 0.0f, 1.0f});
  registry.rank2ndCrownMaterial = PropBuilder::Flat("Crown2nd", {0.75f, 0.75f, 0.78f, 1.0f});
  registry.rank3rdCrownMaterial = PropBuilder::Flat("Crown3rd", {0.8f, 0.5f, 0.2f, 1.0f});
  registry.stageLockMaterial = PropBuilder::Flat("StageLocked", {0.35f, 0.35f, 0.4f, 1.0f});

  const std::shared_ptr<engine::AnimatorController> controller = CreatureAnimation::BuildSharedController();
  const auto& creatures = CreatureCatalog::All();
  // Clearing first makes a repeated Fill replace the entries instead of appending, which would
  // break index equals id.
  registry.characterModelList.clear();
  registry.characterColorList.clear();
  registry.characterModelList.reserve(creatures.size());
  registry.characterColorList.reserve(creatures.size());
  for (std::size_t id = 0; id < creatures.size(); ++id) {
    const CreatureSpec& spec = creatures[id];
    registry.characterModelList.push_back(
        CharacterModelBuilder::Build(spec, controller, registry.rank1stCrownMaterial));
    registry.characterColorList.push_back(
        {PropBuilder::Flat(ColorName(id, "Top"), spec.top), PropBuilder::Flat(ColorName(id, "Bottom"), spec.bottom)});
  }
}
