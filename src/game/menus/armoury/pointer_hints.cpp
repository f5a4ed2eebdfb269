/*
 * Shows the armoury's arrow hints and blinks their arrows until the player has followed them.
 * RefreshHints stops the running blinks, then decides each hint afresh from the stored done flags,
 * the player's level and the chosen tab or category. A blink is a coroutine on the shared host,
 * ended through a stop token kept in one of three lists, so one group can stop without the others.
 * Dismissing hint A or B stops its blink, hides it and stores its flag; hint C ends by a timer,
 * and hint N when a stored key changes.
 */
#include <algorithm>
#include <memory>

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_widget.h"
#include "game/core/flow/coroutine_host.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_info_window.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/widgets/lists/lobby_animated_list.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Gives null for a missing root or child, which Show accepts, so callers pass the result on
// unchecked.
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
    // A stop takes effect at the blink's next step, not at the moment it is asked for. The token
    // leaves the list here, and the rest alpha keeps the arrow from freezing halfway.
    if (token->stopped) {
      std::erase(*list, token);
      if (widget) widget->set_alpha(rest);
      co_return;
    }
    // Swapping the ends makes the alpha run back. With 0.004, 1 and a period of 0.5 it is about
    // 0.502 after a quarter second, near 1 at half a second, and then falls again. A period of 0
    // swaps at every step and, through the guard against dividing by zero, jumps between the two
    // ends.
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
  // Without player experience the level reads as 1, which keeps back the hints that need a higher
  // one.
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
}

}  // namespace

void LobbyHub::StartBlink(const Ref<UIWidget>& widget, float from, float to, float rest, float period,
                          StopTokens& list) {
  const Ref<CoroutineHost> host = CoroutineHost::get_Instance();
  if (!host || !widget) return;
  // Each blink has its own token, so a refresh can stop the old blink and start a new one in the
  // same call without ending the new one too.
  auto token = std::make_shared<StopToken>();
  list.push_back(token);
  host->StartCoroutine(Blink(widget, from, to, rest, period, token, &list));
}

void LobbyHub::PulseOffersHint(const Ref<UIWidget>& widget, float from, float to, float rest, float period) {
  StartBlink(widget, from, to, rest, period, offersHintBlinks);
}

void LobbyHub::PulsePetHint(const Ref<UIWidget>& widget, float from, float to, float rest, float period) {
  StartBlink(widget, from, to, rest, period, petHintBlinks);
}

void LobbyHub::PulseEggsHint(const Ref<UIWidget>& widget, float from, float to, float rest, float period) {
  StartBlink(widget, from, to, rest, period, eggsHintBlinks);
}

// Sets flags and leaves the list alone, since each Blink removes its own token. Stopping twice
// does no harm.
void LobbyHub::StopTweens(StopTokens& list) {
  for (const std::shared_ptr<StopToken>& token : list)
    token->stopped = true;
}

void LobbyHub::StopOffersHintBlinks() {
  StopTweens(offersHintBlinks);
}

void LobbyHub::StopPetHintBlinks() {
  StopTweens(petHintBlinks);
}

void LobbyHub::StopEggsHintBlinks() {
  StopTweens(eggsHintBlinks);
}

void LobbyHub::MarkHintBDone() {
  Storage::SetInt(kHintBDoneKey, 1);
}

// Outside the guided first visit.
void LobbyHub::RefreshHints() {
  if (!ArmouryVisibility::IsLobbyShown()) return;
  // The methods below start blinks without looking for running ones; unless these are stopped
  // first, every refresh would add another blink to the same arrow.
  StopOffersHintBlinks();
  StopEggsHintBlinks();
  StopPetHintBlinks();
  RefreshHintsAAndN();
  RefreshHintB();
  // Hint C comes last and under its own guard, so a failure there leaves the hints before it in
  // place.
  try {
    RefreshHintC();
  } catch (const std::exception& error) {
    Log::Error("The pet's hint could not be shown: {}", error.what());
  }
}

// The pet page's Evolve, where copies of the chosen pet buy its next stage.
Ref<GameObject> LobbyHub::PetHintButton() const {
  return infoView ? infoView->offerButton : nullptr;
}

// The upgrades of a chosen weapon or gadget are open over the armoury.
bool LobbyHub::IsPreviewHintShown() const {
  return static_cast<bool>(ItemInfoWindow::Instance);
}

