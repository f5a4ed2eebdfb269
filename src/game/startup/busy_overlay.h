#pragma once

#include <string_view>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UIProgressBar;

// The persistent "please wait" indicator, above every screen. Each call does nothing while there is no instance.
class BusyOverlay : public ScriptBehaviour {
 public:
  static void Describe(Schema<BusyOverlay>& schema);

  static void Show(bool shown);
  static void ShowWithText(std::string_view text);
  static bool get_IsShown();

  // From 0 to 1. The bar shows while the work is part done.
  static void SetProgress(float progress);

  // Frees the assets that nothing uses, over the next frames.
  static void StartRoutine();

 private:
  void Awake() override;
  void Update() override;
  Routine FreeUnusedAssets();

  static inline Ref<BusyOverlay> instance;

  Ref<GameObject> indicator;
  Ref<Transform> spinner;
  Ref<UILabel> label;
  Ref<UIProgressBar> bar;
};

}  // namespace quenzo
