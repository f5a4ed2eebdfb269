#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UICenterOnChild;
class UIGrid;
class UILabel;
class UISprite;
class UITexture;

// A badge of the main menu's promotional row: it says whether it belongs in the row and does one thing when tapped.
class MenuBadge : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuBadge>& schema);

  virtual void OnShown() {}
  virtual void OnHidden() {}
  virtual bool IsAvailable() const { return false; }
  virtual void Activate() {}
  virtual void ActivateSecondary() {}
  virtual void Refresh() {}

  int index = 0;  // In the row, written by the carousel.
  int order = 0;  // Lower comes first.

 private:
  void OnClick() override { Activate(); }
};

// The row of badges: only those available, sorted, one centred at a time, moving on every five seconds; a tap on the
// row goes to the centred badge.
class MenuBadgeCarousel : public ScriptBehaviour {
 public:
  static void Describe(Schema<MenuBadgeCarousel>& schema);

  static constexpr char kBadgeFolder[] = "menus/main/badges";
  static constexpr char kPositionKey[] = "menu.badgePosition";
  static constexpr float kAdvanceSeconds = 5;

  static inline Ref<MenuBadgeCarousel> Instance;
  static void RefreshAll();
  static void SetAutoAdvancePaused(bool paused);

  void ClickCurrent();
  void SecondaryCurrent();
  const std::vector<Ref<MenuBadge>>& get_AvailableBadges() const { return availableBadges; }
  Ref<MenuBadge> get_Current() const { return current; }

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Build();
  void RemoveUnavailable();
  void AddNewlyAvailable();
  void SortAndLayout();
  Ref<MenuBadge> NextAvailable();
  void SetStoredPosition(int position);
  void CenterOn(const Ref<MenuBadge>& badge);
  void Select(const Ref<MenuBadge>& badge, bool refresh);
  void Advance();
  void StartAutoAdvance();
  void OnCenteringFinished();
  void OnLanguageChanged();

  Ref<UIGrid> grid;
  Ref<MenuBadge> current;
  Ref<MenuBadge> previous;
  Ref<Transform> holder;
  std::vector<Ref<MenuBadge>> allBadges;
  std::vector<Ref<MenuBadge>> availableBadges;
  Ref<UICenterOnChild> centerOnChild;
};

// A featured item of the remote settings, with its offer; a tap opens it in the armoury.
class FeaturedItemBadge : public MenuBadge {
 public:
  static void Describe(Schema<FeaturedItemBadge>& schema);
  // The featured items that are on offer, in their order.
  static std::vector<std::string> GetOfferedTags();
  bool IsAvailable() const override;
  void Activate() override;
  void OnShown() override;
  void Refresh() override;

 private:
  std::string itemTag;
  Ref<UILabel> offerLabel;
  Ref<UILabel> priceLabel;
  Ref<UITexture> iconTexture;
  Ref<UISprite> currencyIcon;
};

// The promoted outside link.
class PromoLinkBadge : public MenuBadge {
 public:
  static void Describe(Schema<PromoLinkBadge>& schema);
  bool IsAvailable() const override;
  void Activate() override;
};

// A sticker pack still to get, or the item named on the prefab.
class RewardItemBadge : public MenuBadge {
 public:
  static void Describe(Schema<RewardItemBadge>& schema);
  bool IsAvailable() const override;
  void Activate() override;

 private:
  std::string itemTag;
};

// The social network's reward for signing in.
class SocialRewardBadge : public MenuBadge {
 public:
  static void Describe(Schema<SocialRewardBadge>& schema);
  bool IsAvailable() const override;
  void Activate() override;
};

// The currency shop, while the server's event runs.
class CurrencyShopBadge : public MenuBadge {
 public:
  static void Describe(Schema<CurrencyShopBadge>& schema);
  bool IsAvailable() const override;
  void Activate() override;
};

}  // namespace quenzo
