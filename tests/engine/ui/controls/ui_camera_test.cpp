#include "engine/input/input_feed.h"
#include "engine/physics/collider.h"
#include "engine/render/draw_list.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/bare_screen.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/drawing/ui_batcher.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"

namespace quenzo {
namespace {

using Messages = std::vector<std::string>;

// The interface's widgets are gathered as a drawn frame gathers them, in the frames of the tests that ask.
bool drawsFrames = false;
void GatherTheWidgets() {
  if (!drawsFrames || !UICamera::mainCamera()) return;
  const DrawHook::Picture picture;
  DrawList list;
  UIBatcher::Shared().Submit(*UICamera::mainCamera(), list);
}
const FrameHook kGatherEachFrame(FramePhase::Draw, &GatherTheWidgets, 0);

class Recorder : public ScriptBehaviour {
 public:
  Messages Take() { return std::exchange(messages, {}); }

 private:
  void OnPress(bool down) override { Note("{} {}", down ? "press" : "release", UICamera::currentTouchID()); }
  void OnClick() override { Note("click"); }
  void OnDrag(Vector2 delta) override { Note("drag {}", delta.x); }
  void OnPressure(float pressure) override { Note("pressure {}", pressure); }

  template <class... Args>
  void Note(fmt::format_string<Args...> format, Args&&... arguments) {
    messages.push_back(fmt::format(format, std::forward<Args>(arguments)...));
  }

  Messages messages;
};

class EventCameraTest : public BareScreen {
 protected:
  Ref<Recorder> Pad(float x) {
    const Ref<GameObject> box = Box(root, {x, 0}, 200, 200);
    UIHitArea::Of(box);
    return box->AddComponent<Recorder>();
  }

