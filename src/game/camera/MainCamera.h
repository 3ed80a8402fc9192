#pragma once

#include <functional>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Action.h"
#include "engine/core/TimeScaleRequest.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentClone.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "game/actors/MatchState.h"
#include "game/camera/OpponentWakeRule.h"

namespace engine {
class Animation;
class Camera;
}  // namespace engine

class MainCameraEffects;
class Player;
class World;

// The scene data of a MainCamera, copied whole with it.
struct MainCameraSettings {
  engine::Vector3 titleOffset;
  float titleLength = 10.0f;
  float initLength = 10.0f;
  float zoomInTime = 0.03f;
  float zoomOutTime = 0.4f;
  float slowMotionScale = 0.5f;
  float slowMotionLength = 0.3f;
  float GachaAnimMaxTime = 1.0f;
  engine::AnimationCurve GachaAnimCurve;
};

// Keeps the match camera on the local player inside the stage's move area,
// at a distance that grows with the player, and wakes the opponents that
// come into view and puts to sleep those that leave it.
class MainCamera : public engine::ComponentClone<MainCamera>, public MainCameraSettings {
 public:
  // The world that owns the camera; set by the world when it is created.
  World* curWorld = nullptr;
  // Where the world sends an opponent that wakes in a crowd; set with curWorld.
  std::function<engine::Vector2()> RandomStartPoint;
  // The title move jumps to its goal instead of easing.
  bool ChaseImmediately = false;
  // Extra height of the title move, written by the world.
  float additionalHeight = 0.0f;

  // Run when the camera wants an actor's on-screen information hidden.
  engine::Action<Player*> HidePlayerAction;

  // Opponents woken at once near the view; more are sent elsewhere.
  static constexpr int MaxWakeCount = OpponentWakeRule::MaxWakeCount;
  // Bounds of the saved length ratio: below 1 the view would shrink as the
  // player grows, far above it the view would leave the stage in a few levels.
  static constexpr float MinLengthIncreaseRatio = 1.0f;
  static constexpr float MaxLengthIncreaseRatio = 1.5f;

  MainCamera() = default;
  // A copy takes the scene data; the actors, the rig and the steps are its own.
  MainCamera(const MainCamera& other);

  void Awake() override;
  void FixedUpdate() override;

  engine::Camera* Cam() const { return cam; }
  // The saved "CameraLengthIncreaseRatio", read anew and kept within its
  // bounds; a stored value out of them is logged once.
  float LengthIncreaseRatio() const;
  bool CamActive() const;
  void SetCamActive(bool active);
  // Minus the local z of the "LengthController" child.
  float CamLength() const;
  // Places the length controller and updates every size that follows from it.
  void SetCamLength(float length);

  engine::Vector2 MoveAreaSize() const { return moveAreaSize; }
  void SetMoveAreaSize(engine::Vector2 size);
  void UpdateMoveAreaSize(engine::Vector2 size) { SetMoveAreaSize(size); }
  engine::Vector2 MoveAreaCenter() const { return moveAreaCenter; }
  void SetMoveAreaCenter(engine::Vector2 center);
  // Stores the centre only; the edges follow at their next recomputation.
  void UpdateMoveAreaCenter(engine::Vector2 center) { moveAreaCenter = center; }

  // World width and height visible at the player's plane.
  engine::Vector2 ScreenSize() const { return screenSize; }
  engine::Vector2 PlayerActivateAreaSize() const { return playerActivateAreaSize; }
  engine::Vector2 FishActivateAreaSize() const { return fishActivateAreaSize; }
  float BannerMargin() const { return bannerMargin; }
  float LeftEdge() const { return leftEdge; }
  float RightEdge() const { return rightEdge; }
  float TopEdge() const { return topEdge; }
  float BottomEdge() const { return bottomEdge; }
  float TargetLength() const { return targetLength; }
  float GameLength() const { return gameLength; }
  engine::Vector3 TargetPosition() const { return targetPosition; }
  int ActivationCount() const { return activationCount; }
  bool IsTitleState() const { return !playState; }
  bool IsChasing() const { return fixedStepAction == &MainCamera::ChaseStep; }

  // Width and height visible at CamLength + extra (the depth of something
  // in front of or behind the play plane).
  engine::Vector2 ScreenWorldSizeWithAdditionalLength(float extra) const { return VisibleSize(CamLength() + extra); }
  // A rectangle centred on the rig as it stands, for checking many points
  // against it at once: edges included, z ignored.
  struct Area {
    engine::Vector3 centre;
    engine::Vector2 half;
    bool Contains(const engine::Vector3& point) const {
      return engine::Mathf::Abs(point.x - centre.x) <= half.x && engine::Mathf::Abs(point.y - centre.y) <= half.y;
    }
  };
  Area AreaOfSize(engine::Vector2 size) const;
  Area FishActivateArea() const { return AreaOfSize(fishActivateAreaSize); }
  // Inside the rectangle of that size centred on the rig, edges included; z ignored.
  bool CheckObjectInsideArea(const engine::Vector3& point, engine::Vector2 size) const {
    return AreaOfSize(size).Contains(point);
  }
  bool CheckPlayerInsideActivateArea(const engine::Vector3& point) const {
    return CheckObjectInsideArea(point, playerActivateAreaSize);
  }
  bool CheckFishInsideActivateArea(const engine::Vector3& point) const {
    return CheckObjectInsideArea(point, fishActivateAreaSize);
  }
  // initLength grown by the saved ratio once per level.
  float GetLength(int level) const;

