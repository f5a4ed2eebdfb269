/*
 * Turns colliders into trigger volumes. A ZoneNotifier keeps a list of the receivers inside it,
 * grown on entry and shrunk on exit, so that it can still send them an exit when it is disabled. A
 * TriggerTagZone keeps no list and only marks its object by layer and tag.
 */
#include "game/scene/switches/zone_notifier.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "game/core/definitions/layer_names.h"

namespace quenzo {
namespace {

bool MakeTrigger(const Ref<GameObject>& zone) {
  const Ref<Collider> collider = zone->GetComponent<Collider>();
  if (!collider) {
    Log::Error("The zone {} needs a collider", zone->Path());
    return false;
  }
  // The exchange sets the flag and returns the old one, so a collider that was set up wrongly is
  // corrected as well as reported.
  if (!std::exchange(collider->isTrigger, true)) Log::Warning("The collider of {} was not a trigger", zone->name());
  return true;
}

}  // namespace

QUENZO_REGISTER(ZoneNotifier);

QUENZO_REGISTER(TriggerTagZone);

void ZoneNotifier::Start() {
  MakeTrigger(gameObject());
}

void ZoneNotifier::OnTriggerEnter(Ref<Collider> other) {
  const Ref<ZoneReceiver> receiver = other->GetComponent<ZoneReceiver>();
  if (!receiver) return;
  receivers.push_back(receiver);
  receiver->OnZoneEnter(gameObject());
}

void ZoneNotifier::OnTriggerExit(Ref<Collider> other) {
  const Ref<ZoneReceiver> receiver = other->GetComponent<ZoneReceiver>();
  if (!receiver) return;
  // Removes one entry per exit, so a receiver that entered through two colliders stays listed
  // until the second leaves.
  if (const auto listed = std::ranges::find(receivers, receiver); listed != receivers.end()) receivers.erase(listed);
  receiver->OnZoneExit(gameObject());
}

void ZoneNotifier::OnDisable() {
  // The list is emptied before the calls, so a receiver that reacts by changing it cannot upset
  // this loop. Receivers destroyed while inside are skipped.
  for (const Ref<ZoneReceiver>& receiver : std::exchange(receivers, {})) {
    if (receiver) receiver->OnZoneExit(gameObject());
  }
}

void TriggerTagZone::Start() {
  if (!MakeTrigger(gameObject())) return;
  gameObject()->set_layer(LayerMask::NameToLayer(LayerNames::kSensor));
  gameObject()->set_tag(kTag);
}

}  // namespace quenzo
