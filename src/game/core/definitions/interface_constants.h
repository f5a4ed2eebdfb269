#pragma once

#include "engine/base/color.h"

namespace quenzo {

// Texts, measures and colours of the interface that code names.
struct InterfaceConstants {
  static constexpr char StickerLinePrefix[] = "<sticker>";     // Begins a chat line that names a sticker.
  static constexpr char FriendListRoomText[] = "Add friends";  // Shown while the friend list has room.
  static constexpr char FriendListFullText[] = "Friend list is full";
  static constexpr char ReportAddress[] = "report@example.org";  // Where players are reported.
  static constexpr float CornerSelectorInset = 21;               // The inset of the corner selector's grid.
  static constexpr int get_OfferPulseHours() { return 6; }       // Hours left at which an offer's countdown pulses.
  static Color get_LobbyAmbientColor() { return {100 / 255.f, 100 / 255.f, 100 / 255.f, 1}; }
};

}  // namespace quenzo
