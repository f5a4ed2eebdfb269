#pragma once

#include <array>
#include <string>
#include <vector>

namespace quenzo {

// The tags of consumables, which come in one variant for each tier: the base tag, a separator and the tier's number.
class TieredItemTags {
 public:
  static constexpr char kCloak[] = "gear_cloak";
  static constexpr char kGrenade[] = "gear_grenade";     // The marked item: larger packs, but few can be held.
  static constexpr char kMusicBox[] = "gear_music_box";  // In neither group, and so without variants.
  static constexpr char kJetpack[] = "gear_jetpack";
  static constexpr char kTurret[] = "gear_turret";
  static constexpr char kMech[] = "gear_mech";
  static constexpr char kConfetti[] = "gear_confetti";
  static constexpr char kWings[] = "gear_wings";
  static constexpr char kBigHead[] = "gear_big_head";
  static constexpr char kTeddy[] = "gear_teddy";

  // By slot number.
  static constexpr std::array<const char*, 10> kAll = {kCloak, kGrenade,  kMusicBox, kJetpack, kTurret,
                                                       kMech,  kConfetti, kWings,    kBigHead, kTeddy};
  // For fighting, and for the peaceful maps.
  static constexpr std::array<const char*, 5> kFightingGear = {kGrenade, kCloak, kJetpack, kTurret, kMech};
  static constexpr std::array<const char*, 4> kPeacefulGear = {kConfetti, kWings, kTeddy, kBigHead};

  static constexpr char kUnitSeparator[] = "_";       // One unit at a tier.
  static constexpr char kUpgradeSeparator[] = "_up";  // The upgrade to a tier.

  static std::vector<std::string> AllTieredTags();
  static bool IsVariantOf(const std::string& tag, const std::string& base);
  static bool IsTiered(const std::string& tag);
  // The tag itself if it is no variant.
  static std::string BaseTagOf(const std::string& tag);

  static int CurrentTier();
  static int TierCount();  // The highest tier.

  // The name of the item's look at the player's tier; empty for a tag that is not tiered.
  static std::string TagForCurrentTier(const std::string& tag, bool useMarkedText);
  static std::string UnitTagAtTier(const std::string& tag, int tier);
  static std::string UpgradeTagToTier(const std::string& tag, int tier);

  // How many units one purchase gives, and how many may be held. Both take a base tag.
  static int PackSizeOf(const std::string& tag);
  static int MaxCountOf(const std::string& tag);
};

}  // namespace quenzo
