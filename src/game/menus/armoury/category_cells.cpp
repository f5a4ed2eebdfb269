// The category cells of the armoury's rows, each with what its category shows now.

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/layers.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/ui_tools.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/util/common_utils.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/wear_item_resource.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/category_cell.h"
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

}  // namespace

// Worn items: the model of the item, placed by its details, for a category cell or a card of the carousel.
void LobbyHub::BuildItemPreview(int category, const std::string& tag, const PreviewReady& onReady) {
  // Both the details and the model are needed. When either is missing nothing is built and
  // `onReady` never runs, so a caller can't count on being called back.
  const Ref<WearItemResource> details = ItemRegistry::LoadCategoryResource(tag, category);
  const Ref<GameObject> source = ItemRegistry::LoadCategoryResourceB(tag, category);
  if (!details || !source) return;
  const Ref<GameObject> holder = GameObject::Create(tag);
  const Ref<GameObject> model = Instantiate(source, holder->transform());
  // The copy sits at the holder's origin, so offset, rotation and scale can later be set on the
  // holder alone, as PlaceModelInCell does.
  model->transform()->set_localPosition(Vector3::zero);
  // A failure here costs only the light probe setting: it is logged, and the preview still gets
  // its layer and reaches `onReady`.
  try {
    CommonUtils::DisableLightProbesInHierarchy(model->transform());
  } catch (const std::exception& error) {
    Log::Error("A model's parts could not be set up: {}", error.what());
  }
  // Set after the copy hangs under the holder, so that the recursion reaches the model's parts as
  // well.
  holder->SetLayerRecursively(LayerMask::NameToLayer(kPreviewLayer));
  // Runs before this method returns. The holder has been given no parent here, so the callback has
  // to place it or destroy it. The rank goes out less one: rank 1 arrives as 0.
  if (onReady) {
    onReady(holder, Localizer::Get(details->nameTerm), ItemCategoryTable::GetRequiredTier(tag), details->rank - 1,
            details->offset, details->rotation, details->scale);
  }
}

// Works as a chain of cases, each ending in its own return: codes with no model, a missing cell,
// the weapon skin, the character skin, the painted cape. What is left, other capes included, gets
// the worn item's picture at the end.
void LobbyHub::RefreshCategoryCell(int category) {
  if (std::ranges::find(kCodesWithoutModel, category) != kCodesWithoutModel.end() ||
      ItemCategory::IsUnlistedSkinSection(category))
    return;
  const Ref<GameObject> object = FindCategoryCell(category);
  if (!object) return;
  const Ref<CategoryCell> cell = object->GetComponent<CategoryCell>();
  if (!cell) return;
  // A weapon's skin keeps the picture it was given.
  if (category == ItemCategory::kItemSkin) {
    // The view is handed the object it already shows, and the return keeps the worn item lookup
    // below from replacing it.
    if (cell->modelView) cell->modelView->set_shownObject(cell->modelView->get_shownObject());
    return;
  }
  std::string cape;
  // A read that throws is logged and leaves `cape` empty; the cell is refreshed all the same.
  try {
    cape = Storage::GetString(GlobalDefinitions::get_CapeSlotKey());
  } catch (const std::exception& error) {
    Log::Error("The worn cape could not be read: {}", error.what());
  }
  // PlaceModelInCell adds a model without removing any, so the former one goes first; otherwise a
  // second refresh would leave two capes under the anchor.
  if (category == ItemCategory::kCape && cell->modelAnchor) NGUITools::DestroyChildren(cell->modelAnchor);
  // The skins' cell holds a figure of its own, dressed in the chosen skin.
  if (category == ItemCategory::kSkin) {
    try {
      if (cell->modelAnchor) {
        if (SkinsStore::selectedSkinTexture) {
          // Point filtering keeps the texture's pixels sharp when the figure is drawn larger than
          // the texture.
          SkinsStore::selectedSkinTexture->filterMode = FilterMode::Point;
          SkinsStore::ApplySkinToHierarchy(cell->modelAnchor->gameObject(), SkinsStore::selectedSkinTexture);
        }
        // A scale tween still running would write its own value over the one set next, so it is
        // ended first.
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
  if (category == ItemCategory::kCape && cape == kCustomCapeValue) {
    // The built model takes the place of the flat picture and the marker. The general case at the
    // end switches the picture on again once another cape is worn.
    if (cell->modelView) cell->modelView->gameObject()->SetActive(false);
    if (cell->emptyMarker) cell->emptyMarker->SetActive(false);
    const Ref<Transform> anchor = cell->modelAnchor;
    BuildItemPreview(
        ArmouryCategories::BaseCategoryOf(ItemCategory::kCape), kCustomCapeValue,
        [anchor, cape](Ref<GameObject> holder, std::string, int, int, Vector3 offset, Vector3 rotation, float scale) {
          // Without its anchor the holder would stay in the scene with nothing to remove it.
          if (!anchor) {
            Destroy(holder);
            return;
          }
          PlaceModelInCell(anchor, ItemCategory::kCape, cape, holder, offset, rotation, scale);
        });
    return;
  }
  // A null picture means there is nothing to show: the marker goes on, and the view stays active
  // but receives the null.
  const Ref<Texture2D> shown = WornItems::LoadSelectedItemPrefab(ArmouryCategories::BaseCategoryOf(category));
  if (cell->emptyMarker) cell->emptyMarker->SetActive(!shown);
  if (cell->modelView) {
    cell->modelView->gameObject()->SetActive(true);
    cell->modelView->set_shownObject(shown);
  }
}

// Halves the item's own offset and scale to fit a cell, and flattens the depth. With the anchor at
// local zero, offset (10, 4, -30) and scale 80 become position (5, 2, 0) and scale 40. The holder
// also trades the preview layer from BuildItemPreview for the anchor's.
void LobbyHub::PlaceModelInCell(const Ref<Transform>& anchor, int category, const std::string& cape,
                                const Ref<GameObject>& holder, Vector3 offset, Vector3 rotation, float scale) {
  const Ref<Transform> placed = holder->transform();
  placed->SetParent(anchor, false);
  Vector3 position = anchor->localPosition() + offset * 0.5f;
  position.z = 0;
  placed->set_localPosition(position);
  placed->set_localEulerAngles(rotation);
  placed->set_localScale(Vector3::one * (scale * 0.5f));
  // Drawn with the cell, by the interface's camera.
  holder->SetLayerRecursively(anchor->gameObject()->layer());
  // Other items skip the painting, and a painted cape whose texture isn't there keeps the look of
  // its model.
  if (category == ItemCategory::kCape && cape == kCustomCapeValue && SkinsStore::customCapeTexture) {
    SkinsStore::customCapeTexture->filterMode = FilterMode::Point;
    SkinsStore::ApplySkinToHierarchy(holder, SkinsStore::customCapeTexture);
  }
}

// Jumps to 1.25 times the present scale and eases back within a quarter of a second: 0.8 goes to
// 1.0 and returns to 0.8. The scale found at the call is the one it ends on, so the transform
// should be at rest.
void LobbyHub::PopScale(const Ref<Transform>& transform) {
  const Vector3 scale = transform->localScale();
  transform->set_localScale(scale * 1.25f);
  Tweens::To(transform, 0.25f,
             TweenParms().Prop(TweenProperties::LocalScale(transform), scale).Ease(EaseType::EaseInOutSine));
}

}  // namespace quenzo
