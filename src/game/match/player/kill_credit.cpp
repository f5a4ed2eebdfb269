/*
 * Turns a kill into its rewards: score events, counters, quest notices, stored statistics and
 * remote calls. CreditKill runs on the killer's device and goes from the circumstances of the hit
 * to the weapon, then to AddKill for the count, streak and team point, and last to the closing
 * event. The counters live in the controller's tallies, and milestone tables turn a fresh count
 * into an event. Remote calls travel over the player's network view. The handlers check that the
 * owner made the call, except the airborne notice, which checks that the player is this device's
 * own.
 */
#include "game/match/player/kill_credit.h"

#include <algorithm>

#include "engine/net/network_view.h"
#include "engine/physics/character_controller.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/economy_rules.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_record.h"
#include "game/items/registry/item_registry.h"
#include "game/items/tables/item_tables.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/hud/match_announcer.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/match_settlement.h"
#include "game/match/network/network_identity.h"
#include "game/match/network/participant_league.h"
#include "game/match/player/cloak.h"
#include "game/match/player/damage_intake.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/jetpack.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/network_player_link.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_death.h"
#include "game/match/player/player_gadgets.h"
#include "game/match/player/player_skin.h"
#include "game/match/player/player_statuses.h"
#include "game/match/player/player_support.h"
#include "game/match/player/player_vitals.h"
#include "game/match/player_parts/sprite_frame_display.h"
#include "game/match/scoring/score_event_table.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/local_player_flags.h"
#include "game/match/state/match_scores.h"
#include "game/online/config/experiment_cohort.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_reports.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/player_appearance.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/quests/quest_mediator.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/rating/performance_balancer.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(KillCredit);

using player_support::IsFlyingFree;
using player_support::PlayerWithId;
using enum ScoreEvent;

namespace {

// Written once, when the first kills are complete. Its presence is what counts, since the code
// below only asks whether the key exists.
constexpr char kFirstKillsDoneKey[] = "stats.firstKillsDone";

// The counters beyond the six weapon categories.
constexpr int kGadgetCounter = 6;
// Shares the per-category counters and their milestone table, so pets defeated follow row 7:
// events at 2, 5 and 10.
constexpr int kPetsDefeatedCounter = 7;

struct Milestone {
  int count;
  ScoreEvent event;
};
using Milestones = std::vector<Milestone>;

// The gaps are intended to be read through EventAt: streaks of 7 to 9, or of 11 to 19, have no
// entry and give None. The table is built on first use and then shared.
const Milestones& StreakMilestones() {
  static const Milestones milestones = {{2, Streak2}, {3, Streak3},   {4, Streak4},   {5, Streak5},
                                        {6, Streak6}, {10, Streak10}, {20, Streak20}, {50, Streak50}};
  return milestones;
}

// Rows 0 to 5 are the weapon categories less one, row 6 the gadgets and row 7 the pets defeated.
// The order must match the indices passed to CountCategoryKill, or a kill would raise another
// category's event.
const Milestones& CategoryMilestones(int index) {
  static const std::array<Milestones, 8> milestones = {{
      {{3, PrimaryKills3}, {5, PrimaryKills5}, {7, PrimaryKills7}},
      {{3, BackupKills3}, {5, BackupKills5}, {7, BackupKills7}},
      {{1, MeleeKills1}, {2, MeleeKills2}, {3, MeleeKills3}, {5, MeleeKills5}, {7, MeleeKills7}},
      {{3, SpecialKills3}, {5, SpecialKills5}, {7, SpecialKills7}},
      {{3, SniperKills3}, {5, SniperKills5}, {7, SniperKills7}},
      {{3, HeavyKills3}, {5, HeavyKills5}, {7, HeavyKills7}},
      {{3, GadgetKills3}, {5, GadgetKills5}, {9, GadgetKills9}},
      {{2, MountKills1}, {5, MountKills2}, {10, MountKills3}},
  }};
  return At(milestones, index);
}

// Matches the exact count, not a threshold, so a milestone is announced only by the kill that
// reaches it. With primary weapons the third kill gives PrimaryKills3, the fourth None and the
// fifth PrimaryKills5. Counters must therefore rise by one at a time.
ScoreEvent EventAt(const Milestones& milestones, int count) {
  const auto found = std::ranges::find(milestones, count, &Milestone::count);
  return found == milestones.end() ? None : found->event;
}

// Names the one event that closes each credited kill. Kinds without a case of their own, such as
// Reflected or Mount, close as a plain Kill, even though CreditKill may already have raised a
// special event for them.
ScoreEvent ClosingEvent(HitKind kind) {
  switch (kind) {
    case HitKind::DeployableDestroyed:
      return DeployableKill;
    case HitKind::HeadShot:
      return HeadShot;
    case HitKind::Explosion:
      return BlastKill;
    case HitKind::Pet:
      return PetKill;
    default:
      return Kill;
  }
}

// Returns the first match in the scene's list, or null. Empty entries are skipped before the test,
// so the predicate can take a reference.
template <class Matches>
Ref<PlayerController> FindPlayer(Matches matches) {
  for (const Ref<PlayerController>& player : MatchSceneInitializer::players) {
    if (player && matches(*player)) return player;
  }
  return nullptr;
}

// The cohort decides which of the two ratings hears of the kill, and the other is left alone. The
// profile counts it either way.
void RateKill() {
  ProfileWindow::AddKill();
  if (ExperimentCohort::UseBalancer) {
    PerformanceBalancer::get_Instance()->RecordKill();
  } else {
    MatchRating::get_Instance().CountKill();
  }
}

// Unranked matches tell the quests nothing from here. A weapon name that the registry doesn't know
// still counts as a kill, with the category kUnknown.
void ReportKillToQuests(const PlayerController& killer, const PlayerController& victim, HitKind kind,
                        const std::string& weaponName) {
  if (MatchNetworkPlayer::IsUnrankedMatch()) return;
  const ItemRecord* weapon = ItemRegistry::GetByPrefabName(weaponName);
  const int category = weapon ? ItemRegistry::GetCategory(weapon->Tag) : ItemCategory::kUnknown;
  QuestMediator::NotifyOpponentKilled(MatchSceneInitializer::sceneKind, category, kind == HitKind::HeadShot, false,
                                      victim.death->get_IsRevengeTarget(), victim.cloak->active);
  QuestMediator::NotifyJetpackKill(victim.jetpack->thrusting && LocalPlayerFlags::Current().localJumping,
                                   killer.jetpack->thrusting);
}

}  // namespace