  Ref<Recorder> pad = Pad(0);
};

TEST_F(EventCameraTest, AShortSlipClicksAndALongOneDrags) {
  Hands::Drag(kMiddle, {30, 0}, 2);
  EXPECT_EQ(pad->Take(), (Messages{"press 0", "release 0", "click"}));
  Hands::Drag(kMiddle, {90, 0}, 3);
  EXPECT_EQ(pad->Take(), (Messages{"press 0", "drag 60", "drag 30", "release 0"}));
}

TEST_F(EventCameraTest, TheMouseDragsSoonerThanAFinger) {
  InputFeed::MouseMoveTo(kMiddle);
  InputFeed::MouseDown(0);
  InputFeed::MouseMoveTo(kMiddle + Vector2(6, 0));
  FrameLoop::StepFor(0.1f);
  EXPECT_EQ(pad->Take(), (Messages{"press 0", "drag 6"}));
  InputFeed::MouseUp(0);
  FrameLoop::Step();
}

TEST_F(EventCameraTest, TheGateDecidesWhetherASecondFingerCounts) {
  const Ref<Recorder> second = Pad(300);
  bool playing = true;
  UICamera::multiTouchGate = [&] { return playing; };
  InputFeed::TouchDown(4, kMiddle);
  InputFeed::TouchDown(7, kMiddle + Vector2(300, 0));
  FrameLoop::Step();
  EXPECT_EQ(second->Take(), Messages{"press 7"});

  // A window opens: the second finger is let go without a click, and the first goes on under id 1.
  playing = false;
  FrameLoop::Step();
  EXPECT_EQ(second->Take(), Messages{"release 7"});
  InputFeed::TouchUp(4);
  FrameLoop::StepFor(0.1f);
  InputFeed::TouchUp(7);
  FrameLoop::StepFor(0.1f);
  EXPECT_EQ(pad->Take(), (Messages{"press 4", "release 1", "click"}));
  EXPECT_EQ(second->Take(), Messages{});
}

TEST_F(EventCameraTest, PressureFollowsTheLandingAndEndsAtZero) {
  UICamera::pressureGate = [] { return true; };
  InputFeed::TouchDown(0, kMiddle, 0.5f);
  FrameLoop::Step();
  FrameLoop::Step();
  InputFeed::TouchUp(0);
  FrameLoop::Step();
  EXPECT_EQ(pad->Take(), (Messages{"press 0", "pressure 0.5", "pressure 0", "release 0", "click"}));
}

TEST_F(EventCameraTest, AWorldCameraTapsCollidersThatTheInterfaceLeavesFree) {
  const Ref<Camera> camera = GameObject::Create()->AddComponent<Camera>();
  camera->depth = -1;
  camera->gameObject()->AddComponent<UICamera>()->eventType = UIEventType::World;
  const Ref<GameObject> crate = GameObject::Create("Crate");
  crate->transform()->set_position({0, 0, 20});
  crate->AddComponent<BoxCollider>();

  EXPECT_FALSE(UICamera::FindTapPoint(crate));
  pad->GetComponent<UIWidget>()->set_alpha(0);
  const Ref<Recorder> recorder = crate->AddComponent<Recorder>();
  Hands::Tap(UICamera::FindTapPoint(crate).value());
  EXPECT_EQ(recorder->Take().back(), "click");
}

TEST_F(EventCameraTest, TheFrontmostCameraTakesTheEventsAsDepthsAndSwitchesChange) {
  const Ref<UICamera> first = UICamera::eventHandler();
  const Ref<Camera> camera = GameObject::Create("Front")->AddComponent<Camera>();
  camera->depth = 1;
  const Ref<UICamera> second = camera->gameObject()->AddComponent<UICamera>();
  EXPECT_EQ(UICamera::eventHandler(), second);
  camera->depth = -1;
  EXPECT_EQ(UICamera::eventHandler(), first);
  camera->depth = 2;
  EXPECT_EQ(UICamera::eventHandler(), second);
  camera->set_enabled(false);
  EXPECT_EQ(UICamera::eventHandler(), first);
  camera->set_enabled(true);
  EXPECT_EQ(UICamera::mainCamera(), camera);
  DestroyImmediate(camera->gameObject());
  EXPECT_EQ(UICamera::eventHandler(), first);
}

TEST_F(EventCameraTest, ATurnedAreaUnderAStretchedParentTakesATapJustInsideEachEdgeAndNotJustOutside) {
  const Ref<GameObject> holder = Child(root, "Holder");
  holder->transform()->set_localScale({1.5f, 0.75f, 1});
  holder->transform()->set_localPosition(Vector2(180, 140));
  const Ref<GameObject> tile = Box(holder, {40, 30}, 120, 60);
  tile->transform()->set_localRotation(Quaternion::Euler(0, 0, 30));
  const Ref<UIHitArea> area = UIHitArea::Of(tile);
  const Ref<Camera> camera = UICamera::mainCamera();
  const auto at = [&](Vector2 share) { return UICamera::Raycast(camera->WorldToScreenPoint(area->WorldPoint(share))); };
  for (const auto& [inside, outside] :
       {std::pair(Vector2(0.5f, 0.03f), Vector2(0.5f, -0.03f)), std::pair(Vector2(0.5f, 0.97f), Vector2(0.5f, 1.03f)),
        std::pair(Vector2(0.03f, 0.5f), Vector2(-0.03f, 0.5f)), std::pair(Vector2(0.97f, 0.5f), Vector2(1.03f, 0.5f)),
        std::pair(Vector2(0.03f, 0.03f), Vector2(-0.03f, -0.03f)),
        std::pair(Vector2(0.97f, 0.97f), Vector2(1.03f, 1.03f))}) {
    EXPECT_EQ(at(inside).object, tile) << inside.x << ", " << inside.y;
    EXPECT_NE(at(outside).object, tile) << outside.x << ", " << outside.y;
  }
}

TEST_F(EventCameraTest, AnAreaTurnedAboutItsUprightTakesATapJustInsideEachEdgeAndNotJustOutside) {
  const Ref<GameObject> holder = Child(root, "Holder");
  holder->transform()->set_localScale({1.5f, 0.75f, 1});
  holder->transform()->set_localPosition(Vector2(180, 140));
  const Ref<GameObject> tile = Box(holder, {40, 30}, 120, 60);
  tile->transform()->set_localRotation(Quaternion::Euler(0, 25, 0));
  const Ref<UIHitArea> area = UIHitArea::Of(tile);
  const Ref<Camera> camera = UICamera::mainCamera();
  const auto at = [&](Vector2 share) { return UICamera::Raycast(camera->WorldToScreenPoint(area->WorldPoint(share))); };
  for (const auto& [inside, outside] :
       {std::pair(Vector2(0.5f, 0.03f), Vector2(0.5f, -0.03f)), std::pair(Vector2(0.5f, 0.97f), Vector2(0.5f, 1.03f)),
        std::pair(Vector2(0.03f, 0.5f), Vector2(-0.03f, 0.5f)),
        std::pair(Vector2(0.97f, 0.5f), Vector2(1.03f, 0.5f))}) {
    EXPECT_EQ(at(inside).object, tile) << inside.x << ", " << inside.y;
    EXPECT_NE(at(outside).object, tile) << outside.x << ", " << outside.y;
  }
}

TEST_F(EventCameraTest, AButtonReturnsToTheLookThatCodeGaveIt) {
  const Ref<UIButton> button = pad->gameObject()->AddComponent<UIButton>();
  const Ref<UIWidget> face = pad->GetComponent<UIWidget>();
  button->onClick.Add(button, [&] { button->gameObject()->SetActive(false); });
  face->set_color(Color::red);
  InputFeed::TouchDown(0, kMiddle + Vector2(99, 0));
  FrameLoop::StepFor(0.2f);
  EXPECT_LT(face->color().r, 0.9f);
  EXPECT_LT(face->transform()->localScale().x, 1);

  InputFeed::TouchUp(0);
  FrameLoop::Step();
  EXPECT_FALSE(button->gameObject()->activeSelf()) << "a press on the very edge still clicks";
  EXPECT_EQ(face->color(), Color::red);
  EXPECT_EQ(face->transform()->localScale(), Vector3::one);
}

// What is painted decides, in the order of drawing: the player's hands and the tests' alike.
class DrawOrderHitTest : public EventCameraTest {
 protected:
  static Ref<UISprite> Paint(Ref<GameObject> object, Vector2 size) {
    const Ref<UISprite> sprite = object->AddComponent<UISprite>();
    sprite->set_spriteName("white");
    sprite->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    return sprite;
  }

