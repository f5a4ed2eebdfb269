#pragma once

#include "engine/ui/controls/ui_play_sound.h"

namespace quenzo {

// The click of a control that only sounds while the player's sound effects are on, and only from a control that can
// be used.
class GameClickSound : public UIPlaySound {
 public:
  static void Describe(Schema<GameClickSound>& schema);

 private:
  void OnClick() override;
  bool CanPlay() const;
};

}  // namespace quenzo
