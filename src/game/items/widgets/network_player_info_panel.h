#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;
class UITexture;

// The local player's name, clan and clan logo, as the others in the match see them.
class NetworkPlayerInfoPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<NetworkPlayerInfoPanel>& schema);

 private:
  void Update() override;

  Ref<UILabel> nameLabel;
  Ref<UILabel> clanLabel;
  Ref<UITexture> pictureWidget;
};

}  // namespace quenzo
