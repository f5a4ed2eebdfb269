/*
 * Leads a player in training through the armoury stage by stage. RunTutorialCheck decides whether
 * the visit is on and where it stands, NextTutorialStage turns the open tab, category and item
 * into the next stage, and RunTutorialStage hides the old stage and shows the new one. Three
 * numbers are kept apart: the step on screen, held in the hub; the stage reached, held in the
 * preferences; and the furthest stage shown, also in the preferences, by which RunTutorialStage
 * reports progress. Once the stored state flag is set, EndTutorial takes everything down.
 */
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/storage_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_hints.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The marker that stands for the stages from 8 on: the close button's.
constexpr int kCloseMarker = 8;

const std::string& TutorialWeapon() {
  return ItemTagTable::Tag(ItemTagTable::kDefaultSniper);
}

// The analytics progress step that a stage reports when it is first reached.
int ProgressStepOf(int stage) {
  switch (stage) {
    case 2:
      return 9;
    case 4:
      return 10;
    case 5:
      return 11;
    case 9:
      return 12;
    default:
      return 0;
  }
}

}  // namespace

int LobbyHub::GetTutorialStage() {
  return PlayerPrefs::GetInt(kTutorialStageKey, 0);
}

void LobbyHub::SetTutorialStage(int stage) {
  PlayerPrefs::SetInt(kTutorialStageKey, stage);
}

// Looks at what is carried, not at what is owned: each weapon's prefab name is cleaned and looked
// up in the registry, and the record's tag is compared. Empty slots and unregistered weapons are
// passed over.
bool LobbyHub::LoadoutHoldsTutorialWeapon() const {
  if (!ItemManager::sharedManager) return false;
  for (const ItemManager::Entry& slot : ItemManager::sharedManager->get_WeaponSlots()) {
    if (!slot || !slot->weapon) continue;
    const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(slot->weapon));
    if (record && record->Tag == TutorialWeapon()) return true;
  }
  return false;
}

void LobbyHub::RunTutorialCheck() {
  if (TrainingState::get_IsTrainingFinished() ||
      TrainingState::get_TrainingStep() != TrainingState::kArmouryVisitStep) {
    if (hints) hints->Refresh();
    return;
  }
  if (Storage::GetInt(StorageKeys::get_StoredStateFlagKey()) > 0) {
    EndTutorial();
    return;
  }
  // The step on screen wins over the saved stage, which serves when none is shown yet. A negative
  // step means none.
  int stage = currentTutorialStep >= 0 ? currentTutorialStep : GetTutorialStage();
  if (stage < 4) {
    if (!ItemManager::sharedManager) return;
    // A weapon already carried skips the weapon stages: from 1 the visit goes straight to 4, and 4
    // is saved so that a later visit resumes there.
    if (LoadoutHoldsTutorialWeapon()) {
      SetTutorialStage(4);
      stage = 4;
    }
  } else if (Storage::GetString(StorageKeys::get_WornSlot4Key()) != StorageKeys::get_WornSlot4EmptyValue() &&
             !Storage::GetString(StorageKeys::get_WornSlot4Key()).empty() && GetTutorialStage() <= 6) {
    // Something is worn in the slot, so the wear stages are done. Saving 7 makes the test above
    // fail from then on, which keeps this branch from logging the step again.
    SetTutorialStage(7);
    AnalyticsEvents::LogProgressStep(12);
    stage = 7;
  }
  if (closeButton) closeButton->SetActive(stage > kCloseMarker);
  const int next = NextTutorialStage(stage);
  if (next >= 0 && next <= kLastTutorialStage) RunTutorialStage(next);
}

