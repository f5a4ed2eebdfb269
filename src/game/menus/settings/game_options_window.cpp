#include "game/menus/settings/game_options_window.h"

#include <cmath>

#include "engine/audio/mixer.h"
#include "engine/base/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_slider.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/frame_rate_option.h"
#include "game/core/definitions/player_options.h"
#include "game/core/definitions/sound_options.h"
#include "game/localization/localizer.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_scope.h"
#include "game/menus/settings/option_toggle.h"
#include "game/menus/settings/settings_window.h"
#include "game/scene/audio/click_sound.h"
#include "game/storage/prefs/desktop_options.h"

namespace quenzo {
namespace {

constexpr char kBackContext[] = "GameOptions";

std::string Percent(float level) {
  return std::to_string(static_cast<int>(std::lround(level * 100))) + "%";
}

std::string SizeText(DesktopOptions::WindowSize size) {
  return fmt::format("{} × {}", size.width, size.height);
}

// The largest size of the list that fits on the display and is no wider than this one.
size_t NoLarger(DesktopOptions::WindowSize size) {
  const std::span<const DesktopOptions::WindowSize> sizes = DesktopOptions::WindowSizes();
  size_t found = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].width <= size.width && Screen::FitsDisplay(sizes[i].width, sizes[i].height)) found = i;
  }
  return found;
}

// The window's size as the list steps from it: in full screen the window keeps the size it had, which is the one kept
// in the profile.
DesktopOptions::WindowSize SizeSteppedFrom() {
  const DesktopOptions::WindowSize shown{Screen::width(), Screen::height()};
  return DesktopOptions::IsFullScreen() ? DesktopOptions::StoredWindowSize().value_or(shown) : shown;
}

// The size of the list next below (step -1) or above (step 1) the window's own, or none at that end of the list.
std::optional<size_t> NextSizeIndex(int step) {
  const std::span<const DesktopOptions::WindowSize> sizes = DesktopOptions::WindowSizes();
  const DesktopOptions::WindowSize current = SizeSteppedFrom();
  if (step < 0) {
    std::optional<size_t> below;
    for (size_t i = 0; i < sizes.size(); ++i) {
      if (sizes[i].width < current.width) below = i;
    }
    return below;
  }
  // A larger size is offered only where its window fits on the display.
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].width > current.width)
      return Screen::FitsDisplay(sizes[i].width, sizes[i].height) ? std::optional<size_t>(i) : std::nullopt;
  }
  return std::nullopt;
}

// Whether a step that way changes what the player sees: a size of its own, or full screen left for the window.
bool CanStepWindowSize(int step) {
  return DesktopOptions::IsFullScreen() || NextSizeIndex(step).has_value();
}

// The new field of view reaches a player who is in a match and not looking through a scope.
void ApplyFieldOfView(float degrees) {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player) return;
  player->scope->set_ViewFieldOfView(degrees);
}

}  // namespace

QUENZO_REGISTER(GameOptionsWindow);
QUENZO_REGISTER(KeyBindingRow);

