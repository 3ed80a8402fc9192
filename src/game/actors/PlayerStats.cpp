#include "game/actors/PlayerStats.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

void PlayerStats::AddHealt(std::int32_t amount) {
  CurrentHealt = std::clamp(CurrentHealt + amount, 0, MaxHealt);
}

void PlayerStats::ReduceHealt(std::int32_t amount) {
  // The object lives until the end of the frame; a second killing bite in
  // that frame must not leave a second set of meat.
  if (broken) return;
  CurrentHealt -= amount;
  if (CurrentHealt > 0) return;
  CurrentHealt = 0;
  BreakIntoMeat();
}

void PlayerStats::BreakIntoMeat() {
  broken = true;
  const engine::Vector3 origin = GetTransform()->Position();
  for (const engine::Ref<engine::GameObject>& meat : meatObjArray) {
    if (meat.Get() == nullptr || meat->IsDestroyed()) continue;
    const float x = engine::Random::Range(1.0f, 2.0f);
    const float y = engine::Random::Range(1.0f, 3.0f);
    const float z = engine::Random::Range(1.0f, 3.0f);
    engine::Instantiate(*meat, origin + engine::Vector3(x, y, z), engine::Quaternion::Identity());
  }
  engine::Destroy(GetGameObject());
}
