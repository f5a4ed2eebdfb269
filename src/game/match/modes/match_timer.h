#pragma once

#include <optional>

#include "engine/net/custom_properties.h"
#include "engine/scene/scene.h"

namespace quenzo {

class NetworkView;

// The clock of last player standing: waiting for players, a lobby countdown, a get-ready countdown, and the match.
// Every client counts down; the view's owner decides when a phase ends and corrects the others. Times are seconds.
class MatchTimer : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchTimer>& schema);

  static Ref<MatchTimer> get_Instance() { return Instance; }
  static inline Ref<MatchTimer> Instance;

  // The room's match length in minutes, written as a number or as its text; nothing when it is missing or not a whole
  // number.
  static std::optional<int> MatchMinutesOf(const CustomProperties& properties);

  bool lobbyCountdownRunning = false;
  float lobbyCountdown = 30;
  bool getReadyStarted = false;
  bool startHandled = false;  // The local network player's own note that it has reacted to `getReadyStarted`.
  float getReadyCountdown = 10.5f;
  bool matchRunning = false;
  bool startBannerShown = false;
  float timeLeft = 600;
  int maxPlayers = 10;
  int minPlayers = 2;

 private:
  void Start() override;
  void Update() override;

  void CountDown();
  void Conduct();
  void ConductLobby();
  void SendCountdown();

  void StartLobbyCountdown(bool running);
  void SyncLobbyCountdown(float seconds);
  void SyncGetReadyCountdown(float seconds);
  void SyncTimeLeft(float seconds);
  void BeginGetReady();
  void BeginMatch();
  void EndMatch();

  Ref<NetworkView> view;
  float syncTimer = 2;
  float startBannerTime = 1;
  bool endSent = false;
};

}  // namespace quenzo
