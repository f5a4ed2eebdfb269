/*
 * Fills a grid with the rewards of one league. ShowTier has RewardsOf gather weapon skins, hats
 * and player skins into one list, then deals that list out to the slots in order and hides the
 * slots left over. The grid is laid out after that, since hiding and showing slots changes which
 * cells take part.
 */
#include "game/items/rewards/item_showcase.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_texture.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {
namespace {

// Followed by the league's number, from 1.
constexpr char kRankSkinPicture[] = "items/rewards/league_skin_";

// One entry of the grid, whatever its source, so that the slots need not know the kind of reward.
struct Reward {
  Ref<Texture> picture;
  bool unlocked = false;
  bool owned = false;
};

std::vector<Reward> RewardsOf(int tier) {
  // Leagues count from 0, and every league up to the player's own counts as reached.
  const bool reached = RankProgress::get_CurrentRank() >= tier;
  std::vector<Reward> rewards;
  for (const auto& skin : ItemSkinCatalogue::GetUnlockedAtRank(tier)) {
    rewards.push_back({ItemRegistry::LoadPrefab(skin->skinId, ItemCategory::kItemSkin), reached,
                       ItemSkinCatalogue::IsOwned(skin->skinId)});
  }

  // Hats take their lock state from the hat groups instead of from the league reached, so a hat
  // can be locked while a skin of the same league is not.
  auto hatsByRank = ItemCategoryTable::GetTagsByRank();
  auto groups = ItemCategoryTable::BuildLeagueHatGroups();
  for (const std::string& hat : hatsByRank[tier]) {
    rewards.push_back({ItemRegistry::LoadPrefab(hat, ItemCategory::kHat),
                       inventory::Contains(groups[ItemCategoryTable::kUnlockedHats], hat),
                       inventory::Contains(groups[ItemCategoryTable::kOwnedHats], hat)});
  }

  for (const auto& [id, skin] : SkinsStore::definitions) {
    if (skin.requiredRank != tier) continue;
    // These skins show a picture of the league, not of themselves: tier 0 loads the one that ends
    // in 1. Two skins of one league would look the same.
    rewards.push_back({Resources::Load<Texture2D>(kRankSkinPicture + std::to_string(tier + 1)), reached,
                       SkinsStore::IsSkinOwned(id)});
  }
  return rewards;
}

}  // namespace

QUENZO_REGISTER(ShowcaseSlot);
QUENZO_REGISTER(ItemShowcase);

void ShowcaseSlot::Describe(Schema<ShowcaseSlot>& schema) {
  schema.Required("picture", &ShowcaseSlot::picture)
      .Required("lockOverlay", &ShowcaseSlot::lockOverlay)
      .Field("baseColour", &ShowcaseSlot::baseColour);
}

// Owning a reward lifts the lock even if its league is not reached. The base colour is used only
// without the lock; a locked picture is drawn in plain white.
void ShowcaseSlot::Show(const Ref<Texture>& texture, bool unlocked, bool owned) {
  const bool available = unlocked || owned;
  gameObject()->SetActive(true);
  lockOverlay->SetActive(!available);
  picture->set_color(available ? baseColour : Color::white);
  picture->set_mainTexture(texture);
}

void ItemShowcase::Describe(Schema<ItemShowcase>& schema) {
  schema.Required("header", &ItemShowcase::header);
}

void ItemShowcase::ShowTier(int tier) {
  const std::vector<Reward> rewards = RewardsOf(tier);
  // Inactive slots are asked for too, because an earlier, shorter league may have hidden slots
  // that this one needs.
  const std::vector<Ref<ShowcaseSlot>> slots = GetComponentsInChildren<ShowcaseSlot>(true);
  // Rewards beyond the last slot are logged and left out; the others are still shown.
  if (rewards.size() > slots.size()) Log::Error("The showcase has no room for {} rewards", rewards.size());
  for (size_t index = 0; index < slots.size(); ++index) {
    if (index < rewards.size()) {
      slots[index]->Show(rewards[index].picture, rewards[index].unlocked, rewards[index].owned);
    } else {
      slots[index]->Hide();
    }
  }
  header->SetActive(!ItemCategoryTable::GetTagsByRank()[tier].empty());
  GetComponent<UIGrid>()->Reposition();
  // Returns the list to its start, so that a new league doesn't open at the scroll position of the
  // last one. The scroll view is optional.
  if (const Ref<UIScrollView> view = GetComponentInParent<UIScrollView>()) view->ResetPosition();
}

}  // namespace quenzo
