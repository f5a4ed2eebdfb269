#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Texture;
class UILabel;
class UISprite;
class UITexture;

// One card of the lobby's strip of offers.
class ItemOfferEntry : public ScriptBehaviour {
 public:
  struct Offer {
    std::string tag;
    bool featured = false;
    bool promoted = false;
    bool onSale = false;
  };

  // Stands for the sticker packs, which are no item and have a picture of their own.
  static constexpr char kStickerPacksTag[] = "sticker_packs";

  static void Describe(Schema<ItemOfferEntry>& schema);

  void Show(const Offer& offer);
  void ShowPressed(bool pressed);
  // The higher comes first.
  int Score() const;

  std::string tag;
  int discountValue = 0;  // Percent.

 private:
  void ShowPrice(bool onSale);

  Ref<UITexture> image;
  Ref<GameObject> stickerPacksMarker;
  Ref<GameObject> featuredBadge;
  Ref<GameObject> promotedBadge;
  Ref<GameObject> discountBadge;
  Ref<UILabel> discountLabel;
  Ref<GameObject> priceTag;
  Ref<UILabel> priceLabel;
  Ref<UISprite> currencyIcon;
  Ref<Texture> normalImage;
  Ref<Texture> pressedImage;
};

// The tappable child of an offer's card.
class ItemOfferPress : public ScriptBehaviour {
 public:
  // With the item's tag.
  static inline Event<const std::string&> OfferClicked;

 private:
  void OnPress(bool pressed) override;
  void OnClick() override;
};

}  // namespace quenzo
