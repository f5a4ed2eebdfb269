// The journeys' own hands, on a small screen laid over an empty scene: a tap at a point reaches only what a player sees
// there, and the back key must leave a screen or say, where it can be read, why it cannot.

#include "engine/input/cursor.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/flow/back_button_stack.h"
#include "support/journey.h"
#include "support/layout.h"

namespace quenzo {
namespace {

class HandsJourney : public Journey {};

// A screen of its own over whatever the scene shows, whose units are screen pixels from the middle; or, seen through
// a camera that takes in `reach` times as much, smaller, as the match's HUD is drawn by a camera of its own.
struct Bench {
  explicit Bench(std::string name = "Bench", float reach = 1, float cameraDepth = 100)
      : root(GameObject::Create(name)) {
    root->AddComponent<UIRoot>();
    root->AddComponent<UIPanel>()->set_depth(1000);
    const Ref<GameObject> lens = GameObject::Create("Lens", root->transform());
    const Ref<Camera> camera = lens->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = reach;
    camera->nearClipPlane = -10;
    camera->depth = cameraDepth;
    lens->AddComponent<UICamera>();
  }
  ~Bench() { Destroy(root); }

  Ref<GameObject> Child(std::string name, Vector2 at, Vector2 size) const {
    const Ref<GameObject> box = GameObject::Create(std::move(name), root->transform());
    box->transform()->set_localPosition(at);
    box->AddComponent<UIWidget>()->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    return box;
  }
  Ref<GameObject> Button(std::string name, Vector2 at, Vector2 size) const {
    const Ref<GameObject> face = GameObject::Create(std::move(name), root->transform());
    face->transform()->set_localPosition(at);
    const Ref<UISprite> sprite = face->AddComponent<UISprite>();
    sprite->set_spriteName("white");
    sprite->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    UIHitArea::Of(face);
    return face;
  }
  Ref<UILabel> Line(std::string name, std::string text, Vector2 at) const {
    const Ref<GameObject> holder = GameObject::Create(std::move(name), root->transform());
    holder->transform()->set_localPosition(at);
    const Ref<UILabel> label = holder->AddComponent<UILabel>();
    label->set_text(std::move(text));
    return label;
  }
  static Vector2 Middle(const Ref<GameObject>& object) {
    const Ref<UIRect> rect = object->GetComponent<UIRect>();
    return rect->anchorCamera()->WorldToScreenPoint(rect->RectIn(nullptr).center());
  }

  Ref<GameObject> root;
};

std::string Failure(const std::function<void()>& act) {
  try {
    act();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

TEST_F(HandsJourney, ATapAtAPointReachesOnlyWhatIsDrawnThere) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const Bench bench;
    const Ref<GameObject> button = bench.Button("Button", {-300, 0}, {200, 100});
    game.Step();
    const Vector2 onButton = Bench::Middle(button);
    EXPECT_EQ(Game::WhyNotTappableAt(onButton), "");

    // A catcher over the whole screen with nothing drawn: over the button it is not what the player sees, and over
    // the bare world it is the open view.
    const Ref<GameObject> catcher = bench.Child("Catcher", {0, 0}, {4000, 4000});
    catcher->GetComponent<UIWidget>()->set_depth(10);
    UIHitArea::Of(catcher);
    game.Step();
    ASSERT_EQ(UICamera::Raycast(onButton).object, catcher);
    EXPECT_EQ(Game::WhyNotTappableAt(onButton),
              "reaches Bench/Catcher, of which nothing is drawn there: a player sees Bench/Button there");
    EXPECT_EQ(Game::WhyNotTappableAt(onButton + Vector2(600, 0)), "");
    EXPECT_NE(Failure([&] { game.TapAt(onButton); }), "");
    Destroy(catcher);

    // A control that holds a model is drawn where the model is, not all over its rectangle.
    const Ref<GameObject> card = bench.Child("Card", {250, 0}, {400, 300});
    UIHitArea::Of(card);
    const Ref<GameObject> model = GameObject::Create("Model", card->transform());
    MeshRenderer::AddTo(model, Mesh::Cube(), nullptr);
    model->transform()->set_localPosition(Vector3(-120, -80, 0));
    model->transform()->set_localScale(Vector3(60, 60, 60));
    game.Step();
    const Vector2 onModel = Bench::Middle(card) + Vector2(-120, -80);
    const Vector2 besideModel = Bench::Middle(card) + Vector2(150, 110);
    ASSERT_EQ(UICamera::Raycast(besideModel).object, card);
    EXPECT_EQ(Game::WhyNotTappableAt(onModel), "");
    EXPECT_EQ(Game::WhyNotTappableAt(besideModel), "reaches Bench/Card, of which nothing is drawn there");
    const std::optional<Vector2> found = UICamera::FindTapPoint(card);
    ASSERT_TRUE(found);
    EXPECT_LT(Vector2::Distance(*found, onModel), 40) << "the tap by name lands beside the model";
    model->SetActive(false);
    game.Step();
    EXPECT_FALSE(UICamera::FindTapPoint(card));
  });
}

// A press, a drag or a finger put down is refused off the screen, and, when aimed at a control, where the control is
// hidden, fully transparent or under another widget that is drawn or takes the pointer.
TEST_F(HandsJourney, APressIsRefusedOffTheScreenOnAHiddenControlAndUnderAWindow) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const Bench bench;
    const Ref<GameObject> button = bench.Button("Button", {-300, 0}, {200, 100});
    game.Step();
    const Vector2 onButton = Bench::Middle(button);
    EXPECT_EQ(Game::WhyNotPressableOn(button, onButton), "");
    EXPECT_EQ(Failure([&] { Game::TouchDown(4, button, onButton); }), "");
    InputFeed::TouchUp(4);
    game.Step();