  // A painted button with its caption, the pad's neighbour.
  Ref<GameObject> button = [this] {
    const Ref<GameObject> face = Child(root, "Button");
    face->transform()->set_localPosition(Vector2(-300, 0));
    Paint(face, {200, 100});
    UIHitArea::Of(face);
    const Ref<UILabel> caption = Child(face, "Caption")->AddComponent<UILabel>();
    caption->set_text("Play");
    return face;
  }();
  Ref<Recorder> presses = button->AddComponent<Recorder>();
  Vector2 buttonMiddle = Hands::PointOf(button);
};

TEST_F(DrawOrderHitTest, ACaptionGivesItsTapToItsButtonAndABackdropDrawnOverCoversIt) {
  EXPECT_EQ(UICamera::Raycast(buttonMiddle).object, button);
  EXPECT_EQ(UICamera::Raycast(buttonMiddle).shown->gameObject()->name(), "Caption");
  ASSERT_TRUE(UICamera::FindTapPoint(button));

  // A dimmed backdrop with no hit area of its own, drawn over the whole screen.
  const Ref<GameObject> backdrop = Child(root, "Backdrop");
  Paint(backdrop, {2000, 2000})->set_alpha(0.5f);
  EXPECT_FALSE(UICamera::Raycast(buttonMiddle).object);
  EXPECT_FALSE(UICamera::FindTapPoint(button));
  EXPECT_EQ(UICamera::WhyNotTappable(button), "it is covered by Root/Backdrop");
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), Messages{}) << "the tap went through the backdrop";