void KillCredit::Describe(Schema<KillCredit>& schema) {
  schema.Required("player", &KillCredit::player).Field("rankBadge", &KillCredit::rankBadge);
  schema.Remote("KillStreakRpc", &KillCredit::KillStreakRpc)
      .Remote("AirborneVictimRpc", &KillCredit::AirborneVictimRpc)
      .Remote("OnObjectKillRpc", &KillCredit::OnTaggedRpc)
      .Remote("AddTeamPointRpc", &KillCredit::AddTeamPointRpc)
      .Remote("SetTeamScoresRpc", &KillCredit::SetTeamScoresRpc)
      .Remote("LastStandingWinnerRpc", &KillCredit::LastStandingWinnerRpc);
}

void KillCredit::CreditKill(PlayerController& victim, HitKind kind, const std::string& weaponName) {
  MatchAnnouncer& announcer = *player->announcer;
  RateKill();
  if (player->itemManager->myNetworkPlayer) player->itemManager->myNetworkPlayer->league->CountKill();
  // The flag sits on the victim, put there by the hit. Reading and clearing it in one step keeps
  // one hit on the point from marking a later kill as well.
  if (std::exchange(victim.killCredit->hitOnShootersPoint, false)) CountPointKill();
  if (kind != HitKind::Deployable && IsFlyingFree(*player)) announcer.AddScoreEvent(AirborneKill);
  if (kind != HitKind::Deployable && player->thrownByBlast) announcer.AddScoreEvent(BlastJumpKill);
  if (victim.statuses->HasTimedStatus(StatusKind::Shielded)) announcer.AddScoreEvent(MarkedVictim);
  if (kind == HitKind::Pet) CountPetKill();
  if (kind == HitKind::Reflected) announcer.AddScoreEvent(ReflectedKill);
  CreditWeapon(kind, weaponName);
  // In capture the flag AddKill is skipped altogether, so a kill there moves neither the match
  // count, the streak nor the first kills. The events, the weapon's counter and the quests still
  // get it.
  if (PlayerController::MatchMode() != GameMode::kCaptureTheFlag) AddKill(player->networkIdentity->get_Id(), kind);
  ReportKillToQuests(*player, victim, kind, weaponName);

  announcer.AddScoreEvent(ClosingEvent(kind));
  if (victim.cloak->active) announcer.AddScoreEvent(InvisibleVictim);
  // The revenge is settled after the quests were told, because ReportKillToQuests reads the
  // victim's revenge mark from the same death component.
  player->death->SettleScoresWith(victim);
  victim.damageIntake->assistPending = false;
}