void LobbyHub::RefreshHintsAAndN() {
  const bool firstTab = GetSelectedTab() == HubTab::Offers;
  const Ref<GameObject> hintA = offersBuyButton ? HintObject(offersBuyButton->gameObject(), kHintAName) : nullptr;
  // Hint N has its turn only once hint A is done. At level 1 it stays hidden; from level 2, with
  // the range key still 0, it shows on the offers tab while buttonC is visible and no preview is
  // open. The two can share one blink list because a single refresh starts just one of them.
  if (PlayerPrefs::GetInt(kHintADoneKey, 0) == 1) {
    const Ref<GameObject> hintN = HintObject(buttonC, kHintNName);
    if (Storage::GetInt(kRangeHintKey) != 0 || PlayerLevel() <= 1) {
      Show(hintN, false);
      return;
    }
    const bool shown = buttonC && buttonC->activeInHierarchy() && firstTab && !IsPreviewHintShown();
    Show(hintN, shown);
    if (!shown) return;
    if (const Ref<Transform> arrow = buttonC->transform()->Find(kHintArrowName))
      PulseOffersHint(arrow->GetComponent<UIWidget>(), 0.004f, 1, 0.004f, 0.5f);
    // The flag keeps repeated refreshes from adding the listener again; OnRangeVisitedChanged
    // clears it.
    if (!rangeHintListening) {
      Storage::AddKeyListener(kRangeHintKey, this, &LobbyHub::OnRangeVisitedChanged);
      rangeHintListening = true;
    }
    return;
  }
  if (!offersBuyButton) return;
  if (!firstTab) {
    StopOffersHintBlinks();
    Show(hintA, false);
    // Off the offers tab a press of the button must not count as following the hint.
    offersBuyButton->onClick.Remove(hintADismiss);
    return;
  }
  if (const Ref<Transform> arrow = offersBuyButton->transform()->Find(kHintArrowName))
    PulseOffersHint(arrow->GetComponent<UIWidget>(), 0.004f, 1, 0.004f, 0.5f);
  Show(hintA, true);
  // The delegate is made once and kept, so that Contains and Remove look for the same one that was
  // added.
  if (!hintADismissMade) {
    hintADismiss = EventDelegate(this, &LobbyHub::DismissHintA);
    hintADismissMade = true;
  }
  if (!offersBuyButton->onClick.Contains(hintADismiss)) offersBuyButton->onClick.Add(hintADismiss);
  // An open preview counts as the hint followed: what was just set up is taken back and the flag
  // is stored, so the next refresh goes on to hint N.
  if (IsPreviewHintShown()) DismissHintA();
}

void LobbyHub::RefreshHintB() {
  const Ref<GameObject> hintB = HintObject(hintRoot, kHintBName);
  // Level 2 is the first at which hint B can show, and its stored flag rules it out for good.
  if (!PlayerExperience::Instance || PlayerLevel() <= 1 || Storage::GetInt(kHintBDoneKey) == 1) {
    Show(hintB, false);
    return;
  }
  if (currentCategory == ItemCategory::kEgg && hintButton) {
    const Ref<Transform> arrow = hintButton->transform()->Find(kHintArrowName);
    if (arrow) PulseEggsHint(arrow->GetComponent<UIWidget>(), 0.004f, 1, 0.004f, 0.5f);
    Show(hintB, true);
    if (!hintBDismissMade) {
      hintBDismiss = EventDelegate(this, &LobbyHub::DismissHintB);
      hintBDismissMade = true;
    }
    if (!hintButton->onClick.Contains(hintBDismiss)) hintButton->onClick.Add(hintBDismiss);
  } else {
    StopEggsHintBlinks();
    Show(hintB, false);
    // Outside the egg category the button's press must not mark hint B as done.
    if (hintButton) hintButton->onClick.Remove(hintBDismiss);
  }
}

void LobbyHub::RefreshHintC() {
  if (Storage::GetInt(kHintCDoneKey) == 1) {
    HideHintC();
    return;
  }
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  const Ref<GameObject> petButton = PetHintButton();
  const Ref<UIButton> button = petButton ? petButton->GetComponent<UIButton>() : nullptr;
  // The chosen tag must name a known pet and the button must be enabled, so a greyed button gets
  // no arrow.
  const bool shown = currentCategory == ItemCategory::kPet && pets && !pets->get_Entries().empty() &&
                     !currentSelection.tag.empty() && pets->FindPetById(currentSelection.tag) &&
                     petButton->activeInHierarchy() && button && button->isEnabled();
  if (!shown) {
    HideHintC();
    return;
  }
  if (const Ref<Transform> arrow = petButton->transform()->Find(kHintArrowName))
    PulsePetHint(arrow->GetComponent<UIWidget>(), 0.004f, 1, 0.004f, 0.5f);
  Show(HintObject(petButton, kHintCName), true);
  // The time runs from the first showing. Leaving the page hides the hint, but coming back does
  // not start the count again.
  if (!hintCTimerStarted) {
    hintCTimerStarted = true;
    StartCoroutine(&LobbyHub::HintCTimeout);
  }
}

// Hint C is seen once, for a few seconds.
Routine LobbyHub::HintCTimeout() {
  co_await WaitForSecondsRealtime(kHintCSeconds);
  HideHintC();
  // Stored at the end of the wait, so a player who quits earlier sees the hint again in the next
  // run.
  Storage::SetInt(kHintCDoneKey, 1);
}

// Reached by a press of the button or from RefreshHintsAAndN. The flag is stored even if the
// button is gone.
void LobbyHub::DismissHintA() {
  StopOffersHintBlinks();
  if (offersBuyButton) {
    offersBuyButton->onClick.Remove(hintADismiss);
    Show(HintObject(offersBuyButton->gameObject(), kHintAName), false);
  }
  PlayerPrefs::SetInt(kHintADoneKey, 1);
}

void LobbyHub::DismissHintB() {
  StopEggsHintBlinks();
  if (hintButton) hintButton->onClick.Remove(hintBDismiss);
  Show(HintObject(hintRoot, kHintBName), false);
  MarkHintBDone();
}

// Stores nothing, so a later refresh may show the hint again; the done flag is left to
// HintCTimeout.
void LobbyHub::HideHintC() {
  StopPetHintBlinks();
  Show(HintObject(PetHintButton(), kHintCName), false);
}

void LobbyHub::OnRangeVisitedChanged() {
  // A change that leaves the key at 0 or below is ignored and the listener stays. The first
  // positive value ends hint N and the listening.
  if (Storage::GetInt(kRangeHintKey) <= 0) return;
  Storage::RemoveKeyListener(kRangeHintKey, this, &LobbyHub::OnRangeVisitedChanged);
  rangeHintListening = false;
  StopOffersHintBlinks();
  Show(HintObject(buttonC, kHintNName), false);
}

}  // namespace quenzo
