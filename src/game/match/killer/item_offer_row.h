#pragma once

#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/scene/scene.h"
#include "game/items/registry/item_price.h"

namespace quenzo {

class Texture2D;
class UILabel;
class UISprite;
class UITexture;

// One item of the killer's window that the player may buy: its picture and name, and its price on a Buy button, or the
// level that opens it while it is out of reach, or that he owns it already. A row without an item hides.
class ItemOfferRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemOfferRow>& schema);

  // The price colours of the coins and of the gems.
  static constexpr Color32 kCoinsColour{100, 230, 255, 255};
  static constexpr Color32 kGemsColour{255, 255, 0, 255};
  static constexpr char kLockTerm[] = "killer.opens_at";  // "Opens at level {}"

  // `level` picks the variant of a tiered item; no level is the first.
  void Set(const std::string& tag, std::optional<int> level = {});
  void Clear();
  // The Buy button: the window the row stands in takes the payment.
  void OnBuyButton();
  // May the player buy the item now: not owned, for sale, and of a kind sold here.
  static bool IsBuyable(const std::string& tag, int category);
  // Whether the player has the item already: bought, or among the weapons that he carries into the match for nothing.
  static bool IsOwnedByThePlayer(const std::string& tag);
  // The picture that a row of `tag` shows.
  static Ref<Texture2D> PictureOf(const std::string& tag, std::optional<int> level = {});
  // The icon beside a price in coins, or else in gems, as a row shows it.
  static void ShowCurrencyIcon(UISprite& icon, bool coins);

  const std::string& get_ItemTag() const { return itemTag; }
  int get_Category() const { return category; }
  const std::optional<ItemPrice>& get_Price() const { return price; }
  const std::string& get_DetailText() const { return detailText; }

  Ref<UITexture> itemView;
  Ref<UILabel> nameLabel;
  Ref<GameObject> buyButton;
  Ref<UILabel> lockLabel;
  // Says that the player owns the item, in place of its price: the killer's weapon is shown whether or not he does.
  Ref<GameObject> ownedLabel;
  Ref<UISprite> priceIcon;
  Ref<UILabel> priceLabel;
  Ref<GameObject> buyRoot;

 private:
  void ShowPrice();

  std::string itemTag;
  int category = 0;
  std::optional<ItemPrice> price;
  std::string detailText;
  // The last picture shown, held past Clear(): the window opens again at the next death, most often with the same
  // items, and a picture no one holds is unloaded meanwhile and has to be drawn anew (milliseconds, mid-match).
  Ref<Texture2D> lastIcon;
};

}  // namespace quenzo
