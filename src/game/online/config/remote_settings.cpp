/*
 * Loads the settings documents, applies them to the game's static tables and keeps the global one
 * up to date. `Awake` restores the last good global document, `Start` applies the built-in values
 * and then the stored ones, and a coroutine fetches a newer document until one is accepted.
 * `Apply` chooses between the global and the player's document, and both end in `ApplyMainGroups`,
 * laid over the built-in settings. Groups are applied in place, so an error half-way leaves the
 * earlier groups changed; `Accept` therefore applies the chosen settings again after every trial.
 */
#include "game/online/config/remote_settings.h"

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/settings.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/player_options.h"
#include "game/core/json/json.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/tables/match_reward_tables.h"
#include "game/online/config/settings/built_in_settings.h"
#include "game/online/config/settings/settings_keys.h"
#include "game/online/services/online_services.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/response_cache.h"
#include "game/online/web/server_urls.h"
#include "game/progression/levels/player_experience.h"
#include "game/services/analytics/analytics_events.h"
#include "game/storage/secure/secure_prefs.h"
#include "game/storage/storage.h"
#include "protocol/backend/configuration.h"

namespace quenzo {

ItemPrice RemoteSettings::OfferPrice{0, CoinsCurrency::CoinsKey};

namespace {

constexpr char kKeySetting[] = "configuration.settingsKey";
constexpr float kRetrySeconds = 30;
constexpr float kResumeDelaySeconds = 1;

// The names stand in the order of `ServerMode`, so a name's index is its value: "test" is at 2,
// which is `kTestGroup`. Other text is read as the number itself, so "2" gives the same. Keep the
// list and the enum in step.
RemoteSettings::ServerMode ParseMode(const std::string& text) {
  constexpr std::array<std::string_view, 4> kNames = {"none", "control", "test", "over"};
  const auto named = std::ranges::find(kNames, text);
  return static_cast<RemoteSettings::ServerMode>(named != kNames.end() ? named - kNames.begin() : Parse<int>(text));
}

// The event is logged in either case; the profile upload needs an `OnlineServices` instance and is
// skipped without one.
void AnnounceSegment(const std::string& segment, bool joined) {
  AnalyticsEvents::LogConfigEvent("Settings", segment, joined);
  if (OnlineServices::Instance) OnlineServices::Instance->StartProfileUpload(false);
}

// The early return makes repeated calls from `Apply` harmless: a player in no test is not
// announced as leaving again. The name is taken out before it is cleared, because the announcement
// still needs it.
void LeaveSegment() {
  if (OnlineTuning::ServerBalanceVariant == RemoteSettings::kNoMode) return;
  const std::string segment = std::exchange(OnlineTuning::SettingsSegment, "");
  OnlineTuning::ServerBalanceVariant = RemoteSettings::kNoMode;
  AnnounceSegment(segment, false);
}

// The fields are in the first element of the list. A group without "mode" keeps the current
// variant, and a name that is no string empties the segment.
void ApplyModeGroup(const JsonValue& group, bool fromServer) {
  const JsonValue& fields = At(group.AsList(), 0);
  if (fields.AsObject().contains("mode")) {
    OnlineTuning::ServerBalanceVariant = ParseMode(fields["mode"].ToText());
    // This only ever switches the option on; leaving the test group does not switch it off here.
    if (OnlineTuning::ServerBalanceVariant == RemoteSettings::kTestGroup) PlayerOptions::set_BeginnerRooms(true);
  }
  if (const JsonValue* name = fields.Find("name")) {
    OnlineTuning::SettingsSegment = name->IsString() ? name->AsString() : "";
    // A stored document is applied again at each start, and only one that has just arrived may
    // count as joining.
    if (fromServer) AnnounceSegment(OnlineTuning::SettingsSegment, true);
  }
}

}  // namespace

QUENZO_REGISTER(RemoteSettings);

// The preferences must exist before the document is read from them, and the document must be there
// before `Start` applies it.
void RemoteSettings::Awake() {
  securePrefs = std::make_shared<SecurePrefs>(Base64::Decode(Settings::GetString(kKeySetting)));
  globalDocument = Json::ParseOrNull(securePrefs->GetString(SettingsPrefKey));
}

void RemoteSettings::Start() {
  Instance = this;
  DontDestroyOnLoad(gameObject());
  // The built-in values first, so that a stored document that fails half-way leaves no item without a price.
  Guard(this, "applying the built-in settings", [] { ApplyMainGroups(BuiltInSettings::Document()); });
  Guard(this, "applying the settings", [this] { Apply(false); });
  // The download comes after the stored settings, so the game has usable values while the request
  // runs or fails.
  RestartDownload();
}

void RemoteSettings::OnApplicationPause(bool paused) {
  // A resume also starts the check again when the earlier routine had ended with an accepted
  // document.
  if (!paused) Invoke(&RemoteSettings::RestartDownload, kResumeDelaySeconds);
}

// Without a player's document the player leaves any test and the global settings apply. Text that
// is no object is erased and nothing is applied in that call; the next one finds the empty text
// and takes the global path.
void RemoteSettings::Apply(bool fromServer) {
  const std::string playerText = Storage::GetString(PlayerSettingsKey);
  if (playerText.empty()) {
    LeaveSegment();
    ApplyMainGroups(BuiltInSettings::Beneath(globalDocument));
    return;
  }
  const JsonValue playerDocument = Json::ParseOrNull(playerText);
  if (!playerDocument.IsObject()) {
    Storage::SetString(PlayerSettingsKey, "");
    Log::Error("The player's settings are no JSON object, and have been dropped");
    return;
  }
  // The mode goes first, because the choice of document below depends on the variant it sets.
  if (const JsonValue* mode = playerDocument.Find(SettingsKeys::kMode)) ApplyModeGroup(*mode, fromServer);
  const bool isControl = OnlineTuning::ServerBalanceVariant == kControlGroup;
  // The control group plays with the global settings even though it has a document of its own.
  ApplyMainGroups(BuiltInSettings::Beneath(isControl ? globalDocument : playerDocument));
}

std::string RemoteSettings::get_SettingsUrl() {
  return ServerUrls::CommonDocument(protocol::documents::kGlobalSettings);
}

// Stopping first keeps a single routine running, however often the game is resumed.
void RemoteSettings::RestartDownload() {
  StopCoroutine(&RemoteSettings::DownloadRoutine);
  StartCoroutine(&RemoteSettings::DownloadRoutine);
}

Routine RemoteSettings::DownloadRoutine() {
  const Ref<ResponseCache> cache = ResponseCache::get_Instance();
  while (true) {
    // The cache can end the routine only if a document is already held. Without one, a cached
    // answer would leave the game on the built-in values, so the server is asked.
    if (globalDocument.IsObject()) {
      co_await cache->get_Ready();
      if (!cache->TryGetCached(get_SettingsUrl()).empty()) co_return;
    }
    DocumentFetch fetch(get_SettingsUrl());
    co_await fetch.FromServer();
    if (Accept(fetch.text)) {
      // The document is saved before the cache entry is made. If a restart stops the routine at
      // the wait between them, the next run finds no entry and asks again.
      securePrefs->SetString(SettingsPrefKey, fetch.text);
      co_await cache->get_Ready();
      cache->Store(get_SettingsUrl(), fetch.text);
      co_return;
    }
    // Only an answer that was refused is logged here; either way the loop tries again after 30
    // seconds.
    if (fetch.outcome == DocumentFetch::Outcome::Answered) fetch.LogFailure();
    co_await WaitForSecondsRealtime(kRetrySeconds);
  }
}

// A document takes the place of the last good one only if it is whole and applies without a fault. It is tried on its
// own, since the player's document, when there is one, would otherwise apply in its stead and let a broken one pass.
bool RemoteSettings::Accept(const std::string& text) {
  std::optional<JsonValue> document = JsonValue::Parse(text);
  if (!document || !document->IsObject()) return false;
  bool whole = true;
  try {
    ApplyMainGroups(BuiltInSettings::Beneath(*document));
  } catch (const Error& error) {
    Log::Warning("The server's settings are refused: {}", error.what());
    whole = false;
  }
  // Moved only after the trial, so a refused document leaves the last good one in place.
  if (whole) globalDocument = std::move(*document);
  // Runs after success and failure alike: it replaces what a refused document had half applied,
  // and brings back the player's own settings after the trial of a global one.
  Guard(this, "applying the settings", [this] { Apply(false); });
  return whole;
}

}  // namespace quenzo

