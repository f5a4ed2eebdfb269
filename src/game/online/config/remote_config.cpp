/*
 * Fetches the server's documents on timers and again on resuming, and turns them into discounts, a
 * sale, a reward multiplier, offers and item lists. Start launches the loops; a loop starts a
 * download, which stamps its request time, and then waits until the next one is due. About once a
 * second Update judges the sale and the multiplier against the clock, and their events are raised
 * only when the answer changes. The sale has two sources, a window stored on the device and the
 * server's, and the stored one wins. New items are kept in memory and written to storage on
 * pausing.
 */
#include "game/online/config/remote_config.h"

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/preference_keys.h"
#include "game/core/definitions/profile_mark_keys.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/core/json/json.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/wear_tags.h"
#include "game/localization/localizer.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/config_store.h"
#include "game/online/config/content_downloads.h"
#include "game/online/offers/offer_entry.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/response_cache.h"
#include "game/online/web/server_urls.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kTickSeconds = 1;
constexpr int kRegionalOfferFrames = 120;
constexpr int kResumeDelayFrames = 3;

}  // namespace

QUENZO_REGISTER(RemoteConfig);

// The main address is taken once here and kept, while the other downloads ask for theirs on each
// request. The new items are loaded before Start publishes Instance, so whoever finds the
// component through it finds the list filled.
void RemoteConfig::Awake() {
  LoadNewItems();
  mainConfigUrl = ServerUrls::get_MainConfigUrl();
}

void RemoteConfig::Start() {
  Instance = this;
  DontDestroyOnLoad(gameObject());
  // One refresh of the cache is shared by the routines that are handed this task. The multiplier
  // and event loops go without it, because their downloads ask the server directly and never read
  // the cache.
  const AnyTask readyTask = ResponseCache::get_Instance()->Refresh();
  StartCoroutine(MainConfigLoop(readyTask));
  StartCoroutine(OffersLoop(readyTask));
  StartCoroutine(ItemListLoop(readyTask));
  StartCoroutine(MultiplierLoop());
  StartCoroutine(ServerEventLoop());
  StartCoroutine(ConfigStore::PeriodicRefresh(readyTask));
  StartCoroutine(ContentDownloads::get_Instance()->StartAutoRefresh(readyTask));
}

void RemoteConfig::Update() {
  // Measured in real time, so the sale and the multiplier are judged at the same pace whatever the
  // frame rate.
  if (Time::realtimeSinceStartup() - lastTickTime < kTickSeconds) return;
  lastTickTime = Time::realtimeSinceStartup();
  EvaluateServerEvent();
  if (Time::frameCount() % kRegionalOfferFrames == 0) RegionalOfferUpdated.Raise();
  EvaluateMultiplier();
}

void RemoteConfig::OnApplicationPause(bool paused) {
  if (paused) {
    // Removing or retiring a new item changes only the lists in memory, so this save is what
    // carries those changes over if the system ends the paused app.
    SaveNewItems();
  } else {
    StartCoroutine(DownloadAllAfterResume());
  }
}

// Fetches everything without regard to the loops' timers, since the documents may have aged while
// the app was paused. The four downloads with a loading flag return at once if a loop already has
// the same request under way.
Routine RemoteConfig::DownloadAllAfterResume() {
  for (int frame = 0; frame < kResumeDelayFrames; ++frame)
    co_await NextFrame();
  StartCoroutine(DownloadMainConfig());
  StartCoroutine(DownloadServerEvent());
  StartCoroutine(DownloadRegionalOffer());
  StartCoroutine(DownloadOffers());
  StartCoroutine(DownloadItemList());
  StartCoroutine(DownloadMultiplier());
}

// Each download is a routine of its own, so that a fault in one does not end its loop.

Routine RemoteConfig::MainConfigLoop(AnyTask readyTask) {
  co_await readyTask;
  co_await WaitForTrainingLevelEnd();
  while (true) {
    StartCoroutine(DownloadMainConfig());
    co_await WaitUntilDue(mainRequestTime, kMainConfigInterval);
  }
}

