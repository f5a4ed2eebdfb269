/*
 * Builds the screen that covers a scene load, with its picture, a row of recommended items and a
 * description on one line. `Create` stores the map name before the rest, since the row, the
 * description and the default picture are all looked up by it. The row starts from a tab-separated
 * table, whose fields become tags that `ItemLists` still finds worth offering, with one slot made
 * for each. Once built, only the crop of the picture is worked out again, in every `LateUpdate`.
 */
#include "game/items/loading/loading_panel.h"

#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/offers/item_lists.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/progression/campaign/campaign_boxes.h"

namespace quenzo {
namespace {

using Tags = std::vector<std::string>;

constexpr char kRecommendationTable[] = "items/loading/recommendations";
constexpr char kSlotPrefab[] = "items/loading/recommended_slot";
constexpr char kArmourKeyword[] = "armour";
constexpr char kIgnoredKeyword[] = "-";
constexpr float kSlotWidth = 256;

// The manager completes its loading first, so that the search does not run over a half-filled
// list. Without a manager nothing counts as loaded.
bool IsLoaded(const std::string& prefabName) {
  const auto isNamed = [&](const Ref<GameObject>& prefab) { return prefab->name() == prefabName; };
  if (ItemManager::sharedManager) ItemManager::sharedManager->CompleteLoading();
  return ItemManager::sharedManager && std::ranges::any_of(ItemManager::sharedManager->loadedPrefabs, isNamed);
}

// What this player could buy in place of the listed items.
Tags Personalize(const Tags& listed) {
  Tags chosen;
  for (const std::string& field : listed) {
    if (field == kArmourKeyword) {
      // The whole ladder goes in, and the filter at the end keeps the step that can be bought now:
      // with the first two owned, the third stays if tier and rank allow it.
      const Tags& ladder = ItemCategoryTable::chainsByCategory().at(ItemCategory::kArmour).front();
      chosen.insert(chosen.end(), ladder.begin(), ladder.end());
    } else if (IsLoaded(field)) {
      // The tags chosen so far are passed along so that two fields do not lead to the same weapon,
      // which makes the order of the fields matter. An empty answer means that nothing suits, and
      // the field is dropped.
      const std::string tag = ItemLists::PickRecommendation(ItemRegistry::GetByPrefabName(field)->Tag, chosen);
      if (!tag.empty()) chosen.push_back(tag);
    } else if (field != kIgnoredKeyword) {
      // A field that names no loaded prefab is taken as a tag itself.
      chosen.push_back(field);
    }
  }
  // Ownership and tier are both checked, and the wear chains must be on, or every worn item would
  // be left out. Repeated tags are dropped here too.
  return ItemLists::OfferableTags(chosen, true, true, false, true);
}

Tags RecommendedFor(const std::string& mapName) {
  const Ref<TextAsset> table = Resources::Load<TextAsset>(kRecommendationTable);
  if (!table || !ItemManager::sharedManager) return {};
  Tags tags;
  for (const std::string& line : Text::SplitAny(table->text, "\r\n")) {
    const Tags fields = Text::Split(line, '\t', Text::Empty::Remove);
    // A later line for the same map replaces an earlier one, and a line with a name alone is
    // passed over.
    if (fields.size() > 1 && fields.front() == mapName) tags = Personalize({fields.begin() + 1, fields.end()});
  }
  return tags;
}

// Empty for a scene that is no map.
std::string DescriptionOf(const std::string& mapName) {
  if (mapName.empty()) return {};
  const Ref<MapEntry> map = MapCatalogue::Instance ? MapCatalogue::Instance->FindByName(mapName) : nullptr;
  if (map) return map->description;
  const CampaignLevel* level = CampaignBoxes::TryFindLevel(mapName);
  return level && Localizer::HasTerm(level->titleTerm) ? Localizer::Get(level->titleTerm) : "";
}

// Empty pieces are removed, so a "\r\n" pair gives one space and not two.
std::string OnOneLine(const std::string& text) {
  return Text::Join(Text::SplitAny(text, "\r\n", Text::Empty::Remove), " ");
}

}  // namespace

QUENZO_REGISTER(RecommendedSlot);
QUENZO_REGISTER(LoadingPanel);

void RecommendedSlot::Describe(Schema<RecommendedSlot>& schema) {
  schema.Required("pictures", &RecommendedSlot::pictures).Required("labels", &RecommendedSlot::labels);
}

void RecommendedSlot::Show(const std::string& tag) {
  const int category = ItemRegistry::GetCategory(tag);
  const Ref<Texture2D> icon = ItemRegistry::LoadPrefab(tag, category, std::nullopt, false);
  for (const Ref<UITexture>& picture : pictures) {
    if (icon) picture->set_mainTexture(icon);
  }
  for (const Ref<UILabel>& label : labels) {
    label->set_text(OnOneLine(Text::Trim(ItemRegistry::GetDisplayName(tag, category))));
  }
}

void LoadingPanel::Describe(Schema<LoadingPanel>& schema) {
  schema.Required("pictureWidget", &LoadingPanel::pictureWidget)
      .Required("descriptionLabels", &LoadingPanel::descriptionLabels)
      .Required("recommendedHeader", &LoadingPanel::recommendedHeader)
      .Required("slotParent", &LoadingPanel::slotParent);
}

Ref<LoadingPanel> LoadingPanel::Create(const std::string& mapName, const Ref<Texture>& picture) {
  const Ref<LoadingPanel> panel = Instantiate(Resources::Load<GameObject>(kPrefab))->GetComponent<LoadingPanel>();
  panel->set_MapName(mapName);
  panel->pictureWidget->set_mainTexture(picture ? picture : DefaultPicture(mapName));
  panel->BuildRecommended();
  return panel;
}

Ref<Texture> LoadingPanel::DefaultPicture(const std::string& sceneName) {
  const Ref<Texture2D> card = Resources::Load<Texture2D>(kCardFolder + sceneName);
  return card ? card : Resources::Load<Texture2D>(kMenuPicture);
}

// The picture fills the screen without being stretched, so some of it is cut off.
void LoadingPanel::LateUpdate() {
  const Ref<Texture> picture = pictureWidget ? pictureWidget->mainTexture() : nullptr;
  // The widget is null after `ClearPicture`, and a height of zero would spoil the division below.
  if (!picture || pictureWidget->height() == 0) return;
  const float pictureAspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
  const float screenAspect = static_cast<float>(pictureWidget->width()) / static_cast<float>(pictureWidget->height());
  // A picture of 2048 by 1024 on a widget of 1024 by 768 has aspects 2 and 1.33: the width shown
  // is 0.67, the height stays 1, and a sixth is cut from each side.
  const float width = std::min(1.f, screenAspect / pictureAspect);
  const float height = std::min(1.f, pictureAspect / screenAspect);
  pictureWidget->set_uvRect({(1 - width) / 2, (1 - height) / 2, width, height});
}

void LoadingPanel::BuildRecommended() {
  const Tags tags = RecommendedFor(mapName);
  // Centres the row on its parent: three slots stand at -256, 0 and 256. The cast comes before the
  // subtraction because an unsigned zero less one would wrap round.
  float x = -kSlotWidth * (static_cast<float>(tags.size()) - 1) / 2;
  for (const std::string& tag : tags) {
    const Ref<GameObject> slot = Instantiate(Resources::Load<GameObject>(kSlotPrefab), slotParent);
    slot->transform()->set_localPosition({x, 0, 0});
    slot->GetComponent<RecommendedSlot>()->Show(tag);
    x += kSlotWidth;
  }
  recommendedHeader->SetActive(!tags.empty());
  ShowDescription();
}

void LoadingPanel::ShowDescription() {
  const std::string description = Text::ToUpper(OnOneLine(DescriptionOf(mapName)));
  SetDescriptionVisible(!description.empty());
  for (const Ref<UILabel>& label : descriptionLabels) {
    label->set_text(description);
  }
}

void LoadingPanel::SetDescriptionVisible(bool visible) {
  for (const Ref<UILabel>& label : descriptionLabels) {
    label->gameObject()->SetActive(visible);
  }
}

void LoadingPanel::SetRecommendedVisible(bool visible) {
  recommendedHeader->SetActive(visible);
  slotParent->gameObject()->SetActive(visible);
}

}  // namespace quenzo