void GameOptionsWindow::Describe(Schema<GameOptionsWindow>& schema) {
  schema.Required("root", &GameOptionsWindow::root)
      .Required("generalPage", &GameOptionsWindow::generalPage)
      .Required("keysPage", &GameOptionsWindow::keysPage)
      .Required("generalChosen", &GameOptionsWindow::generalChosen)
      .Required("keysChosen", &GameOptionsWindow::keysChosen)
      .Required("lookSpeedSlider", &GameOptionsWindow::lookSpeedSlider)
      .Required("lookSpeedLabel", &GameOptionsWindow::lookSpeedLabel)
      .Required("fieldOfViewSlider", &GameOptionsWindow::fieldOfViewSlider)
      .Required("fieldOfViewLabel", &GameOptionsWindow::fieldOfViewLabel)
      .Required("musicVolumeSlider", &GameOptionsWindow::musicVolumeSlider)
      .Required("musicVolumeLabel", &GameOptionsWindow::musicVolumeLabel)
      .Required("soundVolumeSlider", &GameOptionsWindow::soundVolumeSlider)
      .Required("soundVolumeLabel", &GameOptionsWindow::soundVolumeLabel)
      .Required("invertLookToggle", &GameOptionsWindow::invertLookToggle)
      .Required("musicToggle", &GameOptionsWindow::musicToggle)
      .Required("soundToggle", &GameOptionsWindow::soundToggle)
      .Required("lowFrameRateToggle", &GameOptionsWindow::lowFrameRateToggle)
      .Required("fullScreenToggle", &GameOptionsWindow::fullScreenToggle)
      .Required("windowSizeLabel", &GameOptionsWindow::windowSizeLabel)
      .Required("smallerWindowButton", &GameOptionsWindow::smallerWindowButton)
      .Required("largerWindowButton", &GameOptionsWindow::largerWindowButton)
      .Required("listening", &GameOptionsWindow::listening)
      .Required("listeningLabel", &GameOptionsWindow::listeningLabel)
      .Required("noSoundDevice", &GameOptionsWindow::noSoundDevice)
      .Field("rows", &GameOptionsWindow::rows)
      .Method("Open", &GameOptionsWindow::Open)
      .Method("Close", &GameOptionsWindow::Close)
      .Method("ShowGeneral", &GameOptionsWindow::ShowGeneral)
      .Method("ShowKeys", &GameOptionsWindow::ShowKeys)
      .Method("SmallerWindow", &GameOptionsWindow::SmallerWindow)
      .Method("LargerWindow", &GameOptionsWindow::LargerWindow)
      .Method("ResetKeys", &GameOptionsWindow::ResetKeys);
}

void GameOptionsWindow::Awake() {
  Instance = this;
  root->SetActive(false);
  listening->SetActive(false);
  BindToggles();
}

void GameOptionsWindow::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void GameOptionsWindow::BindToggles() {
  const auto bind = [this](const Ref<OptionToggle>& toggle, void (*apply)(bool)) {
    toggle->ValueChanged.Add(this, [this, apply](Ref<OptionToggle>, bool on) {
      if (!showing) apply(on);
    });
  };
  bind(invertLookToggle, &SettingsWindow::SetInvertedLook);
  bind(musicToggle, &SettingsWindow::SetMusic);
  bind(soundToggle, &SettingsWindow::SetSound);
  bind(lowFrameRateToggle, &SettingsWindow::SetLowFrameRate);
  bind(fullScreenToggle, [](bool on) {
    DesktopOptions::SetFullScreen(on);
    if (Instance) Instance->ShowWindowSize();
  });
}

void GameOptionsWindow::Open() {
  ClickSound::Play();
  root->SetActive(true);
  ShowGeneral();
}

void GameOptionsWindow::Close() {
  EndBinding();
  const bool wasOpen = root->activeSelf();
  root->SetActive(false);
  if (wasOpen) Closed.Raise();
}

void GameOptionsWindow::OnDisable() {
  EndBinding();
  backHandle = {};
}

void GameOptionsWindow::ShowGeneral() {
  EndBinding();
  keysPage->SetActive(false);
  generalPage->SetActive(true);
  keysChosen->SetActive(false);
  generalChosen->SetActive(true);
  ShowValues();
}

void GameOptionsWindow::ShowKeys() {
  generalPage->SetActive(false);
  keysPage->SetActive(true);
  generalChosen->SetActive(false);
  keysChosen->SetActive(true);
  ShowKeysOfRows();
}