// Gives the stage that fits where the player is now, which may lie before the given one. From
// stage 2, leaving the weapons tab gives 0, another weapon category gives 1, and the right
// category with another item stays at 2. It also saves stages, selects the starter armour and
// shows the close button on the way, so it is no mere query.
int LobbyHub::NextTutorialStage(int stage) {
  const HubTab tab = GetSelectedTab();
  const bool onWeapons = tab == HubTab::Weapons;
  const bool onWear = tab == HubTab::Wear;
  switch (stage) {
    case 0:
      return onWeapons ? 1 : 0;
    case 1:
      return !onWeapons ? 0 : currentCategory == ItemCategory::kSniper ? 2 : 1;
    case 2:
    case 3:
      if (!onWeapons) return 0;
      if (currentCategory != ItemCategory::kSniper) return 1;
      if (currentSelection.tag != TutorialWeapon()) return 2;
      if (stage == 2) return 3;
      if (!LoadoutHoldsTutorialWeapon()) return 3;
      if (GetTutorialStage() < 4) SetTutorialStage(4);
      return 4;
    case 4:
      return onWear ? 5 : 4;
    case 5:
    case 6:
      if (!onWear) return 4;
      if (currentCategory != ItemCategory::kArmour) return 6;
      if (currentSelection.tag != ItemGrants::kStarterArmourB)
        SelectItem({ItemGrants::kStarterArmourB, ItemCategory::kArmour});
      return 5;
    case 7:
      return tab == HubTab::Skins ? 8 : 7;
    case 8:
      // Stage 8 is left by time alone: TutorialDelay sets the flag and runs the check again.
      if (!tutorialDelayDone) return 8;
      SetTutorialStage(kLastTutorialStage);
      if (closeButton) closeButton->SetActive(true);
      return kLastTutorialStage;
    default:
      return kLastTutorialStage;
  }
}

std::optional<int> LobbyHub::GetShownTutorialStage() {
  const int shown = PlayerPrefs::GetInt(kShownTutorialStageKey, -1);
  return shown < 0 ? std::nullopt : std::optional(shown);
}

void LobbyHub::SetShownTutorialStage(int stage) {
  PlayerPrefs::SetInt(kShownTutorialStageKey, stage);
}

void LobbyHub::BuildTutorialSteps() {
  for (int index = 0; index <= kLastTutorialStage; ++index) {
    // Steps are added in stage order from 0, so that a stage number is also its index here, as the
    // at() calls rely on. The null test lets a handler do nothing once its hub is gone.
    tutorialSteps.push_back({index, [hub = Ref<LobbyHub>(this), index](int phase) {
                               if (hub) hub->OnTutorialStep(index, phase);
                             }});
  }
}

// What a stage does besides its marker: phase 0 shows it, phase 1 hides it.
void LobbyHub::OnTutorialStep(int stage, int phase) {
  const bool show = phase == 0;
  switch (stage) {
    case 2:
    case 3:
      // The tutorial weapon's card must stay where the marker points.
      if (show) listScrollView->ResetPosition();
      // Hiding the stage gives scrolling back, so a shown stage must get its phase 1 before it is
      // dropped.
      listScrollView->set_enabled(!show);
      break;
    case 5:
      if (show && currentCategory == ItemCategory::kArmour && currentSelection.tag != ItemGrants::kStarterArmourB)
        SelectItem({ItemGrants::kStarterArmourB, ItemCategory::kArmour});
      break;
    case kCloseMarker:
      // A check that stays at 8 shows the stage again; the flag keeps that from starting a second
      // wait.
      if (show && !tutorialDelayStarted) {
        tutorialDelayStarted = true;
        StartCoroutine(&LobbyHub::TutorialDelay);
      }
      break;
    default:
      break;
  }
}

Ref<GameObject> LobbyHub::TutorialMarker(int index) const {
  if (!tutorialMarkers || index < 0 || index >= tutorialMarkers->transform()->childCount()) return nullptr;
  return tutorialMarkers->transform()->GetChild(index)->gameObject();
}