Routine RemoteConfig::OffersLoop(AnyTask readyTask) {
  co_await readyTask;
  co_await WaitForTrainingLevelEnd();
  while (true) {
    // Awaited, so the request time and the loading flag have settled before the wait for the next
    // round begins.
    co_await StartCoroutine(DownloadOffers());
    co_await WaitUntilDue(offersRequestTime, kOffersInterval);
  }
}

Routine RemoteConfig::ItemListLoop(AnyTask readyTask) {
  co_await readyTask;
  while (true) {
    co_await StartCoroutine(DownloadItemList());
    co_await WaitUntilDue(itemListRequestTime, kItemListInterval);
  }
}

Routine RemoteConfig::MultiplierLoop() {
  // Unlike the loops that wait for the end of a training level, this one asks for nothing until
  // the whole training is finished.
  co_await WaitUntil(&TrainingState::get_IsTrainingFinished);
  while (true) {
    co_await StartCoroutine(DownloadMultiplier());
    co_await WaitUntilDue(multiplierRequestTime, kMultiplierInterval);
  }
}

Routine RemoteConfig::ServerEventLoop() {
  // Must come before the first download: IsServerWindowRunning compares the server's start with
  // the stored mark, and with the mark still at 0 it would hold nothing off.
  LoadStoredWindow();
  while (true) {
    co_await StartCoroutine(DownloadServerEvent());
    // The regional offer has no timer of its own. It follows the event's, and so is also asked for
    // again after the short retry that a failed event request sets up.
    co_await StartCoroutine(DownloadRegionalOffer());
    co_await WaitUntilDue(eventRequestTime, kServerEventInterval);
  }
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr char kFeaturedTable[] = "tables/featured_items.yaml";
// In place of an item id: the discount of whatever the document does not name.
constexpr char kAllItemsId[] = "all";
constexpr char kArmourId[] = "all_armour";

using Discount = std::pair<std::string, int>;

// Refers into the category table rather than copying. The category must be there and have at least
// one chain.
const ItemCategoryTable::Tags& FirstChainOf(int category) {
  return At(At(ItemCategoryTable::chainsByCategory(), category), 0);
}

// Entries are lists of an id and a whole percentage; shorter ones are passed over. A percentage
// that is no whole number throws, and as nothing has been applied by then, none of the list's
// discounts take effect.
std::vector<Discount> ReadDiscounts(const JsonList& entries) {
  std::vector<Discount> discounts;
  for (const JsonValue& entry : entries) {
    if (!entry.IsList() || entry.AsList().size() < 2) continue;
    const JsonValue& id = entry.AsList()[0];
    const JsonValue& percent = entry.AsList()[1];
    if (!percent.IsInt()) throw InvalidCast("the discount of " + id.ToText() + " is no whole number");
    discounts.emplace_back(id.IsString() ? id.AsString() : "", percent.ToInt());
  }
  return discounts;
}

// Replaces a default entry by one entry for each covered id that has none yet, so a discount named
// outright beats the default. If the list holds a at 20 and the default at 10, and the default
// covers a and b, the result is a at 20 and b at 10. The ids come from a function so that they are
// gathered only when the default occurs.
void SpreadDefault(std::vector<Discount>& discounts, const std::string& defaultId,
                   const std::function<std::vector<std::string>()>& coveredIds) {
  const auto found = std::ranges::find(discounts, defaultId, &Discount::first);
  if (found == discounts.end()) return;
  // Copied before the loop, because appending to the list may move its elements and leave the
  // iterator dangling.
  const int percent = found->second;
  for (const std::string& id : coveredIds()) {
    if (std::ranges::count(discounts, id, &Discount::first) == 0) discounts.emplace_back(id, percent);
  }
  std::erase_if(discounts, [&](const Discount& discount) { return discount.first == defaultId; });
}

// Not the armour, the helmets or the painted cape.
std::vector<std::string> DiscountableWear() {
  const ItemCategoryTable::Tags& helmets = FirstChainOf(ItemCategory::kHat);
  std::vector<std::string> tags;
  for (const auto& [category, chains] : ItemCategoryTable::chainsByCategory()) {
    if (category == ItemCategory::kArmour) continue;
    for (const ItemCategoryTable::Tags& chain : chains) {
      // Compares the contents of the chains. Only the first chain of the hats is left out; other
      // chains of that category stay discountable.
      if (chain != helmets) tags.insert(tags.end(), chain.begin(), chain.end());
    }
  }
  std::erase(tags, WearTags::CustomCapeTag);
  return tags;
}

// The texts of a list of the document; what is no text is passed over.
void ReadIds(const JsonValue& document, std::string_view field, std::vector<std::string>& ids) {
  // Appends without clearing, so the caller must have emptied the target first, as
  // ForgetMainConfig does.
  const JsonValue& list = document[field];
  if (!list.IsList()) return;
  for (const JsonValue& id : list.AsList()) {
    if (id.IsString()) ids.push_back(id.AsString());
  }
}

}  // namespace

