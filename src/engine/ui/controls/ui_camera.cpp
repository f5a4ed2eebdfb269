#include "engine/ui/controls/ui_camera.h"

#include <fmt/ranges.h>

#include <bit>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/pointer_router.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/drawing/ui_batcher.h"
#include "engine/ui/drawing/ui_scene.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {
namespace {

constexpr int kSingleTouchId = 1;
// The places along each side of an area at which a free spot is sought, the middle first.
constexpr std::array kTapShares = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};

constexpr int kAfterWindowEvents = 100;
const FrameHook kHook(FramePhase::Input, &UICamera::UpdateInput, kAfterWindowEvents);

std::vector<Ref<UICamera>>& EnabledCameras() {
  static std::vector<Ref<UICamera>> cameras;
  return cameras;
}

// Those that draw on the screen now, from the front to the back. They are sorted again only when one of the enabled
// cameras has come, gone, been switched, turned to a texture or moved in depth; a frame with no such change reads
// them as they were.
const std::vector<Ref<UICamera>>& FrontToBack() {
  // By instance id, which no later object takes again.
  struct Seen {
    int events;
    int camera;
    bool enabled;
    bool toTexture;
    float depth;
    bool operator==(const Seen&) const = default;
  };
  static std::vector<Seen> seen;
  static std::vector<Seen> now;
  static std::vector<Ref<UICamera>> sorted;
  const std::vector<Ref<UICamera>>& enabled = EnabledCameras();
  now.clear();
  for (const Ref<UICamera>& events : enabled) {
    const Ref<Camera> camera = events->cachedCamera();
    now.push_back(
        camera ? Seen{events.Id(), camera.Id(), camera->enabled(), camera->targetTexture.WasAssigned(), camera->depth}
               : Seen{events.Id(), 0, false, false, 0});
  }
  // The same cameras in the same order and state sort the same.
  if (now == seen) return sorted;
  seen = now;
  sorted = enabled;
  std::erase_if(sorted, [](const Ref<UICamera>& events) {
    const Ref<Camera> camera = events->cachedCamera();
    return !camera || !camera->enabled() || camera->targetTexture.WasAssigned();
  });
  std::ranges::stable_sort(sorted, {}, [](const Ref<UICamera>& events) { return -events->cachedCamera()->depth; });
  return sorted;
}

std::vector<Vector3> PointsOn(Ref<GameObject> object) {
  const Ref<UIHitArea> area = object->GetComponent<UIHitArea>();
  const Ref<Collider> collider = object->GetComponent<Collider>();
  std::vector<Vector3> points;
  for (const float y : kTapShares) {
    for (const float x : kTapShares) {
      if (area) {
        points.push_back(area->WorldPoint({x, y}));
      } else if (collider) {
        const Bounds box = collider->bounds();
        points.push_back(box.min() + Vector3::Scale(box.size(), {x, y, 0.5f}));
      }
    }
  }
  // A model that the control holds may stand where none of those points falls.
  if (area) {
    for (const Ref<Renderer>& model : object->GetComponentsInChildren<Renderer>()) {
      if (model->enabled()) points.push_back(model->bounds().center);
    }
  }
  return points;
}

// The camera of the screen that holds the object, if it has one of its own: then that camera alone draws the screen's
// layers.
Ref<Camera> OwnCameraOf(const GameObject& object) {
  const Ref<UIRoot> root = object.GetComponentInParent<UIRoot>();
  return root ? root->GetComponentInChildren<Camera>() : nullptr;
}

// Whether the camera draws what lies on an object of that layer, as the renderer has it: a screen with a camera of its
// own is drawn by that camera alone.
bool Draws(const Camera& camera, const Ref<Camera>& own, int layer) {
  return !own || own.Get() == &camera || !own->Sees(layer);
}

// What a tap needs to know of the hierarchy, read from it once and kept while the interface's lists, the enabled hit
// areas and the cameras stay as they were; the mouse, the touches and the tests all ask it. What moves, fades or
// resizes without changing the hierarchy is read afresh at every tap. What lies above an entry is found the first time
// a tap reaches it (Complete): a tap reaches few of them, and a match changes the lists in most frames.
class HitLayout {
 public:
  // What lies above a rectangle, nearest first: each link is kept once for its rectangle and points to the link of
  // what lies above that, so the widgets of a screen share the chain they have in common.
  struct Faded {
    Ref<UIRect> item;
    const Faded* rest = nullptr;
  };
  // An object as a tap sees it, read from its components once for the whole walk, and linked to its parent's, so
  // that the widgets and areas of a screen share the chain above them.
  struct Place {
    Ref<Transform> transform;
    Ref<UIWidget> widget;
    // Its first panel, if that is enabled: the one that may clip what lies on or below it.
    Ref<UIPanel> panel;
    // Its first hit area.
    Ref<UIHitArea> area;
    const Place* up = nullptr;
    // The first widget or enabled panel at or above it, as UIRect::parent finds it, once asked.
    mutable std::optional<Ref<UIRect>> rect;
    // The first screen at or above it, once asked.
    mutable std::optional<Ref<UIRoot>> root;
  };
  using Clips = Place;
  using Owners = Place;

