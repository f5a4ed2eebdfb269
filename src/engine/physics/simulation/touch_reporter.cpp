/*
 * Matches the touches found in one step against those of the step before and tells the scripts on
 * both sides what began, goes on or ended. Additions go through SidesOf, which finds or creates
 * the pair and stamps it with the current step. Report then merges the new pairs in, treats a
 * stale stamp as an exit, and moves the step on. So everything found in a step must be added
 * before its one Report.
 */
#include "engine/physics/simulation/touch_reporter.h"

#include <algorithm>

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
  // Each side is given the point on the other collider and the normal towards itself. Further
  // contacts of the pair in the same step add up, while the velocity is that of the last one
  // added.
  aSide.contacts.push_back({bPoint, normal, a.collider(), b.collider()});
  aSide.relativeVelocity = closingVelocity;
  bSide.contacts.push_back({aPoint, -normal, b.collider(), a.collider()});
  bSide.relativeVelocity = -closingVelocity;
}

std::pair<TouchReporter::Side&, TouchReporter::Side&> TouchReporter::SidesOf(Proxy& a, Proxy& b, bool solid) {
  // Serials 7 and 3 are looked up as (3, 7) and the sides swapped back, so the order of the
  // arguments does not matter.
  if (a.serial() > b.serial()) {
    const auto [bSide, aSide] = SidesOf(b, a, solid);
    return {aSide, bSide};
  }
  const Key key{a.serial(), b.serial(), solid};
  Pair* found = Find(key);
  if (!found) {
    const auto side = [](Proxy& proxy) { return Side{proxy.weak_from_this(), proxy.collider(), proxy.rigidbody()}; };
    // The references returned may point into this vector, so they hold only until the next pair is
    // added.
    found = &arrivals_.emplace_back(Pair{key, side(a), side(b), step_, true});
    ++foundThisStep_;
  } else if (Pair& pair = *found; pair.step != step_) {
    // Touching in the last step too. A serial is never given to another proxy, so the proxy and its collider are
    // those the pair holds; the body it belongs to may have changed.
    const auto renew = [](Side& side, Proxy& proxy) {
      side.rigidbody = proxy.rigidbody();
      side.contacts.clear();
      side.relativeVelocity = {};
    };
    renew(pair.first, a);
    renew(pair.second, b);
    pair.step = step_;
    pair.entering = false;
    ++foundThisStep_;
  }
  return {found->first, found->second};
}

TouchReporter::Pair* TouchReporter::Find(const Key& key) {
  const auto found = std::ranges::lower_bound(pairs_, key, {}, &Pair::key);
  if (found != pairs_.end() && found->key == key) return &*found;
  // Arrivals stay unsorted until the report, hence the plain search.
  const auto arrived = std::ranges::find(arrivals_, key, &Pair::key);
  return arrived != arrivals_.end() ? &*arrived : nullptr;
}

void TouchReporter::Report() {
  if (!arrivals_.empty()) {
    std::ranges::sort(arrivals_, {}, &Pair::key);
    // An index, as the insertion may invalidate iterators. Both halves are sorted by now, as the
    // merge requires.
    const auto kept = static_cast<std::ptrdiff_t>(pairs_.size());
    pairs_.insert(pairs_.end(), std::make_move_iterator(arrivals_.begin()), std::make_move_iterator(arrivals_.end()));
    arrivals_.clear();
    std::ranges::inplace_merge(pairs_, pairs_.begin() + kept, {}, &Pair::key);
  }
  // Those of the last step that this one has not found leave first, in the order of their keys, then those found
  // in this step enter or stay, in the same order.
  if (foundThisStep_ < pairs_.size()) {
    // With 5 pairs kept, 4 of them found again and 2 new, 6 were found out of 7, so one leaves.
    for (const Pair& pair : pairs_) {
      if (pair.step != step_) Send(pair, Phase::Exit);
    }
    std::erase_if(pairs_, [&](const Pair& pair) { return pair.step != step_; });
  }
  for (const Pair& pair : pairs_) {
    Send(pair, pair.entering ? Phase::Enter : Phase::Stay);
  }
  // This alone makes every kept pair count as not yet found.
  ++step_;
  foundThisStep_ = 0;
}

void TouchReporter::Send(const Pair& pair, Phase phase) {
  // An earlier message may have switched one of them off.
  if (pair.first.proxy.expired() || pair.second.proxy.expired()) return;
  const bool solid = std::get<bool>(pair.key);
  SendTo(pair.first, pair.second, solid, phase);
  SendTo(pair.second, pair.first, solid, phase);
}

void TouchReporter::SendTo(const Side& self, const Side& other, bool solid, Phase phase) {
  const auto notify = [&](const Ref<GameObject>& listener) {
    if (!other.collider) return;
    // Asked before the collision is built, which spares copying the contacts for nobody.
    if (phase == Phase::Stay && !listener->HearsStays()) return;
    // Indexes both message tables, so their order must stay that of Phase.
    const auto index = static_cast<size_t>(phase);
    if (!solid) return listener->Notify(kTriggerMessages[index], other.collider);

    const Ref<GameObject> party = other.rigidbody ? other.rigidbody->gameObject() : other.collider->gameObject();
    Collision collision{other.collider, other.rigidbody, party, party->transform(), self.relativeVelocity};
    // On exit the contacts are left over from an earlier step, so none are passed on.
    if (phase != Phase::Exit) collision.contacts = self.contacts;
    listener->Notify(kContactMessages[index], collision);
  };

  if (!self.collider) return;
  const Ref<GameObject> object = self.collider->gameObject();
  notify(object);
  // A body on the collider's own object has been told already.
  if (self.rigidbody && self.rigidbody->gameObject() != object) notify(self.rigidbody->gameObject());
}

}  // namespace quenzo::physics
