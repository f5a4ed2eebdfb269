#pragma once

#include <array>

namespace quenzo {

// The tags of tables/wear.yaml that code has to know: those with a bonus, and those with a part to play.
struct WearTags {
  using Family = std::array<const char*, 3>;  // One item's three levels, weakest first.

  static constexpr char kNoviceArmour[] = "novice_armour";  // The tutorial's.
  static constexpr char kLoanerArmour[] = "loaner_armour";  // Rented; as strong as the player's tier.
  static constexpr char kLoanerHelmet[] = "loaner_helmet";  // Likewise.

  static constexpr char CustomCapeTag[] = "custom_cape";
  static constexpr Family CapeA = {"trooper_cape", "trooper_mantle", "trooper_banner"};
  static constexpr Family CapeB = {"medic_cape", "medic_mantle", "medic_banner"};
  static constexpr Family CapeC = {"brawler_cape", "brawler_mantle", "brawler_banner"};
  static constexpr Family CapeD = {"blaster_cape", "blaster_mantle", "blaster_banner"};
  static constexpr Family CapeE = {"tinker_cape", "tinker_mantle", "tinker_banner"};
  static constexpr Family CapeF = {"hunter_cape", "hunter_mantle", "hunter_banner"};

  static constexpr char Slot2ItemA[] = "pirate_hat";
  static constexpr char Slot2ItemB[] = "aviator_cap";
  static constexpr char Slot2ItemC[] = "champion_crown";
  static constexpr char Slot2ItemD[] = "quartermaster_beret";
  static constexpr char Slot2ItemE[] = "ranger_hat";
  static constexpr char Slot2ItemF[] = "top_hat";
  static constexpr char Slot2ItemG[] = "bombardier_cap";  // The hat of the lowest league.
  static constexpr char Slot2ItemH[] = "hard_hat";
  static constexpr char Slot2ItemI[] = "horned_helm";
  static constexpr char Slot2ItemJ[] = "shadow_hood";
  static constexpr char Slot2ItemK[] = "stag_crown";

  static constexpr Family Slot3A = {"medic_shoes", "medic_boots", "medic_greaves"};
  static constexpr Family Slot3B = {"brawler_shoes", "brawler_boots", "brawler_greaves"};
  static constexpr Family Slot3C = {"tinker_shoes", "tinker_boots", "tinker_greaves"};
  static constexpr Family Slot3D = {"hunter_shoes", "hunter_boots", "hunter_greaves"};
  static constexpr Family Slot3E = {"blaster_shoes", "blaster_boots", "blaster_greaves"};
  static constexpr Family Slot3F = {"trooper_shoes", "trooper_boots", "trooper_greaves"};
  static constexpr char Slot3ItemG[] = "spring_boots";

  static constexpr Family ExtraA = {"brawler_goggles", "brawler_visor", "brawler_mask"};
  static constexpr Family ExtraB = {"tinker_goggles", "tinker_visor", "tinker_mask"};
  static constexpr Family ExtraC = {"trooper_goggles", "trooper_visor", "trooper_mask"};
  static constexpr Family ExtraD = {"blaster_goggles", "blaster_visor", "blaster_mask"};
  static constexpr char ExtraItemE[] = "pumpkin_mask";
  static constexpr Family ExtraF = {"medic_goggles", "medic_visor", "medic_mask"};
  static constexpr Family ExtraG = {"hunter_goggles", "hunter_visor", "hunter_mask"};
};

}  // namespace quenzo
