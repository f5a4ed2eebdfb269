/*
 * Takes the player into a friend's room. JoinFriendMatch checks the map, sets the shared mode
 * state, shows the window and starts connecting; from there the network callbacks drive it: a
 * connection asks for the room, a joined room starts loading the map, and a refusal or a drop
 * leads to the password panel, another attempt or an error that closes the window. A locked map
 * goes to BuyMapPanel instead, whose events come back as a purchase or a close. The callbacks do
 * nothing while windowRoot is inactive, and cancelled and joinFailed tell OnDisconnected how to
 * end.
 */
#include "game/match/connect/match_connect_window_localized.h"

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/map_groups.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/loading_panel.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/state/match_type.h"
#include "game/online/profile/profile_window.h"
#include "game/online/social_data/friend_game_status.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/busy_overlay.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

using Rooms = ConnectScreenController;

constexpr float kErrorSeconds = 3;
constexpr float kWrongPasswordSeconds = 3;
constexpr char kJoinFailedTerm[] = "friendMatch.joinFailed";
constexpr char kCannotConnectTerm[] = "friendMatch.cannotConnect";
constexpr char kNotEnoughCoinsTerm[] = "common.notEnoughCoins";
constexpr char kPriceFormatTerm[] = "friendMatch.price";
constexpr char kBackName[] = "FriendMatch";
// A lost datagram can make one connection fail: the join tries up to four times, 1, 2 and 4 seconds apart, and gives
// up once half a minute has gone by.
constexpr int kConnectAttempts = 4;
constexpr float kFirstRetrySeconds = 1;
constexpr float kConnectPatienceSeconds = 30;

}  // namespace

QUENZO_REGISTER(BuyMapPanel);
QUENZO_REGISTER(MatchConnectWindowLocalized);

void BuyMapPanel::Describe(Schema<BuyMapPanel>& schema) {
  schema.Required("buyButton", &BuyMapPanel::buyButton)
      .Required("cancelButton", &BuyMapPanel::cancelButton)
      .Required("priceLabel", &BuyMapPanel::priceLabel)
      .Field("priceTextLabels", &BuyMapPanel::priceTextLabels)
      .Field("price", &BuyMapPanel::price);
}

void BuyMapPanel::set_Price(int value) {
  price = value;
  ShowPrice();
}

// The handlers are added here and removed in OnDisable, so showing the panel again does not make
// one tap raise its event twice. The price is shown again because the texts may date from another
// language.
void BuyMapPanel::OnEnable() {
  buyButton->onClick.Add(this, &BuyMapPanel::OnBuy);
  cancelButton->onClick.Add(this, &BuyMapPanel::OnCancel);
  ShowPrice();
}

void BuyMapPanel::OnDisable() {
  buyButton->onClick.Remove(this, &BuyMapPanel::OnBuy);
  cancelButton->onClick.Remove(this, &BuyMapPanel::OnCancel);
}

// The main label gets the bare number, the others the number set into the translated price format.
void BuyMapPanel::ShowPrice() {
  priceLabel->set_text(std::to_string(price));
  for (const Ref<UILabel>& label : priceTextLabels) {
    label->set_text(Text::Format(Localizer::Get(kPriceFormatTerm), price));
  }
}

void MatchConnectWindowLocalized::Describe(Schema<MatchConnectWindowLocalized>& schema) {
  schema.Required("windowRoot", &MatchConnectWindowLocalized::windowRoot)
      .Required("errorLabel", &MatchConnectWindowLocalized::errorLabel)
      .Required("errorBackdrop", &MatchConnectWindowLocalized::errorBackdrop)
      .Required("passwordPanel", &MatchConnectWindowLocalized::passwordPanel)
      .Required("passwordInput", &MatchConnectWindowLocalized::passwordInput)
      .Required("wrongPasswordNotice", &MatchConnectWindowLocalized::wrongPasswordNotice)
      .Required("mapPicture", &MatchConnectWindowLocalized::mapPicture)
      .Required("buyMapPanel", &MatchConnectWindowLocalized::buyMapPanel)
      .Method("SubmitTypedPassword", &MatchConnectWindowLocalized::SubmitTypedPassword)
      .Method("CancelJoin", &MatchConnectWindowLocalized::CancelJoin)
      .Method("Close", &MatchConnectWindowLocalized::Close);
}

void MatchConnectWindowLocalized::Awake() {
  passwordInput->onSubmit.Add(this, &MatchConnectWindowLocalized::SubmitTypedPassword);
  buyMapPanel->Bought.Add(this, &MatchConnectWindowLocalized::ConfirmMapPurchase);
  buyMapPanel->Cancelled.Add(this, &MatchConnectWindowLocalized::CancelMapPurchase);
}

