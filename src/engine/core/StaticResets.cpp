#include "engine/core/StaticResets.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
  int priority;
  std::function<void()> reset;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void StaticResets::Register(std::function<void()> reset, int priority) {
  if (!reset) return;
  Entries().push_back(Entry{priority, std::move(reset)});
}

void StaticResets::ResetAll() {
  // A reset may register another (a singleton first used by a destroy step),
  // so run over a sorted copy and leave the table itself alone.
  std::vector<Entry> ordered = Entries();
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Entry& a, const Entry& b) { return a.priority < b.priority; });
  for (const auto& entry : ordered) entry.reset();
}

}  // namespace engine
