/*
 * Keeps the rows of category cells in step with the open category, the scene and what the player
 * wears. The rows map leads to the grids, the grids' children are the cells, and a cell is tied to
 * its category by its object's name, so lookups go through the names of ArmouryCategories. Hidden
 * rows are walked too, which lets a cell be switched, greyed or refreshed before its row shows.
 * FitShownRows sizes active rows only, so it has an effect on a row once ShowRowOf has shown it.
 * The cells are not cached: each lookup walks the rows again.
 */
#include "game/menus/armoury/armoury_category_rows.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/core/util/common_utils.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/category_cell.h"
#include "game/menus/armoury/item_preview_models.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/skins/skins_store.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// Codes of no single item to show: the tiered items, the eggs and the groups of the rows, and the unlisted sections of
// skins (`ItemCategory::IsUnlistedSkinSection`).
constexpr std::array<int, 5> kCodesWithoutModel = {ItemCategory::kTiered, ItemCategory::kEgg,
                                                   ArmouryCategories::kWeaponsGroup, ArmouryCategories::kWearGroup,
                                                   ArmouryCategories::kGadgetsGroup};

// A model's holder, in the cell of a category, as the item's details place it.
void PlaceModelInCell(const Ref<Transform>& anchor, int category, const std::string& cape,
                      const Ref<GameObject>& holder, Vector3 offset, Vector3 rotation, float scale) {
  const Ref<Transform> placed = holder->transform();
  placed->SetParent(anchor, false);
  // Offset and scale are halved together, so the model keeps the proportions of its placement in
  // the details. An offset of (10, -4, 30) shifts it by (5, -2), and a scale of 80 becomes 40. The
  // depth is dropped so that the model stays in the plane of the cell.
  Vector3 position = anchor->localPosition() + offset * 0.5f;
  position.z = 0;
  placed->set_localPosition(position);
  placed->set_localEulerAngles(rotation);
  placed->set_localScale(Vector3::one * (scale * 0.5f));
  // Drawn with the cell, by the interface's camera.
  holder->SetLayerRecursively(anchor->gameObject()->layer());
  if (category == ItemCategory::kCape && cape == LobbyHub::kCustomCapeValue && SkinsStore::customCapeTexture) {
    // Point filtering keeps the hard edges of the texture's pixels; a smoothing filter would blur
    // them when the texture is drawn larger.
    SkinsStore::customCapeTexture->filterMode = FilterMode::Point;
    SkinsStore::ApplySkinToHierarchy(holder, SkinsStore::customCapeTexture);
  }
}

}  // namespace

QUENZO_REGISTER(ArmouryCategoryRows);

void ArmouryCategoryRows::Describe(Schema<ArmouryCategoryRows>& schema) {
  schema.Required("rows", &ArmouryCategoryRows::rows);
}

std::vector<Ref<GameObject>> ArmouryCategoryRows::Rows() const {
  std::vector<Ref<GameObject>> shown;
  for (const CategoryRow row : EnumValues<CategoryRow>()) {
    // A row that is missing from the map or has no grid is left out, so a position in the result
    // is not a CategoryRow value and must not be used as one.
    const auto grid = rows.find(row);
    if (grid != rows.end() && grid->second) shown.push_back(grid->second->gameObject());
  }
  return shown;
}

bool ArmouryCategoryRows::RowHoldsCategory(CategoryRow row, int category) {
  switch (row) {
    case CategoryRow::Weapons:
      return ArmouryCategories::IsWeaponCategory(category);
    case CategoryRow::Wear:
      // Skins belong to this row but are asked for by name, beside the categories that the chain
      // table knows.
      return ArmouryCategories::IsChainCategory(category) || category == ItemCategory::kSkin;
    case CategoryRow::Skins:
      return ArmouryCategories::IsSkinsGroupCategory(category);
    case CategoryRow::Gadgets:
      return ArmouryCategories::IsUpgradeChainCategory(category);
    case CategoryRow::Pets:
      return ArmouryCategories::IsPetsGroupCategory(category);
    case CategoryRow::Offers:
      return ArmouryCategories::IsGroupedCategory(category);
  }
  return false;
}

std::vector<Ref<Transform>> ArmouryCategoryRows::Cells() const {
  std::vector<Ref<Transform>> cells;
  for (const Ref<GameObject>& row : Rows()) {
    // Only direct children count as cells; whatever hangs below a cell, such as its label or
    // model, is not walked.
    for (int index = 0; index < row->transform()->childCount(); ++index)
      cells.push_back(row->transform()->GetChild(index));
  }
  return cells;
}

Ref<GameObject> ArmouryCategoryRows::FindCell(int category) const {
  const std::string name = ArmouryCategories::CategoryName(category);
  for (const Ref<Transform>& cell : Cells()) {
    // The first match in row order wins, so a name must not occur twice among the cells. A null
    // result means that no row has a cell for the category, and callers test for it.
    if (cell->gameObject()->name() == name) return cell->gameObject();
  }
  return nullptr;
}