    const float height = static_cast<float>(Screen::height());
    for (const Vector2 off : {Vector2(onButton.x, height * 4000), Vector2(-1, onButton.y),
                              Vector2(static_cast<float>(Screen::width()), onButton.y)}) {
      SCOPED_TRACE(fmt::format("({}, {})", off.x, off.y));
      EXPECT_NE(Failure([&] { game.TapAt(off); }).find("off the"), std::string::npos);
      EXPECT_NE(Failure([&] { game.Drag(off, onButton); }).find("off the"), std::string::npos);
      EXPECT_NE(Failure([&] { Game::TouchDown(4, off); }).find("off the"), std::string::npos);
      EXPECT_NE(Failure([&] { Game::TouchDown(4, button, off); }).find("off the"), std::string::npos);
    }

    // Fully transparent, then not active: nothing of it is seen, and a finger aimed at it is refused.
    button->GetComponent<UIWidget>()->set_alpha(0);
    game.Step();
    EXPECT_EQ(Game::WhyNotPressableOn(button, onButton),
              "is aimed at Bench/Button, of which nothing is drawn there that can be seen");
    EXPECT_NE(Failure([&] { game.TapOn(button, onButton); }), "");
    EXPECT_NE(Failure([&] { game.Tap("Button", 0.2f); }), "");
    button->GetComponent<UIWidget>()->set_alpha(1);
    button->SetActive(false);
    game.Step();
    EXPECT_EQ(Game::WhyNotPressableOn(button, onButton), "is aimed at Bench/Button, which is not on the screen");
    button->SetActive(true);

    // A window drawn over it takes the finger, and one that is only drawn there still covers it.
    const Ref<GameObject> window = bench.Button("Window", {-300, 0}, {400, 300});
    window->GetComponent<UIWidget>()->set_depth(10);
    game.Step();
    EXPECT_EQ(Game::WhyNotPressableOn(button, onButton),
              "is aimed at Bench/Button, but Bench/Window takes the pointer there");
    EXPECT_NE(Failure([&] { Game::TouchDown(4, button, onButton); }), "");
    EXPECT_NE(Failure([&] { game.Tap("Button", 0.2f); }), "");
    Destroy(window);
    const Ref<GameObject> sheet = GameObject::Create("Sheet", bench.root->transform());
    sheet->transform()->set_localPosition(Vector2(-300, 0));
    const Ref<UISprite> face = sheet->AddComponent<UISprite>();
    face->set_spriteName("white");
    face->SetDimensions(400, 300);
    face->set_depth(10);
    game.Step();
    EXPECT_NE(Game::WhyNotPressableOn(button, onButton).find("Bench/Sheet"), std::string::npos);
  });
}

