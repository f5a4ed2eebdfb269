/*
 * Binds the settings widgets to the stored options, both ways: Awake shows each value and then
 * listens, and a change goes through its handler to a static setter or to OptionsFlow. The
 * sensitivity slider has no handler; Update polls it and compares with lastSensitivity. An open
 * score table or chat blocks closing, changing to the controls page and opening the game options.
 * While the game options are open this window is inactive, and it reads the shared values again
 * when they close.
 */
#include "game/menus/settings/settings_window.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_slider.h"
#include "game/core/definitions/control_options.h"
#include "game/core/definitions/frame_rate_option.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/sound_options.h"
#include "game/match/hud/match_hud.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/menus/settings/game_options_window.h"
#include "game/menus/settings/option_toggle.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/audio/click_sound.h"
#include "game/scene/audio/music_manager.h"
#include "game/scene/audio/sound_switch_prefs.h"
#include "game/storage/prefs/options_flow.h"

namespace quenzo {

QUENZO_REGISTER(SettingsWindow);

namespace {

constexpr char kBackContext[] = "Settings";
constexpr const char* kGameOptionsPrefab = GameOptionsWindow::kPrefab;

}  // namespace

void SettingsWindow::Describe(Schema<SettingsWindow>& schema) {
  schema.Extends<ControlsLayoutWindow>()
      .Required("hudVariantToggle", &SettingsWindow::hudVariantToggle)
      .Required("hudSwitchToggle", &SettingsWindow::hudSwitchToggle)
      .Required("musicToggle", &SettingsWindow::musicToggle)
      .Required("soundToggle", &SettingsWindow::soundToggle)
      .Required("lookOptionToggle", &SettingsWindow::lookOptionToggle)
      .Field("layoutSideToggle", &SettingsWindow::layoutSideToggle)
      .Field("lowFrameRateToggle", &SettingsWindow::lowFrameRateToggle)
      .Field("sensitivitySlider", &SettingsWindow::sensitivitySlider)
      .Method("Close", &SettingsWindow::Close)
      .Method("RequestClose", &SettingsWindow::RequestClose)
      .Method("Save", &SettingsWindow::Save)
      .Method("ResetLayout", &SettingsWindow::ResetLayout)
      .Method("ShowMainPage", &SettingsWindow::ShowMainPage)
      .Method("ShowControlsPage", &SettingsWindow::ShowControlsPage)
      .Method("OpenGameOptions", &SettingsWindow::OpenGameOptions);
}

// Maps the range 6 to 19 onto 0 to 1: a sensitivity of 12.5 gives (12.5 - 6) / 13 = 0.5. Values
// outside the range are clamped first, so 25 gives 1.
float SettingsWindow::SliderOf(float sensitivity) {
  return (Mathf::Clamp(sensitivity, kLeastSensitivity, kLeastSensitivity + kSensitivitySpan) - kLeastSensitivity) /
         kSensitivitySpan;
}

// The inverse of SliderOf: 0.5 gives 13 * 0.5 + 6 = 12.5. The clamp keeps the result within 6 to
// 19 even for a slider value outside 0 to 1.
float SettingsWindow::SensitivityOf(float slider) {
  return Mathf::Clamp(kSensitivitySpan * slider + kLeastSensitivity, kLeastSensitivity,
                      kLeastSensitivity + kSensitivitySpan);
}

void SettingsWindow::SetLowFrameRate(bool low) {
  FrameRateOption::set_HighFrameRate(!low);
}

// Without a match HUD or a player this is false, so outside a match nothing holds the window open.
bool SettingsWindow::IsOverlayOpen() {
  const Ref<PlayerController> player = MatchHud::Instance ? MatchHud::Instance->player : nullptr;
  return player && (player->menus->scoreTableOpen || player->menus->chatOpen);
}

// The value is shown before the handler listens, so showing it writes nothing back.
void SettingsWindow::Bind(const Ref<OptionToggle>& toggle, bool value, void (SettingsWindow::*handler)(bool)) {
  // A toggle that the window does not have is skipped, and its option keeps its stored value.
  if (!toggle) return;
  toggle->SetValue(value);
  toggle->ValueChanged.Add(this, [this, handler](Ref<OptionToggle>, bool on) { (this->*handler)(on); });
}

void SettingsWindow::Awake() {
  ControlsLayoutWindow::Awake();
  instance = this;
  Bind(musicToggle, SoundOptions::MusicEnabled, &SettingsWindow::OnMusicToggled);
  Bind(soundToggle, SoundOptions::SoundEnabled, &SettingsWindow::OnSoundToggled);
  Bind(hudSwitchToggle, PlayerOptions::get_ChatShown(), &SettingsWindow::OnHudSwitchToggled);
  // A preference that was never written reads as 0, which is the look that is not inverted.
  Bind(lookOptionToggle, PlayerPrefs::GetInt(PreferenceKeys::InvertLookPrefKey, 0) == 1,
       &SettingsWindow::OnLookOptionToggled);
  // The toggle means low while the option holds high, so the value is negated here and again in
  // SetLowFrameRate.
  Bind(lowFrameRateToggle, !FrameRateOption::get_HighFrameRate(), &SettingsWindow::OnLowFrameRateToggled);
  if (sensitivitySlider) {
    // Clamped like the slider, so that Update finds no difference until the slider moves. A stored
    // 25 is held as 19 and shown as 1, which SensitivityOf turns back into 19; unclamped, the
    // first Update would overwrite the stored 25.
    lastSensitivity =
        Mathf::Clamp(PlayerOptions::get_LookSensitivity(), kLeastSensitivity, kLeastSensitivity + kSensitivitySpan);
    sensitivitySlider->set_value(SliderOf(lastSensitivity));
  } else {
    Log::Warning("The settings window has no sensitivity slider");
  }
  Bind(layoutSideToggle, ControlOptions::controlsOnRight, &SettingsWindow::OnLayoutSideToggled);
  Bind(hudVariantToggle, !ControlOptions::optionalButtonEnabled, &SettingsWindow::OnHudVariantToggled);
}

void SettingsWindow::OnEnable() {
  ControlsLayoutWindow::OnEnable();
  // With the score table or the chat open the level bar is left as it stands, here and in
  // OnDisable.
  if (!IsOverlayOpen()) PlayerExperience::SetLevelBarVisibleIfPresent(true);
  // The old handle is let go first: in a single assignment Register would run while the old
  // registration was still held.
  backHandle = {};
  backHandle = BackButtonStack::get_Instance()->Register(this, &SettingsWindow::RequestClose, kBackContext);
}

void SettingsWindow::OnDisable() {
  if (!IsOverlayOpen()) PlayerExperience::SetLevelBarVisibleIfPresent(false);
  backHandle = {};
}

void SettingsWindow::OnDestroy() {
  // Closed is a static event and outlives this window, so a subscription left behind would call a
  // destroyed object.
  GameOptionsWindow::Closed.RemoveAll(this);
  // The static reference is cleared only if it still points here; a newer window may already have
  // replaced it in its own Awake.
  if (instance.Get() == this) instance = nullptr;
}

void SettingsWindow::OpenGameOptions() {
  if (IsOverlayOpen()) return;
  // A window that already exists is used again, first the one held here, then the one the class
  // knows. The prefab is loaded only when there is neither.
  if (!gameOptions) gameOptions = GameOptionsWindow::Instance;
  if (!gameOptions) {
    const Ref<GameObject> prefab = Resources::Load<GameObject>(kGameOptionsPrefab);
    if (!prefab) return Log::Warning("The match has no game options");
    gameOptions = Instantiate(prefab)->GetComponent<GameOptionsWindow>();
    if (!gameOptions) return Log::Warning("The game options have no window");
  }
  // Removing before adding keeps a single subscription however often the options are opened, so
  // one close gives one call.
  GameOptionsWindow::Closed.RemoveAll(this);
  GameOptionsWindow::Closed.Add(this, &SettingsWindow::OnGameOptionsClosed);
  // Hidden before the options open, so that OnDisable has given up this window's back button by
  // then.
  gameObject()->SetActive(false);
  gameOptions->Open();
}

void SettingsWindow::OnGameOptionsClosed() {
  GameOptionsWindow::Closed.RemoveAll(this);
  // Activating the window runs OnEnable, which takes the back button again. The values are read
  // after that, since the options may have changed them.
  gameObject()->SetActive(true);
  ShowStoredValues();
}

// Music, sound, the inverted look, the low frame rate and the look speed are the game options' too. A toggle is set
// only where it differs, and its handler then stores the value that was read.
void SettingsWindow::ShowStoredValues() {
  const auto show = [](const Ref<OptionToggle>& toggle, bool stored) {
    if (toggle && toggle->get_Value() != stored) toggle->SetValue(stored);
  };
  show(musicToggle, SoundOptions::MusicEnabled);
  show(soundToggle, SoundOptions::SoundEnabled);
  show(lookOptionToggle, PlayerPrefs::GetInt(PreferenceKeys::InvertLookPrefKey, 0) == 1);
  show(lowFrameRateToggle, !FrameRateOption::get_HighFrameRate());
  if (!sensitivitySlider) return;
  // Updated together with the slider, otherwise the next Update would take the new position for a
  // move by the player and store it.
  lastSensitivity =
      Mathf::Clamp(PlayerOptions::get_LookSensitivity(), kLeastSensitivity, kLeastSensitivity + kSensitivitySpan);
  sensitivitySlider->set_value(SliderOf(lastSensitivity));
}

// The slider is stored as it moves; a close request waits for the next frame, and on the controls page goes back to
// the main page.
void SettingsWindow::Update() {
  // The request is read and cleared in one step, so it acts once. If the score table or the chat
  // has opened since, it is dropped rather than kept for later.
  if (std::exchange(closeRequested, false)) {
    if (controlsPage->activeInHierarchy()) {
      ShowMainPage();
    } else if (!IsOverlayOpen()) {
      return Close();
    }
  }
  if (!sensitivitySlider) return;
  const float sensitivity = SensitivityOf(sensitivitySlider->value());
  // Exact comparison is enough: an unmoved slider yields the same number each frame, and the
  // preference is written only after a move.
  if (sensitivity == lastSensitivity) return;
  PlayerOptions::set_LookSensitivity(sensitivity);
  lastSensitivity = sensitivity;
}

void SettingsWindow::Close() {
  if (!IsOverlayOpen()) gameObject()->SetActive(false);
}

void SettingsWindow::RequestClose() {
  if (!IsOverlayOpen()) closeRequested = true;
}

void SettingsWindow::Save() {
  ControlsLayoutWindow::Save();
  PlayerExperience::SetLevelBarVisibleIfPresent(true);
}

void SettingsWindow::ShowMainPage() {
  controlsPage->SetActive(false);
  mainPage->SetActive(true);
  PlayerExperience::SetLevelBarVisibleIfPresent(true);
}

void SettingsWindow::ShowControlsPage() {
  if (IsOverlayOpen()) return;
  ClickSound::Play();
  mainPage->SetActive(false);
  controlsPage->SetActive(true);
  PlayerExperience::SetLevelBarVisibleIfPresent(false);
  ArrangeForSide();
}

// ---- The options ----

void SettingsWindow::OnMusicToggled(bool on) {
  SetMusic(on);
}

void SettingsWindow::SetMusic(bool on) {
  const bool was = std::exchange(SoundOptions::MusicEnabled, on);
  SoundSwitchPrefs::SetInt(SoundSwitchPrefs::MusicKey, on ? 1 : 0);
  PlayerPrefs::Save();
  // The switch is stored even when it did not change, but the music is then left alone, so setting
  // the same value again does not restart it.
  if (was == on) return;
  const Ref<GameObject> music = GameObject::FindWithTag(MusicManager::kSceneMusicTag);
  const Ref<AudioSource> source = music ? music->GetComponent<AudioSource>() : nullptr;
  // Without a music manager or a tagged source in the scene the switch is only stored, and there
  // is nothing to start or stop.
  if (!MusicManager::instance || !source) return;
  if (on) {
    MusicManager::PlaySynced(source);
  } else {
    MusicManager::Stop(source);
  }
}

void SettingsWindow::OnSoundToggled(bool on) {
  SetSound(on);
}

void SettingsWindow::SetSound(bool on) {
  SoundOptions::SoundEnabled = on;
  SoundSwitchPrefs::SetInt(SoundSwitchPrefs::SoundKey, on ? 1 : 0);
  PlayerPrefs::Save();
}

void SettingsWindow::OnHudSwitchToggled(bool on) {
  // The event is handed over as a callback, so OptionsFlow decides when the listeners are told.
  // The layout side and the HUD variant work the same way.
  OptionsFlow::SetHudSwitch(on, [] { HudSwitchChanged.Raise(); });
}

void SettingsWindow::OnLookOptionToggled(bool on) {
  SetInvertedLook(on);
}

bool SettingsWindow::IsLookInverted() {
  return PlayerPrefs::GetInt(PreferenceKeys::InvertLookPrefKey, 0) == 1;
}

void SettingsWindow::SetInvertedLook(bool on) {
  // Ends the call that ShowStoredValues causes: the toggle is set to the value just read, so
  // nothing is written and no event is raised.
  if (IsLookInverted() == on) return;
  PlayerPrefs::SetInt(PreferenceKeys::InvertLookPrefKey, on ? 1 : 0);
  PlayerPrefs::Save();
  // Raised after the preference is written, so a listener that calls IsLookInverted gets the new
  // value.
  LookOptionChanged.Raise();
}

void SettingsWindow::OnLowFrameRateToggled(bool on) {
  SetLowFrameRate(on);
}

void SettingsWindow::OnLayoutSideToggled(bool on) {
  OptionsFlow::SetLayoutSide(on, [] { LayoutSideChanged.Raise(); });
}

void SettingsWindow::OnHudVariantToggled(bool on) {
  OptionsFlow::SetHudVariant(on, [] { HudVariantChanged.Raise(); });
}

}  // namespace quenzo
