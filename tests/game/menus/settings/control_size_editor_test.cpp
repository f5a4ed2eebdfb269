/*
 * Exercises the page on which a player resizes the touch controls, without its prefab. A small
 * struct builds the page from nine sprites, a slider and the editor, and the tests call the
 * editor's handlers by hand as the interface would. Widths come from the stored preference or from
 * each control's range, the slider maps its 0 to 1 onto the chosen control's limits, and saving
 * writes the widths back. The preference is shared state that outlives a single page.
 */
#include "game/menus/settings/control_size_editor.h"

#include <gtest/gtest.h>

#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_slider.h"
#include "engine/ui/ui_sprite.h"
#include "game/menus/settings/controls_layout_window.h"
#include "support/tidy_scene.h"

namespace quenzo {
namespace {

// Nine previews of 100 units that may go from 40 to 80 with 50 as their default, and the editor over them.
struct SizePage {
  // The previews start at 100, outside their range of 40 to 80, so a width that was never applied
  // stands out from a default of 50 or a stored value.
  SizePage() {
    page = GameObject::Create("Controls");
    set = page->AddComponent<ControlSizeSet>();
    for (int i = 0; i < 9; ++i) {
      const Ref<GameObject> preview = GameObject::Create("Preview");
      preview->transform()->SetParent(page->transform());
      const Ref<UISprite> sprite = preview->AddComponent<UISprite>();
      sprite->SetDimensions(100, 100);
      // The icon is a child of the preview, there to show whether what a control carries is scaled
      // along with it.
      const Ref<GameObject> icon = GameObject::Create("Icon");
      icon->transform()->SetParent(preview->transform());
      icon->AddComponent<UISprite>()->SetDimensions(60, 60);
      const Ref<ControlSizeRange> range = preview->AddComponent<ControlSizeRange>();
      range->minSize = 40;
      range->maxSize = 80;
      range->defaultSize = 50;
      set->controls[i] = sprite;
    }
    const Ref<GameObject> slider = GameObject::Create("Slider");
    slider->transform()->SetParent(page->transform());
    set->sizeSlider = slider->AddComponent<UISlider>();
    editor = page->AddComponent<ControlSizeEditor>();
    editor->sizeSet = set;
  }

  std::vector<int> Widths() const {
    std::vector<int> widths;
    for (const Ref<UIWidget>& control : set->controls)
      widths.push_back(control->width());
    return widths;
  }

