#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class PlayerController;
class TextMesh;

// The name over a player's head, beside his PlayerController. The owner sends it to every device, where it is filtered
// and coloured by side; a copy shows it unless a screen plate shows it already or the player is cloaked from the
// viewer's enemies' side, and it stands higher over a mount or the ride.
class NameTag : public ScriptBehaviour {
 public:
  static void Describe(Schema<NameTag>& schema);

  // From the owner, on every device; a copy also takes a screen plate.
  void SetPlayerName(std::string playerName);
  // White, blue for this device's side, red for the other.
  void RefreshColour();
  void RefreshVisibility();
  // While a screen plate shows the name, the one over the head stands aside, so that the name is not seen twice.
  void SetOnPlate(bool shown);
  void Place(float height);
  // Over the head, the ride or the grown head of the peaceful scene.
  void PlaceInPeacefulScene();

  Ref<TextMesh> text;

 private:
  Ref<PlayerController> player;
  int colourState = 0;
  bool onPlate = false;
  bool hasScreenPlate = false;
};

}  // namespace quenzo