  // The open view beneath still takes a drag, as the crosshair over a match's view lets it.
  EXPECT_EQ(UICamera::Raycast(kMiddle).object, pad->gameObject());
  backdrop->SetActive(false);
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"}));
}

// Each screen with a camera of its own is hit through that camera alone: a backdrop of a screen in front covers the
// button of the one behind, which takes the tap again once the backdrop or the front screen's camera is off, and the
// front camera takes no tap for a control of the screen behind where it paints nothing.
TEST_F(DrawOrderHitTest, AScreenWithItsOwnCameraCoversTheScreensBehindIt) {
  const Ref<GameObject> front = GameObject::Create("Front");
  front->AddComponent<UIRoot>();
  front->AddComponent<UIPanel>();
  const Ref<Camera> camera = Child(front, "Camera")->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 1;
  camera->nearClipPlane = -10;
  camera->depth = 1;
  const Ref<UICamera> events = camera->gameObject()->AddComponent<UICamera>();
  const Ref<GameObject> backdrop = Child(front, "Backdrop");
  Paint(backdrop, {300, 300})->set_alpha(0.5f);
  backdrop->transform()->set_localPosition(Vector2(-300, 0));
  FrameLoop::Step();
  ASSERT_EQ(UICamera::eventHandler(), events);

  EXPECT_FALSE(UICamera::Raycast(buttonMiddle).object);
  EXPECT_EQ(UICamera::WhyNotTappable(button), "it is covered by Front/Backdrop");
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), Messages{}) << "the tap went through the front screen's backdrop";

  backdrop->transform()->set_localPosition(Vector2(300, 0));
  FrameLoop::Step();
  EXPECT_EQ(UICamera::Raycast(buttonMiddle).object, button);
  EXPECT_EQ(UICamera::Raycast(buttonMiddle).shown->gameObject()->name(), "Caption");
  EXPECT_EQ(UICamera::Raycast(Vector2(812, 384)).shown, backdrop->GetComponent<UIWidget>());

  backdrop->transform()->set_localPosition(Vector2(-300, 0));
  camera->set_enabled(false);
  FrameLoop::Step();
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"})) << "the front screen's camera is off";
  DestroyImmediate(front);
}

// A control of a screen with a camera of its own, on a layer that camera does not draw, is drawn by the cameras that
// draw its layer, and takes their taps, and so does a backdrop of that screen and layer, which covers what they draw
// beneath it: that screen's camera does not stand for all of it.
TEST_F(DrawOrderHitTest, AControlOnALayerItsScreensCameraLeavesOutIsTheOtherCamerasToTap) {
  const Ref<GameObject> front = GameObject::Create("Front");
  front->AddComponent<UIRoot>();
  front->AddComponent<UIPanel>();
  const Ref<Camera> camera = Child(front, "Camera")->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 1;
  camera->nearClipPlane = -10;
  camera->depth = 1;
  const int ui = LayerMask::NameToLayer("UI");
  camera->cullingMask = ~(1 << ui);
  camera->gameObject()->AddComponent<UICamera>();
  const Ref<GameObject> shared = Child(front, "Shared");
  shared->transform()->set_localPosition(Vector2(300, 0));
  Paint(shared, {100, 100});
  UIHitArea::Of(shared);
  const Ref<Recorder> taps = shared->AddComponent<Recorder>();
  const Vector2 sharedMiddle = Hands::PointOf(shared);
  for (const int layer : {0, ui}) {
    SCOPED_TRACE(layer == ui ? "on the layer the front camera leaves out" : "on the front camera's layer");
    shared->set_layer(layer);
    FrameLoop::Step();
    const UIHit hit = UICamera::Raycast(sharedMiddle);
    EXPECT_EQ(hit.object, shared);
    EXPECT_EQ(hit.camera, layer == ui ? root->GetComponentInChildren<Camera>() : camera);
    EXPECT_EQ(hit.shown, shared->GetComponent<UIWidget>());
    Hands::Tap(sharedMiddle);
    EXPECT_EQ(taps->Take(), (Messages{"press 0", "release 0", "click"}));
  }
  const Ref<GameObject> backdrop = Child(front, "Backdrop");
  backdrop->set_layer(ui);
  backdrop->transform()->set_localPosition(Vector2(-300, 0));
  Paint(backdrop, {300, 300})->set_alpha(0.5f);
  FrameLoop::Step();
  EXPECT_FALSE(UICamera::Raycast(buttonMiddle).object);
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), Messages{}) << "the tap went through the front screen's backdrop";
  DestroyImmediate(front);
}

