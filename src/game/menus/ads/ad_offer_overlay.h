#pragma once

#include <optional>

#include "engine/base/date_time.h"
#include "engine/scene/scene.h"

namespace quenzo {

class UIHitArea;

// The menu's offer of a rewarded video: a button that shows only while nothing else takes the screen, the scheduler
// stands idle and the configuration has no reason against it. A tap starts the scheduler's wait for the next video
// of the day.
class AdOfferOverlay : public ScriptBehaviour {
 public:
  static void Describe(Schema<AdOfferOverlay>& schema);

  static Ref<AdOfferOverlay> get_Instance() { return instance; }
  static void set_Instance(Ref<AdOfferOverlay> overlay) { instance = std::move(overlay); }

  // 0 when the overlay may show, else the first reason against it (1 is never given).
  static int GetBlockReason();
  // Windows that open over the menu hide it with true.
  static void HideIfShown(bool hide);
  static void PlayTweenGroup(int group, const Ref<GameObject>& target);
  static void SetActiveSafe(const Ref<GameObject>& object, bool active);

  bool IsShown();
  void SetClickable(bool clickable);
  void SetShown(bool show);
  void OnClick() override;

 private:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  Ref<UIHitArea> ClickArea();
  static std::optional<DateTime> NextVideoMoment(bool report);
  // Back to the wait for the next video when a pause begun before this start still runs.
  static bool ResumeRunningPause();

  static inline Ref<AdOfferOverlay> instance;

  Ref<GameObject> coinOfferLook;  // For a reward in coins.
  Ref<GameObject> gemOfferLook;   // In gems.
  std::string schedulerPrefab;
  bool offerAvailable = false;
  Ref<UIHitArea> clickCollider;
};

}  // namespace quenzo