// A drag starts only where a player sees what he drags: on a pad drawn by the window under it, not where another
// widget covers the pad, nor on a pad of which nothing is drawn. While the mouse is captured for looking the pointer
// is hidden, so nothing that moves it or presses on the interface is made, and while it is free the view is not
// turned by its motion.
TEST_F(HandsJourney, ADragStartsOnWhatIsSeenAndTheCapturedMouseOnlyLooks) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const Bench bench;
    const Ref<GameObject> sheet = GameObject::Create("Sheet", bench.root->transform());
    const Ref<UISprite> face = sheet->AddComponent<UISprite>();
    face->set_spriteName("white");
    face->SetDimensions(600, 400);
    face->set_depth(10);
    const Ref<GameObject> pad = bench.Child("Pad", {0, 0}, {400, 300});
    pad->GetComponent<UIWidget>()->set_depth(20);
    UIHitArea::Of(pad);
    const Ref<GameObject> knob = bench.Child("Knob", {500, 0}, {60, 60});
    UIHitArea::Of(knob);
    const Ref<GameObject> button = bench.Button("Button", {-500, 0}, {100, 100});
    game.Step();
    const Vector2 onPad = Bench::Middle(pad);
    ASSERT_EQ(UICamera::Raycast(onPad).object, pad);
    EXPECT_EQ(Game::WhyNotDraggableFrom(onPad), "");
    EXPECT_NE(Game::WhyNotTappableAt(onPad), "") << "a pad that draws nothing is no button";
    EXPECT_EQ(Failure([&] { game.Drag(onPad, onPad + Vector2(50, 0), 0.1f); }), "");
    EXPECT_EQ(Game::WhyNotDraggableFrom(Bench::Middle(knob)), "reaches Bench/Knob, of which nothing is drawn there");
    EXPECT_NE(Failure([&] { game.Drag(Bench::Middle(knob), Bench::Middle(knob) + Vector2(0, 50)); }), "");

    const Ref<GameObject> cover = GameObject::Create("Cover", bench.root->transform());
    cover->transform()->set_localPosition(Vector2(100, 0));
    const Ref<UISprite> coverFace = cover->AddComponent<UISprite>();
    coverFace->set_spriteName("white");
    coverFace->SetDimensions(100, 100);
    coverFace->set_depth(30);
    game.Step();
    const Vector2 underCover = Bench::Middle(cover);
    EXPECT_NE(Game::WhyNotDraggableFrom(underCover).find("Bench/Cover"), std::string::npos)
        << Game::WhyNotDraggableFrom(underCover);
    EXPECT_NE(Failure([&] { game.Drag(underCover, underCover + Vector2(50, 0)); }), "");
    EXPECT_EQ(Game::WhyNotDraggableFrom(Bench::Middle(button)), "");

    // The pointer out of reach, and the view out of reach of a free mouse.
    EXPECT_NE(Failure([&] { game.Look({10, 0}); }).find("free"), std::string::npos);
    InputFeed::MouseMoveTo(Bench::Middle(knob));
    game.Step();
    EXPECT_NE(Failure([&] { game.MouseDown(0); }).find("Bench/Knob"), std::string::npos);
    Cursor::lockState = CursorLockMode::Locked;
    for (const auto& [hand, act] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"tap", [&] { game.TapAt(Bench::Middle(button)); }},
             {"tap by name", [&] { game.Tap("Button", 0.2f); }},
             {"drag", [&] { game.Drag(onPad, onPad + Vector2(50, 0)); }},
             {"wheel at a point", [&] { game.Scroll(onPad, 1); }},
         }) {
      EXPECT_NE(Failure(act).find("captured"), std::string::npos) << hand;
    }
    EXPECT_EQ(Failure([&] { game.Look({10, 0}); }), "");
    EXPECT_EQ(Failure([&] { game.MouseDown(0); }), "");
    game.MouseUp(0);
    Cursor::lockState = CursorLockMode::None;
    game.Step();
  });
}

// What Sees reads is what a player reads: a label under a button drawn over it is not seen, however visible it is to
// the lists, and the same label in the open, or under a veil that it is read through, is. WhyNotSeen names what
// covers it.
TEST_F(HandsJourney, ALabelIsSeenOnlyWhereNothingIsDrawnOverIt) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const Bench bench;
    bench.Line("Notice", "Read me first", {0, 0});
    game.Step();
    EXPECT_TRUE(game.Sees("read me")) << game.WhyNotSeen("read me");
    EXPECT_EQ(game.WhyNotSeen("Read me first"), "");

    const Ref<GameObject> cover = bench.Button("Cover", {0, 0}, {600, 120});
    cover->GetComponent<UIWidget>()->set_depth(10);
    game.Step();
    EXPECT_FALSE(game.Sees("Read me first")) << "a label under a button is read";
    EXPECT_NE(game.WhyNotSeen("Read me first").find("covered by Bench/Cover"), std::string::npos)
        << game.WhyNotSeen("Read me first");
    EXPECT_NE(Failure([&] { game.WaitToSee("Read me first", 0.1f); }).find("covered by Bench/Cover"),
              std::string::npos);

    // A veil that the text is read through, as a locked tab's dim, hides nothing; a window half opaque or more does.
    cover->GetComponent<UIWidget>()->set_alpha(0.4f);
    game.Step();
    EXPECT_TRUE(game.Sees("Read me first")) << "a veil hides it: " << game.WhyNotSeen("Read me first");
    cover->GetComponent<UIWidget>()->set_alpha(0.6f);
    game.Step();
    EXPECT_FALSE(game.Sees("Read me first")) << "read through a window more opaque than not";
    cover->SetActive(false);
    game.Step();
    EXPECT_TRUE(game.Sees("Read me first"));
    EXPECT_NE(game.WhyNotSeen("Nowhere").find("no visible label"), std::string::npos);
  });
}

