/*
 * Leads the player through the guided armoury visit one stage at a time. Check drives it: it takes
 * the stage on screen, or the saved one when none is shown, lets NextStage compare it with the
 * open tab, category and item, and passes the result to RunStage. A stage can go backwards when
 * the player wanders off. Three records are kept apart: shownStage is what is on screen, the saved
 * stage is where a later visit resumes, and the furthest shown stage keeps progress from being
 * reported again. Stage numbers also index steps and the markers' children, so all three must keep
 * the same order.
 */
#include "game/menus/armoury/armoury_tour.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_hints.h"
#include "game/menus/armoury/armoury_tabs.h"
#include "game/menus/armoury/item_card_grid.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The marker that stands for the stages from the skins' on: the close button's.
constexpr int kCloseMarker = ArmouryTour::kSeeSkins;

const std::string& TourWeapon() {
  return ItemTagTable::Tag(ItemTagTable::kDefaultSniper);
}

// The analytics progress step that a stage reports when it is first reached.
int ProgressStepOf(int stage) {
  switch (stage) {
    case ArmouryTour::kChooseRifle:
      return 9;
    case ArmouryTour::kOpenGear:
      return 10;
    case ArmouryTour::kEquipArmour:
      return 11;
    case ArmouryTour::kLastStage:
      return 12;
    // Zero means that the stage has no step to report, and RunStage then logs nothing.
    default:
      return 0;
  }
}

}  // namespace

QUENZO_REGISTER(ArmouryTour);

void ArmouryTour::Describe(Schema<ArmouryTour>& schema) {
  schema.Required("hub", &ArmouryTour::hub)
      .Field("markers", &ArmouryTour::markers)
      .Field("closeButton", &ArmouryTour::closeButton)
      .Field("screenTitle", &ArmouryTour::screenTitle)
      .Field("guide", &ArmouryTour::guide)
      .Field("guideLabel", &ArmouryTour::guideLabel);
}

void ArmouryTour::Awake() {
  if (markers) markers->SetActive(false);
  // The training finished elsewhere moves the visit on, or ends it.
  Storage::AddKeyListener(ProgressKeys::get_TutorialFinishedKey(), this, &ArmouryTour::Check);
}

void ArmouryTour::OnDestroy() {
  // The removal must name the same key, object and method as the registration, or a change of the
  // key could still call a destroyed tour.
  Storage::RemoveKeyListener(ProgressKeys::get_TutorialFinishedKey(), this, &ArmouryTour::Check);
}

int ArmouryTour::GetSavedStage() {
  return PlayerPrefs::GetInt(kStageKey, 0);
}

void ArmouryTour::SetSavedStage(int stage) {
  PlayerPrefs::SetInt(kStageKey, stage);
}

bool ArmouryTour::LoadoutHoldsTourWeapon() const {
  if (!ItemManager::sharedManager) return false;
  for (const ItemManager::Entry& slot : ItemManager::sharedManager->get_WeaponSlots()) {
    if (!slot || !slot->weapon) continue;
    // A slot holds a weapon object rather than a tag, so its cleaned name is looked up in the
    // registry and the record's tag is compared. A weapon without a record is passed over.
    const ItemRecord* record = ItemRegistry::GetByPrefabName(CommonUtils::GetCleanName(slot->weapon));
    if (record && record->Tag == TourWeapon()) return true;
  }
  return false;
}