TEST_F(DrawOrderHitTest, AControlWithNothingDrawnOrTooFaintIsNotOneToTap) {
  // The pad is a hit area with nothing painted: a place to drag, which a tap reaches but a player cannot see.
  EXPECT_EQ(UICamera::Raycast(kMiddle).object, pad->gameObject());
  EXPECT_FALSE(UICamera::FindTapPoint(pad->gameObject()));
  EXPECT_EQ(UICamera::WhyNotTappable(pad->gameObject()), "nothing is drawn for it");

  button->GetComponent<UISprite>()->set_alpha(0.05f);
  EXPECT_TRUE(UICamera::WhyNotTappable(button).starts_with("it is too faint to see (Root/Button"))
      << UICamera::WhyNotTappable(button);
  button->GetComponent<UISprite>()->set_alpha(0);
  EXPECT_EQ(UICamera::WhyNotTappable(button), "it is transparent (Root/Button has an alpha of 0)");
  button->GetComponent<UISprite>()->set_alpha(1);
  button->transform()->set_localPosition(Vector2(-900, 0));
  EXPECT_EQ(UICamera::WhyNotTappable(button), "it is off the screen");
}

TEST_F(DrawOrderHitTest, WhatChangesOnTheScreenBetweenTwoFramesDecidesTheNextTap) {
  Hands::Tap(buttonMiddle);
  ASSERT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"}));

  // A window of another screen comes over the button, and is then moved, faded and put behind it, each in its own
  // frame: only the hierarchy changes once, the rest is read at the tap.
  const Ref<GameObject> other = GameObject::Create("Other");
  other->AddComponent<UIRoot>();
  other->AddComponent<UIPanel>()->set_depth(1);
  const Ref<GameObject> window = Child(other, "Window");
  const Ref<UISprite> face = Paint(window, {300, 300});
  window->transform()->set_localPosition(Vector2(-300, 0));
  FrameLoop::Step();
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), Messages{});
  EXPECT_EQ(UICamera::WhyNotTappable(button), "it is covered by Other/Window");

  window->transform()->set_localPosition(Vector2(300, 0));
  FrameLoop::Step();
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"})) << "the window moved away";

  window->transform()->set_localPosition(Vector2(-300, 0));
  face->set_alpha(0);
  FrameLoop::Step();
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"})) << "the window faded out";

  face->set_alpha(1);
  other->GetComponent<UIPanel>()->set_depth(-1);
  FrameLoop::Step();
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"})) << "the window went behind";

  // The button stops taking taps, and takes them again.
  button->GetComponent<UIHitArea>()->set_enabled(false);
  FrameLoop::Step();
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), Messages{});
  EXPECT_EQ(UICamera::WhyNotTappable(button), "it takes no taps: its hit area is switched off");
  button->GetComponent<UIHitArea>()->set_enabled(true);
  FrameLoop::Step();
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"}));
}

