/*
 * Builds the list of playable maps and their categories from a JSON document, either the bundled
 * resource or a downloaded one. Both sources go through Parse, which fills pendingMaps and
 * pendingMapLists and then publishes them together and raises Loaded. The flag `loading` is shared
 * by both paths, so that one load runs at a time. A level change reads the bundled document again,
 * since entries can require a level, while a language change only renames the published entries.
 */
#include "game/match/maps/map_catalogue.h"

#include <array>

#include "engine/base/json.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "game/localization/localizer.h"
#include "game/online/web/server_urls.h"
#include "game/online/web/web_requests.h"
#include "game/online/web/www_helpers.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {
namespace {

constexpr char kCatalogueResource[] = "maps/catalogue";
constexpr char kEntryFolder[] = "maps/entries/";
constexpr char kCataloguePath[] = "config/maps";
constexpr int kDownloadAttempts = 3;
constexpr float kRetrySeconds = 5;
constexpr float kRefreshSeconds = 870;

using Version = std::array<int, 4>;

// Takes two to four numeric parts and leaves the others at zero, so "1.4" becomes 1, 4, 0, 0 and
// equals "1.4.0". One part that is no number rejects the whole text.
std::optional<Version> ParseVersion(const std::string& text) {
  const std::vector<std::string> parts = Text::Split(text, '.');
  Version version = {};
  if (parts.size() < 2 || parts.size() > version.size()) return {};
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::optional<int> number = TryParse<int>(parts[i]);
    if (!number) return {};
    version[i] = *number;
  }
  return version;
}

bool IsBuildWithin(const std::string& lowest, const std::string& highest) {
  const std::optional<Version> build = ParseVersion(Application::version());
  const std::optional<Version> from = ParseVersion(lowest);
  const std::optional<Version> to = ParseVersion(highest);
  // Both ends are included, and parts compare as numbers from the left, so 1.10 comes after 1.9.
  // An upper bound of "2.3" shuts out build 2.3.1, because it stands for 2.3.0.0. If one of the
  // three texts does not parse, the build counts as outside.
  return build && from && to && *from <= *build && *build <= *to;
}

Ref<MapEntry> FindByNameIn(std::string_view name, const std::vector<Ref<MapEntry>>& entries) {
  for (const Ref<MapEntry>& entry : entries) {
    if (Text::EqualsIgnoreCase(MapCatalogue::GetEntryName(entry), name)) return entry;
  }
  return nullptr;
}

// The objects of a list that have the key; none for what is no list.
JsonList ObjectsWith(const JsonValue& list, std::string_view key) {
  JsonList objects;
  if (!list.IsList()) return objects;
  std::ranges::copy_if(list.AsList(), std::back_inserter(objects),
                       [&](const JsonValue& item) { return item.Has(key); });
  return objects;
}

bool IsOpenToPlayer(const JsonValue& entry) {
  // PlayerExperience::Instance is used without a test here; Parse waits for it before reading the
  // document.
  if (PlayerExperience::Instance->get_CurrentLevel() < entry.Get("minLevel").ToInt()) return false;
  return !entry.Has("minPoints") || RankProgress::get_PointsInRank() >= entry.Get("minPoints").ToInt();
}

}  // namespace

QUENZO_REGISTER(MapCatalogue);

void MapCatalogue::Awake() {
  Instance = this;
  PlayerExperience::LevelChanged.Add(this, &MapCatalogue::LoadFromTextAsset);
  Localizer::LanguageChanged.Add(this, &MapCatalogue::LocalizeAll);
  LoadFromTextAsset();
}

void MapCatalogue::OnDestroy() {
  PlayerExperience::LevelChanged.Remove(this, &MapCatalogue::LoadFromTextAsset);
  Localizer::LanguageChanged.Remove(this, &MapCatalogue::LocalizeAll);
}

Ref<MapEntry> MapCatalogue::FindById(int id) const {
  const auto found = std::ranges::find_if(maps, [&](const Ref<MapEntry>& entry) { return entry->id == id; });
  return found == maps.end() ? nullptr : *found;
}

