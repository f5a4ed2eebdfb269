#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "protocol/game_modes.h"

namespace quenzo {

class ConnectScreenController;
class UILabel;

// Which modes the player may play: those that his level has opened, in the order that levels open them, and the two
// that are bought once with coins, whose buy button and price stand in for the match buttons until then.
class ModeAccess : public ScriptBehaviour {
 public:
  static void Describe(Schema<ModeAccess>& schema);

  // The mode buttons in the order that levels open them; the first is the mode of a new player.
  static constexpr int kStepModes[] = {GameMode::kTeamFight,      GameMode::kFreeForAll,   GameMode::kCoop,
                                       GameMode::kCaptureTheFlag, GameMode::kLastStanding, GameMode::kCapturePoints};
  // Of `Storage`: how many of them have been revealed, and 1 once all are open.
  static constexpr char kUnlockedCountKey[] = "connect.modesOpen";
  static constexpr char kAllUnlockedKey[] = "connect.allModesOpen";

  // Buys last standing or capture the flag with coins; the mode's buy button stands in for the match buttons until
  // then.
  void BuyModeAccess();
  void ShowModeAccess();
  static int ModeAccessPrice(int mode);
  static std::string ModeAccessKey(int mode);
  static bool IsModeBought(int mode);
  // Whether the player's level has opened the mode's button; a mode outside the row that levels open always is.
  static bool IsModeOpenAtLevel(int mode);
  // What a locked mode's cover says: the level that opens it.
  static std::string LockText(int mode);
  // The modes that games on the local network are played in.
  static bool IsLocalNetworkMode(int mode);

 private:
  Ref<ConnectScreenController> screen;
  Ref<GameObject> buyModeButton;
  Ref<UILabel> modePriceLabel;
};

}  // namespace quenzo
