/*
 * Downloads the pack offers, tracks whether their time window is open, and grants the bonus of a
 * paid pack. Start publishes the instance and begins a loop that waits for the response cache,
 * then downloads and pauses in turn; a return to the app starts a download too. ApplyDocument
 * replaces the entries, and Update watches the window between downloads. Both raise Changed after
 * storing the new state, so that listeners can look up their entries again.
 */
#include "game/online/offers/offers_config.h"

#include "engine/base/guard.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/worn_items.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/response_cache.h"
#include "game/online/web/server_urls.h"
#include "game/storage/timed_item_service.h"
#include "protocol/backend/configuration.h"

namespace quenzo {
namespace {

constexpr float kRefreshSeconds = 870;
constexpr float kCheckSeconds = 1;
constexpr int kHoursPerDay = 24;

// A bonus is put on only where the player is choosing what to wear; elsewhere it waits in the armoury.
void PutOn(const std::string& tag) {
  const int category = ItemRegistry::GetCategory(tag);
  if (!ArmouryVisibility::IsLobbyShown() || !ItemManager::sharedManager || category == ItemCategory::kUnknown) return;
  WornItems::EquipIfDifferent(tag, category, static_cast<bool>(PlayerController::Local()));
}

void Grant(const OfferItem& item) {
  // Durations are granted in whole days, rounded down: 49 hours become KindForDays(2). Kind 0
  // stands for an item that is not timed.
  const int durationKind =
      item.hours == OfferItem::kNotTimed ? 0 : TimedItemService::KindForDays(item.hours / kHoursPerDay);
  ItemGrants::GrantItem(ItemRegistry::GetCategory(item.tag), item.tag, item.amount, durationKind, nullptr, &PutOn);
  if (TimedItemService::instance) TimedItemService::instance->RemoveTag(item.tag);
}

}  // namespace

QUENZO_REGISTER(OffersConfig);

std::string OffersConfig::get_OffersUrl() {
  return ServerUrls::CommonDocument(protocol::documents::kPackOffers);
}

void OffersConfig::Start() {
  instance = this;
  StartCoroutine(RefreshLoop(ResponseCache::get_Instance()->get_Ready()));
}

void OffersConfig::Update() {
  // Both conditions are needed: when a failed request has cleared the entries while the window was
  // open, the check must go on so that its closing is still announced.
  if (data.entries.empty() && !active) return;
  if (Time::realtimeSinceStartup() - lastCheckTime < kCheckSeconds) return;
  lastCheckTime = Time::realtimeSinceStartup();
  // The exchange stores the new state and returns the old one, so Changed is raised only on a
  // switch, and its listeners already see the new value.
  if (const bool open = IsWindowOpen(); open != std::exchange(active, open)) Changed.Raise();
}

void OffersConfig::OnApplicationPause(bool paused) {
  if (!paused) StartCoroutine(Download());
}

Routine OffersConfig::RefreshLoop(AnyTask ready) {
  co_await ready;
  while (true) {
    co_await StartCoroutine(Download());
    // Counted from the start of the request, so the time that the download takes is part of the
    // interval.
    co_await WaitUntilDue(lastRequestTime, kRefreshSeconds);
  }
}

Routine OffersConfig::Download() {
  // The loop and a return to the app can both call this; whoever comes second leaves at once.
  if (busy) co_return;
  const BusyScope downloading(busy);
  lastRequestTime = Time::realtimeSinceStartup();
  DocumentFetch fetch(get_OffersUrl());
  co_await fetch.FromCacheOrServer();
  if (fetch.document.IsObject()) {
    Guard(this, "reading the pack offers", [&] { ApplyDocument(fetch.document); });
  } else if (fetch.outcome != DocumentFetch::Outcome::HeldBack) {
    fetch.LogFailure();
    if (fetch.outcome == DocumentFetch::Outcome::RequestFailed) data.entries.clear();
  }
}

void OffersConfig::ApplyDocument(const JsonValue& document) {
  loaded = true;
  data.entries.clear();
  // A start or length that the document omits keeps its earlier value; 0 in either means that
  // there is no window.
  if (document.Has("start")) data.start = JsonValue(document["start"].AsInt64()).ToInt();
  if (document.Has("length")) data.length = Mathf::TruncateToInt(static_cast<double>(document["length"].ToInt64()));
  if (data.start == 0 || data.length == 0 || !document.Has("offers")) return;

  if (const JsonValue& offers = document["offers"]; offers.IsList()) {
    for (const JsonValue& offer : offers.AsList()) {
      if (offer.IsObject()) data.entries.push_back(OfferEntry::FromDictionary(offer));
    }
  }
  // Set before Changed is raised, since listeners read it to decide whether to show.
  active = IsWindowOpen();
  Changed.Raise();
}

bool OffersConfig::IsWindowOpen() const {
  // Both ends belong to the window: start 1000 and length 60 keep it open from 1000 to 1060
  // inclusive.
  const int64_t sinceStart = CommonUtils::UnixNowSeconds() - data.start;
  return data.start != 0 && data.length != 0 && sinceStart >= 0 && sinceStart <= data.length;
}

const OfferEntry* OffersConfig::FindByKey(const std::string& key) const {
  // If two entries share a key, the first one counts.
  const auto found = std::ranges::find(data.entries, key, &OfferEntry::key);
  return found == data.entries.end() ? nullptr : &*found;
}

const OfferEntry* OffersConfig::FindEntry(bool isGems, int packIndex) const {
  return FindByKey(PackKey(isGems, packIndex));
}

const OfferEntry* OffersConfig::FindEntryForPack(const EntryRecord& pack) const {
  return FindByKey(PackKey(pack));
}

bool OffersConfig::GrantOfferItems(bool isGems, int packIndex) {
  // Goes by the stored flag rather than the clock, the same flag by which the badge shows itself.
  const OfferEntry* entry = instance && instance->active ? instance->FindEntry(isGems, packIndex) : nullptr;
  if (!entry || entry->items.empty()) return false;
  std::ranges::for_each(entry->items, &Grant);
  return true;
}

}  // namespace quenzo
