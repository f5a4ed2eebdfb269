#include "engine/ui/drawing/ui_batcher.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_time.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/drawing/ui_materials.h"
#include "engine/ui/drawing/ui_sheet.h"
#include "engine/ui/layout/ui_layout.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

constexpr int kIndicesInQuad = 6;
constexpr uint32_t kQuadIndices[kIndicesInQuad] = {0, 1, 2, 0, 2, 3};
// Once into a full sheet, once into an emptied one, once into a larger one.
constexpr int kMostAttempts = 3;

const DrawHook kDrawHook(DrawHook::Stage::Scene,
                         [](Ref<Camera> camera, DrawList& list) { UIBatcher::Shared().Submit(*camera, list); });

Rect Intersection(const Rect& a, const Rect& b) {
  const Vector2 min = Vector2::Max(a.min(), b.min());
  return {min, Vector2::Max(min, Vector2::Min(a.max(), b.max())) - min};
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                          std::max(a.yMax(), b.yMax()));
}

std::optional<PixelGrid> GridOf(const Ref<UIRoot>& root) {
  if (!root) return std::nullopt;
  const Transform& transform = *root->transform();
  const float density = 1 / root->pixelSizeAdjustment();
  const float pixelsPerWorldUnit = density / transform.lossyScale().y;
  const Vector2 halfScreen = Vector2(Screen::width(), Screen::height()) / (2 * pixelsPerWorldUnit);
  return PixelGrid{Vector2(transform.position().x, transform.position().y) - halfScreen, pixelsPerWorldUnit, density};
}

// A screen with a camera of its own is left alone by the others, so screens can share a layer, and a scene's camera
// need not mask it out. Each screen's camera is looked for once a camera's turn, not once for each of its runs.
class OwnCameras {
 public:
  bool HasCameraFor(const Ref<UIRoot>& root, int layer) {
    if (!root) return false;
    const auto found = std::ranges::find(found_, root, &std::pair<Ref<UIRoot>, Ref<Camera>>::first);
    const Ref<Camera> camera = found != found_.end()
                                   ? found->second
                                   : found_.emplace_back(root, root->GetComponentInChildren<Camera>()).second;
    return camera && camera->Sees(layer);
  }

 private:
  std::vector<std::pair<Ref<UIRoot>, Ref<Camera>>> found_;
};

// The pixels that the quads of `vertices` cover on a screen of `grid`, within `clip` and the screen, each quad taken as
// the upright rectangle between its opposite corners.
double PixelsCovered(const std::vector<Vertex>& vertices, const PixelGrid& grid, const std::optional<Rect>& clip) {
  const Vector2 screen = Vector2(Screen::width(), Screen::height()) / grid.pixelsPerWorldUnit;
  Rect window{grid.origin, screen};
  if (clip) window = Intersection(window, *clip);
  double pixels = 0;
  for (size_t first = 0; first + 3 < vertices.size(); first += 4) {
    const Vector3 a = vertices[first].position;
    const Vector3 c = vertices[first + 2].position;
    const Rect quad = Rect::MinMaxRect(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
    const Rect shown = Intersection(quad, window);
    pixels += static_cast<double>(shown.width) * shown.height;
  }
  return pixels * grid.pixelsPerWorldUnit * grid.pixelsPerWorldUnit;
}

std::optional<ClipRect> ToClipRect(const std::optional<Rect>& clip, float z) {
  if (!clip) return std::nullopt;
  return ClipRect{{clip->xMin(), clip->yMin(), z}, {clip->xMax(), clip->yMax(), z}};
}

// Of a copy painted ahead, only what lays out and draws the interface is kept: whatever else it holds would wake and
// act as if it were in use.
bool DrawsInterface(const Component& component) {
  return dynamic_cast<const UIRect*>(&component) || dynamic_cast<const UIRoot*>(&component) ||
         dynamic_cast<const UIAnchor*>(&component) || dynamic_cast<const UILayout*>(&component);
}

void KeepDrawingParts(GameObject& object) {
  for (const Ref<Component>& component : std::vector(object.components())) {
    if (const Ref<Camera> camera = component.As<Camera>()) {
      camera->set_enabled(false);
    } else if (!DrawsInterface(*component)) {
      DestroyImmediate(component);
    }
  }
  for (const Ref<Transform>& child : object.transform()->children()) {
    KeepDrawingParts(*child->gameObject());
  }
}

// Takes a copy laid out ahead out of the scene at once, however its laying out ends.
struct Removal {
  Ref<GameObject> copy;
  ~Removal() { DestroyImmediate(copy); }
};

void SwitchOnEveryPart(GameObject& object) {
  object.SetActive(true);
  for (const Ref<Transform>& child : object.transform()->children()) {
    SwitchOnEveryPart(*child->gameObject());
  }
}

}  // namespace