  // An enabled widget, at its place in the order of drawing.
  struct Painted {
    Ref<UIWidget> widget;
    // The screen it lies on, as the lists have it.
    Ref<UIRoot> root;
    // The camera of its screen, once asked.
    mutable bool cameraKnown = false;
    mutable Ref<Camera> ownCamera;
    // The rest once completed.
    mutable bool complete = false;
    // The widget and every rectangle above it whose alpha it is drawn with.
    mutable const Faded* faded = nullptr;
    // The enabled panels that may clip it.
    mutable const Clips* clips = nullptr;
    // The first hit area of the widget's object and of each object above it.
    mutable const Owners* owners = nullptr;
  };
  struct Area {
    Ref<UIHitArea> area;
    Ref<UIRect> shape;
    mutable bool cameraKnown = false;
    mutable Ref<Camera> ownCamera;
    mutable bool complete = false;
    // As for a widget, of the area's shape and of the area's own object.
    mutable const Faded* faded = nullptr;
    mutable const Clips* clips = nullptr;
  };

  static const HitLayout& Current() {
    static HitLayout& layout = *new HitLayout();
    layout.Refresh();
    return layout;
  }

  // By place in the order of drawing, from the back to the front; an empty widget where a disabled one or a model is.
  std::vector<Painted> painted;
  std::vector<Area> areas;
  // A run of `painted` whose widgets lie on one screen, [first, end), and that screen's own camera, if it has one.
  struct Screen {
    size_t first = 0;
    size_t end = 0;
    Ref<Camera> ownCamera;
  };
  // Raised each time the lists above are read again.
  uint64_t reading = 0;

  // UIRect::finalAlpha, multiplied in the same order, from the top down.
  static float FinalAlpha(const Faded* faded) { return faded ? faded->item->alpha() * FinalAlpha(faded->rest) : 1; }

  // UIPanel::IsVisible for a world point.
  static bool IsUnclipped(const Clips* clips, Vector3 worldPoint) {
    for (; clips; clips = clips->up) {
      const Ref<UIPanel>& panel = clips->panel;
      if (panel && panel->hasClipping() && !panel->RectIn(nullptr).Contains({worldPoint.x, worldPoint.y})) {
        return false;
      }
    }
    return true;
  }

  // Calls `visit` with each hit area of the chain, nearest first, until it answers true.
  template <class Visit>
  static void ForEachOwner(const Owners* owners, Visit visit) {
    for (; owners; owners = owners->up) {
      if (owners->area && visit(owners->area)) return;
    }
  }

  // The camera of the entry's screen, if that has one of its own, once for each reading of the lists: then only that
  // camera hits the entry. An area's is asked once a ray meets it.
  const Ref<Camera>& OwnCamera(const Painted& entry) const {
    if (!entry.cameraKnown) {
      entry.cameraKnown = true;
      entry.ownCamera = entry.root ? above_.OwnCamera(entry.root) : nullptr;
    }
    return entry.ownCamera;
  }
  const Ref<Camera>& OwnCamera(const Area& entry) const {
    if (!entry.cameraKnown) {
      entry.cameraKnown = true;
      // The screen and its camera are looked up once for each screen, not for each of its areas.
      const Ref<UIRoot> root = Above::RootOf(above_.PlaceOf(entry.area->transform()));
      entry.ownCamera = root ? above_.OwnCamera(root) : nullptr;
    }
    return entry.ownCamera;
  }

  // Finds what lies above the entry, once for each reading of the lists.
  const Painted& Complete(const Painted& entry) const {
    if (entry.complete || !entry.widget) return entry;
    entry.complete = true;
    OwnCamera(entry);
    entry.faded = above_.FadedWith(entry.widget);
    entry.clips = entry.owners = above_.PlaceOf(entry.widget->transform());
    return entry;
  }
  const Area& Complete(const Area& entry) const {
    if (entry.complete) return entry;
    entry.complete = true;
    OwnCamera(entry);
    entry.faded = above_.FadedWith(entry.shape);
    entry.clips = above_.PlaceOf(entry.area->transform());
    return entry;
  }

  // The runs of `painted` that lie on one screen, from the back to the front, found once for each reading of the
  // lists: the order of drawing takes the screens one after another, by their cameras' depths, so that an event
  // camera passes over the whole of a screen that another camera alone draws, where it looked at each of its widgets.
  const std::vector<Screen>& Screens() const {
    if (screensKnown_) return screens_;
    screensKnown_ = true;
    screens_.clear();
    for (size_t place = 0; place < painted.size(); ++place) {
      const Painted& entry = painted[place];
      if (!entry.widget) continue;
      if (!screens_.empty() && painted[screens_.back().end - 1].root == entry.root) {
        screens_.back().end = place + 1;
        continue;
      }
      screens_.push_back({place, place + 1, OwnCamera(entry)});
    }
    return screens_;
  }

