#pragma once

#include <optional>
#include <string>

#include "game/core/flow/back_button_stack.h"
#include "game/core/generic/lazy_value.h"

namespace quenzo {

class CurrencyShopTabbedView;
class CurrencyShopView;
class EntryRecord;
class OfferDetails;

// Where granted currency came from, for analytics.
enum class CurrencyGrantSource { Earned = 0, Bought = 1 };

// The shop where coins and gems are bought: it opens and closes the window, keeps the view in step with the store,
// and hands a clicked pack to the store. Many screens ask it whether the window is open and ignore their own input
// meanwhile; they close it from their `WindowClicked` handlers.
class CurrencyShop : public ScriptBehaviour {
 public:
  static void Describe(Schema<CurrencyShop>& schema);

  // Grants, which need no open shop. With `raiseChanged`, the balance labels are told at once.
  static void EnsureCurrencyKeys();
  static void AddCoins(int amount, bool raiseChanged = true, CurrencyGrantSource source = CurrencyGrantSource::Earned);
  static void AddGems(int amount, bool raiseChanged = true, CurrencyGrantSource source = CurrencyGrantSource::Earned);
  // Tells the labels of coins, or of gems, that some were granted, as soon as `staticsReady` is set.
  static Routine TellCoinsGranted();
  static Routine TellGemsGranted();
  // False while a window is about to announce a reward that has already been paid; true from the start.
  static inline bool staticsReady = true;

  // None until the first shop has started.
  static Ref<CurrencyShop> get_Instance() { return shopInstance; }
  bool IsWindowOpen() const;
  void SetWindowShown(bool show);
  bool get_IsSwitching() const { return isSwitching; }
  Ref<CurrencyShopTabbedView> get_View() const { return shopView; }
  Ref<CurrencyShopView> get_ShownView() const { return shownView; }

  // The close button, or the back key while the window is open. Handlers close the window.
  Event<> WindowClicked;
  // Asks the open window to close, as the back key does: on its next frame it tells WindowClicked.
  void OnBackPressed();

  float get_ResumeTime() const { return resumeTime; }
  void set_ResumeTime(float value) { resumeTime = value; }
  void ResetResumeTime() { resumeTime = kNeverResumed; }
  const std::optional<std::string>& get_LastTimedEventId() const { return lastTimedEventId; }
  void set_LastTimedEventId(std::optional<std::string> value) { lastTimedEventId = std::move(value); }

  void OnPackClicked(const EntryRecord& pack);
  void OnAdOfferClicked();
  void HideAdOffer();
  void OnTimedEventsChanged();
  void RefreshView();
  void RefreshViewIfOpen();

  Ref<OfferDetails> offerDetails;
  static inline Event<> StaticChanged;
  static void RaiseStaticChanged() { StaticChanged.Raise(); }

 private:
  static constexpr float kNeverResumed = -3.4028235e38f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

  void SetWindowShownCore(bool show);
  void RefreshOfferBanner();
  void CheckTimedEvent();
  void RefreshStoreState(const Ref<CurrencyShopView>& view);
  void RefreshAdOfferButton();
  void RaiseWindowClicked();
  void OnCloseButton() { RaiseWindowClicked(); }
  bool IsClockBehindAdLog();

  Ref<CurrencyShopTabbedView> shopView;
  Ref<GameObject> windowRoot;
  bool duplicate = false;
  bool hasBeenShown = false;
  float firstShowTime = 0;
  bool isSwitching = false;
  int switchCount = 0;
  BackButtonHandle backHandle;
  std::optional<std::string> lastTimedEventId;
  std::string lastAdOfferReason;
  Ref<CurrencyShopView> shownView;
  bool closeRequested = false;
  float resumeTime = kNeverResumed;
  LazyValue<bool> clockBehindAdLog{[this] { return IsClockBehindAdLog(); }};

  static inline float lastPackClickTime = 0;
  static inline Ref<CurrencyShop> shopInstance;
};

}  // namespace quenzo
