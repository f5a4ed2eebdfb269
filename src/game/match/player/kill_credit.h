#pragma once

#include <string>

#include "engine/net/network_player.h"
#include "engine/scene/scene.h"

namespace quenzo {

enum class HitKind;

class PlayerController;
class SpriteFrameDisplay;

// The credit of a kill, beside the PlayerController. Every device hears of a death from the victim's owner
// (`death`'s "PlayerDied"), and the killer's own device gives the credit: the kill counted in the match and in the
// profile, the rating's kill, the announcer's events (the closing one of the hit's kind, the weapon's, the category's
// and the streak's milestones, the airborne and blast-thrown kills, the kill on a held point, the kill of an invisible
// or marked victim), the quests told, the team's point, the win of the last one standing, and the revenge settled.
// The victim's device tells the killer that his victim was off the ground; a tag in the peaceful scene is credited to
// the tagger. What the copies are told of it ("KillStreakRpc", "AirborneVictimRpc", "OnObjectKillRpc",
// "AddTeamPointRpc", "SetTeamScoresRpc", "LastStandingWinnerRpc") keeps its name.
//
// The counts themselves stay in the controller's `tallies`, which the HUD, the death and the tallies' saving share.
class KillCredit : public ScriptBehaviour {
 public:
  // In `Storage`.
  static constexpr char kFirstKillsKey[] = "stats.firstKills";

  static void Describe(Schema<KillCredit>& schema);

  // On the killer's device, once the victim's owner has told of the death.
  void CreditKill(PlayerController& victim, HitKind kind, const std::string& weaponName);
  // A kill that is not a player's death (a deployable destroyed): counted, on the streak, the team's point, and the
  // last one standing's win.
  void AddKill(int killerId, HitKind kind);
  // The match's count of kills, to the HUD and to the player's record that every device reads.
  void PublishKillCount();
  // On the victim's device: tells his killer's device that the victim was off the ground.
  void SendAirborneVictimNotice();
  // The local player has defeated another's pet.
  void CountPetDefeated();
  // Ends the count of the pet's kills.
  void OnPetLost();
  // Has tagged that player in the peaceful scene.
  void ReportTag(Ref<PlayerController> victim);
  // Tells one who has just joined the teams' points.
  void ShowTo(NetworkPlayer newcomer);

  // Hit on a capture point that his shooter's side holds: the kill then counts as one on the point. Set by the hit,
  // cleared on a new life and by the kill that reads it.
  bool hitOnShootersPoint = false;
  // The name of the last one standing.
  std::string endMatchTarget;

 private:
  void CreditWeapon(HitKind kind, const std::string& weaponName);
  // A kill of a player who was hit on a capture point that this player's side holds.
  void CountPointKill();
  void CountCategoryKill(int index);
  void CountPetKill();
  void CountTowardsFirstKills();
  void AdvanceKillStreak();
  void WinLastStanding(int killerId);
  static void CreditTagToLocal(Ref<PlayerController> killer);

  // Remote calls.
  void KillStreakRpc(int streak);
  void AirborneVictimRpc();
  void OnTaggedRpc(int killerViewId, int victimViewId);
  void AddTeamPointRpc(int scoringTeam);
  void SetTeamScoresRpc(int teamOneScore, int teamTwoScore);
  void LastStandingWinnerRpc(int killerId, int winningTeam);

  Ref<PlayerController> player;
  Ref<SpriteFrameDisplay> rankBadge;  // Shows a copy's kill streak.
};

}  // namespace quenzo
