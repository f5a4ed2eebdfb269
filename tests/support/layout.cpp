#include "support/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_widget.h"

namespace quenzo {

std::optional<Bounds> ScreenBoxOf(Game& game, const std::string& path, Ref<Transform> space) {
  const Ref<GameObject> object = game.Find(path);
  const Ref<UIWidget> widget = object ? object->GetComponent<UIWidget>() : nullptr;
  if (!widget || !object->activeInHierarchy()) {
    ADD_FAILURE() << path << " is not on the screen";
    return std::nullopt;
  }
  Bounds box = widget->CalculateBounds(space ? space : object->transform()->root());
  box.extents.z = 1;
  return box;
}

std::vector<std::string> Overlapping(Game& game, const std::vector<std::string>& paths) {
  std::vector<std::pair<std::string, Bounds>> boxes;
  Ref<Transform> space;
  for (const std::string& path : paths) {
    const Ref<GameObject> object = game.Find(path);
    if (!space && object) space = object->transform()->root();
    if (const auto box = ScreenBoxOf(game, path, space)) boxes.emplace_back(path, *box);
  }
  std::vector<std::string> overlaps;
  for (size_t a = 0; a < boxes.size(); ++a) {
    for (size_t b = a + 1; b < boxes.size(); ++b) {
      if (boxes[a].second.Intersects(boxes[b].second)) overlaps.push_back(boxes[a].first + " / " + boxes[b].first);
    }
  }
  return overlaps;
}

std::vector<std::string> Outside(Game& game, const std::string& frame, const std::vector<std::string>& paths) {
  const Ref<GameObject> object = game.Find(frame);
  const Ref<UIWidget> widget = object ? object->GetComponent<UIWidget>() : nullptr;
  if (!widget) {
    ADD_FAILURE() << frame << " is not on the screen";
    return {};
  }
  // The frame's own rectangle, not what its children cover.
  const Rect area = widget->localRect();
  const Ref<Transform> space = object->transform()->root();
  const Vector3 low = space->InverseTransformPoint(object->transform()->TransformPoint(Vector3(area.min())));
  const Vector3 high = space->InverseTransformPoint(object->transform()->TransformPoint(Vector3(area.max())));
  constexpr float kSlack = 0.5f;
  std::vector<std::string> outside;
  for (const std::string& path : paths) {
    const auto box = ScreenBoxOf(game, path, space);
    if (!box) continue;
    if (box->min().x < low.x - kSlack || box->min().y < low.y - kSlack || box->max().x > high.x + kSlack ||
        box->max().y > high.y + kSlack) {
      outside.push_back(path);
    }
  }
  return outside;
}

}  // namespace quenzo
