/*
 * Decides, on each Refresh, which pointer hints stand beside the armoury's buttons, and keeps
 * their arrows blinking in between. A refresh first stops the blinks of every list, then each hint
 * is judged afresh from the tab, the choice, the player's level and a stored done flag, and is
 * shown or hidden. Arrows blink in coroutines on the shared host, tied to this object by stop
 * tokens kept in one list per hint group. Clicks, a timer and a storage listener end hints for
 * good by way of the stored flags.
 */
#include "game/menus/armoury/armoury_hints.h"

#include <algorithm>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_widget.h"
#include "game/core/flow/coroutine_host.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_tabs.h"
#include "game/menus/armoury/armoury_try_out.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_info_window.h"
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

// One frame per step: the alpha swings between `from` and `to` each period, and comes to rest when stopped. The list
// of blinks belongs to the hints, so the blink ends with them.
Routine Blink(Ref<UIWidget> widget, float from, float to, float rest, float period,
              std::shared_ptr<ArmouryHints::StopToken> token, Ref<ArmouryHints> owner, ArmouryHints::StopTokens* list) {
  // Example with 0.004 to 1 over 0.5 s: at t = 0.25 the alpha is 0.502; once t reaches 0.5 it
  // restarts at 0 with the ends swapped, so the arrow fades back.
  float t = 0;
  while (owner) {
    // The token is tested before the alpha is written, so a stopped blink leaves the widget at
    // `rest`. It takes itself off the list here, on its own next step, not at the moment it is
    // stopped.
    if (token->stopped) {
      std::erase(*list, token);
      if (widget) widget->set_alpha(rest);
      co_return;
    }
    if (t >= period) {
      t = 0;
      std::swap(from, to);
    }
    // The test on the period avoids dividing zero by zero; with a period of 0 the alpha jumps
    // between its two ends on every step.
    if (widget) widget->set_alpha(Mathf::Lerp(from, to, period > 0 ? t / period : 1));
    t += Time::deltaTime();
    co_await NextFrame();
  }
}

// Without the player's experience the level counts as 1, which keeps the hints meant for level 2
// and up hidden.
int PlayerLevel() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
}

// The upgrades of a chosen weapon or gadget are open over the armoury.
bool IsUpgradesWindowShown() {
  return static_cast<bool>(ItemInfoWindow::Instance);
}

}  // namespace

QUENZO_REGISTER(ArmouryHints);

void ArmouryHints::Describe(Schema<ArmouryHints>& schema) {
  // Only the hub is required and is used unchecked below; the panel and the buttons may be unset,
  // hence the null tests on them.
  schema.Required("hub", &ArmouryHints::hub)
      .Field("info", &ArmouryHints::info)
      .Field("buyButton", &ArmouryHints::buyButton)
      .Field("tryButton", &ArmouryHints::tryButton)
      .Field("hatchButton", &ArmouryHints::hatchButton);
}

// The listener is registered with this object's pointer, so it has to go before the object does.
void ArmouryHints::OnDestroy() {
  if (rangeVisitListening)
    Storage::RemoveKeyListener(ArmouryTryOut::kRangeVisitedKey, this, &ArmouryHints::OnRangeVisitedChanged);
}

void ArmouryHints::StartBlink(const Ref<UIWidget>& widget, float from, float to, float rest, float period,
                              StopTokens& list) {
  // Without a host or a widget no token is listed: each listed token has a coroutine that will
  // remove it.
  const Ref<CoroutineHost> host = CoroutineHost::get_Instance();
  if (!host || !widget) return;
  auto token = std::make_shared<StopToken>();
  list.push_back(token);
  host->StartCoroutine(Blink(widget, from, to, rest, period, token, this, &list));
}

// Only raises the flags and leaves the list intact, since each blink erases its own entry.
// Stopping a list twice is harmless.
void ArmouryHints::StopBlinks(StopTokens& list) {
  for (const std::shared_ptr<StopToken>& token : list)
    token->stopped = true;
}

void ArmouryHints::MarkHatchHintDone() {
  Storage::SetInt(kHatchHintDoneKey, 1);
}

void ArmouryHints::Refresh() {
  if (!ArmouryVisibility::IsLobbyShown()) return;
  // Stopping everything first keeps repeated refreshes from piling up blinks on the same arrow.
  StopBlinks(buyHintBlinks);
  StopBlinks(hatchHintBlinks);
  StopBlinks(evolveHintBlinks);
  RefreshBuyAndTryHints();
  RefreshHatchHint();
  // A failure in the pet's hint is logged and goes no further; the other hints are already settled
  // by then.
  try {
    RefreshEvolveHint();
  } catch (const std::exception& error) {
    Log::Error("The pet's hint could not be shown: {}", error.what());
  }
}

