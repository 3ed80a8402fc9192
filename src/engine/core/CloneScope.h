#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Marks a copy of a scene tree in progress. A scene reference copied while it
// is open signs up, and once the whole tree is copied the scope points every
// such reference that names something inside the original tree at the same
// place in the copy. So a component's references need no code of their own to
// follow a copy: their type does it. Opened by the engine's cloner only, on
// the main thread; scopes nest.
class CloneScope {
 public:
  using RemapFunction = void (*)(void* reference, const CloneScope& scope);

  CloneScope();
  ~CloneScope();
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;

  static bool Active() { return current_ != nullptr; }
  // The innermost open scope, or null.
  static CloneScope* Current() { return current_; }
  // Called by a reference being copied; outside a scope it does nothing.
  static void Enlist(void* reference, RemapFunction remap) {
    if (current_ != nullptr) current_->references_.push_back(Entry{reference, remap});
  }

  // Records that the size bytes at original were copied to copy; identity is
  // what a weak reference to anything inside the copy takes its life from.
  void AddCopy(const void* original, std::size_t size, void* copy, const void* identity);
  // Points every enlisted reference into the copy; the scope stays open.
  void RemapAll();

  // The address in the copy of the place original points at, or null when it
  // points outside every copied object.
  void* Translate(const void* original) const;
  // The identity given with the copy that original points into, or null.
  const void* IdentityOf(const void* original) const;
  std::size_t Count() const { return references_.size(); }

 private:
  struct Entry {
    void* reference;
    RemapFunction remap;
  };
  struct Range {
    const char* begin;
    std::size_t size;
    char* copy;
    const void* identity;
  };

  const Range* Find(const void* original) const;

  static CloneScope* current_;
  CloneScope* outer_;
  std::vector<Entry> references_;
  std::vector<Range> ranges_;
  bool sorted_ = true;
};

}  // namespace engine
