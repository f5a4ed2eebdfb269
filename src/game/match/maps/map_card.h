#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class MapEntry;
class UILabel;
class UITexture;
class UIWidget;

// A map's card in the connect screen's grid. It shows how busy the map is in the current mode, and a second tap on the
// chosen card starts a quick play on its map.
class MapCard : public ScriptBehaviour {
 public:
  static constexpr int kAnyMapId = -1;

  static void Describe(Schema<MapCard>& schema);

  // From the number of players on the map: 0 to 5.
  static int ActivityLevelFor(int players);
  void SetActivityLevel(int level);
  int get_ActivityLevel() const { return activityLevel; }
  void SetSelected(bool selected);
  // Looks the activity up again, for the map and mode that the card shows now.
  void RestartActivity();

  int mapId = kAnyMapId;
  std::string mapName;
  Ref<MapEntry> map;
  Ref<UITexture> picture;
  std::vector<Ref<UILabel>> titleLabels;
  std::vector<Ref<GameObject>> kindIcons;  // Any weapon, melee, sniper.
  Ref<GameObject> badge;
  Ref<UILabel> badgeLabel;
  Ref<GameObject> detail;
  Ref<UIWidget> sizing;  // Its size is the card's native one.
  Ref<UILabel> activityLabel;
  Ref<GameObject> selection;
  Ref<GameObject> lockIcon;  // Over a priced map that the player has not bought.

 private:
  void OnEnable() override;
  void OnClick() override;
  Routine ShowActivity();

  std::vector<std::string> levelTerms = {"maps.activity.0", "maps.activity.1", "maps.activity.2",
                                         "maps.activity.3", "maps.activity.4", "maps.activity.5"};
  int activityLevel = 0;
};

}  // namespace quenzo
