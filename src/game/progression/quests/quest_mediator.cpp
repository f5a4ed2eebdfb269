/*
 * Carries reports from gameplay to the quests that listen, without either side knowing the other.
 * A Notify function packs its arguments into a report struct and hands it to the one shared
 * source, whose matching Raise method passes it to the event of that kind. Both Raise helpers add
 * a description of the event for the error line. Nothing is stored on the way, so a listener added
 * later does not hear of earlier reports.
 */
#include "game/progression/quests/quest_mediator.h"

#include "engine/base/log.h"
#include "game/core/json/json.h"

namespace quenzo {
namespace {

// Each event's text for the error line of a listener that throws; the text form of its report follows.
template <class Args>
void Raise(const Event<const Args&>& event, const char* name, const Args& args) {
  // Without listeners there is nobody to call and nothing that could fail, so the report ends
  // here.
  if (event.IsEmpty()) return;
  // The description is passed as a function, so the JSON is built only if it is asked for. It
  // captures by reference and must not be kept beyond this call. For wave 5 it gives "the quest
  // event WaveStarted" followed by an object with WaveNumber 5.
  event.RaiseDescribed([&] { return fmt::format("the quest event {} {}", name, args.ToJson()); }, args);
}

// For events without a report; the error line then holds the name alone.
void Raise(const Event<>& event, const char* name) {
  if (event.IsEmpty()) return;
  event.RaiseDescribed([&] { return fmt::format("the quest event {}", name); });
}

}  // namespace

std::string MatchWonEventArgs::ToJson() const {
  JsonObject object;
  object["Mode"] = Mode;
  object["SceneName"] = SceneName;
  return Json::Serialize(object);
}

std::string OpponentKilledEventArgs::ToJson() const {
  JsonObject object;
  object["Mode"] = Mode;
  object["WeaponCategory"] = WeaponCategory;
  // Some labels in this text differ from the fields: IsKindTwoKill holds IsHeadShotKill, ExtraFlag
  // holds IsBlastJumpKill and VictimFlagged holds VictimCloaked.
  object["IsKindTwoKill"] = IsHeadShotKill;
  object["ExtraFlag"] = IsBlastJumpKill;
  object["VictimMarked"] = VictimMarked;
  object["VictimFlagged"] = VictimCloaked;
  return Json::Serialize(object);
}

std::string PlayerActionEventArgs::ToJson() const {
  JsonObject object;
  object["Mode"] = Mode;
  return Json::Serialize(object);
}

std::string EnemyKilledEventArgs::ToJson() const {
  JsonObject object;
  object["WeaponCategory"] = WeaponCategory;
  // InCampaign appears in the error line as OfflineFlag.
  object["OfflineFlag"] = InCampaign;
  return Json::Serialize(object);
}

std::string WaveStartedEventArgs::ToJson() const {
  JsonObject object;
  object["WaveNumber"] = WaveNumber;
  return Json::Serialize(object);
}

std::string SocialInteractionEventArgs::ToJson() const {
  JsonObject object;
  object["Text"] = Text;
  return Json::Serialize(object);
}

std::string JetpackKillEventArgs::ToJson() const {
  JsonObject object;
  // The two labels are short for the fields: VictimFlag holds VictimOnJetpack and KillerFlag holds
  // KillerOnJetpack.
  object["VictimFlag"] = VictimOnJetpack;
  object["KillerFlag"] = KillerOnJetpack;
  return Json::Serialize(object);
}

// ---- The source's raises.

void QuestEventSource::RaiseMatchWon(const MatchWonEventArgs& args) const {
  Raise(MatchWon, "MatchWon", args);
}
void QuestEventSource::RaiseOpponentKilled(const OpponentKilledEventArgs& args) const {
  Raise(OpponentKilled, "OpponentKilled", args);
}
void QuestEventSource::RaiseFlagCarrierKilled() const {
  Raise(FlagCarrierKilled, "FlagCarrierKilled");
}
void QuestEventSource::RaisePlayerAction(const PlayerActionEventArgs& args) const {
  Raise(PlayerAction, "PlayerAction", args);
}
void QuestEventSource::RaiseEnemyKilled(const EnemyKilledEventArgs& args) const {
  Raise(EnemyKilled, "EnemyKilled", args);
}
void QuestEventSource::RaiseSpareEvent() const {
  Raise(SpareEvent, "SpareEvent");
}
void QuestEventSource::RaiseKillStreak() const {
  Raise(KillStreak, "KillStreak");
}
void QuestEventSource::RaiseWaveStarted(const WaveStartedEventArgs& args) const {
  Raise(WaveStarted, "WaveStarted", args);
}
void QuestEventSource::RaiseLobbyShown() const {
  Raise(LobbyShown, "LobbyShown");
}
void QuestEventSource::RaiseSocialInteraction(const SocialInteractionEventArgs& args) const {
  Raise(SocialInteraction, "SocialInteraction", args);
}
void QuestEventSource::RaisePlayerJumped() const {
  Raise(PlayerJumped, "PlayerJumped");
}
void QuestEventSource::RaiseSpecialKill() const {
  Raise(SpecialKill, "SpecialKill");
}
void QuestEventSource::RaiseJetpackKill(const JetpackKillEventArgs& args) const {
  // The error line calls this event KillDetails, so that is the name to search for in a log.
  Raise(JetpackKill, "KillDetails", args);
}

// ---- The reporters' side.

QuestEventSource& QuestMediator::get_Instance() {
  // Created on the first call and never deleted, so a quest that is disposed late, even during
  // shutdown, can still leave its events.
  static QuestEventSource& source = *new QuestEventSource;  // Outlives every listener.
  return source;
}

void QuestMediator::NotifyMatchWon(int mode, const std::string& sceneName) {
  // The report lives on this stack frame and listeners get a reference to it, so one that needs
  // the data later has to copy it.
  MatchWonEventArgs args;
  args.Mode = mode;
  args.SceneName = sceneName;
  get_Instance().RaiseMatchWon(args);
}

void QuestMediator::NotifyOpponentKilled(int mode, int weaponCategory, bool isHeadShotKill, bool isBlastJumpKill,
                                         bool victimMarked, bool victimCloaked) {
  // The four flags are neighbouring bools, so a caller that swaps two of them still compiles; the
  // assignments below show which position feeds which field.
  OpponentKilledEventArgs args;
  args.Mode = mode;
  args.WeaponCategory = weaponCategory;
  args.IsHeadShotKill = isHeadShotKill;
  args.IsBlastJumpKill = isBlastJumpKill;
  args.VictimMarked = victimMarked;
  args.VictimCloaked = victimCloaked;
  get_Instance().RaiseOpponentKilled(args);
}

void QuestMediator::NotifyFlagCarrierKilled() {
  get_Instance().RaiseFlagCarrierKilled();
}

void QuestMediator::NotifyPlayerAction(int mode) {
  PlayerActionEventArgs args;
  args.Mode = mode;
  get_Instance().RaisePlayerAction(args);
}

void QuestMediator::NotifyEnemyKilled(int weaponCategory, bool inCampaign) {
  EnemyKilledEventArgs args;
  // Passed on unchecked, so listeners that compare categories must expect -1 for an unknown
  // weapon.
  args.WeaponCategory = weaponCategory;
  args.InCampaign = inCampaign;
  get_Instance().RaiseEnemyKilled(args);
}

void QuestMediator::NotifySpareEvent() {
  get_Instance().RaiseSpareEvent();
}

void QuestMediator::NotifyKillStreak() {
  get_Instance().RaiseKillStreak();
}

void QuestMediator::NotifyWaveStarted(int waveNumber) {
  WaveStartedEventArgs args;
  // Handed on as given; the number is neither checked nor compared with the wave before.
  args.WaveNumber = waveNumber;
  get_Instance().RaiseWaveStarted(args);
}

void QuestMediator::NotifyLobbyShown() {
  get_Instance().RaiseLobbyShown();
}

void QuestMediator::NotifySocialInteraction(const std::string& text) {
  SocialInteractionEventArgs args;
  args.Text = text;
  get_Instance().RaiseSocialInteraction(args);
}

void QuestMediator::NotifyPlayerJumped() {
  get_Instance().RaisePlayerJumped();
}

void QuestMediator::NotifySpecialKill() {
  get_Instance().RaiseSpecialKill();
}

void QuestMediator::NotifyJetpackKill(bool victimOnJetpack, bool killerOnJetpack) {
  // Raised whatever the flags say, even when both are false; deciding which combination counts is
  // left to the listeners.
  JetpackKillEventArgs args;
  args.VictimOnJetpack = victimOnJetpack;
  args.KillerOnJetpack = killerOnJetpack;
  get_Instance().RaiseJetpackKill(args);
}

}  // namespace quenzo
