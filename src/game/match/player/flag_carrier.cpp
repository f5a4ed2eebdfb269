/*
 * Runs capture the flag for one player. UpdateFlags works out which flag is his own and which the
 * enemy's, then lets him return, take or capture by distance alone. The player's own device
 * decides, changes the flag and sends an RPC; the On... handlers then tell the player of each
 * receiving device, through his feed and his sounds. carryingFlag links the steps: taking sets it,
 * and capturing, dropping or returning clears it. ownFlag and enemyFlag must be set before the
 * touch, capture and drop methods run, since these use them unchecked.
 */
#include "game/match/player/flag_carrier.h"

#include "engine/audio/audio_clip.h"
#include "engine/net/network_view.h"
#include "game/core/text/word_filter.h"
#include "game/localization/localizer.h"
#include "game/match/flags/capture_flag.h"
#include "game/match/hud/hud_mode_panels.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/flag_match_score.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/quests/quest_mediator.h"
#include "protocol/game_modes.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr float kReach = 1.5f;
constexpr int kFlagCaptureAction = 4;

// The comparison is strict: at a distance of exactly 1.5 the two are not yet near.
bool IsNear(const Ref<Transform>& body, const Ref<Transform>& other) {
  return Vector3::Distance(body->position(), other->position()) < kReach;
}

// The announcer's event for the first, second and third capture of a life; later ones count as the first.
ScoreEvent CaptureEvent(int captures) {
  if (captures == 2) return ScoreEvent::FlagCapture2;
  if (captures == 3) return ScoreEvent::FlagCapture3;
  return ScoreEvent::FlagCapture1;
}

// Compares sides as seen from this device. For a blue local player a team-one flag gives true ==
// true, so it is ours; for a red one false == true, so it is not. It reads Local() unchecked,
// which is why the handlers test that first.
bool IsOurs(bool isTeamOne) {
  return (PlayerController::Local()->get_Team() == TeamSide::kBlue) == isTeamOne;
}

std::string WithName(const std::string& playerName, std::string_view term) {
  return WordFilter::Filter(playerName) + " " + Localizer::Get(term);
}

}  // namespace

QUENZO_REGISTER(FlagCarrier);

void FlagCarrier::Describe(Schema<FlagCarrier>& schema) {
  // The player and the drop anchor are required because the code uses them without a null check.
  // Each handler sent through networkView has its Remote entry here.
  schema.Required("player", &FlagCarrier::player)
      .Required("flagDropAnchor", &FlagCarrier::flagDropAnchor)
      .Field("flagCaptureSound", &FlagCarrier::flagCaptureSound)
      .Field("flagAlertSound", &FlagCarrier::flagAlertSound)
      .Field("captureWinSound", &FlagCarrier::captureWinSound)
      .Field("captureLossSound", &FlagCarrier::captureLossSound)
      .Remote("RpcFlagReturned", &FlagCarrier::OnFlagReturned)
      .Remote("RpcFlagTaken", &FlagCarrier::OnFlagTaken)
      .Remote("RpcFlagCaptured", &FlagCarrier::OnFlagCaptured)
      .Remote("RpcFlagDropped", &FlagCarrier::OnFlagDropped);
}

void FlagCarrier::UpdateFlags() {
  if (PlayerController::MatchMode() != GameMode::kCaptureTheFlag) return;
  const int team = player->get_Team();
  if (team != TeamSide::kNone) {
    // Looked up only while empty, so the search by tag stops once the base is found. LeaveSide
    // empties it to make the search start again.
    if (!ownFlagBase) ownFlagBase = GameObject::FindWithTag(team == TeamSide::kBlue ? "BlueBase" : "RedBase");
    // The master may create the flags after this player.
    if (!teamOneFlag) teamOneFlag = MatchSceneInitializer::teamOneFlag;
    if (!teamTwoFlag) teamTwoFlag = MatchSceneInitializer::teamTwoFlag;
    // Assigned anew each frame, so a flag that turns up late is picked up as soon as its team's
    // reference is filled.
    ownFlag = team == TeamSide::kBlue ? teamOneFlag : teamTwoFlag;
    enemyFlag = team == TeamSide::kBlue ? teamTwoFlag : teamOneFlag;
  }
  if (!ownFlag || !enemyFlag) return;

  TouchFlags();
  // Worked out after TouchFlags, so a flag taken in this very frame already counts as carried.
  const bool broughtHome = carryingFlag && ownFlagBase && IsNear(player->myTransform, ownFlagBase->transform());
  // A capture needs the player's own flag at its base. If it is away, he keeps the enemy's flag
  // and gets the hint below instead.
  if (broughtHome && ownFlag->atBase) CaptureEnemyFlag();
  const Ref<MatchHud>& hud = player->hud;
  if (!hud) return;
  // Place and Cancel stand where the line does while a deployable is put down: it waits, and comes back if still due.
  const bool placing = hud->placement && hud->placement->placementPanelOpen;
  Show(hud->modes->flagHint, broughtHome && !ownFlag->atBase && !placing);
  // Reads carryingFlag again rather than broughtHome, so the indicator goes out in the same frame
  // as a capture.
  Show(hud->modes->carryIndicator, carryingFlag);
}

