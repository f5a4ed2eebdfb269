#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Texture;

// One map of the online modes. Its object is named after the map's scene.
class MapEntry : public ScriptBehaviour {
 public:
  // The item sets that a map allows, as content numbers them.
  enum Kind : int { kAnyWeapon = 0, kMeleeOnly = 1, kSnipersOnly = 2, kPeaceful = 3 };
  static constexpr int kNewBadge = 1;
  static constexpr int kPopularBadge = 2;

  static void Describe(Schema<MapEntry>& schema);

  // Takes a `MapCategory`, not a mode.
  bool HasMode(int categoryId) const;
  void AddCategory(int categoryId);
  bool IsEnabled();
  void ResetEnabled() { enabledLatch = !hidden; }

  // Free, bought, or opened by the premium account.
  bool IsUsable() const;
  // Of `Storage`: non-zero once the map has been bought.
  std::string UnlockKey() const;
  int Price() const;  // In coins.

  const std::string& get_DisplayName() const { return displayName; }
  std::string GetKindTerm() const;
  // Which of a map card's three markers of the item set it lights: any weapon, melee only, or another set.
  size_t ItemSetMarker() const { return kind == kAnyWeapon || kind == kMeleeOnly ? static_cast<size_t>(kind) : 2; }
  Ref<Texture> CardPicture() const;
  void Localize();
  // Puts a camera where it overlooks the map.
  void PlaceObject(const Ref<GameObject>& object) const;

  int id = 0;  // What rooms know the map by.
  int badge = 0;
  std::vector<int> categoryIds;
  std::string minVersion = "0.0";
  std::string maxVersion = "0.0";
  bool priced = false;
  bool hidden = false;
  int kind = kAnyWeapon;  // The item set, a Kind.
  std::string descriptionTerm;
  std::string description;
  std::string nameTerm;
  std::string displayName;
  std::string nameText;
  std::string kindText;
  Vector3 placePosition;
  Vector3 placeRotation;

 private:
  bool enabledLatch = false;
};

// The maps offered in one `MapCategory`.
struct MapList {
  void Add(Ref<MapEntry> entry) { maps.push_back(std::move(entry)); }

  int categoryId = 0;
  std::vector<Ref<MapEntry>> maps;
};

}  // namespace quenzo
