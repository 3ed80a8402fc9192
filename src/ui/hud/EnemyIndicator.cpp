/*
 * Switches a marker between its warning and normal looks by toggling the sign and tinting the
 * arrow red or white.
 */
#include "ui/hud/EnemyIndicator.h"

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void EnemyIndicator::Awake() {
  // A reference set in the scene wins over the lookup.
  if (RectTrans == nullptr) RectTrans = GetComponent<engine::RectTransform>();
}

void EnemyIndicator::ShowWarning() {
  if (Warning != nullptr) {
    Warning->SetActive(true);
    // Reset on each call, as turning the marker may have tilted the sign.
    Warning->GetTransform()->SetRotation(engine::Quaternion::Identity());
  }
  if (Arrow != nullptr) Arrow->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

void EnemyIndicator::ShowNormal() {
  if (Warning != nullptr) Warning->SetActive(false);
  if (Arrow != nullptr) Arrow->SetColor(engine::Color::White());
}
