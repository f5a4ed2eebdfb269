/*
 * Names in one place the wear tags that code compares or looks up, so that a tag is spelled once
 * for the whole program. Single items are plain strings, while items that come in three levels are
 * a Family, indexed by level minus one: TrooperCape[0] is "trooper_cape" and TrooperCape[2] is
 * "trooper_banner". The strings are keys shared with the table, so a change on one side has to be
 * made on the other. They are C strings, so compare them through std::string or std::string_view;
 * == between two char pointers compares addresses.
 */
#pragma once

#include <array>

namespace quenzo {

// The tags of tables/wear.yaml that code has to know: those with a bonus, and those with a part to play.
struct WearTags {
  using Family = std::array<const char*, 3>;  // One item's three levels, weakest first.

  static constexpr char kNoviceArmour[] = "novice_armour";  // The tutorial's.
  static constexpr char kLoanerArmour[] = "loaner_armour";  // Rented; as strong as the player's tier.
  static constexpr char kLoanerHelmet[] = "loaner_helmet";  // Likewise.

  // A single tag rather than a Family: this cape has no levels to index.
  static constexpr char CustomCapeTag[] = "custom_cape";
  static constexpr Family TrooperCape = {"trooper_cape", "trooper_mantle", "trooper_banner"};
  static constexpr Family MedicCape = {"medic_cape", "medic_mantle", "medic_banner"};
  static constexpr Family BrawlerCape = {"brawler_cape", "brawler_mantle", "brawler_banner"};
  static constexpr Family BlasterCape = {"blaster_cape", "blaster_mantle", "blaster_banner"};
  static constexpr Family TinkerCape = {"tinker_cape", "tinker_mantle", "tinker_banner"};
  static constexpr Family HunterCape = {"hunter_cape", "hunter_mantle", "hunter_banner"};

  static constexpr char PirateHat[] = "pirate_hat";
  static constexpr char AviatorCap[] = "aviator_cap";
  static constexpr char ChampionCrown[] = "champion_crown";
  static constexpr char QuartermasterBeret[] = "quartermaster_beret";
  static constexpr char RangerHat[] = "ranger_hat";
  static constexpr char TopHat[] = "top_hat";
  static constexpr char BombardierCap[] = "bombardier_cap";  // The hat of the lowest league.
  static constexpr char HardHat[] = "hard_hat";
  static constexpr char HornedHelm[] = "horned_helm";
  static constexpr char ShadowHood[] = "shadow_hood";
  static constexpr char StagCrown[] = "stag_crown";

  // The middle level bears the family's own word: "medic_boots" is MedicBoots[1], not the whole
  // family and not its weakest item.
  static constexpr Family MedicBoots = {"medic_shoes", "medic_boots", "medic_greaves"};
  static constexpr Family BrawlerBoots = {"brawler_shoes", "brawler_boots", "brawler_greaves"};
  static constexpr Family TinkerBoots = {"tinker_shoes", "tinker_boots", "tinker_greaves"};
  static constexpr Family HunterBoots = {"hunter_shoes", "hunter_boots", "hunter_greaves"};
  static constexpr Family BlasterBoots = {"blaster_shoes", "blaster_boots", "blaster_greaves"};
  static constexpr Family TrooperBoots = {"trooper_shoes", "trooper_boots", "trooper_greaves"};
  static constexpr char SpringBoots[] = "spring_boots";

  // Here the family's word belongs to the strongest level: "brawler_mask" is BrawlerMask[2], and
  // the weakest is "brawler_goggles".
  static constexpr Family BrawlerMask = {"brawler_goggles", "brawler_visor", "brawler_mask"};
  static constexpr Family TinkerMask = {"tinker_goggles", "tinker_visor", "tinker_mask"};
  static constexpr Family TrooperMask = {"trooper_goggles", "trooper_visor", "trooper_mask"};
  static constexpr Family BlasterMask = {"blaster_goggles", "blaster_visor", "blaster_mask"};
  static constexpr char PumpkinMask[] = "pumpkin_mask";
  static constexpr Family MedicMask = {"medic_goggles", "medic_visor", "medic_mask"};
  static constexpr Family HunterMask = {"hunter_goggles", "hunter_visor", "hunter_mask"};
};

}  // namespace quenzo
