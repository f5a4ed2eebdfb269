// Turns the pairs of colliders found touching in each step into Enter, Stay and Exit messages.
#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/collision.h"

namespace quenzo::physics {

class Proxy;

class TouchReporter {
 public:
  void AddOverlap(Proxy& a, Proxy& b);
  // `normal` points from `b` to `a`; `closingVelocity` is that of `b` less that of `a`.
  void AddContact(Proxy& a, Proxy& b, Vector3 aPoint, Vector3 bPoint, Vector3 normal, Vector3 closingVelocity);

  // Sends the messages for what was added since the last call.
  void Report();

 private:
  enum class Phase { Enter, Stay, Exit };

  struct Side {
    std::weak_ptr<Proxy> proxy;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
  };

  // The serials of the two colliders, lower first, and whether they are solid to each other.
  using Key = std::tuple<int, int, bool>;

  struct Pair {
    Key key;
    Side first;
    Side second;
    // The step that last found them touching, and whether that was the first to.
    uint64_t step = 0;
    bool entering = true;
  };

  // In the order of their keys, side by side: few pairs come or go in a step, and the walks along them all in each
  // step are most of the work.
  using Pairs = std::vector<Pair>;

  // Where the pair of the key is, among those kept or those that came in this step.
  Pair* Find(const Key& key);

  std::pair<Side&, Side&> SidesOf(Proxy& a, Proxy& b, bool solid);
  static void Send(const Pair& pair, Phase phase);
  static void SendTo(const Side& self, const Side& other, bool solid, Phase phase);

  // The pairs found in this step and those found in the last that this one has not found again. Most pairs touch
  // for many steps: each is kept from the step it enters to the step it leaves, and a step only refreshes what
  // changes, so that it allocates nothing for them.
  Pairs pairs_;
  // The pairs first found in this step, in the order they were found, which join the others in the order of their
  // keys in one pass as the step is reported: a pair is large, and the bodies that come into a match together bring
  // many at once, each of which, put in its place at once, moved every pair after it.
  Pairs arrivals_;
  uint64_t step_ = 1;
  size_t foundThisStep_ = 0;
};

}  // namespace quenzo::physics
