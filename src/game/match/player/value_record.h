#pragma once

#include <string>

#include "engine/base/ref.h"

namespace quenzo {

class Texture;
class Transform;

// What the death screen shows about the killer.
struct ValueRecord {
  void CopyTo(ValueRecord& other) const { other = *this; }
  void Reset() { *this = {}; }

  bool shown = false;  // The death was announced as the player's own doing, so there is no killer to watch.

  std::string text1;     // Nickname.
  Ref<Texture> image1;   // Rank icon.
  int value1 = 0;        // Level.
  Ref<Texture> image2;   // Clan logo.
  std::string text2;     // Clan name.
  std::string text3;     // Tag of the weapon in hand.
  Ref<Texture> object1;  // Skin.

  std::string text4;     // Hat.
  std::string text5;     // Mask.
  std::string text6;     // Armour.
  std::string text7;     // Cape.
  Ref<Texture> object2;  // The cape's own picture.
  std::string text8;     // Boots.

  int value2 = 0;  // Levels of the two tiered weapons, the turret and the mech, counted from 0.
  int value3 = 0;
  Ref<Transform> object3;  // The killer's body.
  int value4 = 0;          // Health left.
  int value5 = 0;          // Armour left.

  // The pet and the three gadgets.
  std::string text9;
  std::string text10;
  std::string text11;
  std::string text12;
};

}  // namespace quenzo
