#pragma once
// Which of the callbacks that run for every component in every frame (the fixed step, the frame
// update, the late update) a component type overrides. The type registry works it out for each
// type it registers, so the world's passes list only the components that do something there; the
// rest would only be visited for an empty call. When a type's override cannot be seen from outside
// (declared private, or overloaded), it is taken to override.
#include <type_traits>

#include "engine/scene/Component.h"

namespace eng {

enum PassBits : unsigned { kFixedPass = 1, kUpdatePass = 2, kLatePass = 4, kAllPasses = 7 };

namespace pass_detail {
template <class T, class = void>
struct Fixed : std::true_type {};
template <class T>
struct Fixed<T, std::void_t<decltype(&T::fixedUpdate)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>> {};
template <class T, class = void>
struct Update : std::true_type {};
template <class T>
struct Update<T, std::void_t<decltype(&T::update)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::update), void (Component::*)()>> {};
template <class T, class = void>
struct Late : std::true_type {};
template <class T>
struct Late<T, std::void_t<decltype(&T::lateUpdate)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>> {};
}  // namespace pass_detail

template <class T>
constexpr unsigned passesOf() {
    return (pass_detail::Fixed<T>::value ? kFixedPass : 0u) | (pass_detail::Update<T>::value ? kUpdatePass : 0u) |
           (pass_detail::Late<T>::value ? kLatePass : 0u);
}

}  // namespace eng