// The table is read on the first call and kept for the rest of the run, so the reference stays
// valid.
const std::vector<std::string>& RemoteConfig::get_FeaturedItemIds() const {
  static const auto featuredItemIds = ContentFiles::Load(kFeaturedTable).As<std::vector<std::string>>();
  return featuredItemIds;
}

std::vector<std::string> RemoteConfig::GetAllItemIds() {
  std::vector<std::string> ids;
  const auto add = [&ids](const std::string& id) {
    if (std::ranges::count(ids, id) == 0) ids.push_back(id);
  };
  std::ranges::for_each(DiscountableWear(), add);
  std::ranges::for_each(SkinsStore::pricedSkinIds, add);
  for (const auto& [tag, altKey] : FixedWeapons::altKeyByTag()) {
    // A fixed weapon counts only if its alternative key leads to a storage key.
    if (FixedWeapons::storageKeyByAltKey().contains(altKey)) add(tag);
  }
  for (const ItemSkin* skin : ItemSkinCatalogue::get_All())
    add(skin->skinId);
  std::ranges::for_each(UpgradeCatalogue::get_RecordByTag().Keys(), add);
  return ids;
}

// A request that was held back leaves the applied values alone, while one that failed clears them.
// Any other outcome goes to ApplyMainConfig, which also copes with text that is no object.
Routine RemoteConfig::DownloadMainConfig() {
  mainRequestTime = Time::realtimeSinceStartup();
  DocumentFetch fetch(mainConfigUrl);
  co_await fetch.FromCacheOrServer();
  if (fetch.outcome == DocumentFetch::Outcome::HeldBack) co_return;
  if (!fetch.document.IsObject()) fetch.LogFailure();
  if (fetch.outcome == DocumentFetch::Outcome::RequestFailed) {
    ForgetMainConfig();
  } else {
    ApplyMainConfig(fetch.text);
  }
}

// The text goes too, or the same document would count as applied when the server is back.
void RemoteConfig::ForgetMainConfig() {
  itemValues.clear();
  remoteItemIds.clear();
  featuredOffers.clear();
  moreFeaturedOffers.clear();
  lastMainConfigText.reset();
}

void RemoteConfig::ApplyMainConfig(const std::string& text) {
  // Unchanged text ends here, so periodic requests neither rebuild the lists nor raise the event.
  // An unset last text equals no string, so the first document always gets through.
  if (text == lastMainConfigText) return;
  ForgetMainConfig();
  // Remembered before parsing, so a document that cannot be read is not parsed again each time it
  // arrives.
  lastMainConfigText = text;
  const JsonValue document = Json::ParseOrNull(text);
  if (!document.IsObject()) return;

  if (const JsonValue& entries = document["discounts"]; entries.IsList()) {
    // Guarded on its own, so that a malformed discount does not keep the three id lists below from
    // being read.
    Guard(this, "applying the discounts", [&] { ApplyDiscounts(entries.AsList()); });
  }
  ReadIds(document, "promoted", remoteItemIds);
  ReadIds(document, "featuredOffers", featuredOffers);
  ReadIds(document, "moreFeaturedOffers", moreFeaturedOffers);
  ConfigApplied.Raise();
}

