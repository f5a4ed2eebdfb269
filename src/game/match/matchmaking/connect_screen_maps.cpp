// Choosing a mode and a map, the grid of map cards, and the routines that take a chosen map to its match.
#include <algorithm>

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/match_scores.h"
#include "game/core/definitions/match_travel.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/mode_rules.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/loading_panel.h"
#include "game/items/loading/map_loading_screen.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_card.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/promo_rules.h"
#include "game/match/state/match_type.h"
#include "game/match/state/mode_flags.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/settings/rating_dialog.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/purchase_controller.h"
#include "game/online/config/config_store.h"
#include "game/online/config/sections/delay_config_section.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/startup/busy_overlay.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

// While the guided steps lead a newcomer to Quick Play, the other ways into a match wait. They are not drawn meanwhile:
// a grey button that a click reaches reads as a click lost, and a player clicks what he sees.
bool OtherWaysHeld(const ConnectScreenController& screen) {
  return screen.guidedStepsActive && !TrainingState::get_IsTrainingFinished();
}

// The mode buttons in the order that levels open them; the first is the mode of a new player.
constexpr int kStepModes[] = {GameMode::kTeamFight,      GameMode::kFreeForAll,   GameMode::kCoop,
                              GameMode::kCaptureTheFlag, GameMode::kLastStanding, GameMode::kCapturePoints};

constexpr float kCardSpacing = 15;
constexpr char kCardNameFormat[] = "Card{}";
constexpr char kAnyMapTitleTerm[] = "connect.anyMap";
// The chosen map's play button, worded for the card chosen: a map of its own, or any map.
constexpr char kPlayMapTerm[] = "connect.playMap";
constexpr char kPlayAnyMapTerm[] = "connect.playAnyMap";
constexpr char kAnyMapPicture[] = "match/connect/any_map";
constexpr char kNewBadgeTerm[] = "maps.badge.new";
constexpr char kPopularBadgeTerm[] = "maps.badge.popular";
constexpr char kLobbyBadgeTerm[] = "maps.badge.social";
// The categories whose maps the screen can offer, outside the peaceful lobby.
constexpr int kCategoryOrder[] = {0, 2, 1, 4, 3, 5, 7};
constexpr char kLastRoomCounterKey[] = "match.roomCounter";
constexpr char kMapBoughtEvent[] = "Map bought";
constexpr char kModeBoughtPrompt[] = "mode_bought";
constexpr char kMapBoughtPrompt[] = "map_bought_";
constexpr char kRewardShownKey[] = "connect.duelShown";
constexpr char kUnlockedCountKey[] = "connect.modesOpen";
// Room for the quick play hint's line and arrow between the map list and the match buttons.
constexpr float kHintBand = 100;
constexpr char kAllUnlockedKey[] = "connect.allModesOpen";
constexpr char kStepLevelTerm[] = "connect.levelNeeded";
constexpr int kFirstVisitProgressStep = 14;

// The hand presses, lets go, and rests on what it tapped: 0.8 s in all.
// Where the hand's fingertip rests on a card: near the top of its picture, so that the hand hangs over the picture
// and leaves the map's name under it to be read.
// The hand's top left corner, its fingertip, rests in the picture below the pill that says how busy the map is, right
// of the badge, and the hand ends above the map's name.
Vector3 HandRestOn(const Ref<MapCard>& card) {
  constexpr float kBelowTheTop = 46;
  constexpr float kLeftOfTheMiddle = 10;
  if (!card->picture) return card->transform()->position();
  const Rect area = card->picture->localRect();
  return card->picture->transform()->TransformPoint(
      {area.center().x - kLeftOfTheMiddle, area.yMax() - kBelowTheTop, 0});
}

Routine TapWith(Ref<GameObject> hand) {
  hand->transform()->set_localScale({0.8f, 0.8f, 1});
  co_await WaitForSeconds(0.15f);
  if (hand) hand->transform()->set_localScale(Vector3::one);
  co_await WaitForSeconds(0.65f);
}

Ref<Texture> LoadPicture(const std::string& resource) {
  return Resources::Load<Texture2D>(resource);
}

}  // namespace

int ConnectScreenController::get_SelectedMapId() const {
  return selectedMapCard ? selectedMapCard->mapId : kAnyMap;
}

