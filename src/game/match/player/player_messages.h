// The lines that the HUD and the chat window show.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quenzo {

class Texture2D;

struct KillFeedLine {
  std::string killerOrMessage;  // The killer's name, or a whole message.
  std::string killSprite;       // The sprite for the kind of kill, or empty.
  std::string victimName;       // The victim's name.
  std::string weaponName;       // The weapon's name.
  Color color = Color(1, 1, 1, 1);
};

struct MessageChat {
  std::string text;
  float time = 0;
  // The sender's player id in the room; -1 on the local network.
  int iconIndex = -1;
  int team = 0;  // A `TeamSide`.
  Ref<Texture2D> clanLogo;
  int senderViewId = 0;
  // A sticker's name, or empty.
  std::string extra;
};

}  // namespace quenzo
