// The gallery of the theme, used as a player would use it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/display.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/controls/ui_popup_list.h"
#include "engine/ui/controls/ui_slider.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "support/test_folders.h"
#include "support/ui_hands.h"

namespace quenzo {
namespace {

using Names = std::vector<std::string>;

// Each test gets its own fixture, so the scene is loaded anew and the list of clicks starts empty.
// Tests act through Tap and Hands, then read TakeClicks for what that set off.
class WidgetJourney : public testing::Test {
 protected:
  WidgetJourney() {
    Display::Resize(1366, 768);
    SceneManager::LoadScene("Gallery");
    FrameLoop::StepFor(0.1f);
    gallery = GameObject::Find("Gallery")->transform();
    // The true takes in buttons on inactive objects too, so one that shows up later, such as
    // Collect once the Popup is active, is already hooked.
    for (const Ref<UIButton>& button : gallery->GetComponentsInChildren<UIButton>(true)) {
      button->onClick.Add(gallery, [this] { clicked.push_back(UIButton::current->name()); });
    }
  }
  // A test that hears the click sound hooks a call to its own locals: the hook goes back as it was before they go.
  ~WidgetJourney() override { UIButton::playClickSound = std::move(clickSoundAtStart); }

  // Looks only below the gallery and uses the result at once, so the path must name something that
  // exists there.
  Ref<GameObject> Find(std::string_view path) const { return gallery->FindDescendant(path)->gameObject(); }
  template <class T>
  Ref<T> Get(std::string_view path) const {
    return Find(path)->GetComponentInChildren<T>();
  }
  Vector2 PointOf(std::string_view path) const { return Hands::PointOf(Find(path)); }
  // Looks for a point without tapping it: false means that a finger cannot reach the object, as
  // when it is clipped away or covered.
  bool CanTap(std::string_view path) const { return UICamera::FindTapPoint(Find(path)).has_value(); }
  void Tap(std::string_view path) const {
    Hands::Tap(Find(path));
    FrameLoop::StepFor(0.2f);
  }
  // Hands over the names and leaves the list empty, so each check sees only the clicks since the
  // one before it.
  Names TakeClicks() { return std::exchange(clicked, {}); }
  static void Photograph(std::string_view name) { Display::SaveScreenshot(TestFolders::Screenshot(name)); }

