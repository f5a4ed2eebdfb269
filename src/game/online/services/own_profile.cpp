// The server's copy of the player's profile and appearance.
#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/device/player_prefs.h"
#include "engine/device/system_info.h"
#include "engine/render/texture_2d.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/json/json.h"
#include "game/core/json/json_dictionary.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/text/word_filter.h"
#include "game/items/wear/wear_tags.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/profile/profile_window.h"
#include "game/online/profile/worn_part.h"
#include "game/online/services/online_services.h"
#include "game/online/services/segment_assignment.h"
#include "game/online/services/server_request.h"
#include "game/online/services/training_waits.h"
#include "game/online/services/weapon_statistics.h"
#include "game/online/web/web_requests.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/rating/match_rating.h"
#include "game/progression/skins/skins_memento.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/support/android_platform_values.h"
#include "game/storage/storage.h"

namespace quenzo {

// Only the starting value: the `profileUploadSeconds` setting writes over it, in a test build too.
float OnlineServices::profileUploadInterval = BuildEdition::get_IsTestBuild() ? 36 : 360;

namespace {

constexpr float kRetrySeconds = 10;

// The wins that the server counts, by game mode, and where the profile window reads them.
constexpr std::pair<const char*, const char*> kWinCounters[] = {
    {"0", ProgressKeys::FreeForAllWinsKey},
    {"2", ProgressKeys::TeamFightWinsKey},
    {"3", ProgressKeys::LastStandingWinsKey},
    {"5", ProgressKeys::CapturePointsWinsKey},
};

// The player's own cape as Base64, or the game's stock texture for it while no picture is stored.
std::string CustomCapePng() {
  const auto cape = WebRequests::FromJsonOrDefault<CapeMemento>(PlayerPrefs::GetString(SkinsStore::keyCape));
  if (!cape.png.empty()) return cape.png;
  return SkinsStore::TextureToBase64Png(Resources::Load<Texture2D>(ResourcePaths::get_CustomCapeTexturePath()));
}

// Followed by a currency key, the key of the running total of that currency.
constexpr char kTotalPrefix[] = "total.";

// A balance is kept under its currency's key and the running total under the same key with the
// prefix, so a key "x" has its total under "total.x".
void AddCurrencies(ServerForm& form) {
  const std::string totalPrefix = kTotalPrefix;
  CurrencyShop::EnsureCurrencyKeys();
  form.With(key::kCoins, Storage::GetInt(CoinsCurrency::CoinsKey))
      .With(key::kGems, Storage::GetInt(GemsCurrency::GemsKey))
      .With(key::kTotalCoins, Storage::GetInt(totalPrefix + CoinsCurrency::CoinsKey))
      .With(key::kTotalGems, Storage::GetInt(totalPrefix + GemsCurrency::GemsKey))
      .With(key::kPurchases, Storage::GetInt(StoreManager::kPurchaseCountKey, true));
}

// The time is kept as a decimal text: "125.6" is sent as 126. A text that doesn't parse leaves the
// field out, rather than reporting a zero.
void AddStoredSeconds(ServerForm& form, const char* field, const std::string& storageKey) {
  const std::optional<float> seconds = TryParse<float>(Storage::GetString(storageKey));
  if (seconds) form.With(field, Mathf::RoundToInt(*seconds));
}

std::int64_t Sum(const JsonValue& list) {
  std::int64_t sum = 0;
  for (const JsonValue& element : ElementsOf(list))
    sum += element.ToInt();
  return sum;
}

void AddMatchCounters(ServerForm& form) {
  form.With(key::kKills, ProfileWindow::kills).With(key::kDeaths, ProfileWindow::deaths);
  AddStoredSeconds(form, key::kSecondsPlayed, OnlineServices::kSecondsPlayedKey);
  AddStoredSeconds(form, key::kSecondsInMatches, OnlineServices::kSecondsInMatchesKey);
  const JsonValue history = Json::ParseOrNull(Storage::GetString(MatchRating::kHistoryKey));
  // The history holds two lists, kills first and deaths second: [[3,5],[1,2]] sends 8 kills and 3
  // deaths. With any other number of elements both fields are left out.
  if (const JsonList& lists = ElementsOf(history); lists.size() == 2) {
    form.With(key::kRecentKills, Sum(lists.front())).With(key::kRecentDeaths, Sum(lists.back()));
  }
  // The test on shots keeps the division from a zero divisor, and without a hit no accuracy is
  // sent either. The float factor keeps the fraction until the rounding: 30 hits in 90 shots give
  // 33.
  if (ProfileWindow::hits != 0 && ProfileWindow::shots != 0) {
    form.With(key::kAccuracy, Mathf::RoundToInt(100.f * ProfileWindow::hits / ProfileWindow::shots));
  }
}

// On any other platform the form goes without this field.
void AddAdvertisingId(ServerForm& form) {
  if (PlatformInfo::get_Platform() == PlatformInfo::kAndroid) {
    form.With(key::kAdvertisingId, AndroidPlatformValues::Instance().Identifier());
  } else if (PlatformInfo::get_Platform() == PlatformInfo::kIos) {
    form.With(key::kAdvertisingId, Device::advertisingIdentifier());
  }
}

JsonValue Best(const char* kind, int value) {
  return JsonObject{{key::kKind, kind}, {key::kValue, std::to_string(value)}};
}

}  // namespace

// A new call replaces a fetch still under way, so two never run side by side.
void OnlineServices::StartOwnProfileFetch() {
  if (onlineEnabled) Restart(&OnlineServices::FetchOwnProfile);
}

// Tries until a request succeeds, with a pause after each failure and no limit on the tries. A
// successful reply that isn't an object ends the fetch too, but leaves `ownProfile` as it was and
// raises nothing.
Routine OnlineServices::FetchOwnProfile() {
  co_await WaitForTrainingStep(TrainingStep::Finished);
  while (true) {
    // Built anew for each try, so that an AccountId changed during the pause is picked up.
    const ServerRequest request = ServerForm::Signed(action::kGetProfile).With(key::kId, AccountId).Post();
    co_await request;
    if (!request.Succeeded()) {
      co_await WaitRealtime(kRetrySeconds);
      continue;
    }
    if (JsonValue record = request.Parsed(); record.IsObject()) {
      ownProfile = std::move(record);
      // Stored before the event, so that a listener reading the win counters finds the new ones.
      StoreOwnProfileStats();
      OwnProfileReceived.Raise();
    }
    co_return;
  }
}

// The server's counts replace those on the device: a mode missing from `wins` is stored as 0. A
// profile without a `wins` object changes nothing.
void OnlineServices::StoreOwnProfileStats() const {
  const JsonValue& wins = ownProfile.Get(key::kWins);
  if (!wins.IsObject()) return;
  for (const auto& [mode, storageKey] : kWinCounters)
    Storage::SetInt(storageKey, JsonDictionary::GetInt(wins.AsObject(), mode).value_or(0));
}

void OnlineServices::CaptureProfileSnapshot() {
  snapshotNickname = ProfileWindow::GetNickname();
  snapshotSkinPng =
      SkinsStore::selectedSkinTexture ? SkinsStore::TextureToBase64Png(SkinsStore::selectedSkinTexture) : "";
  // The highest level reached stands in while no PlayerExperience object exists.
  snapshotLevel = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel()
                                             : PlayerExperience::GetHighestReachedLevel();
  snapshotRating = Storage::GetInt(kRatingKey);
  snapshotBestArenaRun = PlayerPrefs::GetInt(PreferenceKeys::get_BestArenaRunScorePrefKey());
  snapshotBestCoopScore = PlayerPrefs::GetInt(ProgressKeys::get_BestCoopScoreKey());
  // Set last: this is one of the conditions that UploadProfile waits for.
  snapshotReady = true;
}

// A call before the game is online is dropped, not queued. Unlike the profile fetch, an upload
// doesn't replace an earlier one; each runs to its end.
void OnlineServices::StartProfileUpload(bool withSkin) {
  if (onlineEnabled) StartCoroutine(UploadProfile(withSkin));
}

// Measured from the moment the last upload went ahead: with an interval of 360 and an upload at
// second 1000, nothing starts here before second 1360.
void OnlineServices::UploadProfileIfDue() {
  if (Time::realtimeSinceStartup() - lastProfileUploadTime >= profileUploadInterval) StartProfileUpload(false);
}

void OnlineServices::StartInitialUpload() {
  // Later calls do nothing, even while the first upload is still waiting.
  if (std::exchange(initialUploadStarted, true)) return;
  CaptureProfileSnapshot();
  StartCoroutine(UploadProfileWhenOnline());
}

Routine OnlineServices::UploadProfileWhenOnline() {
  // The wait is needed because StartProfileUpload ignores calls made before the game is online.
  co_await WaitUntil([] { return onlineEnabled; });
  StartProfileUpload(true);
}

Routine OnlineServices::UploadProfile(bool withSkin) {
  // The segment's settings must be ready because the form reports the segment. The order matters:
  // `SegmentAssignment::Instance` is followed only once the other two conditions hold, and must
  // exist by then.
  co_await WaitUntil([this] { return isSignedIn && snapshotReady && SegmentAssignment::Instance->settingsReady; });
  // Stamped after the wait but before the reply, so a failed upload also counts, and the next
  // periodic one comes a full interval later.
  lastProfileUploadTime = Time::realtimeSinceStartup();
  // Taken again because the wait above may have been long and the values may have changed since.
  CaptureProfileSnapshot();
  ServerForm form = BuildProfileForm(withSkin);
  const std::string statistics = WeaponStatistics::GatherIfDue();
  if (!statistics.empty()) form.With(key::kWeaponStats, statistics);
  const ServerRequest request = form.PostAlways();
  co_await request;
  // Marked only after success, so statistics from a failed upload aren't counted as sent.
  if (request.Succeeded() && !statistics.empty()) WeaponStatistics::MarkSent();
}

// Mixes the snapshot's values with others read from storage at this moment, so the caller takes
// the snapshot just before.
ServerForm OnlineServices::BuildProfileForm(bool withSkin) const {
  const JsonList bests = {Best(protocol::kArenaBest, snapshotBestArenaRun),
                          Best(protocol::kCoopBest, snapshotBestCoopScore),
                          Best(protocol::kOtherBest, Storage::GetInt(ProgressKeys::get_OtherBestKey()))};
  ServerForm form = ServerForm::Signed(action::kUploadProfile);
  // The nickname is filtered first and cut afterwards, so the length limit holds for the filtered
  // text. Without the skin its field is still sent, but empty.
  form.With(key::kId, AccountId)
      .With(key::kNickname, Utf::Substring(WordFilter::Filter(snapshotNickname), 0, protocol::kMaxNicknameLength))
      .With(key::kSkin, withSkin ? snapshotSkinPng : "")
      .With(key::kLevel, snapshotLevel)
      .With(key::kRating, snapshotRating)
      .With(key::kSegment, OnlineTuning::SettingsSegment)
      .WithExperiments()
      .With(key::kScore, PlayerPrefs::GetInt(kOwnScoreKey))
      .With(key::kSocialId, socialUserId)
      .With(key::kDevice, SystemInfo::deviceUniqueIdentifier())
      .With(key::kWorn, BuildAppearancePayload())
      .With(key::kBests, Json::Serialize(bests));
  AddCurrencies(form);
  AddMatchCounters(form);
  AddAdvertisingId(form);
  return form;
}

// Lists all five parts in a fixed order, whether or not something is worn there, each with its
// WornPart number as text.
std::string OnlineServices::BuildAppearancePayload() {
  const std::pair<WornPart, std::string> slots[] = {{WornPart::Cape, ItemStorageKeys::get_WornCapeKey()},
                                                    {WornPart::Hat, ItemStorageKeys::get_WornHatKey()},
                                                    {WornPart::Boots, ItemStorageKeys::get_WornBootsKey()},
                                                    {WornPart::Armour, ItemStorageKeys::get_WornArmourKey()},
                                                    {WornPart::Mask, ItemStorageKeys::get_WornMaskKey()}};
  JsonList worn;
  for (const auto& [part, slot] : slots) {
    const std::string item = Storage::GetString(slot);
    // Only the custom cape carries a picture, since its look is the player's own; other items go
    // by name, with an empty skin.
    worn.push_back(JsonObject{{key::kKind, std::to_string(static_cast<int>(part))},
                              {key::kName, item},
                              {key::kSkin, item == WearTags::CustomCapeTag ? CustomCapePng() : ""}});
  }
  return Json::Serialize(worn);
}

// Sends the worn items alone, without waiting for the conditions of a full upload. It leaves
// `lastProfileUploadTime` untouched, so the next periodic upload isn't put off.
void OnlineServices::UploadAppearance() {
  if (!onlineEnabled) return;
  StartCoroutine(
      SendOnce(ServerForm::Signed(action::kUploadAppearance).With(key::kWorn, BuildAppearancePayload()).PostAlways()));
}

}  // namespace quenzo