// The pet page's Evolve, where copies of the chosen pet buy its next stage.
Ref<GameObject> ArmouryHints::EvolveButton() const {
  return info ? info->offerButton : nullptr;
}

void ArmouryHints::RefreshBuyAndTryHints() {
  const bool onOffersTab = hub->get_Tabs()->GetSelectedTab() == HubTab::Offers;
  const Ref<GameObject> buyHint = buyButton ? HintObject(buyButton->gameObject(), kBuyHintName) : nullptr;
  // The stored flag picks the hint: until it is 1 Buy is pointed at, afterwards Try it. The two
  // are never blinking for the same refresh, so they share one list.
  if (PlayerPrefs::GetInt(kBuyHintDoneKey, 0) == 1) {
    const Ref<GameObject> tryHint = HintObject(tryButton, kTryHintName);
    // Try it is pointed at while no weapon has been tried on the range.
    if (Storage::GetInt(ArmouryTryOut::kRangeVisitedKey) != 0 || PlayerLevel() <= 1) {
      Show(tryHint, false);
      return;
    }
    const bool shown = tryButton && tryButton->activeInHierarchy() && onOffersTab && !IsUpgradesWindowShown();
    Show(tryHint, shown);
    if (!shown) return;
    if (const Ref<Transform> arrow = tryButton->transform()->Find(kArrowName))
      StartBlink(arrow->GetComponent<UIWidget>(), 0.004f, 1, 0.004f, 0.5f, buyHintBlinks);
    // Refresh may pass here many times; the flag keeps the registration single and tells OnDestroy
    // whether there is one to remove.
    if (!rangeVisitListening) {
      Storage::AddKeyListener(ArmouryTryOut::kRangeVisitedKey, this, &ArmouryHints::OnRangeVisitedChanged);
      rangeVisitListening = true;
    }
    return;
  }
  if (!buyButton) return;
  // An offer sold before the level that it needs says so where the line would stand: it is not pointed at.
  const bool lockUnderBuy = info && info->lockPanel && info->lockPanel->activeInHierarchy();
  if (!onOffersTab || lockUnderBuy) {
    StopBlinks(buyHintBlinks);
    Show(buyHint, false);
    buyButton->onClick.Remove(buyHintDismiss);
    return;
  }
  if (const Ref<Transform> arrow = buyButton->transform()->Find(kArrowName))
    StartBlink(arrow->GetComponent<UIWidget>(), 0.004f, 1, 0.004f, 0.5f, buyHintBlinks);
  Show(buyHint, true);
  // The delegate is made once and kept, so that Contains and Remove are given the same one that
  // was added.
  if (!buyHintDismissMade) {
    buyHintDismiss = EventDelegate(this, &ArmouryHints::DismissBuyHint);
    buyHintDismissMade = true;
  }
  // Added only when absent, or one click would run the dismissal once per earlier refresh.
  if (!buyButton->onClick.Contains(buyHintDismiss)) buyButton->onClick.Add(buyHintDismiss);
  // An open upgrades window counts as having acted on the hint: it is taken down again at once and
  // marked done.
  if (IsUpgradesWindowShown()) DismissBuyHint();
}

void ArmouryHints::RefreshHatchHint() {
  const Ref<GameObject> hatchHint = hatchButton ? HintObject(hatchButton->gameObject(), kHatchHintName) : nullptr;
  // At level 1 the hint stays hidden without being marked done, so it can still appear from level
  // 2.
  if (!PlayerExperience::Instance || PlayerLevel() <= 1 || Storage::GetInt(kHatchHintDoneKey) == 1) {
    Show(hatchHint, false);
    return;
  }
  if (hub->get_Choice()->get_Category() == ItemCategory::kEgg && hatchButton) {
    const Ref<Transform> arrow = hatchButton->transform()->Find(kArrowName);
    if (arrow) StartBlink(arrow->GetComponent<UIWidget>(), 0.004f, 1, 0.004f, 0.5f, hatchHintBlinks);
    Show(hatchHint, true);
    if (!hatchHintDismissMade) {
      hatchHintDismiss = EventDelegate(this, &ArmouryHints::DismissHatchHint);
      hatchHintDismissMade = true;
    }
    if (!hatchButton->onClick.Contains(hatchHintDismiss)) hatchButton->onClick.Add(hatchHintDismiss);
  } else {
    StopBlinks(hatchHintBlinks);
    Show(hatchHint, false);
    if (hatchButton) hatchButton->onClick.Remove(hatchHintDismiss);
  }
}

