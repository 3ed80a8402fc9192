#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"

namespace engine {
namespace detail {

// A hook counts as overridden unless name look-up in D finds Component's own
// declaration; a hook D hides from us (private override) counts as overridden.
template <class D>
constexpr std::uint32_t HooksOf() {
  std::uint32_t mask = 0;
  if constexpr (requires { &D::Update; }) {
    if constexpr (!std::is_same_v<decltype(&D::Update), void (Component::*)()>) mask |= kHookUpdate;
  } else {
    mask |= kHookUpdate;
  }
  if constexpr (requires { &D::FixedUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&D::FixedUpdate), void (Component::*)()>) {
      mask |= kHookFixedUpdate;
    }
  } else {
    mask |= kHookFixedUpdate;
  }
  if constexpr (requires { &D::LateUpdate; }) {
    if constexpr (!std::is_same_v<decltype(&D::LateUpdate), void (Component::*)()>) {
      mask |= kHookLateUpdate;
    }
  } else {
    mask |= kHookLateUpdate;
  }
  if constexpr (requires { &D::OnTriggerStay; }) {
    if constexpr (!std::is_same_v<decltype(&D::OnTriggerStay), void (Component::*)(Collider&)>) {
      mask |= kHookTriggerStay;
    }
  } else {
    mask |= kHookTriggerStay;
  }
  if constexpr (requires { &D::OnCollisionStay; }) {
    if constexpr (!std::is_same_v<decltype(&D::OnCollisionStay), void (Component::*)(const Collision&)>) {
      mask |= kHookCollisionStay;
    }
  } else {
    mask |= kHookCollisionStay;
  }
  if constexpr (requires { &D::OnBecameVisible; }) {
    if constexpr (!std::is_same_v<decltype(&D::OnBecameVisible), void (Component::*)()>) mask |= kHookVisibility;
  } else {
    mask |= kHookVisibility;
  }
  if constexpr (requires { &D::OnBecameInvisible; }) {
    if constexpr (!std::is_same_v<decltype(&D::OnBecameInvisible), void (Component::*)()>) mask |= kHookVisibility;
  } else {
    mask |= kHookVisibility;
  }
  return mask;
}

}  // namespace detail

// Makes a component class copyable by Instantiate: derive as
//   class Fish : public engine::ComponentClone<Fish> { ... };
// (Base defaults to Behaviour; name another component class to derive from it:
// ComponentClone<Stickman, Unit>). The copy is made with Derived's copy
// constructor; its engine::Ref and ObjectRef fields (also inside vectors and
// arrays) that name something in the copied tree then point into the copy.
// Scene data a copy takes lives in a settings struct the class derives from
// and copies whole, so adding a field is one edit; match state stays behind.
template <class Derived, class Base = Behaviour>
class ComponentClone : public Base {
  static_assert(std::is_base_of_v<Component, Base>, "ComponentClone needs a component base");

 public:
  using Base::Base;

  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  std::uint32_t HookMask() const override { return detail::HooksOf<Derived>(); }
  std::size_t ObjectSize() const override { return sizeof(Derived); }
};

}  // namespace engine
