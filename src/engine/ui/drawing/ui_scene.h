// Every enabled panel and widget, in the order of the hierarchy and in the order of drawing. Both lists are mended
// where a rectangle was enabled or disabled, a depth changed, or the hierarchy of a tree that holds one of them: only
// the part under the nearest panel or widget above the change is walked again, or, for changes at plain objects under
// one, only what is under those objects, unless an object moved between them; an object switched on or off, or given
// another layer or component, is walked again alone, where it stands among its siblings. They are made whole again when
// a tree's root changes, when a rectangle has gone into a tree that was not walked, or when a camera switched on or off
// changes the depth that a screen takes from the camera that draws it; a switch that leaves every screen's depth as
// it was leaves the lists standing.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/ref.h"

namespace quenzo {

class Camera;
class Component;
class Transform;
enum class TreeChange;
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
  // For a change of the rectangle itself that the hierarchy does not show, such as its depth.
  void NoteChange(UIRect& rect);
  // Has the lists made whole at the next refresh.
  void InvalidateOrder() { wholeNeeded_ = true; }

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
  // How many times the lists were made whole, and how many times they were mended in part.
  uint64_t wholeBuilds() const { return wholeBuilds_; }
  uint64_t mendings() const { return mendings_; }
  // How many objects the walks have visited, whole or in part.
  uint64_t visits() const { return visits_; }

 private:
  struct Surroundings {
    Ref<UIRoot> root;
    int parent = kNone;
    int layer = 0;
    bool inModel = false;
  };

  // What a node's object was visited with, kept beside each node so that its part can be walked again alone.
  struct Arrival {
    int objectId = 0;
    Surroundings around;
  };
  // A part of the lists to walk again: the nodes [first, end) are those of `top` and everything under it.
  struct Part {
    size_t first = 0;
    size_t end = 0;
    Ref<Transform> top;
    Surroundings around;
    size_t tree = 0;
    // Whether the part was placed by where `top` stands among the nodes of the part above it, as `top` has no node of
    // its own (a plain group, or an object switched on or given a widget since): it may hold no node.
    bool container = false;
  };

  static void HearTreeChange(const Ref<Transform>& where, const Ref<Transform>& root, const Component* part,
                             TreeChange change);
  void NoteChangeAt(const Ref<Transform>& where);
  void BuildWhole();
  // Whether each screen's nodes still have the depth of the camera that draws them.
  bool CameraDepthsHold() const;
  // False when a change could not be placed, and the lists must be made whole.
  bool Mend();
  // By the object's instance id: where its part of the lists begins, at its first panel or widget.
  using FirstNodes = std::vector<std::pair<int, size_t>>;
  // Sorts `firstNodes_` by id.
  void SortFirstNodes();
  // With `containers`, a change at an object with no panel or widget walks again only what is under that object,
  // where it can be placed; otherwise what is under the nearest panel or widget above it.
  std::optional<Part> PartFor(const Ref<Transform>& changed, const FirstNodes& firstNodes, bool containers) const;
  // The part of `container`, an object without a panel or widget under the top of `outer`, or none if it cannot be
  // placed from the lists as they are.
  std::optional<Part> ContainerPart(const Ref<Transform>& container, const Part& outer) const;
  // Several parts, one a container's, with those walked with another left out and the rest in the order of the walk;
  // none where the lists and the hierarchy do not agree on it.
  static std::optional<std::vector<Part>> SetApart(const std::vector<Part>& parts);
  // Whether the top of `first` comes before that of `second` in the walk, the two standing apart in the hierarchy.
  static bool WalkedBefore(const Part& first, const Part& second);
  void WalkAgain(const Part& part);
  void DropTree(const Part& part);
  // The enabled panels and widgets that are nodes of the lists, less the enabled rectangles.
  std::ptrdiff_t Uncounted() const;
  void Visit(const Ref<Transform>& transform, Surroundings around);
  int AddNode(Node node, const Surroundings& around, Arrival arrival);
  void Sort();

  std::unordered_set<Ref<UIRect>> enabled_;
  std::vector<Node> nodes_;
  std::vector<Arrival> arrivals_;
  std::vector<int> drawOrder_;
  // What the order of drawing is sorted by, in the order of the nodes.
  struct SortKey {
    float cameraDepth;
    int panelDepth;
    int panelIndex;
    int depth;
    int index;
  };
  // Kept from one mending to the next for their room: a match mends the lists in most frames.
  FirstNodes firstNodes_;
  std::vector<SortKey> sortKeys_;
  std::vector<SortKey> sortScratch_;
  // Where each run of keys already in order begins, and the end of the last.
  std::vector<size_t> sortRuns_;
  bool built_ = false;
  bool wholeNeeded_ = false;
  bool walking_ = false;
  uint64_t builtAtVersion_ = 0;
  uint64_t generation_ = 0;
  uint64_t wholeBuilds_ = 0;
  uint64_t mendings_ = 0;
  uint64_t visits_ = 0;
  // What the lists were made from: the roots of the trees that were walked, where each tree's nodes begin, and the
  // cameras that a rectangle may fall back on for its depth.
  std::vector<Ref<Transform>> trees_;
  std::vector<int> treeIds_;
  std::vector<size_t> treeStarts_;
  std::vector<Ref<Camera>> cameras_;
  // The objects changed since the lists were made, in walked trees; what is under the nearest panel or widget above
  // each is walked again.
  std::vector<Ref<Transform>> changed_;
  // Whether an object was given a new parent among those changes, and the object of the last change heard with its
  // parent then.
  bool moved_ = false;
  std::pair<int, int> lastHeard_;
  // How many of those changes are objects switched, or given another layer or component, that are walked alone.
  int walkedAlone_ = 0;
  // Enabled rectangles that the lists hold no node for (a second widget on one object), as the last whole build
  // counted them: a count that differs later means that a rectangle went where the lists do not look.
  std::ptrdiff_t uncounted_ = 0;
};

}  // namespace quenzo
