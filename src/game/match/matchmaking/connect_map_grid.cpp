/*
 * Fills the grid of map cards for the current mode's category, keeps track of the chosen card and
 * holds priced maps back until they are bought. MapGridLayoutRoutine makes the cards on first use,
 * fills them again on later runs and ends in SelectPendingMap, which picks one through
 * OnMapCardTapped. The connect screen then reads that choice: its Update calls UpdateMapLock from
 * frame to frame, and quick play asks get_SelectedMapId. While layoutRunning is set, UpdateMapLock
 * puts no lock up, because the cards and the choice are still changing.
 */
#include "game/match/matchmaking/connect_map_grid.h"

#include <algorithm>

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_card.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/connect_guided_steps.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/matchmaking/mode_access.h"
#include "game/match/matchmaking/room_creation.h"
#include "game/match/matchmaking/room_requests.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_grants.h"
#include "game/online/services/online_downloads.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr float kPlayerCountsRefreshSeconds = 60;

constexpr float kCardSpacing = 15;
constexpr char kCardNameFormat[] = "Card{}";
constexpr char kAnyMapTitleTerm[] = "connect.anyMap";
// The chosen map's play button, worded for the card chosen: a map of its own, or any map.
constexpr char kPlayMapTerm[] = "connect.playMap";
constexpr char kPlayAnyMapTerm[] = "connect.playAnyMap";
constexpr char kNewBadgeTerm[] = "maps.badge.new";
constexpr char kPopularBadgeTerm[] = "maps.badge.popular";
constexpr char kLobbyBadgeTerm[] = "maps.badge.social";
constexpr char kMapBoughtEvent[] = "Map bought";
constexpr char kMapBoughtPrompt[] = "map_bought_";

}  // namespace

QUENZO_REGISTER(ConnectMapGrid);

void ConnectMapGrid::Describe(Schema<ConnectMapGrid>& schema) {
  schema.Required("screen", &ConnectMapGrid::screen)
      .Required("mapLockNotice", &ConnectMapGrid::mapLockNotice)
      .Field("mapPriceLabels", &ConnectMapGrid::mapPriceLabels)
      .Required("buyMapButton", &ConnectMapGrid::buyMapButton)
      .Required("mapPanel", &ConnectMapGrid::mapPanel)
      .Required("mapScrollView", &ConnectMapGrid::mapScrollView)
      .Required("mapArea", &ConnectMapGrid::mapArea)
      .Required("mapGrid", &ConnectMapGrid::mapGrid)
      .Required("mapCardTemplate", &ConnectMapGrid::mapCardTemplate)
      .Method("BuyMap", &ConnectMapGrid::BuyMap);
}

// The map cards say how busy each map is; while they are in sight, the counts behind that are kept fresh.
void ConnectMapGrid::OnEnable() {
  // Stopped before it is started, so that enabling the grid again cannot leave two loops asking
  // for downloads.
  StopCoroutine(&ConnectMapGrid::PlayerCountsRefreshRoutine);
  StartCoroutine(&ConnectMapGrid::PlayerCountsRefreshRoutine);
}

void ConnectMapGrid::OnDisable() {
  StopCoroutine(&ConnectMapGrid::PlayerCountsRefreshRoutine);
}

// Leaves the play and host buttons as they are, so a caller that wants them back must show them
// itself, as SelectMode does. UpdateMapLock takes the notice's active state as its record of the
// lock, so after this call it treats a locked map as one it has not dealt with yet.
void ConnectMapGrid::HideMapLock() {
  mapLockNotice->SetActive(false);
  buyMapButton->gameObject()->SetActive(false);
}

// The first refresh comes a full minute after the grid is enabled, not at once. The loop has no
// end of its own; OnDisable stops it.
Routine ConnectMapGrid::PlayerCountsRefreshRoutine() {
  while (true) {
    co_await WaitForSecondsRealtime(kPlayerCountsRefreshSeconds);
    // Without the download service this turn is skipped, and the loop tries again a minute later.
    if (OnlineDownloads::Instance) OnlineDownloads::Instance->RestartModeSettingsDownload();
  }
}

// No chosen card and the any-map card give the same id, so a caller such as OnQuickPlayOnMap falls
// back to plain quick play in both cases.
int ConnectMapGrid::get_SelectedMapId() const {
  return selectedMapCard ? selectedMapCard->mapId : RoomRequests::kAnyMap;
}