Ref<MapEntry> MapCatalogue::FindByName(std::string_view sceneName) const {
  return FindByNameIn(sceneName, maps);
}

Ref<MapEntry> MapCatalogue::FindByIdInCategory(int categoryId, int id) const {
  const Ref<MapEntry> entry = FindById(id);
  return entry && entry->HasMode(categoryId) ? entry : nullptr;
}

// The pointer leads into mapLists, so it must not be kept across a Publish, which replaces that
// vector.
const MapList* MapCatalogue::FindMapList(int categoryId) const {
  const auto found = std::ranges::find(mapLists, categoryId, &MapList::categoryId);
  return found == mapLists.end() ? nullptr : &*found;
}

int MapCatalogue::GetMapCount(int categoryId) const {
  const MapList* list = FindMapList(categoryId);
  return list ? static_cast<int>(list->maps.size()) : 0;
}

int MapCatalogue::GetLargestListSize() const {
  size_t largest = 0;
  for (const MapList& list : mapLists) {
    largest = std::max(largest, list.maps.size());
  }
  return static_cast<int>(largest);
}

// A name's position in kNames is its category number, so the order must match MapCategory: "coop"
// gives 1, "peaceful" 6 and "duel" 7. An unknown name falls back to free for all.
int MapCatalogue::ParseCategoryName(const JsonValue& name) {
  constexpr std::array<std::string_view, 8> kNames = {"freeForAll",     "coop",          "teamFight", "lastStanding",
                                                      "captureTheFlag", "capturePoints", "peaceful",  "duel"};
  const auto found = std::ranges::find(kNames, name.ToText());
  return found == kNames.end() ? MapCategory::kFreeForAll : static_cast<int>(found - kNames.begin());
}

std::vector<int> MapCatalogue::GetUnlockedCategories(int level) {
  // One opens at each of the first levels.
  constexpr std::array kInOrderOfOpening = {GameMode::kFreeForAll,   GameMode::kTeamFight,
                                            GameMode::kCoop,         GameMode::kCaptureTheFlag,
                                            GameMode::kLastStanding, GameMode::kCapturePoints};
  // Level 3 gives free for all, team fight and coop, that is 0, 2, 1. Zero or less gives an empty
  // list, and levels above 6 give the same six as level 6.
  const int count = std::clamp(level, 0, static_cast<int>(kInOrderOfOpening.size()));
  return {kInOrderOfOpening.begin(), kInOrderOfOpening.begin() + count};
}

// Duel is category 7 but mode 8, and the peaceful category has no mode, so it is dropped: 2, 6, 7
// becomes 2, 8.
std::vector<int> MapCatalogue::ToModeNumbers(const std::vector<int>& categories) {
  std::vector<int> modes;
  for (const int category : categories) {
    if (category == MapCategory::kDuel) {
      modes.push_back(GameMode::kDuel);
    } else if (category >= 0 && category < MapCategory::kPeaceful) {
      modes.push_back(category);
    }
  }
  return modes;
}

void MapCatalogue::LoadFromTextAsset() {
  // A call during another load or a download is dropped, not queued.
  if (loading) return;
  const Ref<TextAsset> document = Resources::Load<TextAsset>(kCatalogueResource);
  if (!document) {
    Log::Warning("The map catalogue is missing");
    return;
  }
  loading = true;
  StartCoroutine(Parse(document->text));
}

// The text is taken by value because the coroutine can outlive the caller's string while it waits
// for PlayerExperience.
Routine MapCatalogue::Parse(std::string text) {
  const std::optional<JsonValue> root = JsonValue::Parse(text);
  if (root && root->IsObject()) {
    co_await WaitUntil([] { return static_cast<bool>(PlayerExperience::Instance); });
    try {
      ReadDocument(*root);
      Publish();
    } catch (const Error& error) {
      // Catching the error here lets the routine go on to clear `loading`; if that stayed set,
      // later loads would all be refused.
      Log::Warning("The map catalogue could not be read: {}", error.what());
    }
  }
  loading = false;
}

