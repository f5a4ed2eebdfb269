#include "game/match/network/in_match_armoury.h"

#include "engine/net/lan/local_network.h"
#include "engine/net/multiplayer.h"
#include "engine/net/rooms/realtime_network.h"
#include "game/core/definitions/match_travel.h"
#include "game/localization/localizer.h"
#include "game/match/hud/play_preparation.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/network/match_network_player.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/levels/player_experience.h"
#include "game/startup/training_state.h"

namespace quenzo {

QUENZO_REGISTER(InMatchArmoury);

void InMatchArmoury::Describe(Schema<InMatchArmoury>& schema) {
  schema.Required("participant", &InMatchArmoury::participant)
      .Method("OpenInMatchLobby", &InMatchArmoury::OpenInMatchLobby);
}

// Not before the guided first visit of the armoury, which keeps the player in it until its last step, and is given
// in the menu.
bool InMatchArmoury::CanOpenInMatchLobby() const {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  const bool visited =
      TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() > TrainingStep::ArmouryVisit;
  return visited && !participant->inMatchLobby && LobbyHub::Instance && !participant->matchEnded &&
         !(shop && shop->IsWindowOpen());
}

// The armoury over the match table, between two lives; closing it comes back here.
void InMatchArmoury::OpenInMatchLobby() {
  if (!CanOpenInMatchLobby()) {
    if (!LobbyHub::Instance && !participant->inMatchLobby) Log::Error("The match has no armoury to open");
    return;
  }
  PlayPreparation::SetHudAsideForArmoury();
  participant->inMatchLobby = LobbyHub::Instance;
  participant->inMatchLobby->returnAction = nullptr;
  ArmouryVisibility::SetLobbyShown(true);
  // Without captures: the armoury replaces its close action while it runs it.
  participant->inMatchLobby->closeAction = [] {
    if (const Ref<MatchNetworkPlayer> own = MatchNetworkPlayer::Local()) own->armoury->OnInMatchLobbyClosed();
  };
}

void InMatchArmoury::OnInMatchLobbyClosed() {
  if (!participant->inMatchLobby) return;
  if (PlayerExperience::Instance) PlayerExperience::Instance->SetLevelBarVisible(true);
  ArmouryVisibility::SetLobbyShown(false);
  participant->inMatchLobby->closeAction = [] {};
  participant->inMatchLobby = nullptr;
  participant->SendSkin();
  PlayPreparation::WakeHudAgainAfterArmoury();
}

void InMatchArmoury::CloseInMatchLobby(bool hideLobby) {
  if (!participant->inMatchLobby) return;
  if (hideLobby) ArmouryVisibility::SetLobbyShown(false);
  participant->inMatchLobby->closeAction = [] {};
  participant->inMatchLobby = nullptr;
}

}  // namespace quenzo