// Safe to repeat while nothing has changed: the same stage is then simply hidden and shown again
// by RunStage. Outside the visit it only refreshes the ordinary hints.
void ArmouryTour::Check() {
  if (TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() != TrainingStep::ArmouryVisit) {
    if (const Ref<ArmouryHints> hints = hub->get_Hints()) hints->Refresh();
    return;
  }
  if (Storage::GetInt(ProgressKeys::get_TutorialFinishedKey()) > 0) {
    End();
    return;
  }
  // The saved stage counts only until something is shown. The steps within the weapon part are not
  // saved here, so a visit broken off while choosing the rifle resumes from the earlier saved
  // stage.
  int stage = shownStage >= 0 ? shownStage : GetSavedStage();
  if (stage < kOpenGear) {
    if (!ItemManager::sharedManager) return;
    // A player who already carries the tour weapon skips what is left of the weapon stages.
    if (LoadoutHoldsTourWeapon()) {
      SetSavedStage(kOpenGear);
      stage = kOpenGear;
    }
  } else if (Storage::GetString(ItemStorageKeys::get_WornArmourKey()) != ItemStorageKeys::get_WornArmourEmptyValue() &&
             !Storage::GetString(ItemStorageKeys::get_WornArmourKey()).empty() && GetSavedStage() <= kChooseArmour) {
    // Reached when real armour is worn, neither empty nor the stored value for none. Saving a
    // stage above kChooseArmour makes the condition fail next time, which keeps the progress step
    // from being logged on every Check.
    SetSavedStage(kOpenSkins);
    AnalyticsEvents::LogProgressStep(12);
    stage = kOpenSkins;
  }
  if (closeButton) closeButton->SetActive(stage > kCloseMarker);
  const int next = NextStage(stage);
  if (next >= 0 && next <= kLastStage) RunStage(next);
}

// More than a lookup: on some paths it saves the stage, changes the chosen item or shows the close
// button, so it should be called only when its answer will be acted on.
int ArmouryTour::NextStage(int stage) {
  const HubTab tab = hub->get_Tabs()->GetSelectedTab();
  const int category = hub->get_Choice()->get_Category();
  const std::string chosen = hub->get_Choice()->get_Current().tag;
  const bool onWeapons = tab == HubTab::Weapons;
  const bool onWear = tab == HubTab::Wear;
  switch (stage) {
    case kOpenWeapons:
      return onWeapons ? kChooseSniper : kOpenWeapons;
    case kChooseSniper:
      return !onWeapons ? kOpenWeapons : category == ItemCategory::kSniper ? kChooseRifle : kChooseSniper;
    case kChooseRifle:
    case kEquipRifle:
      // These tests run from the widest to the narrowest, so the player is sent back to the first
      // thing that no longer holds: the tab, then the sniper category, then the weapon itself.
      if (!onWeapons) return kOpenWeapons;
      if (category != ItemCategory::kSniper) return kChooseSniper;
      if (chosen != TourWeapon()) return kChooseRifle;
      if (stage == kChooseRifle) return kEquipRifle;
      if (!LoadoutHoldsTourWeapon()) return kEquipRifle;
      // The comparison keeps a later saved stage from being lowered.
      if (GetSavedStage() < kOpenGear) SetSavedStage(kOpenGear);
      return kOpenGear;
    case kOpenGear:
      return onWear ? kEquipArmour : kOpenGear;
    case kEquipArmour:
    case kChooseArmour:
      if (!onWear) return kOpenGear;
      if (category != ItemCategory::kArmour) return kChooseArmour;
      // Any other armour chosen here is replaced by the starter vest. Neither armour stage leads
      // on to the skins from here; Check makes that move once armour is worn.
      if (chosen != ItemGrants::kStarterVest)
        hub->get_Choice()->Choose({ItemGrants::kStarterVest, ItemCategory::kArmour});
      return kEquipArmour;
    case kOpenSkins:
      return tab == HubTab::Skins ? kSeeSkins : kOpenSkins;
    case kSeeSkins:
      // The stage waits for LastStageDelay, and the tab is not tested again, so leaving the skins
      // meanwhile does not send the visit back.
      if (!lastStageDelayDone) return kSeeSkins;
      SetSavedStage(kLastStage);
      // Check has already set the button from the stage before this move, kSeeSkins, which keeps
      // it hidden, so it has to be shown here.
      if (closeButton) closeButton->SetActive(true);
      return kLastStage;
    default:
      return kLastStage;
  }
}

