#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/matchmaking/lan_discovery.h"

namespace quenzo {

class ConnectScreenController;
class RoomRow;

// The games of the local network on the connect screen: listening for them, their list in the room grid, joining one
// and hosting one, and the warning while the device is on no local network.
class LocalNetworkGames : public ScriptBehaviour {
 public:
  static void Describe(Schema<LocalNetworkGames>& schema);

  void OpenLanPanel();
  void StartLanListening();
  void StopLanListening();
  void BuildLanList();
  // Clears a row that shows a game on an unknown map, so that tapping it joins nothing.
  void FillLanRow(const Ref<RoomRow>& row, const LanGameInfo& game);
  void JoinLanGame(const LanGameInfo& game);
  void LoadSavedScene();
  static bool IsOnLocalNetwork();
  void HostLanGame(const std::string& roomName, int maxPlayers);
  // The warnings are hidden, as online.
  void HideWarnings();

  // The list, shown again, is built from its second frame, as when it first shows.
  void ListFromTheNextFrame() { lanListStarted = false; }

  std::vector<LanGameInfo> shownLanGames;

 private:
  void Update() override;
  void OnDestroy() override;

  Ref<ConnectScreenController> screen;
  Ref<LanDiscovery> lanDiscovery;
  std::vector<Ref<GameObject>> lanWarnings;
  std::vector<std::string> foundLanNames;
  // The list is built from the second frame that it shows.
  bool lanListStarted = false;
};

}  // namespace quenzo
