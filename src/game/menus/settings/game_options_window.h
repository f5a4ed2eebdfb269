#pragma once

#include <optional>
#include <vector>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/match/touch/key_bindings.h"

namespace quenzo {

class KeyBindingRow;
class OptionToggle;
class UIButton;
class UILabel;
class UISlider;

// The game's options as the main menu offers them: look speed, inverted look, field of view, the music and sound with
// their volumes, the window's size, full screen and the low frame rate on one page, the keys of the keyboard and mouse
// on the other. Every change is kept at once and takes effect at once; those that the pause menu shows as well are the
// same values there.
class GameOptionsWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<GameOptionsWindow>& schema);

  static constexpr char kPrefab[] = "menus/settings/game_options";
  static inline Ref<GameOptionsWindow> Instance;
  // Raised as the window closes, by any of its ways out.
  static inline Event<> Closed;

  void Open();
  void Close();
  void ShowGeneral();
  void ShowKeys();
  void SmallerWindow();
  void LargerWindow();
  void ResetKeys();
  // Waits for the next key or button, which the row's action then takes.
  void BeginBinding(const Ref<KeyBindingRow>& row);
  bool IsBinding() const { return static_cast<bool>(bindingRow); }

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void Update() override;

  void ShowValues();
  void ShowKeysOfRows();
  void ShowWindowSize();
  void ReadSliders();
  void CatchKey();
  void EndBinding();
  void StepWindowSize(int step);
  void BindToggles();

  Ref<GameObject> root;
  Ref<GameObject> generalPage;
  Ref<GameObject> keysPage;
  Ref<GameObject> generalChosen;  // The marks under the page tabs.
  Ref<GameObject> keysChosen;
  Ref<UISlider> lookSpeedSlider;
  Ref<UILabel> lookSpeedLabel;
  Ref<UISlider> fieldOfViewSlider;
  Ref<UILabel> fieldOfViewLabel;
  Ref<UISlider> musicVolumeSlider;
  Ref<UILabel> musicVolumeLabel;
  Ref<UISlider> soundVolumeSlider;
  Ref<UILabel> soundVolumeLabel;
  Ref<OptionToggle> invertLookToggle;
  Ref<OptionToggle> musicToggle;
  Ref<OptionToggle> soundToggle;
  Ref<OptionToggle> lowFrameRateToggle;
  Ref<OptionToggle> fullScreenToggle;
  Ref<UILabel> windowSizeLabel;
  Ref<UIButton> smallerWindowButton;  // Greyed at the ends of the list of sizes.
  Ref<UIButton> largerWindowButton;
  Ref<GameObject> listening;  // Covers the window while a key is awaited.
  Ref<UILabel> listeningLabel;
  Ref<GameObject> noSoundDevice;  // Shown while the game has no sound device.
  std::vector<Ref<KeyBindingRow>> rows;

  BackButtonHandle backHandle;
  BackButtonHandle bindingBackHandle;
  Ref<KeyBindingRow> bindingRow;
  int bindingSince = 0;  // The frame in which the row was clicked; its own click binds nothing.
  bool showing = false;  // The widgets are being given the stored values: nothing is written back.
};

// One line of the keys page: what an action is called, and its key on a button that lets the player choose another.
class KeyBindingRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<KeyBindingRow>& schema);

  KeyBindings::Action get_Action() const;
  void Refresh();
  void ShowWaiting();
  void Rebind();

 private:
  void Start() override;

  std::string action;
  Ref<UILabel> caption;
  Ref<UILabel> keyLabel;
};

}  // namespace quenzo
