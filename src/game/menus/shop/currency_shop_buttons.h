#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/device/store.h"
#include "engine/scene/scene.h"
#include "game/items/tables/entry_record.h"

namespace quenzo {

class Animator;
class ButtonHandler;
class OfferBadge;
class UIGrid;
class UILabel;
class UITexture;
class UITweener;

// A pack's button in the currency shop, cloned from a template and bound to one pack: its price, its click, and the
// looks of a store that is ready or not.
class CurrencyShopPackButton : public ScriptBehaviour {
 public:
  static void Describe(Schema<CurrencyShopPackButton>& schema);

  using ClickFactory = std::function<std::function<void()>(const EntryRecord& pack)>;

  virtual void Setup(const std::optional<StoreProduct>& product, const EntryRecord& pack, const ClickFactory& factory);
  virtual void SetPriceText(const std::string& text);
  virtual void SetAvailable(bool available);
  bool get_IsAvailable() const { return isAvailable; }
  virtual bool IsOffer() const { return false; }

  const std::optional<EntryRecord>& get_BoundPack() const { return boundPack; }
  bool HasBonus() const { return boundPack && boundPack->badgeValue > 0; }
  Ref<ButtonHandler> GetButton();

  // Whether the date stored under the shop's key lies within the last 14 days.
  static bool IsStoredDateRecent();
  static constexpr char kRecentDateKey[] = "shop.lastOfferSeenAt";

 protected:
  void Awake() override;
  void OnDestroy() override;
  virtual void Refresh();
  void Subscribe();
  void Unsubscribe();

  Ref<UITexture> iconWidget;
  std::optional<EntryRecord> boundPack;

 private:
  Ref<UILabel> priceLabel;
  Ref<GameObject> buttonHolder;
  Ref<GameObject> adHintElement;
  std::vector<Ref<GameObject>> availableObjects;
  std::vector<Ref<GameObject>> unavailableObjects;
  bool isAvailable = false;
  Ref<ButtonHandler> cachedButton;
  std::function<void()> clickHandler;
  Subscription clickSubscription{};
};

// An ordinary pack of one currency: its amount, bonus, icon, the highlight that the remote settings give it, and the
// badge of the bonus items that come with it.
class CurrencyShopStandardButton : public CurrencyShopPackButton {
 public:
  static void Describe(Schema<CurrencyShopStandardButton>& schema);

  void Setup(const std::optional<StoreProduct>& product, const EntryRecord& pack, const ClickFactory& factory) override;
  void SetAvailable(bool available) override;
  virtual std::string GetIconName() const;
  void RefreshHighlight();

  static bool IsLowEndDevice();

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void PlayHighlight(bool highlighted);

  Ref<GameObject> unavailableMarker;
  Ref<GameObject> availableMarker;
  std::vector<Ref<UILabel>> amountLabels;
  std::vector<Ref<UILabel>> tripleAmountLabels;
  Ref<GameObject> bonusElement;
  Ref<UILabel> bonusLabel;
  Ref<GameObject> highlightElement;
  // Shows the bonus items that come with the pack while the server's offer window is open.
  Ref<OfferBadge> offerMarker;
  Ref<Animator> highlightAnimator;
  Ref<Animator> bonusAnimator;
};

// The extra button of the server's running timed offer: what it adds of each currency, the old price crossed out,
// its value, the time left, and a short pulse when the value changes.
class CurrencyShopOfferButton : public CurrencyShopPackButton {
 public:
  static void Describe(Schema<CurrencyShopOfferButton>& schema);

  void Setup(const std::optional<StoreProduct>& product, const EntryRecord& pack, const ClickFactory& factory) override;
  bool IsOffer() const override { return true; }
  void EndPulse();

 protected:
  void Refresh() override;

 private:
  void ApplyValue();
  void RefreshTimer(const JsonValue& timedEvent);

  Ref<UIGrid> amountGrid;
  std::vector<Ref<UITweener>> pulseTweens;  // Played once when the offer's value changes.
  std::vector<Ref<UILabel>> timerLabels;
  std::vector<Ref<UILabel>> valueLabels;
  std::vector<Ref<UILabel>> coinAmountLabels;
  std::vector<Ref<UILabel>> gemAmountLabels;
  std::vector<Ref<UILabel>> oldPriceLabels;
  std::optional<StoreProduct> offerProduct;
  int offerValue = 0;
  bool pulsePlayed = false;
};

}  // namespace quenzo
