#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class ConnectScreenController;
class UIButton;
class UIInput;
class UILabel;

// The create panel: the room's name, its password, the match's length in the peaceful lobby, and creating the room
// on the chosen map online or hosting the game on the local network; its Create stands aside for a buy button while
// the chosen map is not bought.
class RoomCreation : public ScriptBehaviour {
 public:
  static void Describe(Schema<RoomCreation>& schema);

  void OpenCreatePanel();
  void ToggleMatchLength();
  void OnCreateButton();
  void OpenPasswordPanel();
  void ClearPassword();
  void ConfirmPassword();
  void ClosePasswordPanel();
  // The create panel's Create and heading while the chosen map is open, its buy button and notice while it is not.
  void ShowHostButton(bool mapOpen);
  // The name field stands where the scene placed it, or in the middle on the local network.
  void NoteRoomNamePosition();

 private:
  // The button says whether the room will be locked: an open lock until a password is kept, then a closed one.
  void ShowPasswordState();

  Ref<ConnectScreenController> screen;
  Ref<UIInput> roomNameInput;
  Ref<UIInput> createPasswordInput;
  Ref<GameObject> createPasswordButton;
  Ref<GameObject> lengthStepper;
  Ref<UILabel> lengthLabel;
  // The create panel's own Create and the buy button that stands in its place while the chosen map is not bought.
  Ref<UIButton> hostButton;
  Ref<GameObject> hostBuyMapButton;
  // The create panel's heading, and the notice that says why the chosen map must be bought, which stands in its place.
  Ref<GameObject> createMapHint;
  Ref<GameObject> createMapLockNotice;
  Vector3 roomNameInputPosition;
  int matchMinutesChoice = 5;  // Of rooms created in the peaceful lobby: 5 or 10.
};

}  // namespace quenzo