void ConnectScreenController::SelectMode(int mode) {
  // The hangout plays free for all alone, whatever asks for another mode.
  if (MatchType::Current().OnPeacefulMap) mode = GameMode::kFreeForAll;
  PlayerPrefs::SetInt(kModePrefKey, mode);
  set_CurrentMode(mode);
  if (!MatchType::Current().OnPeacefulMap) {
    mapLockNotice->SetActive(false);
    buyMapButton->gameObject()->SetActive(false);
    ShowHostButton(true);
  }
  createButton->gameObject()->SetActive(true);
  MarkOnlineMatch(mode);
  MatchType::Current().InOfflineArena = false;
  lanButton->gameObject()->SetActive(IsLocalNetworkMode(mode) && !OtherWaysHeld(*this));
  if (modeLockOverlay) modeLockOverlay->SetActive(false);
  for (const Ref<UIButton>& button : {browseButton, quickPlayButton, quickPlayMapButton}) {
    button->gameObject()->SetActive(button == quickPlayButton || !OtherWaysHeld(*this));
  }
  if (GameMode::IsPlayable(mode)) {
    const bool peacefulTitle = mode == GameMode::kFreeForAll && MatchType::Current().OnPeacefulMap;
    titleLabel->gameObject()->SetActive(true);
    titleLabel->set_text(Localizer::Get(peacefulTitle ? "mode.peaceful" : modeTitleTerms().at(mode)));
  }
  ShowModeAccess();
  MarkChosenModeButton();
  StartCoroutine(&ConnectScreenController::MapGridLayoutRoutine, true, false);
}

bool ConnectScreenController::IsLocalNetworkMode(int mode) {
  return mode == GameMode::kFreeForAll || mode == GameMode::kTeamFight;
}

int ConnectScreenController::ModeAccessPrice(int mode) {
  if (mode == GameMode::kLastStanding) return PriceRules::Get().lastStandingAccessPrice;
  if (mode == GameMode::kCaptureTheFlag) return PriceRules::Get().captureTheFlagAccessPrice;
  return 0;
}

std::string ConnectScreenController::ModeAccessKey(int mode) {
  if (mode == GameMode::kLastStanding) return ProgressKeys::get_LastStandingUnlockedKey();
  if (mode == GameMode::kCaptureTheFlag) return ProgressKeys::get_CaptureTheFlagUnlockedKey();
  return "";
}

bool ConnectScreenController::IsModeBought(int mode) {
  const std::string key = ModeAccessKey(mode);
  return key.empty() || Storage::GetInt(key) == 1;
}

// Until the mode is bought, its buy button and price stand where the three match buttons are.
void ConnectScreenController::ShowModeAccess() {
  if (!buyModeButton) return;
  const bool bought = MatchType::Current().OnPeacefulMap || IsModeBought(get_CurrentMode());
  buyModeButton->SetActive(!bought);
  if (modePriceLabel) modePriceLabel->set_text(std::to_string(ModeAccessPrice(get_CurrentMode())));
  for (const Ref<UIButton>& button : {browseButton, quickPlayButton, quickPlayMapButton})
    button->gameObject()->SetActive(bought && (button == quickPlayButton || !OtherWaysHeld(*this)));
}

void ConnectScreenController::BuyModeAccess() {
  const int price = ModeAccessPrice(get_CurrentMode());
  const std::string key = ModeAccessKey(get_CurrentMode());
  if (key.empty()) return;
  const int balance = Storage::GetInt(CoinsCurrency::CoinsKey);
  if (balance - price < 0) return OpenCurrencyShop(price);
  Storage::SetInt(key, 1, true);
  Storage::SetInt(CoinsCurrency::CoinsKey, balance - price);
  CurrencyPayment::LogCurrencySpent(CoinsCurrency::CoinsKey, price);
  if (Application::platform() != RuntimePlatform::IPhonePlayer) PlayerPrefs::Save();
  ItemGrants::RunAndroidPrompt(kModeBoughtPrompt);
  ShowModeAccess();
}

bool ConnectScreenController::IsModeOpenAtLevel(int mode) {
  const auto* step = std::find(std::begin(kStepModes), std::end(kStepModes), mode);
  if (step == std::end(kStepModes)) return true;
  const int at = static_cast<int>(step - std::begin(kStepModes));
  const int count = static_cast<int>(std::size(kStepModes));
  if (at == 0 || Storage::GetInt(kAllUnlockedKey) == 1 || at < Storage::GetInt(kUnlockedCountKey)) return true;
  const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : count;
  return at < (level < 4 ? level : count);
}

std::string ConnectScreenController::LockText(int mode) {
  const auto* step = std::find(std::begin(kStepModes), std::end(kStepModes), mode);
  const int at = step == std::end(kStepModes) ? 0 : static_cast<int>(step - std::begin(kStepModes));
  return Text::Format(Localizer::Get(kStepLevelTerm), std::min(at + 1, 4));
}

Ref<GameObject> ConnectScreenController::ModeButton(int mode) const {
  for (size_t at = 0; at < modeButtons.size() && at < std::size(kModeButtonModes); ++at) {
    if (kModeButtonModes[at] == mode) return modeButtons[at];
  }
  return nullptr;
}

