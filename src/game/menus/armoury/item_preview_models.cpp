/*
 * Builds a copy of an item's model under a fresh holder object and hands it, with the localized
 * name, the requirements and the placement, to the callback before returning.
 */
#include "game/menus/armoury/item_preview_models.h"

#include "engine/base/log.h"
#include "engine/scene/layers.h"
#include "game/core/util/common_utils.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/wear_item_resource.h"
#include "game/localization/localizer.h"

namespace quenzo {

void ItemPreviewModels::BuildItemPreview(int category, const std::string& tag, const PreviewReady& onReady) {
  const Ref<WearItemResource> details = ItemRegistry::LoadCategoryResource(tag, category);
  const Ref<GameObject> source = ItemRegistry::LoadCategoryModel(tag, category);
  // With either resource missing the callback never runs, so a caller must not wait for it.
  if (!details || !source) return;
  const Ref<GameObject> holder = GameObject::Create(tag);
  const Ref<GameObject> model = Instantiate(source, holder->transform());
  model->transform()->set_localPosition(Vector3::zero);
  try {
    CommonUtils::DisableLightProbesInHierarchy(model->transform());
  } catch (const std::exception& error) {
    Log::Error("A model's parts could not be set up: {}", error.what());
  }
  // The model is already parented here, so the recursive pass reaches it too.
  holder->SetLayerRecursively(LayerMask::NameToLayer(kPreviewLayer));
  // Ranks are passed on from zero: 1 in the details arrives as 0.
  if (onReady) {
    onReady(holder, Localizer::Get(details->nameTerm), ItemCategoryTable::GetRequiredTier(tag), details->rank - 1,
            details->offset, details->rotation, details->scale);
  }
}

}  // namespace quenzo
