// Every enabled panel and widget, in the order of the hierarchy and in the order of drawing. Both lists are made
// again only after a depth has changed, or the hierarchy of a tree that holds one of them, or the cameras.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/base/ref.h"

namespace quenzo {

class Camera;
class Transform;
class UIPanel;
class UIRect;
class UIRoot;
class UIWidget;

class UIScene {
 public:
  static constexpr int kNone = -1;

  // A panel, a widget, or the top of a 3D model under one of them.
  struct Node {
    Ref<UIRect> rect;
    Ref<UIPanel> panel;
    Ref<UIWidget> widget;
    Ref<Transform> model;
    Ref<UIRoot> root;
    int parent = kNone;
    // What it is sorted by: its camera's depth, the depth and index of the panel it is drawn with, its own depth.
    float cameraDepth = 0;
    int panelDepth = 0;
    int panelIndex = 0;
    int depth = 0;
  };

  static UIScene& Shared();

  void Add(UIRect& rect);
  void Remove(UIRect& rect);
  void InvalidateOrder() { builtAtVersion_.reset(); }

  // Brings the lists up to date.
  void Refresh();
  void UpdateAnchors();

  // Parents come before their children.
  const std::vector<Node>& nodes() const { return nodes_; }
  // Indices into `nodes`, from the back to the front.
  const std::vector<int>& drawOrder() const { return drawOrder_; }
  // Raised each time the lists are made again: whatever was read from them, or from the trees they were made from,
  // may be kept while it stays the same.
  uint64_t generation() const { return generation_; }

 private:
  struct Surroundings {
    Ref<UIRoot> root;
    int parent = kNone;
    int layer = 0;
    bool inModel = false;
  };

  // Whether the lists built at that hierarchy version may have changed since.
  bool MayHaveChanged(uint64_t builtAt) const;
  void Visit(const Ref<Transform>& transform, Surroundings around);
  int AddNode(Node node, const Surroundings& around);
  void Sort();

  std::unordered_set<Ref<UIRect>> enabled_;
  std::vector<Node> nodes_;
  std::vector<int> drawOrder_;
  std::optional<uint64_t> builtAtVersion_;
  uint64_t generation_ = 0;
  // What the lists were made from: the roots of the trees that were walked, and the cameras that a rectangle may
  // fall back on for its depth.
  std::vector<Ref<Transform>> trees_;
  std::vector<Ref<Camera>> cameras_;
};

}  // namespace quenzo