// Only the current mode's button shows as chosen.
void ConnectScreenController::MarkChosenModeButton() {
  for (size_t at = 0; at < modeButtons.size() && at < std::size(kModeButtonModes); ++at) {
    if (const Ref<Transform> chosen = modeButtons[at]->transform()->Find("Chosen")) {
      chosen->gameObject()->SetActive(kModeButtonModes[at] == get_CurrentMode());
    }
  }
}

void ConnectScreenController::MarkOnlineMatchWithoutMode(bool reloadItems) {
  MatchType::Current().IsMultiplayer = true;
  MatchType::Current().IsInternetMatch = true;
  ModeFlags::Current().ClearModeFlags();
  MatchType::Current().InOfflineArena = false;
  if (reloadItems && ItemManager::sharedManager) ItemManager::sharedManager->LoadItemsNow(0);
}

void ConnectScreenController::OnMapCardTapped(const Ref<MapCard>& card) {
  if (selectedMapCard == card) {
    if (!createPanel->activeSelf() && card->mapId != kAnyMap) OnQuickPlayOnMap();
    if (!createPanel->activeSelf() && card->mapId == kAnyMap) OnQuickPlay();
    return;
  }
  if (selectedMapCard) selectedMapCard->SetSelected(false);
  selectedMapCard = card;
  card->SetSelected(true);
  if (quickPlayMapButton) {
    if (const Ref<UILabel> label = quickPlayMapButton->GetComponentInChildren<UILabel>(true))
      label->set_term(card->mapId == kAnyMap ? kPlayAnyMapTerm : kPlayMapTerm);
  }
}

void ConnectScreenController::SelectPendingMap(const std::string& mapName) {
  pendingMapName = mapName;
  std::vector<Ref<MapCard>> cards;
  for (const Ref<Transform>& child : mapGrid->transform()->children()) {
    const Ref<MapCard> card = child->GetComponent<MapCard>();
    if (card && child->gameObject()->activeSelf()) cards.push_back(card);
  }
  if (selectedMapCard) selectedMapCard->SetSelected(false);
  selectedMapCard = nullptr;
  if (mapName.empty()) {
    // The first card that the player may play: a newcomer's cards come shuffled, and a locked map first would greet
    // him with a price where a Create or Play button stood.
    const auto open =
        std::ranges::find_if(cards, [](const Ref<MapCard>& card) { return !card->map || card->map->IsUsable(); });
    if (open != cards.end()) {
      OnMapCardTapped(*open);
    } else if (!cards.empty()) {
      OnMapCardTapped(cards.front());
    }
  } else {
    for (const Ref<MapCard>& card : cards) {
      if (card->mapName != mapName) continue;
      OnMapCardTapped(card);
      break;
    }
  }
  pendingMapName.clear();
}

// A priced map that the player lacks cannot be played or hosted until it is bought: on the mode panel its notice and
// buy button stand in for the button that plays it, and on the create panel a buy button with its price stands where
// Create was. The room list's own create button stays as it is: the room list cannot choose a map, and hidden there it
// would leave the player no way to open the create panel.
void ConnectScreenController::UpdateMapLock() {
  const Ref<MapEntry> map = FindMap(selectedMapCard->mapId);
  if (!map) return;
  // While the mode is not bought its own buy button stands where the match buttons are: the map's notice and buy
  // button wait until it is, rather than lie over it.
  const bool modeOpen = MatchType::Current().OnPeacefulMap || IsModeBought(get_CurrentMode());
  if (!layoutRunning && !map->IsUsable() && modeOpen) {
    if (mapLockNotice->activeSelf()) return;
    for (const Ref<UILabel>& label : mapPriceLabels)
      label->set_text(std::to_string(map->Price()));
    mapLockNotice->SetActive(true);
    quickPlayMapButton->gameObject()->SetActive(false);
    buyMapButton->gameObject()->SetActive(true);
    ShowHostButton(false);
  } else if (mapLockNotice->activeSelf()) {
    mapLockNotice->SetActive(false);
    quickPlayMapButton->gameObject()->SetActive(modeOpen && !OtherWaysHeld(*this));
    buyMapButton->gameObject()->SetActive(false);
    ShowHostButton(true);
  }
}

void ConnectScreenController::ShowHostButton(bool mapOpen) {
  if (hostButton) hostButton->gameObject()->SetActive(mapOpen);
  if (hostBuyMapButton) hostBuyMapButton->SetActive(!mapOpen);
  if (createMapHint) createMapHint->SetActive(mapOpen);
  if (createMapLockNotice) createMapLockNotice->SetActive(!mapOpen);
}

