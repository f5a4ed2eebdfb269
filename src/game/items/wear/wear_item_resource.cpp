#include "game/items/wear/wear_item_resource.h"

#include "game/items/registry/item_registry.h"
#include "game/items/wear/wardrobe.h"

namespace quenzo {

QUENZO_REGISTER(WearItemResource);

void WearItemResource::Describe(Schema<WearItemResource>& schema) {
  schema.Required("nameTerm", &WearItemResource::nameTerm)
      .Field("number", &WearItemResource::number)
      .Field("rank", &WearItemResource::rank)
      .Field("scale", &WearItemResource::scale)
      .Field("offset", &WearItemResource::offset)
      .Field("rotation", &WearItemResource::rotation);
}

Ref<WearItemResource> ItemRegistry::LoadCategoryResource(const std::string& tag, int category) {
  const std::string folder = Wardrobe::DetailsFolder(category);
  if (folder.empty()) return nullptr;
  return Resources::Load<WearItemResource>(folder + tag);
}

Ref<GameObject> ItemRegistry::LoadCategoryModel(const std::string& tag, int category) {
  const std::string folder = Wardrobe::ModelFolder(category);
  if (folder.empty()) return nullptr;
  return Resources::Load<GameObject>(folder + tag);
}

std::optional<ResourceRequest<GameObject>> ItemRegistry::LoadCategoryModelAsync(const std::string& tag, int category) {
  const std::string folder = Wardrobe::ModelFolder(category);
  if (folder.empty()) return std::nullopt;
  return Resources::LoadAsync<GameObject>(folder + tag);
}

}  // namespace quenzo
