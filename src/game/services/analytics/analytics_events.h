#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/enum_names.h"
#include "engine/base/json.h"
#include "engine/base/version.h"
#include "engine/scene/scene.h"

namespace quenzo {

// The onboarding funnel. Its member names are part of the reported texts.
QUENZO_ENUM(ProgressStep, GameStarted = 1, TrainingMoved = 2, TrainingShot = 3, TrainingPicked = 4, TrainingKilled = 5,
            TrainingGoal = 6, TrainingCompleted = 7, LobbyFirstVisit = 8, ArmouryOpened = 9, ItemBought = 10,
            ItemEquipped = 11, LobbyTourDone = 12, TrainingSkipped = 13, ConnectOpened = 14, FirstMatchJoined = 15,
            MatchStarted = 16, MatchFinished = 17, LevelUp = 18, TutorialDone = 100);

// What an egg is, as the egg reports need it.
struct EggReport {
  int hatchKind = 0;
  std::string rarity;    // The name of the egg's rarity.
  std::string kindName;  // The name of its hatch kind.
};

// Turns happenings of the game into named analytics events for `AnalyticsFacade`: the onboarding step, events logged
// once per installation, the count of days played, and the one-purpose senders below.
class AnalyticsEvents {
 public:
  static constexpr char kStepKey[] = "analytics.progressStep";
  static constexpr char kOncePrefix[] = "analytics.once.";
  static constexpr char kMatchStartCountPrefKey[] = "analytics.matchStartCount";
  static constexpr char kPlayDaysPrefKey[] = "analytics.playDays";
  static constexpr char kPayerText[] = "Payer";
  static constexpr char kNonPayerText[] = "NonPayer";

  // Progress steps move forward only; 16 and 17 repeat while the step is at most 89.
  static void LogProgressStep(int step, int extra = 0);
  static void LoadProgressStep();
  static void SaveProgressStep();
  static int GetProgressStep();
  static std::string StepName(int step);

  static void LogOnce(const std::optional<std::string>& name);
  static void LogOnceWithValue(const std::optional<std::string>& name, std::function<JsonObject()> parameters = nullptr,
                               std::optional<Version> minimumInstallVersion = std::nullopt);

  // Waits for the social network's tracker, then counts the day.
  static Routine StartDailyCounter();
  static void UpdateDailyCounter();

  static std::string StoreSuffix();
  static std::string NormalizeCategoryText(const std::string& text);
  static std::string RatioBand(float ratio);

  static void LogPlayDay(int day);
  static void LogScreenEvent(const std::string& name, const std::optional<std::string>& detail = std::nullopt);
  static void LogMatchStart();
  static void LogMatchLength(int minutes, bool atStart);
  static void LogEarlyMatchRatio(int match, float ratio);
  static void LogEarlyMatchOutcome(int match, bool won);
  static void LogConfigEvent(const std::string& key, const std::string& value, bool isNew);
  static void LogWaveReached(int wave);
  static void LogMatchExit(int reason, bool played);
  static void LogRewardBoxDrop(const std::string& itemId, bool fromCallback);
  static void LogLinkOffer(bool opened);
  static void LogRatedItemEvent(bool isOffer, const std::string& itemText);
  static void LogPairEvent(const std::string& parameter, const std::string& value,
                           const std::string& otherParameter = "", const std::string& otherValue = "");
  static void LogEggItem(const std::string& id);
  static void LogEggHatched(const std::optional<std::string>& petName, const EggReport* egg);
  static void LogAdViewCount(int count);
  static void LogBattleInviteSent();
  static void LogBattleInviteJoined();
  static void LogSpecialPackItem(const std::string& tag, int category);
  static void LogItemAction(const std::string& value, const std::string& categoryText, bool withFixedKey = false);
  static void LogRatingDialog(bool rated, int stars, bool withComment);
  static void LogLevelSnapshot(int level, int tier);

 private:
  static void LogWithPayerTwin(const std::string& name, const std::string& twin, const JsonObject& parameters);

  static inline int currentStep = -1;
  static inline bool loaded = false;
};

}  // namespace quenzo
