// A grid of player cards in a clipped, scrolling panel: the social lists re-sort theirs while the player looks at them.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerCard;
class UIGrid;
class UIPanel;

namespace CardGrid {

// The panel that clips the grid's parent, when there is one.
Ref<UIPanel> ClipPanelAbove(const Ref<UIGrid>& grid);

// Scrolls the clipped panel so that `x`, in the panel's own space, is where its window begins to show. The panel's
// place and its clip offset always add up to where it stands unscrolled.
void ScrollPanelTo(const Ref<UIPanel>& panel, float x);

// Orders `all` of the grid's cards by `before` and names them in that order, which is the grid's. The first of the
// `active` ones (the first by name, that is in the old order) stays where it showed in the panel's window; with none
// active, the first card comes into view.
void SortKeepingView(const Ref<UIGrid>& grid, std::vector<Ref<PlayerCard>> all, std::vector<Ref<PlayerCard>> active,
                     const std::function<bool(const Ref<PlayerCard>&, const Ref<PlayerCard>&)>& before);

}  // namespace CardGrid
}  // namespace quenzo