// A priced map is bought with coins; without enough, the coin shop opens over the screen.
void ConnectScreenController::BuyMap() {
  const Ref<MapEntry> map = selectedMapCard ? FindMap(selectedMapCard->mapId) : nullptr;
  if (!map) return;
  const std::string name = MapCatalogue::GetEntryName(map);
  const int price = map->Price();
  const int balance = Storage::GetInt(CoinsCurrency::CoinsKey);
  if (balance - price < 0) return OpenCurrencyShop(price);
  LogMapBought(name);
  AnalyticsFacade::LogDetailedEvent(name, kMapBoughtEvent, 1, price, CoinsCurrency::CoinsKey);
  Storage::SetInt(map->UnlockKey(), 1, true);
  if (mapPictures.contains(name)) selectedMapCard->picture->set_mainTexture(mapPictures.at(name));
  if (selectedMapCard->lockIcon) selectedMapCard->lockIcon->SetActive(false);
  Storage::SetInt(CoinsCurrency::CoinsKey, balance - price);
  CurrencyPayment::LogCurrencySpent(CoinsCurrency::CoinsKey, price);
  if (Application::platform() != RuntimePlatform::IPhonePlayer) PlayerPrefs::Save();
  ItemGrants::RunAndroidPrompt(kMapBoughtPrompt + name);
}

void ConnectScreenController::LogMapBought(const std::string& sceneName) {
  try {
    AnalyticsFacade::LogEvent(kMapBoughtEvent, JsonObject{{"map", JsonValue(sceneName)}});
  } catch (const Error& error) {
    Log::Error("The bought map could not be reported: {}", error.what());
  }
}

// Both purchases are paid in coins: the store is told that coins fell short, so that the shop opens on its coins and
// says how many are lacking.
void ConnectScreenController::OpenCurrencyShop(int price) {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (!shop) return Log::Warning("There is no coin shop to open");
  if (const Ref<PurchaseController> store = PurchaseController::get_Instance()) {
    store->MarkMissingCurrency(CoinsCurrency::CoinsKey, price);
  }
  shop->WindowClicked.Add(this, &ConnectScreenController::CloseCurrencyShop);
  modePanel->transform()->parent()->gameObject()->SetActive(false);
  shop->SetWindowShown(true);
}

void ConnectScreenController::CloseCurrencyShop() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (shop) shop->WindowClicked.Remove(this, &ConnectScreenController::CloseCurrencyShop);
  if (const Ref<PurchaseController> store = PurchaseController::get_Instance()) store->ClearMissingCurrency();
  modePanel->transform()->parent()->gameObject()->SetActive(true);
  if (shop) shop->SetWindowShown(false);
}

void ConnectScreenController::ShowMapLoading(const std::string& sceneName) {
  Log::Info("Loading the map {}", sceneName);
  MapLoadingScreen::mapName = sceneName;
  MapLoadingScreen::loadingPicture = LoadingPanel::DefaultPicture(sceneName);
  if (backgroundPicture) backgroundPicture->gameObject()->SetActive(false);
}

void ConnectScreenController::ShowMapPreview(const std::string& sceneName) {
  if (const Ref<PopupQueue> popups = PopupQueue::get_Instance()) popups->HideCurrent();
  mapLoadingView = LoadingPanel::Create(sceneName, MapLoadingScreen::loadingPicture);
  mapLoadingView->SetRecommendedVisible(false);
}

void ConnectScreenController::RefreshMapLoading(const std::string& sceneName) {
  ShowMapLoading(sceneName);
  if (mapLoadingView) Destroy(mapLoadingView->gameObject());
  ShowMapPreview(sceneName);
}

