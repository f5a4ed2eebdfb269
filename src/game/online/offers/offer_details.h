#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/online/offers/offer_entry.h"

namespace quenzo {

class UILabel;
class UITexture;

// One bonus item of the details panel.
class OfferItemRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<OfferItemRow>& schema);

  void Show(const OfferItem& item);
  void SetVisible(bool visible) { gameObject()->SetActive(visible); }

 private:
  Ref<UILabel> amountLabel;
  Ref<UILabel> nameLabel;
  Ref<UITexture> icon;
};

// The shop's panel that lists the bonus items of one pack, side by side.
class OfferDetails : public ScriptBehaviour {
 public:
  static void Describe(Schema<OfferDetails>& schema);

  // Does nothing for an entry without items.
  void Show(const OfferEntry& entry);
  void Hide() { gameObject()->SetActive(false); }

 private:
  void SetLabelText(const std::string& title);
  void Fill(const OfferEntry& entry);
  void Recentre(int hidden);

  std::vector<Ref<UILabel>> labels;  // They all show the title.
  Ref<UILabel> subtitle;
  std::vector<Ref<OfferItemRow>> entries;
  float spacing = 0;
  float firstX = 0;
};

}  // namespace quenzo