// A gadget is looked up first and, if found, counts only as a gadget, even when the item registry
// knows its name too. Deployable and mount kills never reach a weapon category, and an unknown
// name counts nowhere.
void KillCredit::CreditWeapon(HitKind kind, const std::string& weaponName) {
  if (const CatalogueRecord* gadget = player_support::FindGadgetRecord(weaponName)) {
    player->announcer->AddScoreEvent(gadget->KillEvent);
    CountCategoryKill(kGadgetCounter);
  } else if (ItemRegistry::GetByPrefabName(weaponName) && kind != HitKind::Deployable && kind != HitKind::Mount) {
    // Weapon categories count from 1 and the counters from 0: category 3 goes to row 2, melee. A
    // category of 0 becomes -1, which CountCategoryKill ignores.
    CountCategoryKill(ItemRegistry::LoadWeaponComponent(weaponName)->weaponCategory - 1);
  }
}

void KillCredit::CountPointKill() {
  player->announcer->AddScoreEvent(player->tallies.CountPointKill());
}

// The count must rise before PublishKillCount sends it. Pet kills add to the count and the team's
// point but leave the streak as it was.
void KillCredit::AddKill(int killerId, HitKind kind) {
  if (kind == HitKind::Deployable) QuestMediator::NotifySpecialKill();
  ++player->tallies.killCount;
  CountTowardsFirstKills();
  if (kind != HitKind::Pet) AdvanceKillStreak();
  if (player->sessionTeamMode)
    player->networkView->RPC(&KillCredit::AddTeamPointRpc, RpcTarget::All, player->get_Team());
  PublishKillCount();
  // A single entry left in the players list means that the killer stands alone, so this relies on
  // the dead having been taken off the list.
  if (player->sessionLastStanding && MatchSceneInitializer::players.size() == 1) WinLastStanding(killerId);
}

void KillCredit::PublishKillCount() {
  MatchScores::Current().set_MatchKills(player->tallies.killCount);
  const Ref<MatchNetworkPlayer> record = player->itemManager->myNetworkPlayer;
  if (!record) return;
  record->kills = player->tallies.killCount;
  record->SendKillsToPlayer();
}

// Raises the stored wins and calls the end of the match once: the exchange makes a second call
// return before anything is counted.
void KillCredit::WinLastStanding(int killerId) {
  if (std::exchange(player->soloPlayCounted, true)) return;
  for (const char* key : {ProgressKeys::LastStandingWinsKey, PlayerController::kTotalWinsKey})
    Storage::SetInt(key, Storage::GetInt(key) + 1);
  if (OnlineReports::Instance) OnlineReports::Instance->IncrementCounterEntry();
  player->networkView->RPC(&KillCredit::LastStandingWinnerRpc, RpcTarget::All, killerId, player->get_Team());
}

// The winner may no longer be found by his id, in which case endMatchTarget keeps the name it had.
// Each device then ends the match through its own copy of the sender's record, if there is one.
void KillCredit::LastStandingWinnerRpc(int killerId, int winningTeam) {
  if (!player->sessionLastStanding || !player->IsCalledByOwner()) return;
  if (const Ref<PlayerController> winner = PlayerWithId(killerId)) endMatchTarget = winner->appearance->nickname;
  if (const auto record = player->itemManager->myNetworkPlayer)
    record->settlement->EndMatch(endMatchTarget, winningTeam, 0, 0);
}

// The first kill of a life only starts the streak, with no event and no message. From the second
// on, each kill is sent to the other devices, also between milestones, so that their copies keep
// the exact number.
void KillCredit::AdvanceKillStreak() {
  PlayerTallies& tallies = player->tallies;
  if (++tallies.killStreak < 2) return;
  if (!MatchNetworkPlayer::IsUnrankedMatch()) QuestMediator::NotifyKillStreak();
  player->announcer->AddScoreEvent(EventAt(StreakMilestones(), tallies.killStreak));
  if (player->isMultiplayer)
    player->networkView->RPC(&KillCredit::KillStreakRpc, RpcTarget::Others, tallies.killStreak);
}

// The number is stored before the badge is considered, so a copy without a badge still knows its
// streak. Between milestones the badge falls back to the icon of Streak6: a streak of 7 shows it,
// and so does one of 11.
void KillCredit::KillStreakRpc(int streak) {
  if (!player->IsCalledByOwner()) return;
  player->tallies.killStreak = streak;
  if (streak < 2 || !rankBadge) return;
  const ScoreEvent milestone = EventAt(StreakMilestones(), streak);
  rankBadge->ShowFrame(ScoreEventTable::Of(milestone == None ? Streak6 : milestone).icon);
}

// The range check lets callers pass an index worked out from a weapon without testing it first.
// The counter goes up before the lookup, so the first kill is looked up as 1.
void KillCredit::CountCategoryKill(int index) {
  PlayerTallies& tallies = player->tallies;
  if (index < 0 || index >= std::ssize(tallies.lifeKillsByCategory)) return;
  player->announcer->AddScoreEvent(EventAt(CategoryMilestones(index), ++tallies.lifeKillsByCategory[index]));
}

