/*
 * Claims the shared instance on waking, and lets that instance alone run the timed sequence that
 * hides the logo and then invokes DeactivateAction.
 */
#include "ui/menus/LogoScreen.h"

#include "engine/scene/Singleton.h"
#include "engine/sequence/WaitForSecondsRealtime.h"

LogoScreen* LogoScreen::Instance() { return engine::Singleton<LogoScreen>::Instance(); }

void LogoScreen::Awake() { engine::Singleton<LogoScreen>::ClaimInstance(this); }

void LogoScreen::Start() {
  // A second copy that did not become the shared instance starts no countdown of its own.
  if (Instance() != this) return;
  StartSequence(ShowRoutine());
}

void LogoScreen::OnDestroy() { engine::Singleton<LogoScreen>::ReleaseInstance(this); }

engine::Sequence LogoScreen::ShowRoutine() {
  co_await engine::WaitForSecondsRealtime(showTime);
  // Hiding the object stops this sequence, which still finishes this step.
  GetGameObject()->SetActive(false);
  DeactivateAction.Invoke();
}