void ArmouryCategoryRows::SwitchOn(int category) {
  const Ref<GameObject> cell = FindCell(category);
  if (!cell) return;
  const Ref<UIToggle> toggle = cell->GetComponent<UIToggle>();
  if (!toggle) {
    Log::Error("The category cell has no toggle: {}", ArmouryCategories::CategoryName(category));
    return;
  }
  // On at once, without its change list.
  EventDelegateList changes = std::move(toggle->onChange);
  const bool instant = toggle->instantTween;
  // A list that was moved from has no certain contents, so it is emptied explicitly before the
  // value changes. Nothing may return between here and the restoring lines, or the toggle would
  // lose its listeners.
  toggle->onChange = {};
  toggle->instantTween = true;
  toggle->set_value(true);
  toggle->onChange = std::move(changes);
  toggle->instantTween = instant;
  // A toggle switches off only the others of its group that are enabled; while the hub is hidden its rows are not, so
  // the cell of the category shown before would stay lit beside this one.
  for (const Ref<Transform>& other : Cells()) {
    const Ref<UIToggle> sibling = other->GetComponent<UIToggle>();
    // Left alone are cells without a toggle, the toggle just switched on, toggles of another group
    // and those already off.
    if (!sibling || sibling == toggle || sibling->group != toggle->group || !sibling->value()) continue;
    EventDelegateList siblingChanges = std::move(sibling->onChange);
    sibling->onChange = {};
    sibling->set_value(false);
    sibling->onChange = std::move(siblingChanges);
  }
}

void ArmouryCategoryRows::SetCellsEnabledExcept(const std::vector<int>& disabled) {
  for (const Ref<Transform>& cell : Cells()) {
    const std::optional<int> category = ArmouryCategories::CategoryOfName(cell->gameObject()->name());
    // An unknown name is a mistake in the scene's set-up and stops the walk; the cells before it
    // have already been changed by then.
    if (!category) throw ArgumentError("A category cell is named for no category: " + cell->gameObject()->name());
    const bool enabled = std::ranges::find(disabled, *category) == disabled.end();
    if (const Ref<UIToggle> toggle = cell->GetComponent<UIToggle>()) toggle->set_enabled(enabled);
    // Toggle and widget are handled separately, so a cell that has just one of them still gets the
    // part that applies.
    if (const Ref<UIWidget> widget = cell->GetComponent<UIWidget>()) widget->set_alpha(enabled ? 1 : 0.45f);
  }
}

void ArmouryCategoryRows::ApplySceneRestrictions() {
  // The lists hold raw category codes to be greyed. The last branch passes an empty list, which
  // enables the cells again and so clears what an earlier scene had greyed.
  const std::string scene = SceneLoader::get_ActiveSceneName();
  if (scene == SceneNames::kTraining) {
    SetCellsEnabledExcept({0, 3, 5});
  } else if (scene == ConnectSceneNames::kPeacefulConnect) {
    SetCellsEnabledExcept({0, 1, 3, 4, 5});
  } else {
    SetCellsEnabledExcept({});
  }
}

void ArmouryCategoryRows::FitRow(const Ref<GameObject>& row) {
  constexpr int kWidestCell = 106;
  constexpr int kGap = 4;
  const Ref<UIGrid> grid = row->GetComponent<UIGrid>();
  const Ref<UIWidget> room =
      row->transform()->parent() ? row->transform()->parent()->GetComponent<UIWidget>() : nullptr;
  const int cells = row->transform()->childCount();
  // Before its first layout the room has no width yet; the next frames fit the row again.
  if (!grid || !room || cells == 0 || room->width() <= 0) return;
  // The room is shared out evenly in whole units, up to the widest cell. With 6 cells, a room of
  // 600 gives 100 for each and widgets of 96 after the gap; a room of 1000 would give 166, so 106
  // is used and the widgets are 102 wide.
  const int cellWidth = std::min(kWidestCell, room->width() / cells);
  grid->cellWidth = static_cast<float>(cellWidth);
  for (int index = 0; index < cells; ++index) {
    if (const Ref<UIWidget> cell = row->transform()->GetChild(index)->GetComponent<UIWidget>()) {
      cell->set_width(cellWidth - kGap);
    }
  }
  // Moves the row so that its first cell starts at the room's left edge, counted from the room's
  // middle. With a room of 600 and cells of 100 that is -300 + 50 = -250.
  if (const Ref<UIWidget> anchor = row->GetComponent<UIWidget>())
    anchor->transform()->set_localPosition(
        {static_cast<float>(-room->width()) / 2 + static_cast<float>(cellWidth) / 2, 0, 0});
  // The grid has to be laid out again last, since its cell width was changed above.
  grid->Reposition();
}

