#pragma once

#include "game/core/flow/back_button_stack.h"
#include "game/menus/settings/controls_layout_window.h"

namespace quenzo {

class OptionToggle;
class UISlider;

// The options that can be changed during a match. Each is stored, and takes effect, as soon as its widget changes.
class SettingsWindow : public ControlsLayoutWindow {
 public:
  static constexpr char kPrefab[] = "menus/settings/settings_window";

  static void Describe(Schema<SettingsWindow>& schema);

  static inline Ref<SettingsWindow> instance;
  static inline Event<> LookOptionChanged;  // Inverted look.
  static inline Event<> HudSwitchChanged;   // Chat.
  static inline Event<> LayoutSideChanged;
  static inline Event<> HudVariantChanged;  // Slot buttons or the carousel.

  static void SetLowFrameRate(bool low);

  void Close();
  void RequestClose() override;
  void Save() override;
  void ShowMainPage();
  void ShowControlsPage();

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void BindToggles();
  void BindPressureToggles();
  void ShowPressureToggle();
  void FollowSensitivity();

  Ref<OptionToggle> hudVariantToggle;
  Ref<OptionToggle> hudSwitchToggle;
  Ref<OptionToggle> musicToggle;
  Ref<OptionToggle> soundToggle;
  Ref<OptionToggle> lookOptionToggle;
  Ref<OptionToggle> hudOptionBToggle;
  Ref<OptionToggle> hudOptionAToggle;
  Ref<OptionToggle> pressureTouchToggle;
  Ref<OptionToggle> layoutSideToggle;
  Ref<OptionToggle> lowFrameRateToggle;
  Ref<GameObject> variantHint;  // Where the slot buttons stand, on the controls page.
  Ref<UISlider> sensitivitySlider;
  BackButtonHandle backHandle;
  float lastSensitivity = 0;
};

}  // namespace quenzo