void RemoteConfig::ApplyDiscounts(const JsonList& entries) {
  std::vector<Discount> discounts = ReadDiscounts(entries);
  SpreadDefault(discounts, kAllItemsId, &GetAllItemIds);
  SpreadDefault(discounts, kArmourId, [] { return FirstChainOf(ItemCategory::kArmour); });
  for (const auto& [id, percent] : discounts) {
    // Entries are stored one by one, so those before a duplicate remain when it throws. Covered
    // ids cannot cause this, as SpreadDefault skips ids already present; only ids repeated in the
    // document can.
    if (!itemValues.emplace(id, {percent}).second) throw FormatError(id + " is discounted twice");
  }
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr char kNewItemsKey[] = "items.new";
constexpr char kListMember[] = "keys";

bool Holds(const std::vector<std::string>& keys, const std::string& key) {
  return std::ranges::find(keys, key) != keys.end();
}

void RemoveFirst(std::vector<std::string>& keys, const std::string& key) {
  if (const auto found = std::ranges::find(keys, key); found != keys.end()) keys.erase(found);
}

}  // namespace

void RemoteConfig::LoadNewItems() {
  newItems.clear();
  // On the first run this writes the list just emptied, so that the read below finds a document
  // with the expected member.
  if (!Storage::HasKey(kNewItemsKey)) SaveNewItems();
  Guard(this, "loading the new items", [this] {
    const JsonValue stored = Json::ParseOrNull(Storage::GetString(kNewItemsKey));
    for (const JsonValue& key : stored[kListMember].AsList()) {
      if (key.IsString()) newItems.push_back(key.AsString());
    }
  });
}

void RemoteConfig::SaveNewItems() const {
  Storage::SetString(kNewItemsKey, Json::Serialize(JsonObject{{kListMember, JsonValue::ListOf(newItems)}}));
}

// Takes out one occurrence from each list, whereas RetireNewItemsNotIn takes out every copy of a
// key.
void RemoteConfig::RemoveNewItem(const std::string& key) {
  const std::string removed = key;  // It may be an element of either list.
  RemoveFirst(newItems, removed);
  RemoveFirst(staleNewItems, removed);
}

// With new items a, b, b and c, and only a in the given keys, b and c move to the stale list, a
// remains, and the answer is 2: repeated keys count once.
int RemoteConfig::RetireNewItemsNotIn(const std::vector<std::string>& keys) {
  // Gathered first and erased afterwards, since erasing from the list while looping over it would
  // invalidate the loop.
  std::vector<std::string> moved;
  for (const std::string& key : newItems) {
    if (!Holds(keys, key) && !Holds(moved, key)) moved.push_back(key);
  }
  for (const std::string& key : moved) {
    std::erase(newItems, key);
    if (!Holds(staleNewItems, key)) staleNewItems.push_back(key);
  }
  return static_cast<int>(moved.size());
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr char kPromotionKey[] = "promotion";
constexpr char kListedPacksKey[] = "bestValue";

bool IsRegionalStore() {
  return PlatformInfo::get_Platform() == PlatformInfo::kAndroid &&
         BuildEdition::get_StoreEdition() == StoreEdition::RegionalAndroidStore;
}

}  // namespace

// Refers to one of two shared offers, whose contents change with the next download; callers who
// need a lasting copy must make one.
const SegmentOffer& RemoteConfig::GetOfferForPlayer() {
  return StoreManager::get_HasPurchased() ? payerOffer : nonPayerOffer;
}