Routine ConnectScreenController::MapGridLayoutRoutine(bool includeAnyMap, bool animate) {
  if (animate) mapPanel->set_alpha(0.001f);
  layoutRunning = true;
  if (includeAnyMap && !animate) PlaceHeader();
  const Ref<MapCatalogue> catalogue = MapCatalogue::Instance;
  const MapList* found = catalogue ? catalogue->FindMapList(modeCategory) : nullptr;
  if (!found) {
    Log::Error("No maps for the category {}", modeCategory);
    layoutRunning = false;
    co_return;
  }
  const int cardCount = catalogue->GetLargestListSize() + 1;
  const std::vector<Ref<MapEntry>> listed = found->maps;
  co_await NextFrame();

  if (static_cast<int>(mapGrid->transform()->childCount()) < cardCount) {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    const int columns = aspect < 1.5f ? 3 : 4;
    const float cellWidth = (static_cast<float>(mapArea->width()) - columns * kCardSpacing - kCardSpacing) / columns;
    float cellHeight = 1;
    mapCardTemplate->SetActive(true);
    for (int made = static_cast<int>(mapGrid->transform()->childCount()); made < cardCount; ++made) {
      const Ref<GameObject> card = Instantiate(mapCardTemplate, mapGrid->transform());
      const Ref<MapCard> component = card->GetComponent<MapCard>();
      const float cardScale = cellWidth / static_cast<float>(component->sizing->width());
      cellHeight = static_cast<float>(component->sizing->height()) * cardScale;
      card->transform()->set_localScale({cardScale, cardScale, 1});
      card->set_name(fmt::format(kCardNameFormat, made));
    }
    mapCardTemplate->SetActive(false);
    mapGrid->cellWidth = kCardSpacing + cellWidth;
    mapGrid->cellHeight = kCardSpacing + cellHeight;
    mapGrid->maxPerLine = columns;
    mapGrid->Reposition();
  }

  std::vector<Ref<MapEntry>> shown = listed;
  if (PlayerExperience::Instance && PlayerExperience::Instance->get_CurrentLevel() <= 1) CommonUtils::Shuffle(shown);
  const auto cards = mapGrid->transform()->children();
  size_t next = 0;
  if (includeAnyMap && next < cards.size()) {
    const Ref<MapCard> card = cards[next++]->GetComponent<MapCard>();
    card->gameObject()->SetActive(true);
    card->picture->set_mainTexture(mapPictures.contains(kAnyMapKey) ? mapPictures.at(kAnyMapKey) : nullptr);
    for (const Ref<UILabel>& title : card->titleLabels)
      title->set_text(Localizer::Get(kAnyMapTitleTerm));
    if (card->detail) card->detail->SetActive(false);
    if (card->badge) card->badge->SetActive(false);
    for (const Ref<GameObject>& icon : card->kindIcons)
      icon->SetActive(false);
    if (card->lockIcon) card->lockIcon->SetActive(false);
    card->mapId = kAnyMap;
    card->mapName = kAnyMapKey;
    card->map = nullptr;
    card->SetSelected(false);
  }
  for (const Ref<MapEntry>& map : shown) {
    if (!map || next >= cards.size()) continue;
    const Ref<MapCard> card = cards[next++]->GetComponent<MapCard>();
    const std::string name = MapCatalogue::GetEntryName(map);
    card->gameObject()->SetActive(true);
    // How busy a map is online means nothing to a game on the local network.
    if (card->detail) card->detail->SetActive(MatchType::Current().IsInternetMatch);
    card->picture->set_mainTexture(mapPictures.contains(name) ? mapPictures.at(name) : map->CardPicture());
    for (const Ref<UILabel>& title : card->titleLabels)
      title->set_text(Text::ToUpper(map->get_DisplayName()));
    for (size_t icon = 0; icon < card->kindIcons.size(); ++icon) {
      const bool shownIcon = (icon == 0 && map->kind == MapEntry::kAnyWeapon) ||
                             (icon == 1 && map->kind == MapEntry::kMeleeOnly) ||
                             (icon == 2 && (map->kind == MapEntry::kSnipersOnly || map->kind == MapEntry::kPeaceful));
      card->kindIcons[icon]->SetActive(shownIcon);
    }
    if (card->lockIcon) card->lockIcon->SetActive(!map->IsUsable());
    card->mapId = map->id;
    card->mapName = name;
    card->map = map;
    card->SetSelected(false);
    // A card that stayed shown still counts the players of the map and mode that it showed before.
    card->RestartActivity();
    if (card->badge) {
      const char* term = map->badge == MapEntry::kPopularBadge ? kPopularBadgeTerm
                         : map->badge == MapEntry::kNewBadge   ? kNewBadgeTerm
                         : MatchType::Current().OnPeacefulMap  ? kLobbyBadgeTerm
                                                               : nullptr;
      card->badge->SetActive(term != nullptr);
      if (term && card->badgeLabel) card->badgeLabel->set_text(Localizer::Get(term));
    }
  }
  for (; next < cards.size(); ++next)
    cards[next]->gameObject()->SetActive(false);
  mapScrollView->ResetPosition();
  mapGrid->Reposition();
  SelectPendingMap(pendingMapName);
  co_await NextFrame();

  if (animate) {
    modeCompanion->SetActive(false);
    mapPanel->set_alpha(1);
    PlaceHeader();
  }
  layoutRunning = false;
}

