#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ConnectScreenController;
class MapCard;
class UIButton;
class UIGrid;
class UILabel;
class UIPanel;
class UIScrollView;
class UIWidget;

// The grid of map cards of the chosen mode, with the any-map card first: laid out for the screen's shape, the card
// chosen, the play button worded for it, the counts of players kept fresh while it shows, and a priced map's notice
// and buy button in place of the way to play it until it is bought.
class ConnectMapGrid : public ScriptBehaviour {
 public:
  static void Describe(Schema<ConnectMapGrid>& schema);

  Routine MapGridLayoutRoutine(bool includeAnyMap, bool animate);
  int get_SelectedMapId() const;
  void OnMapCardTapped(const Ref<MapCard>& card);
  void SelectPendingMap(const std::string& mapName);
  // A priced map is bought with coins; without enough, the coin shop opens over the screen.
  void BuyMap();
  void LogMapBought(const std::string& sceneName);
  // A priced map that the player lacks cannot be played or hosted until it is bought.
  void UpdateMapLock();
  // As the mode changes: no notice or buy button until a card is chosen.
  void HideMapLock();
  Routine PlayerCountsRefreshRoutine();

  Ref<MapCard> selectedMapCard;
  bool layoutRunning = false;
  Ref<UIGrid> mapGrid;
  Ref<UIScrollView> mapScrollView;
  Ref<UIWidget> mapArea;
  Ref<GameObject> mapCardTemplate;
  Ref<GameObject> mapLockNotice;

 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<ConnectScreenController> screen;
  Ref<UIPanel> mapPanel;
  std::vector<Ref<UILabel>> mapPriceLabels;
  Ref<UIButton> buyMapButton;
};

}  // namespace quenzo
