#include "engine/ui/drawing/ui_scene.h"

#include <array>
#include <cstdint>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/tree_versions.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

constexpr int kDefaultLayer = 0;
// More changes than this between two refreshes are walked as a whole.
constexpr size_t kMostChanges = 64;
// Past this many objects switched between two refreshes, each is walked again with its parent's part: the frame that
// opens a window switches dozens, and placing each among its siblings' nodes cost more than walking them together.
constexpr int kMostWalkedAlone = 4;
// Up to this many changes, each is looked for under the others.
constexpr size_t kMostChangesSetApart = 16;

const FrameHook kAnchorHook(FramePhase::Layout, [] { UIScene::Shared().UpdateAnchors(); });

// Past this many runs of keys in order, the order of drawing is sorted whole rather than merged.
constexpr size_t kMostRunsToMerge = 64;
// Each run of the objects' first nodes is merged into all those before it; past this many they are sorted whole.
constexpr size_t kMostFirstNodeRuns = 8;

enum class Role { Other, Root, Panel, Widget, Renderer };

Role FindRole(const Component& component) {
  if (dynamic_cast<const UIWidget*>(&component)) return Role::Widget;
  if (dynamic_cast<const UIPanel*>(&component)) return Role::Panel;
  if (dynamic_cast<const UIRoot*>(&component)) return Role::Root;
  return dynamic_cast<const Renderer*>(&component) ? Role::Renderer : Role::Other;
}

// Remembered for each class: a match changes the hierarchy in most frames, and the casts were most of the walk.
Role RoleOf(const Component& component) {
  const TypeInfo* const type = &component.GetType();
  // The classes met last, by the bits of their address: a walk meets a few classes on every object, and a lookup in
  // the map cost more than the rest of the visit.
  struct Recent {
    const TypeInfo* type = nullptr;
    Role role = Role::Other;
  };
  static std::array<Recent, 64> recent;
  Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % recent.size()];
  if (slot.type == type) return slot.role;
  static auto& roles = *new std::unordered_map<const TypeInfo*, Role>();
  const auto [entry, isNew] = roles.try_emplace(type);
  if (isNew) entry->second = FindRole(component);
  slot = {type, entry->second};
  return entry->second;
}

struct Parts {
  UIRoot* root = nullptr;
  UIPanel* panel = nullptr;
  UIWidget* widget = nullptr;
  bool hasRenderer = false;
};

bool IsAtOrUnder(const Ref<Transform>& where, const Ref<Transform>& top) {
  const Transform* const target = top.Get();
  if (!target) return false;
  for (Ref<Transform> above = where; above; above = above->parent()) {
    if (above.Get() == target) return true;
  }
  return false;
}

// How many objects stand above it.
int DepthOf(const Ref<Transform>& object) {
  int depth = 0;
  for (Ref<Transform> above = object ? object->parent() : nullptr; above; above = above->parent()) {
    ++depth;
  }
  return depth;
}

Parts PartsOf(const GameObject& object) {
  Parts parts;
  for (const Ref<Component>& component : object.components()) {
    const Role role = RoleOf(*component);
    if (role == Role::Root) parts.root = static_cast<UIRoot*>(component.Get());
    if (role == Role::Panel) parts.panel = static_cast<UIPanel*>(component.Get());
    if (role == Role::Widget && !parts.widget) parts.widget = static_cast<UIWidget*>(component.Get());
    parts.hasRenderer |= role == Role::Renderer;
  }
  return parts;
}

// Whether the object is a panel or a widget, which the lists hold a node for.
bool HoldsNodes(const GameObject& object) {
  const Parts parts = PartsOf(object);
  return parts.panel || parts.widget;
}

