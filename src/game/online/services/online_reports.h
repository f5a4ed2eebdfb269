#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/scene.h"
#include "game/online/services/online_service_part.h"

namespace quenzo {

enum class LinkOfferEvent { FirstShown = 0, ShownAgain = 1, Opened = 2 };

// Small reports to the server: wins, the steps of a first run, the link offer and the player's rating of the game;
// and the counter that a match's events step.
class OnlineReports : public OnlineServicePart {
 public:
  static inline Ref<OnlineReports> Instance;

  // Counts a win in the current online match.
  void StartMatchReport();
  // Reports a match of `mode` until the server accepts it, and counts the report.
  Routine SendMatchReport(int mode);
  // These three need no sign-in.
  static void ReportProgressStep(int step, const std::string& detail);
  static void ReportLinkOffer(LinkOfferEvent event);
  static void RestartPendingRatingLoop();

  struct TrackedCounter {
    std::string name;
    int count = 0;
  };
  static constexpr char kTrackedCounterKey[] = "online.trackedCounter";  // In `Storage`.
  const std::optional<TrackedCounter>& get_TrackedCounter() const { return trackedCounter; }
  void SetTrackedCounter(const std::string& name, int count);
  // In memory only; false while no counter is set.
  bool IncrementCounterEntry();

 private:
  void Awake() override { Instance = this; }
  Routine ReportLinkOfferRoutine(LinkOfferEvent event);
  Routine PendingRatingLoop();
  Routine SendRating(int rating, std::string comment);

  static inline DateTime lastLinkOfferReportTime;
  std::optional<TrackedCounter> trackedCounter;
};

}  // namespace quenzo
