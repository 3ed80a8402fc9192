/*
 * Stamps analytics events with the platform clock's time and hands them to one replaceable
 * service. The service and the session flag share a single state object, built on first use, and
 * the event methods build their records through Send.
 */
#include "services/Analytics.h"

#include <string>
#include <utility>

#include "engine/core/StaticResets.h"
#include "engine/platform/Platform.h"

namespace {

struct State {
  std::shared_ptr<AnalyticsService> service = std::make_shared<AnalyticsService>();
  bool sessionStarted = false;
};

State& Current() {
  static State state;
  static const bool registered = (engine::StaticResets::Register([] { Analytics::ResetForTests(); }), true);
  (void)registered;
  return state;
}

void Send(std::string event, std::string_view name, int status) {
  AnalyticsEvent record;
  record.event = std::move(event);
  record.name = std::string(name);
  record.status = status;
  record.time = engine::Platform::Clock().Now();
  Current().service->Record(record);
}

}  // namespace

void Analytics::SetService(std::shared_ptr<AnalyticsService> service) {
  // The service is never null, so Send can use it without a test.
  Current().service = service ? std::move(service) : std::make_shared<AnalyticsService>();
}

AnalyticsService& Analytics::Service() { return *Current().service; }

void Analytics::StartSession() {
  if (Current().sessionStarted) return;
  // Set before sending, so a service that calls back into StartSession does not send twice.
  Current().sessionStarted = true;
  Send("session_start", {}, 0);
}

bool Analytics::SessionStarted() { return Current().sessionStarted; }

void Analytics::NewProgressionEvent(ProgressionStatus status, std::string_view name) {
  Send("progression", name, static_cast<int>(status));
}

void Analytics::NewDesignEvent(std::string_view name) { Send("design", name, 0); }

void Analytics::ResetForTests() { Current() = State{}; }