std::optional<int> ArmouryTour::GetFurthestShownStage() {
  const int shown = PlayerPrefs::GetInt(kShownStageKey, -1);
  // Absence is stored as -1 because 0 is a real stage.
  return shown < 0 ? std::nullopt : std::optional(shown);
}

void ArmouryTour::SetFurthestShownStage(int stage) {
  PlayerPrefs::SetInt(kShownStageKey, stage);
}

void ArmouryTour::BuildSteps() {
  for (int index = 0; index <= kLastStage; ++index) {
    // Steps are added in stage order, which is what lets steps.at(stage) find the right one.
    steps.push_back({index, [tour = Ref<ArmouryTour>(this), index](bool show) {
                       if (tour) tour->OnStep(index, show);
                     }});
  }
}

// What a stage does besides its marker, as it is shown and as it is hidden.
void ArmouryTour::OnStep(int stage, bool show) {
  switch (stage) {
    case kChooseRifle:
    case kEquipRifle:
      // The tutorial weapon's card must stay where the marker points.
      hub->get_CardGrid()->HoldStill(show);
      break;
    case kEquipArmour:
      if (show && hub->get_Choice()->get_Category() == ItemCategory::kArmour &&
          hub->get_Choice()->get_Current().tag != ItemGrants::kStarterVest) {
        hub->get_Choice()->Choose({ItemGrants::kStarterVest, ItemCategory::kArmour});
      }
      break;
    case kSeeSkins:
      // RunStage hides and shows the current stage on every Check, so without this flag each call
      // would start another delay.
      if (show && !lastStageDelayStarted) {
        lastStageDelayStarted = true;
        StartCoroutine(&ArmouryTour::LastStageDelay);
      }
      break;
    default:
      break;
  }
}

Ref<GameObject> ArmouryTour::Marker(int index) const {
  // A missing marker gives null and callers skip it, so a stage can run without one.
  if (!markers || index < 0 || index >= markers->transform()->childCount()) return nullptr;
  return markers->transform()->GetChild(index)->gameObject();
}

void ArmouryTour::RunStage(int stage) {
  if (steps.empty()) BuildSteps();
  // The children are switched off before their parent is switched on, so none left active in the
  // scene appears with it. HideMarkers hides the guide too, and ShowGuide below brings it back.
  if (markers && !markers->activeSelf()) {
    HideMarkers();
    markers->SetActive(true);
  }
  if (shownStage >= 0) {
    // The old stage is released before the new one starts. From kChooseRifle to kEquipRifle the
    // card grid gets HoldStill(false) and then HoldStill(true); the other order would leave it
    // loose.
    steps.at(shownStage).handler(false);
    // The last stages share the close button's marker.
    if (const Ref<GameObject> marker = Marker(std::min(shownStage, kCloseMarker))) marker->SetActive(false);
  }
  const auto step = std::ranges::find_if(steps, [stage](const Step& s) { return s.index == stage; });
  if (step == steps.end()) throw ArgumentError("The guided visit has no stage " + std::to_string(stage));
  shownStage = stage;
  step->handler(true);
  ShowGuide(true);
  RefreshGuide();
  const std::optional<int> shown = GetFurthestShownStage();
  // The first stage ever shown logs step 8 and records 0, whatever its number. If that stage was
  // kOpenGear, the next run finds 0 below it, records kOpenGear and logs step 10.
  if (!shown) {
    AnalyticsEvents::LogProgressStep(8);
    SetFurthestShownStage(0);
  } else if (*shown < stage) {
    SetFurthestShownStage(stage);
    if (const int progress = ProgressStepOf(stage)) AnalyticsEvents::LogProgressStep(progress);
  }
  // Shown last because the old and new stage may share a marker, which was switched off above.
  if (const Ref<GameObject> marker = Marker(std::min(stage, kCloseMarker))) marker->SetActive(true);
}

