/*
 * Places the object relative to the view of the UIRoot above it, at the start and after each
 * frame's updates. Without a root it stays where it is.
 */
#include "engine/ui/ui_anchor.h"

#include "engine/ui/ui_root.h"

namespace quenzo {
namespace {

// From the middle of the screen, in screens, for each side.
constexpr Vector2 kSideOffsets[] = {{-0.5f, -0.5f}, {-0.5f, 0},    {-0.5f, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                                    {0.5f, 0},      {0.5f, -0.5f}, {0, -0.5f},    {0, 0}};

}  // namespace

QUENZO_REGISTER(UIAnchor);

void UIAnchor::Describe(Schema<UIAnchor>& schema) {
  schema.Field("side", &UIAnchor::side)
      .Field("relativeOffset", &UIAnchor::relativeOffset)
      .Field("pixelOffset", &UIAnchor::pixelOffset);
}

void UIAnchor::Start() {
  Place();
}

void UIAnchor::LateUpdate() {
  Place();
}

void UIAnchor::Place() {
  const size_t index = static_cast<size_t>(side);
  if (index >= std::size(kSideOffsets)) return;
  const Ref<UIRoot> root = GetComponentInParent<UIRoot>();
  if (!root) return;
  // In a view 800 wide, the right side with a relative offset of -0.1 and a pixel offset of -20
  // gives 0.4 * 800 - 20 = 300.
  const Vector2 place = Vector2::Scale(kSideOffsets[index] + relativeOffset, root->viewSize()) + pixelOffset;
  // Moves the object only when the computed place changes; the first time, nothing is stored to
  // match.
  if (std::exchange(placedAt_, place) == place) return;
  const Vector3 world = root->transform()->TransformPoint({place.x, place.y, 0});
  transform()->set_position({world.x, world.y, transform()->position().z});
}

}  // namespace quenzo