Routine ConnectScreenController::StartupRoutine() {
  std::vector<Ref<MapEntry>> offered;
  if (const Ref<MapCatalogue> catalogue = MapCatalogue::Instance) {
    if (MatchType::Current().OnPeacefulMap) {
      if (const MapList* list = catalogue->FindMapList(MapCategory::kPeaceful)) offered = list->maps;
    } else {
      for (const int category : kCategoryOrder) {
        if (const MapList* list = catalogue->FindMapList(category)) {
          offered.insert(offered.end(), list->maps.begin(), list->maps.end());
        }
      }
    }
  }
  // One picture a frame, so that the screen stays responsive.
  for (const Ref<MapEntry>& map : offered) {
    if (!map) continue;
    const std::string name = MapCatalogue::GetEntryName(map);
    if (mapPictures.contains(name)) continue;
    mapPictures[name] = map->CardPicture();
    co_await NextFrame();
  }
  mapPictures[kAnyMapKey] = LoadPicture(kAnyMapPicture);
  co_await NextFrame();

  ShowModeChoice();
  MarkOnlineMatchWithoutMode(true);
  lanFromMenu = std::exchange(pendingLocalNetwork, false) && !MatchType::Current().OnPeacefulMap;
  // The menu's local network shows no mode choice: a last online mode that has no games on the local network (the
  // one a quest sent the player to, say) gives way to the team fight there.
  SelectMode(lanFromMenu && !IsLocalNetworkMode(get_CurrentMode()) ? GameMode::kTeamFight : get_CurrentMode());
  if (lanFromMenu) OpenLanPanel();
  co_await NextFrame();

  // An offer that the match's end asked for is given its time to come before the guided steps begin.
  const std::string reason = PromoRules::GetEventReasonText();
  if (!reason.empty()) {
    Log::Info("No offer is awaited on the connect screen: {}", reason);
  } else {
    Log::Info("{} starts, awaiting an offer: {}", kScreenName, eventRefreshPending);
    if (eventRefreshPending) {
      const double waitSeconds = OfferWaitSeconds();
      const float waitStart = Time::realtimeSinceStartup();
      while (waitSeconds > Time::realtimeSinceStartup() - waitStart)
        co_await NextFrame();
    }
  }

  eventRefreshPending = false;
  BusyOverlay::Show(false);
  // The guided steps and their hints are about the mode choice, which the local-network list hides.
  if (!MatchType::Current().OnPeacefulMap && !lanFromMenu) {
    StartCoroutine(&ConnectScreenController::GuidedStepsRoutine);
  }
  co_await NextFrame();
  busyPanel->SetActive(false);
  // Back from a match with a rating to ask for: the rating comes first, and no popup before it.
  if (returningFromMatch) PopupQueue::popupShown = true;
  startupFinished = true;
  SayWhyTheModeAskedIsLocked();
  co_await WaitForSeconds(1);
  if (std::exchange(returningFromMatch, false)) {
    if (const Ref<RatingDialog> rating = RatingDialog::get_Instance()) rating->TryShow();
  }
}

double ConnectScreenController::OfferWaitSeconds() {
  const std::shared_ptr<const ClientConfig> config = ConfigStore::get_Instance()->get_Config();
  if (!config) return 0;
  const std::shared_ptr<const DelayConfigSection> section = config->get_Ads().LobbySection;
  return section ? section->GetDelaySeconds(ConfigStore::SelectVariant(*config)) : 0;
}

void ConnectScreenController::SetUnlocked(const Ref<GameObject>& item, bool unlocked) {
  if (!item) return;
  if (const Ref<Transform> cover = item->transform()->Find("Cover")) cover->gameObject()->SetActive(!unlocked);
  if (const Ref<UIButton> button = item->GetComponent<UIButton>()) button->set_isEnabled(unlocked);
}

Routine ConnectScreenController::RevealWithMarker(Ref<GameObject> item) {
  if (unlockMarker) {
    unlockMarker->transform()->set_position(item->transform()->position());
    unlockMarker->SetActive(true);
  }
  co_await WaitForSeconds(0.1f);
  SetUnlocked(item, true);
  co_await WaitForSeconds(1.4f);
  if (unlockMarker) unlockMarker->SetActive(false);
}

// What the guided steps hold back while they lead a newcomer: every way into a match but Quick Play.
std::vector<Ref<UIButton>> ConnectScreenController::GuardedButtons() const {
  std::vector<Ref<UIButton>> guarded = {lanButton, browseButton, quickPlayMapButton};
  if (hangoutButton) guarded.push_back(hangoutButton);
  return guarded;
}

// Each way comes back where the mode, its price and the chosen map would show it.
void ConnectScreenController::ReleaseOtherWays() {
  guidedStepsActive = false;
  if (IsDestroyed()) return;
  for (const Ref<UIButton>& button : GuardedButtons()) {
    if (button) button->set_isEnabled(true);
  }
  const bool bought = MatchType::Current().OnPeacefulMap || IsModeBought(get_CurrentMode());
  if (lanButton) lanButton->gameObject()->SetActive(IsLocalNetworkMode(get_CurrentMode()));
  if (browseButton) browseButton->gameObject()->SetActive(bought);
  if (quickPlayMapButton)
    quickPlayMapButton->gameObject()->SetActive(bought && !(mapLockNotice && mapLockNotice->activeSelf()));
  if (hangoutButton) hangoutButton->gameObject()->SetActive(!MatchType::Current().OnPeacefulMap);
}