  // Copied while the fixture is built, before a test body can replace the hook.
  std::function<void()> clickSoundAtStart = UIButton::playClickSound;
  Ref<Transform> gallery;
  Names clicked;
};

TEST_F(WidgetJourney, OnlyVisibleEnabledButtonsTakeTaps) {
  int sounds = 0;
  UIButton::playClickSound = [&] { ++sounds; };
  for (const char* name : {"Play", "Locked", "Card0"}) {
    Tap(name);
  }
  EXPECT_EQ(TakeClicks(), (Names{"Play", "Card0"}));
  EXPECT_EQ(sounds, 2);
  EXPECT_FALSE(CanTap("Card5")) << "it is clipped away";

  Get<UIButton>("Locked")->set_isEnabled(true);
  EXPECT_EQ(Get<UISprite>("Locked")->spriteName(), "button_blue");
  Find("Popup")->SetActive(true);
  Tap("Locked");
  Tap("Collect");
  // Locked is enabled by now, but the open popup covers it, so of the two taps only the one on
  // Collect is recorded.
  EXPECT_EQ(TakeClicks(), Names{"Collect"});
  EXPECT_FALSE(CanTap("Play"));

  Find("Popup")->SetActive(false);
  Tap("Locked");
  Hands::Drag(PointOf("Play"), {0, 200});
  EXPECT_EQ(TakeClicks(), Names{"Locked"}) << "a finger that slides off a button does not click it";
}

TEST_F(WidgetJourney, TabsSwitchPagesWhoseListsScroll) {
  Hands::Drag(PointOf("Card2"), {-500, 0});
  FrameLoop::StepFor(2);
  EXPECT_FALSE(CanTap("Card0"));
  Tap("Card7");
  EXPECT_EQ(TakeClicks(), Names{"Card7"}) << "the drag itself clicks no card";

  Tap("RowsTab");
  // A second tap on the tab already chosen must not switch it off: the rows stay up.
  Tap("RowsTab");
  EXPECT_FALSE(Get<UIToggle>("CardsTab")->value());
  EXPECT_FALSE(CanTap("Card7"));
  EXPECT_TRUE(CanTap("Row0"));

  Hands::Wheel(PointOf("Row1"), -4);
  FrameLoop::StepFor(1);
  EXPECT_FALSE(CanTap("Row0"));
  const Ref<UIProgressBar> bar = Get<UIScrollView>("Rows")->verticalScrollBar;
  EXPECT_GT(bar->value(), 0.1f);
  Photograph("widgets_scrolled");

  Hands::Drag(Hands::PointOf(bar->gameObject()), {0, -300});
  Tap("Row19");
  EXPECT_EQ(TakeClicks(), Names{"Row19"});
}

TEST_F(WidgetJourney, SwitchesAndSlidersReportTheirChanges) {
  std::vector<bool> changes;
  Get<UIToggle>("Sounds")->onChange.Add(gallery, [&] { changes.push_back(UIToggle::current->value()); });
  Tap("Sounds");
  Tap("Sounds");
  // The second argument keeps this change quiet, so the list holds what the two taps reported,
  // true then false, and no third entry.
  Get<UIToggle>("Sounds")->Set(true, false);
  EXPECT_EQ(changes, (std::vector{true, false}));
  Tap("Hints");
  EXPECT_EQ(Get<UISprite>("Tick")->alpha(), 0);

  const Ref<UISlider> slider = Get<UISlider>("Sensitivity");
  Tap("Sensitivity");
  EXPECT_NEAR(slider->value(), 0.5f, 0.01f);
  // 14 units move the value from 0.5 to 0.55, so the whole track is about 280 long. The next drag,
  // of -400, runs past its start, and the value stops at 0.
  Hands::Drag(PointOf("Thumb"), {14, 0});
  EXPECT_NEAR(slider->value(), 0.55f, 0.01f);
  Hands::Drag(PointOf("Thumb"), {-400, 90});
  EXPECT_EQ(slider->value(), 0);
}

TEST_F(WidgetJourney, AFieldIsTypedIntoAndEnterSubmits) {
  const Ref<UIInput> field = Get<UIInput>("Nickname");
  Names submitted;
  field->onSubmit.Add(gallery, [&] { submitted.push_back(field->value()); });
  // No field is selected yet, so this text must not turn up in what is submitted below.
  Hands::Type("unheard");
  Tap("Nickname");
  Hands::Type("Жукk");
  // Backspace takes the k, Home puts the caret before the first letter, and the brackets typed
  // there stay in the value as plain text.
  Hands::Press(KeyCode::Backspace);
  Hands::Press(KeyCode::Home);
  Hands::Type("[b]");
  Hands::Press(KeyCode::Return);
  EXPECT_EQ(submitted, Names{"[b]Жук"});
  EXPECT_FALSE(TouchScreenKeyboard::visible());

  Tap("Nickname");
  Hands::Press(KeyCode::End);
  // The field takes 20 characters: 6 are there already, a space, 12 W and the ! fill it, and the
  // rest is dropped. Characters count, not bytes, since each Cyrillic letter is two bytes in
  // UTF-8.
  Hands::Type(" WWWWWWWWWWWW!too long");
  EXPECT_EQ(field->value(), "[b]Жук WWWWWWWWWWWW!");
  EXPECT_TRUE(field->label->text().ends_with("W!")) << "the caret stays in view";
  Photograph("widgets_typing");

  field->set_value("");
  Hands::Press(KeyCode::Escape);
  EXPECT_EQ(field->label->text(), "Your name");
  Tap("Nickname");
  Tap("Story");
  EXPECT_FALSE(field->isSelected());
  // Leaving the field by Escape or by a tap elsewhere submits nothing: the one entry is from
  // Return.
  EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(WidgetJourney, APopupListCoversTheScreenUntilSomethingIsTapped) {
  const Ref<GameObject> picker = Instantiate(Resources::Load<GameObject>("tests/ui/region_picker"), gallery);
  picker->SetLayerRecursively(gallery->gameObject()->layer());
  const Ref<UIPopupList> list = picker->GetComponent<UIPopupList>();
  FrameLoop::Step();
  Hands::Tap(picker);
  // While the list is open, a tap on a button beneath it only closes the list, and the button
  // records no click.
  Tap("Play");
  EXPECT_FALSE(list->isOpen());
  EXPECT_EQ(TakeClicks(), Names{});

  Hands::Tap(picker);
  Photograph("widgets_popup_list");
  Tap("South");
  FrameLoop::StepFor(0.1f);
  EXPECT_EQ(list->label->text(), "South");
  EXPECT_EQ(Get<UISprite>("Marker")->alpha(), 1) << "the call bound in content ran on the clone";
}

TEST_F(WidgetJourney, ControlsStayWithinReachOnEveryScreenShape) {
  // The height stays at 768, so these widths run from 4:3 through about 16:9 to 21:9.
  for (const int width : {1024, 1366, 1792}) {
    Display::Resize(width, 768);
    FrameLoop::StepFor(0.1f);
    for (const char* name : {"Back", "Settings", "Card0", "Music", "Nickname", "Friends", "Play"}) {
      EXPECT_TRUE(CanTap(name)) << name << " at width " << width;
    }
    Photograph(fmt::format("widgets_{}x768", width));
  }
}

}  // namespace
}  // namespace quenzo
