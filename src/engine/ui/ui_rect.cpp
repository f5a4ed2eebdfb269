#include "engine/ui/ui_rect.h"

#include "engine/render/camera.h"
#include "engine/ui/drawing/ui_scene.h"
#include "engine/ui/ui_math.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"

namespace quenzo {
namespace {

// Before scripts, whose Start may read a size that anchors decide.
constexpr int kExecutionOrder = -100;
// Stretching a label can change its height, which then has to be placed too.
constexpr int kAnchorPasses = 2;

// Whether the anchors' target is given in the transform that it was, at the same version.
template <class Sources>
bool Unmoved(const Ref<Transform>& from, const Sources& followed) {
  return from.Id() == followed.from && from->version() == followed.fromVersion;
}

Ref<UIRect> EnabledPanelOn(const Transform& transform) {
  const Ref<UIPanel> panel = transform.GetComponent<UIPanel>();
  return panel && panel->enabled() ? panel : nullptr;
}

}  // namespace

void UIRect::Describe(Schema<UIRect>& schema) {
  schema.Field("anchor", &UIRect::anchors)
      .Field("anchorTo", &UIRect::anchorTo)
      .Field("depth", &UIRect::depth_)
      .Method("UpdateAnchors", &UIRect::UpdateAnchors)
      .ExecutionOrder(kExecutionOrder);
}

void UIRect::OnEnable() {
  UIScene::Shared().Add(*this);
}

void UIRect::OnDisable() {
  UIScene::Shared().Remove(*this);
}

void UIRect::Start() {
  ApplyAnchorsOnce();
}

void UIRect::ApplyAnchorsOnce() {
  if (isAnchored() && !applied_) UpdateAnchors();
}

void UIRect::set_depth(int value) {
  if (depth_ == value) return;
  depth_ = value;
  UIScene::Shared().NoteChange(*this);
}

int UIRect::raycastDepth() const {
  UIScene::Shared().Refresh();
  return drawOrder_;
}

float UIRect::finalAlpha() const {
  const Ref<UIRect> above = parent();
  return above ? alpha() * above->finalAlpha() : alpha();
}

Ref<UIRect> UIRect::parent() const {
  if (const Ref<UIRect> beside = EnabledPanelOn(*transform()); beside && beside.Get() != this) return beside;
  for (Ref<Transform> above = transform()->parent(); above; above = above->parent()) {
    if (const Ref<UIRect> widget = above->GetComponent<UIWidget>()) return widget;
    if (const Ref<UIRect> panel = EnabledPanelOn(*above)) return panel;
  }
  return nullptr;
}

Ref<UIRoot> UIRect::root() const {
  // Walked here rather than gathered by a search of the parents: the anchors of every rectangle ask it each frame.
  for (Ref<Transform> above = transform(); above; above = above->parent()) {
    if (Ref<UIRoot> top = above->GetComponent<UIRoot>()) return top;
  }
  return nullptr;
}

Ref<Camera> UIRect::anchorCamera() const {
  const int layer = gameObject()->layer();
  const Ref<UIRoot> top = root();
  if (const Ref<Camera> own = top ? top->GetComponentInChildren<Camera>() : nullptr; own && own->Sees(layer)) {
    return own;
  }
  const std::vector<Ref<Camera>> cameras = Camera::allCameras();
  const auto found = std::find_if(cameras.rbegin(), cameras.rend(), [layer](auto& each) { return each->Sees(layer); });
  return found == cameras.rend() ? nullptr : *found;
}

Corners UIRect::localCorners() const {
  return UIMath::CornersOf(localRect());
}

Corners UIRect::worldCorners() const {
  return UIMath::Convert(localCorners(), transform(), nullptr);
}

Rect UIRect::RectIn(Ref<Transform> space) const {
  return UIMath::Convert(localRect(), transform(), space);
}

Rect UIRect::PlaceInParent() const {
  const Vector3 position = transform()->localPosition();
  const Rect own = localRect();
  return {own.x + position.x, own.y + position.y, own.width, own.height};
}

void UIRect::SetAnchor(Ref<GameObject> target, float left, float bottom, float right, float top) {
  anchors = {};
  anchorTo = target ? target->transform() : nullptr;
  if (!target) return;
  anchors.left.Set(0, left);
  anchors.bottom.Set(0, bottom);
  anchors.right.Set(1, right);
  anchors.top.Set(1, top);
  UpdateAnchors();
}

void UIRect::UpdateAnchors() {
  applied_.reset();
  followed_.reset();
  std::vector<Ref<UIRect>> chain;
  // Deep enough for the screens there are, so that the chain is not moved as it grows.
  chain.reserve(16);
  chain.emplace_back(this);
  while (chain.back()) {
    chain.push_back(chain.back()->parent());
  }
  for (size_t i = chain.size() - 1; i > 0; --i) {
    if (chain[i - 1]->isAnchored()) chain[i - 1]->FollowAnchors(chain[i]);
  }
}

std::optional<std::pair<Rect, Ref<Transform>>> UIRect::AnchorSource(const Ref<UIRect>& holder) const {
  if (anchorTo) {
    const Ref<UIRect> target = anchorTo->GetComponent<UIRect>();
    return std::pair(target ? target->localRect() : Rect(), anchorTo);
  }
  if (holder) return std::pair(holder->childArea(), holder->transform());
  const Ref<UIRoot> top = root();
  if (!top) return std::nullopt;
  return std::pair(Rect(top->viewSize() / -2, top->viewSize()), top->transform());
}

std::optional<Rect> UIRect::AnchorTarget(const Ref<UIRect>& holder) const {
  const auto source = AnchorSource(holder);
  if (!source) return std::nullopt;
  return UIMath::Convert(source->first, source->second, transform()->parent());
}

std::optional<UIRect::AnchorSources> UIRect::SourcesOf(const Ref<UIRect>& holder) const {
  const auto source = AnchorSource(holder);
  if (!source) return std::nullopt;
  const Ref<Transform> space = transform()->parent();
  return AnchorSources{anchors,
                       source->first,
                       source->second.Id(),
                       source->second->version(),
                       space.Id(),
                       space ? space->version() : 0,
                       localRect().size()};
}

bool UIRect::StillFollows(const AnchorSources& followed, const Ref<UIRect>& holder) const {
  if (!(anchors == followed.anchors) || localRect().size() != followed.size) return false;
  const Ref<Transform> space = transform()->parent();
  if (space.Id() != followed.space || (space ? space->version() : 0) != followed.spaceVersion) return false;
  // As AnchorSource finds them.
  if (anchorTo) {
    const Ref<UIRect> target = anchorTo->GetComponent<UIRect>();
    return (target ? target->localRect() : Rect()) == followed.rect && Unmoved(anchorTo, followed);
  }
  if (holder) return holder->childArea() == followed.rect && Unmoved(holder->transform(), followed);
  const Ref<UIRoot> top = root();
  return top && Rect(top->viewSize() / -2, top->viewSize()) == followed.rect && Unmoved(top->transform(), followed);
}

void UIRect::FollowAnchors(const Ref<UIRect>& holder) {
  // The conversion into the parent's space is what costs: it is skipped while nothing it is made from has changed.
  if (applied_ && followed_ && StillFollows(*followed_, holder)) return;
  const std::optional<AnchorSources> sources = SourcesOf(holder);
  followed_.reset();
  const std::optional<Rect> target = AnchorTarget(holder);
  // A parent scaled to nothing has no space to be placed in.
  if (!target || !std::isfinite(target->x + target->y + target->width + target->height)) return;
  for (int pass = 0; pass < kAnchorPasses; ++pass) {
    const Rect own = PlaceInParent();
    const AnchorInputs inputs{anchors, *target, own.size()};
    if (applied_ == inputs) {
      // Settled without a move in this call, so that what the target was computed from still holds.
      if (pass == 0) followed_ = sources;
      return;
    }
    applied_ = inputs;
    MoveTo(anchors.Place(own, *target));
  }
}

}  // namespace quenzo
