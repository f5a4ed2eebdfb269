#pragma once

#include <functional>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class FriendsWindow;

// Shows the friends window over the menus, fading it in, with the back key bound to closing it; tells the opener when
// it closes.
class FriendsWindowHost : public ScriptBehaviour {
 public:
  static void Describe(Schema<FriendsWindowHost>& schema);

  static inline Ref<FriendsWindowHost> Instance;

  void Open(std::function<void()> onClose);
  void Close();
  void SetShown(bool shown);
  bool IsOpen() const;

 private:
  void Awake() override;
  void OnDestroy() override;

  Ref<GameObject> root;
  Ref<FriendsWindow> window;
  std::function<void()> closeAction;  // Stays set after closing, until the next opening replaces it.
  BackButtonHandle backHandle;
};

}  // namespace quenzo
