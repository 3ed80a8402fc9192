#include "engine/scene/Object.h"

namespace engine {
namespace {

std::uint64_t NextId() {
  static std::uint64_t next = 0;
  return ++next;
}

}  // namespace

Object::Object() : life_(std::make_shared<detail::ObjectLife>()), id_(NextId()) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  // Any ObjectRef still naming this object must read it as gone.
  life_->alive = false;
}

}  // namespace engine
