#pragma once

#include <string>

#include "engine/base/event.h"

namespace quenzo {

// Modes are the numbers of the game modes, and weapon categories `ItemCategory` codes (-1: unknown).
struct MatchWonEventArgs {
  int Mode = 0;
  std::string SceneName;
};

struct OpponentKilledEventArgs {
  int Mode = 0;
  int WeaponCategory = -1;
  bool IsKindTwoKill = false;  // A head shot.
  bool ExtraFlag = false;
  bool VictimMarked = false;  // Revenge.
  bool VictimFlagged = false;
};

struct PlayerActionEventArgs {
  int Mode = 0;
};

struct EnemyKilledEventArgs {
  int WeaponCategory = -1;
  bool OfflineFlag = false;
};

struct WaveStartedEventArgs {
  int WaveNumber = 0;  // From 1.
};

struct SocialInteractionEventArgs {
  std::string Text;  // The one-time task just fulfilled.
};

struct KillDetailsEventArgs {
  bool VictimFlag = false;
  bool KillerFlag = false;
};

// Everything that quests can count. A listener that throws is logged and never troubles the reporter.
struct QuestEventSource {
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
  Event<const KillDetailsEventArgs&> KillDetails;
};

// Where gameplay reports what has happened, without knowing which quests there are.
class QuestMediator {
 public:
  static QuestEventSource& get_Instance();

  static void NotifyMatchWon(int mode, const std::string& sceneName);
  static void NotifyOpponentKilled(int mode, int weaponCategory, bool isKindTwoKill, bool extraFlag, bool victimMarked,
                                   bool victimFlagged);
  static void NotifyFlagCarrierKilled();
  static void NotifyPlayerAction(int mode);
  static void NotifyEnemyKilled(int weaponCategory, bool offlineFlag);
  static void NotifySpareEvent();
  static void NotifyKillStreak();
  static void NotifyWaveStarted(int waveNumber);
  static void NotifyLobbyShown();
  static void NotifySocialInteraction(const std::string& text);
  static void NotifyPlayerJumped();
  static void NotifySpecialKill();
  static void NotifyKillDetails(bool victimFlag, bool killerFlag);
};

}  // namespace quenzo