  void Init(Player* player, const std::vector<Player*>& opponents, engine::Vector2 moveArea,
            const engine::Color& backgroundColor);
  // Eases the length there over time seconds (0: at once), in the length slot.
  void ChangeLength(float length, float time);
  void InitCamLength();
  void ReadyToStart();
  void StartGame();
  void StartChase();
  void StopChase();
  // Grows the lengths for the local player's new level (both ints ignored),
  // then bumps the view in and eases it out to the new target length.
  void LevelUpAnim(int level, int exp);
  // The same bump, ending at the unchanged target length.
  void LevelUpAnimWithoutZoomOut();

  // Slows the game for slowMotionLength seconds of game time, in its slot;
  // a second call restarts the wait.
  void ShowSlowMotion();
  // Ends the slow motion at once: time scale 1, fixed step 0.02 s.
  void StopSlowMotion();
  // The slow motion itself, for callers that keep it in a slot of their own:
  // time scale slowMotionScale (fixed step scaled alike) for slowMotionLength
  // seconds of game time, then normal time and the activation step alone.
  // Stopped early in any way (Init, deactivation, a slot restart), it puts
  // normal time back.
  engine::Sequence SlowMotionSequence();

  // The gentle follow of the title and character screens, on every physics step.
  void TitleMove();

  // The match effects of the rig (made on first use): the zoom when a match
  // ends, toward the attacker when there is one; the fly-in of the character
  // draw; the shake with vibration; a watch that acts once the rig sinks
  // below a height.
  MainCameraEffects* Effects();
  void ShowGameOverAnim(Player* attacker);
  void StartGachaAnim(engine::Action<> onEnd);
  void StartShake();
  void StopShake();
  void CheckHeightBelowToTarget(float height, engine::Action<> action);

  // The activation step's opponent rule (OpponentWakeRule) over any actor
  // list while a match plays, with the player activation area as the view
  // and RandomStartPoint as where a crowded wake is sent; hide is called with
  // each one put to sleep.
  template <class Actor, class Hide>
  void ActivateActors(const std::vector<Actor*>& actors, Hide&& hide);

  // The first of at most maxDraws points from draw() for which inside(point)
  // is false; when every draw falls inside (a layout with no room outside),
  // the one farthest from the camera, or fallback if there were no draws.
  template <class Draw, class Inside>
  engine::Vector3 PointOutside(const engine::Vector3& fallback, int maxDraws, Draw&& draw, Inside&& inside) const;

 private:
  friend class MainCameraEffects;
  using Step = void (MainCamera::*)();

  // Visible width and height at distance length from the play plane.
  engine::Vector2 VisibleSize(float length) const;
  void UpdateAreaSizes();
  void RecomputeEdges();
  void ChaseStep();
  void ActivationStep();
  void TitleStep();
  void GachaStep();
  engine::Sequence LengthChange(float end, float duration);
  engine::Sequence ReadyZoom();
  engine::Sequence LevelUpZoom();

  Player* targetPlayer = nullptr;
  float targetLength = 0.0f;
  float gameLength = 0.0f;
  engine::Camera* cam = nullptr;
  engine::Animation* shakeAnimation = nullptr;
  engine::GameObject* lengthController = nullptr;
  engine::Vector2 moveAreaSize;
  engine::Vector2 moveAreaCenter;
  engine::Vector2 screenSize;
  engine::Vector2 playerActivateAreaSize;
  engine::Vector2 fishActivateAreaSize;
  bool playState = false;
  float bannerMargin = 0.0f;
  engine::Vector3 targetPosition;
  float leftEdge = 0.0f;
  float rightEdge = 0.0f;
  float topEdge = 0.0f;
  float bottomEdge = 0.0f;
  Step fixedStepAction = nullptr;
  std::vector<Player*> otherPlayers;
  int activationCount = 0;
  engine::SequenceHandle levelUpRoutine;
  engine::SequenceHandle slowMotionRoutine;
  engine::SequenceHandle lengthRoutine;
  // The slow motion's share of the time scale; the physics step shortens with it.
  engine::TimeScaleRequest slowMotionTime{engine::TimeScaleRequest::FixedStep::Follow};
  // The last out-of-bounds ratio logged, so a stored value is reported once.
  mutable float reportedRatio = 0.0f;
  mutable bool ratioReported = false;
  MainCameraEffects* effects = nullptr;
};

template <class Draw, class Inside>
engine::Vector3 MainCamera::PointOutside(const engine::Vector3& fallback, int maxDraws, Draw&& draw,
                                         Inside&& inside) const {
  const engine::Vector2 centre = GetTransform()->Position().ToVector2();
  engine::Vector3 farthest = fallback;
  float farthestDistance = -1.0f;
  for (int i = 0; i < maxDraws; ++i) {
    const engine::Vector3 point = draw();
    if (!inside(point)) return point;
    const float distance = engine::Vector2::Distance(point.ToVector2(), centre);
    if (distance > farthestDistance) {
      farthestDistance = distance;
      farthest = point;
    }
  }
  return farthest;
}

template <class Actor, class Hide>
void MainCamera::ActivateActors(const std::vector<Actor*>& actors, Hide&& hide) {
  if (!MatchState::IsPlay) return;
  OpponentWakeRule::Apply(
      actors, activationCount,
      [this](const engine::Vector3& point) { return CheckObjectInsideArea(point, playerActivateAreaSize); },
      [this] { return RandomStartPoint ? RandomStartPoint() : engine::Vector2::Zero(); }, hide);
}