  // UIHitArea::Raycast, with the shape already found.
  std::optional<UIHitArea::Hit> Raycast(const Area& entry, const Ray& ray) const {
    const std::optional<Vector3> point = entry.area->Meet(ray, entry.shape);
    if (!point) return std::nullopt;
    Complete(entry);
    if (FinalAlpha(entry.faded) < UIWidget::kInvisibleAlpha || !IsUnclipped(entry.clips, *point)) return std::nullopt;
    return UIHitArea::Hit{*point, entry.shape->raycastDepth()};
  }

  // UIWidget::PaintsAt, with the rectangles and panels above already found.
  static bool PaintsAt(const Painted& entry, Vector3 worldPoint) {
    const UIWidget& widget = *entry.widget;
    if (!widget.isActiveAndEnabled()) return false;
    const std::optional<Rect> shown = widget.paintedRect();
    if (!shown || shown->width <= 0 || shown->height <= 0) return false;
    const Vector3 local = widget.transform()->InverseTransformPoint(worldPoint);
    if (!shown->Contains({local.x, local.y})) return false;
    const Vector3 scale = widget.transform()->lossyScale();
    return scale.x * scale.y != 0 && FinalAlpha(entry.faded) >= UIWidget::kInvisibleAlpha &&
           IsUnclipped(entry.clips, worldPoint);
  }

 private:
  void Refresh() {
    UIScene& scene = UIScene::Shared();
    scene.Refresh();
    const std::vector<Ref<UIHitArea>>& enabled = UIHitArea::All();
    std::vector<Ref<Camera>> cameras = Camera::allCameras();
    if (generation_ == scene.generation() && enabled == areaList_ && cameras == cameras_) return;
    generation_ = scene.generation();
    areaList_ = enabled;
    cameras_ = std::move(cameras);
    ++reading;
    screensKnown_ = false;

    const std::vector<UIScene::Node>& nodes = scene.nodes();
    // The widgets of a screen share most of what lies above them, so each rectangle's and each object's part is
    // found once for every entry completed until the lists change, and kept with the entries that point to it.
    painted.clear();
    areas.clear();
    above_.Clear();
    painted.reserve(scene.drawOrder().size());
    for (const int index : scene.drawOrder()) {
      Painted& entry = painted.emplace_back();
      if (!nodes[index].widget) continue;
      entry.widget = nodes[index].widget;
      entry.root = nodes[index].root;
    }
    areas.reserve(enabled.size());
    for (const Ref<UIHitArea>& area : enabled) {
      areas.push_back({.area = area, .shape = area->Shape()});
    }
  }

  // What lies above rectangles and objects, remembered through one walk of the hierarchy, which does not change
  // during it. Its tables are kept from one walk to the next, so that a walk after a change reuses their room.
  class Above {
   public:
    void Clear() {
      faded_.clear();
      places_.clear();
      cameras_.clear();
      lastRoot_ = nullptr;
      lastCamera_ = nullptr;
    }

    // The rectangle and every rectangle above it whose alpha it is drawn with.
    const Faded* FadedWith(const Ref<UIRect>& rect) {
      if (!rect) return nullptr;
      if (const auto found = faded_.find(rect.Get()); found != faded_.end()) return &found->second;
      const Faded* rest = FadedWith(ParentOf(*rect));
      return &faded_.emplace(rect.Get(), Faded{rect, rest}).first->second;
    }

    // The object of the transform, and each one above it.
    const Place* PlaceOf(const Ref<Transform>& transform) {
      if (!transform) return nullptr;
      if (const auto found = places_.find(transform.Get()); found != places_.end()) return &found->second;
      Place place{.transform = transform,
                  .widget = transform->GetComponent<UIWidget>(),
                  .panel = transform->GetComponent<UIPanel>(),
                  .area = transform->GetComponent<UIHitArea>()};
      if (place.panel && !place.panel->enabled()) place.panel = nullptr;
      place.up = PlaceOf(transform->parent());
      return &places_.emplace(transform.Get(), std::move(place)).first->second;
    }

    // GameObject::GetComponentInParent<UIRoot>.
    static Ref<UIRoot> RootOf(const Place* place) {
      if (!place) return nullptr;
      if (!place->root) {
        const Ref<UIRoot> own = place->transform->GetComponent<UIRoot>();
        place->root = own ? own : RootOf(place->up);
      }
      return *place->root;
    }

