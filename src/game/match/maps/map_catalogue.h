#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/maps/map_entry.h"
#include "protocol/game_modes.h"

namespace quenzo {

class JsonValue;

// The register of online maps, and the list of them that each category offers to this player. It is read from
// content/maps/catalogue.json, and anew whenever the player's level may have opened more.
class MapCatalogue : public ScriptBehaviour {
 public:
  static inline Ref<MapCatalogue> Instance;
  static inline Event<> Loaded;

  Ref<MapEntry> FindById(int id) const;
  // In any case.
  Ref<MapEntry> FindByName(std::string_view sceneName) const;
  Ref<MapEntry> FindByIdInCategory(int categoryId, int id) const;
  // Null when the category has no maps. Good until the next load.
  const MapList* FindMapList(int categoryId) const;
  int GetMapCount(int categoryId) const;
  int GetLargestListSize() const;

  // Dropped while another load runs.
  void LoadFromTextAsset();
  Routine Parse(std::string text);
  // The server's catalogue in place of the built-in one.
  Routine Download();
  Routine RefreshLoop();

  // The map's name, which is also its scene's.
  static std::string GetEntryName(const Ref<Component>& entry) { return entry->gameObject()->name(); }
  static int ParseCategoryName(const JsonValue& name);
  static std::vector<int> GetUnlockedCategories(int level);
  static std::vector<int> ToModeNumbers(const std::vector<int>& categories);

  std::vector<Ref<MapEntry>> maps;
  std::vector<MapList> mapLists;
  bool loading = false;

 private:
  void Awake() override;
  void OnDestroy() override;

  void ReadDocument(const JsonValue& root);
  void AddMap(const std::string& name, const std::string& minVersion, const std::string& maxVersion);
  void AddMapToCategory(const std::string& name, int categoryId);
  void Publish();
  void LocalizeAll();

  std::vector<Ref<MapEntry>> pendingMaps;
  std::vector<MapList> pendingMapLists;
};

}  // namespace quenzo
