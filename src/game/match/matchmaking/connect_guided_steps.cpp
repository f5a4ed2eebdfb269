#include "game/match/matchmaking/connect_guided_steps.h"

#include <algorithm>

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/util/common_utils.h"
#include "game/match/maps/map_card.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/mode_access.h"
#include "game/menus/popups/popup_queue.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr char kRewardShownKey[] = "connect.duelShown";
// Room for the quick play hint's line and arrow between the map list and the match buttons.
constexpr float kHintBand = 100;
constexpr int kFirstVisitProgressStep = 14;

// The hand presses, lets go, and rests on what it tapped: 0.8 s in all.
// Where the hand's fingertip rests on a card: near the top of its picture, so that the hand hangs over the picture
// and leaves the map's name under it to be read.
// The hand's top left corner, its fingertip, rests in the picture below the pill that says how busy the map is, right
// of the badge, and the hand ends above the map's name.
Vector3 HandRestOn(const Ref<MapCard>& card) {
  constexpr float kBelowTheTop = 46;
  constexpr float kLeftOfTheMiddle = 10;
  if (!card->picture) return card->transform()->position();
  const Rect area = card->picture->localRect();
  return card->picture->transform()->TransformPoint(
      {area.center().x - kLeftOfTheMiddle, area.yMax() - kBelowTheTop, 0});
}

Routine TapWith(Ref<GameObject> hand) {
  hand->transform()->set_localScale({0.8f, 0.8f, 1});
  co_await WaitForSeconds(0.15f);
  if (hand) hand->transform()->set_localScale(Vector3::one);
  co_await WaitForSeconds(0.65f);
}

}  // namespace

QUENZO_REGISTER(ConnectGuidedSteps);

void ConnectGuidedSteps::Describe(Schema<ConnectGuidedSteps>& schema) {
  schema.Required("screen", &ConnectGuidedSteps::screen)
      .Field("unlockMarker", &ConnectGuidedSteps::unlockMarker)
      .Field("pointsMissingNote", &ConnectGuidedSteps::pointsMissingNote)
      .Field("handPointer", &ConnectGuidedSteps::handPointer);
}

void ConnectGuidedSteps::SetUnlocked(const Ref<GameObject>& item, bool unlocked) {
  if (!item) return;
  if (const Ref<Transform> cover = item->transform()->Find("Cover")) cover->gameObject()->SetActive(!unlocked);
  if (const Ref<UIButton> button = item->GetComponent<UIButton>()) button->set_isEnabled(unlocked);
}

Routine ConnectGuidedSteps::RevealWithMarker(Ref<GameObject> item) {
  if (unlockMarker) {
    unlockMarker->transform()->set_position(item->transform()->position());
    unlockMarker->SetActive(true);
  }
  co_await WaitForSeconds(0.1f);
  SetUnlocked(item, true);
  co_await WaitForSeconds(1.4f);
  if (unlockMarker) unlockMarker->SetActive(false);
}

// What the guided steps hold back while they lead a newcomer: every way into a match but Quick Play.
std::vector<Ref<UIButton>> ConnectGuidedSteps::GuardedButtons() const {
  std::vector<Ref<UIButton>> guarded = {screen->lanButton, screen->browseButton, screen->quickPlayMapButton};
  if (screen->hangoutButton) guarded.push_back(screen->hangoutButton);
  return guarded;
}

// Each way comes back where the mode, its price and the chosen map would show it.
void ConnectGuidedSteps::ReleaseOtherWays() {
  guidedStepsActive = false;
  if (IsDestroyed()) return;
  for (const Ref<UIButton>& button : GuardedButtons()) {
    if (button) button->set_isEnabled(true);
  }
  const bool bought =
      ConnectScreenController::OnPeacefulMap() || ModeAccess::IsModeBought(MatchModeState::get_CurrentMode());
  if (screen->lanButton)
    screen->lanButton->gameObject()->SetActive(ModeAccess::IsLocalNetworkMode(MatchModeState::get_CurrentMode()));
  if (screen->browseButton) screen->browseButton->gameObject()->SetActive(bought);
  if (screen->quickPlayMapButton)
    screen->quickPlayMapButton->gameObject()->SetActive(
        bought && !(screen->maps->mapLockNotice && screen->maps->mapLockNotice->activeSelf()));
  if (screen->hangoutButton) screen->hangoutButton->gameObject()->SetActive(!ConnectScreenController::OnPeacefulMap());
}