    // The widgets of a screen follow one another in the order of drawing, so the last screen asked is kept at hand.
    const Ref<Camera>& OwnCamera(const Ref<UIRoot>& root) {
      if (root.Get() == lastRoot_) return *lastCamera_;
      const auto [found, isNew] = cameras_.try_emplace(root.Get());
      if (isNew) found->second = root->GetComponentInChildren<Camera>();
      lastRoot_ = root.Get();
      lastCamera_ = &found->second;
      return found->second;
    }

   private:
    // UIRect::parent: an enabled panel beside the rectangle, or else the first widget or enabled panel above it.
    Ref<UIRect> ParentOf(const UIRect& rect) {
      const Place* own = PlaceOf(rect.transform());
      if (own->panel && static_cast<const UIRect*>(own->panel.Get()) != &rect) return own->panel;
      return RectAtOrAbove(own->up);
    }

    static Ref<UIRect> RectAtOrAbove(const Place* place) {
      if (!place) return nullptr;
      if (!place->rect) {
        if (place->widget) {
          place->rect = place->widget;
        } else if (place->panel) {
          place->rect = place->panel;
        } else {
          place->rect = RectAtOrAbove(place->up);
        }
      }
      return *place->rect;
    }

    // Their entries stay where they are as the maps grow.
    std::unordered_map<const UIRect*, Faded> faded_;
    std::unordered_map<const Transform*, Place> places_;
    std::unordered_map<const UIRoot*, Ref<Camera>> cameras_;
    const UIRoot* lastRoot_ = nullptr;
    const Ref<Camera>* lastCamera_ = nullptr;
  };

  mutable Above above_;
  mutable std::vector<Screen> screens_;
  mutable bool screensKnown_ = false;
  std::optional<uint64_t> generation_;
  std::vector<Ref<UIHitArea>> areaList_;
  std::vector<Ref<Camera>> cameras_;
};

}  // namespace

QUENZO_REGISTER(UICamera);

void UICamera::Describe(Schema<UICamera>& schema) {
  schema.Field("eventType", &UICamera::eventType)
      .Field("eventReceiverMask", &UICamera::eventReceiverMask)
      .Field("allowMultiTouch", &UICamera::allowMultiTouch)
      .Field("touchDragThreshold", &UICamera::touchDragThreshold)
      .Field("touchClickThreshold", &UICamera::touchClickThreshold)
      .Field("mouseDragThreshold", &UICamera::mouseDragThreshold)
      .Field("mouseClickThreshold", &UICamera::mouseClickThreshold);
}

void UICamera::OnEnable() {
  EnabledCameras().push_back(this);
}

void UICamera::OnDisable() {
  std::erase(EnabledCameras(), Ref<UICamera>(this));
}

Ref<Camera> UICamera::cachedCamera() const {
  if (!camera_) camera_ = GetComponent<Camera>();
  return camera_;
}

Ref<UICamera> UICamera::eventHandler() {
  const std::vector<Ref<UICamera>>& cameras = FrontToBack();
  return cameras.empty() ? nullptr : cameras.front();
}

Ref<Camera> UICamera::mainCamera() {
  const Ref<UICamera> handler = eventHandler();
  return handler ? handler->cachedCamera() : nullptr;
}

Ref<UICamera> UICamera::FindCameraForLayer(int layer) {
  for (const Ref<UICamera>& events : FrontToBack()) {
    if (events->cachedCamera()->Sees(layer)) return events;
  }
  return nullptr;
}

