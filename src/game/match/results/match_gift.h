#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"
#include "game/items/wear/item_category.h"

namespace quenzo {

class UILabel;
class UITexture;

// The window of the match table that hands the player the gift promised while he was new: the armour, already worn,
// with its picture and name. It goes when closed.
class MatchGift : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchGift>& schema);

  static constexpr char kPrefab[] = "match/results/gift";
  // Nonzero while the gift is promised; the table hands it over once the player is no longer new.
  static constexpr char kHintKey[] = "tutorial.giftHint";
  // Present once the gift has been promised, so that it is promised once.
  static constexpr char kPromisedKey[] = "tutorial.giftPromised";
  // The name of the overlay's hint that promises it.
  static constexpr char kHintName[] = "gift";
  static constexpr char kItemTag[] = "timber_vest";
  static constexpr int kItemCategory = ItemCategory::kArmour;

  // What the gift is: the vest, or for a player who has it the next armour of its ladder that he lacks.
  static std::string GiftTag();
  // Makes the gift the player's and puts it on, then shows it.
  void Hand();
  void Close();

  Ref<UITexture> picture;
  Ref<UILabel> nameLabel;

 private:
  void OnEnable() override;
  void OnDisable() override;

  BackButtonHandle backHandle;
};

}  // namespace quenzo