Routine ConnectScreenController::GuidedStepsRoutine() {
  guidedStepsActive = true;
  guidedStepsUnfinished = true;
  const int run = ++guidedStepsRun;
  const bool tutorial = !TrainingState::get_IsTrainingFinished();
  // A newcomer is led to quick play: the other ways into a match wait until the tutorial is over. Quick Play itself
  // answers from the first frame, while the hand shows the maps, since the hint points at it.
  const std::vector<Ref<UIButton>> guarded = GuardedButtons();
  if (tutorial) {
    for (const Ref<UIButton>& button : guarded) {
      button->set_isEnabled(false);
      button->gameObject()->SetActive(false);
    }
  }
  // However the steps end, at their close or stopped partway, the ways they held back come back with them; unless
  // the steps have started again meanwhile.
  struct Release {
    Ref<ConnectScreenController> screen;
    int run;
    bool tutorial;
    ~Release() {
      if (!screen || screen->guidedStepsRun != run) return;
      // Nor does the hand or the marker stay behind, frozen where it stood.
      screen->StopHandHint();
      if (screen->unlockMarker) screen->unlockMarker->SetActive(false);
      if (tutorial) {
        screen->ReleaseOtherWays();
      } else {
        screen->guidedStepsActive = false;
      }
    }
  } release{Ref<ConnectScreenController>(this), run, tutorial};
  std::vector<Ref<GameObject>> items;
  for (const int mode : kStepModes)
    items.push_back(ModeButton(mode));
  const Ref<GameObject> rewardItem = ModeButton(GameMode::kDuel);
  const int count = static_cast<int>(items.size());
  const bool enoughPoints = ModeRules::Get().IsDuelOpen(RankProgress::get_PointsInRank());

  const int storedRewardShown = Storage::GetInt(kRewardShownKey);
  int rewardShown = enoughPoints ? storedRewardShown : 0;
  if (pointsMissingNote) pointsMissingNote->SetActive(!enoughPoints);
  SetUnlocked(rewardItem, rewardShown == 1);

  int storedUnlocked = Storage::GetInt(kUnlockedCountKey);
  if (Storage::GetInt(kAllUnlockedKey) == 1) storedUnlocked = count;
  int unlocked = std::clamp(storedUnlocked, 0, count);
  const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : count;
  const int unlockLimit = level < 4 ? level : count;
  // The first mode is open from the start: it never waits under its cover, nor for the reveal below.
  for (int at = 0; at < count; ++at)
    SetUnlocked(items[at], at < unlocked || (at == 0 && unlockLimit > 0));
  // A cover names the level that opens it only where the player's level does not yet: an item the level already
  // allows waits for its reveal under a bare cover. The first item needs no level at all.
  for (int at = 0; at < count; ++at) {
    const Ref<Transform> need = items[at] ? items[at]->transform()->Find("Cover/Level") : nullptr;
    if (!need) continue;
    need->gameObject()->SetActive(at > 0 && at >= std::max(unlocked, unlockLimit));
    need->GetComponent<UILabel>()->set_text(LockText(kStepModes[at]));
  }
  if (unlocked < std::min(unlockLimit, count)) {
    if (const Ref<PopupQueue> popups = PopupQueue::get_Instance()) popups->DelayNextCheck(20.1f);
  }
  if (unlocked == 0 && tutorial) {
    mapScrollView->onDragStarted.Add(this, &ConnectScreenController::OnMapDragStarted);
    AnalyticsEvents::LogProgressStep(kFirstVisitProgressStep);
  }
  co_await WaitForSeconds(0.5f);

  const Ref<HintOverlay> hints = HintOverlay::get_Instance();
  while (unlocked < std::min(unlockLimit, count)) {
    // The first mode is open from the start; the others come with their marker.
    if (unlocked == 0) {
      SetUnlocked(items[0], true);
      if (tutorial) co_await HandHintRoutine();
    } else {
      co_await RevealWithMarker(items[unlocked]);
    }
    if (unlocked == 1 && tutorial && hints) {
      hints->Show(kModesHint);
      hints->Show(kMapsHint);
    }
    ++unlocked;
    Storage::SetInt(kUnlockedCountKey, unlocked);
  }
  if (unlocked != storedUnlocked) Storage::SetInt(kUnlockedCountKey, unlocked);
  if (rewardShown == 0 && enoughPoints && rewardItem) {
    co_await RevealWithMarker(rewardItem);
    rewardShown = 1;
  }
  if (rewardShown != storedRewardShown) Storage::SetInt(kRewardShownKey, rewardShown);
  // The hand has shown the way: every way into a match opens, and the hint points at the quickest one until the
  // player has once gone into a match from here.
  guidedStepsUnfinished = false;
  guidedStepsActive = false;
  if (tutorial) {
    ReleaseOtherWays();
    if (hints && Storage::GetInt(kMatchFoundKey) != 1) {
      hints->Show(kQuickPlayHint);
      // The list makes room in the frame that the hint comes, so that the hint is never drawn over the cards.
      if (!mapListRaised && modePanel->activeSelf()) RaiseMapList(true);
    }
  }
}