namespace {

// Raycast's looks through what is drawn.
uint64_t looks = 0;

// Whether a hit area meets the ray, kept through one look from one event camera's turn to the next: the cameras of
// the screens mostly cast the same ray, and whether it meets an area does not depend on the camera that asks.
struct AreaMeeting {
  bool known = false;
  Ray ray;
  std::optional<UIHitArea::Hit> hit;
};

bool IsSameRay(const Ray& a, const Ray& b) {
  const auto same = [](Vector3 u, Vector3 v) { return u.x == v.x && u.y == v.y && u.z == v.z; };
  return same(a.origin, b.origin) && same(a.direction, b.direction);
}

// What a tap at the screen point hits of what the event camera draws.
UIHit RaycastOwnLayers(const UICamera& events, const HitLayout& layout, Vector2 screenPoint,
                       std::vector<AreaMeeting>& meetings) {
  const Ref<Camera> camera = events.cachedCamera();
  if (!camera->pixelRect().Contains(screenPoint)) return {};
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  const LayerMask layers = camera->cullingMask & events.eventReceiverMask;

  if (events.eventType == UIEventType::World) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, camera->farClipPlane - camera->nearClipPlane, layers)) return {};
    return {hit.collider->gameObject(), camera, hit.point};
  }

  // The hit areas that the ray meets, and the widgets painted where it passes, each from the front to the back.
  struct AreaHit {
    Ref<UIHitArea> area;
    Vector3 point;
    int order = 0;
  };
  std::vector<AreaHit> areas;
  for (size_t index = 0; index < layout.areas.size(); ++index) {
    const HitLayout::Area& entry = layout.areas[index];
    if (!entry.area) continue;
    const int layer = entry.area->gameObject()->layer();
    if (!layers.Contains(layer)) continue;
    AreaMeeting& meeting = meetings[index];
    if (!meeting.known || !IsSameRay(meeting.ray, ray)) meeting = {true, ray, layout.Raycast(entry, ray)};
    // Another screen's area is its own camera's alone.
    if (meeting.hit && Draws(*camera, layout.OwnCamera(entry), layer)) {
      areas.push_back({entry.area, meeting.hit->point, meeting.hit->order});
    }
  }
  std::ranges::stable_sort(areas, std::greater{}, &AreaHit::order);
  const auto ownerOf = [&areas](const HitLayout::Painted& entry) -> const AreaHit* {
    const AreaHit* owner = nullptr;
    HitLayout::ForEachOwner(entry.owners, [&](const Ref<UIHitArea>& area) {
      const auto met = std::ranges::find(areas, area, &AreaHit::area);
      if (met != areas.end()) owner = &*met;
      return owner != nullptr;
    });
    return owner;
  };

  Ref<UIWidget> cover;
  std::vector<Ref<UIHitArea>> covered;
  // An area reached before anything is painted takes the tap; past a painted widget with no hit area of its own, only
  // an area of which nothing is painted there does.
  const auto reach = [&](const AreaHit& met) -> UIHit {
    if (!cover) return {met.area->gameObject(), camera, met.point, nullptr};
    if (std::ranges::find(covered, met.area) != covered.end()) return {nullptr, camera, met.point, cover};
    return {met.area->gameObject(), camera, met.point, cover};
  };
  const bool headOn = camera->orthographic && std::abs(ray.direction.z) > 1 - kVectorEpsilon;
  const int received = layers;
  size_t nextArea = 0;
  const std::vector<HitLayout::Screen>& screens = layout.Screens();
  for (auto screen = screens.rbegin(); screen != screens.rend(); ++screen) {
    // Its own camera alone draws every layer that this one takes there.
    if (screen->ownCamera && screen->ownCamera != camera && (screen->ownCamera->cullingMask & received) == received) {
      continue;
    }
    for (size_t index = screen->end; index-- > screen->first;) {
      const int place = static_cast<int>(index);
      const HitLayout::Painted& entry = layout.painted[index];
      const Ref<UIWidget>& widget = entry.widget;
      if (!widget) continue;
      const int layer = widget->gameObject()->layer();
      // Another screen's widget is its own camera's alone.
      if (!layers.Contains(layer) || !Draws(*camera, screen->ownCamera, layer)) continue;
      // Seen straight on, every widget of a screen lies under the same point of the world's x and y.
      if (headOn && !widget->worldBox().Contains({ray.origin.x, ray.origin.y})) continue;
      const std::optional<Vector3> point = PointOnPlane(ray, widget->transform());
      if (!point || !HitLayout::PaintsAt(layout.Complete(entry), *point)) continue;
      // A widget goes before an area of the same place: that is its own.
      if (nextArea < areas.size() && areas[nextArea].order > place) return reach(areas[nextArea]);
      const AreaHit* owner = ownerOf(entry);
      if (!cover && owner) return {owner->area->gameObject(), camera, owner->point, widget};
      if (!cover) {
        cover = widget;
      } else if (owner) {
        covered.push_back(owner->area);
      }
    }
  }
  if (nextArea < areas.size()) return reach(areas[nextArea]);
  if (cover) return {nullptr, camera, PointOnPlane(ray, cover->transform()).value_or(Vector3::zero), cover};
  return {};
}

}  // namespace

uint64_t UICamera::raycasts() {
  return looks;
}

UIHit UICamera::Raycast(Vector2 screenPoint) {
  ++looks;
  // Nothing changes between the cameras' turns.
  const HitLayout& layout = HitLayout::Current();
  static std::vector<AreaMeeting> meetings;
  meetings.assign(layout.areas.size(), {});
  for (const Ref<UICamera>& events : FrontToBack()) {
    // A widget painted in front covers what the cameras behind would hit.
    if (UIHit hit = RaycastOwnLayers(*events, layout, screenPoint, meetings); hit.object || hit.shown) return hit;
  }
  return {};
}

