/*
 * Offers the current nickname for editing, and on the button's click stores the result and loads
 * the main menu.
 */
#include "game/match/player_parts/nickname_panel.h"

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_input.h"
#include "game/core/components/button_handler.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/match/player/player_support.h"
#include "game/online/profile/profile_window.h"

namespace quenzo {

QUENZO_REGISTER(NicknamePanel);

namespace {

constexpr char kAskedKey[] = "menu.nicknameAsked";
constexpr char kDefaultNickname[] = "Player";

}  // namespace

void NicknamePanel::Describe(Schema<NicknamePanel>& schema) {
  schema.Required("input", &NicknamePanel::input).Field("closer", &NicknamePanel::closer);
}

void NicknamePanel::Start() {
  // The button handler has to sit on this same object.
  GetComponent<ButtonHandler>()->Clicked.Add(this, &NicknamePanel::Confirm);
  player_support::ShowLevelBar(false);
  input->set_value(ProfileWindow::GetNickname());
}

void NicknamePanel::Confirm() {
  std::string nickname(Text::Trim(input->value()));
  // Blanks alone trim to nothing, so they are stored as "Player".
  if (nickname.empty()) nickname = kDefaultNickname;
  // Both values are written before the menu scene loads, so code there can already read them.
  PlayerPrefs::SetInt(kAskedKey, 1);
  PlayerPrefs::SetString(ProfileWindow::kNicknameKey, nickname);
  // Shows the name as stored: " Ann " becomes "Ann".
  input->set_value(nickname);
  player_support::Show(closer, false);
  SceneLoader::get_Instance()->LoadScene(SceneNames::kMainMenu);
}

}  // namespace quenzo
