/*
 * Runs as one coroutine that walks the hints by index: the four lists are parallel, so the same
 * position in each belongs to one hint, and the number of fade sprites sets how many hints there
 * are. `Awake` hides what the lists hold before `Start` launches the run. Each hint is either
 * passed over because of its step kind or played to its end before the next begins. The object
 * destroys itself afterwards, so it plays its hints once.
 */
#include "game/menus/hints/hint_sequence.h"

#include "engine/base/log.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/json/json.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/online/services/online_services.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kFadeStep = 0.04f;
// Goes with the step above: 25 steps of 0.04 make a full fade, and a `fadeDuration` of 1 second
// waits 0.04 seconds per step. Change both constants together.
constexpr float kFadeSteps = 25;

Ref<UIWidget> SpriteOf(const Ref<GameObject>& object) {
  return object ? object->GetComponent<UIWidget>() : nullptr;
}

// The lists may be shorter than `fadeSprites` or hold empty places; both are passed over.
void SetActive(const std::vector<Ref<GameObject>>& objects, size_t index, bool active) {
  if (index < objects.size() && objects[index]) objects[index]->SetActive(active);
}

}  // namespace

QUENZO_REGISTER(HintSequence);

void HintSequence::Describe(Schema<HintSequence>& schema) {
  schema.Field("fadeDuration", &HintSequence::fadeDuration)
      .Field("revealDelay", &HintSequence::revealDelay)
      .Field("showTime", &HintSequence::showTime)
      .Field("fadeSprites", &HintSequence::fadeSprites)
      .Field("shownAfterDelay", &HintSequence::shownAfterDelay)
      .Field("shownOnFadeIn", &HintSequence::shownOnFadeIn)
      .Field("stepKinds", &HintSequence::stepKinds)
      .Method("Skip", &HintSequence::Skip);
}

void HintSequence::Awake() {
  for (const Ref<GameObject>& sprite : fadeSprites) {
    if (const Ref<UIWidget> widget = SpriteOf(sprite)) widget->set_alpha(0);
  }
  for (const auto* list : {&shownOnFadeIn, &shownAfterDelay}) {
    for (const Ref<GameObject>& object : *list) {
      if (object) object->SetActive(false);
    }
  }
}

bool HintSequence::ShouldShow(size_t hint) const {
  // A hint past the end of `stepKinds` counts as `Always`, and an unknown kind falls through to
  // the last return. The condition is read once, when the hint's turn comes; a hint that fails it
  // is dropped, not postponed.
  const int kind = hint < stepKinds.size() ? stepKinds[hint] : Always;
  if (kind == WhenPremiumOfferEnabled) return Storage::GetInt(ProgressKeys::get_PremiumOfferEnabledKey()) == 1;
  if (kind == WhenIdle) return MainMenuController::instance && MainMenuController::instance->IsMenuInputFree();
  return true;
}

Routine HintSequence::Run() {
  co_await WaitUntil([] { return static_cast<bool>(OnlineServices::Instance); });
  for (size_t hint = 0; hint < fadeSprites.size(); ++hint) {
    if (!ShouldShow(hint)) continue;
    co_await StartCoroutine(&HintSequence::ShowHint, hint);
  }
  // Reached even when every hint was passed over, so such a run counts too.
  CountRun();
  co_await NextFrame();
  Destroy(gameObject());
}

Routine HintSequence::ShowHint(size_t hint) {
  if (const Ref<UIWidget> sprite = SpriteOf(fadeSprites[hint])) {
    while (sprite->alpha() < 1) {
      sprite->set_alpha(std::min(1.0f, sprite->alpha() + kFadeStep));
      co_await OnlineServices::WaitRealtime(fadeDuration / kFadeSteps);
    }
  }
  SetActive(shownOnFadeIn, hint, true);
  co_await WaitForSeconds(revealDelay);
  SetActive(shownAfterDelay, hint, true);

  // A tap during the fade does not shorten the display.
  const float shownAt = Time::realtimeSinceStartup();
  skipRequested = false;
  co_await WaitUntil([this, shownAt] { return skipRequested || Time::realtimeSinceStartup() - shownAt >= showTime; });
  skipRequested = false;
  SetActive(shownAfterDelay, hint, false);
  SetActive(shownOnFadeIn, hint, false);
}

// Each run count is reported the first time that it is reached.
void HintSequence::CountRun() {
  // On the third run the counter goes from 2 to 3; with [1,2] stored, 3 is missing, so the event
  // is sent and [1,2,3] is saved. The counter is written before the try block, so a failure there
  // does not undo the count.
  const std::string counterKey = ProgressKeys::get_MenuHintRunsKey();
  Storage::SetInt(counterKey, Storage::GetInt(counterKey) + 1);
  const int runs = Storage::GetInt(counterKey);
  try {
    const std::string stored = Storage::HasKey(HintSeenCountersKey) ? Storage::GetString(HintSeenCountersKey) : "";
    const JsonValue list = Json::ParseOrNull(stored.empty() ? "[]" : stored);
    std::vector<int> reported;
    if (list.IsList()) {
      for (const JsonValue& count : list.AsList()) {
        reported.push_back(count.AsInt64() <= INT32_MAX ? static_cast<int>(count.AsInt64()) : 0);
      }
    }
    if (std::ranges::count(reported, runs) > 0) return;
    AnalyticsFacade::LogEventWithObject(HintSequenceEvent, {{HintCountParam, std::to_string(runs)}});
    reported.push_back(runs);
    Storage::SetString(HintSeenCountersKey, Json::Serialize(JsonValue::ListOf(reported)));
  } catch (const std::exception& error) {
    Log::Warning("The menu's hints could not be counted: {}", error.what());
  }
}

}  // namespace quenzo