// The first tap chooses a card, and a second tap on the same card plays it. On the create panel
// the second tap does nothing, since there the card only names the map to host. A locked map is
// not refused here: the action that OnQuickPlayOnMap queues checks it once the connection is up.
void ConnectMapGrid::OnMapCardTapped(const Ref<MapCard>& card) {
  if (selectedMapCard == card) {
    if (!screen->createPanel->activeSelf() && card->mapId != RoomRequests::kAnyMap) screen->OnQuickPlayOnMap();
    if (!screen->createPanel->activeSelf() && card->mapId == RoomRequests::kAnyMap) screen->OnQuickPlay();
    return;
  }
  if (selectedMapCard) selectedMapCard->SetSelected(false);
  selectedMapCard = card;
  card->SetSelected(true);
  if (screen->quickPlayMapButton) {
    if (const Ref<UILabel> label = screen->quickPlayMapButton->GetComponentInChildren<UILabel>(true))
      label->set_term(card->mapId == RoomRequests::kAnyMap ? kPlayAnyMapTerm : kPlayMapTerm);
  }
}

// Chooses the card of the named map or, for an empty name, the first card that can be played. It
// is the last choosing step of a layout run.
void ConnectMapGrid::SelectPendingMap(const std::string& mapName) {
  MatchModeState::pendingMapName = mapName;
  std::vector<Ref<MapCard>> cards;
  for (const Ref<Transform>& child : mapGrid->transform()->children()) {
    const Ref<MapCard> card = child->GetComponent<MapCard>();
    // Cards beyond the current list are hidden but keep the name of the map they showed before, so
    // they must not take part in the search.
    if (card && child->gameObject()->activeSelf()) cards.push_back(card);
  }
  if (selectedMapCard) selectedMapCard->SetSelected(false);
  // Cleared before a card is picked: OnMapCardTapped takes a tap on the chosen card as the wish to
  // play, so a card chosen before the layout would otherwise start a match by itself.
  selectedMapCard = nullptr;
  if (mapName.empty()) {
    // The first card that the player may play: a newcomer's cards come shuffled, and a locked map first would greet
    // him with a price where a Create or Play button stood.
    const auto open =
        std::ranges::find_if(cards, [](const Ref<MapCard>& card) { return !card->map || card->map->IsUsable(); });
    // The any-map card has no map and passes the test, so it wins when the layout put it first.
    // The search goes on to real maps when that card was left out.
    if (open != cards.end()) {
      OnMapCardTapped(*open);
    } else if (!cards.empty()) {
      // With every card locked the first is chosen all the same, so that UpdateMapLock has a map
      // whose price it can show.
      OnMapCardTapped(cards.front());
    }
  } else {
    // A name that no shown card bears leaves nothing chosen: selectedMapCard stays null and
    // get_SelectedMapId answers with the any-map id.
    for (const Ref<MapCard>& card : cards) {
      if (card->mapName != mapName) continue;
      OnMapCardTapped(card);
      break;
    }
  }
  // Must stay the last step: the layout passes this very string as mapName, so clearing it earlier
  // would empty the name while it is being searched for.
  MatchModeState::pendingMapName.clear();
}

// A priced map that the player lacks cannot be played or hosted until it is bought: on the mode panel its notice and
// buy button stand in for the button that plays it, and on the create panel a buy button with its price stands where
// Create was. The room list's own create button stays as it is: the room list cannot choose a map, and hidden there it
// would leave the player no way to open the create panel.
void ConnectMapGrid::UpdateMapLock() {
  // A card must be chosen before this is called; Update checks that for the screen.
  const Ref<MapEntry> map = screen->FindMap(selectedMapCard->mapId);
  if (!map) return;
  // While the mode is not bought its own buy button stands where the match buttons are: the map's notice and buy
  // button wait until it is, rather than lie over it.
  const bool modeOpen =
      ConnectScreenController::OnPeacefulMap() || ModeAccess::IsModeBought(MatchModeState::get_CurrentMode());
  // A layout in progress or a mode not yet bought does more than hold the lock back: either one
  // sends the code to the branch below, which takes down a notice that is already up.
  if (!layoutRunning && !map->IsUsable() && modeOpen) {
    // The notice being up means that the buttons have been switched, so the work is done once and
    // not in each frame.
    if (mapLockNotice->activeSelf()) return;
    for (const Ref<UILabel>& label : mapPriceLabels)
      label->set_text(std::to_string(map->Price()));
    mapLockNotice->SetActive(true);
    screen->quickPlayMapButton->gameObject()->SetActive(false);
    buyMapButton->gameObject()->SetActive(true);
    screen->roomCreation->ShowHostButton(false);
  } else if (mapLockNotice->activeSelf()) {
    mapLockNotice->SetActive(false);
    // The play button does not simply come back: it stays hidden while the mode still has to be
    // bought, or while the guided steps keep the player to their own way.
    screen->quickPlayMapButton->gameObject()->SetActive(modeOpen && !screen->guidedSteps->HoldsOtherWays());
    buyMapButton->gameObject()->SetActive(false);
    screen->roomCreation->ShowHostButton(true);
  }
}

