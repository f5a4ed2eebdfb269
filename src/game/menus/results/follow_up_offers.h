#pragma once

#include <string>

#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"

namespace quenzo {

class ScreenController;

// The offers that follow the stars while the results screen lives, one at a time and only while nothing covers it:
// to share a box's every star or every hidden prize, once each, and the premium window after a period has ended.
class FollowUpOffers : public ScriptBehaviour {
 public:
  static void Describe(Schema<FollowUpOffers>& schema);

  // Of `PlayerPrefs`, followed by the box's name: 1 once its every star, or its every hidden prize, was shared.
  static constexpr char kStarsSharedPrefix[] = "campaign.starsShared.";
  static constexpr char kLevelsSharedPrefix[] = "campaign.levelsShared.";

  static bool WasBoxStarsShared();
  static bool WasBoxLevelsShared();
  static std::string GetBoxShareName();

  // Starts the offers' loop.
  void Begin() { StartCoroutine(FollowUpRoutine()); }
  Routine FollowUpRoutine();

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnShareWindowStarted() { ++shareWindowCount; }
  void ShowOffer(const std::string& prefab, const std::string& term, const std::string& shareText);
  bool IsCoveredForOffers() const;
  static const OrderedMap<std::string, std::string>& boxShareNames();

  Ref<ScreenController> screen;
  // The share windows opened on this screen, the offers' own among them: after two, no more are offered.
  int shareWindowCount = 0;
};

}  // namespace quenzo
