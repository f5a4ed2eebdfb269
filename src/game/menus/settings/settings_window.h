#pragma once

#include "game/core/flow/back_button_stack.h"
#include "game/menus/settings/controls_layout_window.h"

namespace quenzo {

class GameOptionsWindow;
class OptionToggle;
class UISlider;

// The options that can be changed during a match. Each is stored, and takes effect, as soon as its widget changes;
// the second page moves the touch controls.
class SettingsWindow : public ControlsLayoutWindow {
 public:
  static constexpr char kPrefab[] = "menus/settings/settings_window";
  static constexpr float kLeastSensitivity = 6;
  static constexpr float kSensitivitySpan = 13;

  static void Describe(Schema<SettingsWindow>& schema);

  static inline Ref<SettingsWindow> instance;
  static inline Event<> LookOptionChanged;  // Inverted look.
  static inline Event<> HudSwitchChanged;   // Chat.
  static inline Event<> LayoutSideChanged;
  static inline Event<> HudVariantChanged;  // Slot buttons or the carousel.

  static void SetLowFrameRate(bool low);
  // The music and sound switches and the inverted look, as this window and the main menu's options set them.
  static void SetMusic(bool on);
  static void SetSound(bool on);
  static void SetInvertedLook(bool on);
  static bool IsLookInverted();
  static bool IsOverlayOpen();
  // The slider's place for a sensitivity, and back.
  static float SliderOf(float sensitivity);
  static float SensitivityOf(float slider);

  void Close();
  void RequestClose() override;
  void Save() override;
  void ShowMainPage();
  void ShowControlsPage();
  // The game's own options, over the match: the window steps aside while they are open, and shows what they changed
  // when they close.
  void OpenGameOptions();

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void Bind(const Ref<OptionToggle>& toggle, bool value, void (SettingsWindow::*handler)(bool));
  void OnMusicToggled(bool on);
  void OnSoundToggled(bool on);
  void OnHudSwitchToggled(bool on);
  void OnLookOptionToggled(bool on);
  void OnLowFrameRateToggled(bool on);
  void OnLayoutSideToggled(bool on);
  void OnHudVariantToggled(bool on);
  void OnGameOptionsClosed();
  void ShowStoredValues();

  Ref<OptionToggle> hudVariantToggle;
  Ref<OptionToggle> hudSwitchToggle;
  Ref<OptionToggle> musicToggle;
  Ref<OptionToggle> soundToggle;
  Ref<OptionToggle> lookOptionToggle;
  Ref<OptionToggle> layoutSideToggle;
  Ref<OptionToggle> lowFrameRateToggle;
  Ref<UISlider> sensitivitySlider;
  Ref<GameOptionsWindow> gameOptions;
  BackButtonHandle backHandle;
  float lastSensitivity = 0;
};

}  // namespace quenzo
