#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// Null-safe chaining over anything that tests false when absent: references to engine objects, shared pointers and
// raw pointers. For an engine object, one that has been destroyed counts as absent, since using it would throw.

namespace quenzo {

namespace MaybeExtensions {

// Runs the action on a present object; answers the object either way.
template <class P, class F>
P Apply(P object, F&& action) {
  if (!object) return P{};
  std::invoke(std::forward<F>(action), object);
  return object;
}

// As Apply, but runs `otherwise` when the object is absent.
template <class P, class F, class G>
P ApplyOr(P object, F&& action, G&& otherwise) {
  if (!object) {
    std::invoke(std::forward<G>(otherwise));
    return P{};
  }
  std::invoke(std::forward<F>(action), object);
  return object;
}

// The object when it is present and passes the test; absent otherwise.
template <class P, class F>
P Filter(P object, F&& predicate) {
  if (!object) return P{};
  return std::invoke(std::forward<F>(predicate), object) ? object : P{};
}

// The selector's answer for a present object; the default of its type (absent, false, 0) otherwise.
template <class P, class F>
auto Select(const P& object, F&& selector) -> std::decay_t<std::invoke_result_t<F, const P&>> {
  using R = std::decay_t<std::invoke_result_t<F, const P&>>;
  if (!object) return R{};
  return std::invoke(std::forward<F>(selector), object);
}

template <class P, class F, class R>
R SelectOr(const P& object, F&& selector, R fallback) {
  if (!object) return fallback;
  return std::invoke(std::forward<F>(selector), object);
}

}  // namespace MaybeExtensions

}  // namespace quenzo