namespace {

// What a look at one screen point reads that the gathering of widgets does not tell: each event camera's ray there,
// each hit area's place and size, and the rectangle and place of a panel that gives one its shape. False where a
// camera hits the world's colliders, which may move at any time.
bool ReadUndrawnInputs(Vector2 screenPoint, const HitLayout& layout, std::vector<uint32_t>& read) {
  read.clear();
  const auto add = [&read](auto value) {
    if constexpr (std::is_same_v<decltype(value), float>) {
      read.push_back(std::bit_cast<uint32_t>(value));
    } else {
      read.push_back(static_cast<uint32_t>(value));
    }
  };
  const auto addVector = [&add](Vector3 value) {
    add(value.x);
    add(value.y);
    add(value.z);
  };
  const auto addRect = [&add](const Rect& rect) {
    add(rect.x);
    add(rect.y);
    add(rect.width);
    add(rect.height);
  };
  for (const Ref<UICamera>& events : FrontToBack()) {
    if (events->eventType == UIEventType::World) return false;
    const Ref<Camera> camera = events->cachedCamera();
    add(events.Id());
    add(camera->cullingMask & events->eventReceiverMask);
    add(camera->orthographic);
    const bool within = camera->pixelRect().Contains(screenPoint);
    add(within);
    if (!within) continue;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    addVector(ray.origin);
    addVector(ray.direction);
  }
  for (const HitLayout::Area& entry : layout.areas) {
    if (!entry.area) continue;
    const UIHitArea& area = *entry.area;
    add(area.transform()->version());
    add(area.size.x);
    add(area.size.y);
    add(area.center.x);
    add(area.center.y);
    add(area.padding);
    if (!entry.shape) continue;
    add(entry.shape->enabled());
    // A widget's size and place are told by its gathering; a panel's rectangle, and where it lies when it is beneath
    // the area's own object, are read here.
    if (dynamic_cast<const UIWidget*>(entry.shape.Get())) continue;
    addRect(entry.shape->localRect());
    if (entry.shape->transform() != area.transform()) add(entry.shape->transform()->version());
  }
  return true;
}

// The last look of the resting pointer, and what it read.
struct HoverLook {
  bool valid = false;
  Vector2 point;
  Ref<GameObject> object;
  uint64_t reading = 0;
  UIBatcher::Gathered gathered;
  int frame = 0;
  std::vector<uint32_t> read;
};

bool IsPartOf(const Ref<UIWidget>& widget, const Ref<GameObject>& object) {
  for (Ref<Transform> above = widget ? widget->transform() : nullptr; above; above = above->parent()) {
    if (above == object->transform()) return true;
  }
  return false;
}

// Whether a tap there reaches the object, and the player sees what is tapped.
bool IsSeenAndReached(const UIHit& hit, Vector2 screenPoint, const Ref<GameObject>& object,
                      const Ref<UICamera>& events) {
  if (hit.object != object) return false;
  if (events->eventType == UIEventType::World) return true;
  if (IsPartOf(hit.shown, object)) return hit.shown->finalAlpha() >= UIWidget::kFaintAlpha;
  // A model shown on the control, such as an item on its card, is drawn for it where the model is.
  const Ref<UIWidget> shape = object->GetComponent<UIWidget>();
  return !hit.shown && (!shape || shape->finalAlpha() >= UIWidget::kFaintAlpha) &&
         UICamera::ShowsModelAt(object, screenPoint);
}

// The cameras that draw onto the screen, the frontmost first.
std::vector<Ref<Camera>> ScreenCameras() {
  std::vector<Ref<Camera>> cameras = Camera::allCameras();
  std::erase_if(cameras, [](const Ref<Camera>& camera) {
    return !camera->enabled() || !camera->gameObject()->activeInHierarchy() || camera->targetTexture.WasAssigned();
  });
  std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return -camera->depth; });
  return cameras;
}

std::string PathOf(const Ref<GameObject>& object) {
  return object ? object->Path() : "nothing";
}

// Whether anything is drawn for the object at all, before any point of it is tried.
bool ShowsAnything(const Ref<GameObject>& object) {
  for (const Ref<UIWidget>& widget : object->GetComponentsInChildren<UIWidget>()) {
    if (widget->paintedRect() && widget->isVisible() && widget->finalAlpha() >= UIWidget::kFaintAlpha) return true;
  }
  return static_cast<bool>(object->GetComponentInChildren<Renderer>());
}

}  // namespace

Ref<GameObject> UICamera::HoveredAt(Vector2 screenPoint, std::optional<UIHit>* fresh) {
  static HoverLook last;
  static std::vector<uint32_t> now;
  const HitLayout& layout = HitLayout::Current();
  const UIBatcher::Gathered& gathered = UIBatcher::Shared().gathered();
  const int frame = Time::frameCount();
  // A finger held down grows the area it pressed.
  const bool readable = PointerRouter::Instance().touches.empty() && ReadUndrawnInputs(screenPoint, layout, now);
  // The widgets are gathered as they are drawn, in every frame since the last look and in the one before it, and
  // found as they were each time: so nothing drawn has changed since that look, but what changed after the last
  // gathering, which the next one tells.
  const bool drawnEachFrame = gathered.frame == frame - 1;
  if (readable && drawnEachFrame && last.valid && last.point == screenPoint && last.reading == layout.reading &&
      gathered.changes == last.gathered.changes &&
      gathered.times - last.gathered.times >= static_cast<uint64_t>(frame - last.frame) && now == last.read) {
    return last.object;
  }
  const UIHit hit = Raycast(screenPoint);
  const Ref<GameObject> object = hit.object;
  if (fresh) *fresh = hit;
  last.valid = readable && drawnEachFrame;
  if (last.valid) {
    last.point = screenPoint;
    last.object = object;
    last.reading = layout.reading;
    last.gathered = gathered;
    last.frame = frame;
    std::swap(last.read, now);
  }
  return object;
}

