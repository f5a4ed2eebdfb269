// What panels and widgets share: a rectangle in the object's space, an alpha that passes down the hierarchy, and
// anchors.
#pragma once

#include <array>

#include "engine/scene/scene.h"
#include "engine/ui/ui_anchors.h"

namespace quenzo {

class Camera;
class UIPanel;
class UIRoot;

// Bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<Vector3, 4>;

class UIRect : public ScriptBehaviour {
 public:
  static void Describe(Schema<UIRect>& schema);

  // Anchors are applied again only when they, the target or the size change, so code and tweens may move an
  // anchored object.
  UIAnchors anchors;
  // What the anchors refer to; the nearest rectangle above this one when unset.
  Ref<Transform> anchorTo;

  bool isAnchored() const { return anchors.Any(); }
  // Applies the anchors now, and those of the rectangles they depend on.
  void UpdateAnchors();
  // Applies them if they never were, as Start does: a rectangle laid out ahead of its first showing starts in place.
  void ApplyAnchorsOnce();
  void ResetAndUpdateAnchors() { UpdateAnchors(); }
  // Stretches over `target`, each edge moved right or up by its offset. A null target removes the anchors.
  void SetAnchor(Ref<GameObject> target, float left = 0, float bottom = 0, float right = 0, float top = 0);

  virtual float alpha() const = 0;
  virtual void set_alpha(float value) = 0;
  // The own alpha times that of every rectangle above.
  float finalAlpha() const;

  // Higher is drawn later. Without a depth of its own a rectangle takes its parent's, and the hierarchy decides.
  int depth() const { return depth_.value_or(0); }
  void set_depth(int value);
  // The place among all enabled rectangles, panels included: the higher one covers the lower. -1 when disabled.
  int raycastDepth() const;

  virtual Rect localRect() const = 0;
  Corners localCorners() const;
  Corners worldCorners() const;
  // The box around the rectangle in the local space of `space`; in world space when that is null.
  Rect RectIn(Ref<Transform> space) const;

  // The nearest widget or enabled panel above this one; a panel counts as above a widget of the same object.
  Ref<UIRect> parent() const;
  Ref<UIRoot> root() const;
  // The camera that draws this object's layer.
  Ref<Camera> anchorCamera() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // What the anchors of the rectangles below this one refer to.
  virtual Rect childArea() const { return localRect(); }
  // Takes the place that the anchors ask for, given in the space of the parent transform.
  virtual void MoveTo(const Rect& place) = 0;
  // The own rectangle in the space of the parent transform, scale and rotation left aside.
  Rect PlaceInParent() const;

 private:
  friend class UIScene;

  struct AnchorInputs {
    UIAnchors anchors;
    Rect target;
    Vector2 size;

    bool operator==(const AnchorInputs&) const = default;
  };

  // What the target of the anchors is computed from: the rectangle asked for and the transforms it is converted
  // between, by their versions. While these, the anchors and the own size stay the same, so does the place.
  struct AnchorSources {
    UIAnchors anchors;
    Rect rect;
    int from = 0;
    uint32_t fromVersion = 0;
    int space = 0;
    uint32_t spaceVersion = 0;
    Vector2 size;

    bool operator==(const AnchorSources&) const = default;
  };

  std::optional<Rect> AnchorTarget(const Ref<UIRect>& holder) const;
  // The rectangle the anchors refer to and the transform it is given in; none when there is nothing to refer to.
  std::optional<std::pair<Rect, Ref<Transform>>> AnchorSource(const Ref<UIRect>& holder) const;
  std::optional<AnchorSources> SourcesOf(const Ref<UIRect>& holder) const;
  // Whether SourcesOf would give `followed` again, read without gathering them: most rectangles stay where they are
  // from one frame to the next, and this is asked of each of them every frame.
  bool StillFollows(const AnchorSources& followed, const Ref<UIRect>& holder) const;
  void FollowAnchors(const Ref<UIRect>& holder);

  std::optional<int> depth_;
  std::optional<AnchorInputs> applied_;
  std::optional<AnchorSources> followed_;
  int drawOrder_ = -1;
};

}  // namespace quenzo