Routine ConnectScreenController::HandHintRoutine() {
  if (!handPointer) co_return;
  // The first two maps after the any-map card that a newcomer can play: a map still to be bought would only lead to
  // its price.
  std::vector<Ref<MapCard>> playable;
  for (const Ref<Transform>& child : mapGrid->transform()->children()) {
    const Ref<MapCard> card = child->GetComponent<MapCard>();
    if (card && child->gameObject()->activeSelf() && card->map && card->map->IsUsable()) playable.push_back(card);
  }
  if (playable.size() < 2) co_return;
  const Ref<MapCard> first = playable[0];
  const Ref<MapCard> second = playable[1];
  handHintStopped = false;
  handPointer->SetActive(!handHidden);
  co_await CommonUtils::MoveOverTime(handPointer, handPointer->transform()->position(), HandRestOn(first), 1);
  if (handHintStopped) co_return;
  co_await TapWith(handPointer);
  if (handHintStopped) co_return;
  SelectPendingMap(first->mapName);
  co_await WaitForSeconds(1);
  if (handHintStopped) co_return;
  co_await CommonUtils::MoveOverTime(handPointer, HandRestOn(first), HandRestOn(second), 1);
  co_await TapWith(handPointer);
  if (handHintStopped) co_return;
  SelectPendingMap(second->mapName);
  co_await WaitForSeconds(1);
  handPointer->SetActive(false);
}

void ConnectScreenController::OnMapDragStarted() {
  if (handPointer && handPointer->activeSelf()) handPointer->SetActive(false);
  handHidden = true;
  mapScrollView->onDragStarted.Remove(this, &ConnectScreenController::OnMapDragStarted);
}

void ConnectScreenController::RestartGuidedSteps() {
  if (!guidedStepsActive && !guidedStepsUnfinished) return;
  StopCoroutine(&ConnectScreenController::GuidedStepsRoutine);
  OnMapDragStarted();
  if (unlockMarker) unlockMarker->SetActive(false);
  handHidden = false;
  StartCoroutine(&ConnectScreenController::GuidedStepsRoutine);
}

void ConnectScreenController::StopHandHint() {
  if (handPointer) handPointer->SetActive(false);
  handHintStopped = true;
}

Routine ConnectScreenController::MapLoadingRoutine(std::string sceneName, int) {
  ShowMapLoading(sceneName);
  if (mapLoadingView) {
    Destroy(mapLoadingView->gameObject());
    mapLoadingView = nullptr;
  }
  while (!ItemManager::sharedManager)
    co_await NextFrame();
  while (ItemManager::sharedManager->get_PendingLoads() > 0)
    co_await NextFrame();
  ShowMapPreview(sceneName);
}

Routine ConnectScreenController::JoinedRoomRoutine(std::string sceneName) {
  Log::Info("Joined a room; loading {}", sceneName);
  MatchTravel::returnToMainMenu = false;
  MatchTravel::returnToClans = false;
  LoadItemsForMap(sceneName);
  MatchScores::teamOneScore = 0;
  MatchScores::teamTwoScore = 0;
  while (!RoomNetwork::room())
    co_await NextFrame();
  PlayerPrefs::SetString(kLastRoomPrefKey, RoomNetwork::room()->name());
  PlayerPrefs::SetInt(kLastRoomCounterKey, 0);
  RoomNetwork::set_isMessageQueueRunning(false);
  mapPictures.clear();
  co_await NextFrame();
  Resources::UnloadUnusedAssets();
  co_await NextFrame();
  co_await MapLoadingRoutine(sceneName, 1);
  busyPanel->SetActive(true);
  keepConnection = true;
  PlayerPrefs::SetString(kLastMapPrefKey, sceneName);
  MapLoadingScreen::Open(sceneName, MapLoadingScreen::loadingPicture);
  if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
}

// The hint stands in the band that the raised list leaves above the match buttons, clear of the map cards.
void ConnectScreenController::RaiseMapList(bool raised) {
  mapListRaised = raised;
  mapArea->anchors.bottom.absolute += raised ? kHintBand : -kHintBand;
  mapArea->UpdateAnchors();
  if (mapScrollView) mapScrollView->RestrictWithinBounds(true);
}

void ConnectScreenController::NoteMatchFound() {
  if (Storage::GetInt(kMatchFoundKey) != 1) Storage::SetInt(kMatchFoundKey, 1);
  if (const Ref<HintOverlay> hints = HintOverlay::get_Instance()) hints->Hide(kQuickPlayHint);
}

}  // namespace quenzo