std::optional<Vector2> UICamera::FindTapPoint(Ref<GameObject> object) {
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  // A copy: the raycasts below read the list again.
  const std::vector<Ref<UICamera>> cameras = FrontToBack();
  for (const Ref<UICamera>& events : cameras) {
    if (!events->cachedCamera()->Sees(object->layer())) continue;
    if (events->eventType == UIEventType::UI && !ShowsAnything(object)) continue;
    for (const Vector3& point : PointsOn(object)) {
      const Vector2 screenPoint = events->cachedCamera()->WorldToScreenPoint(point);
      if (IsSeenAndReached(Raycast(screenPoint), screenPoint, object, events)) return screenPoint;
    }
  }
  return std::nullopt;
}

bool UICamera::ShowsModelAt(Ref<GameObject> object, Vector2 screenPoint) {
  if (!object || !object->activeInHierarchy()) return false;
  const std::vector<Ref<Camera>> cameras = ScreenCameras();
  for (const Ref<Renderer>& model : object->GetComponentsInChildren<Renderer>()) {
    if (!model->enabled()) continue;
    const int layer = model->gameObject()->layer();
    const Ref<Camera> own = OwnCameraOf(*model->gameObject());
    const Bounds box = model->bounds();
    for (const Ref<Camera>& camera : cameras) {
      if (!camera->Sees(layer) || !Draws(*camera, own, layer) || !camera->pixelRect().Contains(screenPoint)) continue;
      if (box.IntersectRay(camera->ScreenPointToRay(screenPoint))) return true;
    }
  }
  return false;
}

Ref<UIWidget> UICamera::PaintedAt(Vector2 screenPoint) {
  const std::vector<Ref<UIWidget>> painted = AllPaintedAt(screenPoint);
  return painted.empty() ? nullptr : painted.front();
}

std::vector<Ref<UIWidget>> UICamera::AllPaintedAt(Vector2 screenPoint) {
  std::vector<Ref<UIWidget>> painted;
  const HitLayout& layout = HitLayout::Current();
  for (const Ref<Camera>& camera : ScreenCameras()) {
    if (!camera->pixelRect().Contains(screenPoint)) continue;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    for (auto entry = layout.painted.rbegin(); entry != layout.painted.rend(); ++entry) {
      if (!entry->widget) continue;
      const int layer = entry->widget->gameObject()->layer();
      if (!camera->Sees(layer) || !Draws(*camera, layout.Complete(*entry).ownCamera, layer)) continue;
      const std::optional<Vector3> point = PointOnPlane(ray, entry->widget->transform());
      if (point && HitLayout::PaintsAt(*entry, *point)) painted.push_back(entry->widget);
    }
  }
  return painted;
}

bool UICamera::IsOnScreen(Ref<GameObject> object) {
  if (!object || !object->activeInHierarchy()) return false;
  const Ref<UIRoot> root = object->GetComponentInParent<UIRoot>();
  const Ref<Camera> own = root ? root->GetComponentInChildren<Camera>() : nullptr;
  if (own && own->Sees(object->layer())) return own->enabled() && own->gameObject()->activeInHierarchy();
  return std::ranges::any_of(Camera::allCameras(), [&](const Ref<Camera>& camera) {
    return camera->enabled() && camera->Sees(object->layer());
  });
}