namespace quenzo {
namespace {

using namespace SettingsKeys;

constexpr int kPlaceCount = 10;
constexpr int kDefaultMinScore = 5;

// A reward table's kind is the mode's name followed by "Coins" or "Experience".
struct RewardedMode {
  std::string_view name;
  int mode;
  bool hasMinScore = true;
};

// The numbers are what `MatchRewardTables::TableOf` is asked for, so they need not be consecutive.
// "lastStanding" leaves its table's minimum score alone.
constexpr RewardedMode kRewardedModes[] = {
    {"freeForAll", 0},     {"coop", 1},          {"teamFight", 2}, {"lastStanding", 3, false},
    {"captureTheFlag", 4}, {"capturePoints", 5}, {"duel", 8},
};

// `at` throws for a missing key, which is how an incomplete element gets a document refused in
// `Accept`.
int RequiredInt(const JsonValue& element, const std::string& key) {
  return element.AsObject().at(key).ToInt();
}

void ApplyLevelReward(const JsonValue& reward) {
  // Levels count from 1 in the document and from 0 in the call: level 5 is passed as 4.
  PlayerExperience::SetLevelRewards(RequiredInt(reward, "level") - 1, RequiredInt(reward, kCoins),
                                    RequiredInt(reward, kGems));
}

bool ApplyPacks(const JsonValue& group) {
  const std::string text = Json::Serialize(group);
  // The same packs as last time are not applied again, and the false result keeps `OffersChanged`
  // quiet.
  if (text == std::exchange(RemoteSettings::LastItemIdsText, text)) return false;
  for (const JsonValue& pack : group.AsList()) {
    ItemIdTable::ApplyPackOverride(RequiredInt(pack, "cents"), RequiredInt(pack, kCoins), RequiredInt(pack, kGems),
                                   RequiredInt(pack, "coinBonus"), RequiredInt(pack, "gemBonus"));
  }
  return true;
}

void ApplyMatchReward(const JsonValue& element) {
  const std::string kind = element.AsObject().at("kind").ToText();
  MatchRewardTables::Column column;
  for (int place = 1; place <= kPlaceCount; ++place)
    column.push_back(element[std::to_string(place)].ToInt());
  const int minScore = element.Has("minScore") ? element["minScore"].ToInt() : kDefaultMinScore;

  // "duelCoins" fills the currency column of mode 8 and "duelExperience" its experience column. A
  // kind that matches no mode changes nothing.
  for (const RewardedMode& mode : kRewardedModes) {
    const bool isCoins = kind == fmt::format("{}Coins", mode.name);
    if (!isCoins && kind != fmt::format("{}Experience", mode.name)) continue;
    MatchRewardTables::ModeTable& table = *MatchRewardTables::TableOf(mode.mode);
    At(isCoins ? table.currency : table.experience, 0) = column;
    if (mode.hasMinScore) table.minScore = minScore;
  }
}

bool IsEnabled(const JsonValue& bonus) {
  return bonus.AsObject().at("enabled").ToBool();
}

void ApplyLevelUpBonus(const JsonValue& bonus) {
  if (IsEnabled(bonus)) {
    RemoteSettings::LevelUpBonusCoins = RequiredInt(bonus, kCoins);
    RemoteSettings::LevelUpBonusGems = RequiredInt(bonus, kGems);
  }
  // Set last, so that a missing amount throws before the bonus is switched on.
  RemoteSettings::LevelUpBonusEnabled = IsEnabled(bonus);
}

void ApplySpecialOffer(const JsonValue& bonus) {
  RemoteSettings::OfferValue = IsEnabled(bonus) ? RequiredInt(bonus, "count") : 0;
  RemoteSettings::OfferPrice = ItemPrice::Coins(0);
  if (!IsEnabled(bonus)) return;
  if (const int coins = RequiredInt(bonus, kCoins); coins > 0) {
    RemoteSettings::OfferPrice = ItemPrice::Coins(coins);
  } else if (const int gems = RequiredInt(bonus, kGems); gems > 0) {
    RemoteSettings::OfferPrice = ItemPrice::Gems(gems);
  }
}

void ApplyBonus(const JsonValue& bonus) {
  const std::string kind = bonus.AsObject().at("kind").ToText();
  if (kind == "levelUp") ApplyLevelUpBonus(bonus);
  if (kind == "specialOffer") ApplySpecialOffer(bonus);
}

}  // namespace

void RemoteSettings::ApplyMainGroups(const JsonValue& document) {
  const auto applyItems = [&](std::string_view key, void (*apply)(const JsonObject&)) {
    if (document.Has(key)) apply(document[key].AsObject());
  };
  const auto applyEach = [&](std::string_view key, void (*apply)(const JsonValue&)) {
    if (document.Has(key)) std::ranges::for_each(document[key].AsList(), apply);
  };

  // Prices are rebuilt from nothing, so an item that the document omits has no price left from an
  // earlier one. Callers therefore lay their document over the built-in settings first.
  Prices.clear();
  applyItems(kWeapons, &ApplyWeaponOverrides);
  applyItems(kGadgets, &ApplyGadgetOverrides);
  applyItems(kPets, &ApplyPetOverrides);
  applyItems(kWear, &ApplyWearOverrides);
  applyItems(kEggs, &ApplyEggs);
  applyItems(kPlainPrices, &ApplyPlainPrices);
  applyEach(kLevelRewards, &ApplyLevelReward);

  bool offersChanged = document.Has(kPacks) && ApplyPacks(document[kPacks]);
  if (document.Has(kOffers)) {
    // `|=` runs the call even if the packs have changed already; `||` would skip it.
    offersChanged |= ApplyOffersGroup(document[kOffers]);
  } else {
    TimedOffers.clear();
    LastOffersText.clear();
  }
  // Raised after items, packs and offers are in place, but before the match rewards and bonuses,
  // so a listener must not count on those.
  if (offersChanged) OffersChanged.Raise();

  applyEach(kMatchRewards, &ApplyMatchReward);
  applyEach(kBonuses, &ApplyBonus);
  if (const JsonValue* places = document.Find("announcedLeaguePlaces")) leaguePopupThreshold = places->ToInt();
}

}  // namespace quenzo
