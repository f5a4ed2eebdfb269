#include "game/progression/quests/quest_mediator.h"

namespace quenzo {

QuestEventSource& QuestMediator::get_Instance() {
  static QuestEventSource& source = *new QuestEventSource;  // Outlives every listener.
  return source;
}

void QuestMediator::NotifyMatchWon(int mode, const std::string& sceneName) {
  get_Instance().MatchWon.Raise({mode, sceneName});
}

void QuestMediator::NotifyOpponentKilled(int mode, int weaponCategory, bool isKindTwoKill, bool extraFlag,
                                         bool victimMarked, bool victimFlagged) {
  get_Instance().OpponentKilled.Raise({mode, weaponCategory, isKindTwoKill, extraFlag, victimMarked, victimFlagged});
}

void QuestMediator::NotifyFlagCarrierKilled() {
  get_Instance().FlagCarrierKilled.Raise();
}

void QuestMediator::NotifyPlayerAction(int mode) {
  get_Instance().PlayerAction.Raise({mode});
}

void QuestMediator::NotifyEnemyKilled(int weaponCategory, bool offlineFlag) {
  get_Instance().EnemyKilled.Raise({weaponCategory, offlineFlag});
}

void QuestMediator::NotifySpareEvent() {
  get_Instance().SpareEvent.Raise();
}

void QuestMediator::NotifyKillStreak() {
  get_Instance().KillStreak.Raise();
}

void QuestMediator::NotifyWaveStarted(int waveNumber) {
  get_Instance().WaveStarted.Raise({waveNumber});
}

void QuestMediator::NotifyLobbyShown() {
  get_Instance().LobbyShown.Raise();
}

void QuestMediator::NotifySocialInteraction(const std::string& text) {
  get_Instance().SocialInteraction.Raise({text});
}

void QuestMediator::NotifyPlayerJumped() {
  get_Instance().PlayerJumped.Raise();
}

void QuestMediator::NotifySpecialKill() {
  get_Instance().SpecialKill.Raise();
}

void QuestMediator::NotifyKillDetails(bool victimFlag, bool killerFlag) {
  get_Instance().KillDetails.Raise({victimFlag, killerFlag});
}

}  // namespace quenzo