Routine RemoteConfig::DownloadOffers() {
  if (offersLoading) co_return;
  // Lives as long as the routine, across its waits, so the flag covers the whole request and is
  // released on every way out.
  const BusyScope loading(offersLoading);
  offersRequestTime = Time::realtimeSinceStartup();
  // Both offers are off while the request runs and stay off if it yields no object, so an old
  // offer does not outlive a failed refresh.
  payerOffer.enabled = false;
  nonPayerOffer.enabled = false;
  const std::string url = ServerUrls::get_OffersDocUrl();
  if (url.empty()) co_return;

  DocumentFetch fetch(url);
  co_await fetch.FromCacheOrServer();
  const JsonValue& document = fetch.document;
  if (!document.IsObject()) {
    fetch.LogFailure();
    co_return;
  }
  payerOffer.Read(document["payers"]);
  nonPayerOffer.Read(document["others"]);
  if (document.Has(kPromotionKey)) {
    promoSettings.Read(document[kPromotionKey]);
  } else {
    Log::Info("The offers have no promotion");
  }
  offersLoaded = true;
}

bool RemoteConfig::IsRegionalOfferBuild() {
  return BuildEdition::get_IsTestBuild() || IsRegionalStore();
}

// Compares whole hours of the device's offset from UTC, so a device at UTC+5:30 matches zone 5.
bool RemoteConfig::IsInOfferZone(const std::vector<int>& zones) {
  const DateTime now = DateTime::UtcNow();
  return std::ranges::count(zones, (now.ToLocalTime() - now).Hours()) > 0;
}

// Both ends of the offer count as inside it. The check for a missing offer must come first, as the
// others read its fields.
bool RemoteConfig::IsOfferActiveNow() const {
  if (!regionalOffer || regionalOffer->duration <= Mathf::Epsilon || !IsInOfferZone(regionalOffer->zones)) return false;
  const DateTime now = DateTime::UtcNow();
  return regionalOffer->start <= now && now <= regionalOffer->GetEnd();
}

Routine RemoteConfig::DownloadRegionalOffer() {
  // Only the regional store asks the server. On a test build for another store, an offer can come
  // only through ApplyRegionalOffer.
  if (!IsRegionalStore()) co_return;
  DocumentFetch fetch(ServerUrls::get_RegionalOfferUrl());
  co_await fetch.FromServer();
  if (fetch.document.IsObject()) {
    if (IsRegionalOfferBuild()) ApplyRegionalOffer(fetch.document);
  } else if (fetch.outcome != DocumentFetch::Outcome::HeldBack) {
    fetch.LogFailure();
  }
}

void RemoteConfig::ApplyRegionalOffer(const JsonValue& document) {
  regionalOffer = RegionalOffer::FromDictionary(document);
  RegionalOfferUpdated.Raise();
}

bool RemoteConfig::IsPackListed(const EntryRecord& pack) const {
  return std::ranges::count(listedItems, PackKey(pack)) > 0;
}

Routine RemoteConfig::DownloadItemList() {
  if (itemListLoading) co_return;
  const BusyScope loading(itemListLoading);
  itemListRequestTime = Time::realtimeSinceStartup();
  const std::string url = ServerUrls::get_ItemListDocUrl();
  if (url.empty()) co_return;

  DocumentFetch fetch(url);
  co_await fetch.FromCacheOrServer();
  // Points into the fetched document, so fetch has to outlive its use. A missing member empties
  // the list, while a member that is no list leaves the former list in place.
  const JsonValue* keys = fetch.document.Find(kListedPacksKey);
  if (!keys) {
    fetch.LogFailure();
    listedItems.clear();
    co_return;
  }
  if (keys->IsList()) {
    listedItems.clear();
    for (const JsonValue& key : keys->AsList()) {
      if (key.IsString()) listedItems.push_back(key.AsString());
    }
  }
  ItemListLoaded.Raise();
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr int64_t kDaySeconds = 24 * 60 * 60;

int64_t LocalWindowSeconds() {
  return PriceRules::Get().devicePromotionDays * kDaySeconds;
}

// For this long after the player's own sale, the server's does not apply.
int64_t HoldOffSeconds() {
  return PriceRules::Get().devicePromotionHoldOffDays * kDaySeconds;
}
constexpr float kEventRetrySeconds = 15;

// Nothing for what is no whole number, or lies so far beyond the calendar that sums of it could overflow.
std::optional<int64_t> WholeNumber(const JsonValue& value) {
  const int64_t limit = DateTime::MaxValue.ToUnixSeconds();
  if (!value.IsInt() || value.AsInt64() > limit || value.AsInt64() < -limit) return std::nullopt;
  return value.AsInt64();
}

}  // namespace

