#pragma once

namespace quenzo {

// The armour of the player of this device: the base that the loadout's slot bonus gives, and what is left in the worn
// vest and hat, whose pools the item table keeps at the room's tier. A hit spends the hat, then the vest, then the
// base; a pickup refills the worn pools first. A copy of another player knows only what its owner reports of it.
class PlayerArmour {
 public:
  // Back to the loadout's base and the worn pools' full, at the room's tier.
  void SetUp();
  float get_Total() const { return base + get_Worn(); }
  float get_MaxTotal() { return get_MaxBase() + get_MaxWorn(); }
  // What the worn vest and hat hold when full.
  float get_MaxWorn();
  static float get_MaxBase();
  // What is left in the worn vest and hat.
  static float get_Vest();
  static float get_Hat();
  static void set_Vest(float value);
  static void set_Hat(float value);
  static float get_Worn() { return get_Vest() + get_Hat(); }

  // Into the worn pools up to their full, or into the base when nothing worn holds armour.
  void Add(float amount);
  // Lowers the total to `targetTotal`; a higher target gives what one pickup gives.
  void Consume(float targetTotal);
  // The tier, no higher than the room's (its own tier offline), which is read once.
  int ClampToRoomTier(int tier);

  // Each frame on the local player: while the worn vest regenerates, a point each period up to the full.
  void Regenerate();
  void RestartRegeneration();

  float base = 0;

 private:
  static float GetRegenerationPeriod();

  bool roomTierRead = false;
  int roomTier = 0;
  bool regenerationArmed = false;
  float regenerationCountdown = 0;
};

}  // namespace quenzo