// shownStage is kept, unlike in End, so the next Check carries on from the hidden stage.
void ArmouryTour::HideStage() {
  ShowGuide(false);
  if (shownStage < 0 || steps.empty()) return;
  steps.at(shownStage).handler(false);
  HideMarkers();
}

// The guide and the screen title take turns: showing one hides the other.
void ArmouryTour::ShowGuide(bool shown) {
  if (guide && guide->activeSelf() != shown) guide->SetActive(shown);
  if (screenTitle && screenTitle->activeSelf() == shown) screenTitle->SetActive(!shown);
}

// A stage's words; the localizer words them for the pointer in use.
std::string ArmouryTour::StageTerm(int stage) {
  return "armoury.tour." + std::to_string(stage);
}

// The stage's words, and while the back key was just refused, why it was. Without a stage to show, the guide stands
// only for as long as that reason.
void ArmouryTour::RefreshGuide() {
  if (!guideLabel) return;
  const bool refused = Time::realtimeSinceStartup() < stayNoticeUntil;
  std::string text = shownStage >= 0 ? Localizer::Get(StageTerm(shownStage)) : std::string();
  if (refused) {
    const bool inVisit =
        !TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit;
    // The first reason that applies wins, so the waiting armour is named even when the visit is
    // also under way.
    const std::string why = Localizer::Get(hub->get_TrainingPending() ? kArmourFirstTerm
                                           : !inVisit                 ? kByArrowTerm
                                           : IsAtWayOut()             ? kKeyLaterTerm
                                                                      : kStayTerm);
    // The reason goes on the first line with the stage's words beneath it, or stands alone when
    // there is no stage.
    text = text.empty() ? why : why + "\n" + text;
  }
  // Once the reason expires with no stage shown, the text is empty and this hides the guide again.
  if (shownStage < 0) ShowGuide(!text.empty());
  if (!text.empty()) guideLabel->set_text(text);
}

// Before the visit's first stage has come, during the visit and at its end, before the training is done, and while the
// loaner armour waits to be replaced.
void ArmouryTour::SayWhyTheArmouryStays() {
  // Set before RefreshGuide, which compares the clock with it to decide whether the reason is
  // shown.
  stayNoticeUntil = Time::realtimeSinceStartup() + kStayNoticeSeconds;
  RefreshGuide();
  // A repeated refusal replaces the pending wait, so one routine remains, timed from the latest
  // press.
  StopCoroutine(&ArmouryTour::StayNoticeRoutine);
  StartCoroutine(&ArmouryTour::StayNoticeRoutine);
}

Routine ArmouryTour::StayNoticeRoutine() {
  co_await WaitForSecondsRealtime(kStayNoticeSeconds);
  // The deadline has run out by now, so this refresh drops the reason and leaves the stage's
  // words, if there are any.
  RefreshGuide();
}

Routine ArmouryTour::LastStageDelay() {
  co_await WaitForSecondsRealtime(kLastStageDelaySeconds);
  // The flag must be set before Check, because NextStage reads it to let the visit reach its last
  // stage.
  lastStageDelayDone = true;
  Check();
}

void ArmouryTour::End() {
  // A call before the tutorial is stored as finished changes nothing.
  if (Storage::GetInt(ProgressKeys::get_TutorialFinishedKey()) < 1) return;
  // The stage is released while shownStage still names it, so that a card grid held for the rifle
  // is let go.
  if (shownStage >= 0 && !steps.empty()) steps.at(shownStage).handler(false);
  shownStage = -1;
  ShowGuide(false);
  if (markers) markers->SetActive(false);
  if (closeButton) closeButton->SetActive(true);
}

void ArmouryTour::HideMarkers() {
  // The guide goes with the markers, so a caller that still needs it must show it again
  // afterwards.
  ShowGuide(false);
  if (!markers) return;
  for (int index = 0; index < markers->transform()->childCount(); ++index) {
    markers->transform()->GetChild(index)->gameObject()->SetActive(false);
  }
}

}  // namespace quenzo