// A release is the click of the control that the press landed on, in the showing that the press found: what comes
// or comes back between the press and the release takes nothing, and a control that moves from under a finger that
// stays where it landed still takes its click.
TEST_F(DrawOrderHitTest, AReleasePairsWithThePressOfTheControlInTheShowingItLandedOn) {
  // The hand comes to the button and presses it at once.
  const auto pressHappenRelease = [&](const std::function<void()>& meanwhile) {
    InputFeed::MouseMoveTo(kMiddle + Vector2(0, 300));
    FrameLoop::Step();
    InputFeed::MouseMoveTo(buttonMiddle);
    InputFeed::MouseDown(0);
    FrameLoop::Step();
    meanwhile();
    FrameLoop::Step();
    InputFeed::MouseUp(0);
    FrameLoop::Step();
    FrameLoop::Step();
  };
  const Ref<GameObject> other = GameObject::Create("Other");
  other->AddComponent<UIRoot>();
  other->AddComponent<UIPanel>()->set_depth(1);
  const Ref<GameObject> window = Child(other, "Window");
  Paint(window, {300, 300});
  window->transform()->set_localPosition(Vector2(-300, 0));
  const Ref<GameObject> okay = Child(window, "Okay");
  Paint(okay, {200, 100});
  UIHitArea::Of(okay);
  const Ref<Recorder> okayPresses = okay->AddComponent<Recorder>();
  other->SetActive(false);
  FrameLoop::Step();

  // The button's screen goes, and the same button comes back in its place: a new showing, as the next screen would be.
  pressHappenRelease([&] {
    button->SetActive(false);
    FrameLoop::Step();
    button->SetActive(true);
  });
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0"})) << "the button that came back took the press";

  // A window comes over the button, with a button of its own under the finger.
  pressHappenRelease([&] { other->SetActive(true); });
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0"}));
  EXPECT_EQ(okayPresses->Take(), Messages{}) << "the window's button took a press that landed before it came";
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(okayPresses->Take(), (Messages{"press 0", "release 0", "click"})) << "a press after it came";
  other->SetActive(false);
  FrameLoop::Step();

  // The button slides away from under the finger, which stays on the panel that was there all along.
  const Vector3 place = button->transform()->localPosition();
  pressHappenRelease([&] { button->transform()->set_localPosition(place + Vector3(0, 80, 0)); });
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"}));
  button->transform()->set_localPosition(place);
  FrameLoop::Step();

  // It goes while the finger is down.
  pressHappenRelease([&] { button->SetActive(false); });
  EXPECT_EQ(presses->Take(), (Messages{"press 0"}));
  button->SetActive(true);
  FrameLoop::Step();
  Hands::Tap(buttonMiddle);
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"}));
}

// What comes under a pointer that stays where it was takes no press until the player has had the time to see it: the
// second click of a quick double click on a window's close button leaves what the window covered alone.
TEST_F(DrawOrderHitTest, WhatComesUnderAStillPointerTakesAPressOnceThePlayerHasHadTimeToSeeIt) {
  const Ref<GameObject> window = Child(root, "Window");
  window->transform()->set_localPosition(Vector2(-300, 0));
  Paint(window, {300, 300});
  const Ref<Recorder> windowPresses = UIHitArea::Of(window)->gameObject()->AddComponent<Recorder>();
  const auto click = [] {
    InputFeed::MouseDown(0);
    FrameLoop::Step();
    InputFeed::MouseUp(0);
    FrameLoop::Step();
  };
  InputFeed::MouseMoveTo(buttonMiddle);
  FrameLoop::Step();
  click();
  EXPECT_EQ(windowPresses->Take(), (Messages{"press 0", "release 0", "click"}));
  window->SetActive(false);
  const float closed = Time::unscaledTime();
  FrameLoop::Step();
  click();
  EXPECT_EQ(presses->Take(), Messages{}) << "a press at once took the button that the window had covered";
  while (UICamera::ChangedUnderRestingPointer() && Time::unscaledTime() - closed < 1)
    FrameLoop::Step();
  EXPECT_NEAR(Time::unscaledTime() - closed, UICamera::kSeeingSeconds, 0.1f);
  click();
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"})) << "once seen, the button takes the click";

  // A pointer that comes to a control as the window goes presses it: the hand aimed where it went.
  window->SetActive(true);
  InputFeed::MouseMoveTo(kMiddle);
  FrameLoop::Step();
  window->SetActive(false);
  InputFeed::MouseMoveTo(buttonMiddle);
  click();
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"}));
}

