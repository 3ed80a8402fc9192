#pragma once

#include <cstdint>

namespace engine {

class Transform;

// A hook on one transform for state kept outside the scene (physics proxies):
// it is told each time the transform's change stamp moves, which is each time
// its world placement may have changed, and when its object's layer changes,
// so the keeper looks again only at what changed instead of at everything.
// It ends with its transform or with itself, whichever goes first.
class TransformWatch {
 public:
  TransformWatch() = default;
  virtual ~TransformWatch() { Stop(); }
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;

  // Watches transform from now on (and stops watching the one before).
  void Watch(Transform& transform);
  void Stop();
  const Transform* Watched() const { return watched_; }

  // The transform's change stamp without counting as a read of it, for
  // checks that must not change how far later moves are reported.
  static std::uint64_t PeekStamp(const Transform& transform);

 protected:
  // Must not start or stop watches: the transform is walking its list.
  virtual void OnTransformChanged() = 0;

 private:
  friend class Transform;

  Transform* watched_ = nullptr;
  TransformWatch* next_ = nullptr;
};

}  // namespace engine
