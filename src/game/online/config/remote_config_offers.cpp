// The documents of the shop: segment offers, the regional offer and the marked packs.
#include "engine/base/log.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/menus/shop/store_manager.h"
#include "game/online/config/remote_config.h"
#include "game/online/offers/offer_entry.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/server_urls.h"

namespace quenzo {
namespace {

constexpr char kPromotionKey[] = "promotion";
constexpr char kListedPacksKey[] = "bestValue";

bool IsRegionalStore() {
  return PlatformInfo::get_Platform() == PlatformInfo::kAndroid &&
         BuildEdition::get_StoreEdition() == StoreEdition::RegionalAndroidStore;
}

}  // namespace

// The reference is to a shared member, so a later `DownloadOffers` changes what the caller sees
// through it.
const SegmentOffer& RemoteConfig::GetOfferForPlayer() {
  return StoreManager::get_HasPurchased() ? payerOffer : nonPayerOffer;
}

// Both offers are switched off before the request, so an empty address or a failed fetch leaves
// them off and an old offer does not linger. The request time is also set before the address is
// checked, so an attempt without an address counts as one.
Routine RemoteConfig::DownloadOffers() {
  if (offersLoading) co_return;
  const BusyScope loading(offersLoading);
  offersRequestTime = Time::realtimeSinceStartup();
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

// Compares only the hours part of the device's offset from UTC: at UTC+5:30 the difference gives
// 5, so a list with 5 in it matches.
bool RemoteConfig::IsInOfferZone(const std::vector<int>& zones) {
  const DateTime now = DateTime::UtcNow();
  return std::ranges::count(zones, (now.ToLocalTime() - now).Hours()) > 0;
}

// Both ends of the period are inclusive. A missing offer, or one whose duration is practically
// zero, is never active, and the test for a missing offer must stay first because the others
// dereference it.
bool RemoteConfig::IsOfferActiveNow() const {
  if (!regionalOffer || regionalOffer->duration <= Mathf::Epsilon || !IsInOfferZone(regionalOffer->zones)) return false;
  const DateTime now = DateTime::UtcNow();
  return regionalOffer->start <= now && now <= regionalOffer->GetEnd();
}

Routine RemoteConfig::DownloadRegionalOffer() {
  if (!IsRegionalStore()) co_return;
  DocumentFetch fetch(ServerUrls::get_RegionalOfferUrl());
  co_await fetch.FromServer();
  if (fetch.document.IsObject()) {
    // The document replaces the offer as a whole, and listeners hear of it after the new one is in
    // place.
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
  const JsonValue* keys = fetch.document.Find(kListedPacksKey);
  // Without the member the old list is dropped and no event is raised. A member that is present
  // but is no list keeps the old keys, and `ItemListLoaded` is still raised.
  if (!keys) {
    fetch.LogFailure();
    listedItems.clear();
    co_return;
  }
  if (keys->IsList()) {
    listedItems.clear();
    // Elements that are not strings are skipped, so one bad element does not cost the rest of the
    // list.
    for (const JsonValue& key : keys->AsList()) {
      if (key.IsString()) listedItems.push_back(key.AsString());
    }
  }
  ItemListLoaded.Raise();
}

}  // namespace quenzo
