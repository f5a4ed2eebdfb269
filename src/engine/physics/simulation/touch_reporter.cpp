#include "engine/physics/simulation/touch_reporter.h"

#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation/proxy.h"

namespace quenzo::physics {
namespace {

// By phase.
constexpr std::array kTriggerMessages{&ScriptBehaviour::OnTriggerEnter, &ScriptBehaviour::OnTriggerStay,
                                      &ScriptBehaviour::OnTriggerExit};
constexpr std::array kContactMessages{&ScriptBehaviour::OnCollisionEnter, &ScriptBehaviour::OnCollisionStay,
                                      &ScriptBehaviour::OnCollisionExit};

}  // namespace

void TouchReporter::AddOverlap(Proxy& a, Proxy& b) {
  SidesOf(a, b, false);
}

void TouchReporter::AddContact(Proxy& a, Proxy& b, Vector3 aPoint, Vector3 bPoint, Vector3 normal,
                               Vector3 closingVelocity) {
  const auto [aSide, bSide] = SidesOf(a, b, true);
  aSide.contacts.push_back({bPoint, normal, a.collider(), b.collider()});
  aSide.relativeVelocity = closingVelocity;
  bSide.contacts.push_back({aPoint, -normal, b.collider(), a.collider()});
  bSide.relativeVelocity = -closingVelocity;
}

std::pair<TouchReporter::Side&, TouchReporter::Side&> TouchReporter::SidesOf(Proxy& a, Proxy& b, bool solid) {
  if (a.serial() > b.serial()) {
    const auto [bSide, aSide] = SidesOf(b, a, solid);
    return {aSide, bSide};
  }
  const Key key{a.serial(), b.serial(), solid};
  auto found = current_.lower_bound(key);
  if (found == current_.end() || found->first != key) {
    if (spare_.empty()) {
      const auto side = [](Proxy& proxy) { return Side{proxy.weak_from_this(), proxy.collider(), proxy.rigidbody()}; };
      found = current_.emplace_hint(found, key, Pair{side(a), side(b)});
    } else {
      Pairs::node_type node = std::move(spare_.back());
      spare_.pop_back();
      node.key() = key;
      const auto refill = [](Side& side, Proxy& proxy) {
        side.proxy = proxy.weak_from_this();
        side.collider = proxy.collider();
        side.rigidbody = proxy.rigidbody();
        side.contacts.clear();
        side.relativeVelocity = {};
      };
      refill(node.mapped().first, a);
      refill(node.mapped().second, b);
      found = current_.insert(found, std::move(node));
    }
  }
  return {found->second.first, found->second.second};
}

void TouchReporter::Report() {
  // Both are kept in the order of their keys, so a walk along one finds what the other holds without a search.
  const auto holds = [](const Pairs& pairs, Pairs::const_iterator& place, const Key& key) {
    while (place != pairs.end() && place->first < key)
      ++place;
    return place != pairs.end() && place->first == key;
  };
  auto now = current_.cbegin();
  for (const auto& [key, pair] : previous_) {
    if (!holds(current_, now, key)) Send(key, pair, Phase::Exit);
  }
  auto before = previous_.cbegin();
  for (const auto& [key, pair] : current_) {
    Send(key, pair, holds(previous_, before, key) ? Phase::Stay : Phase::Enter);
  }
  while (!previous_.empty()) {
    Pairs::node_type node = previous_.extract(previous_.begin());
    node.mapped().first.proxy.reset();
    node.mapped().second.proxy.reset();
    spare_.push_back(std::move(node));
  }
  previous_.swap(current_);
}

void TouchReporter::Send(const Key& key, const Pair& pair, Phase phase) {
  // An earlier message may have switched one of them off.
  if (pair.first.proxy.expired() || pair.second.proxy.expired()) return;
  const bool solid = std::get<bool>(key);
  SendTo(pair.first, pair.second, solid, phase);
  SendTo(pair.second, pair.first, solid, phase);
}

void TouchReporter::SendTo(const Side& self, const Side& other, bool solid, Phase phase) {
  const auto notify = [&](const Ref<GameObject>& listener) {
    if (!other.collider) return;
    if (phase == Phase::Stay && !listener->HearsStays()) return;
    const auto index = static_cast<size_t>(phase);
    if (!solid) return listener->Notify(kTriggerMessages[index], other.collider);

    const Ref<GameObject> party = other.rigidbody ? other.rigidbody->gameObject() : other.collider->gameObject();
    Collision collision{other.collider, other.rigidbody, party, party->transform(), self.relativeVelocity};
    if (phase != Phase::Exit) collision.contacts = self.contacts;
    listener->Notify(kContactMessages[index], collision);
  };

  if (!self.collider) return;
  const Ref<GameObject> object = self.collider->gameObject();
  notify(object);
  if (self.rigidbody && self.rigidbody->gameObject() != object) notify(self.rigidbody->gameObject());
}

}  // namespace quenzo::physics
