/*
 * Resolves the arsenal's named id lists and fixed weapon ids into tags and prefab names. Each list
 * is built on its first request and kept in a function's static, so the references handed out stay
 * valid and later calls cost no lookup.
 */
#include "game/items/registry/item_tag_table.h"

#include "game/items/weapons/arsenal.h"

namespace quenzo {
namespace {

// The member pointer chooses the text to collect, so tags and prefab names share one loop. The
// result keeps the order of the ids.
std::vector<std::string> TextsOf(std::string_view idList, std::string WeaponDesign::* text) {
  std::vector<std::string> texts;
  for (const int id : Arsenal::IdList(idList)) {
    texts.push_back(Arsenal::WithId(id).*text);
  }
  return texts;
}

}  // namespace

const std::vector<std::string>& ItemTagTable::All() {
  static const std::vector<std::string> tags = TextsOf("numberedTags", &WeaponDesign::tag);
  return tags;
}

const std::string& ItemTagTable::Get(int index) {
  return At(All(), index);
}

const std::string& ItemTagTable::Tag(Role role) {
  return Arsenal::WithId(role).tag;
}

const std::string& ItemTagTable::PrefabName(Role role) {
  return Arsenal::WithId(role).prefabName;
}

const std::vector<std::string>& ItemTagTable::CampaignFinds() {
  static const std::vector<std::string> names = TextsOf("campaignFinds", &WeaponDesign::prefabName);
  return names;
}

const std::vector<std::string>& ItemTagTable::RewardTags() {
  static const std::vector<std::string> tags = TextsOf("rewards", &WeaponDesign::tag);
  return tags;
}

}  // namespace quenzo
