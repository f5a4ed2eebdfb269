/*
 * Runs the panel in which a host names a room, picks a map, and sets a password or a match length.
 * OpenCreatePanel resets these choices, the buttons change them, and OnCreateButton checks them
 * and starts loading the map. From there an internet match goes to RoomRequests::CreateRoom and a
 * local one to HostLanGame. The password lives in the connect screen's passwordText; the input
 * field is only a draft of it until ConfirmPassword.
 */
#include "game/match/matchmaking/room_creation.h"

#include <algorithm>

#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/text/word_filter.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/connect_map_grid.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/local_network_games.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/room_requests.h"

namespace quenzo {
namespace {

constexpr char kNoPasswordTerm[] = "connect.password";
constexpr char kPasswordKeptTerm[] = "connect.passwordKept";

}  // namespace

QUENZO_REGISTER(RoomCreation);

void RoomCreation::Describe(Schema<RoomCreation>& schema) {
  // The parts named with Field are tested for null before use, so a scene may leave them out;
  // those named with Required are not tested.
  schema.Required("screen", &RoomCreation::screen)
      .Field("hostButton", &RoomCreation::hostButton)
      .Field("hostBuyMapButton", &RoomCreation::hostBuyMapButton)
      .Field("createMapHint", &RoomCreation::createMapHint)
      .Field("createMapLockNotice", &RoomCreation::createMapLockNotice)
      .Required("roomNameInput", &RoomCreation::roomNameInput)
      .Required("createPasswordInput", &RoomCreation::createPasswordInput)
      .Field("createPasswordButton", &RoomCreation::createPasswordButton)
      .Field("lengthStepper", &RoomCreation::lengthStepper)
      .Field("lengthLabel", &RoomCreation::lengthLabel)
      .Method("OpenCreatePanel", &RoomCreation::OpenCreatePanel)
      .Method("OnCreateButton", &RoomCreation::OnCreateButton)
      .Method("OpenPasswordPanel", &RoomCreation::OpenPasswordPanel)
      .Method("ClearPassword", &RoomCreation::ClearPassword)
      .Method("ConfirmPassword", &RoomCreation::ConfirmPassword)
      .Method("ClosePasswordPanel", &RoomCreation::ClosePasswordPanel)
      .Method("ToggleMatchLength", &RoomCreation::ToggleMatchLength);
}

void RoomCreation::OpenCreatePanel() {
  PlayerPrefs::SetString(MatchModeState::RolePrefKey, MatchModeState::kHostRole);
  // Has to come before ShowPasswordState, which reads this text to choose between the open and the
  // closed lock.
  screen->passwordText.clear();
  screen->SaveHeaderPosition();
  screen->createPanel->SetActive(true);
  if (createPasswordButton) createPasswordButton->SetActive(ConnectScreenController::IsInternetMatch());
  ShowPasswordState();
  Vector3 inputAt = roomNameInputPosition;
  // A local game has no password button beside the name, so the field moves to x = 0. Starting
  // from the noted position lets an internet match put it back.
  if (!ConnectScreenController::IsInternetMatch()) inputAt.x = 0;
  roomNameInput->transform()->set_localPosition(inputAt);
  screen->modeCompanion->SetActive(true);
  screen->maps->StartCoroutine(&ConnectMapGrid::MapGridLayoutRoutine, false, false);
  screen->roomListPanel->SetActive(false);
  ConnectScreenController::HideNotice(screen->nameTakenNotice);
  // Each opening starts again at five minutes, whatever was chosen before.
  matchMinutesChoice = 5;
  if (lengthStepper) lengthStepper->SetActive(ConnectScreenController::OnPeacefulMap());
  if (lengthLabel) lengthLabel->set_text(Localizer::Get("connect.minutes." + std::to_string(matchMinutesChoice)));
}

// Call this before OpenCreatePanel: that method places the field from the noted position, and
// after a local game has moved it to x = 0 the original place could no longer be read.
void RoomCreation::NoteRoomNamePosition() {
  roomNameInputPosition = roomNameInput->transform()->localPosition();
}

void RoomCreation::ToggleMatchLength() {
  // Switches between 5 and 10; a value other than 5 goes to 5.
  matchMinutesChoice = matchMinutesChoice == 5 ? 10 : 5;
  if (lengthLabel) lengthLabel->set_text(Localizer::Get("connect.minutes." + std::to_string(matchMinutesChoice)));
}

// The checks come first: a missing map, an unusable one or a taken name returns before a
// preference is written or loading begins.
void RoomCreation::OnCreateButton() {
  const Ref<MapEntry> map = screen->FindMap(screen->maps->get_SelectedMapId());
  if (!map) return;
  if (!map->IsUsable()) return RoomRequests::Disconnect();
  // Filtered before the comparison, because the filtered name is the one the room will carry.
  const std::string roomName = WordFilter::Filter(roomNameInput->value());
  if (ConnectScreenController::IsInternetMatch()) {
    // Only an exact match counts as taken, and only among the rooms this client has in its list.
    // Local games skip the test.
    for (const RoomInfo& room : RoomNetwork::GetRoomList()) {
      if (room.name == roomName) return screen->ShowNotice(screen->nameTakenNotice);
    }
  }
  screen->chosenMapName = MapCatalogue::GetEntryName(map);
  PlayerPrefs::SetString(MatchModeState::kLastMapPrefKey, screen->chosenMapName);
  matchMinutesChoice = std::clamp(matchMinutesChoice, 5, 10);
  PlayerPrefs::SetString(MatchModeState::kLocalMinutesPrefKey,
                         std::to_string(RoomRequests::DefaultMatchMinutes(MatchModeState::get_CurrentMode())));
  MatchModeState::LoadItemsForMap(screen->chosenMapName);
  screen->StartCoroutine(&ConnectScreenController::MapLoadingRoutine, screen->chosenMapName, 0);
  if (ConnectScreenController::IsInternetMatch()) screen->SetBusyText(ConnectScreenController::kFindingTerm);
  screen->busyPanel->SetActive(true);
  const int maxPlayers = RoomRequests::DefaultRoomSize(MatchModeState::get_CurrentMode());
  // The length chosen in the panel counts only on a peaceful map; elsewhere the mode's default
  // applies.
  const int minutes = ConnectScreenController::OnPeacefulMap()
                          ? matchMinutesChoice
                          : RoomRequests::DefaultMatchMinutes(MatchModeState::get_CurrentMode());
  // Local hosting leaves here with just the name and the size; the minutes and the password go
  // only to an online room.
  if (!ConnectScreenController::IsInternetMatch()) return screen->localGames->HostLanGame(roomName, maxPlayers);
  screen->ShowBusy(true);
  RoomRequests::CreateRoom(roomName, maxPlayers, map->id, minutes, screen->passwordText);
}

void RoomCreation::OpenPasswordPanel() {
  screen->createPanel->SetActive(false);
  screen->modeCompanion->SetActive(false);
  // Starts from the password already kept, so confirming without typing changes nothing.
  createPasswordInput->set_value(screen->passwordText);
  screen->passwordPanel->SetActive(true);
}

// Empties the draft only. The kept password goes when the empty field is confirmed, and closing
// the panel instead keeps it.
void RoomCreation::ClearPassword() {
  createPasswordInput->set_value("");
}

void RoomCreation::ConfirmPassword() {
  // Stored before ShowPasswordState, which draws the lock from it. An empty field leaves the room
  // unlocked.
  screen->passwordText = createPasswordInput->value();
  ClosePasswordPanel();
  ShowPasswordState();
}

// The button says whether the room will be locked: an open lock until a password is kept, then a closed one.
void RoomCreation::ShowPasswordState() {
  if (!createPasswordButton) return;
  const bool locked = !screen->passwordText.empty();
  // The label and the icon are looked up by the names of the button's children, so renaming either
  // in the scene stops its update without an error.
  if (const Ref<Transform> label = createPasswordButton->transform()->Find("Label")) {
    if (const Ref<UILabel> text = label->GetComponent<UILabel>()) {
      text->set_term(locked ? kPasswordKeptTerm : kNoPasswordTerm);
    }
  }
  if (const Ref<Transform> icon = createPasswordButton->transform()->Find("Icon")) {
    if (const Ref<UISprite> sprite = icon->GetComponent<UISprite>()) sprite->set_spriteName(locked ? "lock" : "unlock");
  }
}

// Undoes the panel changes of OpenPasswordPanel and does not touch the password, so on its own it
// works as a cancel.
void RoomCreation::ClosePasswordPanel() {
  screen->createPanel->SetActive(true);
  screen->modeCompanion->SetActive(true);
  screen->passwordPanel->SetActive(false);
}

// The four parts form two opposite pairs: an open map shows the host button and the hint, a locked
// one the buy button and the lock notice.
void RoomCreation::ShowHostButton(bool mapOpen) {
  if (hostButton) hostButton->gameObject()->SetActive(mapOpen);
  if (hostBuyMapButton) hostBuyMapButton->SetActive(!mapOpen);
  if (createMapHint) createMapHint->SetActive(mapOpen);
  if (createMapLockNotice) createMapLockNotice->SetActive(!mapOpen);
}

}  // namespace quenzo