// Answers 0 for a key that is absent or holds no number, which the callers take to mean no window.
int64_t RemoteConfig::ReadStoredLong(const std::string& key) {
  return Storage::HasKey(key) ? TryParse<int64_t>(Storage::GetString(key)).value_or(0) : 0;
}

void RemoteConfig::LoadStoredWindow() {
  storedWindowStart = ReadStoredLong(ProfileMarkKeys::eventWindowStartKey);
  storedWindowMark = ReadStoredLong(ProfileMarkKeys::eventWindowMarkKey);
}

void RemoteConfig::ClearStoredWindowStart() {
  // Spares storage a write when there is nothing to clear. The mark is left alone, so it goes on
  // holding off the server's sale.
  if (storedWindowStart == 0) return;
  Storage::SetString(ProfileMarkKeys::eventWindowStartKey, "0");
  storedWindowStart = 0;
}

// A stored start makes a sale while its window lasts, is then kept until the hold-off is over, and
// is finally cleared. If the rules gave a window of 2 days and a hold-off of 10, a start 1 day ago
// answers true, one 5 days ago false, and one 10 days ago false with the start cleared.
bool RemoteConfig::IsLocalWindowActive() {
  if (storedWindowStart == 0) return false;
  const int64_t now = CommonUtils::UnixNowSeconds();
  if (now - HoldOffSeconds() >= storedWindowStart) {
    ClearStoredWindowStart();
    return false;
  }
  return storedWindowStart < now && now - LocalWindowSeconds() < storedWindowStart;
}

bool RemoteConfig::IsServerWindowRunning() {
  // The server's sale must start at least the hold-off after the mark. With a hold-off of 10 days
  // and a mark on day 100, a sale starting on day 105 is dropped and one starting on day 110 may
  // run.
  const bool heldOff = storedWindowMark != 0 && eventStart - HoldOffSeconds() < storedWindowMark;
  if (eventStart == 0 || eventDuration == 0 || heldOff) {
    // A dropped sale is wiped, not just skipped, so it can return only with a later download.
    eventStart = 0;
    eventDuration = 0;
    return false;
  }
  const int64_t now = CommonUtils::UnixNowSeconds();
  return eventStart < now && now < eventStart + eventDuration;
}

void RemoteConfig::EvaluateServerEvent() {
  const bool local = IsLocalWindowActive();
  if (local) {
    // The stored window takes over the same two fields, so GetSecondsLeft needs no knowledge of
    // which source is running.
    eventStart = storedWindowStart;
    eventDuration = LocalWindowSeconds();
  }
  // The server's window is not examined while the local one runs, so it cannot wipe the values
  // just written.
  const bool active = local || IsServerWindowRunning();
  // Stores the new state and compares it with the old in one step, so what follows runs only when
  // a sale begins or ends. A sale already running at launch counts as beginning.
  if (active == std::exchange(eventActive, active)) return;
  if (active) {
    PlayerPrefs::SetInt(PreferenceKeys::get_ShopPromptShowingsLeftKey(), 1);
    PlayerPrefs::Save();
  }
  SaleUpdated.Raise();
}

// With a start of 1000, a duration of 500 and the time at 1200, 300 seconds are left.
int64_t RemoteConfig::GetSecondsLeft() const {
  return eventActive ? eventStart + eventDuration - CommonUtils::UnixNowSeconds() : 0;
}

