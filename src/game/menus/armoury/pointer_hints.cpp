#include <algorithm>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_widget.h"
#include "game/core/flow/coroutine_host.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

Ref<GameObject> HintObject(const Ref<GameObject>& root, const char* name) {
  if (!root) return nullptr;
  const Ref<Transform> child = root->transform()->Find(name);
  return child ? child->gameObject() : nullptr;
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

// One frame per step: the alpha swings between `from` and `to` each period, and comes to rest when stopped.
Routine Blink(Ref<UIWidget> widget, float from, float to, float rest, float period,
              std::shared_ptr<LobbyHub::StopToken> token, LobbyHub::StopTokens* list) {
  float t = 0;
  while (true) {
    if (token->stopped) {
      std::erase(*list, token);
      if (widget) widget->set_alpha(rest);
      co_return;
    }
    if (t >= period) {
      t = 0;
      std::swap(from, to);
    }
    if (widget) widget->set_alpha(Mathf::Lerp(from, to, period > 0 ? t / period : 1));
    t += Time::deltaTime();
    co_await NextFrame();
  }
}

int PlayerLevel() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
}

}  // namespace

void LobbyHub::StartBlink(const Ref<UIWidget>& widget, float from, float to, float rest, float period,
                          StopTokens& list) {
  const Ref<CoroutineHost> host = CoroutineHost::get_Instance();
  if (!host || !widget) return;
  auto token = std::make_shared<StopToken>();
  list.push_back(token);
  host->StartCoroutine(Blink(widget, from, to, rest, period, token, &list));
}

void LobbyHub::PulseWidgetA(const Ref<UIWidget>& widget, float from, float to, float rest, float period) {
  StartBlink(widget, from, to, rest, period, tweenListA);
}

void LobbyHub::PulseWidgetB(const Ref<UIWidget>& widget, float from, float to, float rest, float period) {
  StartBlink(widget, from, to, rest, period, tweenListB);
}

void LobbyHub::PulseWidgetC(const Ref<UIWidget>& widget, float from, float to, float rest, float period) {
  StartBlink(widget, from, to, rest, period, tweenListC);
}

void LobbyHub::StopTweens(StopTokens& list) {
  for (const std::shared_ptr<StopToken>& token : list)
    token->stopped = true;
}

void LobbyHub::StopTweensA() {
  StopTweens(tweenListA);
}

void LobbyHub::StopTweensB() {
  StopTweens(tweenListB);
}

void LobbyHub::StopTweensC() {
  StopTweens(tweenListC);
}

void LobbyHub::MarkHintBDone() {
  Storage::SetInt(kHintBDoneKey, 1);
}

// Outside the guided first visit. Only the eggs page has a button here to point at: the first tab has no main button
// of its own, no pet button stands beside the figure, and no further feature button waits for the second level.
void LobbyHub::RefreshHints() {
  if (!IsLobbyShown()) return;
  StopTweensA();
  StopTweensC();
  StopTweensB();
  const Ref<GameObject> hintB = HintObject(hintRoot, kHintBName);
  if (!PlayerExperience::Instance || PlayerLevel() <= 1 || Storage::GetInt(kHintBDoneKey) == 1) {
    Show(hintB, false);
    return;
  }
  if (currentCategory == ItemCategory::kEgg && hintButton) {
    const Ref<Transform> arrow = hintButton->transform()->Find(kHintArrowName);
    if (arrow) PulseWidgetC(arrow->GetComponent<UIWidget>(), 0.004f, 1, 0.004f, 0.5f);
    Show(hintB, true);
    if (!hintBDismissMade) {
      hintBDismiss = EventDelegate(this, &LobbyHub::DismissHintB);
      hintBDismissMade = true;
    }
    if (!hintButton->onClick.Contains(hintBDismiss)) hintButton->onClick.Add(hintBDismiss);
  } else {
    StopTweensC();
    Show(hintB, false);
    if (hintButton) hintButton->onClick.Remove(hintBDismiss);
  }
}

void LobbyHub::DismissHintB() {
  StopTweensC();
  if (hintButton) hintButton->onClick.Remove(hintBDismiss);
  Show(HintObject(hintRoot, kHintBName), false);
  MarkHintBDone();
}

}  // namespace quenzo
