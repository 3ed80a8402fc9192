/*
 * Init stores both callbacks; CompleteInit, run inside Init or later by hand, sets the result and
 * then hands control back through the completion callback.
 */
#include "services/RecordingSocialService.h"

#include <utility>

#include "engine/core/Log.h"

void RecordingSocialService::Init(InitComplete onInitComplete, GameVisibility onGameVisibility) {
  ++initCalls_;
  if (options_.log) engine::Log::Debug("Social: initialise");
  pending_ = std::move(onInitComplete);
  visibility_ = std::move(onGameVisibility);
  if (options_.completeAtOnce) CompleteInit();
}

void RecordingSocialService::CompleteInit() {
  // Set before the callback runs, so the callback already sees the result.
  initialized_ = options_.initSucceeds;
  // Taken out first: the callback may start another initialisation.
  InitComplete done = std::move(pending_);
  // A moved-from std::function is unspecified; emptying it makes a second CompleteInit call
  // nothing.
  pending_ = nullptr;
  if (done) done();
}

void RecordingSocialService::ActivateApp() {
  ++activations_;
  if (options_.log) engine::Log::Debug("Social: app activated");
}

void RecordingSocialService::SetGameShown(bool shown) {
  if (visibility_) visibility_(shown);
}