UIBatcher& UIBatcher::Shared() {
  static UIBatcher& batcher = *new UIBatcher();
  return batcher;
}

bool UIBatcher::Run::Continues(const Run& before) const {
  return !before.model && texture == before.texture && clip == before.clip && layer == before.layer &&
         root == before.root;
}

void UIBatcher::Submit(const Camera& camera, DrawList& list) {
  UIScene& scene = UIScene::Shared();
  scene.Refresh();
  const auto isSeen = [&camera](const UIScene::Node& node) {
    return node.rect && camera.Sees(node.rect->gameObject()->layer());
  };
  if (std::ranges::none_of(scene.nodes(), isSeen)) return;

  // The widgets are gathered once for all the cameras of a picture: a match has a camera for each of its screens.
  if (updatedFor_ != DrawHook::picture()) Update();
  updatedFor_ = DrawHook::picture();
  const Ref<UIRoot> cameraRoot = camera.GetComponentInParent<UIRoot>();
  OwnCameras ownCameras;
  int sortingOrder = 0;
  for (const Run& run : runs_) {
    if (!camera.Sees(run.layer)) continue;
    const std::optional<ClipRect> clip = ToClipRect(run.clip, run.clipZ);
    const bool isForeign = run.root != cameraRoot && ownCameras.HasCameraFor(run.root, run.layer);
    if (run.model) list.PlaceModels({run.model, sortingOrder, clip, run.hidden || isForeign});
    if (run.model || isForeign) continue;
    list.Add({.mesh = &mesh_,
              .firstIndex = run.firstQuad * kIndicesInQuad,
              .indexCount = run.quadCount * kIndicesInQuad,
              .material = run.root ? nullptr : UIMaterials::InWorld(),
              .texture = run.texture,
              .sortingOrder = ++sortingOrder,
              .clip = clip,
              .layer = run.layer});
  }
}

int UIBatcher::PaintAhead(const Ref<GameObject>& prefab, Vector3 position, const std::vector<std::string_view>& leftOut,
                          const std::vector<PlacedPart>& placed,
                          const std::vector<std::function<void(GameObject& copy)>>& looks,
                          const std::vector<std::function<void(GameObject& copy)>>& keptLooks) {
  const Ref<GameObject> copy = InstantiateDormant(prefab);
  // Whatever happens on the way, the copy never stays to be drawn.
  const Removal removal{copy};
  for (const std::string_view path : leftOut) {
    if (const Ref<Transform> part = copy->transform()->Find(path)) DestroyImmediate(part->gameObject());
  }
  std::vector<std::pair<Ref<GameObject>, const PlacedPart*>> placedCopies;
  for (const PlacedPart& part : placed) {
    const Ref<Transform> parent = copy->transform()->Find(part.path);
    if (!parent || !part.prefab) continue;
    const Ref<GameObject> placedCopy = InstantiateDormant(part.prefab);
    placedCopy->transform()->SetParent(parent, false);
    placedCopies.emplace_back(placedCopy, &part);
  }
  KeepDrawingParts(*copy);
  copy->transform()->set_position(position);
  copy->EnterScene();
  for (const auto& [placedCopy, part] : placedCopies) {
    if (placedCopy && part->dress) part->dress(*placedCopy);
  }

  UISheet& sheet = UISheet::Shared();
  const int before = sheet.spritesPainted() + sheet.glyphsPainted();
  {
    const UISheet::Sparing sparing;
    // What it shows as it comes first, while the sheet has the most room; then the parts that it shows later.
    FillWidgetsUnder(copy->transform());
    SwitchOnEveryPart(*copy);
    FillWidgetsUnder(copy->transform());
    for (const std::function<void(GameObject & copy)>& look : looks) {
      look(*copy);
      FillWidgetsUnder(copy->transform());
    }
  }
  const int painted = sheet.spritesPainted() + sheet.glyphsPainted() - before;
  if (keptLooks.empty()) return painted;
  // The widgets are filled now, so that only what the kept looks change asks for pictures of its own.
  std::vector<std::pair<const SpriteRecipe*, float>> wanted;
  UIScene& scene = UIScene::Shared();
  for (const std::function<void(GameObject & copy)>& look : keptLooks) {
    look(*copy);
    scene.UpdateAnchors();
    Inherit(scene.nodes());
    for (size_t index = 0; index < scene.nodes().size(); ++index) {
      const UIScene::Node& node = scene.nodes()[index];
      if (!node.widget || node.widget->transform()->root() != copy->transform()) continue;
      if (const std::optional<float> density =
              node.widget->mesh_.NextFillDensity(*node.widget, conditions_[index].grid))
        node.widget->SheetSprites(*density, wanted);
    }
  }
  return painted + sheet.KeepAhead(wanted);
}