// The widgets take the stored values; their change notifications are not taken for the player's.
void GameOptionsWindow::ShowValues() {
  showing = true;
  lookSpeedSlider->Set(SettingsWindow::SliderOf(PlayerOptions::get_LookSensitivity()), false);
  fieldOfViewSlider->Set(Mathf::InverseLerp(DesktopOptions::kLeastFieldOfView, DesktopOptions::kMostFieldOfView,
                                            DesktopOptions::FieldOfView()),
                         false);
  musicVolumeSlider->Set(DesktopOptions::MusicVolume(), false);
  soundVolumeSlider->Set(DesktopOptions::SoundVolume(), false);
  invertLookToggle->SetValue(SettingsWindow::IsLookInverted());
  musicToggle->SetValue(SoundOptions::MusicEnabled);
  soundToggle->SetValue(SoundOptions::SoundEnabled);
  lowFrameRateToggle->SetValue(!FrameRateOption::get_HighFrameRate());
  fullScreenToggle->SetValue(DesktopOptions::IsFullScreen());
  showing = false;
  // Without a sound device the game plays silent: the sound's row says so, whatever its switches show.
  noSoundDevice->SetActive(!Mixer::Shared().HasDevice());
  ShowWindowSize();
  fieldOfViewLabel->set_text(fmt::format("{}°", std::lround(DesktopOptions::FieldOfView())));
  lookSpeedLabel->set_text(fmt::format("{}", std::lround(PlayerOptions::get_LookSensitivity())));
  musicVolumeLabel->set_text(Percent(DesktopOptions::MusicVolume()));
  soundVolumeLabel->set_text(Percent(DesktopOptions::SoundVolume()));
}

// The window's own size, which may be one that the list does not offer, as the command line can choose any. Each
// end of the steps is greyed where the list goes no further that way.
void GameOptionsWindow::ShowWindowSize() {
  windowSizeLabel->set_text(DesktopOptions::IsFullScreen() ? Localizer::Get("options.full_screen_size")
                                                           : SizeText({Screen::width(), Screen::height()}));
  smallerWindowButton->set_isEnabled(CanStepWindowSize(-1));
  largerWindowButton->set_isEnabled(CanStepWindowSize(1));
}

void GameOptionsWindow::ShowKeysOfRows() {
  for (const Ref<KeyBindingRow>& row : rows) {
    if (row) row->Refresh();
  }
}

void GameOptionsWindow::SmallerWindow() {
  StepWindowSize(-1);
}

void GameOptionsWindow::LargerWindow() {
  StepWindowSize(1);
}

// A size chosen in full screen is the window's once full screen is left; at an end of the list, leaving full screen
// gives the window the largest size of the list that fits and is no wider than the one it had.
void GameOptionsWindow::StepWindowSize(int step) {
  const std::span<const DesktopOptions::WindowSize> sizes = DesktopOptions::WindowSizes();
  const std::optional<size_t> next = NextSizeIndex(step);
  const bool fullScreen = DesktopOptions::IsFullScreen();
  if (!next && !fullScreen) return;
  ClickSound::Play();
  if (fullScreen) {
    DesktopOptions::SetFullScreen(false);
    showing = true;
    fullScreenToggle->SetValue(false);
    showing = false;
  }
  DesktopOptions::SetWindowSize(sizes[next.value_or(NoLarger(SizeSteppedFrom()))]);
  ShowWindowSize();
}

void GameOptionsWindow::ResetKeys() {
  ClickSound::Play();
  EndBinding();
  KeyBindings::ResetAll();
  ShowKeysOfRows();
}

void GameOptionsWindow::Update() {
  if (!root->activeSelf()) {
    backHandle = {};
    return;
  }
  if (!backHandle)
    backHandle = BackButtonStack::get_Instance()->Register(this, &GameOptionsWindow::Close, kBackContext);
  if (bindingRow) {
    CatchKey();
    return;
  }
  if (!generalPage->activeSelf()) return;
  ReadSliders();
  // The window takes its new size a frame or more after it is asked, or by its own key or edges; full screen comes
  // and goes by its key too, which the toggle follows and the profile keeps.
  ShowWindowSize();
  const bool fullScreen = Screen::fullScreen();
  if (fullScreenToggle->get_Value() != fullScreen) {
    showing = true;
    fullScreenToggle->SetValue(fullScreen);
    showing = false;
    DesktopOptions::SetFullScreen(fullScreen);
  }
}

