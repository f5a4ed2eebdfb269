#pragma once

#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"

namespace quenzo {

// The league's season, and the player's points on the server.
class OnlineLeague : public OnlineServicePart {
 public:
  static inline Ref<OnlineLeague> Instance;
  static constexpr char leagueNumberKey[] = "league.number";             // In `Storage`.
  static constexpr char kLeagueSecondsLeftKey[] = "league.secondsLeft";  // In the preferences.

  // The number of the season.
  static int get_LeagueNumber();
  static void set_LeagueNumber(int number);
  // When the season ends, in real seconds since start-up; -1 until known.
  float get_LeaguePeriodEnd() const { return leaguePeriodEnd; }
  void set_LeaguePeriodEnd(float secondsLeft);

  // These two need no sign-in.
  void StartLeagueRefresh();
  Routine SubmitLeagueValue(int points);
  void ApplyLeagueReply(const JsonValue& reply);

 private:
  void Awake() override { Instance = this; }
  Routine RefreshLeague();

  float leaguePeriodEnd = -1;
};

}  // namespace quenzo