TEST_F(DrawOrderHitTest, APointerAtRestHoversWhatComesMovesOrFadesUnderIt) {
  const Ref<GameObject> lamp = Child(root, "Lamp");
  const Ref<UISprite> glow = Paint(lamp, {100, 100});
  const Ref<UIHitArea> lampArea = UIHitArea::Of(lamp);
  const Ref<GameObject> padObject = pad->gameObject();
  const Ref<GameObject> shade = Box(root, {300, 300}, 10, 10);
  UIHitArea::Of(shade);
  shade->GetComponent<UIWidget>()->set_depth(5);
  drawsFrames = true;
  struct StopDrawing {
    ~StopDrawing() { drawsFrames = false; }
  } stopDrawing;
  InputFeed::MouseMoveTo(kMiddle);
  FrameLoop::StepFor(0.25f);
  ASSERT_EQ(UICamera::hoveredObject(), lamp);

  const struct {
    const char* change;
    std::function<void()> make;
    Ref<GameObject> hovered;
  } steps[] = {
      {"the lamp fades out", [&] { glow->set_alpha(0); }, padObject},
      {"the lamp fades in", [&] { glow->set_alpha(1); }, lamp},
      {"the lamp's area moves off", [&] { lampArea->center = {300, 0}, lampArea->size = {100, 100}; }, padObject},
      {"the lamp's area comes back", [&] { lampArea->center = {}, lampArea->size = {}; }, lamp},
      {"the lamp is hidden", [&] { lamp->SetActive(false); }, padObject},
      {"the pad moves away", [&] { padObject->transform()->set_localPosition(Vector2(400, 0)); }, nullptr},
      {"the pad comes back", [&] { padObject->transform()->set_localPosition(Vector2(0, 0)); }, padObject},
      {"the pad, drawn with nothing, fades out", [&] { padObject->GetComponent<UIWidget>()->set_alpha(0); }, nullptr},
      {"the root fades it in again",
       [&] {
         padObject->GetComponent<UIWidget>()->set_alpha(1);
         root->GetComponent<UIPanel>()->set_alpha(0.5f);
       },
       padObject},
      {"the lamp is shown", [&] { lamp->SetActive(true); }, lamp},
      {"a shade that draws nothing grows over it", [&] { shade->GetComponent<UIWidget>()->SetDimensions(900, 900); },
       shade},
      {"the shade shrinks", [&] { shade->GetComponent<UIWidget>()->SetDimensions(10, 10); }, lamp},
      {"the camera turns away", [&] { UICamera::mainCamera()->transform()->set_localPosition(Vector2(0, 500)); },
       nullptr},
  };
  for (const auto& step : steps) {
    const uint64_t gatheredBefore = UIBatcher::Shared().gathered().times;
    // Long enough for a resting pointer to look twice: once at the change, once with nothing new.
    FrameLoop::StepFor(0.05f);
    step.make();
    FrameLoop::StepFor(0.25f);
    EXPECT_GT(UIBatcher::Shared().gathered().times, gatheredBefore) << step.change;
    EXPECT_EQ(UICamera::hoveredObject(), step.hovered) << step.change;
    EXPECT_EQ(UICamera::hoveredObject(), UICamera::Raycast(kMiddle).object) << step.change;
  }
}