// Sliders are read as they move, and each change is kept at once.
void GameOptionsWindow::ReadSliders() {
  const float sensitivity = SettingsWindow::SensitivityOf(lookSpeedSlider->value());
  if (std::abs(sensitivity - PlayerOptions::get_LookSensitivity()) > 0.01f) {
    PlayerOptions::set_LookSensitivity(sensitivity);
    lookSpeedLabel->set_text(fmt::format("{}", std::lround(sensitivity)));
  }

  const float degrees = std::round(
      Mathf::Lerp(DesktopOptions::kLeastFieldOfView, DesktopOptions::kMostFieldOfView, fieldOfViewSlider->value()));
  if (degrees != DesktopOptions::FieldOfView()) {
    DesktopOptions::SetFieldOfView(degrees);
    ApplyFieldOfView(degrees);
    fieldOfViewLabel->set_text(fmt::format("{}°", std::lround(degrees)));
  }
  const auto volume = [](const Ref<UISlider>& slider, const Ref<UILabel>& label, float (*get)(), void (*set)(float)) {
    const float level = std::round(slider->value() * 20) / 20;
    if (level == get()) return;
    set(level);
    label->set_text(Percent(level));
  };
  volume(musicVolumeSlider, musicVolumeLabel, &DesktopOptions::MusicVolume, &DesktopOptions::SetMusicVolume);
  volume(soundVolumeSlider, soundVolumeLabel, &DesktopOptions::SoundVolume, &DesktopOptions::SetSoundVolume);
}

void GameOptionsWindow::BeginBinding(const Ref<KeyBindingRow>& row) {
  EndBinding();
  ClickSound::Play();
  bindingRow = row;
  bindingSince = Time::frameCount();
  row->ShowWaiting();
  listeningLabel->set_text(Text::Format(Localizer::Get("options.keys.press"),
                                        Localizer::Get(KeyBindings::TermOf(row->get_Action())),
                                        KeyBindings::KeyLabel(KeyBindings::Of(row->get_Action()))));
  listening->SetActive(true);
  // Escape keeps the key that the action had.
  bindingBackHandle = BackButtonStack::get_Instance()->Register(this, &GameOptionsWindow::EndBinding, kBackContext);
}

void GameOptionsWindow::CatchKey() {
  if (Time::frameCount() <= bindingSince + 1) return;
  for (KeyCode key : KeyBindings::BindableKeys()) {
    const bool mouse = key == KeyCode::Mouse0 || key == KeyCode::Mouse1 || key == KeyCode::Mouse2;
    const bool pressed = mouse ? Input::GetMouseButtonDown(static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0))
                               : Input::GetKeyDown(key);
    if (!pressed) continue;
    KeyBindings::Set(bindingRow->get_Action(), key);
    EndBinding();
    return;
  }
}

void GameOptionsWindow::EndBinding() {
  bindingBackHandle = {};
  if (!bindingRow) return;
  bindingRow = nullptr;
  if (listening) listening->SetActive(false);
  ShowKeysOfRows();
}

// ---- A row of the keys page ----

void KeyBindingRow::Describe(Schema<KeyBindingRow>& schema) {
  schema.Required("action", &KeyBindingRow::action)
      .Required("caption", &KeyBindingRow::caption)
      .Required("keyLabel", &KeyBindingRow::keyLabel)
      .Method("Rebind", &KeyBindingRow::Rebind);
}

KeyBindings::Action KeyBindingRow::get_Action() const {
  for (KeyBindings::Action candidate : KeyBindings::All()) {
    if (KeyBindings::NameOf(candidate) == action) return candidate;
  }
  throw ArgumentError(fmt::format("No action is called {}", action));
}

void KeyBindingRow::Start() {
  caption->set_text(Localizer::Get(KeyBindings::TermOf(get_Action())));
  Refresh();
}

void KeyBindingRow::Refresh() {
  keyLabel->set_text(KeyBindings::KeyLabel(KeyBindings::Of(get_Action())));
}

void KeyBindingRow::ShowWaiting() {
  keyLabel->set_text("…");
}

void KeyBindingRow::Rebind() {
  if (GameOptionsWindow::Instance) GameOptionsWindow::Instance->BeginBinding(this);
}

}  // namespace quenzo
