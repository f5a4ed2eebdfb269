#pragma once

#include <cstdint>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/scene/script_behaviour.h"

namespace quenzo {

// The timed status that doubles rewards and opens the locked maps. Periods bought while one runs are queued.
class PremiumAccount : public ScriptBehaviour {
 public:
  // The kinds of period; they are stored as numbers.
  enum Kind : int { kOneDay = 0, kThreeDays = 1, kWeek = 2, kMonth = 3, kNone = 4 };

  static constexpr char kPeriodStartKey[] = "premium.periodStart";
  static constexpr char kPeriodEndKey[] = "premium.periodEnd";
  static constexpr char kQueueKey[] = "premium.queue";

  static Ref<PremiumAccount> get_Instance() { return Instance; }
  // When the last period ends or a queued one starts; never on a purchase.
  static inline Event<> Changed;
  // The last period has ended, and the player has not been told yet.
  static bool get_ExpiredNoticePending() { return expiredNoticePending; }
  static void set_ExpiredNoticePending(bool pending) { expiredNoticePending = pending; }

  // What a bought pack of currency is multiplied by, while a period of the running kind runs; while one of that kind
  // does.
  static float get_PurchaseBonusFactor();
  static float PurchaseBonusFactorOf(int kind);
  static bool OpensMap(const std::string& sceneName);
  static int64_t UnixTimeNow() { return DateTime::UtcNow().ToUnixSeconds(); }
  static int GetRunningKind();
  static int GetQueuedDays();
  static int DaysOfKind(int kind);

  bool get_IsActive() const { return isActive; }
  void set_IsActive(bool active) { isActive = active; }
  int get_RewardFactor() const { return isActive ? RewardFactorOfRules() : 1; }
  // A period that ends during a match still counts for that match.
  bool get_IsActiveForMatch() const;
  int get_MatchRewardFactor() const { return get_IsActiveForMatch() ? RewardFactorOfRules() : 1; }

  void Activate(int kind);
  std::string GetTimeLeftText();
  // The days that `GetTimeLeftText` last showed.
  int get_DaysLeft() const { return shownDays; }

 private:
  // What the rules of play multiply the rewards by while a period runs.
  static int RewardFactorOfRules();

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void StartPeriod(int kind);
  bool StartNextQueued();
  void Clear();

  Routine PollSwitch();
  Routine RequestSwitch();
  Routine RequestSwitchAfterResume();

  static inline Ref<PremiumAccount> Instance;
  static inline bool expiredNoticePending = false;

  DateTime periodStart;
  DateTime periodEnd;
  TimeSpan timeLeft;
  float lastTickTime = 0;
  int queuedDays = 0;
  int shownDays = 0;
  bool requestInProgress = false;
  float lastRequestTime = 0;
  bool isActive = false;
};

}  // namespace quenzo