void FlagCarrier::TouchFlags() {
  // Touching his own flag sends it home only when it lies away from its base and nobody carries
  // it.
  if (!ownFlag->isCarried && !ownFlag->atBase && IsNear(player->myTransform, ownFlag->transform())) {
    SendFlagReturned(ownFlag->isTeamOneFlag);
    ownFlag->ReturnToBase();
  }
  const bool canBeTaken = !enemyFlag->isCarried && IsShown(enemyFlag->bothTeamsIndicator);
  if (canBeTaken && !player->get_IsDead() && IsNear(player->myTransform, enemyFlag->transform())) {
    // The carrier is recorded by the owner id of his network view; the flag itself is changed
    // before the others hear of it.
    enemyFlag->SetCarrier(player->networkView->ownerId());
    carryingFlag = true;
    player->networkView->RPC(&FlagCarrier::OnFlagTaken, RpcTarget::All, enemyFlag->isTeamOneFlag,
                             player->appearance->nickname);
  }
}

void FlagCarrier::CaptureEnemyFlag() {
  player->PlaySound(flagCaptureSound);
  if (player->networkLink->record) player->networkLink->record->flagScore->FlagCaptured();
  // Counted before the event is chosen, so the first capture passes 1 to CaptureEvent.
  ++flagCaptures;
  if (!MatchNetworkPlayer::IsUnrankedMatch()) QuestMediator::NotifyPlayerAction(kFlagCaptureAction);
  player->announcer->AddScoreEvent(CaptureEvent(flagCaptures));
  carryingFlag = false;
  // Sends the capturer's side, the opposite of the flag's: with team two's flag brought home, the
  // argument is true for team one. It goes to the others only, as the capturer gets his own
  // wording below.
  player->networkView->RPC(&FlagCarrier::OnFlagCaptured, RpcTarget::Others, !enemyFlag->isTeamOneFlag,
                           player->appearance->nickname);
  player->feed->ShowFeedMessage(Localizer::Get("player.flagCapturedByYou"));
  enemyFlag->ReturnToBase();
}

// Needs enemyFlag to be set. The flag is put down at the anchor's place and rotation, while the
// RPC to all, this device included, brings the sound and the feed line.
void FlagCarrier::DropFlag() {
  carryingFlag = false;
  player->networkView->RPC(&FlagCarrier::OnFlagDropped, RpcTarget::All, enemyFlag->isTeamOneFlag,
                           player->appearance->nickname);
  enemyFlag->DropAt(flagDropAnchor->transform()->position(), flagDropAnchor->transform()->rotation());
}

void FlagCarrier::ReturnCarriedFlag() {
  // The exchange clears the mark even when there is no enemy flag, and makes a second call do
  // nothing.
  if (!std::exchange(carryingFlag, false) || !enemyFlag) return;
  enemyFlag->ReturnToBase();
  SendFlagReturned(enemyFlag->isTeamOneFlag);
}

void FlagCarrier::LeaveSide() {
  // Must come before the references are emptied, because the return goes through enemyFlag.
  // teamOneFlag and teamTwoFlag stay, as they do not depend on the side.
  ReturnCarriedFlag();
  ownFlagBase = nullptr;
  ownFlag = enemyFlag = nullptr;
}

void FlagCarrier::SendFlagReturned(bool flagIsTeamOne) {
  player->networkView->RPC(&FlagCarrier::OnFlagReturned, RpcTarget::All, flagIsTeamOne);
}

void FlagCarrier::OnFlagReturned(bool flagIsTeamOne) {
  // Runs on the sender's copy on each device, while the message goes to that device's own player.
  // Without a local player there is nobody to tell.
  if (!PlayerController::Local() || !player->IsCalledByOwner()) return;
  MessageFeed::Local()->ShowFeedMessage(
      Localizer::Get(IsOurs(flagIsTeamOne) ? "player.ownFlagReturned" : "player.enemyFlagReturned"));
}

void FlagCarrier::OnFlagTaken(bool flagIsTeamOne, std::string carrierName) {
  if (!PlayerController::Local() || !player->IsCalledByOwner()) return;
  MessageFeed::Local()->ShowFeedMessage(
      WithName(carrierName, IsOurs(flagIsTeamOne) ? "player.ownFlagTaken" : "player.enemyFlagTaken"));
}

void FlagCarrier::OnFlagCaptured(bool capturerIsTeamOne, std::string capturerName) {
  if (!PlayerController::Local() || !player->IsCalledByOwner()) return;
  const bool scored = IsOurs(capturerIsTeamOne);
  // The scoring side reads who captured; the other side gets a line without a name.
  MessageFeed::Local()->ShowFeedMessage(scored ? WithName(capturerName, "player.flagCaptured")
                                               : Localizer::Get("player.flagLost"));
  // On the local player's source, so that it is heard across the map.
  PlayerController::Local()->PlaySound(scored ? captureWinSound : captureLossSound);
}

void FlagCarrier::OnFlagDropped(bool flagIsTeamOne, std::string carrierName) {
  if (!PlayerController::Local() || !player->IsCalledByOwner()) return;
  PlayerController::Local()->PlaySound(IsOurs(flagIsTeamOne) ? flagCaptureSound : flagAlertSound);
  // Clears the mark on this device's copy of the carrier too, not just on the device that dropped
  // the flag.
  carryingFlag = false;
  MessageFeed::Local()->AddFeedLineFromTable(WordFilter::Filter(carrierName), HitKind::Flag);
}

}  // namespace quenzo
