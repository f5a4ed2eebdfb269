#pragma once

#include <string>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class ItemPrice;
class UIButton;

// The periods of `PremiumAccount`, by the names under which the price tables keep their prices.
QUENZO_ENUM(PremiumKind, Day, ThreeDays, Week, Month);

// The window in which the player buys premium periods with gems: four offers, the first day free once. A purchase
// starts the period (or queues it) and closes the window; so does the back key, wherever the window is open.
class PremiumWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<PremiumWindow>& schema);

  static constexpr char kFreeDayKey[] = "premium.freeDayUsed";  // In `Storage`: 1 once the free day is taken.
  static constexpr char kPrefab[] = "progression/premium/premium_window";
  static constexpr char kPriceChild[] = "Price";
  static constexpr char kFreeChild[] = "Free";
  static constexpr char kCategoryText[] = "premium";
  static constexpr char kBackContext[] = "Premium window";

  static Ref<PremiumWindow> get_Instance() { return Instance; }
  // Makes the window under `parent`, unless one is open.
  static Ref<PremiumWindow> Open(Ref<GameObject> parent, const std::string& context);
  static bool FirstFreeAvailable();
  static void MarkFirstFreeUsed();

  const std::string& get_OpenContext() const { return openContext; }
  void set_OpenContext(std::string context) { openContext = std::move(context); }
  void Refresh();
  void OnKindClicked(Ref<UIButton> button);
  void Close();

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Buy(int kind);
  void Pay(int kind, const std::string& name, const ItemPrice& price);
  static void Grant(int kind);
  static bool InMainMenu();

  static inline Ref<PremiumWindow> Instance;

  Ref<GameObject> freeBadge;
  Ref<GameObject> processingOverlay;
  std::vector<Ref<UIButton>> kindButtons;
  bool levelBarWasShown = false;
  std::string openContext;
  BackButtonHandle backHandle;
};

}  // namespace quenzo
