#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// Shows a menu's hints one after another: a sprite fades in, a pointer and a text follow, and the hint stays a few
// seconds or until tapped away. After the last, it counts the run and goes.
class HintSequence : public ScriptBehaviour {
 public:
  static void Describe(Schema<HintSequence>& schema);

  static constexpr char HintSeenCountersKey[] = "menu.hintRunsReported";
  static constexpr char HintSequenceEvent[] = "Menu hints";
  static constexpr char HintCountParam[] = "Run";

  void Skip() { skipRequested = true; }

 private:
  // What a hint's step kind asks of the menu before it shows.
  enum StepKind { Always = 0, WhenIdle = 1, WhenPremiumOfferEnabled = 2 };

  void Awake() override;
  void Start() override { StartCoroutine(&HintSequence::Run); }
  Routine Run();
  bool ShouldShow(size_t hint) const;
  Routine ShowHint(size_t hint);
  void CountRun();

  float fadeDuration = 1;  // Seconds of real time.
  float revealDelay = 0.3f;
  float showTime = 5;
  std::vector<Ref<GameObject>> fadeSprites;
  // Of each hint, what comes with it once its sprite has faded in, and what follows `revealDelay` later.
  std::vector<Ref<GameObject>> shownOnFadeIn;
  std::vector<Ref<GameObject>> shownAfterDelay;
  std::vector<int> stepKinds;
  bool skipRequested = false;
};

}  // namespace quenzo
