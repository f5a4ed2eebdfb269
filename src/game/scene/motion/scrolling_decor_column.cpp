/*
 * Restart launches the coroutine Run, which makes the copies once, hides the items and then works
 * frame by frame. It spins the toggles that are on, moves the copies to a new anchor when that
 * changes, and lets them rise. While the panel is hidden or can't be found, everything stands
 * still.
 */
#include "game/scene/motion/scrolling_decor_column.h"

#include "engine/ui/ui_panel.h"
#include "game/core/util/common_utils.h"

namespace quenzo {

QUENZO_REGISTER(ScrollingDecorColumn);

void ScrollingDecorColumn::Describe(Schema<ScrollingDecorColumn>& schema) {
  schema.Required("items", &ScrollingDecorColumn::items)
      .Field("toggles", &ScrollingDecorColumn::toggles)
      .Field("restartOnEnable", &ScrollingDecorColumn::restartOnEnable)
      .Method("Restart", &ScrollingDecorColumn::Restart);
}

void ScrollingDecorColumn::OnEnable() {
  if (restartOnEnable) Restart();
}

void ScrollingDecorColumn::Restart() {
  anchorIndex = -1;
  // Stops the earlier run, or two loops would move the same copies and double their speed.
  StopCoroutine(&ScrollingDecorColumn::Run);
  StartCoroutine(&ScrollingDecorColumn::Run);
}

bool ScrollingDecorColumn::PanelShows() {
  if (!panel) panel = CommonUtils::GetComponentInSelfOrParents<UIPanel>(gameObject());
  return panel && panel->gameObject()->activeInHierarchy();
}

Routine ScrollingDecorColumn::Run() {
  // Later runs reuse the copies of the first.
  if (clones.empty() && !items.empty()) {
    for (int i = 0; i < kCopies; ++i) {
      const Ref<GameObject> clone = Instantiate(items.front());
      clone->transform()->SetParent(items.front()->transform()->parent(), false);
      clones.push_back(clone);
    }
  }
  // The items serve only as a pattern and as positions. They are hidden after the cloning, because
  // a copy of a hidden object is hidden too.
  for (const Ref<GameObject>& item : items) {
    item->SetActive(false);
  }
  // No anchor matches -1, so the next toggle found on places the copies again.
  anchorIndex = -1;
  while (true) {
    if (PanelShows()) {
      const float delta = Time::deltaTime();
      // The last toggle that is on anchors the copies. Moving them only when it changes lets them scroll while two
      // are on.
      int anchor = -1;
      for (int i = 0; i < std::ssize(toggles); ++i) {
        const Ref<GameObject>& toggle = toggles[i];
        if (!toggle || !toggle->activeInHierarchy()) continue;
        toggle->transform()->Rotate({0, 0, delta * kSpinSpeed});
        // A toggle without an item of the same index spins but can't be the anchor.
        if (i < std::ssize(items)) anchor = i;
      }
      if (anchor != -1 && anchor != anchorIndex) {
        anchorIndex = anchor;
        AttachTo(items[anchor]->transform());
      }
      for (const Ref<GameObject>& clone : clones) {
        if (!clone) continue;
        Vector3 position = clone->transform()->localPosition();
        position.y += delta * kRiseSpeed;
        // The step back is eight rows of 110, so the spacing survives the wrap: a copy at 475 goes
        // to -405.
        if (position.y > kWrapAbove) position.y -= kWrapBy;
        clone->transform()->set_localPosition(position);
      }
    }
    co_await NextFrame();
  }
}

void ScrollingDecorColumn::AttachTo(const Ref<Transform>& anchor) {
  const Vector3 home = anchor->localPosition();
  for (int i = 0; i < std::ssize(clones); ++i) {
    const Ref<Transform> clone = clones[i]->transform();
    clone->SetParent(anchor->parent(), false);
    clone->set_localScale(Vector3::one);
    // Copy 1 sits 110 below the anchor and 90 to its right, copy 2 straight below it by 220.
    clone->set_localPosition({i % 2 == 1 ? home.x + kOddShift : home.x, home.y - kRowGap * i, home.z});
    clone->set_localRotation(anchor->localRotation());
  }
}

}  // namespace quenzo
