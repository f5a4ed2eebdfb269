#pragma once

#include <string>

#include "engine/base/ref.h"

namespace quenzo {

class Texture;
class Transform;

// What the death screen shows about the killer.
struct KillerDetails {
  void CopyTo(KillerDetails& other) const { other = *this; }
  void Reset() { *this = {}; }

  bool noKillerToWatch = false;  // The death was announced as the player's own doing, so there is no killer to watch.

  std::string nickname;
  Ref<Texture> rankIcon;
  int level = 0;
  Ref<Texture> clanLogo;
  std::string clanName;
  std::string weaponTag;  // Of the weapon in hand.
  Ref<Texture> skin;

  // The tags of what the killer wears.
  std::string hatTag;
  std::string maskTag;
  std::string armourTag;
  std::string capeTag;
  Ref<Texture> capeTexture;  // The cape's own picture.
  std::string bootsTag;

  // Levels of the two tiered weapons, counted from 0.
  int turretLevel = 0;
  int mechLevel = 0;
  Ref<Transform> body;
  int healthLeft = 0;
  int armourLeft = 0;

  // The pet and the three gadgets.
  std::string petTag;
  std::string supportGadgetTag;
  std::string throwingGadgetTag;
  std::string toolGadgetTag;
};

}  // namespace quenzo
