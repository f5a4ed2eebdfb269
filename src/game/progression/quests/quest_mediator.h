#pragma once

#include <string>

#include "engine/base/event.h"

namespace quenzo {

// Modes are the numbers of the game modes, and weapon categories `ItemCategory` codes (-1: unknown).
struct MatchWonEventArgs {
  int Mode = 0;
  std::string SceneName;

  std::string ToJson() const;  // For the error line of a listener that fails.
};

struct OpponentKilledEventArgs {
  int Mode = 0;
  int WeaponCategory = -1;
  bool IsHeadShotKill = false;
  bool IsBlastJumpKill = false;  // Dealt from the air.
  bool VictimMarked = false;     // Revenge.
  bool VictimCloaked = false;

  std::string ToJson() const;  // For the error line of a listener that fails.
};

struct PlayerActionEventArgs {
  int Mode = 0;

  std::string ToJson() const;  // For the error line of a listener that fails.
};

struct EnemyKilledEventArgs {
  int WeaponCategory = -1;
  bool InCampaign = false;

  std::string ToJson() const;  // For the error line of a listener that fails.
};

struct WaveStartedEventArgs {
  int WaveNumber = 0;  // From 1.

  std::string ToJson() const;  // For the error line of a listener that fails.
};

struct SocialInteractionEventArgs {
  std::string Text;  // The one-time task just fulfilled.

  std::string ToJson() const;  // For the error line of a listener that fails.
};

struct JetpackKillEventArgs {
  bool VictimOnJetpack = false;  // Counted only while the killer is in the air after a jump.
  bool KillerOnJetpack = false;

  std::string ToJson() const;  // For the error line of a listener that fails.
};

// Everything that quests can count. A listener that throws is logged with what was reported, and neither the reporter
// nor the other listeners of that event are troubled by it: one broken quest costs no other quest its count.
struct QuestEventSource {
  void RaiseMatchWon(const MatchWonEventArgs& args) const;
  void RaiseOpponentKilled(const OpponentKilledEventArgs& args) const;
  void RaiseFlagCarrierKilled() const;
  void RaisePlayerAction(const PlayerActionEventArgs& args) const;
  void RaiseEnemyKilled(const EnemyKilledEventArgs& args) const;
  void RaiseSpareEvent() const;  // Nothing in the game reports this one.
  void RaiseKillStreak() const;
  void RaiseWaveStarted(const WaveStartedEventArgs& args) const;
  void RaiseLobbyShown() const;
  void RaiseSocialInteraction(const SocialInteractionEventArgs& args) const;
  void RaisePlayerJumped() const;
  void RaiseSpecialKill() const;
  void RaiseJetpackKill(const JetpackKillEventArgs& args) const;

  Event<const MatchWonEventArgs&> MatchWon;
  Event<const OpponentKilledEventArgs&> OpponentKilled;
  Event<> FlagCarrierKilled;
  Event<const PlayerActionEventArgs&> PlayerAction;  // A flag or a point was captured.
  Event<const EnemyKilledEventArgs&> EnemyKilled;
  Event<> SpareEvent;
  Event<> KillStreak;
  Event<const WaveStartedEventArgs&> WaveStarted;
  Event<> LobbyShown;
  Event<const SocialInteractionEventArgs&> SocialInteraction;
  Event<> PlayerJumped;
  Event<> SpecialKill;
  Event<const JetpackKillEventArgs&> JetpackKill;
};

// Where gameplay reports what has happened, without knowing which quests there are.
class QuestMediator {
 public:
  static QuestEventSource& get_Instance();

  static void NotifyMatchWon(int mode, const std::string& sceneName);
  static void NotifyOpponentKilled(int mode, int weaponCategory, bool isHeadShotKill, bool isBlastJumpKill,
                                   bool victimMarked, bool victimCloaked);
  static void NotifyFlagCarrierKilled();
  static void NotifyPlayerAction(int mode);
  static void NotifyEnemyKilled(int weaponCategory, bool inCampaign);
  static void NotifySpareEvent();
  static void NotifyKillStreak();
  static void NotifyWaveStarted(int waveNumber);
  static void NotifyLobbyShown();
  static void NotifySocialInteraction(const std::string& text);
  static void NotifyPlayerJumped();
  static void NotifySpecialKill();
  static void NotifyJetpackKill(bool victimOnJetpack, bool killerOnJetpack);
};

}  // namespace quenzo
