/*
 * Binds a radio group to the stored offline enemy strength and works out how many columns a
 * scrolled grid stands from a page start. The start routine sizes the clip region, counts the
 * columns, waits a frame, then restores the choice; later changes go to both the preferences and
 * OfflinePlay.
 */
#include "game/menus/widgets/toggles/scene_option_list.h"

#include "engine/base/mathf.h"
#include "engine/device/player_prefs.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_panel.h"
#include "game/core/definitions/offline_play.h"
#include "game/core/definitions/preference_keys.h"
#include "game/menus/widgets/toggles/toggle_radio_group.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {
namespace {

constexpr int kClipHeight = 736;
constexpr int kScreenUnits = 760;

}  // namespace

QUENZO_REGISTER(SceneOptionList);

void SceneOptionList::Describe(Schema<SceneOptionList>& schema) {
  schema.Required("radioGroup", &SceneOptionList::radioGroup)
      .Field("panel", &SceneOptionList::panel)
      .Field("gridParent", &SceneOptionList::gridParent)
      .Field("content", &SceneOptionList::content)
      .Field("visibilityObject", &SceneOptionList::visibilityObject)
      .Field("cellWidth", &SceneOptionList::cellWidth);
}

Routine SceneOptionList::StartRoutine() {
  if (panel) {
    // Width in units for a height of 760: a 1920 x 1080 screen gives 1920 * 760 / 1080 = 1351.
    // Dividing first would lose the fraction in whole numbers.
    const int width = Screen::width() * kScreenUnits / Screen::height();
    panel->set_baseClipRegion({0, 0, static_cast<float>(width), kClipHeight});
  }
  if (gridParent) columnCount = gridParent->childCount();
  co_await NextFrame();
  OfflinePlay::EnemyStrengthChoice = PlayerPrefs::GetInt(PreferenceKeys::get_DifficultyPrefKey(), 1);
  const int chosen = OfflinePlay::EnemyStrengthChoice;
  const auto& toggles = radioGroup->get_Toggles();
  if (chosen < 0 || chosen >= static_cast<int>(toggles.size())) co_return;
  toggles[static_cast<size_t>(chosen)]->SetValueAndNotify(true);
  // Subscribed after the toggle is set, so the first restore plays no click and saves nothing; the
  // flag prevents a second subscription.
  if (!subscribed) radioGroup->IndexChanged.Add(this, &SceneOptionList::OnOptionChanged);
  subscribed = true;
}

void SceneOptionList::OnOptionChanged(Ref<ToggleRadioGroup>, IndexChangedArgs args) {
  if (ClickSound::instance) ClickSound::instance->PlayClick();
  PlayerPrefs::SetInt(PreferenceKeys::get_DifficultyPrefKey(), args.get_Index());
  OfflinePlay::EnemyStrengthChoice = args.get_Index();
  PlayerPrefs::Save();
}

int SceneOptionList::PageOffset(float x, float c, int n) {
  const float pageWidth = c * static_cast<float>(n);
  int result = 0;
  // With c = 100 and n = 4, x = 120 gives 4 - 1 = 3, while x = -120 gives 1 and x = -480, a page
  // further, also 1.
  if (x > 0) {
    const int k = Mathf::FloorToInt(x / c / static_cast<float>(n));
    result = n - Mathf::RoundToInt((x - static_cast<float>(k) * pageWidth) / c);
  } else {
    const int k = Mathf::CeilToInt(x / c / static_cast<float>(n));
    result = -Mathf::RoundToInt((x - static_cast<float>(k) * pageWidth) / c);
  }
  // A full page is the same as none: x = 400 leaves no remainder, and 4 becomes 0.
  return result == n ? 0 : result;
}

void SceneOptionList::GetPageOffset() {
  // The column count is 0 until the start routine has read the grid, and PageOffset divides by it.
  if (!visibilityObject || !visibilityObject->activeInHierarchy() || !content || columnCount == 0) return;
  page = PageOffset(content->localPosition().x, cellWidth, columnCount);
}

}  // namespace quenzo
