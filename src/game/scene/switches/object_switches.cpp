/*
 * Small components that turn objects or behaviours on and off. Some decide once in Start, from
 * their settings or the kind of match; others look at watched objects on every update; the cycler
 * and the activator wait to be called, by name through the schema or from code.
 */
#include "game/scene/switches/object_switches.h"

#include <algorithm>

#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/text/gui_text.h"
#include "game/core/util/common_utils.h"
#include "game/match/network/match_network_player.h"

namespace quenzo {

QUENZO_REGISTER(ActivationSwitch);

void ActivationSwitch::Describe(Schema<ActivationSwitch>& schema) {
  schema.Field("switchOn", &ActivationSwitch::switchOn)
      .Field("targets", &ActivationSwitch::targets)
      .Field("behaviours", &ActivationSwitch::behaviours)
      .Field("includeChildren", &ActivationSwitch::includeChildren);
}

QUENZO_REGISTER(AnyActiveEnabler);

void AnyActiveEnabler::Describe(Schema<AnyActiveEnabler>& schema) {
  schema.Field("watched", &AnyActiveEnabler::watched).Required("behaviour", &AnyActiveEnabler::behaviour);
}

QUENZO_REGISTER(ObjectCycler);

void ObjectCycler::Describe(Schema<ObjectCycler>& schema) {
  schema.Method("Next", &ObjectCycler::Next)
      .Required("label", &ObjectCycler::label)
      .Required("items", &ObjectCycler::items);
}

QUENZO_REGISTER(HideWhenObjectActive);

void HideWhenObjectActive::Describe(Schema<HideWhenObjectActive>& schema) {
  schema.Required("watched", &HideWhenObjectActive::watched);
}

QUENZO_REGISTER(HideUnlessOnlineVariant);

QUENZO_REGISTER(RoomOnlyComponent);

QUENZO_REGISTER(TargetActivator);

void TargetActivator::Describe(Schema<TargetActivator>& schema) {
  schema.Method("Show", &TargetActivator::Show)
      .Method("Activate", &TargetActivator::Activate)
      .Required("target", &TargetActivator::target);
}

QUENZO_REGISTER(PersistentObject);

void ActivationSwitch::Start() {
  for (const Ref<GameObject>& target : targets) {
    CommonUtils::SetActiveIfChanged(target, switchOn);
  }
  // Entries are used without a check, so the list must not hold an empty reference.
  for (const Ref<Behaviour>& behaviour : behaviours) {
    behaviour->set_enabled(switchOn);
  }
  if (!includeChildren) return;
  // Direct children only; deeper objects keep their own active flag.
  for (const Ref<Transform>& child : transform()->children()) {
    child->gameObject()->SetActive(switchOn);
  }
}

void AnyActiveEnabler::Update() {
  // With nothing to watch this is false, so the behaviour is disabled. It is set each frame, which
  // overrides changes made elsewhere.
  behaviour->set_enabled(std::ranges::any_of(watched, NGUITools::GetActive));
}

void ObjectCycler::Next() {
  // Three items run 0, 1, 2, 0. Comparing index + 1 with the size avoids size() - 1, which would
  // wrap round for an empty list.
  index = index + 1 < items.size() ? index + 1 : 0;
  for (size_t i = 0; i < items.size(); ++i) {
    items[i]->SetActive(i == index);
  }
  ShowName();
}

void ObjectCycler::ShowName() {
  // Start calls this without switching any item, so the scene itself must begin with the first one
  // shown.
  label->text = At(items, index)->name();
}

void HideWhenObjectActive::Update() {
  // Works one way: nothing here shows the object again when the watched one is switched off. Only
  // the watched object's own flag counts, not that of its parents.
  if (watched && watched->activeSelf()) gameObject()->SetActive(false);
}

void HideUnlessOnlineVariant::Start() {
  gameObject()->SetActive(MatchNetworkPlayer::IsInternetMatch() && !MatchNetworkPlayer::OnPeacefulMap());
}

void RoomOnlyComponent::Start() {
  set_enabled(MatchNetworkPlayer::IsMultiplayer() && MatchNetworkPlayer::IsInternetMatch());
}

void TargetActivator::Show() {
  target->gameObject()->SetActive(true);
  // The target needs a parent. Only the parent's local x is cleared: (5, 2, 1) becomes (0, 2, 1).
  const Vector3 position = target->parent()->localPosition();
  target->parent()->set_localPosition({0, position.y, position.z});
}

}  // namespace quenzo