// A frame's input looks through what is drawn once at the pointer while nothing is told of it in between: the look
// under the pointer, the mouse's press and its hover share one answer, and what a message changes is looked at anew.
TEST_F(DrawOrderHitTest, AFrameOfInputLooksOnceAtThePointerUntilAMessageMayHaveChangedWhatLiesThere) {
  drawsFrames = true;
  struct StopDrawing {
    ~StopDrawing() { drawsFrames = false; }
  } stopDrawing;
  const Vector2 besideButton = buttonMiddle + Vector2(0, 200);
  const struct {
    const char* step;
    std::function<void()> make;
    uint64_t looks;
    Ref<GameObject> hovered;
  } steps[] = {
      {"the pointer comes over the pad", [&] { InputFeed::MouseMoveTo(kMiddle); }, 1, pad->gameObject()},
      {"it moves over the button", [&] { InputFeed::MouseMoveTo(buttonMiddle); }, 1, button},
      {"it moves and presses there",
       [&] {
         InputFeed::MouseMoveTo(buttonMiddle + Vector2(2, 0));
         InputFeed::MouseDown(0);
       },
       1, button},
      {"it lets go there", [&] { InputFeed::MouseUp(0); }, 1, button},
      {"it moves off the button", [&] { InputFeed::MouseMoveTo(besideButton); }, 1, nullptr},
  };
  // The pointer starts away from the pad, wherever a test before left it.
  InputFeed::MouseMoveTo(besideButton);
  FrameLoop::Step();
  for (const auto& step : steps) {
    const uint64_t before = UICamera::raycasts();
    step.make();
    FrameLoop::Step();
    EXPECT_EQ(UICamera::raycasts() - before, step.looks) << step.step;
    EXPECT_EQ(UICamera::hoveredObject(), step.hovered) << step.step;
    EXPECT_EQ(UICamera::hoveredObject(), UICamera::Raycast(Input::mousePosition()).object) << step.step;
  }
  EXPECT_EQ(presses->Take(), (Messages{"press 0", "release 0", "click"}));

  // A press whose message hides the button: the release in the same frame's input finds what lies there now.
  class Hider : public ScriptBehaviour {
    void OnPress(bool down) override {
      if (down) gameObject()->SetActive(false);
    }
  };
  button->AddComponent<Hider>();
  InputFeed::MouseMoveTo(buttonMiddle);
  FrameLoop::Step();
  FrameLoop::StepFor(0.5f);
  InputFeed::MouseDown(0);
  InputFeed::MouseUp(0);
  FrameLoop::Step();
  FrameLoop::Step();
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(UICamera::hoveredObject(), UICamera::Raycast(buttonMiddle).object);
  EXPECT_NE(UICamera::hoveredObject(), button);
}

// An area with no size of its own takes the rectangle of what lies under it; a panel there draws nothing, so the
// resting pointer reads where it lies.
TEST_F(EventCameraTest, APointerAtRestFollowsAnAreaShapedByAPanelBeneathIt) {
  const Ref<GameObject> drawer = Child(root, "Drawer");
  UIHitArea::Of(drawer);
  const Ref<GameObject> window = Child(drawer, "Window");
  window->AddComponent<UIPanel>()->set_clipping(UIPanel::Clipping::None);
  const Vector2 corner = kMiddle + Vector2(380, 300);
  drawsFrames = true;
  struct StopDrawing {
    ~StopDrawing() { drawsFrames = false; }
  } stopDrawing;
  InputFeed::MouseMoveTo(corner);
  FrameLoop::StepFor(0.25f);
  ASSERT_EQ(UICamera::hoveredObject(), drawer);

  for (const auto& [place, hovered] : {std::pair(Vector2(2000, 0), Ref<GameObject>()), std::pair(Vector2(), drawer)}) {
    window->transform()->set_localPosition(place);
    FrameLoop::StepFor(0.25f);
    EXPECT_EQ(UICamera::hoveredObject(), hovered) << place.x;
    EXPECT_EQ(UICamera::hoveredObject(), UICamera::Raycast(corner).object) << place.x;
  }
}

}  // namespace
}  // namespace quenzo