int UIBatcher::KeepAhead(const Ref<GameObject>& prefab, Vector3 position, const std::vector<std::string_view>& leftOut,
                         const std::vector<std::function<void(GameObject& copy)>>& looks) {
  const int before = UISheet::Shared().keptWaiting();
  PaintAhead(prefab, position, leftOut, {}, {}, looks);
  return UISheet::Shared().keptWaiting() - before;
}

void UIBatcher::FillWidgetsUnder(const Ref<Transform>& top) {
  UIScene& scene = UIScene::Shared();
  scene.UpdateAnchors();
  Inherit(scene.nodes());
  for (size_t index = 0; index < scene.nodes().size(); ++index) {
    const UIScene::Node& node = scene.nodes()[index];
    if (!node.widget || node.widget->transform()->root() != top) continue;
    // Faded out or scrolled away, a widget is painted all the same: it may be shown so later.
    node.widget->mesh_.Update(*node.widget, 1, conditions_[index].grid);
  }
}

void UIBatcher::Update() {
  const UIScene& scene = UIScene::Shared();
  const bool passedDownChanged = Inherit(scene.nodes());
  shownBefore_.swap(shown_);

  PaintSpritesAhead(scene);
  reshaped_ = false;
  bool changed = false;
  for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
    const int generation = UISheet::Shared().generation();
    changed |= CollectRuns(scene);
    if (generation == UISheet::Shared().generation()) break;
  }
  UISheet::Shared().ForgetPaintedAhead();
  const bool redrawn = changed || shown_ != shownBefore_;
  if (redrawn) RebuildMesh();
  ++gathered_.times;
  gathered_.frame = Time::frameCount();
  if (redrawn || passedDownChanged || reshaped_) ++gathered_.changes;
}

bool UIBatcher::Inherit(const std::vector<UIScene::Node>& nodes) {
  conditions_.resize(nodes.size());
  for (size_t index = 0; index < nodes.size(); ++index) {
    const UIScene::Node& node = nodes[index];
    const bool isTop = node.parent == UIScene::kNone;
    Conditions& own = conditions_[index];
    own = isTop ? Conditions{} : conditions_[node.parent];
    if (isTop || nodes[node.parent].root != node.root) own.grid = GridOf(node.root);
    if (node.rect) own.alpha *= node.rect->alpha();
    if (node.panel && node.panel->hasClipping()) {
      const Rect window = node.panel->RectIn(nullptr);
      own.clip = own.clip ? Intersection(*own.clip, window) : window;
      own.clipZ = node.panel->transform()->position().z;
    }
  }
  bool changed = inherited_.size() != nodes.size();
  inherited_.resize(nodes.size());
  for (size_t index = 0; index < nodes.size(); ++index) {
    auto& before = inherited_[index];
    const Conditions& own = conditions_[index];
    if (before.first == own.alpha && before.second == own.clip) continue;
    before = {own.alpha, own.clip};
    changed = true;
  }
  return changed;
}

// The sprites that the widgets about to be filled again will ask the sheet for are painted first, several at once: a
// screen shown for the first time asks for many.
void UIBatcher::PaintSpritesAhead(const UIScene& scene) {
  wanted_.clear();
  for (const int index : scene.drawOrder()) {
    const UIScene::Node& node = scene.nodes()[index];
    if (!node.widget || conditions_[index].alpha < UIWidget::kInvisibleAlpha) continue;
    if (const std::optional<float> density =
            node.widget->mesh_.FirstFillDensity(*node.widget, conditions_[index].grid)) {
      node.widget->SheetSprites(*density, wanted_);
    }
  }
  UISheet::Shared().PaintAhead(wanted_);
}

