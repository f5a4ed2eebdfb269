#include "engine/ui/controls/ui_camera.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/pointer_router.h"
#include "engine/ui/controls/ui_hit_area.h"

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

// Those that draw on the screen now.
std::vector<Ref<UICamera>> FrontToBack() {
  std::vector<Ref<UICamera>> cameras = EnabledCameras();
  std::erase_if(cameras, [](const Ref<UICamera>& events) {
    const Ref<Camera> camera = events->cachedCamera();
    return !camera || !camera->enabled() || camera->targetTexture.WasAssigned();
  });
  std::ranges::stable_sort(cameras, {}, [](const Ref<UICamera>& events) { return -events->cachedCamera()->depth; });
  return cameras;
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
  return points;
}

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
  return GetComponent<Camera>();
}

int UICamera::ReceivedLayers() const {
  return cachedCamera()->cullingMask & eventReceiverMask;
}

Ref<UICamera> UICamera::eventHandler() {
  const std::vector<Ref<UICamera>> cameras = FrontToBack();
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

UIHit UICamera::Raycast(Vector2 screenPoint) {
  for (const Ref<UICamera>& events : FrontToBack()) {
    if (UIHit hit = events->RaycastOwnLayers(screenPoint); hit.object) return hit;
  }
  return {};
}

UIHit UICamera::RaycastOwnLayers(Vector2 screenPoint) const {
  const Ref<Camera> camera = cachedCamera();
  if (!camera->pixelRect().Contains(screenPoint)) return {};
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  const LayerMask layers = ReceivedLayers();

  if (eventType == UIEventType::World) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, camera->farClipPlane - camera->nearClipPlane, layers)) return {};
    return {hit.collider->gameObject(), camera, hit.point};
  }

  UIHit front;
  int frontOrder = 0;
  for (const Ref<UIHitArea>& area : UIHitArea::All()) {
    if (!layers.Contains(area->gameObject()->layer())) continue;
    const std::optional<UIHitArea::Hit> hit = area->Raycast(ray);
    if (!hit || (front.object && hit->order < frontOrder)) continue;
    front = {area->gameObject(), camera, hit->point};
    frontOrder = hit->order;
  }
  return front;
}

std::optional<Vector2> UICamera::FindTapPoint(Ref<GameObject> object) {
  if (!object || !object->activeInHierarchy()) return std::nullopt;
  for (const Ref<UICamera>& events : FrontToBack()) {
    if (!events->cachedCamera()->Sees(object->layer())) continue;
    for (const Vector3& point : PointsOn(object)) {
      const Vector2 screenPoint = events->cachedCamera()->WorldToScreenPoint(point);
      if (Raycast(screenPoint).object == object) return screenPoint;
    }
  }
  return std::nullopt;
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