// A priced map is bought with coins; without enough, the coin shop opens over the screen.
void ConnectMapGrid::BuyMap() {
  // With no card chosen, or with one whose id the catalogue does not know, there is nothing to
  // buy.
  const Ref<MapEntry> map = selectedMapCard ? screen->FindMap(selectedMapCard->mapId) : nullptr;
  if (!map) return;
  const std::string name = MapCatalogue::GetEntryName(map);
  const int price = map->Price();
  const int balance = Storage::GetInt(CoinsCurrency::CoinsKey);
  // A balance equal to the price is enough: 100 coins for a map of 100 leave 0 and the purchase
  // goes on, while 60 coins give -40 and open the shop, which is told the full price of 100.
  if (balance - price < 0) return screen->OpenCurrencyShop(price);
  LogMapBought(name);
  AnalyticsFacade::LogDetailedEvent(name, kMapBoughtEvent, 1, price, CoinsCurrency::CoinsKey);
  Storage::SetInt(map->UnlockKey(), 1, true);
  // The card is brought up to date in place, without a new layout. The notice and the buy button
  // are left to UpdateMapLock, which takes them down once the map counts as usable.
  if (screen->mapPictures.contains(name)) selectedMapCard->picture->set_mainTexture(screen->mapPictures.at(name));
  if (selectedMapCard->lockIcon) selectedMapCard->lockIcon->SetActive(false);
  // Reckoned from the balance read at the top, so nothing called between the two may change the
  // player's coins.
  Storage::SetInt(CoinsCurrency::CoinsKey, balance - price);
  CurrencyPayment::LogCurrencySpent(CoinsCurrency::CoinsKey, price);
  if (Application::platform() != RuntimePlatform::IPhonePlayer) PlayerPrefs::Save();
  ItemGrants::RunAndroidPrompt(kMapBoughtPrompt + name);
}

// BuyMap calls this before it unlocks the map, so an error that got out of here would end the
// purchase halfway. It is caught and logged instead.
void ConnectMapGrid::LogMapBought(const std::string& sceneName) {
  try {
    AnalyticsFacade::LogEvent(kMapBoughtEvent, JsonObject{{"map", JsonValue(sceneName)}});
  } catch (const Error& error) {
    Log::Error("The bought map could not be reported: {}", error.what());
  }
}

