#include "engine/ui/drawing/ui_scene.h"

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

const FrameHook kAnchorHook(FramePhase::Layout, [] { UIScene::Shared().UpdateAnchors(); });

enum class Role { Other, Root, Panel, Widget, Renderer };

Role FindRole(const Component& component) {
  if (dynamic_cast<const UIWidget*>(&component)) return Role::Widget;
  if (dynamic_cast<const UIPanel*>(&component)) return Role::Panel;
  if (dynamic_cast<const UIRoot*>(&component)) return Role::Root;
  return dynamic_cast<const Renderer*>(&component) ? Role::Renderer : Role::Other;
}

// Remembered for each class: a match changes the hierarchy in most frames, and the casts were most of the walk.
Role RoleOf(const Component& component) {
  static auto& roles = *new std::unordered_map<const TypeInfo*, Role>();
  const auto [entry, isNew] = roles.try_emplace(&component.GetType());
  if (isNew) entry->second = FindRole(component);
  return entry->second;
}

struct Parts {
  UIRoot* root = nullptr;
  UIPanel* panel = nullptr;
  UIWidget* widget = nullptr;
  bool hasRenderer = false;
};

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

}  // namespace

UIScene& UIScene::Shared() {
  static UIScene& scene = *new UIScene();
  return scene;
}

void UIScene::Add(UIRect& rect) {
  enabled_.insert(&rect);
  InvalidateOrder();
}

void UIScene::Remove(UIRect& rect) {
  enabled_.erase(&rect);
  rect.drawOrder_ = kNone;
  InvalidateOrder();
}

bool UIScene::MayHaveChanged(uint64_t builtAt) const {
  const auto changed = [builtAt](const Ref<Transform>& tree) {
    return !tree || tree->parent() || TreeVersion(tree) > builtAt;
  };
  return std::ranges::any_of(trees_, changed) || Camera::allCameras() != cameras_;
}

void UIScene::Refresh() {
  const uint64_t version = GameObject::HierarchyVersion();
  if (builtAtVersion_ == version) return;
  // In a match the hierarchy changes in most frames, nearly always in the world, which holds no rectangle.
  if (builtAtVersion_ && !MayHaveChanged(*builtAtVersion_)) {
    builtAtVersion_ = version;
    return;
  }
  builtAtVersion_ = version;

  // Only trees that hold a rectangle are walked, which spares the maps.
  std::unordered_set<Ref<Transform>> trees;
  for (const Ref<UIRect>& rect : enabled_) {
    trees.insert(rect->transform()->root());
  }
  nodes_.clear();
  trees_.clear();
  cameras_ = Camera::allCameras();
  for (const Ref<Transform>& top : GameObject::Roots()) {
    if (!trees.contains(top)) continue;
    trees_.push_back(top);
    Visit(top, {});
  }
  Sort();
  ++generation_;
}

void UIScene::Visit(const Ref<Transform>& transform, Surroundings around) {
  GameObject& object = *transform->gameObject();
  if (!object.activeSelf()) return;

  const auto [root, panel, widget, hasRenderer] = PartsOf(object);
  if (root) around.root = root;
  // A prefab that names no layer would otherwise be invisible on the screen that it is put on.
  if ((panel || widget) && around.root && object.layer() == kDefaultLayer) object.set_layer(around.layer);
  if (root || panel || widget) around.layer = object.layer();
  if (panel && panel->isActiveAndEnabled()) around.parent = AddNode({.rect = panel, .panel = panel}, around);
  // A disabled widget is not drawn, but its children still hang on it.
  if (widget) {
    around.parent = AddNode({.rect = widget, .widget = widget->isActiveAndEnabled() ? widget : nullptr}, around);
  }
  if (around.parent != kNone && !around.inModel && hasRenderer) {
    AddNode({.model = transform}, around);
    around.inModel = true;
  }
  for (const Ref<Transform>& child : transform->liveChildren()) {
    Visit(child, around);
  }
}

int UIScene::AddNode(Node node, const Surroundings& around) {
  const int index = static_cast<int>(nodes_.size());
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
  drawOrder_.resize(nodes_.size());
  std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
  std::ranges::sort(drawOrder_, {}, [this](int index) {
    const Node& node = nodes_[index];
    return std::tuple(node.cameraDepth, node.panelDepth, node.panelIndex, node.depth, index);
  });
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
