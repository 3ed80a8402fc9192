/*
 * Moves the game camera and controls how much of the world it shows. Init resets it to the title
 * view; later calls choose the member step that FixedUpdate runs: title follow, chase, or
 * activation alone. The view length is the depth of a child object, and each change of it through
 * SetCamLength recomputes the visible size, the activation areas, the banner margin and the edges
 * the chase is held within. Length changes started through ChangeLength share one slot, so a newer
 * one replaces the one running.
 */
#include "game/camera/MainCamera.h"

#include <cmath>
#include <string>

#include "common/SequenceUtil.h"
#include "data/CanvasSpace.h"
#include "data/DeviceManager.h"
#include "data/PlayerPrefsManager.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/NextFrame.h"
#include "engine/sequence/WaitForSeconds.h"
#include "engine/ui/CanvasScaler.h"
#include "game/actors/Player.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/MainCameraEffects.h"

namespace {

// The degrees-to-radians factor the view size is measured with.
constexpr float kDegreesToRadians = 0.017453292f;
// Height of the bottom banner advert in canvas units.
constexpr float kBannerCanvasHeight = 100.0f;
// Stands in for a slow-motion scale that would stop the game for good.
constexpr float kFallbackSlowMotionScale = 0.5f;
// The level-up bump pulls the view in to this part of its length.
constexpr float kLevelUpZoomIn = 0.8f;
// The bump springs back in this part of the zoom-in time.
constexpr float kLevelUpSpringBack = 0.2f;

// A slow motion stopped before its end (by Init, by deactivation, by a
// restart in its slot) would otherwise leave the whole game slowed down.
struct SlowMotionGuard {
  engine::TimeScaleRequest& request;
  // Set just before the normal release, so the destructor does not release a second time.
  bool ended = false;
  explicit SlowMotionGuard(engine::TimeScaleRequest& r) : request(r) {}
  // Not copyable, since a copy would release the same request again.
  SlowMotionGuard(const SlowMotionGuard&) = delete;
  SlowMotionGuard& operator=(const SlowMotionGuard&) = delete;
  ~SlowMotionGuard() {
    if (!ended) request.Release();
  }
};

}  // namespace

MainCamera::MainCamera(const MainCamera& other) : ComponentClone(other), MainCameraSettings(other) {}

void MainCamera::Awake() {
  cam = GetComponentInChildren<engine::Camera>(true);
  // A missing camera is reported but does not stop the component: the methods that use cam check
  // it, and VisibleSize returns zero.
  if (cam == nullptr) {
    engine::Log::Error("MainCamera: " + GetGameObject()->Name() + " has no camera below it");
  } else {
    shakeAnimation = cam->GetGameObject()->GetComponent<engine::Animation>();
    if (shakeAnimation != nullptr) shakeAnimation->Stop();
  }
  engine::Transform* length = GetTransform()->Find("LengthController");
  if (length == nullptr) {
    engine::Log::Error("MainCamera: " + GetGameObject()->Name() + " has no LengthController child");
  } else {
    lengthController = length->GetGameObject();
  }
  // Comes last because the sizes are measured from both the camera and the length controller found
  // above.
  UpdateAreaSizes();
}

bool MainCamera::CamActive() const { return cam != nullptr && cam->Enabled(); }

void MainCamera::SetCamActive(bool active) {
  if (cam != nullptr) cam->SetEnabled(active);
}

float MainCamera::CamLength() const {
  // The camera sits behind its pivot on the negative z axis, so the sign is flipped: z at -10 is a
  // length of 10. Without a controller the length is 0.
  return lengthController != nullptr ? -lengthController->GetTransform()->LocalPosition().z : 0.0f;
}

void MainCamera::SetCamLength(float length) {
  if (lengthController != nullptr) lengthController->GetTransform()->SetLocalPosition({0.0f, 0.0f, -length});
  // The visible size depends on the length, so sizes and edges must be refreshed with each change.
  UpdateAreaSizes();
}

engine::Vector2 MainCamera::VisibleSize(float length) const {
  if (cam == nullptr) return engine::Vector2::Zero();
  // The height seen at this distance: a field of view of 60 degrees at length 10 shows about 11.5
  // units.
  const float height = 2.0f * std::tan(cam->FieldOfView() * kDegreesToRadians / 2.0f) * length;
  // The view's own aspect holds in portrait and landscape alike.
  return {height * cam->Aspect(), height};
}

void MainCamera::UpdateAreaSizes() {
  screenSize = VisibleSize(CamLength());
  // Both activation areas are larger than the view, so they reach past the edges of the screen.
  playerActivateAreaSize = screenSize * 2.0f;
  fishActivateAreaSize = screenSize * 1.5f;

  // The world height of the banner's band of the canvas at the bottom of the
  // screen; nothing while the screen or the canvas is not measured.
  const engine::CanvasScaler* scaler = CanvasSpace::CanvasScaler();
  const float referenceWidth = scaler != nullptr ? scaler->ReferenceResolution().x : 0.0f;
  const float screenWidth = DeviceManager::ScreenWidth();
  const float screenHeight = DeviceManager::ScreenHeight();
  if (referenceWidth > 0.0f && screenWidth > 0.0f && screenHeight > 0.0f) {
    // Canvas units become pixels, then a share of the view height. With a screen of 1080 by 1920
    // and a reference width of 720, the banner is 150 pixels, or about 0.078 of the height; a view
    // 20 units high gives a margin of about 1.56.
    bannerMargin = screenSize.y * (screenWidth / referenceWidth * kBannerCanvasHeight / screenHeight);
  } else {
    bannerMargin = 0.0f;
  }
  // The bottom edge uses the margin, so this must follow it.
  RecomputeEdges();
}

