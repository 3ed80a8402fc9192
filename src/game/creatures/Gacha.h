#pragma once

#include "engine/core/Action.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
}  // namespace engine

class Character;

// The scene data of a Gacha, copied whole with it.
struct GachaSettings {
  // Parent of the shown model.
  engine::Ref<engine::Transform> modelParent;
  // The reveal's own camera, on only while a reveal runs.
  engine::Ref<engine::GameObject> cam;
};

// The reveal of a character won by a draw: the drawn model turns into view
// under its own camera while the menus wait, and an event of the reveal's
// animation hands control back to whoever asked for it.
class Gacha : public engine::ComponentClone<Gacha>, public GachaSettings {
 public:
  // The animation event that ends the reveal.
  static constexpr const char* kEndAnimEvent = "EndAnim";

  Gacha() = default;
  Gacha(const Gacha& o) : ComponentClone<Gacha>(o), GachaSettings(o) {}

  // Starts a reveal of characterId; a reveal still running gives its model back first.
  void Show(int characterId, engine::Action<> endAction);
  // Ends the reveal: the model goes back to the pool, the camera off, then endAction.
  void EndAnim();

  ::Character* ShownCharacter() const { return character; }
  bool Revealing() const { return revealing; }

  void Awake() override;
  bool OnMessage(std::string_view name) override;

 private:
  engine::Sequence WatchSequence();
  void ReturnModel();

  engine::Ref<engine::Animation> animation;
  engine::Ref<::Character> character;
  engine::Action<> endAction;
  // Between Show and the end of that reveal, however it ended.
  bool revealing = false;
  engine::SequenceHandle watchRoutine;
};