std::string UICamera::WhyNotTappable(Ref<GameObject> object) {
  if (!object) return "there is no such object";
  if (!object->activeInHierarchy()) {
    Ref<Transform> inactive = object->transform();
    while (inactive->parent() && !inactive->parent()->gameObject()->activeInHierarchy())
      inactive = inactive->parent();
    return fmt::format("it is hidden: {} is not active", inactive->gameObject()->Path());
  }
  const Ref<UIHitArea> area = object->GetComponent<UIHitArea>();
  if (!area && !object->GetComponent<Collider>()) return "it takes no taps: it has no hit area";
  if (area && !area->enabled()) return "it takes no taps: its hit area is switched off";
  if (FindTapPoint(object)) return "";
  if (!IsOnScreen(object)) return "no camera draws it: its screen's camera is off";
  std::vector<std::string> reasons;
  const auto note = [&reasons](std::string reason) {
    if (std::ranges::find(reasons, reason) == reasons.end()) reasons.push_back(std::move(reason));
  };
  bool seen = false;
  const std::vector<Ref<UICamera>> cameras = FrontToBack();
  for (const Ref<UICamera>& events : cameras) {
    if (!events->cachedCamera()->Sees(object->layer())) continue;
    seen = true;
    const Rect pixels = events->cachedCamera()->pixelRect();
    for (const Vector3& point : PointsOn(object)) {
      const Vector2 screenPoint = events->cachedCamera()->WorldToScreenPoint(point);
      if (!pixels.Contains(screenPoint)) {
        note("it is off the screen");
        continue;
      }
      const UIHit hit = Raycast(screenPoint);
      if (hit.object == object) {
        if (!IsPartOf(hit.shown, object)) {
          note("nothing is drawn for it");
        } else {
          note(fmt::format("it is too faint to see ({} has an alpha of {:.2f})", hit.shown->gameObject()->Path(),
                           hit.shown->finalAlpha()));
        }
      } else if (hit.object || hit.shown) {
        note(fmt::format("it is covered by {}", PathOf(hit.shown ? hit.shown->gameObject() : hit.object)));
      } else if (const Ref<UIWidget> shape = object->GetComponentInChildren<UIWidget>();
                 shape && shape->finalAlpha() < UIWidget::kInvisibleAlpha) {
        note(fmt::format("it is transparent ({} has an alpha of 0)", shape->gameObject()->Path()));
      } else if (const Ref<UIPanel> panel = UIPanel::Find(object->transform()); panel && panel->hasClipping()) {
        note(fmt::format("it is clipped away by {}", panel->gameObject()->Path()));
      } else {
        note("it is scaled away or out of reach");
      }
    }
  }
  if (!seen) return "no camera that takes taps shows its layer";
  if (reasons.size() > 3) reasons.resize(3);
  return fmt::format("{}", fmt::join(reasons, "; "));
}

void UICamera::UpdateInput() {
  PointerRouter& router = PointerRouter::Instance();
  const Ref<UICamera> handler = eventHandler();
  // While a scene gives way to the next, what is drawn is on its way out: a tap there was aimed at a screen that is
  // going, and must press neither its buttons nor, once it has gone, the buttons of the next one in its place. A
  // finger that lands now is let go of without a click, and is not followed when the next scene comes.
  if (!handler || SceneManager::IsLoading()) {
    router.CancelAllBut({});
    router.Hover(nullptr);
    return;
  }
  if (multiTouchGate) handler->allowMultiTouch = multiTouchGate();
  router.BeginInput();
  // Whatever a message throws, the answers of this input are not kept past it.
  struct Ended {
    PointerRouter& router;
    ~Ended() { router.EndInput(); }
  } const ended{router};
  router.LookUnderPointer();
  handler->ProcessTouchInput();
  router.TrackMouse();
}

void UICamera::ProcessTouchInput() const {
  std::vector<Touch> inputs = Input::touches();
  if (!allowMultiTouch && inputs.size() > 1) inputs.resize(1);
  PointerRouter& router = PointerRouter::Instance();
  router.CancelAllBut(inputs);
  for (const Touch& input : inputs) {
    router.Track(input, allowMultiTouch ? input.fingerId : kSingleTouchId, *this);
  }
}

bool UICamera::ChangedUnderRestingPointer() {
  return PointerRouter::Instance().ChangedUnderRestingPointer();
}

UITouch* UICamera::currentTouch() {
  return PointerRouter::Instance().current;
}

int UICamera::currentTouchID() {
  return currentTouch() != nullptr ? currentTouch()->id : -1;
}

UITouch* UICamera::GetTouch(int id) {
  std::list<UITouch>& touches = PointerRouter::Instance().touches;
  const auto touch = std::ranges::find(touches, id, &UITouch::id);
  return touch == touches.end() ? nullptr : &*touch;
}

Vector2 UICamera::lastTouchPosition() {
  return PointerRouter::Instance().lastPosition;
}

bool UICamera::IsPressed(Ref<GameObject> object) {
  const std::list<UITouch>& touches = PointerRouter::Instance().touches;
  return object && std::ranges::find(touches, object, &UITouch::pressed) != touches.end();
}

bool UICamera::isDragging() {
  return std::ranges::any_of(PointerRouter::Instance().touches, &UITouch::dragStarted);
}

Ref<GameObject> UICamera::hoveredObject() {
  return PointerRouter::Instance().hovered;
}

Ref<GameObject> UICamera::selectedObject() {
  return PointerRouter::Instance().selected;
}

void UICamera::set_selectedObject(Ref<GameObject> object) {
  PointerRouter::Instance().Select(object);
}

}  // namespace quenzo