Routine ConnectGuidedSteps::GuidedStepsRoutine() {
  guidedStepsActive = true;
  guidedStepsUnfinished = true;
  const int run = ++guidedStepsRun;
  const bool tutorial = !TrainingState::get_IsTrainingFinished();
  // A newcomer is led to quick play: the other ways into a match wait until the tutorial is over. Quick Play itself
  // answers from the first frame, while the hand shows the maps, since the hint points at it.
  const std::vector<Ref<UIButton>> guarded = GuardedButtons();
  if (tutorial) {
    for (const Ref<UIButton>& button : guarded) {
      button->set_isEnabled(false);
      button->gameObject()->SetActive(false);
    }
  }
  // However the steps end, at their close or stopped partway, the ways they held back come back with them; unless
  // the steps have started again meanwhile.
  struct Release {
    Ref<ConnectGuidedSteps> steps;
    int run;
    bool tutorial;
    ~Release() {
      if (!steps || steps->guidedStepsRun != run) return;
      // Nor does the hand or the marker stay behind, frozen where it stood.
      steps->StopHandHint();
      if (steps->unlockMarker) steps->unlockMarker->SetActive(false);
      if (tutorial) {
        steps->ReleaseOtherWays();
      } else {
        steps->guidedStepsActive = false;
      }
    }
  } release{Ref<ConnectGuidedSteps>(this), run, tutorial};
  std::vector<Ref<GameObject>> items;
  for (const int mode : ModeAccess::kStepModes)
    items.push_back(screen->ModeButton(mode));
  const Ref<GameObject> rewardItem = screen->ModeButton(GameMode::kDuel);
  const int count = static_cast<int>(items.size());
  const bool enoughPoints = ModeRules::Get().IsDuelOpen(RankProgress::get_PointsInRank());

  const int storedRewardShown = Storage::GetInt(kRewardShownKey);
  int rewardShown = enoughPoints ? storedRewardShown : 0;
  if (pointsMissingNote) pointsMissingNote->SetActive(!enoughPoints);
  SetUnlocked(rewardItem, rewardShown == 1);

  int storedUnlocked = Storage::GetInt(ModeAccess::kUnlockedCountKey);
  if (Storage::GetInt(ModeAccess::kAllUnlockedKey) == 1) storedUnlocked = count;
  int unlocked = std::clamp(storedUnlocked, 0, count);
  const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : count;
  const int unlockLimit = level < 4 ? level : count;
  // The first mode is open from the start: it never waits under its cover, nor for the reveal below.
  for (int at = 0; at < count; ++at)
    SetUnlocked(items[at], at < unlocked || (at == 0 && unlockLimit > 0));
  // A cover names the level that opens it only where the player's level does not yet: an item the level already
  // allows waits for its reveal under a bare cover. The first item needs no level at all.
  for (int at = 0; at < count; ++at) {
    const Ref<Transform> need = items[at] ? items[at]->transform()->Find("Cover/Level") : nullptr;
    if (!need) continue;
    need->gameObject()->SetActive(at > 0 && at >= std::max(unlocked, unlockLimit));
    need->GetComponent<UILabel>()->set_text(ModeAccess::LockText(ModeAccess::kStepModes[at]));
  }
  if (unlocked < std::min(unlockLimit, count)) {
    if (const Ref<PopupQueue> popups = PopupQueue::get_Instance()) popups->DelayNextCheck(20.1f);
  }
  if (unlocked == 0 && tutorial) {
    screen->maps->mapScrollView->onDragStarted.Add(this, &ConnectGuidedSteps::OnMapDragStarted);
    AnalyticsEvents::LogProgressStep(kFirstVisitProgressStep);
  }
  co_await WaitForSeconds(0.5f);

  const Ref<HintOverlay> hints = HintOverlay::get_Instance();
  while (unlocked < std::min(unlockLimit, count)) {
    // The first mode is open from the start; the others come with their marker.
    if (unlocked == 0) {
      SetUnlocked(items[0], true);
      if (tutorial) co_await HandHintRoutine();
    } else {
      co_await RevealWithMarker(items[unlocked]);
    }
    if (unlocked == 1 && tutorial && hints) {
      hints->Show(kModesHint);
      hints->Show(kMapsHint);
    }
    ++unlocked;
    Storage::SetInt(ModeAccess::kUnlockedCountKey, unlocked);
  }
  if (unlocked != storedUnlocked) Storage::SetInt(ModeAccess::kUnlockedCountKey, unlocked);
  if (rewardShown == 0 && enoughPoints && rewardItem) {
    co_await RevealWithMarker(rewardItem);
    rewardShown = 1;
  }
  if (rewardShown != storedRewardShown) Storage::SetInt(kRewardShownKey, rewardShown);
  // The hand has shown the way: every way into a match opens, and the hint points at the quickest one until the
  // player has once gone into a match from here.
  guidedStepsUnfinished = false;
  guidedStepsActive = false;
  if (tutorial) {
    ReleaseOtherWays();
    if (hints && Storage::GetInt(kMatchFoundKey) != 1) {
      hints->Show(kQuickPlayHint);
      // The list makes room in the frame that the hint comes, so that the hint is never drawn over the cards.
      if (!mapListRaised && screen->modePanel->activeSelf()) RaiseMapList(true);
    }
  }
}

