// Turns the pairs of colliders found touching in each step into Enter, Stay and Exit messages.
#pragma once

#include <map>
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

  struct Pair {
    Side first;
    Side second;
  };

  // The serials of the two colliders, lower first, and whether they are solid to each other.
  using Key = std::tuple<int, int, bool>;

  using Pairs = std::map<Key, Pair>;

  std::pair<Side&, Side&> SidesOf(Proxy& a, Proxy& b, bool solid);
  static void Send(const Key& key, const Pair& pair, Phase phase);
  static void SendTo(const Side& self, const Side& other, bool solid, Phase phase);

  Pairs current_;
  Pairs previous_;
  // The nodes of the pairs of the step before last, which hold the next step's pairs: most pairs touch again in the
  // next step, so a step allocates nothing for them.
  std::vector<Pairs::node_type> spare_;
};

}  // namespace quenzo::physics