void ArmouryHints::RefreshEvolveHint() {
  if (Storage::GetInt(kEvolveHintDoneKey) == 1) {
    HideEvolveHint();
    return;
  }
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  const Ref<GameObject> evolveButton = EvolveButton();
  const Ref<UIButton> button = evolveButton ? evolveButton->GetComponent<UIButton>() : nullptr;
  const HubSelection chosen = hub->get_Choice()->get_Current();
  // The tag must belong to a known pet, and the button must be both visible and enabled: an Evolve
  // that cannot be pressed is not pointed at.
  const bool shown = hub->get_Choice()->get_Category() == ItemCategory::kPet && pets && !pets->get_Entries().empty() &&
                     !chosen.tag.empty() && pets->FindPetById(chosen.tag) && evolveButton->activeInHierarchy() &&
                     button && button->isEnabled();
  if (!shown) {
    HideEvolveHint();
    return;
  }
  if (const Ref<Transform> arrow = evolveButton->transform()->Find(kArrowName))
    StartBlink(arrow->GetComponent<UIWidget>(), 0.004f, 1, 0.004f, 0.5f, evolveHintBlinks);
  Show(HintObject(evolveButton, kEvolveHintName), true);
  // The timer starts at the first showing and is not restarted. If the player leaves the pet page
  // after 2 of the 5 seconds and returns a second later, the hint shows for the remaining 2.
  if (!evolveHintTimerStarted) {
    evolveHintTimerStarted = true;
    // On the armoury's host, which stays active when the armoury closes: the hint is seen once all the same.
    if (const Ref<CoroutineHost> host = CoroutineHost::get_Instance()) {
      host->StartCoroutine(EvolveHintTimeout(this));
    } else {
      StartCoroutine(EvolveHintTimeout(this));
    }
  }
}

// The Evolve hint is seen once, for a few seconds.
Routine ArmouryHints::EvolveHintTimeout(Ref<ArmouryHints> hints) {
  // Counted in real time, so a stopped game clock does not hold the hint up.
  co_await WaitForSecondsRealtime(kEvolveHintSeconds);
  if (hints) hints->HideEvolveHint();
  // Stored even when the hints are gone by now, which is why the routine is static and tests its
  // reference first.
  Storage::SetInt(kEvolveHintDoneKey, 1);
}

// Runs as the button's click handler and also straight from a refresh. It does not bring up the
// Try it hint itself; the next Refresh does, on finding the flag set.
void ArmouryHints::DismissBuyHint() {
  StopBlinks(buyHintBlinks);
  if (buyButton) {
    buyButton->onClick.Remove(buyHintDismiss);
    Show(HintObject(buyButton->gameObject(), kBuyHintName), false);
  }
  PlayerPrefs::SetInt(kBuyHintDoneKey, 1);
}

void ArmouryHints::DismissHatchHint() {
  StopBlinks(hatchHintBlinks);
  if (hatchButton) {
    hatchButton->onClick.Remove(hatchHintDismiss);
    Show(HintObject(hatchButton->gameObject(), kHatchHintName), false);
  }
  MarkHatchHintDone();
}

// Leaves the done flag alone, so a hint hidden by a change of page can return until the timer
// stores it.
void ArmouryHints::HideEvolveHint() {
  StopBlinks(evolveHintBlinks);
  Show(HintObject(EvolveButton(), kEvolveHintName), false);
}

void ArmouryHints::OnRangeVisitedChanged() {
  // A change that leaves the value at zero or below is no visit, and the listening goes on.
  if (Storage::GetInt(ArmouryTryOut::kRangeVisitedKey) <= 0) return;
  Storage::RemoveKeyListener(ArmouryTryOut::kRangeVisitedKey, this, &ArmouryHints::OnRangeVisitedChanged);
  // Cleared with the removal, so that OnDestroy does not remove the listener a second time.
  rangeVisitListening = false;
  // The Try it arrow blinks in the Buy hint's list, so this is the list to stop.
  StopBlinks(buyHintBlinks);
  Show(HintObject(tryButton, kTryHintName), false);
}

}  // namespace quenzo