void MainCamera::RecomputeEdges() {
  leftEdge = moveAreaCenter.x - moveAreaSize.x / 2.0f;
  rightEdge = moveAreaCenter.x + moveAreaSize.x / 2.0f;
  topEdge = moveAreaCenter.y + moveAreaSize.y / 2.0f;
  // Lower by the banner, so the bottom of the area can still show above it.
  bottomEdge = moveAreaCenter.y - moveAreaSize.y / 2.0f - bannerMargin;
}

void MainCamera::SetMoveAreaSize(engine::Vector2 size) {
  moveAreaSize = size;
  RecomputeEdges();
}

void MainCamera::SetMoveAreaCenter(engine::Vector2 center) {
  moveAreaCenter = center;
  RecomputeEdges();
}

MainCamera::Area MainCamera::AreaOfSize(engine::Vector2 size) const {
  // The second part holds half sizes, measured from the camera position: a width of 20 goes in as
  // 10.
  return {GetTransform()->Position(), {size.x / 2.0f, size.y / 2.0f}};
}

float MainCamera::GetLength(int level) const {
  float length = initLength;
  // The ratio compounds for each level: an initial length of 10 and a ratio of 1.1 give 12.1 at
  // level 2. Level 0 or below gives the initial length.
  for (int i = 0; i < level; ++i) length *= LengthIncreaseRatio();
  return length;
}

float MainCamera::LengthIncreaseRatio() const {
  const float stored = PlayerPrefsManager::CameraLengthIncreaseRatio();
  if (stored >= MinLengthIncreaseRatio && stored <= MaxLengthIncreaseRatio) return stored;
  // Not-a-number fails both bounds and takes the lower one.
  const float bounded = stored > MaxLengthIncreaseRatio ? MaxLengthIncreaseRatio : MinLengthIncreaseRatio;
  // The same bad value is reported once, not on each call, which GetLength would repeat for every
  // level. Not-a-number never equals itself, so it needs its own test.
  const bool alreadyReported =
      ratioReported && (reportedRatio == stored || (std::isnan(reportedRatio) && std::isnan(stored)));
  if (!alreadyReported) {
    engine::Log::Warning("MainCamera: saved CameraLengthIncreaseRatio " + std::to_string(stored) +
                         " is out of [1, 1.5]; using " + std::to_string(bounded));
    reportedRatio = stored;
    ratioReported = true;
  }
  return bounded;
}

void MainCamera::Init(Player* player, const std::vector<Player*>& opponents, engine::Vector2 moveArea,
                      const engine::Color& backgroundColor) {
  // Stops running zooms and slow motion first, so that none of them changes the length or the time
  // scale after the reset below. The slot handles are then emptied, as their sequences have ended.
  StopAllSequences();
  if (effects != nullptr) effects->StopAllSequences();
  levelUpRoutine = {};
  slowMotionRoutine = {};
  lengthRoutine = {};

  otherPlayers = opponents;
  targetPlayer = player;
  SetMoveAreaSize(moveArea);
  if (cam != nullptr) cam->SetBackgroundColor(backgroundColor);
  // The camera stands still after Init until a call such as TitleMove or StartGame chooses a step.
  fixedStepAction = nullptr;
  if (targetPlayer != nullptr) {
    GetTransform()->SetPosition(targetPlayer->GetTransform()->Position() + engine::Vector3::Right() * 0.1f);
  } else {
    engine::Log::Error("MainCamera.Init: no player to follow");
  }
  SetCamLength(titleLength);
  // targetLength is where a level-up zoom comes to rest; gameLength is the length meant for play,
  // which ReadyZoom and StartGame copy into it.
  targetLength = titleLength;
  gameLength = initLength;
  if (shakeAnimation != nullptr) shakeAnimation->Stop();
  playState = false;
  additionalHeight = 0.0f;
  ChaseImmediately = false;
}

void MainCamera::ChangeLength(float length, float time) {
  SequenceUtil::RunInSlot(this, lengthRoutine, LengthChange(length, time));
}

engine::Sequence MainCamera::LengthChange(float end, float duration) {
  const float start = CamLength();
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // A change from 10 to 20 over 2 seconds stands at 12.5 after half a second. A duration of 0 or
    // below skips the loop and sets the end length at once.
    SetCamLength(start + (end - start) * elapsed / duration);
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }
  SetCamLength(end);
}

void MainCamera::InitCamLength() {
  SetCamLength(initLength);
  targetLength = initLength;
}

