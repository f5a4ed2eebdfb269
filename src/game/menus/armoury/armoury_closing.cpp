#include "game/menus/armoury/armoury_closing.h"

#include "engine/base/log.h"
#include "engine/scene/game_time.h"
#include "game/core/components/button_handler.h"
#include "game/menus/armoury/armoury_purchases.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/profile/profile_window.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// The analytics step of leaving the armoury at the end of the guided first visit.
constexpr int kArmouryLeftProgressStep = 13;

}  // namespace

QUENZO_REGISTER(ArmouryClosing);

void ArmouryClosing::Describe(Schema<ArmouryClosing>& schema) {
  schema.Required("hub", &ArmouryClosing::hub)
      .Field("closeButtonHandler", &ArmouryClosing::closeButtonHandler)
      .Method("RequestClose", &ArmouryClosing::RequestClose);
}

void ArmouryClosing::Awake() {
  if (closeButtonHandler) closeButtonHandler->Clicked.Add(this, &ArmouryClosing::RequestClose);
}

void ArmouryClosing::LateUpdate() {
  if (closeRequested) {
    StartCoroutine(&ArmouryClosing::CloseRoutine);
    closeRequested = false;
  }
  CloseAfterShop();
}

void ArmouryClosing::OnBackButton() {
  // A shop open over the armoury goes first; the next press leaves the armoury.
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) {
    shop->OnBackPressed();
    return;
  }
  // The profile window keeps the key while the armoury has stepped aside for it; an armoury shown over the window
  // takes the key itself.
  const Ref<ProfileWindow> profile = ProfileWindow::get_Instance();
  if (profile && profile->get_IsOpen() && !ArmouryVisibility::IsLobbyShown()) return;
  // Until the training has come past the guided first visit, the back key does not leave: the way out is the back
  // arrow, which the visit opens at its last stage and which a training left half-way leaves open. The guide's words
  // say so.
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() <= TrainingStep::ArmouryVisit) {
    if (ArmouryVisibility::IsLobbyShown() && hub->get_Tour()) hub->get_Tour()->SayWhyTheArmouryStays();
    return;
  }
  if (hub->get_TrainingPending()) {
    if (ArmouryVisibility::IsLobbyShown() && hub->get_Tour()) hub->get_Tour()->SayWhyTheArmouryStays();
    return;
  }
  if (ArmouryVisibility::IsLobbyShown()) closeRequested = true;
}

void ArmouryClosing::RequestClose() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && shop->IsWindowOpen()) {
    // The shop closes as its own button would close it, and the armoury follows once it has.
    Log::Info("The shop closes before the armoury");
    shop->OnBackPressed();
    closeAfterShopUntil = Time::realtimeSinceStartup() + kCloseAfterShopSeconds;
    return;
  }
  StartCoroutine(&ArmouryClosing::CloseRoutine);
}

// The close asked for while the shop was open, once the shop has gone.
void ArmouryClosing::CloseAfterShop() {
  if (closeAfterShopUntil == 0) return;
  if (Time::realtimeSinceStartup() > closeAfterShopUntil) {
    closeAfterShopUntil = 0;
    return;
  }
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop && (shop->IsWindowOpen() || shop->get_IsSwitching())) return;
  closeAfterShopUntil = 0;
  if (ArmouryVisibility::IsLobbyShown() && !closing) StartCoroutine(&ArmouryClosing::CloseRoutine);
}

Routine ArmouryClosing::CloseRoutine() {
  closing = true;
  hub->get_Purchases()->SetPendingConfirm(false, "");
  co_await NextFrame();
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit &&
      ArmouryTour::GetSavedStage() == ArmouryTour::kLastStage) {
    TrainingState::set_TrainingStep(TrainingStep::FirstMatches);
    if (const Ref<HintOverlay> hints = HintOverlay::get_Instance()) hints->QueueStartupHints();
    AnalyticsEvents::LogProgressStep(kArmouryLeftProgressStep);
    if (const Ref<ArmouryTour> tour = hub->get_Tour()) tour->HideMarkers();
  }
  // The screen that opened the armoury takes it back, once: a later visit from elsewhere brings its own. Should that
  // screen have gone (a scene change took it), the armoury still closes.
  if (const std::function<void()> action = std::exchange(hub->returnAction, nullptr)) action();
  if (ArmouryVisibility::IsLobbyShown()) ArmouryVisibility::SetLobbyShown(false);
  if (hub->closeAction) hub->closeAction();
  hub->set_TrainingPending(false);
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(false);
  hub->get_Purchases()->set_PendingText("");
  closing = false;
}

}  // namespace quenzo