void KillCredit::CountPetKill() {
  player->announcer->AddScoreEvent(
      EventAt({{2, PetKills2}, {3, PetKills3}, {5, PetKills5}}, ++player->tallies.petKills));
}

// Zeroing the count means that the next pet has to earn its milestones from 2 again. Only the
// device in charge of the player does this and runs the gadgets' handler.
void KillCredit::OnPetLost() {
  if (!player->IsLocalAuthority()) return;
  player->tallies.petKills = 0;
  if (const auto onPetLost = player->gadgets->onPetLost) onPetLost();
}

void KillCredit::CountPetDefeated() {
  player->announcer->AddScoreEvent(PetDefeated);
  CountCategoryKill(kPetsDefeatedCounter);
}

// The count in memory goes on rising, but it is stored only while the rules still call it a first
// kill, which spares a write on later kills. The done mark is tested separately and written just
// once.
void KillCredit::CountTowardsFirstKills() {
  PlayerTallies& tallies = player->tallies;
  const EconomyRules& rules = EconomyRules::Get();
  if (rules.IsAFirstKill(++tallies.firstKills)) Storage::SetInt(kFirstKillsKey, tallies.firstKills);
  if (rules.HasAllFirstKills(tallies.firstKills) && !Storage::HasKey(kFirstKillsDoneKey))
    Storage::SetInt(kFirstKillsDoneKey, 1);
}

// Must be called on the killer's component, not the victim's: the call goes to the owner of this
// player's view. On that device the same player is isMine, and the handler raises the event.
void KillCredit::SendAirborneVictimNotice() {
  const Ref<NetworkView>& view = player->networkView;
  view->RPC(&KillCredit::AirborneVictimRpc, view->owner());
}

void KillCredit::AirborneVictimRpc() {
  if (player->isMine) player->announcer->AddScoreEvent(AirborneVictim);
}

// Here `player` is the tagger. The chat line goes out through the victim's feed, while the credit
// goes through the tagger's own view, as the handler accepts it only from the owner.
void KillCredit::ReportTag(Ref<PlayerController> victim) {
  constexpr char kTaggedTerm[] = "combat.tagged";
  if (!victim) return;
  victim->feed->SendEventMessage(player->appearance->nickname, kTaggedTerm, victim->appearance->nickname);
  player->networkView->RPC(&KillCredit::OnTaggedRpc, RpcTarget::All, player->ownerViewId, victim->ownerViewId);
}

// Runs on every device. The victim must still be in the scene, and CreditTagToLocal then drops the
// call wherever the tagger isn't the local player, so one device alone counts the tag.
void KillCredit::OnTaggedRpc(int killerViewId, int victimViewId) {
  const auto withView = [](int id) {
    return FindPlayer([id](const auto& candidate) { return candidate.ownerViewId == id; });
  };
  if (player->IsCalledByOwner() && withView(victimViewId)) CreditTagToLocal(withView(killerViewId));
}

void KillCredit::CreditTagToLocal(Ref<PlayerController> killer) {
  if (!killer || killer != PlayerController::Local()) return;
  ++killer->tallies.killCount;
  killer->killCredit->PublishKillCount();
  ProfileWindow::AddKillCredit();
}

void KillCredit::ShowTo(NetworkPlayer newcomer) {
  const PlayerTallies& tallies = player->tallies;
  player->networkView->RPC(&KillCredit::SetTeamScoresRpc, newcomer, tallies.roundScoreA, tallies.roundScoreB);
}

// The conditional picks the counter itself, not a copy, so the increment lands in the local
// player's tallies, or in the match's scores while this device has no local player.
void KillCredit::AddTeamPointRpc(int scoringTeam) {
  if (!player->IsCalledByOwner()) return;
  const Ref<PlayerController> local = PlayerController::Local();
  if (scoringTeam == TeamSide::kBlue) ++(local ? local->tallies.roundScoreA : MatchScores::Current().teamOneScore);
  if (scoringTeam == TeamSide::kRed) ++(local ? local->tallies.roundScoreB : MatchScores::Current().teamTwoScore);
}

// Sets totals instead of adding, so hearing it twice does no harm. It writes the scores that
// AddTeamPointRpc raises on a device without a local player.
void KillCredit::SetTeamScoresRpc(int teamOneScore, int teamTwoScore) {
  if (!player->IsCalledByOwner()) return;
  MatchScores::Current().teamOneScore = teamOneScore;
  MatchScores::Current().teamTwoScore = teamTwoScore;
}

}  // namespace quenzo
