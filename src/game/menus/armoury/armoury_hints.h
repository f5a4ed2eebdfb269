#pragma once

#include <memory>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/controls/event_delegate.h"

namespace quenzo {

class ItemInfoView;
class LobbyHub;
class UIButton;
class UIWidget;

// The armoury's pointer hints outside the guided first visit. Each points at a button of the information panel with a
// line and a blinking arrow until the player has acted on it once: the offers' Buy on the first tab; once that is
// done and from the second level on, Try it there until a weapon has been tried on the range; the eggs page's Hatch
// from the second level on; and, for five seconds, the pet page's Evolve while a pet is chosen. A hint's line and
// arrow are children of its button.
class ArmouryHints : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryHints>& schema);

  struct StopToken {
    bool stopped = false;
  };
  using StopTokens = std::vector<std::shared_ptr<StopToken>>;

  static constexpr char kBuyHintDoneKey[] = "armoury.offersHintDone";  // A preference.
  static constexpr char kHatchHintDoneKey[] = "armoury.eggsHintDone";
  static constexpr char kEvolveHintDoneKey[] = "armoury.petHintDone";
  static constexpr char kBuyHintName[] = "BuyHint";
  static constexpr char kHatchHintName[] = "HatchHint";
  static constexpr char kEvolveHintName[] = "EvolveHint";
  static constexpr char kTryHintName[] = "TryHint";
  static constexpr char kArrowName[] = "Arrow";
  static constexpr float kEvolveHintSeconds = 5;

  // Shows the hints that the armoury's tab and choice call for, and hides the others; only while it is shown.
  void Refresh();
  void DismissBuyHint();
  void DismissHatchHint();
  void HideEvolveHint();
  static void MarkHatchHintDone();
  size_t get_RunningBlinks() const { return buyHintBlinks.size() + evolveHintBlinks.size() + hatchHintBlinks.size(); }

 private:
  void OnDestroy() override;
  // A blink of the widget's alpha between `from` and `to`, at `rest` once stopped.
  void StartBlink(const Ref<UIWidget>& widget, float from, float to, float rest, float period, StopTokens& list);
  static void StopBlinks(StopTokens& list);
  void RefreshBuyAndTryHints();
  void RefreshHatchHint();
  void RefreshEvolveHint();
  static Routine EvolveHintTimeout(Ref<ArmouryHints> hints);
  void OnRangeVisitedChanged();
  Ref<GameObject> EvolveButton() const;

  Ref<LobbyHub> hub;
  Ref<ItemInfoView> info;     // The panel whose Evolve is the pet's offer button.
  Ref<UIButton> buyButton;    // The offers' Buy: the first tab's main button is not the eggs' one here.
  Ref<GameObject> tryButton;  // Try it, on the range.
  Ref<UIButton> hatchButton;  // The eggs page's Hatch.
  EventDelegate buyHintDismiss;
  EventDelegate hatchHintDismiss;
  bool buyHintDismissMade = false;
  bool hatchHintDismissMade = false;
  bool evolveHintTimerStarted = false;
  bool rangeVisitListening = false;
  // The running blinks of each hint's arrow: the offers' (Buy and Try it), the pet's and the eggs'.
  StopTokens buyHintBlinks;
  StopTokens evolveHintBlinks;
  StopTokens hatchHintBlinks;
};

}  // namespace quenzo