bool UIBatcher::CollectRuns(const UIScene& scene) {
  runs_.clear();
  shown_.clear();
  quadCount_ = 0;
  pixelsCovered_ = 0;
  bool changed = false;
  for (const int index : scene.drawOrder()) {
    const UIScene::Node& node = scene.nodes()[index];
    if (node.widget) changed |= AddWidget(node, conditions_[index]);
    if (node.model) AddModel(node, scene.nodes()[node.parent].rect->gameObject()->layer(), conditions_[index]);
  }
  // The mesh holds each run's widgets together, in the order of the runs.
  int firstQuad = 0;
  for (Run& run : runs_) {
    run.firstQuad = firstQuad;
    firstQuad += run.quadCount;
    shown_.insert(shown_.end(), run.widgets.begin(), run.widgets.end());
  }
  return changed;
}

bool UIBatcher::AddWidget(const UIScene::Node& node, const Conditions& conditions) {
  UIWidget& widget = *node.widget;
  if (conditions.alpha < UIWidget::kInvisibleAlpha) return false;
  if (conditions.clip && !conditions.clip->Overlaps(widget.mesh_.Box(widget))) return false;

  const uint32_t revision = widget.mesh_.revision();
  const bool changed = widget.mesh_.Update(widget, conditions.alpha, conditions.grid);
  // A widget that draws nothing may still give a hit area its shape.
  reshaped_ = reshaped_ || widget.mesh_.revision() != revision;
  const int quads = static_cast<int>(widget.mesh_.vertices().size() / 4);
  if (quads == 0) return changed;

  const Ref<Texture> own = widget.DrawnTexture();
  Run run{.texture = own ? own : UISheet::Shared().texture(),
          .clip = conditions.clip,
          .clipZ = conditions.clipZ,
          .root = node.root,
          .layer = widget.gameObject()->layer()};
  const Rect& covered = widget.mesh_.covered();
  Run* joined = RunToJoin(run, covered);
  if (!joined) joined = &runs_.emplace_back(std::move(run));
  joined->quadCount += quads;
  joined->widgets.push_back(&widget);
  joined->coveredByAll = joined->covered.empty() ? covered : Union(joined->coveredByAll, covered);
  joined->covered.push_back(covered);
  quadCount_ += quads;
  if (countPixels && conditions.grid)
    pixelsCovered_ += PixelsCovered(widget.mesh_.vertices(), *conditions.grid, conditions.clip);
  return changed;
}

// Widgets out in the world lie at any depth, so only the last run is joined there, and a model or another screen's
// run keeps its place between what is drawn before and after it.
UIBatcher::Run* UIBatcher::RunToJoin(const Run& run, const Rect& covered) {
  for (auto before = runs_.rbegin(); before != runs_.rend(); ++before) {
    if (run.Continues(*before)) return &*before;
    if (!run.root || before->model || before->root != run.root) return nullptr;
    if (before->coveredByAll.Overlaps(covered) &&
        std::ranges::any_of(before->covered, [&](const Rect& other) { return other.Overlaps(covered); })) {
      return nullptr;
    }
  }
  return nullptr;
}

// Out in the world a model is simply part of the scene.
void UIBatcher::AddModel(const UIScene::Node& node, int layer, const Conditions& conditions) {
  if (!node.root) return;
  runs_.push_back({.model = node.model,
                   .clip = conditions.clip,
                   .clipZ = conditions.clipZ,
                   .root = node.root,
                   .layer = layer,
                   .hidden = conditions.alpha < UIWidget::kInvisibleAlpha});
}

void UIBatcher::RebuildMesh() {
  mesh_.vertices.clear();
  for (const Ref<UIWidget>& widget : shown_) {
    const std::vector<Vertex>& vertices = widget->mesh_.vertices();
    mesh_.vertices.insert(mesh_.vertices.end(), vertices.begin(), vertices.end());
  }
  // The indices depend only on the number of quads.
  const size_t known = mesh_.indices.size();
  mesh_.indices.resize(static_cast<size_t>(quadCount_) * kIndicesInQuad);
  for (size_t i = known; i < mesh_.indices.size(); ++i) {
    mesh_.indices[i] = i / kIndicesInQuad * 4 + kQuadIndices[i % kIndicesInQuad];
  }
  mesh_.MarkChanged();
}

}  // namespace quenzo