void LobbyHub::RunTutorialStage(int stage) {
  if (tutorialSteps.empty()) BuildTutorialSteps();
  if (tutorialMarkers && !tutorialMarkers->activeSelf()) {
    HideTutorialMarkers();
    tutorialMarkers->SetActive(true);
  }
  // The old stage goes before the new one comes, because they may share a marker: 9 falls on
  // min(9, 8) = 8, and hiding last would put out the marker just lit.
  if (currentTutorialStep >= 0) {
    tutorialSteps.at(currentTutorialStep).handler(1);
    // The last stages share the close button's marker.
    if (const Ref<GameObject> marker = TutorialMarker(std::min(currentTutorialStep, kCloseMarker)))
      marker->SetActive(false);
  }
  const auto step = std::ranges::find_if(tutorialSteps, [stage](const TutorialStep& s) { return s.index == stage; });
  if (step == tutorialSteps.end()) throw ArgumentError("The guided visit has no stage " + std::to_string(stage));
  currentTutorialStep = stage;
  step->handler(0);
  ShowTutorialGuide(true);
  RefreshTutorialGuide();
  const std::optional<int> shown = GetShownTutorialStage();
  // The first stage ever shown logs step 8 and stores 0, whatever its number. After that only a
  // stage beyond the stored one counts: with 2 stored, stage 4 stores 4 and logs 10, and going
  // back to 1 logs nothing.
  if (!shown) {
    AnalyticsEvents::LogProgressStep(8);
    SetShownTutorialStage(0);
  } else if (*shown < stage) {
    SetShownTutorialStage(stage);
    if (const int progress = ProgressStepOf(stage)) AnalyticsEvents::LogProgressStep(progress);
  }
  if (const Ref<GameObject> marker = TutorialMarker(std::min(stage, kCloseMarker))) marker->SetActive(true);
}

// The step is kept, so that the next RunTutorialCheck goes on from it.
void LobbyHub::HideTutorialStep() {
  ShowTutorialGuide(false);
  if (currentTutorialStep < 0 || tutorialSteps.empty()) return;
  tutorialSteps.at(currentTutorialStep).handler(1);
  HideTutorialMarkers();
}

void LobbyHub::ShowTutorialGuide(bool shown) {
  if (tutorialGuide && tutorialGuide->activeSelf() != shown) tutorialGuide->SetActive(shown);
  if (screenTitle && screenTitle->activeSelf() == shown) screenTitle->SetActive(!shown);
}

// A stage's words; the localizer words them for the pointer in use.
std::string LobbyHub::TourTerm(int stage) {
  return "armoury.tour." + std::to_string(stage);
}

// The stage's words, and while the back key was just refused, why it was. Without a stage to show, the guide stands
// only for as long as that reason.
void LobbyHub::RefreshTutorialGuide() {
  if (!tutorialGuideLabel) return;
  const bool refused = Time::realtimeSinceStartup() < stayNoticeUntil;
  std::string text = currentTutorialStep >= 0 ? Localizer::Get(TourTerm(currentTutorialStep)) : std::string();
  if (refused && (trainingPending || !IsTutorialAtWayOut())) {
    const std::string why = Localizer::Get(trainingPending ? kArmourFirstTerm : kStayTerm);
    text = text.empty() ? why : why + "\n" + text;
  }
  if (currentTutorialStep < 0) ShowTutorialGuide(!text.empty());
  if (!text.empty()) tutorialGuideLabel->set_text(text);
}

Routine LobbyHub::StayNoticeRoutine() {
  co_await WaitForSecondsRealtime(kStayNoticeSeconds);
  RefreshTutorialGuide();
}

Routine LobbyHub::TutorialDelay() {
  co_await WaitForSecondsRealtime(kTutorialDelaySeconds);
  tutorialDelayDone = true;
  RunTutorialCheck();
}

void LobbyHub::EndTutorial() {
  if (Storage::GetInt(StorageKeys::get_StoredStateFlagKey()) < 1) return;
  // Phase 1 of the shown stage runs before the step becomes -1, so that a scroll lock is undone.
  if (currentTutorialStep >= 0 && !tutorialSteps.empty()) tutorialSteps.at(currentTutorialStep).handler(1);
  currentTutorialStep = -1;
  ShowTutorialGuide(false);
  if (tutorialMarkers) tutorialMarkers->SetActive(false);
  if (closeButton) closeButton->SetActive(true);
}

void LobbyHub::HideTutorialMarkers() {
  ShowTutorialGuide(false);
  if (!tutorialMarkers) return;
  for (int index = 0; index < tutorialMarkers->transform()->childCount(); ++index) {
    tutorialMarkers->transform()->GetChild(index)->gameObject()->SetActive(false);
  }
}

}  // namespace quenzo