Routine RemoteConfig::DownloadServerEvent() {
  if (eventLoading) co_return;
  const BusyScope loading(eventLoading);
  eventRequestTime = Time::realtimeSinceStartup();
  const std::string url = ServerUrls::get_ServerEventUrl();
  if (url.empty()) co_return;

  DocumentFetch fetch(url);
  co_await fetch.FromServer();
  if (fetch.outcome != DocumentFetch::Outcome::Answered) {
    if (Application::isEditor()) fetch.LogFailure();
    // Backdates the request so that the interval runs out after the retry time. A failure at
    // second 2000 is stamped 1085, and 1085 plus 930 is 2015.
    eventRequestTime = Time::realtimeSinceStartup() - kServerEventInterval + kEventRetrySeconds;
    co_return;
  }
  const std::optional<int64_t> start = WholeNumber(fetch.document.Get("start"));
  const std::optional<int64_t> duration = WholeNumber(fetch.document.Get("duration"));
  // Both numbers must be good before either is stored, so a new start is never paired with an old
  // duration.
  if (!start || !duration) {
    fetch.LogFailure();
    co_return;
  }
  eventStart = *start;
  eventDuration = *duration;
  EvaluateServerEvent();
}

// No recorded showing means due, and a time that cannot be read means not due. Only the case of an
// elapsed interval writes the counter.
bool RemoteConfig::IsReminderDue() {
  const std::string text = PlayerPrefs::GetString(kReminderTimeKey);
  if (text.empty()) return true;
  const std::optional<DateTime> shownAt = DateTime::TryParse(Text::Trim(text));
  if (!shownAt || DateTime::UtcNow() - *shownAt < reminderInterval) return false;
  PlayerPrefs::SetInt(kReminderCounterKey, 1);
  return true;
}

void RemoteConfig::ResetMultiplier() {
  multiplierStart = 0;
  multiplierEnd = 0;
  experienceMultiplier = 1;
  currencyMultiplier = 1;
}

// Both ends are exclusive, and a 0 at either means no window. With a start of 1000 and an end of
// 1600, time 1200 is active with 400 seconds left. The flag is updated before the event is raised,
// so listeners already read the new rates.
void RemoteConfig::EvaluateMultiplier() {
  bool active = false;
  if (multiplierStart == 0 || multiplierEnd == 0) {
    ResetMultiplier();
  } else {
    const int64_t now = CommonUtils::UnixNowSeconds();
    active = multiplierStart < now && now < multiplierEnd;
    multiplierTimeLeft = TimeSpan((multiplierEnd - now) * TimeSpan::TicksPerSecond);
  }
  if (active != std::exchange(multiplierActive, active)) MultiplierChanged.Raise(active);
}

std::string RemoteConfig::GetMultiplierTimeLeftText() const {
  if (!multiplierActive) return {};
  const TimeSpan left = multiplierTimeLeft;
  const std::string clock = fmt::format("{:02}:{:02}:{:02}", left.Hours(), left.Minutes(), left.Seconds());
  // The clock shows only the part below a day. 93784 seconds give one day, in the localized form,
  // followed by 02:03:04.
  return left.Days() > 0 ? Text::Format(Localizer::Get("offers.daysShort"), left.Days()) + " " + clock : clock;
}

Routine RemoteConfig::DownloadMultiplier() {
  if (multiplierLoading) co_return;
  const BusyScope loading(multiplierLoading);
  multiplierRequestTime = Time::realtimeSinceStartup();
  const std::string url = ServerUrls::get_MultiplierUrl();
  if (url.empty()) co_return;

  DocumentFetch fetch(url);
  co_await fetch.FromServer();
  const JsonValue& document = fetch.document;
  if (!document.IsObject()) fetch.LogFailure();
  // Whatever is no usable whole number falls back to no window and to rates of 1. The change is
  // announced by the next EvaluateMultiplier, not here.
  multiplierStart = WholeNumber(document["start"]).value_or(0);
  multiplierEnd = WholeNumber(document["end"]).value_or(0);
  experienceMultiplier = WholeNumber(document["experience"]).value_or(1);
  currencyMultiplier = WholeNumber(document["coins"]).value_or(1);
}

}  // namespace quenzo
