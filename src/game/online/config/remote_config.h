#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/task.h"
#include "engine/scene/scene.h"
#include "game/online/config/remote_config_settings.h"
#include "game/online/offers/promo_settings.h"
#include "game/online/offers/regional_offer.h"
#include "game/online/offers/segment_offer.h"

namespace quenzo {

class EntryRecord;

// What the server announces: discounts, the sale, the reward multiplier and offers. It fetches their documents
// periodically and on resuming, and also keeps the list of items that the menus mark as new.
class RemoteConfig : public ScriptBehaviour {
 public:
  // Empty until the component has started.
  static inline Ref<RemoteConfig> Instance;

  static inline Event<> ConfigApplied;         // The discounts have changed.
  static inline Event<> SaleUpdated;           // The sale has begun or ended.
  static inline Event<> RegionalOfferUpdated;  // The regional offer may have begun or ended.
  static inline Event<> ItemListLoaded;
  static inline Event<bool> MultiplierChanged;
  static inline Event<> NewItemsChanged;

  static RemoteConfigSettings& get_Settings() { return settings; }

  // Discounts.
  OrderedMap<std::string, std::vector<int>> itemValues;  // By item id; each list holds one percentage.
  std::vector<std::string> remoteItemIds;                // Promoted in the menus.
  // What the armoury's offers pages list: the items of the featured list, then those of the second list that the first
  // leaves out. The main document names both; without it, the pages list nothing but what was bought there.
  std::vector<std::string> featuredOffers;
  std::vector<std::string> moreFeaturedOffers;
  const std::vector<std::string>& get_FeaturedItemIds() const;
  // What a discount on everything covers.
  static std::vector<std::string> GetAllItemIds();
  void ApplyMainConfig(const std::string& text);

  // The sale, during which packs hold more.
  bool get_IsFeatureEnabled() const { return eventActive; }
  int64_t GetSecondsLeft() const;
  void EvaluateServerEvent();
  void LoadStoredWindow();
  bool IsLocalWindowActive();
  void ClearStoredWindowStart();
  static int64_t ReadStoredLong(const std::string& key);

  // The reward multiplier: A for experience and B for coins, both 1 outside its window.
  bool get_IsMultiplierActive() const { return multiplierActive; }
  int get_ExperienceMultiplier() const { return multiplierActive ? static_cast<int>(experienceMultiplier) : 1; }
  int get_CurrencyMultiplier() const { return multiplierActive ? static_cast<int>(currencyMultiplier) : 1; }
  std::string GetMultiplierTimeLeftText() const;
  void EvaluateMultiplier();
  void ResetMultiplier();

  // The multiplier's popup writes the UTC time of its showing under the first preference, and counts the second down.
  static constexpr char kReminderTimeKey[] = "popup.multiplierShownAt";
  static constexpr char kReminderCounterKey[] = "popup.multiplierLeft";
  static inline TimeSpan reminderInterval{12, 0, 0};
  // Once the interval has passed, this also grants the popup another showing.
  static bool IsReminderDue();

  // Offers.
  static inline SegmentOffer payerOffer;
  static inline SegmentOffer nonPayerOffer;
  static const SegmentOffer& GetOfferForPlayer();
  static const PromoSettings& get_PromoSettings() { return promoSettings; }
  static bool get_OffersLoaded() { return offersLoaded; }
  static void set_OffersLoaded(bool loaded) { offersLoaded = loaded; }

  // The regional offer; nothing until its document has arrived.
  const std::optional<RegionalOffer>& get_RegionalOffer() const { return regionalOffer; }
  bool IsOfferActiveNow() const;
  static bool IsRegionalOfferBuild();
  static bool IsInOfferZone(const std::vector<int>& zones);
  void ApplyRegionalOffer(const JsonValue& document);

  // Whether the shop marks a pack as the best value.
  bool IsPackListed(const EntryRecord& pack) const;

  // New items, by storage key. Callers raise the event after their changes; the list is saved on pausing.
  const std::vector<std::string>& get_NewItems() const { return newItems; }
  void set_NewItems(std::vector<std::string> keys) { newItems = std::move(keys); }
  const std::vector<std::string>& get_StaleNewItems() const { return staleNewItems; }
  void set_StaleNewItems(std::vector<std::string> keys) { staleNewItems = std::move(keys); }
  void SetNewItems(const std::vector<std::string>& keys) { newItems = keys; }
  void RemoveNewItem(const std::string& key);
  // Moves the others to the stale list, and answers how many they were.
  int RetireNewItemsNotIn(const std::vector<std::string>& keys);
  void ClearStaleNewItems() { staleNewItems.clear(); }
  void LoadNewItems();
  void SaveNewItems() const;
  static void RaiseNewItemsChanged() { NewItemsChanged.Raise(); }

  Routine DownloadMainConfig();
  Routine DownloadServerEvent();
  Routine DownloadRegionalOffer();
  Routine DownloadOffers();
  Routine DownloadItemList();
  Routine DownloadMultiplier();

  static inline bool isLoading = true;

 private:
  // Seconds between two requests for a document.
  static constexpr float kMainConfigInterval = 900;
  static constexpr float kServerEventInterval = 930;
  static constexpr float kOffersInterval = 960;
  static constexpr float kItemListInterval = 1020;
  static constexpr float kMultiplierInterval = 1050;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  Routine MainConfigLoop(AnyTask readyTask);
  Routine OffersLoop(AnyTask readyTask);
  Routine ItemListLoop(AnyTask readyTask);
  Routine MultiplierLoop();
  Routine ServerEventLoop();
  Routine DownloadAllAfterResume();

  void ApplyDiscounts(const JsonList& entries);
  void ForgetMainConfig();
  bool IsServerWindowRunning();

  static inline RemoteConfigSettings settings;
  static inline PromoSettings promoSettings;
  static inline bool offersLoaded = false;

  float lastTickTime = 0;

  std::string mainConfigUrl;
  std::optional<std::string> lastMainConfigText;
  float mainRequestTime = 0;

  // Unix seconds, or seconds; 0 for none.
  int64_t storedWindowStart = 0;
  int64_t storedWindowMark = 0;
  int64_t eventStart = 0;
  int64_t eventDuration = 0;
  bool eventActive = false;
  bool eventLoading = false;
  float eventRequestTime = 0;

  int64_t multiplierStart = 0;
  int64_t multiplierEnd = 0;
  int64_t experienceMultiplier = 1;
  int64_t currencyMultiplier = 1;
  bool multiplierActive = false;
  TimeSpan multiplierTimeLeft;
  bool multiplierLoading = false;
  float multiplierRequestTime = 0;

  bool offersLoading = false;
  float offersRequestTime = 0;
  std::optional<RegionalOffer> regionalOffer;

  std::vector<std::string> listedItems;
  bool itemListLoading = false;
  float itemListRequestTime = 0;

  std::vector<std::string> newItems;
  std::vector<std::string> staleNewItems;
};

}  // namespace quenzo