// Runs over several frames. includeAnyMap gives the first card to the any-map choice; animate
// keeps the panel nearly clear until the cards are ready, then shows it and hides the mode
// companion.
Routine ConnectMapGrid::MapGridLayoutRoutine(bool includeAnyMap, bool animate) {
  if (animate) mapPanel->set_alpha(0.001f);
  layoutRunning = true;
  if (includeAnyMap && !animate) screen->PlaceHeader();
  const Ref<MapCatalogue> catalogue = MapCatalogue::Instance;
  const MapList* found = catalogue ? catalogue->FindMapList(MatchModeState::modeCategory) : nullptr;
  if (!found) {
    Log::Error("No maps for the category {}", MatchModeState::modeCategory);
    // The flag has to come down on this way out too, or UpdateMapLock would go on believing that a
    // layout is running.
    layoutRunning = false;
    co_return;
  }
  // Enough cards for the largest category and the any-map card, so that a change of mode reuses
  // them: a largest list of 12 maps makes 13 cards.
  const int cardCount = catalogue->GetLargestListSize() + 1;
  // A copy, because the routine waits below and must not depend on the catalogue's own list
  // staying unchanged meanwhile.
  const std::vector<Ref<MapEntry>> listed = found->maps;
  co_await NextFrame();

  if (static_cast<int>(mapGrid->transform()->childCount()) < cardCount) {
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    // A 4:3 screen (1.33) gets three columns, a 16:9 screen (1.78) four.
    const int columns = aspect < 1.5f ? 3 : 4;
    // Takes one gap for each column and one more for the far edge: an area 1275 wide with 4
    // columns gives (1275 - 60 - 15) / 4 = 300.
    const float cellWidth = (static_cast<float>(mapArea->width()) - columns * kCardSpacing - kCardSpacing) / columns;
    float cellHeight = 1;
    mapCardTemplate->SetActive(true);
    for (int made = static_cast<int>(mapGrid->transform()->childCount()); made < cardCount; ++made) {
      const Ref<GameObject> card = Instantiate(mapCardTemplate, mapGrid->transform());
      const Ref<MapCard> component = card->GetComponent<MapCard>();
      // Both sides are scaled by the same factor, so the card keeps its shape: a card of 200 by
      // 150 in a cell 300 wide is scaled by 1.5 and stands 225 high.
      const float cardScale = cellWidth / static_cast<float>(component->sizing->width());
      cellHeight = static_cast<float>(component->sizing->height()) * cardScale;
      card->transform()->set_localScale({cardScale, cardScale, 1});
      card->set_name(fmt::format(kCardNameFormat, made));
    }
    mapCardTemplate->SetActive(false);
    // The grid takes one step per direction, so the gap is part of the cell: cards of 300 by 225
    // are set 315 and 240 apart.
    mapGrid->cellWidth = kCardSpacing + cellWidth;
    mapGrid->cellHeight = kCardSpacing + cellHeight;
    mapGrid->maxPerLine = columns;
    mapGrid->Reposition();
  }

  std::vector<Ref<MapEntry>> shown = listed;
  if (PlayerExperience::Instance && PlayerExperience::Instance->get_CurrentLevel() <= 1) CommonUtils::Shuffle(shown);
  const auto cards = mapGrid->transform()->children();
  // The next free card, shared by the three steps below: the any-map card, the maps, then the
  // cards left over.
  size_t next = 0;
  if (includeAnyMap && next < cards.size()) {
    const Ref<MapCard> card = cards[next++]->GetComponent<MapCard>();
    card->gameObject()->SetActive(true);
    card->picture->set_mainTexture(screen->mapPictures.contains(ConnectScreenController::kAnyMapKey)
                                       ? screen->mapPictures.at(ConnectScreenController::kAnyMapKey)
                                       : nullptr);
    for (const Ref<UILabel>& title : card->titleLabels)
      title->set_text(Localizer::Get(kAnyMapTitleTerm));
    // Cards are reused, and this one may have shown a locked map with a badge before, so what the
    // any-map choice lacks is switched off by hand.
    if (card->detail) card->detail->SetActive(false);
    if (card->badge) card->badge->SetActive(false);
    for (const Ref<GameObject>& icon : card->kindIcons)
      icon->SetActive(false);
    if (card->lockIcon) card->lockIcon->SetActive(false);
    card->mapId = RoomRequests::kAnyMap;
    card->mapName = ConnectScreenController::kAnyMapKey;
    card->map = nullptr;
    card->SetSelected(false);
  }
  for (const Ref<MapEntry>& map : shown) {
    // An empty entry uses up no card, and maps beyond the last card are passed over.
    if (!map || next >= cards.size()) continue;
    const Ref<MapCard> card = cards[next++]->GetComponent<MapCard>();
    const std::string name = MapCatalogue::GetEntryName(map);
    card->gameObject()->SetActive(true);
    // How busy a map is online means nothing to a game on the local network.
    if (card->detail) card->detail->SetActive(ConnectScreenController::IsInternetMatch());
    card->picture->set_mainTexture(screen->mapPictures.contains(name) ? screen->mapPictures.at(name)
                                                                      : map->CardPicture());
    for (const Ref<UILabel>& title : card->titleLabels)
      title->set_text(Text::ToUpper(map->get_DisplayName()));
    for (size_t icon = 0; icon < card->kindIcons.size(); ++icon) {
      // The card's icons go by their place in the list: a melee map lights the second alone, and
      // peaceful maps share the third with sniper maps. Another kind of map shows none.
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
      // The map's own badge comes first; the lobby badge is for maps of the peaceful screen that
      // are neither popular nor new. Without a term the badge is hidden.
      const char* term = map->badge == MapEntry::kPopularBadge      ? kPopularBadgeTerm
                         : map->badge == MapEntry::kNewBadge        ? kNewBadgeTerm
                         : ConnectScreenController::OnPeacefulMap() ? kLobbyBadgeTerm
                                                                    : nullptr;
      card->badge->SetActive(term != nullptr);
      if (term && card->badgeLabel) card->badgeLabel->set_text(Localizer::Get(term));
    }
  }
  // Spare cards are hidden, not destroyed, as a larger category may need them: of 13 cards, 8 maps
  // and the any-map card leave 4 hidden.
  for (; next < cards.size(); ++next)
    cards[next]->gameObject()->SetActive(false);
  mapScrollView->ResetPosition();
  mapGrid->Reposition();
  SelectPendingMap(MatchModeState::pendingMapName);
  co_await NextFrame();

  if (animate) {
    screen->modeCompanion->SetActive(false);
    mapPanel->set_alpha(1);
    screen->PlaceHeader();
  }
  // Lowered after the last wait, so that the lock notice cannot appear over a half-finished
  // layout.
  layoutRunning = false;
}

}  // namespace quenzo