  Ref<GameObject> page;
  Ref<ControlSizeSet> set;
  Ref<ControlSizeEditor> editor;
};

TEST(ControlSizeEditor, StoredWidthsApplyAndTheRestTakeTheirDefaults) {
  // Zero, a negative number and a text count as no stored size, so that control takes its default
  // of 50 while its neighbours keep theirs. Entries past the ninth are ignored, and a value that
  // is not a list gives defaults throughout.
  const struct {
    const char* stored;
    std::vector<int> widths;
  } cases[] = {{"[40, 0, 55]", {40, 50, 55, 50, 50, 50, 50, 50, 50}},
               {"[70, -3, \"x\", 61, 62, 63, 64, 65, 66, 67, 68]", {70, 50, 50, 61, 62, 63, 64, 65, 66}},
               {"{\"a\": 1}", {50, 50, 50, 50, 50, 50, 50, 50, 50}},
               {"not json", {50, 50, 50, 50, 50, 50, 50, 50, 50}}};
  for (const auto& [stored, widths] : cases) {
    SizePage page;
    PlayerPrefs::SetString(ControlSizeEditor::sizesKey, stored);
    page.editor->LoadSizes();
    EXPECT_EQ(page.Widths(), widths) << stored;
  }
}

TEST(ControlSizeEditor, TheSliderSpansTheChosenControlsLimitsAndRoundsHalfToEven) {
  SizePage page;
  const Ref<UIWidget> second = page.set->controls[1];
  page.editor->OnControlPressed(second->gameObject());
  EXPECT_EQ(page.editor->get_Selected(), second);
  EXPECT_EQ(second->color(), ControlSizeEditor::kSelectedColour);
  EXPECT_EQ(page.set->controls[0]->color(), Color::white);
  EXPECT_FLOAT_EQ(page.set->sizeSlider->value(), 1);  // 100 is beyond the largest.

  // The width is the smallest plus the slider's share of the span: 40 + 0.5 * 40 = 60. At 0.4375
  // the sum is 57.5, which goes to the even 58. The case of 1 stays last, since the icon's check
  // below counts on a width of 80.
  const struct {
    float at;
    int width;
  } cases[] = {{0.5f, 60}, {0.4375f, 58}, {0, 40}, {1, 80}};
  for (const auto& [at, width] : cases) {
    page.set->sizeSlider->Set(at, false);
    page.editor->OnSizeSliderChanged(page.set->sizeSlider);
    EXPECT_EQ(second->width(), width) << at;
    EXPECT_EQ(second->height(), width) << "the shape is kept";
  }
  // What the control carries grows with it: 60 of 100 becomes 48 of 80.
  const Ref<Transform> icon = second->transform()->children().front();
  // The icon keeps its own 60 units and gets a scale instead: 80 / 100 = 0.8, and 0.8 * 60 = 48.
  EXPECT_NEAR(icon->localScale().x * 60, 48, 0.01f);

  page.set->sizeSlider->Set(0, false);
  page.editor->OnSizeSliderChanged(page.set->sizeSlider);  // 40
  page.editor->Select(page.set->controls[0], page.set->sizeSlider);
  // The width changes while another control is chosen. Choosing this one again has to work out the
  // slider from the present width, (60 - 40) / 40 = 0.5, and not bring back the 0 it was left at.
  second->SetDimensions(60, 60);
  page.editor->Select(second, page.set->sizeSlider);
  EXPECT_FLOAT_EQ(page.set->sizeSlider->value(), 0.5f);
}

TEST(ControlSizeEditor, SavingStoresEveryWidthAndResetGivesTheDefaultsWithoutStoring) {
  SizePage page;
  page.editor->LoadSizes();
  page.editor->OnControlPressed(page.set->controls[3]->gameObject());
  page.set->sizeSlider->Set(1, false);
  page.editor->OnSizeSliderChanged(page.set->sizeSlider);
  page.editor->OnSaveClicked();
  EXPECT_EQ(PlayerPrefs::GetString(ControlSizeEditor::sizesKey), "[50,50,50,80,50,50,50,50,50]");
  // Ten sizes are asked for and nine are stored: the missing one comes back as 0, the value that
  // loading takes as no size.
  EXPECT_EQ(ControlSizeEditor::StoredSizes(10), (std::vector<int>{50, 50, 50, 80, 50, 50, 50, 50, 50, 0}));

  // One more control is moved after the save, so the reset has both a saved change (80) and an
  // unsaved one (70) to undo, while the stored text keeps its 80.
  page.set->controls[5]->SetDimensions(70, 70);
  page.editor->OnResetClicked();
  EXPECT_EQ(page.Widths(), std::vector<int>(9, 50));
  EXPECT_EQ(PlayerPrefs::GetString(ControlSizeEditor::sizesKey), "[50,50,50,80,50,50,50,50,50]");
}

TEST(ControlSizeEditor, APressIsIgnoredWhileThePageIsHiddenAndTheSliderNeedsAChoice) {
  SizePage page;
  page.page->SetActive(false);
  page.editor->OnControlPressed(page.set->controls[2]->gameObject());
  EXPECT_FALSE(page.editor->get_Selected());
  page.page->SetActive(true);
  page.set->sizeSlider->Set(0, false);
  page.editor->OnSizeSliderChanged(page.set->sizeSlider);  // A warning, and nothing moves.
  // The widths are still the 100 they were built with, as nothing has loaded sizes on this page.
  EXPECT_EQ(page.Widths(), std::vector<int>(9, 100));
}

TEST(ControlSizeEditor, OpeningThePageShowsWhatIsStoredAndChoosesTheFirstControl) {
  // The page goes before what its notifier writes to: going, it is disabled and says so.
  std::vector<bool> seen;
  // Locals are destroyed in reverse order, so this one goes before `seen`, which the notifier's
  // handler holds by reference.
  const TidyScene tidy;
  SizePage page;
  const Ref<ActiveStateNotifier> notifier = page.set->sizeSlider->gameObject()->AddComponent<ActiveStateNotifier>();
  notifier->ActiveChanged.Add(page.editor,
                              [&seen](Ref<GameObject>, ActiveChangedArgs args) { seen.push_back(args.Value); });
  page.editor->OnPanelActiveChanged(nullptr, ActiveChangedArgs{.Value = true});
  EXPECT_EQ(page.editor->get_Selected(), page.set->controls[0]);
  EXPECT_EQ(page.Widths(), std::vector<int>(9, 50));
  page.set->sizeSlider->gameObject()->SetActive(false);
  page.set->sizeSlider->gameObject()->SetActive(true);
  // Exactly two entries: opening the page told the listener nothing, and each switch of the
  // slider's object told it once, in order.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(ControlSizeRange, EditedLimitsAreKeptInOrder) {
  const struct {
    int min, max, standard;
    // The largest is raised to the smallest first and the default then brought between them: 50,
    // 30, 20 ends as a largest of 50 and a default of 50. A default already inside, 60 between 40
    // and 80, is left alone.
    int wantMax, wantDefault;
  } cases[] = {{50, 30, 20, 50, 50}, {40, 80, 90, 80, 80}, {40, 80, 60, 80, 60}};
  for (const auto& [min, max, standard, wantMax, wantDefault] : cases) {
    ControlSizeRange range;
    range.minSize = min;
    range.maxSize = max;
    range.defaultSize = standard;
    range.Validate();
    EXPECT_EQ(range.maxSize, wantMax);
    EXPECT_EQ(range.defaultSize, wantDefault);
  }
}

}  // namespace
}  // namespace quenzo
