#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The settings' corner for the game-services account of store edition 2: a section that only that edition shows,
// with the achievements and sign-out buttons, and a mark that shows while the account is signed in.
class ServiceAccountPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ServiceAccountPanel>& schema);

  void OnAchievementsButton();
  void OnSignOutButton();
  // The answer to the sign-in that the achievements button asks for.
  void OnSignInResult(bool success);

  void Refresh();
  void RefreshEditionSection();
  void RefreshSignedInObject();

  bool get_Busy() const { return busy; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Subscribe();
  void Unsubscribe();
  void OnServiceStateChanged();

  Ref<GameObject> editionSection;
  Ref<GameObject> signedInObject;
  bool busy = false;
};

}  // namespace quenzo