Routine ConnectGuidedSteps::HandHintRoutine() {
  if (!handPointer) co_return;
  // The first two maps after the any-map card that a newcomer can play: a map still to be bought would only lead to
  // its price.
  std::vector<Ref<MapCard>> playable;
  for (const Ref<Transform>& child : screen->maps->mapGrid->transform()->children()) {
    const Ref<MapCard> card = child->GetComponent<MapCard>();
    if (card && child->gameObject()->activeSelf() && card->map && card->map->IsUsable()) playable.push_back(card);
  }
  if (playable.size() < 2) co_return;
  const Ref<MapCard> first = playable[0];
  const Ref<MapCard> second = playable[1];
  handHintStopped = false;
  handPointer->SetActive(!handHidden);
  co_await CommonUtils::MoveOverTime(handPointer, handPointer->transform()->position(), HandRestOn(first), 1);
  if (handHintStopped) co_return;
  co_await TapWith(handPointer);
  if (handHintStopped) co_return;
  screen->maps->SelectPendingMap(first->mapName);
  co_await WaitForSeconds(1);
  if (handHintStopped) co_return;
  co_await CommonUtils::MoveOverTime(handPointer, HandRestOn(first), HandRestOn(second), 1);
  co_await TapWith(handPointer);
  if (handHintStopped) co_return;
  screen->maps->SelectPendingMap(second->mapName);
  co_await WaitForSeconds(1);
  handPointer->SetActive(false);
}

void ConnectGuidedSteps::OnMapDragStarted() {
  if (handPointer && handPointer->activeSelf()) handPointer->SetActive(false);
  handHidden = true;
  screen->maps->mapScrollView->onDragStarted.Remove(this, &ConnectGuidedSteps::OnMapDragStarted);
}

void ConnectGuidedSteps::RestartGuidedSteps() {
  if (!guidedStepsActive && !guidedStepsUnfinished) return;
  StopCoroutine(&ConnectGuidedSteps::GuidedStepsRoutine);
  OnMapDragStarted();
  if (unlockMarker) unlockMarker->SetActive(false);
  handHidden = false;
  StartCoroutine(&ConnectGuidedSteps::GuidedStepsRoutine);
}

void ConnectGuidedSteps::StopHandHint() {
  if (handPointer) handPointer->SetActive(false);
  handHintStopped = true;
}

// The hint stands in the band that the raised list leaves above the match buttons, clear of the map cards.
bool ConnectGuidedSteps::HoldsOtherWays() const {
  return guidedStepsActive && !TrainingState::get_IsTrainingFinished();
}

void ConnectGuidedSteps::RaiseMapList(bool raised) {
  mapListRaised = raised;
  screen->maps->mapArea->anchors.bottom.absolute += raised ? kHintBand : -kHintBand;
  screen->maps->mapArea->UpdateAnchors();
  if (screen->maps->mapScrollView) screen->maps->mapScrollView->RestrictWithinBounds(true);
}

void ConnectGuidedSteps::NoteMatchFound() {
  if (Storage::GetInt(kMatchFoundKey) != 1) Storage::SetInt(kMatchFoundKey, 1);
  if (const Ref<HintOverlay> hints = HintOverlay::get_Instance()) hints->Hide(kQuickPlayHint);
}

}  // namespace quenzo