// PixelsOf has a widget where its own screen's camera draws it: on a screen drawn by a camera that takes in twice as
// much as the interface's (the match's HUD), a widget covers half the pixels, and each corner of the box it gives is
// painted by the widget, just inside, and not just outside.
TEST_F(HandsJourney, PixelsOfAWidgetAreWhereItsOwnScreensCameraDrawsIt) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const Bench menu("Menu", 1, 100);
    const Bench hud("Hud", 2, 90);
    const Ref<GameObject> onMenu = menu.Button("Plain", {-300, 100}, {200, 100});
    const Ref<GameObject> onHud = hud.Button("Small", {400, -300}, {200, 100});
    game.Step();
    for (const Ref<GameObject>& widget : {onMenu, onHud}) {
      SCOPED_TRACE(widget->Path());
      const Rect pixels = PixelsOf(game, widget->Path());
      const std::optional<Vector2> tapped = UICamera::FindTapPoint(widget);
      ASSERT_TRUE(tapped);
      EXPECT_TRUE(pixels.Contains(*tapped))
          << pixels.xMin() << ", " << pixels.yMin() << " to " << pixels.xMax() << ", " << pixels.yMax();
      const float inset = 3;
      for (const Vector2 corner :
           {pixels.min(), pixels.max(), Vector2(pixels.xMin(), pixels.yMax()), Vector2(pixels.xMax(), pixels.yMin())}) {
        const Vector2 towardsMiddle = (pixels.center() - corner).normalized() * inset;
        const Vector2 inside = corner + towardsMiddle;
        const Vector2 outside = corner - towardsMiddle;
        const auto paints = [&](Vector2 point) {
          const std::vector<Ref<UIWidget>> painted = UICamera::AllPaintedAt(point);
          return !painted.empty() && painted.front()->gameObject() == widget;
        };
        EXPECT_TRUE(paints(inside)) << "not the widget's just inside " << inside.x << ", " << inside.y;
        EXPECT_FALSE(paints(outside)) << "still the widget's just outside " << outside.x << ", " << outside.y;
      }
    }
    EXPECT_NEAR(PixelsOf(game, onHud->Path()).width * 2, PixelsOf(game, onMenu->Path()).width, 2);
  });
}

TEST_F(HandsJourney, TheBackKeyLeavesOrARefusalReadsItsReason) {
  Play(TrainedProfile().StartingIn("Blank"), [](Game& game) {
    const Bench bench;
    const Ref<UILabel> window = bench.Line("Window", "A window", {0, 200});
    const Ref<UILabel> other = bench.Line("Other", "Saved", {0, 0});
    const Ref<UILabel> reason = bench.Line("Reason", "Finish first", {0, -200});
    other->gameObject()->SetActive(false);
    reason->gameObject()->SetActive(false);
    std::function<void()> onBack;
    const BackButtonHandle handle = BackButtonStack::get_Instance()->Register([&] { onBack(); }, "bench");

    // A line that has nothing to do with leaving is no way out.
    onBack = [&] { other->gameObject()->SetActive(true); };
    EXPECT_NE(Failure([&] { game.LeaveByBack(1); }), "");
    EXPECT_NE(Failure([&] { game.RefusedByBack("Finish first", 1); }), "");
    other->gameObject()->SetActive(false);

    // The reason, under a window drawn over it, is not read; in the open it is.
    const Ref<GameObject> cover = bench.Button("Cover", {0, -200}, {600, 120});
    cover->GetComponent<UIWidget>()->set_depth(10);
    onBack = [&] { reason->gameObject()->SetActive(true); };
    EXPECT_NE(Failure([&] { game.RefusedByBack("Finish first", 1); }).find("covered by Bench/Cover"),
              std::string::npos);
    reason->gameObject()->SetActive(false);
    cover->SetActive(false);
    EXPECT_EQ(Failure([&] { game.RefusedByBack("Finish first", 1); }), "");
    reason->gameObject()->SetActive(false);

    onBack = [&] { window->gameObject()->SetActive(false); };
    EXPECT_EQ(Failure([&] { game.LeaveByBack(1); }), "");
  });
}

}  // namespace
}  // namespace quenzo
