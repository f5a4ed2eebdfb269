#pragma once

#include <string>

namespace quenzo {

// What the local player's cape, hat, boots and mask are worth in a match. Everything is neutral in last player
// standing. A `category` is a weapon's, 1 to 6; an `index` is that less one.
class EquippedItems {
 public:
  // Movement.
  static float GetJumpMultiplier();
  static float GetSpeedMultiplier(int index);
  static bool HasDoubleJump();
  // Scales speed and jumps while a timed effect lasts.
  static float get_GlobalFactor() { return globalFactor; }
  static void SetGlobalFactor(float factor) { globalFactor = factor; }

  // Defence: extra armour points, seconds to regain one (0: never), and the share of a blast that is taken.
  static float GetSlotBonus();
  static float GetArmorRegenInterval();
  static bool HasArmorRegen() { return GetArmorRegenInterval() > 0; }
  static float GetBlastDamageFactor();
  // Footsteps are silent.
  static bool HasQuietSteps();

  // Attack.
  static float GetCategoryDamageBonus(int index);
  static float GetHeadshotBonus(int index);
  static float GetItemValueMultiplier(int index);  // Ammunition.
  static float GetProjectileBonus();
  static float GetCapeMultiplier();
  static float GetBlasterCapeMultiplier();
  static float GetBlasterBootsBonus();

  // Seconds added to a timed item effect.
  static float GetEffectTimeBonus(const std::string& effectTag);

  // For any player's items: the reload speed, and the category's further bonus.
  static float GetCategoryMultiplierFor(int category, const std::string& cape, const std::string& mask,
                                        const std::string& hat);
  static float GetCategoryBonusFor(int category, const std::string& cape, const std::string& mask,
                                   const std::string& hat);

 private:
  static inline float globalFactor = 1;
};

}  // namespace quenzo