// While the lists are walked, the layers they give to objects are changes that the walk has already taken in.
class Walking {
 public:
  explicit Walking(bool& flag) : flag_(flag) { flag_ = true; }
  Walking(const Walking&) = delete;
  Walking& operator=(const Walking&) = delete;
  ~Walking() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

UIScene& UIScene::Shared() {
  static UIScene& scene = []() -> UIScene& {
    ListenToTreeChanges(&UIScene::HearTreeChange);
    return *new UIScene();
  }();
  return scene;
}

void UIScene::Add(UIRect& rect) {
  enabled_.insert(&rect);
  NoteChange(rect);
}

void UIScene::Remove(UIRect& rect) {
  enabled_.erase(&rect);
  rect.drawOrder_ = kNone;
  NoteChange(rect);
}

void UIScene::NoteChange(UIRect& rect) {
  NoteChangeAt(rect.transform());
}

void UIScene::NoteChangeAt(const Ref<Transform>& where) {
  if (!built_ || wholeNeeded_ || walking_) return;
  // A screen switched on notes its parent, then each of its rectangles as it wakes: a change at or under the last one
  // noted is walked with it.
  if (!changed_.empty() && IsAtOrUnder(where, changed_.back())) return;
  if (changed_.size() >= kMostChanges) {
    changed_.clear();
    wholeNeeded_ = true;
    return;
  }
  changed_.push_back(where);
}

void UIScene::HearTreeChange(const Ref<Transform>& where, const Ref<Transform>& root, const Component* part,
                             TreeChange change) {
  UIScene& scene = Shared();
  if (!scene.built_ || scene.wholeNeeded_ || scene.walking_) return;
  // A component that is none of the lists' parts, such as a script that goes once it has run, changes nothing of them;
  // a camera gives the screen it is put on its depth.
  if (part && RoleOf(*part) == Role::Other && !dynamic_cast<const Camera*>(part)) return;
  // An object that is given a new parent is heard where it leaves and again where it arrives.
  const std::pair<int, int> heard(where.Id(), where->parent().Id());
  const std::pair<int, int> before = std::exchange(scene.lastHeard_, heard);
  if (heard.first == before.first && heard.second != before.second) scene.moved_ = true;
  // In a match the hierarchy changes in most frames, nearly always in the world, which holds no rectangle.
  if (std::ranges::find(scene.treeIds_, root.Id()) == scene.treeIds_.end()) return;
  // A root that moves, goes, or is switched on or off changes which trees are walked, or their order.
  if (where == root) {
    scene.InvalidateOrder();
    return;
  }
  // An object switched on or off, or given another layer or component, keeps its place among its siblings: directly
  // under a panel or widget only it is walked again, where it stands among their nodes, for the first few of a
  // refresh, as a line of a feed or a ring shown directly under a screen's panel walked the whole panel. Under a plain
  // group the group is walked, which costs less than setting apart several of its markers switched at once. Any other
  // change is to where it stands among its parent's children.
  const bool alone = change == TreeChange::InPlace && scene.walkedAlone_ < kMostWalkedAlone &&
                     HoldsNodes(*where->parent()->gameObject());
  if (alone) ++scene.walkedAlone_;
  scene.NoteChangeAt(alone ? where : where->parent());
}

void UIScene::Refresh() {
  const uint64_t version = GameObject::HierarchyVersion();
  if (built_ && !wholeNeeded_ && changed_.empty() && builtAtVersion_ == version) return;
  const bool hierarchyMoved = builtAtVersion_ != version;
  builtAtVersion_ = version;
  if (!built_ || wholeNeeded_) {
    BuildWhole();
    return;
  }
  if (hierarchyMoved) {
    std::vector<Ref<Camera>> cameras = Camera::allCameras();
    if (cameras != cameras_) {
      // A match switches its world's cameras at a death and a respawn: the lists stand while every screen is drawn
      // by the camera it was.
      if (!CameraDepthsHold()) {
        BuildWhole();
        return;
      }
      cameras_ = std::move(cameras);
    }
  }
  if (changed_.empty()) return;
  if (!Mend()) BuildWhole();
}

void UIScene::BuildWhole() {
  built_ = true;
  wholeNeeded_ = false;
  changed_.clear();
  moved_ = false;
  lastHeard_ = {};
  walkedAlone_ = 0;
  // Only trees that hold a rectangle are walked, which spares the maps.
  std::unordered_set<Ref<Transform>> trees;
  for (const Ref<UIRect>& rect : enabled_) {
    trees.insert(rect->transform()->root());
  }
  nodes_.clear();
  arrivals_.clear();
  trees_.clear();
  treeIds_.clear();
  treeStarts_.clear();
  cameras_ = Camera::allCameras();
  {
    const Walking walking(walking_);
    for (const Ref<Transform>& top : GameObject::Roots()) {
      if (!trees.contains(top)) continue;
      trees_.push_back(top);
      treeIds_.push_back(top.Id());
      treeStarts_.push_back(nodes_.size());
      Visit(top, {});
    }
  }
  uncounted_ = Uncounted();
  Sort();
  ++generation_;
  ++wholeBuilds_;
}

bool UIScene::CameraDepthsHold() const {
  for (const Node& node : nodes_) {
    // As AddNode finds them: the first rectangle of each screen takes its camera's depth, the rest their parent's.
    if (!node.root || !node.rect || (node.parent != kNone && nodes_[node.parent].root == node.root)) continue;
    const Ref<Camera> camera = node.rect->anchorCamera();
    const float depth = camera                 ? camera->depth
                        : node.parent != kNone ? nodes_[node.parent].cameraDepth
                                               : Node{}.cameraDepth;
    if (depth != node.cameraDepth) return false;
  }
  return true;
}

bool UIScene::Mend() {
  // Where each object's part of the lists begins: at its first panel or widget, the first of its id once sorted.
  FirstNodes& firstNodes = firstNodes_;
  firstNodes.clear();
  for (size_t index = 0; index < nodes_.size(); ++index) {
    if (!nodes_[index].model) firstNodes.emplace_back(arrivals_[index].objectId, index);
  }
  SortFirstNodes();
  std::vector<Ref<Transform>> changes = std::exchange(changed_, {});
  // A change at or under another noted before or after it is walked with that one: an object switched alone and then
  // its parent changed need not be placed among its siblings' nodes.
  if (changes.size() <= kMostChangesSetApart) {
    for (size_t index = 0; index < changes.size(); ++index) {
      for (size_t other = 0; other < changes.size(); ++other) {
        if (other == index || !changes[other] || !IsAtOrUnder(changes[index], changes[other])) continue;
        // Of two at the same object, the first is kept.
        if (changes[index] == changes[other] && other > index) continue;
        changes[index] = nullptr;
        break;
      }
    }
  }
  // An object that left a container since the lists were made may leave its nodes outside the container's part, which
  // only a walk of the object it left from takes away: then several changes climb.
  const bool moved = std::exchange(moved_, false);
  lastHeard_ = {};
  walkedAlone_ = 0;
  std::vector<Part> parts;
  const auto place = [&](bool containers) {
    parts.clear();
    for (const Ref<Transform>& changed : changes) {
      // One destroyed since was noted again, by its parent, as it went.
      if (!changed) continue;
      if (std::optional<Part> part = PartFor(changed, firstNodes, containers)) parts.push_back(std::move(*part));
    }
  };
  // A switch under a container without a panel or widget of its own, such as a group of markers on a screen, walks
  // only that container: climbing to the screen walked all of it. The part of a container may hold no node, which
  // does not nest with others by its place alone, so several changes among which a container's are set apart by the
  // hierarchy, and climb as before only where it and the lists do not agree.
  // Several changes climb anyway once an object moved, which placing them first would only find again.
  const size_t left = std::ranges::count_if(changes, [](const Ref<Transform>& changed) { return bool(changed); });
  place(!(moved && left > 1));
  std::vector<Part> outermost;
  if (parts.size() > 1 && std::ranges::any_of(parts, &Part::container)) {
    std::optional<std::vector<Part>> apart = moved ? std::nullopt : SetApart(parts);
    if (apart) {
      outermost = std::move(*apart);
    } else {
      place(false);
    }
  }
  if (outermost.empty()) {
    // The parts of one tree nest or stand apart; a part inside another is walked with it. Of two with the same nodes,
    // such as a tree's and that of a panel that holds all of them, the higher is walked: what arrived beside the panel
    // has no node yet.
    std::ranges::sort(parts, {}, [](const Part& part) {
      return std::tuple(part.tree, part.first, -static_cast<std::ptrdiff_t>(part.end), DepthOf(part.top));
    });
    for (Part& part : parts) {
      const Part* last = outermost.empty() ? nullptr : &outermost.back();
      if (last && last->tree == part.tree && part.first >= last->first && part.end <= last->end) continue;
      outermost.push_back(std::move(part));
    }
  }
  {
    // From the back, so that the parts still to walk keep their places.
    const Walking walking(walking_);
    for (auto part = outermost.rbegin(); part != outermost.rend(); ++part) {
      WalkAgain(*part);
    }
  }
  // An enabled rectangle that left for a tree that is not walked has no node now.
  if (Uncounted() != uncounted_) return false;
  // A tree left with no enabled rectangle is not walked, as if the lists were made whole.
  for (size_t tree = trees_.size(); tree-- > 0;) {
    const size_t start = treeStarts_[tree];
    const size_t end = tree + 1 < treeStarts_.size() ? treeStarts_[tree + 1] : nodes_.size();
    const auto holdsOne = [](const Node& node) { return node.widget || node.panel; };
    if (std::any_of(nodes_.begin() + static_cast<std::ptrdiff_t>(start),
                    nodes_.begin() + static_cast<std::ptrdiff_t>(end), holdsOne)) {
      continue;
    }
    const Part whole{.first = start, .end = end, .tree = tree};
    DropTree(whole);
  }
  Sort();
  ++generation_;
  ++mendings_;
  return true;
}

std::optional<std::vector<UIScene::Part>> UIScene::SetApart(const std::vector<Part>& parts) {
  // A part whose top is at or under another's is walked with it, the first of several with one top with the others,
  // where the lists agree that its nodes lie in the other's.
  std::vector<Part> apart;
  for (size_t index = 0; index < parts.size(); ++index) {
    const Part& part = parts[index];
    bool within = false;
    for (size_t other = 0; other < parts.size() && !within; ++other) {
      const Part& outer = parts[other];
      if (other == index || outer.tree != part.tree || !IsAtOrUnder(part.top, outer.top)) continue;
      if (part.top == outer.top && other > index) continue;
      if (part.first < outer.first || part.end > outer.end) return std::nullopt;
      within = true;
    }
    if (!within) apart.push_back(part);
  }
  // The rest stand apart in the hierarchy, and are put in the order of the walk, by tree and then as their tops come;
  // their nodes must follow one another in that order.
  for (size_t next = 1; next < apart.size(); ++next) {
    for (size_t place = next; place > 0 && !WalkedBefore(apart[place - 1], apart[place]); --place) {
      std::swap(apart[place - 1], apart[place]);
    }
  }
  for (size_t next = 1; next < apart.size(); ++next) {
    const Part& before = apart[next - 1];
    const Part& after = apart[next];
    if (!WalkedBefore(before, after) || (before.tree == after.tree && before.end > after.first)) return std::nullopt;
  }
  return apart;
}

bool UIScene::WalkedBefore(const Part& first, const Part& second) {
  if (first.tree != second.tree) return first.tree < second.tree;
  // Under the nearest ancestor the two share, the child towards the first comes before the child towards the second.
  std::vector<const Transform*> aboveFirst;
  for (Ref<Transform> above = first.top; above; above = above->parent()) {
    aboveFirst.push_back(above.Get());
  }
  const Transform* towardsSecond = nullptr;
  for (Ref<Transform> above = second.top; above; towardsSecond = above.Get(), above = above->parent()) {
    const auto shared = std::ranges::find(aboveFirst, above.Get());
    if (shared == aboveFirst.end()) continue;
    if (shared == aboveFirst.begin() || !towardsSecond) return false;
    const Transform* const towardsFirst = *(shared - 1);
    for (const Ref<Transform>& child : above->liveChildren()) {
      if (child.Get() == towardsFirst) return true;
      if (child.Get() == towardsSecond) return false;
    }
    return false;
  }
  return false;
}

void UIScene::SortFirstNodes() {
  // The ids rise along the hierarchy for long stretches, each a tree or a part of one made in a piece, so the runs
  // already in order are merged. Each entry is unique, as its node is part of it, so this is the order a sort gives.
  FirstNodes& entries = firstNodes_;
  std::vector<size_t>& runs = sortRuns_;
  runs.assign(1, 0);
  for (size_t index = 1; index < entries.size(); ++index) {
    if (entries[index] < entries[index - 1]) runs.push_back(index);
  }
  runs.push_back(entries.size());
  if (runs.size() - 1 > kMostFirstNodeRuns) {
    std::ranges::sort(entries);
    return;
  }
  for (size_t run = 1; run + 1 < runs.size(); ++run) {
    std::inplace_merge(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(runs[run]),
                       entries.begin() + static_cast<std::ptrdiff_t>(runs[run + 1]));
  }
}

std::optional<UIScene::Part> UIScene::PartFor(const Ref<Transform>& changed, const FirstNodes& firstNodes,
                                              bool containers) const {
  const Ref<Transform> root = changed->root();
  const auto tree = std::ranges::find(treeIds_, root.Id());
  // In a tree that is not walked the change matters only if a rectangle is there now, which the count tells.
  if (tree == treeIds_.end()) return std::nullopt;
  const auto treeIndex = static_cast<size_t>(tree - treeIds_.begin());
  const size_t treeStart = treeStarts_[treeIndex];
  const size_t treeEnd = treeIndex + 1 < treeStarts_.size() ? treeStarts_[treeIndex + 1] : nodes_.size();
  for (Ref<Transform> above = changed; above; above = above->parent()) {
    const auto found = std::ranges::lower_bound(firstNodes, above.Id(), {}, &FirstNodes::value_type::first);
    // An object that came from another tree is walked where it is now by the part of its new parent, and its old
    // nodes by the part of its old one.
    if (found == firstNodes.end() || found->first != above.Id() || found->second < treeStart ||
        found->second >= treeEnd) {
      continue;
    }
    const size_t first = found->second;
    size_t end = first + 1;
    // The nodes under a node follow it, up to the first whose parent comes before it.
    while (end < treeEnd && nodes_[end].parent >= static_cast<int>(first)) {
      ++end;
    }
    Part outer{.first = first, .end = end, .top = above, .around = arrivals_[first].around, .tree = treeIndex};
    if (containers && above != changed) {
      if (std::optional<Part> inner = ContainerPart(changed, outer)) return inner;
    }
    return outer;
  }
  return Part{.first = treeStart, .end = treeEnd, .top = root, .around = {}, .tree = treeIndex};
}

std::optional<UIScene::Part> UIScene::ContainerPart(const Ref<Transform>& container, const Part& outer) const {
  // The objects from the container up to the top's child: each above the container is walked as it is, and passes on
  // what it was given. The container itself is walked again whatever it now is: switched off, or with a widget of its
  // own that it had no node for.
  std::vector<Ref<Transform>> path;
  for (Ref<Transform> above = container; above != outer.top; above = above->parent()) {
    if (!above) return std::nullopt;
    const GameObject& object = *above->gameObject();
    if (above != container) {
      const Parts parts = PartsOf(object);
      if (!object.activeSelf() || parts.root || parts.panel || parts.widget || parts.hasRenderer) return std::nullopt;
    }
    path.push_back(above);
  }
  // What the top gives its children, as Visit finds it.
  GameObject& top = *outer.top->gameObject();
  if (!top.activeSelf()) return std::nullopt;
  const auto [root, panel, widget, hasRenderer] = PartsOf(top);
  Surroundings around = outer.around;
  if (root) around.root = root;
  if ((panel || widget) && around.root && top.layer() == kDefaultLayer) top.set_layer(around.layer);
  if (root || panel || widget) around.layer = top.layer();
  size_t own = 0;
  if (panel && panel->isActiveAndEnabled()) around.parent = static_cast<int>(outer.first + own++);
  if (widget) around.parent = static_cast<int>(outer.first + own++);
  if (own == 0) return std::nullopt;
  if (around.parent != kNone && !around.inModel && hasRenderer) {
    ++own;
    around.inModel = true;
  }
  const int topId = outer.top.Id();
  for (size_t index = outer.first; index < outer.first + own; ++index) {
    if (index >= outer.end || arrivals_[index].objectId != topId) return std::nullopt;
  }
  if (outer.first + own < outer.end && arrivals_[outer.first + own].objectId == topId) return std::nullopt;

  // The container's ancestors up to the top, each with the place in its children reached so far: the nodes come in
  // the order of the walk, and nothing outside the container changed since they were made, so each only moves on.
  std::vector<const Transform*> levels;
  for (size_t step = 1; step < path.size(); ++step) {
    levels.push_back(path[step].Get());
  }
  levels.push_back(outer.top.Get());
  std::vector<size_t> reached(levels.size(), 0);
  const Transform* const inner = container.Get();
  // Where an object stands against the container in the order of the walk: before it, under it or after it.
  enum class Place { Before, Under, After };
  const auto placeOf = [&](const Transform* object) -> std::optional<Place> {
    const Transform* prev = nullptr;
    for (const Transform* above = object; above; prev = above, above = above->parent().Get()) {
      if (above == inner) return Place::Under;
      const auto level = std::ranges::find(levels, above);
      if (level == levels.end()) continue;
      if (!prev) return std::nullopt;
      const auto depth = static_cast<size_t>(level - levels.begin());
      // The child of the common ancestor towards the container.
      const Transform* const towards = path[depth].Get();
      const std::vector<Ref<Transform>>& children = above->liveChildren();
      for (size_t& place = reached[depth]; place < children.size(); ++place) {
        const Transform* const child = children[place].Get();
        if (child == prev) return Place::Before;
        if (child == towards) return Place::After;
      }
      return std::nullopt;
    }
    return std::nullopt;
  };
  // The nodes under the top, by the subtrees of its children's nodes: those before the container, then those under
  // it, then the first after it, which ends its part.
  // The rest are read too: one that came out of the container since the lists were made leaves a node of it among
  // them, and then the container's nodes do not follow one another.
  size_t first = outer.first + own;
  size_t end = outer.end;
  bool underSeen = false;
  bool afterSeen = false;
  for (size_t index = outer.first + own; index < outer.end;) {
    const Node& node = nodes_[index];
    if (node.parent != around.parent) return std::nullopt;
    size_t next = index + 1;
    while (next < outer.end && nodes_[next].parent >= static_cast<int>(index)) {
      ++next;
    }
    const Transform* const object = node.model ? node.model.Get() : node.rect ? node.rect->transform().Get() : nullptr;
    if (!object) return std::nullopt;
    const std::optional<Place> where = placeOf(object);
    if (!where) return std::nullopt;
    if (*where == Place::After) {
      if (!afterSeen) end = index;
      afterSeen = true;
    } else if (afterSeen) {
      return std::nullopt;
    } else if (*where == Place::Before) {
      if (underSeen) return std::nullopt;
      first = next;
    } else if (!underSeen) {
      first = index;
      underSeen = true;
    }
    index = next;
  }
  if (!underSeen) end = first;
  return Part{.first = first, .end = end, .top = container, .around = around, .tree = outer.tree, .container = true};
}

void UIScene::WalkAgain(const Part& part) {
  const auto from = static_cast<std::ptrdiff_t>(part.end);
  std::vector<Node> nodesAfter(std::make_move_iterator(nodes_.begin() + from), std::make_move_iterator(nodes_.end()));
  std::vector<Arrival> arrivalsAfter(std::make_move_iterator(arrivals_.begin() + from),
                                     std::make_move_iterator(arrivals_.end()));
  nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(part.first), nodes_.end());
  arrivals_.erase(arrivals_.begin() + static_cast<std::ptrdiff_t>(part.first), arrivals_.end());
  Visit(part.top, part.around);