void ArmouryCategoryRows::ShowRowOf(int category) {
  // Each row is asked on its own, so a category that no row holds hides them all.
  for (const CategoryRow row : EnumValues<CategoryRow>()) {
    const auto grid = rows.find(row);
    if (grid != rows.end() && grid->second)
      CommonUtils::SetActiveIfChanged(grid->second->gameObject(), RowHoldsCategory(row, category));
  }
}

void ArmouryCategoryRows::FitShownRows() {
  for (const Ref<GameObject>& row : Rows()) {
    // A hidden row is skipped and keeps its old widths until it is shown and fitted.
    if (row->activeSelf()) FitRow(row);
  }
}

std::string ArmouryCategoryRows::CellName(int category) const {
  const Ref<GameObject> cell = FindCell(category);
  const Ref<UILabel> label = cell ? cell->GetComponentInChildren<UILabel>() : nullptr;
  return label ? label->text() : "";
}

void ArmouryCategoryRows::RefreshCell(int category) {
  if (std::ranges::find(kCodesWithoutModel, category) != kCodesWithoutModel.end() ||
      ItemCategory::IsUnlistedSkinSection(category))
    return;
  const Ref<GameObject> object = FindCell(category);
  if (!object) return;
  const Ref<CategoryCell> cell = object->GetComponent<CategoryCell>();
  if (!cell) return;
  // A weapon's skin keeps the picture it was given.
  if (category == ItemCategory::kItemSkin) {
    if (cell->modelView) cell->modelView->set_shownObject(cell->modelView->get_shownObject());
    return;
  }
  std::string cape;
  try {
    // A failed read is logged and leaves the cape's value empty, so the rest of the refresh still
    // runs for this cell.
    cape = Storage::GetString(ItemStorageKeys::get_WornCapeKey());
  } catch (const std::exception& error) {
    Log::Error("The worn cape could not be read: {}", error.what());
  }
  // Clears the model that an earlier refresh built here. Without this a painted cape would remain
  // in the cell after another cape is worn, and repeated refreshes would pile up copies.
  if (category == ItemCategory::kCape && cell->modelAnchor) NGUITools::DestroyChildren(cell->modelAnchor);
  // The skins' cell holds a figure of its own, dressed in the chosen skin.
  if (category == ItemCategory::kSkin) {
    try {
      if (cell->modelAnchor) {
        if (SkinsStore::selectedSkinTexture) {
          SkinsStore::selectedSkinTexture->filterMode = FilterMode::Point;
          SkinsStore::ApplySkinToHierarchy(cell->modelAnchor->gameObject(), SkinsStore::selectedSkinTexture);
        }
        // A tween still running on the figure would go on changing it after the refresh, so it is
        // ended before the scale is set back to one.
        Tweens::Kill(cell->modelAnchor);
        cell->modelAnchor->set_localScale(Vector3::one);
      }
      if (cell->emptyMarker) cell->emptyMarker->SetActive(false);
    } catch (const std::exception& error) {
      Log::Error("The skins' cell could not be dressed: {}", error.what());
    }
    return;
  }
  // The painted cape is built whole, in the player's own colours.
  if (category == ItemCategory::kCape && cape == LobbyHub::kCustomCapeValue) {
    // The picture view and the built model share the cell, so the view is hidden while the model
    // stands in for it. The ordinary path below switches the view on again.
    if (cell->modelView) cell->modelView->gameObject()->SetActive(false);
    if (cell->emptyMarker) cell->emptyMarker->SetActive(false);
    const Ref<Transform> anchor = cell->modelAnchor;
    ItemPreviewModels::BuildItemPreview(
        ArmouryCategories::BaseCategoryOf(ItemCategory::kCape), LobbyHub::kCustomCapeValue,
        [anchor, cape](Ref<GameObject> holder, std::string, int, int, Vector3 offset, Vector3 rotation, float scale) {
          // The holder arrives through a callback, by which time the cell may be gone. A holder
          // without a place would stay loose in the scene, so it is destroyed.
          if (!anchor) {
            Destroy(holder);
            return;
          }
          PlaceModelInCell(anchor, ItemCategory::kCape, cape, holder, offset, rotation, scale);
        });
    return;
  }
  // The base category is asked, so a view of looks shows what is worn in the category behind it:
  // the cell of kLeagueHat shows the worn item of kHat.
  const Ref<Texture2D> shown = WornItems::LoadSelectedItemPrefab(ArmouryCategories::BaseCategoryOf(category));
  // Marker and picture are two sides of one result: the marker shows exactly when nothing was
  // loaded, and the view is then handed the null so that it drops its former picture.
  if (cell->emptyMarker) cell->emptyMarker->SetActive(!shown);
  if (cell->modelView) {
    cell->modelView->gameObject()->SetActive(true);
    cell->modelView->set_shownObject(shown);
  }
}

}  // namespace quenzo