void MatchConnectWindowLocalized::Start() {
  Instance = Ref<MatchConnectWindowLocalized>(this);
}

void MatchConnectWindowLocalized::OnEnable() {
  RoomNetwork::AddCallbackTarget(gameObject());
}

void MatchConnectWindowLocalized::OnDisable() {
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

void MatchConnectWindowLocalized::OnDestroy() {
  // Only the window that Instance refers to clears it, so destroying an old window leaves a newer
  // one in place.
  if (Instance.Get() == this) Instance = nullptr;
  RoomNetwork::RemoveCallbackTarget(gameObject());
}

// Only starts the join: it returns once the connection has been asked for, and OnConnectedToMaster
// goes on with the room name kept here.
void MatchConnectWindowLocalized::JoinFriendMatch(int matchCode, const std::string& room, const std::string& mapId) {
  backHandle = BackButtonStack::get_Instance()->Register(this, &MatchConnectWindowLocalized::OnBack, kBackName);
  SetPasswordPanelShown(false);
  // An id that is not a number is looked up as kAnyMap.
  const Ref<MapEntry> map = MapCatalogue::Instance
                                ? MapCatalogue::Instance->FindById(TryParse<int>(mapId).value_or(Rooms::kAnyMap))
                                : nullptr;
  if (!map) return;
  const std::string mapName = MapCatalogue::GetEntryName(map);
  // A map the player has not opened is offered for sale, and no connection is started.
  if (!map->IsUsable()) return ShowBuyMapPanel(mapName);

  // The window is reused, so what an earlier join left behind is reset before the callbacks can
  // read it. The empty password makes the first request for a locked room come back as
  // WrongPassword.
  roomName = room;
  roomPassword.clear();
  askedForPassword = false;
  joinFailed = false;
  cancelled = false;
  const int tier = FriendGameStatus::TierOfCode(matchCode);
  const int mode = FriendGameStatus::ModeOfCode(matchCode);
  MatchType::Current().IsMultiplayer = true;
  MatchType::Current().IsInternetMatch = true;
  MatchModeState::ClearMatchMode();
  if (!GameMode::IsPlayable(mode)) return;
  Rooms::MarkOnlineMatch(mode);
  MatchModeState::set_CurrentMode(mode);

  BusyOverlay::Show(true);
  windowRoot->SetActive(true);
  errorLabel->gameObject()->SetActive(false);
  errorBackdrop->SetActive(false);
  MatchType::Current().OnPeacefulMap = map->kind == MapEntry::kPeaceful;
  MatchModeState::set_CurrentMode(mode);
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow(map->kind);
  StartCoroutine(&MatchConnectWindowLocalized::WaitItemsThenShowPreview, mapName);
  Rooms::connectTier = tier;
  RoomNetwork::autoJoinLobby = false;
  // A retry still waiting from an earlier join would otherwise connect a second time in the middle
  // of this one.
  CancelInvoke(&MatchConnectWindowLocalized::ConnectAgain);
  connectAttempts = 1;
  joinStartedAt = Time::time();
  Rooms::Connect();
}

// Only schedules the next attempt and says whether it did; the callers show an error or close on
// false. A cancelled join, a refused one and one already in its room are not tried again.
bool MatchConnectWindowLocalized::RetryConnect() {
  if (!windowRoot->activeSelf() || cancelled || joinFailed || roomName.empty() || RoomNetwork::inRoom()) return false;
  if (connectAttempts >= kConnectAttempts) return false;
  // The pause doubles with the attempts made: after the first it is 1 << 0 = 1 second, after the
  // second 2, after the third 4. After the fourth the check above has already given up.
  const float pause = kFirstRetrySeconds * static_cast<float>(1 << (connectAttempts - 1));
  // The coming pause counts towards the limit. With 27 seconds gone and a pause of 4, the sum of
  // 31 is over 30 and the join is given up; with 26 gone it is exactly 30 and still goes ahead.
  if (Time::time() - joinStartedAt + pause > kConnectPatienceSeconds) return false;
  ++connectAttempts;
  Log::Info("The friend's match is tried again in {} s (attempt {})", pause, connectAttempts);
  Invoke(&MatchConnectWindowLocalized::ConnectAgain, pause);
  return true;
}

void MatchConnectWindowLocalized::ConnectAgain() {
  // CancelJoin leaves a scheduled attempt in place, so the state is checked again when the pause
  // is over.
  if (!windowRoot->activeSelf() || cancelled) return;
  RoomNetwork::autoJoinLobby = false;
  Rooms::Connect();
}

void MatchConnectWindowLocalized::OnConnectedToMaster() {
  if (!windowRoot->activeSelf() || roomName.empty()) return;
  RoomNetwork::set_playerName(ProfileWindow::GetNickname());
  // After a reconnection this sends the password typed last, so the player need not enter it
  // again.
  RoomNetwork::JoinRoom(roomName, roomPassword);
  PlayerPrefs::SetString(Rooms::kLastRoomPrefKey, roomName);
}

void MatchConnectWindowLocalized::OnJoinedRoom() {
  if (!windowRoot->activeSelf()) return;
  if (!RoomNetwork::room()) {
    Rooms::Disconnect();
    return ShowError(Localizer::Get(kJoinFailedTerm));
  }
  // Incoming messages are held back before the map starts to load, and this class does not turn
  // them on again.
  RoomNetwork::set_isMessageQueueRunning(false);
  SetPasswordPanelShown(false);
  StartCoroutine(&MatchConnectWindowLocalized::LoadFriendMatch);
}

// The service holds a locked room's password: the first refusal asks the player for it, and each later one says that
// it was wrong. The connection stays open while the player types.
void MatchConnectWindowLocalized::OnJoinRoomFailed(Refusal refusal) {
  if (!windowRoot->activeSelf()) return;
  if (refusal == Refusal::WrongPassword) {
    BusyOverlay::Show(false);
    // The panel is already open on a second refusal, so only the notice is shown, and its time
    // starts afresh.
    if (askedForPassword) {
      wrongPasswordNotice->SetActive(true);
      wrongPasswordTimer = kWrongPasswordSeconds;
    } else {
      passwordInput->set_value("");
      SetPasswordPanelShown(true);
      askedForPassword = true;
    }
    return;
  }
  // Set before disconnecting, because OnDisconnected reads it: a refusal must end in an error, not
  // in another attempt.
  joinFailed = true;
  Rooms::Disconnect();
  // Takes back the mode and the map flag that JoinFriendMatch set for this match.
  MatchModeState::ClearMatchMode();
  MatchType::Current().OnPeacefulMap = false;
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow(0);
}

// Ends in one of three ways: another attempt, a quiet close after the player cancelled, or an
// error. The flags are cleared only in the last two, since a retry belongs to the same join.
void MatchConnectWindowLocalized::OnDisconnected() {
  if (!windowRoot->activeSelf()) return;
  if (RetryConnect()) return;
  if (cancelled && !joinFailed) {
    Close();
  } else {
    ShowError(Localizer::Get(kJoinFailedTerm));
  }
  joinFailed = false;
  cancelled = false;
}

void MatchConnectWindowLocalized::OnFailedToConnectToService(DisconnectCause cause) {
  if (!windowRoot->activeSelf()) return;
  Log::Info("A friend's match could not be reached: {}", static_cast<int>(cause));
  if (RetryConnect()) return;
  ShowError(Localizer::Get(kCannotConnectTerm));
}

void MatchConnectWindowLocalized::SubmitTypedPassword() {
  SubmitPassword(passwordInput->value());
}

// Asks for the room again over the connection that is still open. The password is kept in
// roomPassword so that a later reconnection can send it too.
void MatchConnectWindowLocalized::SubmitPassword(const std::string& typed) {
  roomPassword = typed;
  BusyOverlay::Show(true);
  RoomNetwork::JoinRoom(roomName, roomPassword);
}

void MatchConnectWindowLocalized::Update() {
  // The time runs only while the notice is visible. The countdown comes before the check, so the
  // notice goes in the same frame in which its time runs out.
  if (wrongPasswordTimer > 0 && wrongPasswordNotice->activeSelf()) wrongPasswordTimer -= Time::deltaTime();
  if (wrongPasswordTimer <= 0 && wrongPasswordNotice->activeSelf()) wrongPasswordNotice->SetActive(false);
}

void MatchConnectWindowLocalized::OnBack() {
  // Close comes second so that it also cancels any attempt that the disconnection may have
  // scheduled.
  Rooms::Disconnect();
  Close();
}

void MatchConnectWindowLocalized::CancelJoin() {
  // Set before disconnecting, so that OnDisconnected neither retries nor shows an error, but just
  // closes the window.
  cancelled = true;
  SetPasswordPanelShown(false);
  Rooms::Disconnect();
}

// Puts the window away but leaves the connection alone; OnBack drops that first.
void MatchConnectWindowLocalized::Close() {
  // An error schedules a close. If the player closes the window sooner, that one must not fire
  // later and shut a window opened for another match.
  CancelInvoke(&MatchConnectWindowLocalized::Close);
  CancelInvoke(&MatchConnectWindowLocalized::ConnectAgain);
  backHandle.Dispose();
  mapPicture->set_mainTexture(nullptr);
  DestroyMapPreview();
  windowRoot->SetActive(false);
  errorLabel->gameObject()->SetActive(false);
  errorBackdrop->SetActive(false);
  buyMapPanel->gameObject()->SetActive(false);
  BusyOverlay::Show(false);
}

void MatchConnectWindowLocalized::SetPasswordPanelShown(bool shown) {
  passwordPanel->SetActive(shown);
  if (shown) passwordInput->set_isSelected(true);
}

// Shows the text for kErrorSeconds, after which the scheduled Close hides the whole window.
void MatchConnectWindowLocalized::ShowError(const std::string& text) {
  errorLabel->set_text(text);
  errorLabel->gameObject()->SetActive(true);
  errorBackdrop->SetActive(true);
  BusyOverlay::Show(false);
  Invoke(&MatchConnectWindowLocalized::Close, kErrorSeconds);
}

void MatchConnectWindowLocalized::ShowBuyMapPanel(const std::string& mapName) {
  if (mapName.empty()) return Log::Warning("No map to offer");
  buyingMap = mapName;
  BusyOverlay::Show(false);
  windowRoot->SetActive(true);
  const auto& prices = MapGroups::get_LockedMapPrices();
  // A map without an entry in the price table is offered at 0.
  buyMapPanel->set_Price(prices.contains(mapName) ? prices.at(mapName) : 0);
  buyMapPanel->gameObject()->SetActive(true);
}

// Bought, the map is open; the player taps the friend's row again to join.
void MatchConnectWindowLocalized::ConfirmMapPurchase() {
  const int balance = Storage::GetInt(CoinsCurrency::CoinsKey);
  const int price = buyMapPanel->get_Price();
  // A balance equal to the price is enough: 15 coins buy a map for 15 and leave 0, while 14 bring
  // up the error, after which the window closes.
  if (balance < price) {
    buyMapPanel->gameObject()->SetActive(false);
    return ShowError(Localizer::Get(kNotEnoughCoinsTerm));
  }
  Storage::SetInt(CoinsCurrency::CoinsKey, balance - price);
  if (const Ref<MapEntry> map = MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(buyingMap) : nullptr) {
    Storage::SetInt(map->UnlockKey(), 1, true);
  }
  if (Application::platform() != RuntimePlatform::IPhonePlayer) PlayerPrefs::Save();
  buyMapPanel->gameObject()->SetActive(false);
  Close();
}

void MatchConnectWindowLocalized::CancelMapPurchase() {
  Close();
}

// The name is taken by value because the coroutine runs on after JoinFriendMatch, whose own string
// is gone by then. The picture waits until the item manager exists and has no loads pending.
Routine MatchConnectWindowLocalized::WaitItemsThenShowPreview(std::string mapName) {
  DestroyMapPreview();
  while (!ItemManager::sharedManager)
    co_await NextFrame();
  while (ItemManager::sharedManager->get_PendingLoads() > 0)
    co_await NextFrame();
  ShowMapPreview(mapName);
}

void MatchConnectWindowLocalized::ShowMapPreview(const std::string& mapName) {
  mapPicture->set_mainTexture(LoadingPanel::DefaultPicture(mapName));
}

void MatchConnectWindowLocalized::DestroyMapPreview() {
  if (mapPreview) Destroy(mapPreview->gameObject());
  mapPreview = nullptr;
}

Routine MatchConnectWindowLocalized::LoadFriendMatch() {
  AnalyticsEvents::LogMatchStart();
  // Read while the friends screen is still the active scene, as this decides where the player
  // returns after the match.
  const bool fromClans = SceneLoader::get_ActiveSceneName() == SceneNames::kClans;
  MatchTravel::returnToClans = fromClans;
  MatchTravel::returnToMainMenu = !fromClans;
  while (!RoomNetwork::room())
    co_await NextFrame();
  // The map comes from the joined room rather than from the id given to JoinFriendMatch, so what
  // loads is what the room reports.
  const Ref<MapEntry> map = Rooms::MapOfCurrentRoom();
  if (!map) co_return;
  const std::string mapName = MapCatalogue::GetEntryName(map);
  if (ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow(map->kind);
  PlayerPrefs::SetString(Rooms::RolePrefKey, Rooms::kClientRole);
  PlayerPrefs::SetString(Rooms::kLastMapPrefKey, mapName);
  // With the root inactive, the callbacks here ignore whatever the network reports from now on.
  // Close is not called on this path, so the back button has to be released separately.
  windowRoot->SetActive(false);
  backHandle.Dispose();
  MapLoadingScreen::Open(mapName, LoadingPanel::DefaultPicture(mapName));
}

}  // namespace quenzo
