/*
 * Keeps a queue of weapon tags to offer, loaded from storage on waking and written back as JSON
 * when the application pauses. Additions change only the queue in memory, so they last beyond the
 * session once SavePendingOffers has run.
 */
#include "game/items/inventory/pending_item_offers.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "game/core/json/json.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/registry/item_registry.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kPendingOffersKey[] = "items.pendingOffers";
constexpr char kPendingOffersMember[] = "tags";

}  // namespace

QUENZO_REGISTER(PendingItemOffers);

void PendingItemOffers::Awake() {
  Instance = this;
  LoadPendingOffers();
}

void PendingItemOffers::OnApplicationPause(bool paused) {
  if (paused) SavePendingOffers();
}

void PendingItemOffers::AddPendingOffers(const Tags& tags) {
  for (const std::string& tag : tags) {
    // Checked against the growing queue, so a tag repeated within `tags` is also queued once.
    if (tag.empty() || std::ranges::find(pendingOfferTags, tag) != pendingOfferTags.end()) continue;
    if (!ArmouryCategories::IsWeaponCategory(ItemRegistry::GetCategory(tag))) continue;
    // Any owned version in the chain rules the weapon out, not just this tag.
    if (!ChainOwnership::LastOwnedInChainOrSpecial(tag).empty()) continue;
    pendingOfferTags.push_back(tag);
  }
}

void PendingItemOffers::SavePendingOffers() const {
  const JsonList tags(pendingOfferTags.begin(), pendingOfferTags.end());
  Storage::SetString(kPendingOffersKey, Json::Serialize(JsonObject{{kPendingOffersMember, tags}}));
}

void PendingItemOffers::LoadPendingOffers() {
  Guard(this, "loading the new items to offer", [this] {
    const JsonObject stored = inventory::ReadStoredObject(kPendingOffersKey);
    if (!stored.contains(kPendingOffersMember)) return;
    Tags tags;
    for (const JsonValue& tag : stored.at(kPendingOffersMember).AsList()) {
      if (tag.IsString()) tags.push_back(tag.AsString());
    }
    // Replaced only after the whole list has been read, so a failure on the way keeps the queue as
    // it was.
    pendingOfferTags = std::move(tags);
  });
}

}  // namespace quenzo