  const int shift = static_cast<int>(nodes_.size()) - static_cast<int>(part.end);
  const auto moved = [&](int index) { return index >= static_cast<int>(part.end) ? index + shift : index; };
  for (Node& node : nodesAfter) {
    node.parent = moved(node.parent);
    node.panelIndex = moved(node.panelIndex);
    nodes_.push_back(std::move(node));
  }
  for (Arrival& arrival : arrivalsAfter) {
    arrival.around.parent = moved(arrival.around.parent);
    arrivals_.push_back(std::move(arrival));
  }
  for (size_t tree = part.tree + 1; tree < treeStarts_.size(); ++tree) {
    treeStarts_[tree] = static_cast<size_t>(static_cast<int>(treeStarts_[tree]) + shift);
  }
}

void UIScene::DropTree(const Part& part) {
  const auto first = static_cast<std::ptrdiff_t>(part.first);
  const auto end = static_cast<std::ptrdiff_t>(part.end);
  const int shift = static_cast<int>(part.first) - static_cast<int>(part.end);
  nodes_.erase(nodes_.begin() + first, nodes_.begin() + end);
  arrivals_.erase(arrivals_.begin() + first, arrivals_.begin() + end);
  const auto moved = [&](int index) { return index >= static_cast<int>(part.end) ? index + shift : index; };
  for (size_t index = part.first; index < nodes_.size(); ++index) {
    nodes_[index].parent = moved(nodes_[index].parent);
    nodes_[index].panelIndex = moved(nodes_[index].panelIndex);
    arrivals_[index].around.parent = moved(arrivals_[index].around.parent);
  }
  for (size_t tree = part.tree + 1; tree < treeStarts_.size(); ++tree) {
    treeStarts_[tree] = static_cast<size_t>(static_cast<int>(treeStarts_[tree]) + shift);
  }
  const auto tree = static_cast<std::ptrdiff_t>(part.tree);
  trees_.erase(trees_.begin() + tree);
  treeIds_.erase(treeIds_.begin() + tree);
  treeStarts_.erase(treeStarts_.begin() + tree);
}

