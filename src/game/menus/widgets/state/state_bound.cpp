/*
 * Components that read game state held elsewhere and act on it, plus one that keeps a range of
 * ints in order. They differ in when they look: the condition switch at each update, the egg badge
 * on a timer, the sound gate at each trigger, and the multiplayer hider and counter label once at
 * start, so those two do not follow later changes.
 */
#include "game/menus/widgets/state/state_bound.h"

#include "engine/scene/game_time.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/sound_options.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/menus/widgets/hub_counter.h"
#include "game/progression/eggs/eggs_manager.h"

namespace quenzo {

QUENZO_REGISTER(ConditionSwitch);
QUENZO_REGISTER(MultiplayerOnlyHider);
QUENZO_REGISTER(SoundGatedDelegates);
QUENZO_REGISTER(HubCounterLabel);
QUENZO_REGISTER(RangeSettings);

void ConditionSwitch::Describe(Schema<ConditionSwitch>& schema) {
  schema.Required("condition", &ConditionSwitch::condition)
      .Required("onObject", &ConditionSwitch::onObject)
      .Field("offObject", &ConditionSwitch::offObject);
}

// Each question is asked afresh, so a condition that changes in between ends with the second answer.
void ConditionSwitch::Update() {
  // The active flag of onObject serves as the memory of the last answer, so objects are switched
  // only on a change. Until the first change offObject keeps the state it came with.
  if (condition->Query() && !onObject->activeSelf()) {
    onObject->SetActive(true);
    if (offObject) offObject->SetActive(false);
  }
  if (!condition->Query() && onObject->activeSelf()) {
    onObject->SetActive(false);
    if (offObject) offObject->SetActive(true);
  }
}

void MultiplayerOnlyHider::Describe(Schema<MultiplayerOnlyHider>& schema) {
  schema.Field("companion", &MultiplayerOnlyHider::companion);
}

void MultiplayerOnlyHider::Start() {
  gameObject()->SetActive(!MatchModeState::IsMultiplayer());
  // In a multiplayer match the companion is left as it was.
  if (!MatchModeState::IsMultiplayer() && companion) companion->set_enabled(false);
}

void SoundGatedDelegates::Describe(Schema<SoundGatedDelegates>& schema) {
  schema.Field("delegates", &SoundGatedDelegates::delegates)
      .Field("soundGated", &SoundGatedDelegates::soundGated)
      .Method("Trigger", &SoundGatedDelegates::Trigger);
}

void SoundGatedDelegates::Trigger() {
  if (soundGated && !SoundOptions::SoundEnabled) return;
  delegates.Execute();
}

void HubCounterLabel::Describe(Schema<HubCounterLabel>&) {}

void HubCounterLabel::Start() {
  if (const Ref<UILabel> label = GetComponent<UILabel>()) label->set_text(std::to_string(HubCounter::get_Value()));
}

void RangeSettings::Describe(Schema<RangeSettings>& schema) {
  schema.Field("min", &RangeSettings::min).Field("max", &RangeSettings::max).Field("value", &RangeSettings::value);
}

void RangeSettings::OnValidate() {
  // The maximum is raised first because std::clamp is undefined when its lower bound exceeds the
  // upper. With min 5, max 3 and value 9, max becomes 5 and then value 5.
  max = std::max(max, min);
  value = std::clamp(value, min, max);
}

QUENZO_REGISTER(EggBadge);

void EggBadge::Describe(Schema<EggBadge>& schema) {
  schema.Field("behaviour", &EggBadge::behaviour);
}

void EggBadge::Update() {
  const float now = Time::realtimeSinceStartup();
  // The initial lowest float lets the first update through; after a look at 10.0 s the next comes
  // at 10.5 s or later.
  if (now - 0.5f < lastCheck) return;
  // Without a manager the count is 0, which switches the behaviour off.
  const Ref<EggsManager> eggs = EggsManager::get_HasInstance() ? EggsManager::get_Instance() : nullptr;
  const size_t count = eggs ? eggs->GetEggsMatchingSecondFilter().size() : 0;
  if (behaviour && behaviour->enabled() != (count > 0)) behaviour->set_enabled(count > 0);
  lastCheck = now;
}

}  // namespace quenzo
