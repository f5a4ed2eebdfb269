// The names within a settings document, shared by its reader and the writer of the built-in one.
#pragma once

namespace quenzo::SettingsKeys {

// Groups of items by name.
inline constexpr char kWeapons[] = "weapons";
inline constexpr char kGadgets[] = "gadgets";
inline constexpr char kPets[] = "pets";
inline constexpr char kWear[] = "wear";
inline constexpr char kPlainPrices[] = "prices";
inline constexpr char kEggs[] = "eggs";

// Groups that are lists.
inline constexpr char kMode[] = "segment";
inline constexpr char kLevelRewards[] = "levelRewards";
inline constexpr char kPacks[] = "packs";
inline constexpr char kOffers[] = "timedOffers";
inline constexpr char kMatchRewards[] = "matchRewards";
inline constexpr char kBonuses[] = "bonuses";

// An amount of a currency; also the letter that begins a price in it.
inline constexpr char kCoins[] = "c";
inline constexpr char kGems[] = "g";

// The price of an item or an upgrade; and the amount, in the same currency, for one who owns no level below.
inline constexpr char kPrice[] = "price";
inline constexpr char kOutright[] = "outright";

// Gadgets.
inline constexpr char kRecharge[] = "recharge";
inline constexpr char kLasts[] = "lasts";
inline constexpr char kStrength[] = "strength";
inline constexpr char kHitPoints[] = "hitPoints";
inline constexpr char kHeal[] = "heal";
inline constexpr char kDamage[] = "damage";
inline constexpr char kAreaHeal[] = "areaHeal";
inline constexpr char kCreatureDamage[] = "creatureDamage";

// Pets, which also have hit points, strength, both damages, and the coins for a surplus copy.
inline constexpr char kReviveSeconds[] = "reviveSeconds";
inline constexpr char kSpeed[] = "speed";

}  // namespace quenzo::SettingsKeys