void MapCatalogue::ReadDocument(const JsonValue& root) {
  pendingMaps.clear();
  pendingMapLists.clear();
  // Maps come before lists, because AddMapToCategory finds names only among pendingMaps.
  for (const JsonValue& map : ObjectsWith(root.Get("maps"), "name")) {
    AddMap(map.Get("name").ToText(), map.Get("minVersion").ToText(), map.Get("maxVersion").ToText());
  }
  for (const JsonValue& list : ObjectsWith(root.Get("lists"), "category")) {
    const int categoryId = ParseCategoryName(list.Get("category"));
    for (const JsonValue& entry : ObjectsWith(list.Get("entries"), "name")) {
      if (IsOpenToPlayer(entry)) AddMapToCategory(entry.Get("name").ToText(), categoryId);
    }
  }
}

void MapCatalogue::AddMap(const std::string& name, const std::string& minVersion, const std::string& maxVersion) {
  // Of two maps whose names differ at most in case, the first one wins.
  if (FindByNameIn(name, pendingMaps) || !IsBuildWithin(minVersion, maxVersion)) return;
  // An earlier load's entry is used again, so that the screens which hold it stay right.
  Ref<MapEntry> entry = FindByName(name);
  if (!entry) {
    const Ref<MapEntry> prefab = Resources::Load<MapEntry>(kEntryFolder + name);
    if (!prefab) {
      Log::Warning("The catalogue names the unknown map '{}'", name);
      return;
    }
    entry = Instantiate(prefab, transform());
    entry->gameObject()->set_name(name);
  }
  entry->minVersion = minVersion;
  entry->maxVersion = maxVersion;
  // A reused entry still carries the categories of the last load, and the lists read next add
  // theirs again.
  entry->categoryIds.clear();
  entry->ResetEnabled();
  pendingMaps.push_back(entry);
}

void MapCatalogue::AddMapToCategory(const std::string& name, int categoryId) {
  const Ref<MapEntry> entry = FindByNameIn(name, pendingMaps);
  if (!entry) return;
  entry->AddCategory(categoryId);
  // The entry has been given its category by now, but one that is not enabled gets into no list.
  if (!entry->IsEnabled()) return;
  auto list = std::ranges::find(pendingMapLists, categoryId, &MapList::categoryId);
  // A list is made with its first map, so a category without maps has none and GetMapCount returns
  // 0 for it. The insertion can move the vector's storage, hence the new iterator.
  if (list == pendingMapLists.end()) list = pendingMapLists.insert(list, {.categoryId = categoryId});
  list->Add(entry);
}

void MapCatalogue::Publish() {
  maps = std::exchange(pendingMaps, {});
  mapLists = std::exchange(pendingMapLists, {});
  // Names are localized before Loaded is raised, so that its listeners find them in the current
  // language.
  LocalizeAll();
  Loaded.Raise();
}

void MapCatalogue::LocalizeAll() {
  for (const Ref<MapEntry>& entry : maps) {
    entry->Localize();
  }
}

// Makes up to three attempts and pauses five seconds after each failed one. A response that
// arrives without an error ends the loop even if its text cannot be read, and the published lists
// then stay in use.
Routine MapCatalogue::Download() {
  if (loading) co_return;
  loading = true;
  for (int attempt = 0; attempt < kDownloadAttempts; ++attempt) {
    const WWW request = WebRequests::Get(ServerUrls::Of(kCataloguePath));
    if (!request) break;
    co_await request;
    if (request.error().empty()) {
      // Parse is awaited directly, since LoadFromTextAsset would turn back at the `loading` flag
      // set above.
      co_await Parse(WwwHelpers::GetResponseText(request));
      break;
    }
    co_await WaitForSecondsRealtime(kRetrySeconds);
  }
  loading = false;
}

Routine MapCatalogue::RefreshLoop() {
  while (true) {
    co_await Download();
    // The pause starts when the download has ended, so retries push the next refresh back.
    co_await WaitForSecondsRealtime(kRefreshSeconds);
  }
}

}  // namespace quenzo