std::ptrdiff_t UIScene::Uncounted() const {
  const auto counted = std::ranges::count_if(nodes_, [](const Node& node) { return node.widget || node.panel; });
  return std::ssize(enabled_) - counted;
}

void UIScene::Visit(const Ref<Transform>& transform, Surroundings around) {
  ++visits_;
  GameObject& object = *transform->gameObject();
  if (!object.activeSelf()) return;
  const Surroundings arrival = around;
  const int objectId = transform.Id();

  const auto [root, panel, widget, hasRenderer] = PartsOf(object);
  if (root) around.root = root;
  // A prefab that names no layer would otherwise be invisible on the screen that it is put on.
  if ((panel || widget) && around.root && object.layer() == kDefaultLayer) object.set_layer(around.layer);
  if (root || panel || widget) around.layer = object.layer();
  if (panel && panel->isActiveAndEnabled()) {
    around.parent = AddNode({.rect = panel, .panel = panel}, around, {objectId, arrival});
  }
  // A disabled widget is not drawn, but its children still hang on it.
  if (widget) {
    around.parent = AddNode({.rect = widget, .widget = widget->isActiveAndEnabled() ? widget : nullptr}, around,
                            {objectId, arrival});
  }
  if (around.parent != kNone && !around.inModel && hasRenderer) {
    AddNode({.model = transform}, around, {objectId, arrival});
    around.inModel = true;
  }
  for (const Ref<Transform>& child : transform->liveChildren()) {
    Visit(child, around);
  }
}

