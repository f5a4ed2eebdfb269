/*
 * The PlayerController's own handling of capture the flag, with the team as a number: 0 is no
 * side, 1 goes with the blue base, and any other value with the red one. UpdateFlag finds the base
 * and both flags, then lets TouchFlags return or take a flag and CaptureEnemyFlag score. The
 * acting player's device changes the flag and sends an RPC, whose handler informs the local player
 * of each device it reaches. carryingFlag holds the state between frames.
 */
#include "engine/net/network_view.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/text/word_filter.h"
#include "game/localization/localizer.h"
#include "game/match/flags/capture_flag.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/quests/quest_mediator.h"

namespace quenzo {

using namespace player_support;

namespace {

constexpr float kReach = 1.5f;
constexpr int kFlagCaptureAction = 4;

bool IsNear(const Ref<Transform>& body, const Ref<Transform>& other) {
  return Vector3::Distance(body->position(), other->position()) < kReach;
}

// The announcer's event for the first, second and third capture of a life; later ones count as the first.
int CaptureEvent(int captures) {
  // With 41 as the first event, the second capture gives 41 + 2 - 1 = 42 and the third 43; the
  // fourth is back at 41.
  constexpr int kFirstCaptureEvent = 41;
  return captures == 2 || captures == 3 ? kFirstCaptureEvent + captures - 1 : kFirstCaptureEvent;
}

bool IsOurs(bool isTeamOne) {
  // The local player counts as team one only with team 1, and otherwise as the other side. Local()
  // must exist.
  return (PlayerController::Local()->team == 1) == isTeamOne;
}

// The name is another player's text, so it passes the word filter; the localized term does not
// need to.
std::string WithName(const std::string& playerName, std::string_view term) {
  return WordFilter::Filter(playerName) + " " + Localizer::Get(term);
}

}  // namespace

void PlayerController::UpdateFlag() {
  if (!GlobalDefinitions::isMode4) return;
  if (team != 0) {
    // The base is searched for by tag until found and then kept, while the two flag roles below
    // are set again each frame.
    if (!ownFlagBase) ownFlagBase = GameObject::FindWithTag(team == 1 ? "BlueBase" : "RedBase");
    // The master may create the flags after this player.
    if (!teamOneFlag) teamOneFlag = MatchSceneInitializer::teamOneFlag;
    if (!teamTwoFlag) teamTwoFlag = MatchSceneInitializer::teamTwoFlag;
    ownFlag = team == 1 ? teamOneFlag : teamTwoFlag;
    enemyFlag = team == 1 ? teamTwoFlag : teamOneFlag;
  }
  // Without both flags nothing below can run, as TouchFlags and CaptureEnemyFlag use them
  // unchecked. The HUD is left as it was.
  if (!ownFlag || !enemyFlag) return;

  TouchFlags();
  const bool broughtHome = carryingFlag && ownFlagBase && IsNear(myTransform, ownFlagBase->transform());
  // Bringing the flag home scores only while the player's own flag is at its base; otherwise the
  // hint shows and he goes on carrying.
  if (broughtHome && ownFlag->atBase) CaptureEnemyFlag();
  if (!hud) return;
  Show(hud->flagHint, broughtHome && !ownFlag->atBase);
  Show(hud->carryIndicator, carryingFlag);
}

void PlayerController::TouchFlags() {
  if (!ownFlag->isCarried && !ownFlag->atBase && IsNear(myTransform, ownFlag->transform())) {
    // The side is sent along, so that each device can word the message from its own player's point
    // of view.
    SendFlagReturned(ownFlag->isTeamOneFlag);
    ownFlag->ReturnToBase();
  }
  // A flag that has a carrier, or whose bothTeamsIndicator is not shown, cannot be taken.
  const bool canBeTaken = !enemyFlag->isCarried && IsShown(enemyFlag->bothTeamsIndicator);
  if (canBeTaken && !isDead && IsNear(myTransform, enemyFlag->transform())) {
    enemyFlag->SetCarrier(photonView->ownerId());
    carryingFlag = true;
    photonView->RPC(&PlayerController::OnFlagTaken, RpcTarget::All, enemyFlag->isTeamOneFlag, appearance->nickname);
  }
}

void PlayerController::CaptureEnemyFlag() {
  PlaySound(flagCaptureSound);
  if (networkPlayer) networkPlayer->FlagCaptured();
  // Raised first, because CaptureEvent expects 1 for the first capture.
  ++flagCaptures;
  if (!MatchNetworkPlayer::IsUnrankedMatch()) QuestMediator::NotifyPlayerAction(kFlagCaptureAction);
  announcer->AddScoreEvent(CaptureEvent(flagCaptures), 1);
  carryingFlag = false;
  // The negation turns the flag's side into the capturer's. The others alone receive it, since the
  // capturer has already heard his sound and gets his own line below.
  photonView->RPC(&PlayerController::OnFlagCaptured, RpcTarget::Others, !enemyFlag->isTeamOneFlag,
                  appearance->nickname);
  ShowFeedMessage(Localizer::Get("player.flagCapturedByYou"));
  enemyFlag->ReturnToBase();
}

void PlayerController::DropFlag() {
  // enemyFlag must be set when this is called; it is neither checked nor cleared here.
  carryingFlag = false;
  photonView->RPC(&PlayerController::OnFlagDropped, RpcTarget::All, enemyFlag->isTeamOneFlag, appearance->nickname);
  enemyFlag->DropAt(flagDropAnchor->transform()->position(), flagDropAnchor->transform()->rotation());
}

void PlayerController::SendFlagReturned(bool flagIsTeamOne) {
  photonView->RPC(&PlayerController::OnFlagReturned, RpcTarget::All, flagIsTeamOne);
}

void PlayerController::OnFlagReturned(bool flagIsTeamOne) {
  if (!Local() || !IsCalledByOwner()) return;
  Local()->ShowFeedMessage(
      Localizer::Get(IsOurs(flagIsTeamOne) ? "player.ownFlagReturned" : "player.enemyFlagReturned"));
}

void PlayerController::OnFlagTaken(bool flagIsTeamOne, std::string carrierName) {
  if (!Local() || !IsCalledByOwner()) return;
  Local()->ShowFeedMessage(
      WithName(carrierName, IsOurs(flagIsTeamOne) ? "player.ownFlagTaken" : "player.enemyFlagTaken"));
}

void PlayerController::OnFlagCaptured(bool capturerIsTeamOne, std::string capturerName) {
  // Reads the side of the capturer, not of the flag, so true means that the local player's side
  // has scored.
  if (!Local() || !IsCalledByOwner()) return;
  const bool scored = IsOurs(capturerIsTeamOne);
  Local()->ShowFeedMessage(scored ? WithName(capturerName, "player.flagCaptured") : Localizer::Get("player.flagLost"));
  // On the local player's source, so that it is heard across the map.
  Local()->PlaySound(scored ? captureWinSound : captureLossSound);
}

void PlayerController::OnFlagDropped(bool flagIsTeamOne, std::string carrierName) {
  if (!Local() || !IsCalledByOwner()) return;
  Local()->PlaySound(IsOurs(flagIsTeamOne) ? flagCaptureSound : flagAlertSound);
  // The RPC goes to all, so the mark is cleared on each device's copy of the carrier.
  carryingFlag = false;
  Local()->AddFeedLineFromTable(WordFilter::Filter(carrierName), HitKind::Flag);
}

}  // namespace quenzo
