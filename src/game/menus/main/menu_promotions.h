#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/online/services/link_offer_poller.h"

namespace quenzo {

class MainMenuController;
class UILabel;

// The menu's promotions: the promoted link, offered once the player may have it, the store offer's button, the sale's
// timers and badge, the reward multiplier's panel, the timed offer's billboard, and the promotional banner after a
// scene has loaded.
class MenuPromotions : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuPromotions>& schema);

  static inline bool promoLinkAvailable = false;

  static bool IsPromoLinkEligible(const LinkOffer& record);
  void RefreshPromoLink(std::optional<LinkOffer> record);
  void OpenPromoLink();
  void RefreshOfferButton(bool offerAvailable);
  // The first of the event timers shows while the remote settings' feature is on.
  void RefreshFeatureTimerLabel();
  void SetEventPanelShown(bool shown);
  void RefreshEventBillboard();
  // The store offer's button, which the queue's offer popup hides.
  Ref<GameObject> get_OfferButton() const { return offerButton; }
  void LoadEventCaption();
  // What the start-up leaves for the promotions: the offer and the panel hidden until they are due.
  void HideUntilDue();
  // From here on the promotions follow the sale, the settings, the purchases and the language.
  void Follow();

  Routine PromoBannerAfterLoad(int level);
  Routine ShowPromoBannerRoutine(std::string placement);

 private:
  void Update() override;
  void OnDestroy() override;
  void OnLevelWasLoaded(int level) override;
  void RefreshEventTimers();
  // A sale that begins or ends, or new discounts: the event panel and the badge row follow.
  void OnRemoteConfigUpdated();
  void OnStoreChanged();
  // The reward multiplier's panel comes and goes with its window.
  void OnMultiplierChanged(bool active) { SetEventPanelShown(active); }
  void OnLanguageChanged();

  Ref<MainMenuController> menu;
  Ref<GameObject> promoLinkButton;
  std::string promoLinkUrl = "https://example.org/quenzo";
  Ref<GameObject> offerButton;
  Ref<UILabel> offerLabel;
  Ref<UILabel> offerPriceTarget;
  bool offerShown = false;
  Ref<GameObject> eventPanel;
  Ref<UILabel> eventPanelLabel;
  bool eventPanelShown = false;
  std::vector<Ref<UILabel>> eventTimerLabels;
  Ref<Behaviour> eventBadge;
  std::string eventCaption;
  float eventTimerCheckTime = 0;
  bool bannerShowing = false;
};

}  // namespace quenzo
