/*
 * Sorts a grid of cards while holding the view of its clipped panel steady. SortKeepingView notes
 * the name and offset of the first active card, renames the cards by their new order, then scrolls
 * until the card now bearing that name has the same offset.
 */
#include "game/menus/social/card_grid.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_panel.h"
#include "game/menus/social/player_card.h"

namespace quenzo::CardGrid {

Ref<UIPanel> ClipPanelAbove(const Ref<UIGrid>& grid) {
  const Ref<Transform> parent = grid->transform()->parent();
  const Ref<UIPanel> panel = parent ? parent->GetComponent<UIPanel>() : nullptr;
  return panel && panel->hasClipping() ? panel : nullptr;
}

void ScrollPanelTo(const Ref<UIPanel>& panel, float x) {
  const Vector3 position = panel->transform()->localPosition();
  // Panel position and clip offset move oppositely, so their sum stays fixed: from -300 and 300,
  // scrolling to 500 gives -500.
  const float unscrolled = position.x + panel->clipOffset().x;
  panel->set_clipOffset({x, panel->clipOffset().y});
  panel->transform()->set_localPosition({unscrolled - x, position.y, position.z});
}

void SortKeepingView(const Ref<UIGrid>& grid, std::vector<Ref<PlayerCard>> all, std::vector<Ref<PlayerCard>> active,
                     const std::function<bool(const Ref<PlayerCard>&, const Ref<PlayerCard>&)>& before) {
  const Ref<UIPanel> panel = ClipPanelAbove(grid);
  std::string anchorName;
  float anchorOffset = 0;
  if (!active.empty()) {
    std::ranges::stable_sort(active, {}, [](const Ref<PlayerCard>& card) { return card->gameObject()->name(); });
    anchorName = active.front()->gameObject()->name();
    if (panel) anchorOffset = active.front()->transform()->localPosition().x - panel->clipOffset().x;
  }
  std::ranges::stable_sort(all, before);
  // Padding makes names sort as numbers up to 9999. The names are slots, so the anchor is a place
  // in the order, not a particular card.
  for (size_t index = 0; index < all.size(); ++index)
    all[index]->gameObject()->set_name(fmt::format("{:04}", index));
  grid->Reposition();
  Ref<PlayerCard> anchor;
  for (const Ref<PlayerCard>& card : all) {
    if (!anchorName.empty() && card->gameObject()->name() == anchorName) {
      anchor = card;
      break;
    }
  }
  // With no match, the first card serves as anchor if the grid is active.
  if (!anchor && !all.empty() && grid->gameObject()->activeInHierarchy()) anchor = all.front();
  if (anchor && panel) ScrollPanelTo(panel, anchor->transform()->localPosition().x - anchorOffset);
  grid->Reposition();
}

}  // namespace quenzo::CardGrid
