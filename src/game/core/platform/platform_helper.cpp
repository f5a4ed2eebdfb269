/*
 * Gathers small queries that join platform, storage and online state. Most delegate to another
 * class and keep nothing here; the record store is the exception, built on first use and then
 * shared. The tier matters twice: EnsureStoredTier fills in a missing one from the stored level,
 * and GetTieredItemPrice looks up a price by a tag that contains the current tier.
 */
#include "game/core/platform/platform_helper.h"

#include <fmt/format.h>

#include "engine/device/settings.h"
#include "engine/device/system_info.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/platform/store_info.h"
#include "game/core/records/signed_store.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/online/services/online_services.h"
#include "game/online/web/xml_value_file.h"
#include "game/progression/levels/experience_controller.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kGrenadeTag[] = "grenade";

}  // namespace

std::string PlatformHelper::GetPlatformText() {
  switch (StoreInfo::get_StoreKind()) {
    case StoreInfo::kAndroidRegionalStore:
      return Settings::GetString("storePage.alternative");
    case StoreInfo::kWindows:
      return Settings::GetString("storePage.windows");
    default:
      return Settings::GetString("storePage.standard");
  }
}

bool PlatformHelper::IsBelowFriendLimit() {
  const Ref<OnlineServices> services = OnlineServices::Instance;
  // Without online services there are no lists to count, so the limit does not apply.
  if (!services) return true;
  // Requests still pending take up places too. The comparison is strict, so a total equal to the
  // limit leaves no room.
  return std::ssize(services->friendIds) + std::ssize(services->sentRequestIds) < OnlineTuning::FriendLimit;
}

bool PlatformHelper::get_IsTrainingFinished() {
  return TrainingState::get_IsTrainingFinished();
}

// HasKey answers false only once, so this does its work once.
void PlatformHelper::EnsureStoredTier() {
  const std::string key = ProgressKeys::get_TierKey();
  if (!Storage::HasKey(key)) Storage::SetInt(key, ExperienceController::GetTierFromStoredLevel());
}

int PlatformHelper::GetTieredItemPrice() {
  // The tag joins the grenade name, the separator and the current tier, so the price changes with
  // the tier.
  const std::string tag =
      fmt::format("{}{}{}", kGrenadeTag, TieredItemTags::kUnitSeparator, TieredItemTags::CurrentTier());
  const auto price = ItemIdTable::GetPriceOfTag(tag);
  // A tag without a price throws, so callers never get a made-up amount.
  if (!price) throw KeyNotFound("There is no price for " + tag);
  return price->get_Amount();
}

SignedStore& PlatformHelper::get_RecordStore() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // between calls. The key setting and the device identifier are read only at that point; later
  // changes to the setting have no effect.
  static SignedStore store(std::make_unique<XmlValueFile>(),
                           RsaKey::FromPrivateBlob(Base64::Decode(Settings::GetString("storage.recordKey"))),
                           SystemInfo::deviceUniqueIdentifier());
  return store;
}

}  // namespace quenzo