int UIScene::AddNode(Node node, const Surroundings& around, Arrival arrival) {
  const int index = static_cast<int>(nodes_.size());
  arrivals_.push_back(std::move(arrival));
  node.root = around.root;
  node.parent = around.parent;
  node.panelIndex = index;
  if (around.parent != kNone) {
    const Node& parent = nodes_[around.parent];
    node.panelDepth = parent.panelDepth;
    node.panelIndex = parent.panelIndex;
    node.depth = parent.depth;
    node.cameraDepth = parent.cameraDepth;
  }
  if (node.root && node.rect && (around.parent == kNone || nodes_[around.parent].root != node.root)) {
    if (const Ref<Camera> camera = node.rect->anchorCamera()) node.cameraDepth = camera->depth;
  }

  if (const std::optional<int> own = node.rect ? node.rect->depth_ : std::nullopt) {
    node.depth = node.panel ? 0 : *own;
    if (node.panel) {
      node.panelDepth = *own;
      node.panelIndex = index;
    }
  }
  nodes_.push_back(std::move(node));
  return index;
}

void UIScene::Sort() {
  // The keys are gathered beside one another and sorted there: reached through the nodes, each comparison read two
  // nodes' memory, and a match sorts the lists again in most frames.
  std::vector<SortKey>& keys = sortKeys_;
  keys.clear();
  keys.reserve(nodes_.size());
  for (int index = 0; index < std::ssize(nodes_); ++index) {
    const Node& node = nodes_[index];
    keys.push_back({node.cameraDepth, node.panelDepth, node.panelIndex, node.depth, index});
  }
  const auto before = [](const SortKey& a, const SortKey& b) {
    return std::tie(a.cameraDepth, a.panelDepth, a.panelIndex, a.depth, a.index) <
           std::tie(b.cameraDepth, b.panelDepth, b.panelIndex, b.depth, b.index);
  };
  // In the order of the hierarchy the keys rise for long runs, one for each stretch of a screen drawn as it is
  // walked, so the runs are merged; many short ones are sorted whole. Each key is unique, so both give one order.
  std::vector<size_t>& runs = sortRuns_;
  runs.assign(1, 0);
  for (size_t index = 1; index < keys.size(); ++index) {
    if (before(keys[index], keys[index - 1])) runs.push_back(index);
  }
  runs.push_back(keys.size());
  if (runs.size() - 1 > kMostRunsToMerge) {
    std::ranges::sort(keys, before);
  } else {
    std::vector<SortKey>& merged = sortScratch_;
    while (runs.size() > 2) {
      merged.resize(keys.size());
      size_t kept = 1;
      size_t run = 0;
      for (; run + 2 < runs.size(); run += 2) {
        std::merge(keys.begin() + static_cast<std::ptrdiff_t>(runs[run]),
                   keys.begin() + static_cast<std::ptrdiff_t>(runs[run + 1]),
                   keys.begin() + static_cast<std::ptrdiff_t>(runs[run + 1]),
                   keys.begin() + static_cast<std::ptrdiff_t>(runs[run + 2]),
                   merged.begin() + static_cast<std::ptrdiff_t>(runs[run]), before);
        runs[kept++] = runs[run + 2];
      }
      // A last run with no partner stays as it is.
      if (run + 2 == runs.size()) {
        std::copy(keys.begin() + static_cast<std::ptrdiff_t>(runs[run]),
                  keys.begin() + static_cast<std::ptrdiff_t>(runs.back()),
                  merged.begin() + static_cast<std::ptrdiff_t>(runs[run]));
        runs[kept++] = runs.back();
      }
      runs.resize(kept);
      keys.swap(merged);
    }
  }
  drawOrder_.resize(nodes_.size());
  for (size_t place = 0; place < keys.size(); ++place) {
    drawOrder_[place] = keys[place].index;
  }
  for (int place = 0; place < std::ssize(drawOrder_); ++place) {
    const Node& node = nodes_[drawOrder_[place]];
    if (node.widget || node.panel) node.rect->drawOrder_ = place;
  }
}

void UIScene::UpdateAnchors() {
  Refresh();
  const Ref<UIRect> none;
  for (const Node& node : nodes_) {
    if (!node.rect || !node.rect->isAnchored()) continue;
    node.rect->FollowAnchors(node.parent == kNone ? none : nodes_[node.parent].rect);
  }
}

}  // namespace quenzo