void MainCamera::ReadyToStart() {
  playState = true;
  StartSequence(ReadyZoom());
}

engine::Sequence MainCamera::ReadyZoom() {
  co_await LengthChange(gameLength, 1.0f);
  // Read again after the wait, so a level gained during that second is included in the target.
  targetLength = gameLength;
}

void MainCamera::StartGame() {
  // Sets the target even if the ready zoom has not finished; the current length is not changed
  // here.
  targetLength = gameLength;
  fixedStepAction = &MainCamera::ChaseStep;
}

void MainCamera::StartChase() { fixedStepAction = &MainCamera::ChaseStep; }

// The camera stops following, but opponents are still checked for activation on each physics step.
void MainCamera::StopChase() { fixedStepAction = &MainCamera::ActivationStep; }

void MainCamera::LevelUpAnim(int /*level*/, int /*exp*/) {
  // Read anew for each: a change made meanwhile takes effect at once.
  targetLength *= LengthIncreaseRatio();
  // Both lengths grow by the same ratio, so a later copy of gameLength into targetLength does not
  // lose the level.
  gameLength *= LengthIncreaseRatio();
  SequenceUtil::RunInSlot(this, levelUpRoutine, LevelUpZoom());
}

// Plays the same bump with the target unchanged, so the view settles where it was already heading.
void MainCamera::LevelUpAnimWithoutZoomOut() { SequenceUtil::RunInSlot(this, levelUpRoutine, LevelUpZoom()); }

engine::Sequence MainCamera::LevelUpZoom() {
  // Each step takes over the length slot, so a newer zoom always wins.
  const float start = CamLength();
  // From length 10 with a zoomInTime of 0.5, the view goes to 8 in half a second and back to 10 in
  // a tenth, then moves on to the target.
  ChangeLength(start * kLevelUpZoomIn, zoomInTime);
  co_await engine::WaitForSeconds(zoomInTime);
  ChangeLength(start, zoomInTime * kLevelUpSpringBack);
  co_await engine::WaitForSeconds(zoomInTime * kLevelUpSpringBack);
  // Ends at targetLength and not at start, so a bump restarted halfway through another does not
  // leave the view pulled in.
  ChangeLength(targetLength, zoomOutTime);
}

void MainCamera::ShowSlowMotion() { SequenceUtil::RunInSlot(this, slowMotionRoutine, SlowMotionSequence()); }

void MainCamera::StopSlowMotion() {
  SequenceUtil::StopInSlot(this, slowMotionRoutine);
  slowMotionTime.Release();
}

engine::Sequence MainCamera::SlowMotionSequence() {
  float scale = slowMotionScale;
  // The negated test catches not-a-number as well as zero and negative scales.
  if (!(scale > 0.0f)) {
    // At 0 the game-time wait below would never end.
    engine::Log::Error("MainCamera: slow motion scale " + std::to_string(scale) + " is not above 0; using " +
                       std::to_string(kFallbackSlowMotionScale));
    scale = kFallbackSlowMotionScale;
  }
  // Created before the scale is set, so a stop during the wait still releases the request.
  SlowMotionGuard guard(slowMotionTime);
  slowMotionTime.Set(scale);
  // The wait counts game time, which is itself slowed: one second at a scale of 0.5 lasts two real
  // seconds.
  co_await engine::WaitForSeconds(slowMotionLength);
  guard.ended = true;
  slowMotionTime.Release();
  // The camera stays where the slow motion ended until another step is chosen.
  StopChase();
}

void MainCamera::TitleMove() { fixedStepAction = &MainCamera::TitleStep; }

void MainCamera::FixedUpdate() {
  if (fixedStepAction != nullptr) (this->*fixedStepAction)();
}

void MainCamera::ChaseStep() {
  // Without a player the activation step is skipped too.
  if (targetPlayer == nullptr) return;
  const engine::Transform* player = targetPlayer->GetTransform();
  targetPosition = CameraFollow::ChasePosition(GetTransform()->Position(), player->Position(), player->LocalScale(),
                                               targetPlayer->MoveDirection, engine::Time::DeltaTime(),
                                               {leftEdge, rightEdge, topEdge, bottomEdge}, screenSize);
  GetTransform()->SetPosition(targetPosition);
  // Runs after the move, so the check happens with the camera at its new position.
  ActivationStep();
}

void MainCamera::TitleStep() {
  if (targetPlayer == nullptr) return;
  const engine::Vector3 goal = CameraFollow::TitleGoal(targetPlayer->GetTransform()->Position(),
                                                       targetPlayer->MoveDirection, titleOffset, additionalHeight);
  // Holds the full goal, while the camera itself may go only halfway there in this step.
  targetPosition = goal;
  GetTransform()->SetPosition(CameraFollow::TitleStep(GetTransform()->Position(), goal, ChaseImmediately));
}

void MainCamera::ActivationStep() {
  // Opponents that ActivateActors hands to the callback are passed on to the listeners of
  // HidePlayerAction.
  ActivateActors(otherPlayers, [this](Player* opponent) { HidePlayerAction.Invoke(opponent); });
}
